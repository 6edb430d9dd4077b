import QtQuick
import Qt5Compat.GraphicalEffects

// A brass key hanging from a string: the string, stringLength base units long, from the middle
// of the top of a box 60 wide, and the key overlapping its end by 6. The key is drawn on its
// own grid of u = 2.2 base units, 24u by 36u: a ring for its bow, a shank and two bits, all
// casting one soft shadow. Times k.
Item {
    id: root

    property real k: 1
    property real stringLength: 46

    readonly property real u: 2.2 * k
    readonly property color keyColor: "#C9A24A"

    width: 60 * k
    height: (stringLength - 6) * k + key.height

    Rectangle {
        objectName: "keyString"
        x: (root.width - width) / 2
        width: 2 * root.k
        height: root.stringLength * root.k
        color: "#8A8A90"
    }

    // The shadow draws its own copy of the key underneath.
    DropShadow {
        anchors.fill: key
        source: key
        transparentBorder: true
        horizontalOffset: 0
        verticalOffset: 3 * root.k
        radius: 3 * root.k
        samples: 1 + 2 * Math.ceil(radius)
        color: Qt.rgba(0, 0, 0, 0.22)
    }
    Item {
        id: key
        objectName: "keyDrawing"
        x: (root.width - width) / 2
        y: (root.stringLength - 6) * root.k
        width: 24 * root.u
        height: 36 * root.u

        // A ring stroked on its outline: the line lies half outside the 14u circle.
        Rectangle {
            objectName: "keyBow"
            x: 5 * root.u - 1.75 * root.u
            y: 2 * root.u - 1.75 * root.u
            width: 14 * root.u + 3.5 * root.u
            height: width
            radius: width / 2
            color: "transparent"
            border.width: 3.5 * root.u
            border.color: root.keyColor
        }
        Rectangle {
            objectName: "keyShank"
            x: 10.3 * root.u
            y: 15 * root.u
            width: 3.4 * root.u
            height: 19 * root.u
            radius: 1.5 * root.u
            color: root.keyColor
        }
        Rectangle {
            x: 13 * root.u
            y: 25 * root.u
            width: 5 * root.u
            height: 3 * root.u
            radius: root.u
            color: root.keyColor
        }
        Rectangle {
            x: 13 * root.u
            y: 30 * root.u
            width: 4 * root.u
            height: 3 * root.u
            radius: root.u
            color: root.keyColor
        }
    }
}
