import QtQuick
import Corvane.UI

// The line between two rows of a card.
Rectangle {
    LFColor {
        id: tint
        light: "#F0F0EC"
        dark: "#26262A"
    }

    width: parent ? parent.width : 0
    height: 1
    color: tint.value
}
