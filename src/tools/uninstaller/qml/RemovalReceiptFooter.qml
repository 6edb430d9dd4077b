pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls as Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Corvane.UI
import Corvane.Tools.Uninstaller

// Under the done page's actions: what stayed in the Trash, and what the check of the Library
// after the removal found — the app's places still there, with a way to see them, or that
// nothing was left — and the shared items kept.
Column {
    id: root

    required property RemovalReceiptModel receipt

    readonly property real cardWidth: Math.min(520, width > 0 ? width : 520)

    spacing: 10

    LFColor {
        id: cardEdge
        builder: LFColor.Twin
        light: Qt.rgba(0, 0, 0, 0.05)
        dark: Qt.rgba(1, 1, 1, 0.07)
    }

    Text {
        objectName: "receiptTrashSentence"
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(implicitWidth, root.cardWidth)
        visible: root.receipt.trashSentence.length > 0
        text: root.receipt.trashSentence
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        color: LFTheme.lfSecondaryText
        font.pointSize: LFToolPage.pointSize(12.5)
    }

    Rectangle {
        id: card
        objectName: "residueCard"
        anchors.horizontalCenter: parent.horizontalCenter
        visible: root.receipt.hasResidueReport
        width: root.cardWidth
        height: content.implicitHeight + 32
        radius: 14
        color: LFTheme.lfCard
        border.width: 1
        border.color: cardEdge.value

        Column {
            id: content

            x: 16
            y: 16
            width: card.width - 32
            spacing: 6

            // Places left behind.
            RowLayout {
                width: parent.width
                visible: root.receipt.leftBehindCount > 0

                Row {
                    Layout.alignment: Qt.AlignVCenter
                    spacing: 6

                    LFSymbol {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "info.circle"
                        pointSize: 13.5
                        color: LFTheme.lfPrimaryText
                    }
                    Text {
                        objectName: "leftBehindHeading"
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.receipt.leftBehindHeading
                        textFormat: Text.PlainText
                        color: LFTheme.lfPrimaryText
                        font.pointSize: LFToolPage.pointSize(13.5)
                        font.weight: Font.DemiBold
                    }
                }
                Item {
                    Layout.fillWidth: true
                    Layout.minimumWidth: 12
                }
                T.AbstractButton {
                    id: showButton
                    objectName: "showInFinderButton"
                    text: "Show in Finder"
                    hoverEnabled: true
                    implicitWidth: contentItem.implicitWidth
                    implicitHeight: contentItem.implicitHeight
                    Accessible.name: text
                    contentItem: Text {
                        text: showButton.text
                        textFormat: Text.PlainText
                        color: LFTheme.lfLink
                        font.pointSize: LFToolPage.pointSize(12.5)
                        font.underline: showButton.hovered
                    }
                    onClicked: root.receipt.showInFinder()
                }
            }
            Repeater {
                model: root.receipt.places

                Column {
                    id: place

                    required property int index
                    required property string path
                    required property string reason
                    required property bool hasReason

                    objectName: "leftBehindPlace" + index
                    width: content.width
                    spacing: 2

                    Text {
                        id: pathText
                        objectName: "leftBehindPath"
                        width: parent.width
                        text: place.path
                        textFormat: Text.PlainText
                        elide: Text.ElideMiddle
                        maximumLineCount: 1
                        color: LFTheme.lfSecondaryText
                        font.family: LFTheme.monoFamily
                        font.pixelSize: 11

                        // A path cut in the middle shows whole under the pointer.
                        HoverHandler { id: pathHover }
                        Controls.ToolTip.visible: pathText.truncated && pathHover.hovered
                        Controls.ToolTip.text: pathText.text
                    }
                    Text {
                        objectName: "leftBehindReason"
                        width: parent.width
                        visible: place.hasReason
                        text: place.reason
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        color: LFTheme.lfSecondaryText
                        font.pixelSize: 12
                    }
                }
            }
            Text {
                objectName: "leftBehindClosing"
                width: parent.width
                visible: root.receipt.leftBehindCount > 0
                text: root.receipt.leftBehindClosing
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                color: LFTheme.lfSecondaryText
                font.pointSize: LFToolPage.pointSize(12.5)
            }

            // Only entries of its name were left.
            Row {
                visible: root.receipt.nameOnlyHeading.length > 0
                spacing: 6

                LFSymbol {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "info.circle"
                    pointSize: 13.5
                    color: LFTheme.lfPrimaryText
                }
                Text {
                    objectName: "nameOnlyHeading"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.receipt.nameOnlyHeading
                    textFormat: Text.PlainText
                    color: LFTheme.lfPrimaryText
                    font.pointSize: LFToolPage.pointSize(13.5)
                    font.weight: Font.DemiBold
                }
            }

            // Nothing left behind.
            Row {
                visible: root.receipt.nothingLeftHeading.length > 0
                spacing: 6

                LFSymbol {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "checkmark.circle.fill"
                    pointSize: 13.5
                    color: LFTheme.lfGreen
                }
                Text {
                    objectName: "nothingLeftHeading"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.receipt.nothingLeftHeading
                    textFormat: Text.PlainText
                    color: LFTheme.lfGreen
                    font.pointSize: LFToolPage.pointSize(13.5)
                    font.weight: Font.DemiBold
                }
            }
            Text {
                objectName: "nothingLeftSentence"
                width: parent.width
                visible: text.length > 0
                text: root.receipt.nothingLeftSentence
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                color: LFTheme.lfSecondaryText
                font.pointSize: LFToolPage.pointSize(12.5)
            }

            Text {
                objectName: "unmatchedSentence"
                width: parent.width
                visible: text.length > 0
                text: root.receipt.unmatchedSentence
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                color: LFTheme.lfSecondaryText
                font.pointSize: LFToolPage.pointSize(12.5)
            }

            Text {
                objectName: "nameOnlySentence"
                width: parent.width
                visible: text.length > 0
                text: root.receipt.nameOnlySentence
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                color: LFTheme.lfSecondaryText
                font.pointSize: LFToolPage.pointSize(12.5)
            }

            Text {
                objectName: "sharedSentence"
                width: parent.width
                visible: text.length > 0
                text: root.receipt.sharedSentence
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                color: LFTheme.lfSecondaryText
                font.pointSize: LFToolPage.pointSize(12.5)
            }
        }
    }
}
