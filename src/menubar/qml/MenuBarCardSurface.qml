import QtQuick
import Corvane.UI

// The surface of the popover's tiles and cards: the card colour in a rounded rectangle of
// radius 14 with a faint 1-point outline.
Rectangle {
    radius: 14
    color: LFTheme.lfCard
    border.width: 1
    border.color: outline.value

    LFColor {
        id: outline
        builder: LFColor.Twin
        light: Qt.rgba(0, 0, 0, 0.05)
        dark: Qt.rgba(1, 1, 1, 0.07)
    }
}
