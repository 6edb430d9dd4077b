import QtQuick
import QtQuick.Window
import Corvane.UI
import Corvane.Tools.SmartScan

// The Smart Scan page over a view model the test made, or one of its drawings alone, for the
// offscreen tests and for looking at them: "page", "folder" or "orbit".
Window {
    id: window

    property string state: "page"
    property SmartScanViewModel viewModel
    property string folderPhase: "idle"
    property string idleTag: ""
    property real freedBytes: 0
    property string openedRoute: ""

    width: 1100
    height: 800
    visible: true
    title: "Smart Scan"
    color: LFTheme.lfWindow

    Component {
        id: page
        UnifiedSmartScanView {
            objectName: "smartScanView"
            viewModel: window.viewModel
            onOpenTool: route => window.openedRoute = route
        }
    }
    Component {
        id: folder
        VivuvarFolder {
            objectName: "vivuvarFolder"
            phase: window.folderPhase
            idleTag: window.idleTag
            freedBytes: window.freedBytes
        }
    }
    Component {
        id: orbit
        DeveloperOrbitView {
            objectName: "developerOrbit"
            size: 180
        }
    }

    ComponentInstance {
        anchors.fill: parent
        component: window.state === "folder" ? folder : window.state === "orbit" ? orbit : page
    }
}
