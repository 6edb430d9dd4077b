import QtQuick
import Corvane.UI
import Corvane.Tools.Duplicates

// The foot of the Duplicates results: what is ticked and what it frees, or how to start, then
// Deselect All while something is ticked and the Remove button, which opens the remove dialog.
// Both are off while a removal runs.
Item {
    id: root

    required property DuplicateFinderViewModel viewModel
    required property DuplicateFinderPageModel page

    readonly property bool executing: page.executing
    readonly property bool hasTicks: page.tickedCount >= 1

    implicitHeight: Math.max(lines.implicitHeight, remove.implicitHeight) + 32

    Column {
        id: lines
        x: 40
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(0, buttons.x - 12 - x)
        spacing: 2

        Row {
            LFText {
                objectName: "tickedBytes"
                visible: root.hasTicks
                text: root.page.tickedBytesText
                family: LFTheme.monoFamily
                size: 14
                weight: Font.DemiBold
                color: LFTheme.lfPrimaryText
            }
            LFText {
                objectName: "actionLead"
                text: root.page.actionLead
                size: 14
                weight: Font.DemiBold
                color: LFTheme.lfPrimaryText
            }
        }
        LFText {
            objectName: "actionNext"
            // The results stay in place while a removal runs: this line says it runs.
            text: root.page.actionNext
            size: 12
            color: LFTheme.lfSecondaryText
        }
    }

    Row {
        id: buttons
        x: root.width - 40 - width
        anchors.verticalCenter: parent.verticalCenter
        spacing: 16

        LFSecondaryButton {
            objectName: "deselectAll"
            anchors.verticalCenter: parent.verticalCenter
            visible: root.hasTicks
            enabled: !root.executing
            opacity: (!root.executing) ? 1 : 0.45
            text: "Deselect All"
            onClicked: root.page.deselectAll()
        }
        LFPrimaryButton {
            id: remove
            objectName: "removeCopies"
            anchors.verticalCenter: parent.verticalCenter
            enabled: root.page.removalAllowed
            opacity: root.hasTicks ? 1 : 0.5
            text: root.page.removeButtonTitle
            onClicked: root.page.requestRemoval()
        }
    }
}
