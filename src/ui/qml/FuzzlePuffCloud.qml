import QtQuick

// A spray-grey puff cloud of size factor `sizeFactor` in a box 6 × sizeFactor across: a large
// and a small circle that drift out to the left (the small one also up) as `growth` goes from 0
// to 1, while the whole cloud grows from 0.4 to 1.4 times its size about the box's centre.
Item {
    id: root

    property real sizeFactor: 1
    property real growth: 0

    width: 6 * sizeFactor
    height: width
    scale: growth + 0.4

    Rectangle {
        objectName: "largePuff"
        width: 6 * root.sizeFactor
        height: width
        radius: width / 2
        x: (root.width - width) / 2 - 4 - 6 * root.sizeFactor * root.growth
        y: (root.height - height) / 2 + 2
        color: "#D6D6D0"
    }
    Rectangle {
        objectName: "smallPuff"
        width: 5 * root.sizeFactor
        height: width
        radius: width / 2
        x: (root.width - width) / 2 - 2 - 9 * root.sizeFactor * root.growth
        y: (root.height - height) / 2 - 2 - 2 * root.growth
        color: "#D6D6D0"
    }
}
