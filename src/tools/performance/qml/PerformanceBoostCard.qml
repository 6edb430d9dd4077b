import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Corvane.UI
import Corvane.Tools.Performance

// The card at the foot of the Performance page: what the boost would do with the ticks so far,
// and the way into the review. The page puts it in an LFCard.
Item {
    id: root

    required property PerformanceBoostPageModel page

    implicitWidth: 620
    implicitHeight: row.implicitHeight

    RowLayout {
        id: row
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 20

        BoltBadge {
            Layout.preferredWidth: 68
            Layout.preferredHeight: 68
            size: 30
        }
        Column {
            Layout.fillWidth: true
            spacing: 5

            Text {
                width: parent.width
                text: "Performance Boost"
                textFormat: Text.PlainText
                font.pixelSize: LFTheme.fontTitle2
                font.weight: Font.Bold
                color: LFTheme.lfPrimaryText
            }
            Text {
                objectName: "selectionSummary"
                width: parent.width
                text: root.page.selectionSummary
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: LFTheme.fontBody
                color: LFTheme.lfSecondaryText
            }
            Text {
                width: parent.width
                text: "Nothing will be changed without your approval."
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: LFTheme.fontCaption
                font.weight: Font.Medium
                color: LFTheme.lfGreen
            }
        }
        Column {
            Layout.alignment: Qt.AlignVCenter
            spacing: 8

            LFPrimaryButton {
                id: review
                objectName: "reviewAndBoostButton"
                anchors.right: parent.right
                text: "Review & Boost"
                systemImage: "bolt.fill"
                onClicked: root.page.openReview()
            }
            T.AbstractButton {
                id: loginItems
                objectName: "manageLoginItemsButton"
                anchors.right: parent.right
                text: "Manage Login Items"
                hoverEnabled: true
                padding: 0
                implicitWidth: implicitContentWidth
                implicitHeight: implicitContentHeight
                Accessible.name: text
                onClicked: root.page.manageLoginItems()

                contentItem: Text {
                    text: loginItems.text
                    textFormat: Text.PlainText
                    font.pixelSize: LFTheme.fontCaption
                    font.weight: Font.Medium
                    font.underline: loginItems.hovered
                    // The button ink vanishes on a dark card; there the text takes the primary colour.
                    color: LFTheme.dark ? LFTheme.lfPrimaryText : LFTheme.lfInk
                }
            }
        }
    }
}
