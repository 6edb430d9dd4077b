pragma ComponentBehavior: Bound
import QtQuick
import Corvane.UI
import Corvane.Tools.Developer

// What a scan the user stopped had found, read-only, and the way to run it again.
Column {
    id: root

    required property DeveloperFilesPageModel page

    spacing: 22

    LFSymbol {
        anchors.horizontalCenter: parent.horizontalCenter
        pointSize: 54
        name: "pause.circle"
        color: LFTheme.lfInk
    }
    LFText {
        objectName: "stoppedTitle"
        anchors.horizontalCenter: parent.horizontalCenter
        text: "Scan stopped"
        size: 30
        weight: Font.DemiBold
        color: LFTheme.lfPrimaryText
    }
    LFText {
        anchors.horizontalCenter: parent.horizontalCenter
        text: "Any findings collected before cancellation are shown below."
        color: LFTheme.lfSecondaryText
    }
    Column {
        objectName: "stoppedFindings"
        visible: root.page.preservedFindingCount > 0
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(820, root.width)
        spacing: 12

        Repeater {
            model: root.page.preservedFindings
            delegate: FindingRow {
                width: parent ? parent.width : 0
                page: root.page
            }
        }
    }
    LFPrimaryButton {
        objectName: "startAgainButton"
        anchors.horizontalCenter: parent.horizontalCenter
        text: "Start Again"
        systemImage: "arrow.clockwise"
        onClicked: root.page.startAgain()
    }
}
