import QtQuick
import Corvane.UI

// The ring that turns while a fix runs: a pale circle with an amber quarter going round once
// every 0.8 s. With motion reduced the quarter stands still.
Item {
    id: root

    property bool reduceMotion: LFMotion.reduceMotion
    // Degrees the quarter has turned.
    property real turn: 0
    readonly property bool turning: spin.running

    implicitWidth: 20
    implicitHeight: 20

    LFColor { id: track; light: "#E6E6E1"; dark: "#2C2C31" }
    LFColor { id: arc; builder: LFColor.DeskTinted; light: "#C9850F" }

    NumberAnimation on turn {
        id: spin
        running: !root.reduceMotion && root.visible
        from: 0
        to: 360
        duration: 800
        loops: Animation.Infinite
    }

    // Stroked inside its edge.
    Rectangle {
        objectName: "spinnerTrack"
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        border.width: 2
        border.color: track.value
        antialiasing: true
    }
    LFPaintedPath {
        objectName: "spinnerArc"
        anchors.fill: parent
        rotation: root.turn
        strokeColor: arc.value
        strokeWidth: 2
        capStyle: Qt.RoundCap
        // The first quarter from the right, inset by half the line.
        path: LFPathData.angleArc(10, 10, 9, 9, 0, 90)
    }
}
