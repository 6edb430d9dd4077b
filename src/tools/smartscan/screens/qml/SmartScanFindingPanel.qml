import QtQuick
import QtQuick.Templates as T
import Corvane.UI
import Corvane.Tools.SmartScan
import "PlaceShades.js" as PlaceShades

// The opened finding, floating over the blurred desk: its folder, its tick, name, explanation
// and size, the list of its parts, and what cleaning does with it. "Done" (or Return) closes it.
Item {
    id: root

    // The results desk, handed over by its slot.
    property Item desk: null

    readonly property SmartScanFindingPanelModel panel: panelModel

    SmartScanFindingPanelModel {
        id: panelModel
        desk: root.desk ? root.desk.model : null
    }

    LFColor { id: ground; builder: LFColor.Twin; light: "#FBFBF9"; dark: "#141416" }
    LFColor { id: edge; builder: LFColor.Twin; light: Qt.rgba(0, 0, 0, 0.06); dark: Qt.rgba(1, 1, 1, 0.084) }
    LFColor { id: doneFill; builder: LFColor.Twin; light: "#1A1A1C"; dark: "#3A3A40" }
    LFColor { id: tickGreen; builder: LFColor.DeskTinted; light: "#167A47" }
    LFColor { id: accentShade; builder: LFColor.DeskTinted; light: PlaceShades.of(panelModel.folderColor)[2] }


    LFShadow {
        anchors.fill: surface
        cornerRadius: 26
        radius: 40
        offsetY: 30
        color: Qt.rgba(0, 0, 0, 0.30)
    }
    Rectangle {
        id: surface
        anchors.fill: parent
        radius: 26
        color: ground.value
        border.width: 1
        border.color: edge.value
    }

    Keys.onReturnPressed: panelModel.close()
    Keys.onEnterPressed: panelModel.close()
    focus: true

    Column {
        x: 26
        y: 22
        width: Math.max(0, root.width - 52)
        height: Math.max(0, root.height - 22 - 16)

        Item {
            id: headerRow
            width: parent.width
            height: done.height + 12

            LFCaption {
                objectName: "panelCaption"
                anchors.verticalCenter: done.verticalCenter
                text: panelModel.caption
            }
            T.AbstractButton {
                id: done
                objectName: "panelDone"
                anchors.right: parent.right
                implicitWidth: doneLabel.implicitWidth + 36
                implicitHeight: 32
                Accessible.name: "Done"
                background: Rectangle {
                    radius: height / 2
                    color: doneFill.value
                }
                contentItem: Item {
                    LFText {
                        id: doneLabel
                        anchors.centerIn: parent
                        text: "Done"
                        size: 13
                        weight: Font.DemiBold
                        color: "white"
                    }
                }
                onClicked: panelModel.close()
            }
        }

        Item {
            id: findingRow
            width: parent.width
            height: Math.max(23, titleBlock.implicitHeight, sizeBlock.implicitHeight) + 14

            DeskTickButton {
                id: tick
                objectName: "panelTick"
                y: 3
                checkState: panelModel.tickState
                label: panelModel.tickLabel
                onTickRequested: panelModel.toggleFinding()
            }
            Column {
                id: titleBlock
                anchors.left: tick.right
                anchors.leftMargin: 12
                anchors.right: sizeBlock.left
                anchors.rightMargin: 12
                spacing: 3

                LFText {
                    objectName: "panelName"
                    width: parent.width
                    text: panelModel.name
                    size: 20
                    weight: Font.DemiBold
                    color: LFTheme.lfPrimaryText
                    elide: Text.ElideRight
                }
                LFText {
                    objectName: "panelExplanation"
                    visible: text.length > 0
                    width: parent.width
                    text: panelModel.explanation
                    size: 12.5
                    color: LFTheme.lfSecondaryText
                    wrapMode: Text.WordWrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                }
            }
            Column {
                id: sizeBlock
                anchors.right: parent.right
                spacing: 2

                LFText {
                    objectName: "panelAmount"
                    anchors.right: parent.right
                    text: panelModel.amountText
                    size: 20
                    weight: Font.Medium
                    family: LFTheme.monoFamily
                    color: LFTheme.lfPrimaryText
                }
                LFText {
                    objectName: "panelAmountCaption"
                    anchors.right: parent.right
                    text: panelModel.amountCaption
                    size: 11.5
                    color: LFTheme.lfSecondaryText
                }
            }
        }

        SmartScanInsideListView {
            objectName: "panelParts"
            width: parent.width
            height: Math.max(0, parent.height - headerRow.height - findingRow.height - closing.height)
            list: panelModel.list
        }

        SmartScanFootnoteLine {
            id: closing
            objectName: "panelClosing"
            width: parent.width
            text: panelModel.closingText
            dotColor: panelModel.closingIsGreen ? tickGreen.value : accentShade.value
        }
    }
}
