import QtQuick

// The red "!" that springs up over the figure's top centre, 8 points right and 16 up, growing
// from 0.3 to full size with `extra`.
Item {
    id: root

    property real extra: 0
    readonly property alias shape: mark

    Text {
        id: mark
        x: (root.width - width) / 2 + 8
        y: -16
        text: qsTr("!")
        font.pixelSize: 13
        font.weight: Font.ExtraBold
        color: "#D9483E"
        scale: 0.3 + 0.7 * root.extra
        opacity: root.extra
    }
}
