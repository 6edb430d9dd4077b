import QtQuick
import QtQuick.Window
import Corvane.UI
import Corvane.UI.Remove
import Corvane.Tools.Developer

// The Developer Files views for the offscreen test and for looking at them: "icons" (every tool
// icon and three stacks), "folder" (the compiling folder in a phase), "screen" (the simulator
// screen), "sheet" (the simulators sheet, open), "runtimes" and "simulators" (the two sections),
// "results" (the results body over resultsState).
Window {
    id: gallery

    property string state: "icons"
    property int phase: CompilingFolder.Idle
    property bool hasFraction: false
    property real fraction: 0
    property real freedBytes: 0
    property string idleTag: ""
    property SimulatorManagementViewModel viewModel: null
    property var removed: []
    property int manageRequests: 0
    property DeveloperFilesViewState resultsState: null

    width: state === "sheet" ? 1600 : state === "results" ? 1100 : 900
    height: state === "sheet" ? 1000 : 700
    visible: true
    title: "Developer Files views"
    color: LFTheme.lfWindow

    SimulatorScreenModel {
        id: screenModel
        viewModel: gallery.viewModel
    }

    Flow {
        objectName: "icons"
        visible: gallery.state === "icons"
        anchors.fill: parent
        anchors.margins: 20
        spacing: 14

        Repeater {
            model: 23
            delegate: DeveloperToolIcon {
                required property int index
                objectName: "icon" + index
                tool: index
                size: 44
            }
        }
        DeveloperToolIconStack {
            objectName: "stackOfOne"
            tools: [DeveloperToolArt.Npm]
            size: 40
        }
        DeveloperToolIconStack {
            objectName: "stackOfTwo"
            tools: [DeveloperToolArt.Npm, DeveloperToolArt.Yarn]
            size: 40
        }
        DeveloperToolIconStack {
            objectName: "stackOfFive"
            tools: [DeveloperToolArt.SwiftPackages, DeveloperToolArt.Gradle, DeveloperToolArt.Cargo,
                    DeveloperToolArt.Bun, DeveloperToolArt.Homebrew]
            size: 40
        }
    }

    CompilingFolder {
        objectName: "folder"
        visible: gallery.state === "folder"
        width: 500
        height: 480
        phase: gallery.phase
        hasFraction: gallery.hasFraction
        fraction: gallery.fraction
        freedBytes: gallery.freedBytes
        idleTag: gallery.idleTag
    }

    LFRemovePresenter {
        anchors.fill: parent
        visible: gallery.state === "screen"
        presentation: screenModel.removal

        SimulatorManagementView {
            objectName: "screen"
            x: 24
            y: 24
            width: 592
            screen: screenModel
        }
    }

    DeveloperSimulatorsSheet {
        objectName: "sheet"
        viewModel: gallery.viewModel
        Component.onCompleted: {
            if (gallery.state === "sheet")
                open()
        }
    }

    DeveloperRuntimesSection {
        objectName: "runtimes"
        visible: gallery.state === "runtimes"
        x: 20
        y: 20
        width: 560
        height: 420
        screen: screenModel
        onRemoveRequested: imageId => gallery.removed = gallery.removed.concat([imageId])
    }

    DeveloperSimulatorsSection {
        objectName: "simulators"
        visible: gallery.state === "simulators"
        x: 20
        y: 20
        width: 560
        screen: screenModel
        onManageRequested: gallery.manageRequests += 1
    }

    Loader {
        objectName: "resultsLoader"
        active: gallery.state === "results" && gallery.resultsState !== null
        x: 20
        y: 30
        width: gallery.width - 40
        sourceComponent: resultsBody
    }
    Component {
        id: resultsBody
        DeveloperResultsBody {
            objectName: "results"
            width: gallery.width - 40
            state: gallery.resultsState
            onRuntimeRemovalRequested: imageId => gallery.removed = gallery.removed.concat([imageId])
            onManageSimulatorsRequested: gallery.manageRequests += 1
        }
    }
    LFRemovePresenter {
        anchors.fill: parent
        visible: gallery.state === "results" && gallery.resultsState !== null
        presentation: gallery.resultsState ? gallery.resultsState.removal : null

        Loader {
            active: gallery.state === "results" && gallery.resultsState !== null
            y: parent.height - 90
            x: 20
            width: gallery.width - 40
            sourceComponent: cleanBar
        }
    }
    Component {
        id: cleanBar
        DeveloperCleanBar {
            state: gallery.resultsState
        }
    }
}
