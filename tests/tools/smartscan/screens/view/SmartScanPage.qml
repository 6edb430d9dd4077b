import QtQuick
import QtQuick.Window
import Corvane.UI
import Corvane.Tools.SmartScan

// The Smart Scan page over a view model the test made, or one of its drawings alone, for the
// offscreen tests and for looking at them: "page", "folder", "orbit", "icons" (a place icon
// and a folder back of the sizes given), "slots" (the results desk with a stand-in in each
// of its slots) or "routes" (the page behind the window's page change, shown while `route`
// is "smartScan" and opened again when it comes back).
Window {
    id: window

    property string state: "page"
    property SmartScanViewModel viewModel
    property QtObject tuneUp: null
    property string folderPhase: "idle"
    property string idleTag: ""
    property real freedBytes: 0
    property string openedRoute: ""
    property real iconSize: 32
    property real backWidth: 100
    property real backHeight: 20
    property string route: "smartScan"
    // The page change has a property of the same name as the page's component.
    readonly property Component pageComponent: page

    width: 1100
    height: 800
    visible: true
    title: "Smart Scan"
    color: LFTheme.lfWindow

    // As the main window has it: the ring of the buttons that draw none.
    LFKeyboardFocus {}

    Component {
        id: page
        UnifiedSmartScanView {
            objectName: "smartScanView"
            viewModel: window.viewModel
            tuneUp: window.tuneUp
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

    Component {
        id: icons
        Row {
            spacing: 20
            PlaceIcon {
                objectName: "placeIcon"
                color: "teal"
                size: window.iconSize
            }
            FolderBack {
                objectName: "folderBack"
                width: window.backWidth
                height: window.backHeight
                color: "gray"
            }
        }
    }

    component SlotStandIn: Rectangle {
        property Item desk
        property string folderId
        implicitHeight: 40
        color: "#DDF1E6"
    }
    Component {
        id: slots
        SmartScanResultsDesk {
            objectName: "smartScanDesk"
            viewModel: window.viewModel
            folderPane: Component { SlotStandIn { objectName: "paneStandIn" } }
            tuneUpPane: Component { SlotStandIn { objectName: "tuneUpPaneStandIn" } }
            checkups: Component { SlotStandIn { objectName: "checkupsStandIn" } }
            cleanBar: Component { SlotStandIn { objectName: "cleanBarStandIn" } }
            findingPanel: Component { SlotStandIn { objectName: "findingPanelStandIn" } }
        }
    }

    Component {
        id: routes
        LFPageChange {
            objectName: "routePages"
            route: window.route
            pageFor: route => route === "smartScan" ? window.pageComponent : otherPage
        }
    }
    Component {
        id: otherPage
        Item { objectName: "otherPage" }
    }

    ComponentInstance {
        anchors.fill: parent
        component: window.state === "folder" ? folder : window.state === "orbit" ? orbit
                 : window.state === "icons" ? icons : window.state === "slots" ? slots
                 : window.state === "routes" ? routes : page
    }
}
