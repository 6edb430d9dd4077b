import QtQuick
import QtQuick.Window
import Corvane.UI
import Corvane.Tools.Installers

// The Installers page over a view model the test made, or the done picture alone, for the
// offscreen tests and for looking at them. "page" shows the page while pageShown is true;
// "folder" the picture, holding shownStep when one is given.
Window {
    id: window

    property string state: "page"
    property InstallersViewModel viewModel
    property bool pageShown: true
    property real removedBytes: 0
    property var shownStep: undefined

    width: 1000
    height: 760
    visible: true
    title: "Installers"
    color: LFTheme.lfWindow

    // As the main window has it: the ring of the buttons that draw none.
    LFKeyboardFocus {}

    Component {
        id: page
        InstallersView {
            objectName: "installersView"
            viewModel: window.viewModel
        }
    }
    Component {
        id: folder
        InstallersDoneFolder {
            objectName: "installersDoneFolder"
            removedBytes: window.removedBytes
            shownStep: window.shownStep
        }
    }

    ComponentInstance {
        anchors.fill: parent
        component: window.state === "folder" ? folder : window.pageShown ? page : null
    }
}
