import QtQuick
import Corvane.UI

// The small dot that breathes beside a status line while work runs: 8 points, between
// full and 0.35 opacity at 80 % size; steady and full with motion reduced.
Item {
    id: root

    property color color: LFTheme.lfInk
    property bool reduceMotion: LFMotion.reduceMotion

    // 0 the faint phase, 1 the full one.
    property real pulse: reduceMotion ? 1 : 0
    onReduceMotionChanged: pulse = reduceMotion ? 1 : 0

    implicitWidth: 8
    implicitHeight: 8

    SequentialAnimation on pulse {
        objectName: "pulseAnimation"
        running: !root.reduceMotion && root.visible
        loops: Animation.Infinite
        NumberAnimation { from: 0; to: 1; duration: 600; easing.type: Easing.InOutQuad }
        NumberAnimation { from: 1; to: 0; duration: 600; easing.type: Easing.InOutQuad }
    }

    Rectangle {
        objectName: "pulsingDot"
        anchors.centerIn: parent
        width: 8
        height: 8
        radius: 4
        antialiasing: true
        color: root.color
        opacity: 0.35 + 0.65 * root.pulse
        scale: 0.8 + 0.2 * root.pulse
    }
}
