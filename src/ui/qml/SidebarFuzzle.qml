import QtQuick
import Corvane.UI

// The sidebar mascot. It keeps no state of its own: it shows the mood it is given (breathing
// while awake, a sleepy sway, a hop, a worried lean), squishes whenever `pokes` changes and
// plays a short motion whenever a trick or grow is counted. `face` and `look`, when given, take
// the place of the mood's eyes and a straight gaze.
Item {
    id: root

    property int mood: FuzzleMood.Asleep
    property int pokes: 0
    property int trickRuns: 0
    property int trick: FuzzleMoves.Wave
    property int growRuns: 0
    property int grow: FuzzleMoves.Pop
    property bool hasFace: false
    property int face: FuzzleEyes.Open
    property bool hasLook: false
    property point look: Qt.point(0, 0)
    property real size: 20
    property int style: FuzzleLook.Coral
    // How much the owner magnifies this view: the figure draws itself that much finer.
    property real shownScale: 1
    property bool bubblesOnRight: false
    property bool reduceMotion: LFMotion.reducesIdleMotion

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    readonly property bool asleep: mood === FuzzleMood.Asleep
    readonly property int eyes: {
        if (hasFace)
            return face
        switch (mood) {
        case FuzzleMood.Resting: return hasLook ? FuzzleEyes.Open : FuzzleEyes.Sleepy
        case FuzzleMood.Awake: return FuzzleEyes.Open
        case FuzzleMood.Hopping:
        case FuzzleMood.Happy: return FuzzleEyes.Happy
        case FuzzleMood.Worried: return FuzzleEyes.Worried
        default: return FuzzleEyes.Sleepy
        }
    }
    readonly property bool breathes: !reduceMotion && (mood === FuzzleMood.Resting || mood === FuzzleMood.Awake
                                                       || mood === FuzzleMood.Happy)

    // Motion values, all at rest by default.
    property real breath: 0
    property real sway: 0
    property real hopLift: 0
    property real hopX: 1
    property real hopY: 1
    property real leanAngle: 0
    property real leanShift: 0
    property real squishX: 1
    property real squishY: 1
    property real moveLift: 0
    property real moveShift: 0
    property real moveAngle: 0
    property real moveScale: 1
    property real grey: asleep ? 1 : 0
    Behavior on grey { NumberAnimation { duration: 900; easing.type: Easing.InOutQuad } }

    SequentialAnimation {
        running: root.breathes
        loops: Animation.Infinite
        onRunningChanged: if (!running) root.breath = 0
        NumberAnimation { target: root; property: "breath"; from: 0; to: 1; duration: 1700; easing.type: Easing.InOutSine }
        NumberAnimation { target: root; property: "breath"; from: 1; to: 0; duration: 1700; easing.type: Easing.InOutSine }
    }
    SequentialAnimation {
        running: !root.reduceMotion && root.asleep
        loops: Animation.Infinite
        onRunningChanged: if (!running) root.sway = 0
        NumberAnimation { target: root; property: "sway"; from: 0; to: 1; duration: 2400; easing.type: Easing.InOutSine }
        NumberAnimation { target: root; property: "sway"; from: 1; to: 0; duration: 2400; easing.type: Easing.InOutSine }
    }
    // A hop every 1.6 s: crouch, spring up 6 points, land with a squash.
    SequentialAnimation {
        running: !root.reduceMotion && root.mood === FuzzleMood.Hopping
        loops: Animation.Infinite
        onRunningChanged: if (!running) { root.hopLift = 0; root.hopX = 1; root.hopY = 1 }
        ParallelAnimation {
            NumberAnimation { target: root; property: "hopX"; to: 1.08; duration: 160; easing.type: Easing.InOutCubic }
            NumberAnimation { target: root; property: "hopY"; to: 0.9; duration: 160; easing.type: Easing.InOutCubic }
        }
        ParallelAnimation {
            NumberAnimation { target: root; property: "hopLift"; to: -6; duration: 240; easing.type: Easing.OutCubic }
            NumberAnimation { target: root; property: "hopX"; to: 0.96; duration: 240; easing.type: Easing.InOutCubic }
            NumberAnimation { target: root; property: "hopY"; to: 1.05; duration: 240; easing.type: Easing.InOutCubic }
        }
        ParallelAnimation {
            NumberAnimation { target: root; property: "hopLift"; to: 0; duration: 240; easing.type: Easing.InCubic }
            NumberAnimation { target: root; property: "hopX"; to: 1.06; duration: 240; easing.type: Easing.InOutCubic }
            NumberAnimation { target: root; property: "hopY"; to: 0.94; duration: 240; easing.type: Easing.InOutCubic }
        }
        ParallelAnimation {
            NumberAnimation { target: root; property: "hopX"; to: 1; duration: 200; easing.type: Easing.InOutCubic }
            NumberAnimation { target: root; property: "hopY"; to: 1; duration: 200; easing.type: Easing.InOutCubic }
        }
        PauseAnimation { duration: 760 }
    }
    // Worried: rest upright, lean 22 degrees to the left, hold, come back.
    SequentialAnimation {
        running: !root.reduceMotion && root.mood === FuzzleMood.Worried
        loops: Animation.Infinite
        onRunningChanged: if (!running) { root.leanAngle = 0; root.leanShift = 0 }
        PauseAnimation { duration: 1500 }
        ParallelAnimation {
            NumberAnimation { target: root; property: "leanAngle"; to: -22; duration: 500; easing.type: Easing.InOutCubic }
            NumberAnimation { target: root; property: "leanShift"; to: -3.3; duration: 500; easing.type: Easing.InOutCubic }
        }
        PauseAnimation { duration: 1250 }
        ParallelAnimation {
            NumberAnimation { target: root; property: "leanAngle"; to: 0; duration: 600; easing.type: Easing.InOutCubic }
            NumberAnimation { target: root; property: "leanShift"; to: 0; duration: 600; easing.type: Easing.InOutCubic }
        }
        PauseAnimation { duration: 1150 }
    }

    // The poke: a quick squash and stretch, with motion reduced too.
    onPokesChanged: squish.restart()
    SequentialAnimation {
        id: squish
        objectName: "fuzzleSquish"
        ParallelAnimation {
            NumberAnimation { target: root; property: "squishX"; to: 1.18; duration: 130; easing.type: Easing.InOutCubic }
            NumberAnimation { target: root; property: "squishY"; to: 0.75; duration: 130; easing.type: Easing.InOutCubic }
        }
        ParallelAnimation {
            NumberAnimation { target: root; property: "squishX"; to: 0.95; duration: 160; easing.type: Easing.InOutCubic }
            NumberAnimation { target: root; property: "squishY"; to: 1.06; duration: 160; easing.type: Easing.InOutCubic }
        }
        ParallelAnimation {
            NumberAnimation { target: root; property: "squishX"; to: 1; duration: 160; easing.type: Easing.InOutCubic }
            NumberAnimation { target: root; property: "squishY"; to: 1; duration: 160; easing.type: Easing.InOutCubic }
        }
    }

    // A trick: a jump, a shake or a wiggle, by the trick played.
    onTrickRunsChanged: {
        if (reduceMotion)
            return
        const kind = trick % 3
        if (kind === 0)
            wiggle.restart()
        else if (kind === 1)
            jump.restart()
        else
            shake.restart()
    }
    // A grow: the figure swells up and settles back.
    onGrowRunsChanged: if (!reduceMotion) swell.restart()

    SequentialAnimation {
        id: wiggle
        objectName: "fuzzleTrick"
        NumberAnimation { target: root; property: "moveAngle"; to: -14; duration: 150; easing.type: Easing.OutQuad }
        NumberAnimation { target: root; property: "moveAngle"; to: 14; duration: 260; easing.type: Easing.InOutQuad }
        NumberAnimation { target: root; property: "moveAngle"; to: -8; duration: 220; easing.type: Easing.InOutQuad }
        NumberAnimation { target: root; property: "moveAngle"; to: 0; duration: 200; easing.type: Easing.OutQuad }
    }
    SequentialAnimation {
        id: jump
        NumberAnimation { target: root; property: "moveLift"; to: -9; duration: 260; easing.type: Easing.OutCubic }
        NumberAnimation { target: root; property: "moveLift"; to: 0; duration: 300; easing.type: Easing.OutBounce }
    }
    SequentialAnimation {
        id: shake
        loops: 3
        NumberAnimation { target: root; property: "moveShift"; to: -2; duration: 70 }
        NumberAnimation { target: root; property: "moveShift"; to: 2; duration: 140 }
        NumberAnimation { target: root; property: "moveShift"; to: 0; duration: 70 }
    }
    SequentialAnimation {
        id: swell
        objectName: "fuzzleGrow"
        NumberAnimation { target: root; property: "moveScale"; to: 1.45; duration: 450; easing.type: Easing.OutBack }
        PauseAnimation { duration: 1300 }
        NumberAnimation { target: root; property: "moveScale"; to: 1; duration: 500; easing.type: Easing.InOutCubic }
    }

    Item {
        id: body
        anchors.fill: parent
        opacity: 1 - 0.3 * root.grey
        transform: [
            Scale {
                origin.x: body.width / 2
                origin.y: body.height
                xScale: root.squishX * root.hopX * root.moveScale * (1 + 0.015 * root.breath + 0.02 * root.sway)
                yScale: root.squishY * root.hopY * root.moveScale * (1 + 0.03 * root.breath + 0.05 * root.sway)
            },
            Rotation {
                origin.x: body.width / 2
                origin.y: body.height
                angle: (root.asleep && !root.reduceMotion ? 9 - 3 * root.sway : 0) + root.leanAngle + root.moveAngle
            },
            Translate {
                x: root.leanShift + root.moveShift
                y: root.hopLift + root.moveLift - 0.7 * root.breath
            }
        ]

        // Drawn finer than shown, so the owner's magnification stays sharp.
        readonly property real fineness: Math.max(root.shownScale, 1) * 3.4
        CorvaneFigure {
            objectName: "fuzzleFigure"
            width: root.size * body.fineness
            height: width
            anchors.centerIn: parent
            scale: 1 / body.fineness
            eyes: root.eyes
            look: root.hasLook ? root.look : Qt.point(0, 0)
            style: root.style
            grey: root.grey
        }
    }

    // Three little sparks around the hop.
    Repeater {
        model: [[-13, -8, "#F0B43A"], [12, -12, "#4A82EA"], [14, 2, "#2DA868"]]
        delegate: Rectangle {
            id: spark
            required property var modelData
            required property int index
            readonly property bool shown: root.mood === FuzzleMood.Hopping && !root.reduceMotion
            x: root.width / 2 + modelData[0] - width / 2
            y: root.height / 2 + modelData[1] - height / 2
            width: 4
            height: 4
            radius: 2
            rotation: 45
            color: modelData[2]
            visible: shown
            opacity: 0
            SequentialAnimation on opacity {
                running: spark.shown
                loops: Animation.Infinite
                PauseAnimation { duration: 200 * spark.index }
                NumberAnimation { to: 1; duration: 500; easing.type: Easing.OutQuad }
                NumberAnimation { to: 0; duration: 600; easing.type: Easing.InQuad }
            }
        }
    }

    // A snore mark drifting up and away while asleep.
    Text {
        id: snore
        readonly property bool shown: root.asleep && !root.reduceMotion
        property real drift: 0
        visible: shown
        x: root.width / 2 + 8 + 4 * drift
        y: root.height / 2 - 6 - 8 * drift - height / 2
        text: "z"
        font.pixelSize: 6
        font.weight: Font.Bold
        color: LFTheme.lfTertiaryText
        opacity: Math.sin(Math.PI * drift)
        NumberAnimation on drift {
            running: snore.shown
            loops: Animation.Infinite
            from: 0
            to: 1
            duration: 2400
        }
    }
}
