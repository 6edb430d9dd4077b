import QtQuick
import Corvane.UI

// Brings the mascot in and takes it away. Tucked, its content is drawn at 0.05 of its size,
// turned 30° anticlockwise about its bottom centre and invisible; untucked, as it is. Untucking
// springs it up out of that point (response 0.42 s, damping 0.5), tucking shrinks it back in
// (ease-in, 0.32 s). With `plainFade` it only fades, over the same times.
Item {
    id: root

    property bool tucked: false
    property bool plainFade: false
    default property alias content: body.data

    // 0 shown, 1 tucked away; the spring may carry it a little past 0.
    property real tuck: 0
    Component.onCompleted: tuck = tucked ? 1 : 0
    onTuckedChanged: {
        tuckIn.stop()
        tuckAway.stop()
        const next = tucked ? 1 : 0
        if (plainFade) {
            tuck = next
            return
        }
        const motion = tucked ? tuckAway : tuckIn
        motion.to = next
        motion.start()
    }
    readonly property var tuckSpring: LFMotion.spring(0.42, 0.5)
    SpringAnimation {
        id: tuckIn
        objectName: "fuzzleTuckIn"
        target: root
        property: "tuck"
        spring: root.tuckSpring.spring
        damping: root.tuckSpring.damping
        epsilon: 0.005
    }
    NumberAnimation {
        id: tuckAway
        objectName: "fuzzleTuckAway"
        target: root
        property: "tuck"
        duration: 320
        easing.type: Easing.InQuad
    }

    property real fade: tucked ? 0 : 1
    Behavior on fade {
        enabled: root.plainFade
        NumberAnimation { duration: root.tucked ? 320 : 420 }
    }

    visible: body.opacity > 0

    Item {
        id: body
        objectName: "fuzzleTuckBody"
        anchors.fill: parent
        opacity: root.plainFade ? root.fade : Math.min(1, Math.max(0, 1 - root.tuck))
        transform: [
            Scale {
                origin.x: body.width / 2
                origin.y: body.height
                xScale: root.plainFade ? 1 : 1 - 0.95 * root.tuck
                yScale: xScale
            },
            Rotation {
                origin.x: body.width / 2
                origin.y: body.height
                angle: root.plainFade ? 0 : -30 * root.tuck
            }
        ]
    }
}
