pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Corvane.UI

// The open apps that hold part of a clean, each with a tick for "ask it to quit first".
// The rows only show and report; the remove dialog owns the ticks and what "Skip all" does.
Column {
    id: root

    // The dialog's held-app rows (appId, name, sizeText, notePrefix, ticked, tooltip,
    // accessibleLabel, iconBundle).
    property var rows: null
    signal toggled(string id)
    signal skipAll()

    spacing: 0

    LFColor {
        id: warmText
        light: "#8E5A1C"
        dark: "#CCB599"
    }

    Item {
        width: root.width
        height: header.implicitHeight + 9 + 2

        Row {
            id: header
            y: 9
            width: parent.width
            spacing: 6

            Row {
                id: headerLabel
                spacing: 4
                anchors.verticalCenter: parent.verticalCenter
                LFSymbol {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "power"
                    pointSize: 11.5
                    weight: Font.DemiBold
                    color: warmText.value
                }
                LFText {
                    anchors.verticalCenter: parent.verticalCenter
                    objectName: "quitRowsHeader"
                    text: "Open apps, quit first"
                    size: 11.5
                    weight: Font.DemiBold
                    color: warmText.value
                }
            }
            Item {
                width: Math.max(8, header.width - headerLabel.width - skipAllButton.width - 2 * header.spacing)
                height: 1
            }
            T.AbstractButton {
                id: skipAllButton
                objectName: "skipAll"
                anchors.verticalCenter: parent.verticalCenter
                text: "Skip all"
                hoverEnabled: true
                implicitWidth: implicitContentWidth
                implicitHeight: implicitContentHeight
                contentItem: Text {
                    text: skipAllButton.text
                    font.pixelSize: 12
                    font.weight: Font.Medium
                    color: LFTheme.lfLink
                }
                ToolTip.visible: hovered
                ToolTip.delay: 600
                ToolTip.text: "Clean the rest now and leave every app open"
                onClicked: root.skipAll()
            }
        }
    }

    Repeater {
        model: root.rows

        delegate: T.AbstractButton {
            id: row
            required property string appId
            required property string name
            required property string sizeText
            required property string notePrefix
            required property bool ticked
            required property string tooltip
            required property string accessibleLabel
            required property url iconBundle

            objectName: "quitRow_" + appId
            width: root.width
            hoverEnabled: true
            implicitHeight: Math.max(20, nameText.implicitHeight) + 10
            Accessible.name: accessibleLabel
            Accessible.checkable: true
            Accessible.checked: ticked
            ToolTip.visible: hovered
            ToolTip.delay: 600
            ToolTip.text: tooltip
            onClicked: root.toggled(appId)

            contentItem: Item {
                Row {
                    id: lead
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 9

                    LFCheckbox {
                        anchors.verticalCenter: parent.verticalCenter
                        size: 20
                        checkState: row.ticked ? LFCheckbox.On : LFCheckbox.Off
                    }
                    LFHeldAppIcons {
                        anchors.verticalCenter: parent.verticalCenter
                        bundles: [row.iconBundle]
                        size: 20
                        opacity: row.ticked ? 1 : 0.55
                    }
                    Text {
                        id: nameText
                        anchors.verticalCenter: parent.verticalCenter
                        text: row.name
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                        color: row.ticked ? LFTheme.lfPrimaryText : LFTheme.lfSecondaryText
                        maximumLineCount: 1
                        elide: Text.ElideRight
                        width: Math.min(implicitWidth, row.width - sizeLabel.implicitWidth - 100)
                    }
                    LFText {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: text.length > 0
                        objectName: "quitRowNote"
                        text: row.notePrefix
                        size: 11.5
                        color: LFTheme.lfTertiaryText
                        maximumLineCount: 1
                        elide: Text.ElideRight
                        width: Math.max(0, Math.min(implicitWidth,
                            row.width - sizeLabel.implicitWidth - 8 - nameText.width - 20 - 20 - 3 * lead.spacing))
                    }
                }
                LFText {
                    id: sizeLabel
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    objectName: "quitRowSize"
                    text: row.sizeText
                    size: 12.5
                    weight: Font.DemiBold
                    family: LFTheme.monoFamily
                    color: row.ticked ? LFTheme.lfPrimaryText : LFTheme.lfTertiaryText
                }
            }
        }
    }
}
