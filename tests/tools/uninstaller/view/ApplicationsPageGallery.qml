import QtQuick
import Corvane.UI
import Corvane.Tools.Uninstaller

// The App Uninstaller page over a view model the test made.
Window {
    id: gallery

    required property AppUninstallerViewModel viewModel

    width: 1200
    height: 760
    visible: true
    color: LFTheme.lfWindow

    ApplicationsView {
        objectName: "applicationsView"
        anchors.fill: parent
        viewModel: gallery.viewModel
    }

    // As the main window has it: the ring of the page's plain buttons, and Tab scrolls to them.
    LFKeyboardFocus {}
}
