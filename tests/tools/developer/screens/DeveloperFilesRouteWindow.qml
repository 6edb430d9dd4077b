import QtQuick
import QtQuick.Window
import Corvane.UI
import Corvane.Tools.Developer

// The Developer Files page as the window's page change shows it: made when its route is chosen,
// destroyed when another is.
Window {
    id: window

    property QtObject viewModel: null
    property SimulatorManagementViewModel simulators: null
    property QtObject defaults: null
    property QtObject pins: null
    property string route: "developer"

    width: 1200
    height: 900
    visible: true
    title: "Developer Files"
    color: LFTheme.lfWindow

    LFPageChange {
        anchors.fill: parent
        route: window.route
        pageFor: route => route === "developer" ? developerPage : otherPage
    }
    Component {
        id: developerPage
        DeveloperFilesView {
            objectName: "developerFilesView"
            viewModel: window.viewModel
            simulators: window.simulators
            defaults: window.defaults
            pins: window.pins
        }
    }
    Component {
        id: otherPage
        Item {
            objectName: "otherPage"
        }
    }
}
