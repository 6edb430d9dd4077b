import QtQuick
import QtQuick.Window
import Corvane.UI
import Corvane.MenuBar

// The popover's own window: frameless, above the others, as wide as the popover and as high as
// what it shows. It takes the keyboard when shown, so Escape reaches it.
Window {
    id: window

    required property MenuBarPopoverModel model
    readonly property alias view: view

    flags: Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint
    width: view.width
    height: view.implicitHeight
    color: LFTheme.lfWindow
    title: "Corvane"
    LFAppearanceModifier.usesEnvironment: true

    MenuBarPopoverView {
        id: view
        objectName: "popoverView"
        focus: true
        model: window.model
        shown: window.model.isOnScreen
    }
}
