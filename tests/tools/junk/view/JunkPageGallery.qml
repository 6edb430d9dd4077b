import QtQuick
import QtQuick.Window
import Corvane.UI
import Corvane.Tools.Junk

// The System Junk page over the test's view model, for the offscreen test and for looking at it.
Window {
    id: gallery

    property QtObject viewModel
    property url focusFolder
    property int takenFocus: 0

    width: 1240
    height: 760
    visible: true
    title: "System Junk page"
    color: LFTheme.lfWindow

    JunkCleanupView {
        objectName: "junkCleanupView"
        anchors.fill: parent
        viewModel: gallery.viewModel
        focusFolder: gallery.focusFolder
        takeFocus: () => {
            gallery.takenFocus++
            gallery.focusFolder = ""
        }
    }

    // As the main window has it: the ring of the page's own buttons, and Tab scrolls to them.
    LFKeyboardFocus {}
}
