import QtQuick
import Qt5Compat.GraphicalEffects
import Corvane.UI

// The sidebar mascot. It keeps no state of its own: it shows the mood it is given (breathing
// while awake, a sleepy sway, a hop, a worried lean), squishes whenever `pokes` changes and plays
// a trick or a grow whenever its count in `tricks` or `grows` (read at its stored value) changes.
// `face` and `look`, when given, take the place of the mood's eyes and a straight gaze.
Item {
    id: root

    property int mood: FuzzleMood.Asleep
    property int pokes: 0
    property var tricks: ({})
    property var grows: ({})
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
    function eyesFor(shownMood) {
        if (hasFace)
            return face
        switch (shownMood) {
        case FuzzleMood.Resting: return hasLook ? FuzzleEyes.Open : FuzzleEyes.Sleepy
        case FuzzleMood.Awake: return FuzzleEyes.Open
        case FuzzleMood.Hopping:
        case FuzzleMood.Happy: return FuzzleEyes.Happy
        case FuzzleMood.Worried: return FuzzleEyes.Worried
        default: return FuzzleEyes.Sleepy
        }
    }
    readonly property int eyes: eyesFor(mood)

    // A change of mood animates over 0.9 s when it enters or leaves sleep, else over 0.2 s: the
    // eyes cross-fade from the last mood's over that time.
    property int moodChangeDuration: 200
    property int previousMood: FuzzleMood.Asleep
    Component.onCompleted: previousMood = mood
    onMoodChanged: {
        // Read the mood itself: bindings on it may not have caught up yet.
        moodChangeDuration = (previousMood === FuzzleMood.Asleep) !== (mood === FuzzleMood.Asleep) ? 900 : 200
        fadingFigure.eyes = eyesFor(previousMood)
        previousMood = mood
        eyeFade.restart()
    }
    NumberAnimation {
        id: eyeFade
        objectName: "fuzzleEyeFade"
        target: fadingFigure
        property: "opacity"
        from: 1
        to: 0
        duration: root.moodChangeDuration
        easing.type: root.moodChangeDuration === 900 ? Easing.InOutQuad : Easing.OutQuad
    }

    // Greyed and faded while asleep; entering or leaving sleep takes 0.9 s.
    property real grey: asleep ? 1 : 0
    Behavior on grey { NumberAnimation { duration: 900; easing.type: Easing.InOutQuad } }

    // The loops below run only while the mascot is on screen: hidden (switched off, tucked away,
    // on the rail of a sidebar that is not folded) each of their steps still cost a frame.
    readonly property bool breathes: !reduceMotion && (mood === FuzzleMood.Resting || mood === FuzzleMood.Awake
                                                       || mood === FuzzleMood.Happy)
    readonly property bool sways: !reduceMotion && asleep
    readonly property bool hops: !reduceMotion && mood === FuzzleMood.Hopping
    readonly property bool leans: !reduceMotion && mood === FuzzleMood.Worried

    // Mood-layer values, all at rest by default.
    property real breath: 0
    property real sway: 0
    // Asleep the figure rests turned 9° clockwise, swaying up to 6°.
    property real swayTurn: sways ? 9 : 0
    Behavior on swayTurn { NumberAnimation { duration: root.moodChangeDuration; easing.type: Easing.InOutQuad } }
    property real hopLift: 0
    property real hopX: 1
    property real hopY: 1
    property real leanAngle: 0
    property real leanShift: 0
    property real squishX: 1
    property real squishY: 1

    // Breathing: 1.7 s in, 1.7 s out.
    SequentialAnimation {
        objectName: "fuzzleBreathing"
        running: root.breathes && root.visible
        loops: Animation.Infinite
        onRunningChanged: if (!running) root.breath = 0
        NumberAnimation { target: root; property: "breath"; from: 0; to: 1; duration: 1700; easing.type: Easing.InOutQuad }
        NumberAnimation { target: root; property: "breath"; from: 1; to: 0; duration: 1700; easing.type: Easing.InOutQuad }
    }
    // The sleeping sway: 2.4 s each way.
    SequentialAnimation {
        objectName: "fuzzleSway"
        running: root.sways && root.visible
        loops: Animation.Infinite
        onRunningChanged: if (!running) root.sway = 0
        NumberAnimation { target: root; property: "sway"; from: 0; to: 1; duration: 2400; easing.type: Easing.InOutQuad }
        NumberAnimation { target: root; property: "sway"; from: 1; to: 0; duration: 2400; easing.type: Easing.InOutQuad }
    }
    // A hop every 1.6 s: crouch, spring up 6 points, land with a squash.
    SequentialAnimation {
        objectName: "fuzzleHopLoop"
        running: root.hops && root.visible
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
    // Worried, every 5 s: rest upright, lean 22° to the left, hold, come back.
    SequentialAnimation {
        objectName: "fuzzleLeanLoop"
        running: root.leans && root.visible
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

    // Shader effects draw nothing on the software scene graph; there the figure greys itself.
    readonly property bool greysByShader: GraphicsInfo.api !== GraphicsInfo.Software
                                          && GraphicsInfo.api !== GraphicsInfo.Unknown

    // Everything the motions draw, greyed and faded while asleep. The grey is a layer only while
    // it shows; its source reaches past the frame, where grows and bubbles draw.
    Item {
        id: greyed
        objectName: "fuzzleGreyed"
        anchors.fill: parent
        opacity: 1 - 0.3 * root.grey
        layer.enabled: root.greysByShader && root.grey > 0
        layer.sourceRect: Qt.rect(-3 * width, -3 * height, 7 * width, 4 * height)
        layer.textureSize: Qt.size(7 * width * body.fineness / 1.7, 4 * height * body.fineness / 1.7)
        layer.effect: Desaturate {
            desaturation: root.grey
        }

        FuzzleGrowMotion {
            objectName: "growMotion"
            anchors.fill: parent
            runs: root.grows

            FuzzleSneezeMotion {
                objectName: "sneezeMotion"
                anchors.fill: parent
                runs: root.tricks
                bubblesOnRight: root.bubblesOnRight

                FuzzleTrickMotion {
                    objectName: "trickMotion"
                    anchors.fill: parent
                    runs: root.tricks
                    bubblesOnRight: root.bubblesOnRight

                    Item {
                        objectName: "fuzzleSquishLayer"
                        anchors.fill: parent
                        transform: Scale {
                            origin.x: root.width / 2
                            origin.y: root.height
                            xScale: root.squishX
                            yScale: root.squishY
                        }

                        Item {
                            id: body
                            objectName: "fuzzleMoodLayer"
                            anchors.fill: parent
                            transform: [
                                Scale {
                                    origin.x: body.width / 2
                                    origin.y: body.height
                                    xScale: root.hopX * (1 + 0.015 * root.breath + 0.02 * root.sway)
                                    yScale: root.hopY * (1 + 0.03 * root.breath + 0.05 * root.sway)
                                },
                                Rotation {
                                    origin.x: body.width / 2
                                    origin.y: body.height
                                    angle: root.swayTurn - 3 * root.sway + root.leanAngle
                                },
                                Translate {
                                    x: root.leanShift
                                    y: root.hopLift - 0.7 * root.breath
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
                                grey: root.greysByShader ? 0 : root.grey
                            }
                            // The last mood's eyes, fading out over the change.
                            CorvaneFigure {
                                id: fadingFigure
                                objectName: "fuzzleFadingFigure"
                                width: root.size * body.fineness
                                height: width
                                anchors.centerIn: parent
                                scale: 1 / body.fineness
                                opacity: 0
                                visible: opacity > 0
                                look: root.hasLook ? root.look : Qt.point(0, 0)
                                style: root.style
                                grey: root.greysByShader ? 0 : root.grey
                            }
                        }
                    }
                }
            }
        }
    }

    // Three vivuvars popping around the hop, each after its own delay.
    Item {
        objectName: "fuzzleVivuvars"
        anchors.centerIn: parent
        width: 0
        height: 0
        readonly property bool shown: root.hops
        opacity: shown ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.OutQuad } }

        Repeater {
            model: [[-13, -8, "#F0B43A"], [12, -12, "#4A82EA"], [14, 2, "#2DA868"]]
            delegate: LFSymbol {
                id: spark
                required property var modelData
                required property int index
                objectName: "fuzzleVivuvar" + index
                x: modelData[0] - width / 2
                y: modelData[1] - height / 2
                name: "vivuvar"
                pointSize: 6
                weight: Font.Bold
                color: modelData[2]
                scale: 0.2
                opacity: 0
                SequentialAnimation {
                    running: root.hops && root.visible
                    loops: Animation.Infinite
                    onRunningChanged: if (!running) { spark.scale = 0.2; spark.opacity = 0 }
                    PauseAnimation { duration: 200 * spark.index }
                    ParallelAnimation {
                        NumberAnimation { target: spark; property: "scale"; to: 1.2; duration: 500; easing.type: Easing.OutQuad }
                        NumberAnimation { target: spark; property: "opacity"; to: 1; duration: 500; easing.type: Easing.OutQuad }
                    }
                    ParallelAnimation {
                        NumberAnimation { target: spark; property: "scale"; to: 0.2; duration: 600; easing.type: Easing.InQuad }
                        NumberAnimation { target: spark; property: "opacity"; to: 0; duration: 600; easing.type: Easing.InQuad }
                    }
                }
            }
        }
    }

    // Two snore marks drifting up and away while asleep, the second smaller and 1.6 s later.
    Item {
        objectName: "fuzzleSnores"
        anchors.centerIn: parent
        width: 0
        height: 0
        opacity: root.sways ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.OutQuad } }

        Repeater {
            model: 2
            delegate: Text {
                id: mark
                required property int index
                objectName: "fuzzleSnore" + index
                readonly property int delay: index === 0 ? 0 : 1600
                property real offsetX: 8
                property real offsetY: -6
                x: offsetX - width / 2
                y: offsetY - height / 2
                text: "z"
                font.pixelSize: index === 0 ? 7 : 5.5
                font.weight: Font.ExtraBold
                color: LFTheme.lfTertiaryText
                opacity: 0
                SequentialAnimation {
                    running: root.sways && root.visible
                    loops: Animation.Infinite
                    onRunningChanged: if (!running) { mark.offsetX = 8; mark.offsetY = -6; mark.opacity = 0 }
                    PropertyAction { target: mark; property: "offsetX"; value: 8 }
                    PropertyAction { target: mark; property: "offsetY"; value: -6 }
                    PauseAnimation { duration: mark.delay + 10 }
                    ParallelAnimation {
                        NumberAnimation { target: mark; property: "offsetX"; to: 13; duration: 2200; easing.type: Easing.InOutCubic }
                        NumberAnimation { target: mark; property: "offsetY"; to: -17; duration: 2200; easing.type: Easing.InOutCubic }
                        SequentialAnimation {
                            NumberAnimation { target: mark; property: "opacity"; to: 1; duration: 600; easing.type: Easing.InOutCubic }
                            NumberAnimation { target: mark; property: "opacity"; to: 0; duration: 1600; easing.type: Easing.InOutCubic }
                        }
                    }
                    PauseAnimation { duration: 1800 - mark.delay }
                }
            }
        }
    }
}
