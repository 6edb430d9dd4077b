import QtQuick
import QtQuick.Window
import Corvane.UI
import Corvane.Tools.AIClutter

// The AI Clutter page over the test's view model, for the offscreen test and for looking at it.
Window {
    id: gallery

    property QtObject viewModel
    property QtObject defaults

    width: 1240
    height: 760
    visible: true
    title: "AI Clutter page"
    color: LFTheme.lfWindow

    AIClutterView {
        objectName: "aiClutterView"
        anchors.fill: parent
        viewModel: gallery.viewModel
        defaults: gallery.defaults
    }

    // As the main window has it: the ring of the page's own buttons, and Tab scrolls to them.
    LFKeyboardFocus {}
}
