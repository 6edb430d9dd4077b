import QtQuick
import Corvane.UI

// A status pill: 11-point semibold text on a capsule, green on mint when good, brown on
// peach when it asks for attention.
Rectangle {
    id: root

    property string text: ""
    property bool good: true

    implicitWidth: label.implicitWidth + 18
    implicitHeight: label.implicitHeight + 6
    radius: height / 2
    color: good ? goodFill.value : attentionFill.value

    LFColor { id: goodGreen; light: "#0F5A36"; dark: "#74BB97" }
    LFColor { id: goodFill; light: "#DDF1E6"; dark: "#20372D" }
    LFColor { id: attentionBrown; light: "#8E3A07"; dark: "#E8A06F" }
    LFColor { id: attentionFill; light: "#FCE3D3"; dark: "#442E23" }

    Text {
        id: label
        objectName: "pillText"
        anchors.centerIn: parent
        text: root.text
        textFormat: Text.PlainText
        font.pixelSize: 11
        font.weight: Font.DemiBold
        color: root.good ? goodGreen.value : attentionBrown.value
    }
}
