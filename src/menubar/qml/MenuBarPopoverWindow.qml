import QtQuick
import QtQuick.Controls
import QtQuick.Window
import Corvane.UI
import Corvane.MenuBar

// The popover's own window: frameless, above the others, as wide as the popover. Its height is
// set where it is placed: what it shows, or less where the screen has no room for that, and then
// the content scrolls with its bar showing. It takes the keyboard when shown, so Escape reaches it.
Window {
    id: window

    required property MenuBarPopoverModel model
    readonly property alias view: view
    // The height the content asks for.
    readonly property real contentHeight: view.implicitHeight

    flags: Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint
    width: view.width
    color: LFTheme.lfWindow
    title: "Corvane"
    LFAppearanceModifier.usesEnvironment: true
    // Each showing starts at the top.
    onVisibleChanged: {
        if (visible)
            scroller.contentY = 0
    }

    Flickable {
        id: scroller
        objectName: "popoverScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: view.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        // In the view's own margin, over none of its rows.
        ScrollBar.vertical: LFScrollBar {
            objectName: "popoverScrollBar"
            width: 7
        }

        MenuBarPopoverView {
            id: view
            objectName: "popoverView"
            focus: true
            model: window.model
            shown: window.model.isOnScreen
        }
    }
}
