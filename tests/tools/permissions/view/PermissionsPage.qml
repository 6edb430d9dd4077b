import QtQuick
import QtQuick.Window
import Corvane.UI
import Corvane.Tools.Permissions

// The App Permissions page over the view model the test made.
Window {
    id: host

    required property ApplicationPermissionsViewModel viewModel

    width: 1280
    height: 820
    visible: true
    color: LFTheme.lfWindow

    // As the main window has it: the ring of the buttons that draw none.
    LFKeyboardFocus {}

    ApplicationPermissionsView {
        objectName: "page"
        anchors.fill: parent
        viewModel: host.viewModel
    }
}
