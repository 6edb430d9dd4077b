pragma ComponentBehavior: Bound
import QtQuick
import Corvane.UI
import Corvane.Tools.TuneUp

// The Tune-up folder: an amber living folder holding a sheet with a semicircular gauge. Idle,
// the needle rests in the warm zone and sways while the sheet breathes; running, it follows the
// share of fixes done and wobbles, and a burst of stars plays each time a fix lands; done, it
// settles in the green zone (at the top of the dial when something needs attention), the zone
// deepens, a check shows and the note fades in. With motion reduced nothing moves and done is
// shown settled. Laid out at 250 × 240 and scaled by k to fit; it only draws.
Item {
    id: root

    enum Phase { Idle, Running, Done }

    property int phase: GaugeFolder.Idle
    // Idle: the tag on the folder, empty for none.
    property string tag: ""
    // Running: the share of the run's fixes done (0 to 1), and how many have landed.
    property real progress: 0
    property int landed: 0
    // Done: the note and whether some fix needs attention.
    property string note: ""
    property bool needsAttention: false
    property bool reduceMotion: LFMotion.reducesIdleMotion

    readonly property bool isIdle: phase === GaugeFolder.Idle
    readonly property bool isRunning: phase === GaugeFolder.Running
    readonly property bool isDone: phase === GaugeFolder.Done
    // The done picture has settled; set by the handlers below.
    property bool settled: false
    readonly property bool showsSettled: settled || reduceMotion

    // Where the needle points, in degrees from straight up, and where it is drawn.
    readonly property real needleAngle: GaugeFolderArt.needleAngle(phase, progress, needsAttention, showsSettled)
    property real shownNeedleAngle: needleAngle
    // The idle sway (0 to 16 degrees) and breathing (0 to 1), the running wobble in degrees,
    // the star burst (0 to 1) and how far the done picture has settled (0 to 1).
    property real sway: 0
    property real breath: 0
    property real wobble: 0
    property real burst: 0
    property real settledAmount: showsSettled ? 1 : 0
    property real paperLift: isIdle ? -58 : -64

    readonly property string accessibilityLabel: GaugeFolderArt.accessibilityLabel(phase, tag, progress, note)
    readonly property bool wobbling: wobbleLoop.running

    readonly property var needleSpring: LFMotion.spring(0.7, 0.55)
    readonly property var settleSpring: LFMotion.spring(0.5, 0.55)

    implicitWidth: 250
    implicitHeight: 240
    Accessible.role: Accessible.Graphic
    Accessible.name: accessibilityLabel

    Behavior on shownNeedleAngle {
        enabled: !root.reduceMotion
        SpringAnimation { spring: root.needleSpring.spring; damping: root.needleSpring.damping; epsilon: 0.01 }
    }
    // Unsettling is immediate; settling springs.
    Behavior on settledAmount {
        enabled: !root.reduceMotion && root.settled
        SpringAnimation { spring: root.settleSpring.spring; damping: root.settleSpring.damping; epsilon: 0.005 }
    }
    Behavior on paperLift {
        enabled: !root.reduceMotion
        SpringAnimation { spring: LFMotion.lfSpring.spring; damping: LFMotion.lfSpring.damping; epsilon: 0.01 }
    }

    function startIdleMotion() {
        settleOut.stop()
        swayLoop.start()
        breathLoop.start()
    }
    function stopIdleMotion() {
        swayLoop.stop()
        breathLoop.stop()
        settleOut.start()
    }
    function settle() {
        if (reduceMotion) {
            settled = true
            return
        }
        settleLater.restart()
    }

    Component.onCompleted: {
        if (isDone)
            settle()
        else if (isIdle && !reduceMotion)
            startIdleMotion()
    }
    onIsDoneChanged: {
        if (isDone) {
            settle()
        } else {
            settleLater.stop()
            settled = false
        }
    }
    onIsIdleChanged: {
        if (reduceMotion)
            return
        if (isIdle)
            startIdleMotion()
        else
            stopIdleMotion()
    }
    onLandedChanged: {
        if (isRunning && !reduceMotion)
            burstOnce.restart()
    }

    // The wait runs as a step of its own: a pause running alone is timed by a plain timer,
    // not by the animation clock.
    property real settleWait: 0
    SequentialAnimation {
        id: settleLater
        NumberAnimation { target: root; property: "settleWait"; from: 0; to: 1; duration: 300 }
        ScriptAction { script: root.settled = true }
    }
    SequentialAnimation {
        id: swayLoop
        loops: Animation.Infinite
        NumberAnimation { target: root; property: "sway"; to: 16; duration: 3400; easing.type: Easing.InOutQuad }
        NumberAnimation { target: root; property: "sway"; to: 0; duration: 3400; easing.type: Easing.InOutQuad }
    }
    SequentialAnimation {
        id: breathLoop
        loops: Animation.Infinite
        NumberAnimation { target: root; property: "breath"; to: 1; duration: 2100; easing.type: Easing.InOutQuad }
        NumberAnimation { target: root; property: "breath"; to: 0; duration: 2100; easing.type: Easing.InOutQuad }
    }
    ParallelAnimation {
        id: settleOut
        NumberAnimation { target: root; property: "sway"; to: 0; duration: 400; easing.type: Easing.OutQuad }
        NumberAnimation { target: root; property: "breath"; to: 0; duration: 400; easing.type: Easing.OutQuad }
    }
    // 4°, −3°, back to 0 in a 1.8 s cycle, for as long as the run goes on.
    SequentialAnimation {
        id: wobbleLoop
        running: root.isRunning && !root.reduceMotion
        loops: Animation.Infinite
        NumberAnimation { target: root; property: "wobble"; to: 4; duration: 600; easing.type: Easing.InOutCubic }
        NumberAnimation { target: root; property: "wobble"; to: -3; duration: 700; easing.type: Easing.InOutCubic }
        NumberAnimation { target: root; property: "wobble"; to: 0; duration: 500; easing.type: Easing.InOutCubic }
        onStopped: root.wobble = 0
    }
    SequentialAnimation {
        id: burstOnce
        PropertyAction { target: root; property: "burst"; value: 0 }
        NumberAnimation { target: root; property: "burst"; to: 1; duration: 300; easing.type: Easing.OutCubic }
        PauseAnimation { duration: 350 }
        NumberAnimation { target: root; property: "burst"; to: 0; duration: 500 }
    }

    LFColor { id: backLight; builder: LFColor.DeskTinted; light: "#7A4A06" }
    LFColor { id: topLight; builder: LFColor.DeskTinted; light: "#F0B43A" }
    LFColor { id: bottomLight; builder: LFColor.DeskTinted; light: "#C9850F" }
    LFColor { id: backDark; builder: LFColor.DeskTintedStrong; light: "#2A2A2E" }
    LFColor { id: topDark; builder: LFColor.DeskTintedStrong; light: "#5A5A62" }
    LFColor { id: bottomDark; builder: LFColor.DeskTintedStrong; light: "#3A3A40" }
    LFColor { id: glowColour; builder: LFColor.DeskTinted; light: "#C9850F" }
    LFColor { id: starAmber; builder: LFColor.DeskTinted; light: "#F0B43A" }

    readonly property var palette: LFTheme.dark ? [backDark.value, topDark.value, bottomDark.value]
                                                : [backLight.value, topLight.value, bottomLight.value]
    readonly property color greenZone: isDone && !needsAttention && showsSettled ? "#2DA868" : "#BFE6CF"

    LivingFolderCanvas {
        objectName: "gaugeCanvas"
        anchors.fill: parent
        base: Qt.size(250, 240)
        Accessible.ignored: true
        scene: Component {
            Item {
                id: scene

                property real k: 1

                StandardLivingFolder {
                    objectName: "gaugeLivingFolder"
                    y: scene.height - height
                    k: scene.k
                    palette: root.palette
                    glow: glowColour.value
                    glowOpacity: 0.4
                    frontLean: 0
                    inner: Component {
                        Item {
                            id: inside

                            property real k: 1

                            GaugePaper {
                                y: inside.height - height
                                k: inside.k
                            }
                        }
                    }
                    overlay: Component {
                        Item {
                            id: over

                            property real k: 1

                            // Built anew for each phase, so what moves starts when it shows.
                            ComponentInstance {
                                anchors.fill: parent
                                component: root.isIdle ? (root.tag.length > 0 ? idleOverlay : null)
                                         : root.isRunning ? (root.reduceMotion ? null : runningOverlay) : doneOverlay
                                prepare: made => { made.k = Qt.binding(() => over.k) }
                            }
                        }
                    }
                }
            }
        }
    }

    // The sheet with the gauge, tipped back 3° and breathing while idle.
    component GaugePaper: FolderPaper {
        id: paper

        objectName: "gaugePaper"
        paperWidth: 160
        paperHeight: 120
        padding: 0
        transform: [
            Rotation { origin.x: paper.width / 2; origin.y: paper.height / 2; angle: 2 * root.breath },
            Translate { y: -6 * paper.k * root.breath },
            Rotation { origin.x: paper.width / 2; origin.y: paper.height / 2; angle: -3 },
            Translate { x: 45 * paper.k; y: root.paperLift * paper.k }
        ]

        // The dial's box, 120 × 72, centred across the sheet 8 below its top.
        Item {
            id: dial
            objectName: "gaugeDial"
            x: 20 * paper.k
            y: 8 * paper.k
            width: 120 * paper.k
            height: 72 * paper.k

            GaugeArc { objectName: "gaugeTrack"; k: paper.k; from: 0; to: 1; color: "#ECECE8" }
            GaugeArc { objectName: "gaugeWarmZone"; k: paper.k; from: 0; to: 0.32; color: "#F6D2B5" }
            GaugeArc {
                objectName: "gaugeGreenZone"
                k: paper.k
                from: 0.68
                to: 1
                color: root.greenZone
                Behavior on color {
                    enabled: !root.reduceMotion
                    ColorAnimation { duration: 500; easing.type: Easing.OutQuad }
                }
            }
            // Its lower end on the dial's centre, turned about it.
            Rectangle {
                id: needle
                objectName: "gaugeNeedle"
                readonly property real angle: root.wobble + root.sway + root.shownNeedleAngle
                x: 60 * paper.k - width / 2
                y: 60 * paper.k - height
                width: 3.5 * paper.k
                height: 40 * paper.k
                radius: width / 2
                color: LFTheme.lfInkFixed
                antialiasing: true
                transform: Rotation { origin.x: needle.width / 2; origin.y: needle.height; angle: needle.angle }
            }
            Rectangle {
                objectName: "gaugeHub"
                x: 60 * paper.k - width / 2
                y: 60 * paper.k - height / 2
                width: 12 * paper.k
                height: width
                radius: width / 2
                color: LFTheme.lfInkFixed
            }
        }
    }

    // An arc of the dial from one value to another: 0 is the left end of the upper half circle,
    // 0.5 its top and 1 its right end. Never interpolated.
    component GaugeArc: LFPaintedPath {
        id: arc

        property real k: 1
        property real from: 0
        property real to: 1
        property color color: "black"

        anchors.fill: parent
        strokeColor: arc.color
        strokeWidth: 10 * arc.k
        capStyle: Qt.RoundCap
        joinStyle: Qt.MiterJoin
        miterLimit: 10
        path: LFPathData.angleArc(60 * arc.k, 60 * arc.k, 48 * arc.k, 48 * arc.k, 180 + 180 * arc.from,
                                  180 * (arc.to - arc.from))
    }

    Component {
        id: idleOverlay

        Item {
            id: idle

            property real k: 1

            // A box 250 wide with the tag at its trailing edge.
            Item {
                x: 18 * idle.k
                y: idle.height - height + 6 * idle.k
                width: 250 * idle.k
                height: tagCard.height

                FolderTag {
                    id: tagCard
                    objectName: "gaugeTag"
                    x: parent.width - width
                    k: idle.k
                    text: root.tag
                    tilt: -5
                }
            }
        }
    }

    Component {
        id: runningOverlay

        Item {
            id: running

            property real k: 1

            // Drawn at the burst's strength, grown from 0.6 about the stack's centre.
            Item {
                id: stars
                objectName: "gaugeStars"
                y: running.height - height
                width: 24 * running.k
                height: 24 * running.k
                opacity: root.burst
                scale: 0.6 + 0.4 * root.burst
                visible: root.burst > 0

                Repeater {
                    model: [
                        { x: 14, y: -178, size: 20, amber: true },
                        { x: 214, y: -196, size: 15, amber: false },
                        { x: 236, y: -140, size: 12, amber: true },
                        { x: -6, y: -128, size: 11, amber: false }
                    ]
                    delegate: LFSymbol {
                        required property var modelData
                        x: modelData.x * running.k
                        y: stars.height - height + modelData.y * running.k
                        name: "vivuvar"
                        pointSize: modelData.size * running.k
                        weight: Font.Bold
                        color: modelData.amber ? starAmber.value : "#2DA868"
                    }
                }
            }
        }
    }

    Component {
        id: doneOverlay

        Item {
            id: done

            property real k: 1

            FolderDoneCheck {
                objectName: "gaugeDoneCheck"
                visible: !root.needsAttention
                x: 205 * done.k
                y: done.height - height - 96 * done.k
                k: done.k
                shown: root.showsSettled
            }
            // The gauge shrinks further than its note may: the note keeps its words at the
            // caption size even where they shrink to fit (0.7 of its 17 points) and grows from
            // its lower right corner, which stays pinned beside the sheet.
            FolderDoneNote {
                objectName: "gaugeDoneNote"
                x: 64 * done.k - width
                y: done.height - height - 170 * done.k
                k: Math.max(done.k, LFTheme.fontCaption / (0.7 * 17))
                text: root.note
                tilt: -6
                noteWidth: 104
                needsAttention: root.needsAttention
                opacity: root.settledAmount
            }
        }
    }
}
