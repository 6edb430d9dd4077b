import QtQuick
import QtQuick.Window
import Corvane.UI
import Corvane.Tools.Leftovers

// The App Leftovers page over the view model the test made.
Window {
    id: host

    required property AppLeftoversViewModel viewModel

    width: 1400
    height: 900
    visible: true
    color: LFTheme.lfWindow

    AppLeftoversView {
        objectName: "page"
        anchors.fill: parent
        viewModel: host.viewModel
    }

    // As the main window has it: the ring of the page's own buttons, and Tab scrolls to them.
    LFKeyboardFocus {}
}
