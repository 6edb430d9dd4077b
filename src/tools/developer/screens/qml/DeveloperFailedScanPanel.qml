pragma ComponentBehavior: Bound
import QtQuick
import Corvane.UI
import Corvane.Tools.Developer

// A scan that could not go on: its sentence with the way to run it again, then, read-only,
// what it had found before.
Column {
    id: root

    required property DeveloperFilesPageModel page

    spacing: 22

    LFErrorState {
        objectName: "failedScanError"
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(600, root.width)
        title: "The scan could not continue"
        message: root.page.failureMessage
        onRetry: root.page.startAgain()
    }
    Column {
        objectName: "preservedFindings"
        visible: root.page.preservedFindingCount > 0
        width: root.width
        spacing: 12

        LFText {
            objectName: "preservedTitle"
            text: "Findings preserved before the interruption"
            size: 15
            weight: Font.DemiBold
            color: LFTheme.lfPrimaryText
        }
        Repeater {
            model: root.page.preservedFindings
            delegate: FindingRow {
                width: parent ? parent.width : 0
                page: root.page
            }
        }
    }
}
