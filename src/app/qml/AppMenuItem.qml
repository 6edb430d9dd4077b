import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Corvane.UI

// One command of the application menu: its title, and its shortcut on the right.
T.MenuItem {
    id: control

    property string shortcutText: ""

    implicitWidth: Math.max(230, row.implicitWidth + shortcutLabel.implicitWidth + 32 + leftPadding + rightPadding)
    implicitHeight: 26
    leftPadding: 12
    rightPadding: 12
    font.pixelSize: LFTheme.fontBody
    opacity: enabled ? 1 : 0.45

    contentItem: Item {
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight

        Row {
            id: row
            anchors.verticalCenter: parent.verticalCenter
            spacing: 24

            Text {
                text: control.text
                font: control.font
                color: control.highlighted ? "white" : LFTheme.lfPrimaryText
            }
        }
        Text {
            id: shortcutLabel
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: control.shortcutText
            font.pixelSize: LFTheme.fontCallout
            color: control.highlighted ? "white" : LFTheme.lfTertiaryText
        }
        LFSymbol {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: control.subMenu !== null
            name: "chevron.right"
            pointSize: LFTheme.fontCaption
            color: control.highlighted ? "white" : LFTheme.lfSecondaryText
        }
    }
    background: Rectangle {
        radius: 5
        color: control.highlighted ? LFTheme.lfAccent : "transparent"
    }
}
