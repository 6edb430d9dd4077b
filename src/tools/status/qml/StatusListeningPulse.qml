import QtQuick
import Corvane.UI

// The listening mark of the speed test: a dot with three rings growing out of it and fading,
// one after another; still rings when motion is reduced or idle motion is paused.
Item {
    id: root

    property color color: LFTheme.lfAccent
    property bool reduceMotion: LFMotion.reducesIdleMotion
    property bool isPulsing: false

    implicitWidth: 48
    implicitHeight: 48
    width: 48
    height: 48
    Accessible.ignored: true

    Component.onCompleted: isPulsing = true
    // Switching motion back on starts the rings afresh, once the still ones have been drawn.
    onReduceMotionChanged: {
        if (reduceMotion)
            return
        isPulsing = false
        Qt.callLater(() => root.isPulsing = true)
    }

    Repeater {
        model: 3

        Rectangle {
            id: ring
            required property int index
            property real progress: 0

            objectName: "pulseRing" + index
            anchors.fill: parent
            radius: width / 2
            color: "transparent"
            border.width: 1.5
            border.color: root.color
            scale: root.reduceMotion ? 0.45 + 0.27 * index : 0.25 + 0.75 * progress
            opacity: root.reduceMotion ? 0.5 - 0.15 * index : 0.7 * (1 - progress)

            SequentialAnimation {
                running: root.isPulsing && !root.reduceMotion && root.visible
                onRunningChanged: if (!running) ring.progress = 0
                PauseAnimation { duration: 600 * ring.index }
                NumberAnimation {
                    target: ring
                    property: "progress"
                    from: 0
                    to: 1
                    duration: 1800
                    easing.type: Easing.OutCubic
                    loops: Animation.Infinite
                }
            }
        }
    }
    Rectangle {
        anchors.centerIn: parent
        width: 9
        height: 9
        radius: 4.5
        color: root.color
    }
}
