import QtQuick
import Corvane.UI

// One tile of the Status page: its name and chip, the figure, the chart and the footer with its
// caption and button, on the card surface.
LFCardSurface {
    id: root

    property color tint: LFTheme.lfAccent
    property string name
    property string tag
    property string value
    property string unit
    property string caption
    property bool valueIsWord: false
    property bool hasAction: false
    property string actionTitle
    property bool actionIsHot: false
    property bool actionIsDisabled: false
    property Component chart: null
    // The chart may stand taller than 44 points, as its content asks.
    property bool chartGrows: false
    // The tiles of the page stand as tall as the tallest.
    property real rowHeight: 0

    signal actionPressed()

    cornerRadius: 20
    implicitHeight: column.implicitHeight + 28
    height: Math.max(implicitHeight, rowHeight)
    Accessible.role: Accessible.Grouping
    Accessible.name: name + ", " + value + " " + unit

    LFColor { id: chipText; light: "#55555A"; dark: "#B4B4BA" }
    LFColor { id: chipFill; light: "#F2F2EE"; dark: "#1F1F23" }

    Column {
        id: column
        x: 16
        y: 14
        width: root.width - 32

        // Header.
        Item {
            width: parent.width
            height: 18

            Rectangle {
                id: dot
                anchors.verticalCenter: parent.verticalCenter
                width: 8
                height: 8
                radius: 3
                color: root.tint
            }
            Text {
                objectName: "statusTileName"
                anchors.left: dot.right
                anchors.leftMargin: 8
                anchors.right: chip.visible ? chip.left : parent.right
                anchors.rightMargin: 4
                anchors.verticalCenter: parent.verticalCenter
                text: root.name.toUpperCase()
                elide: Text.ElideRight
                color: LFTheme.lfSecondaryText
                font.family: LFTheme.monoFamily
                font.weight: Font.Medium
                font.pointSize: LFToolPage.pointSize(10.5)
                font.letterSpacing: 1.05
            }
            Rectangle {
                id: chip
                objectName: "statusTileTag"
                visible: root.tag.length > 0
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: chipLabel.implicitWidth + 14
                height: chipLabel.implicitHeight + 4
                radius: 6
                color: chipFill.value

                Text {
                    id: chipLabel
                    objectName: "statusTileTagText"
                    anchors.centerIn: parent
                    text: root.tag
                    color: chipText.value
                    font.family: LFTheme.monoFamily
                    font.weight: Font.DemiBold
                    font.pointSize: LFToolPage.pointSize(10.5)
                }
            }
        }

        // Value: shrinks down to 60 % before it is cut.
        Item {
            width: parent.width
            height: 34 + 6

            Row {
                id: valueRow
                anchors.left: parent.left
                anchors.bottom: parent.bottom
                spacing: 4
                readonly property real fit: Math.max(0.6, Math.min(1, parent.width / Math.max(1, implicitWidth)))
                scale: fit
                transformOrigin: Item.BottomLeft

                Text {
                    id: valueText
                    objectName: "statusTileValue"
                    text: root.value
                    maximumLineCount: 1
                    color: LFTheme.lfPrimaryText
                    font.family: root.valueIsWord ? Qt.application.font.family : LFTheme.monoFamily
                    font.weight: root.valueIsWord ? Font.DemiBold : Font.Medium
                    font.pointSize: LFToolPage.pointSize(root.valueIsWord ? 26 : 30)
                    font.letterSpacing: root.valueIsWord ? -0.6 : -1.3
                }
                Text {
                    objectName: "statusTileUnit"
                    anchors.baseline: valueText.baseline
                    text: root.unit
                    maximumLineCount: 1
                    color: LFTheme.lfSecondaryText
                    font.pointSize: LFToolPage.pointSize(14)
                }
            }
        }

        // Chart: 44 points, or more for a sentence that needs them.
        Item {
            width: parent.width
            height: chartLoader.height + 10

            Loader {
                id: chartLoader
                objectName: "statusTileChart"
                y: 10
                width: parent.width
                height: Math.max(44, item && item.implicitHeight > 0 && root.chartGrows ? item.implicitHeight : 0)
                sourceComponent: root.chart
            }
        }

        // Footer.
        Item {
            width: parent.width
            height: 24 + 8

            Text {
                objectName: "statusTileCaption"
                anchors.left: parent.left
                anchors.right: button.visible ? button.left : parent.right
                anchors.rightMargin: 8
                anchors.bottom: parent.bottom
                // A caption that meets the button takes a second line, into the gap above,
                // rather than being cut.
                height: Math.max(24, implicitHeight)
                verticalAlignment: Text.AlignVCenter
                text: root.caption
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                lineHeight: 0.95
                elide: Text.ElideRight
                color: LFTheme.lfSecondaryText
                font.pointSize: LFToolPage.pointSize(11.5)
            }
            StatusTileButton {
                id: button
                objectName: "statusTileButton"
                visible: root.hasAction
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                text: root.actionTitle
                tint: root.tint
                isHot: root.actionIsHot
                isDisabled: root.actionIsDisabled
                onClicked: root.actionPressed()
            }
        }
    }
}
