import QtQuick
import Corvane.UI

// The small "Sensitive" label of the App Permissions header, in the sensitive kinds' colours.
Rectangle {
    id: root

    implicitWidth: label.implicitWidth + 14
    implicitHeight: label.implicitHeight + 4
    width: implicitWidth
    height: implicitHeight
    radius: 6
    color: fill.value

    LFColor { id: fill; light: "#FCE3D3"; dark: "#442E23" }
    LFColor { id: ink; light: "#8E3A07"; dark: "#E8A06F" }

    LFText {
        id: label
        objectName: "sensitiveTagText"
        x: 7
        y: 2
        text: "Sensitive"
        size: 10.5
        weight: Font.DemiBold
        color: ink.value
    }
}
