import QtQuick
import QtQuick.Controls as Controls
import Corvane.UI
import Corvane.Tools.Uninstaller

// One item of a removal in progress: its icon, kind, path and size, and a mark for its
// state. Handled items are dimmed; only the ones gone are struck through.
Column {
    id: row

    required property int index
    required property string categoryName
    required property string path
    required property string sizeText
    required property int rowState
    required property string stateText
    required property string folderKind
    required property string bundlePath

    property color dividerColor
    property color doneInk
    property color doneFill
    property color markFill

    readonly property bool handled: rowState === ApplicationRemovalRows.Done
                                    || rowState === ApplicationRemovalRows.LeftInPlace

    objectName: "removalRow" + index
    Accessible.role: Accessible.ListItem
    Accessible.name: categoryName
    Accessible.description: stateText

    Rectangle {
        objectName: "removalRowDivider"
        visible: row.index > 0
        width: row.width
        height: 1
        color: row.dividerColor
    }

    Item {
        objectName: "removalRowBody"
        width: row.width
        height: Math.max(27, texts.implicitHeight, 22) + 24
        opacity: row.handled ? 0.45 : 1

        Item {
            id: icon

            x: 0
            anchors.verticalCenter: parent.verticalCenter
            width: 32
            height: 27

            Image {
                anchors.centerIn: parent
                visible: row.folderKind.length === 0
                width: 27
                height: 27
                smooth: true
                mipmap: true
                source: row.folderKind.length === 0 ? HoppingAppsIcons.icons([Qt.url("file://" + row.bundlePath)])[0] : ""
            }
            LFFolderIcon {
                anchors.fill: parent
                visible: row.folderKind.length > 0
                kind: row.folderKind.length > 0 ? row.folderKind : "plain"
            }
        }
        Column {
            id: texts

            anchors.left: icon.right
            anchors.leftMargin: 14
            anchors.right: size.left
            anchors.rightMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            Text {
                objectName: "removalRowName"
                text: row.categoryName
                textFormat: Text.PlainText
                color: LFTheme.lfPrimaryText
                font.pointSize: LFToolPage.pointSize(13.5)
                font.weight: Font.DemiBold
                font.strikeout: row.rowState === ApplicationRemovalRows.Done
            }
            Text {
                objectName: "removalRowPath"
                width: parent.width
                text: row.path
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                maximumLineCount: 1
                color: LFTheme.lfSecondaryText
                font.family: LFTheme.monoFamily
                font.pixelSize: 11
            }
        }
        Text {
            id: size

            anchors.right: mark.left
            anchors.rightMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            text: row.sizeText
            textFormat: Text.PlainText
            color: LFTheme.lfPrimaryText
            font.family: LFTheme.monoFamily
            font.pixelSize: 13
        }
        Item {
            id: mark

            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: 22
            height: 22

            Rectangle {
                objectName: "doneMark"
                anchors.fill: parent
                radius: 11
                color: row.doneFill
                visible: scale > 0.001
                scale: row.rowState === ApplicationRemovalRows.Done ? 1 : 0.00001
                opacity: row.rowState === ApplicationRemovalRows.Done ? 1 : 0

                Behavior on scale {
                    NumberAnimation { duration: 200 }
                }
                Behavior on opacity {
                    NumberAnimation { duration: 200 }
                }

                LFSymbol {
                    anchors.centerIn: parent
                    name: "checkmark"
                    pointSize: 10
                    weight: Font.Black
                    color: row.doneInk
                }
            }
            Rectangle {
                objectName: "leftInPlaceMark"

                readonly property string helpText: "Couldn’t be moved, so it was left where it is."

                anchors.fill: parent
                radius: 11
                color: row.markFill
                visible: scale > 0.001
                scale: row.rowState === ApplicationRemovalRows.LeftInPlace ? 1 : 0.00001
                opacity: row.rowState === ApplicationRemovalRows.LeftInPlace ? 1 : 0

                Behavior on scale {
                    NumberAnimation { duration: 200 }
                }
                Behavior on opacity {
                    NumberAnimation { duration: 200 }
                }

                LFSymbol {
                    anchors.centerIn: parent
                    name: "minus"
                    pointSize: 10
                    weight: Font.Black
                    color: LFTheme.lfSecondaryText
                }
                HoverHandler {
                    id: hover
                }
                Controls.ToolTip.visible: hover.hovered
                Controls.ToolTip.text: helpText
            }
            Controls.BusyIndicator {
                objectName: "inProgressMark"
                anchors.centerIn: parent
                width: 18
                height: 18
                visible: row.rowState === ApplicationRemovalRows.InProgress
                running: visible
            }
        }
    }
}
