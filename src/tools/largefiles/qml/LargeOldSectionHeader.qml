import QtQuick
import QtQuick.Controls
import Corvane.UI

// The title line of one age section: the title (its accent, "2+ years", in the serif italic),
// the section's size and file count, "Hide" on an unfolded last month, and the section's
// Select all / Deselect all.
Item {
    id: root

    // A section value of the results model.
    property var section: ({})
    property bool showsHide: false
    property string buttonTitle: "Select all"
    property bool buttonEnabled: false

    signal hide()
    signal toggleAll()

    implicitHeight: Math.max(titleRow.implicitHeight, 24)

    LFColor { id: accentBlue; light: "#2459C8"; dark: "#6E9BF2" }

    Row {
        id: titleRow
        anchors.left: parent.left
        anchors.right: buttons.left
        anchors.rightMargin: 12
        spacing: 12
        // Room above the line for the serif accent, which rises higher than the texts it stands
        // on a baseline with: the clip cuts only what runs into the buttons.
        topPadding: 6
        clip: true

        Row {
            objectName: "sectionTitle"
            anchors.baseline: sizeText.baseline

            Text {
                id: lead
                objectName: "sectionTitleLead"
                text: root.section.titleLead || ""
                textFormat: Text.PlainText
                color: LFTheme.lfPrimaryText
                font.pointSize: LFToolPage.pointSize(17)
                font.weight: Font.DemiBold
            }
            Text {
                objectName: "sectionTitleAccent"
                anchors.baseline: lead.baseline
                visible: text.length > 0
                text: root.section.titleAccent || ""
                textFormat: Text.PlainText
                color: LFTheme.lfPrimaryText
                // A fixed size, not scaled with the text size setting.
                font.family: LFTheme.serifFamily
                font.italic: true
                font.pixelSize: 22
                font.weight: Font.Normal
            }
        }
        LFText {
            id: sizeText
            objectName: "sectionSize"
            text: root.section.sizeText || ""
            textFormat: Text.PlainText
            family: LFTheme.monoFamily
            size: 15
            weight: Font.Medium
            color: LFTheme.lfPrimaryText
        }
        LFText {
            objectName: "sectionCount"
            anchors.baseline: sizeText.baseline
            text: root.section.countText || ""
            textFormat: Text.PlainText
            size: 12
            color: LFTheme.lfSecondaryText
        }
    }

    Row {
        id: buttons
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12

        AbstractButton {
            objectName: "hideButton"
            visible: root.showsHide
            implicitWidth: hideLabel.implicitWidth
            implicitHeight: hideLabel.implicitHeight
            onClicked: root.hide()
            contentItem: LFText {
                id: hideLabel
                text: "Hide"
                size: 12.5
                weight: Font.Medium
                color: LFTheme.lfSecondaryText
            }
            background: Item {}
        }
        AbstractButton {
            objectName: "sectionSelectButton"
            enabled: root.buttonEnabled
            opacity: enabled ? 1 : 0.45
            text: root.buttonTitle
            implicitWidth: selectLabel.implicitWidth
            implicitHeight: selectLabel.implicitHeight
            onClicked: root.toggleAll()
            contentItem: LFText {
                id: selectLabel
                text: root.buttonTitle
                size: 12.5
                weight: Font.Medium
                color: accentBlue.value
            }
            background: Item {}
        }
    }
}
