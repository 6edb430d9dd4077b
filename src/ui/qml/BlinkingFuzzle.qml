import QtQuick
import Corvane.UI

// The mascot figure brought to life: it blinks at random moments, smiles while `happy`, and
// takes one slow breath each time idle motion comes back. It fills the frame it is given.
Item {
    id: root

    property int style: FuzzleLook.Coral
    property bool happy: false
    property bool reduceMotion: LFMotion.reducesIdleMotion
    readonly property bool blinking: blinks.blinking
    readonly property int eyes: blinks.eyes
    // 0 at rest, 1 at the top of a breath.
    property real breath: 0

    Accessible.ignored: true

    BlinkingFuzzleState {
        id: blinks
        happy: root.happy
        reduceMotion: root.reduceMotion
        onBreathsChanged: breathing.restart()
    }

    // Up for 1.7 s and down for 1.7 s; with motion reduced it scales by nothing.
    SequentialAnimation {
        id: breathing
        objectName: "blinkingFuzzleBreath"
        NumberAnimation { target: root; property: "breath"; from: 0; to: 1; duration: 1700; easing.type: Easing.InOutQuad }
        NumberAnimation { target: root; property: "breath"; to: 0; duration: 1700; easing.type: Easing.InOutQuad }
    }

    CorvaneFigure {
        objectName: "blinkingFuzzleFigure"
        anchors.fill: parent
        eyes: blinks.eyes
        look: Qt.point(0, 0)
        style: root.style
        transform: Scale {
            origin.x: root.width / 2
            origin.y: root.height
            xScale: 1 + (root.reduceMotion ? 0 : 0.015) * root.breath
            yScale: 1 + (root.reduceMotion ? 0 : 0.03) * root.breath
        }
    }
}
