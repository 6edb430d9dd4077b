import QtQuick
import Corvane.UI
import Corvane.Tools.Junk
import Corvane.Tools.Developer

// The detail pane of the simulators row: how many devices there are and the button that opens
// the simulator manager; devices are never part of the Clean button.
Column {
    id: root

    required property SimulatorScreenModel screen

    // "Manage simulators": the page opens its simulators sheet.
    signal manageRequested()

    spacing: 0

    LFResultsDetailHeader {
        objectName: "simulatorsHeader"
        width: root.width
        title: "Simulators"
        explanation: "Simulated devices and any test data inside them. They are removed one device at a time."
        primary: String(root.screen.simulatorCount)
        secondary: root.screen.deviceCountWord
        icon: Component {
            JunkCategoryIcon {
                category: DeveloperToolArt.simulatorsCategory
                size: 44
            }
        }
    }
    Item {
        objectName: "manageRow"
        width: root.width
        height: Math.max(manageText.implicitHeight, manage.implicitHeight) + 28

        LFText {
            id: manageText
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, parent.width - manage.implicitWidth - 12)
            text: "Open the list to see each device and remove the ones you no longer test on."
            wrapMode: Text.Wrap
            size: 13
            color: LFTheme.lfSecondaryText
        }
        LFCardButton {
            id: manage
            objectName: "manageSimulatorsButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: "Manage simulators"
            systemImage: "arrow.up.right"
            onClicked: root.manageRequested()
        }
        LFResultsRowRule {
            anchors.bottom: parent.bottom
            width: parent.width
        }
    }
    Row {
        objectName: "simulatorsNote"
        topPadding: 12
        spacing: 10
        LFSafetyLabel {
            anchors.verticalCenter: parent.verticalCenter
            kind: LFSafety.LookFirst
        }
        LFText {
            anchors.verticalCenter: parent.verticalCenter
            text: "Not part of the Clean button."
            size: 12
            color: LFTheme.lfSecondaryText
        }
    }
}
