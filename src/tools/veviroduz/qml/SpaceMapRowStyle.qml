import QtQuick
import Corvane.UI

// The face of a folder-list row: a rounded shade while the row is pressed, clear otherwise.
Rectangle {
    id: root

    property bool pressed: false

    radius: 12
    color: root.pressed ? pressedShade.value : "transparent"

    LFColor {
        id: pressedShade
        builder: LFColor.Twin
        light: Qt.rgba(0, 0, 0, 0.06)
        dark: Qt.rgba(1, 1, 1, 0.084)
    }
}
