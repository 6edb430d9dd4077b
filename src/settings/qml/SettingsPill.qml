import QtQuick
import Corvane.UI

// A coloured status word on a capsule: green-toned when good, orange-toned when not. Keeps its
// natural size; it never wraps or stretches.
Rectangle {
    id: root

    property string title: ""
    property bool good: true

    LFColor {
        id: ink
        light: root.good ? "#0F5A36" : "#8E3A07"
        dark: root.good ? "#74BB97" : "#E8A06F"
    }
    LFColor {
        id: fill
        light: root.good ? "#DDF1E6" : "#FCE3D3"
        dark: root.good ? "#20372D" : "#442E23"
    }

    implicitWidth: label.implicitWidth + 18
    implicitHeight: label.implicitHeight + 6
    width: implicitWidth
    height: implicitHeight
    radius: height / 2
    color: fill.value
    Accessible.role: Accessible.StaticText
    Accessible.name: title

    Text {
        id: label
        objectName: "settingsPillTitle"
        anchors.centerIn: parent
        text: root.title
        color: ink.value
        font.pixelSize: 11
        font.weight: Font.DemiBold
        wrapMode: Text.NoWrap
    }
}
