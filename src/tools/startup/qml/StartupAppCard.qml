pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Corvane.UI

// One app's card on the Startup Items page: its icon, name and one-line status, then a row for
// its login item and one for each of its background helpers, each ticked for removal by a
// click. The card keeps nothing: what is ticked, and every word, come from the page model. The
// card of helpers that belong to no app sits on a tinted panel with a sticky note instead of
// the raised surface.
Item {
    id: root

    property string groupId
    property string name
    property string applicationURL
    property string bundleIdentifier
    property bool isUnlinked: false
    property string fallbackSymbol: "app.dashed"
    property string subtitle
    // A model of the rows, with the roles key, isLoginItem, symbol, title, subtitle, tooltip,
    // revealPath, isTicked, isRemovable, notRemovableReason, accessibilityLabel and
    // accessibilityValue.
    property var rows: null
    property bool isDisabled: false
    // Off while something lies over the card, which its tooltips, drawn above everything, would cover.
    property bool showsTooltips: true

    signal loginToggled(string key)
    signal helperToggled(string key)
    signal revealRequested(string path)

    readonly property real noteWidth: 104

    implicitWidth: 232
    implicitHeight: column.implicitHeight + 16 + 6

    LFColor { id: subtitleGrey; light: "#55555A"; dark: "#B4B4BA" }
    LFColor { id: panelFill; light: "#FBF7F3"; dark: "#1F1F23" }
    LFColor { id: panelBorder; light: "#F1D3BE"; dark: "#3E2C23" }

    LFCardSurface {
        objectName: "cardSurface"
        anchors.fill: parent
        visible: !root.isUnlinked
        cornerRadius: 20
    }
    // The 1.5-point border lies inside the panel's edge.
    Rectangle {
        objectName: "unlinkedPanel"
        anchors.fill: parent
        visible: root.isUnlinked
        radius: 20
        color: panelFill.value
        border.width: 1.5
        border.color: panelBorder.value
    }

    Column {
        id: column
        x: 16
        y: 16
        width: Math.max(0, root.width - 32)

        Item {
            objectName: "cardHeader"
            width: parent.width
            height: header.height + 10

            Row {
                id: header
                // Clear of the note over the corner.
                width: parent.width - (root.isUnlinked ? root.noteWidth - 4 : 0)
                spacing: 10

                LFAppIcon {
                    objectName: "cardIcon"
                    anchors.verticalCenter: parent.verticalCenter
                    applicationURL: root.applicationURL
                    bundleIdentifier: root.bundleIdentifier
                    fallbackSystemImage: root.fallbackSymbol
                    size: 36
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.max(0, header.width - 36 - header.spacing)
                    spacing: 1

                    LFText {
                        objectName: "cardName"
                        width: parent.width
                        text: root.name
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        elide: Text.ElideRight
                        size: 14
                        weight: Font.DemiBold
                        color: LFTheme.lfPrimaryText
                    }
                    LFText {
                        objectName: "cardSubtitle"
                        width: parent.width
                        text: root.subtitle
                        textFormat: Text.PlainText
                        // Beside a note the line may need a second one.
                        wrapMode: Text.WordWrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        size: 11
                        color: subtitleGrey.value
                    }
                }
            }
        }

        Repeater {
            model: root.rows
            delegate: CardRow {
                width: column.width
            }
        }
    }

    Repeater {
        model: root.isUnlinked ? [root.groupId] : []
        delegate: LFStickyNote {
            objectName: "unlinkedNote"
            // Over the card's top edge at its trailing corner, turned but inside its sides.
            x: root.width - noteWidth - 6
            y: -20
            text: "no app found for these"
            tone: "peach"
            tilt: 6
            hasPaperclip: false
            noteWidth: root.noteWidth
        }
    }

    // A login item's or helper's row: its symbol tile, title and subtitle, and its tick box;
    // the whole row is the button. A helper's row offers its file in the file manager.
    component CardRow: T.AbstractButton {
        id: rowButton

        required property string key
        required property bool isLoginItem
        required property string symbol
        required property string title
        required property string subtitle
        required property string tooltip
        required property string revealPath
        required property bool isTicked
        required property bool isRemovable
        required property string notRemovableReason
        required property string accessibilityLabel
        required property string accessibilityValue

        objectName: "cardRow-" + key
        enabled: !root.isDisabled
        opacity: enabled ? 1 : 0.5
        hoverEnabled: true
        topPadding: 9
        bottomPadding: 9
        implicitHeight: contentItem.implicitHeight + topPadding + bottomPadding
        Accessible.role: Accessible.CheckBox
        Accessible.name: accessibilityLabel
        Accessible.description: accessibilityValue
        Accessible.checkable: isRemovable
        Accessible.checked: isTicked
        ToolTip.visible: hovered && tooltip.length > 0 && root.showsTooltips
        ToolTip.delay: 600
        ToolTip.text: tooltip

        onClicked: {
            // Listed only: nothing to tick.
            if (!isRemovable)
                return
            if (isLoginItem)
                root.loginToggled(key)
            else
                root.helperToggled(key)
        }

        LFColor { id: hairline; builder: LFColor.Twin; light: Qt.rgba(0, 0, 0, 0.05); dark: Qt.rgba(1, 1, 1, 0.07) }
        LFColor { id: tileFill; light: "#F2F2EE"; dark: "#1F1F23" }
        LFColor { id: tileSymbol; light: "#4A4A50"; dark: "#C4C4C8" }

        background: Item {
            Rectangle {
                width: parent.width
                height: 1
                color: hairline.value
            }
        }
        contentItem: Item {
            implicitHeight: Math.max(26, texts.implicitHeight, 18)

            Rectangle {
                id: tile
                anchors.verticalCenter: parent.verticalCenter
                width: 26
                height: 26
                radius: 8
                color: tileFill.value

                LFSymbol {
                    anchors.centerIn: parent
                    name: rowButton.symbol
                    pointSize: 12
                    weight: Font.Medium
                    color: tileSymbol.value
                }
            }
            Column {
                id: texts
                x: tile.width + 10
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, parent.width - x - 4 - box.width)
                spacing: 1

                LFText {
                    objectName: "rowTitle"
                    width: parent.width
                    text: rowButton.title
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideMiddle
                    size: 12.5
                    weight: Font.Medium
                    color: LFTheme.lfPrimaryText
                }
                LFText {
                    objectName: "rowSubtitle"
                    width: parent.width
                    text: rowButton.subtitle
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    size: 11
                    color: subtitleGrey.value
                }
            }
            LFCheckbox {
                id: box
                objectName: "rowCheckbox"
                visible: rowButton.isRemovable
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                checkState: rowButton.isTicked ? LFCheckbox.On : LFCheckbox.Off
                size: 18
            }
        }

        // Only helpers have a file to show.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.RightButton
            enabled: !rowButton.isLoginItem
            onClicked: menu.popup()
        }
        Menu {
            id: menu
            objectName: "rowMenu"

            MenuItem {
                objectName: "rowShowInFinder"
                text: "Show in Finder"
                onTriggered: root.revealRequested(rowButton.revealPath)
            }
        }
    }
}
