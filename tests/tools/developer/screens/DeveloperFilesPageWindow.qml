import QtQuick
import QtQuick.Window
import Corvane.UI
import Corvane.Tools.Developer

// The Developer Files page in a window of its own, over the view models the test gives.
Window {
    id: window

    property QtObject viewModel: null
    property SimulatorManagementViewModel simulators: null
    property QtObject defaults: null
    property QtObject pins: null

    width: 1200
    height: 900
    visible: true
    title: "Developer Files"
    color: LFTheme.lfWindow

    // As the main window has it: the ring of the buttons that draw none.
    LFKeyboardFocus {}

    DeveloperFilesView {
        objectName: "developerFilesView"
        anchors.fill: parent
        viewModel: window.viewModel
        simulators: window.simulators
        defaults: window.defaults
        pins: window.pins
    }
}
