import QtQuick
import QtQuick.Controls as Controls
import Corvane.UI

// A small version label; a new version is purple and semibold. Versions come from bundles and
// the network: drawn as plain text, and cut at the end past maximumWidth, where the pointer
// shows it whole.
Item {
    id: root

    property string text: ""
    property bool isNew: false
    property real maximumWidth: Infinity

    implicitWidth: label.implicitWidth + 16
    implicitHeight: label.implicitHeight + 6
    width: Math.min(implicitWidth, maximumWidth)
    height: implicitHeight

    LFColor {
        id: textColor
        light: root.isNew ? "#5527A8" : "#55555A"
        dark: root.isNew ? "#B29ED8" : "#B4B4BA"
    }
    LFColor {
        id: fillColor
        light: root.isNew ? "#EDE6FA" : "#EFEFEB"
        dark: root.isNew ? "#2B2041" : "#26262A"
    }

    Rectangle {
        anchors.fill: parent
        radius: 7
        color: fillColor.value
    }
    Text {
        id: label
        anchors.centerIn: parent
        width: Math.min(implicitWidth, Math.max(0, root.width - 16))
        text: root.text
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font.pixelSize: 12
        font.family: LFTheme.monoFamily
        font.weight: root.isNew ? Font.DemiBold : Font.Normal
        color: textColor.value
    }

    HoverHandler { id: hover }
    Controls.ToolTip.visible: label.truncated && hover.hovered
    Controls.ToolTip.text: root.text
}
