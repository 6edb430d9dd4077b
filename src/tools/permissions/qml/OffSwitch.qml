import QtQuick

// A small toggle switch in its off position: a pale capsule track with a white knob at its
// leading end, ringed by a light rim 2 wider than the track on every side. Laid out at the
// track's 30 by 18 base units; the rim reaches past it. Times k.
Item {
    id: root

    property real k: 1

    width: 30 * k
    height: 18 * k

    Rectangle {
        objectName: "switchTrack"
        anchors.fill: parent
        radius: height / 2
        color: "#D6D6D0"
    }
    Rectangle {
        objectName: "switchKnob"
        x: 2 * root.k
        anchors.verticalCenter: parent.verticalCenter
        width: 14 * root.k
        height: width
        radius: width / 2
        color: "white"
    }
    Rectangle {
        objectName: "switchRim"
        x: -2 * root.k
        y: -2 * root.k
        width: parent.width + 4 * root.k
        height: parent.height + 4 * root.k
        radius: height / 2
        color: "transparent"
        border.width: 2 * root.k
        border.color: "#F7F7F5"
    }
}
