import QtQuick
import QtQuick.Window
import Corvane.UI
import Corvane.Tools.Updates

// The Updates page over the view model the test made.
Window {
    id: host

    required property InstalledAppUpdaterViewModel viewModel

    width: 1280
    height: 820
    visible: true
    color: LFTheme.lfWindow

    InstalledAppUpdaterView {
        objectName: "page"
        anchors.fill: parent
        viewModel: host.viewModel
    }

    // As the main window has it: the ring of the page's own buttons, and Tab scrolls to them.
    LFKeyboardFocus {}
}
