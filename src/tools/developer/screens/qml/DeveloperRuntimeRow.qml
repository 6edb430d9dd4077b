import QtQuick
import QtQuick.Controls
import Corvane.UI
import Corvane.Tools.Junk
import Corvane.Tools.Developer

// One simulator runtime no device uses: its icon, name, "No simulator uses it", the
// "Remove…" button (a spinner while this one is removed, disabled while any is) and its size.
Item {
    id: root

    required property string imageId
    required property string name
    required property string sizeText
    required property bool removing
    // Whether some runtime is being removed.
    property bool anyRemoving: false

    signal removeRequested(string imageId)

    objectName: "runtimeRow-" + imageId
    implicitHeight: row.height + 22

    Row {
        id: row
        y: 11
        width: parent.width
        spacing: 11

        JunkCategoryIcon {
            anchors.verticalCenter: parent.verticalCenter
            category: DeveloperToolArt.simulatorRuntimesCategory
            size: 34
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            width: Math.max(0, row.width - 34 - 11 * 4 - control.width - size.width - 8)
            LFText {
                objectName: "runtimeName"
                width: parent.width
                text: root.name
                textFormat: Text.PlainText
                size: 13.5
                weight: Font.DemiBold
                elide: Text.ElideRight
                maximumLineCount: 1
                color: LFTheme.lfPrimaryText
            }
            LFText {
                text: "No simulator uses it"
                size: 11.5
                color: LFTheme.lfSecondaryText
            }
        }
        Item {
            width: 8
            height: 1
        }
        Item {
            id: control
            anchors.verticalCenter: parent.verticalCenter
            width: root.removing ? spinner.width : removeButton.implicitWidth
            height: removeButton.implicitHeight

            BusyIndicator {
                id: spinner
                objectName: "runtimeSpinner"
                anchors.centerIn: parent
                width: 16
                height: 16
                visible: root.removing
                running: root.removing
            }
            LFCardButton {
                id: removeButton
                objectName: "removeRuntimeButton"
                visible: !root.removing
                text: "Remove…"
                enabled: !root.anyRemoving
                onClicked: root.removeRequested(root.imageId)
            }
        }
        LFText {
            id: size
            objectName: "runtimeSize"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(64, implicitWidth)
            horizontalAlignment: Text.AlignRight
            text: root.sizeText
            size: 13.5
            weight: Font.Medium
            family: LFTheme.monoFamily
            color: LFTheme.lfPrimaryText
        }
    }
    LFResultsRowRule {
        anchors.bottom: parent.bottom
        width: parent.width
    }
}
