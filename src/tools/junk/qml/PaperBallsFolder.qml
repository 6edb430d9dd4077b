pragma ComponentBehavior: Bound
import QtQuick
import Corvane.UI
import Corvane.Tools.Junk

// The System Junk folder: an orange living folder (graphite in the dark) with three junk cards
// standing in it and a crumpled paper ball in front. Idle, the ball sleeps, breathes and lets
// two "z" rise while the cards sway, and a tag can name the last scan; scanning, the ball is
// awake and everything bobs; done, ball and cards are tossed out and fade while three gold
// marks and a note with the freed size fade in. Each phase gets a fresh scene, so its motion
// starts anew; with motion reduced nothing moves and the toss is already over. All motion runs
// through animations of a few state values; drawn at 250 × 240 and scaled by k.
Item {
    id: root

    enum Phase { Idle, Scanning, Done }

    property int phase: PaperBallsFolder.Idle
    // What the finished clean freed (done).
    property real freedBytes: 0
    // The last-scan tag of the idle page; empty for none.
    property string idleTag: ""
    property bool reduceMotion: LFMotion.reducesIdleMotion

    readonly property string sceneKey: phase === PaperBallsFolder.Done ? "done"
                                     : phase === PaperBallsFolder.Scanning ? "scan" : "idle"
    readonly property string freedText: LFToolPage.byteCount(freedBytes) + " freed"
    readonly property string accessibilityLabel: phase === PaperBallsFolder.Done ? freedText
        : phase === PaperBallsFolder.Scanning ? "Looking for junk"
        : idleTag.length > 0 ? "System Junk folder, " + idleTag : "System Junk folder"

    // The cards: label, x and tilt.
    readonly property var cards: [
        { label: "CACHE", x: 68, tilt: -2 },
        { label: "TMP", x: 114, tilt: 5 },
        { label: "CRASH", x: 158, tilt: 10 }
    ]

    implicitWidth: 250
    implicitHeight: 240
    Accessible.role: Accessible.Graphic
    Accessible.name: accessibilityLabel

    LFColor { id: backLight; builder: LFColor.DeskTinted; light: "#A9480B" }
    LFColor { id: topLight; builder: LFColor.DeskTinted; light: "#DA6516" }
    LFColor { id: bottomLight; builder: LFColor.DeskTinted; light: "#C2530B" }
    LFColor { id: backDark; builder: LFColor.DeskTintedStrong; light: "#2A2A2E" }
    LFColor { id: topDark; builder: LFColor.DeskTintedStrong; light: "#5A5A62" }
    LFColor { id: bottomDark; builder: LFColor.DeskTintedStrong; light: "#3A3A40" }
    LFColor { id: glowColour; builder: LFColor.DeskTinted; light: "#C2530B" }

    readonly property var palette: LFTheme.dark ? [backDark.value, topDark.value, bottomDark.value]
                                                : [backLight.value, topLight.value, bottomLight.value]

    LivingFolderCanvas {
        objectName: "paperBallsCanvas"
        anchors.fill: parent
        base: Qt.size(250, 240)
        Accessible.ignored: true
        // Keyed by the phase: a new key is a new scene with fresh state.
        scene: root.sceneKey === "done" ? doneScene : root.sceneKey === "scan" ? scanScene : idleScene
    }

    Component {
        id: idleScene

        PaperBallsScene {
            objectName: "paperBallsIdle"
            inner: Component {
                Item {
                    id: inside

                    property real k: 1

                    Repeater {
                        model: root.cards
                        delegate: Placed {
                            id: idleCard
                            required property int index
                            required property var modelData
                            objectName: "card" + index
                            k: inside.k
                            ground: inside.height
                            offset: Qt.point(modelData.x, -80)
                            sway: Sway {
                                active: !root.reduceMotion
                                delay: 0.55 * idleCard.index
                                rise: 4
                                half: 2.2
                            }
                            JunkSlip {
                                k: inside.k
                                label: idleCard.modelData.label
                                rotation: idleCard.modelData.tilt
                            }
                        }
                    }
                    Placed {
                        objectName: "idleBall"
                        z: 1
                        k: inside.k
                        ground: inside.height
                        offset: Qt.point(22, -98)
                        PaperBall {
                            k: inside.k
                            mood: "asleep"
                            showsMouth: true
                            breathes: !root.reduceMotion
                        }
                    }
                    Repeater {
                        model: root.reduceMotion ? [] : [{ size: 14, delay: 0 }, { size: 11, delay: 1.8 }]
                        delegate: Placed {
                            id: letter
                            required property var modelData
                            z: 2
                            k: inside.k
                            ground: inside.height
                            offset: Qt.point(72, -160)
                            SleepZ {
                                objectName: "sleepZ"
                                k: inside.k
                                size: letter.modelData.size
                                delay: letter.modelData.delay
                            }
                        }
                    }
                }
            }
            overlay: Component {
                Item {
                    id: over

                    property real k: 1

                    // A box 250 wide with the tag at its trailing edge.
                    Item {
                        visible: root.idleTag.length > 0
                        x: 18 * over.k
                        y: over.height - height + 6 * over.k
                        width: 250 * over.k
                        height: tag.height

                        FolderTag {
                            id: tag
                            objectName: "idleTag"
                            x: parent.width - width
                            k: over.k
                            text: root.idleTag
                            tilt: -5
                        }
                    }
                }
            }
        }
    }

    Component {
        id: scanScene

        PaperBallsScene {
            objectName: "paperBallsScan"
            inner: Component {
                Item {
                    id: inside

                    property real k: 1

                    Repeater {
                        model: root.cards
                        delegate: Placed {
                            id: scanCard
                            required property int index
                            required property var modelData
                            objectName: "card" + index
                            k: inside.k
                            ground: inside.height
                            offset: Qt.point(modelData.x, -80)
                            sway: Sway {
                                active: !root.reduceMotion
                                delay: 0.3 * (scanCard.index + 1)
                                rise: 22
                                half: 0.9
                            }
                            JunkSlip {
                                k: inside.k
                                label: scanCard.modelData.label
                                rotation: scanCard.modelData.tilt
                            }
                        }
                    }
                    Placed {
                        objectName: "scanBall"
                        z: 1
                        k: inside.k
                        ground: inside.height
                        offset: Qt.point(22, -98)
                        sway: Sway {
                            active: !root.reduceMotion
                            delay: 0
                            rise: 9
                            half: 0.9
                        }
                        PaperBall {
                            k: inside.k
                            mood: "awake"
                            showsMouth: false
                        }
                    }
                }
            }
        }
    }

    Component {
        id: doneScene

        PaperBallsScene {
            id: done

            // 0 before the toss, 1 after: every element of the scene moves along this one curve.
            property real toss: 0

            objectName: "paperBallsDone"
            // Read once, when the scene comes into view.
            Component.onCompleted: {
                if (root.reduceMotion)
                    done.toss = 1
                else
                    tossAnimation.start()
            }
            SequentialAnimation {
                id: tossAnimation
                objectName: "tossAnimation"
                PauseAnimation { duration: 300 }
                NumberAnimation { target: done; property: "toss"; to: 1; duration: 700; easing.type: Easing.InQuad }
            }

            inner: Component {
                Item {
                    id: inside

                    property real k: 1

                    Repeater {
                        model: root.cards
                        delegate: Placed {
                            id: doneCard
                            required property int index
                            required property var modelData
                            objectName: "card" + index
                            k: inside.k
                            ground: inside.height
                            offset: Qt.point(modelData.x + 30 * index * done.toss, -80 - 120 * done.toss)
                            opacity: 1 - done.toss
                            JunkSlip {
                                k: inside.k
                                label: doneCard.modelData.label
                                rotation: doneCard.modelData.tilt + 140 * done.toss
                            }
                        }
                    }
                    Placed {
                        objectName: "doneBall"
                        k: inside.k
                        ground: inside.height
                        offset: Qt.point(22 - 60 * done.toss, -98 - 120 * done.toss)
                        opacity: 1 - done.toss
                        PaperBall {
                            k: inside.k
                            rotation: -200 * done.toss
                        }
                    }
                }
            }
            overlay: Component {
                Item {
                    id: over

                    property real k: 1

                    Repeater {
                        model: [{ size: 18, delay: 0, x: 62, y: -140 }, { size: 13, delay: 0.4, x: 180, y: -150 },
                                { size: 15, delay: 0.8, x: 120, y: -176 }]
                        delegate: Placed {
                            id: mark
                            required property var modelData
                            k: over.k
                            ground: over.height
                            offset: Qt.point(modelData.x, modelData.y)
                            opacity: done.toss
                            FolderVivuvar {
                                k: over.k
                                size: mark.modelData.size
                                delay: mark.modelData.delay
                                color: Qt.rgba(245 / 255, 191 / 255, 79 / 255, 1)
                            }
                        }
                    }
                    Placed {
                        objectName: "doneNotePlace"
                        k: over.k
                        ground: over.height
                        offset: Qt.point(-34, -170)
                        opacity: done.toss
                        FolderDoneNote {
                            objectName: "doneNote"
                            k: over.k
                            text: root.freedText
                            tilt: -6
                            noteWidth: 104
                            needsAttention: false
                        }
                    }
                }
            }
        }
    }

    // The folder itself, in the page's colours.
    component PaperBallsScene: Item {
        id: scene

        property real k: 1
        property Component inner: null
        property Component overlay: null

        StandardLivingFolder {
            y: scene.height - height
            k: scene.k
            palette: root.palette
            glow: glowColour.value
            glowOpacity: 0.4
            frontLean: 0
            inner: scene.inner
            overlay: scene.overlay
        }
    }

    // Placed on the folder, and bobbed when given a sway.
    component Placed: FolderPlaced {
        property Sway sway: null
        // When its bob starts, in seconds; -1 for none.
        readonly property real swayDelay: sway && sway.active ? sway.delay : -1

        lift: sway ? sway.lift * sway.rise : 0
    }

    // Bobs between its place and rise units above it, half seconds each way, starting after
    // delay seconds; still while not active.
    component Sway: QtObject {
        id: sway

        property bool active: false
        property real delay: 0
        property real rise: 0
        property real half: 1
        property real lift: 0

        readonly property SequentialAnimation motion: SequentialAnimation {
            running: sway.active
            PauseAnimation { duration: Math.round(sway.delay * 1000) }
            SequentialAnimation {
                loops: Animation.Infinite
                NumberAnimation { target: sway; property: "lift"; to: 1; duration: Math.round(sway.half * 1000); easing.type: Easing.InOutQuad }
                NumberAnimation { target: sway; property: "lift"; to: 0; duration: Math.round(sway.half * 1000); easing.type: Easing.InOutQuad }
            }
        }
    }

    // A white junk card with its label and two lines.
    component JunkSlip: Item {
        id: slip

        property real k: 1
        property string label: ""

        width: 58 * k
        height: 86 * k

        LFShadow {
            anchors.fill: parent
            cornerRadius: 7 * slip.k
            radius: 3 * slip.k
            offsetY: 2 * slip.k
            color: Qt.rgba(0, 0, 0, 0.16)
        }
        Rectangle {
            anchors.fill: parent
            radius: 7 * slip.k
            color: "white"
        }
        // Laid out at twice its size as one offscreen group, then halved.
        Item {
            readonly property real u: 2 * slip.k
            x: (slip.width - width) / 2
            y: (slip.height - height) / 2
            width: 58 * u
            height: 86 * u
            scale: 0.5
            layer.enabled: true

            Column {
                x: 8 * parent.u
                y: 8 * parent.u
                spacing: 4 * parent.u

                Text {
                    text: slip.label
                    font.family: LFTheme.monoFamily
                    font.weight: Font.DemiBold
                    font.pixelSize: Math.max(1, 9.5 * parent.parent.u)
                    font.letterSpacing: 0.5 * parent.parent.u
                    color: Qt.rgba(142 / 255, 58 / 255, 7 / 255, 1)
                    bottomPadding: 2 * parent.parent.u
                }
                Rectangle {
                    width: 38 * parent.parent.u
                    height: 4 * parent.parent.u
                    radius: height / 2
                    color: Qt.rgba(230 / 255, 230 / 255, 225 / 255, 1)
                }
                Rectangle {
                    width: 26 * parent.parent.u
                    height: 4 * parent.parent.u
                    radius: height / 2
                    color: Qt.rgba(230 / 255, 230 / 255, 225 / 255, 1)
                }
            }
        }
    }

    // The crumpled ball: a shaded ellipse with three creases and, given a mood, a face; one
    // group with one shadow. While breathing it swells 5 % wide and 7 % high from its foot.
    component PaperBall: Item {
        id: ball

        property real k: 1
        // "asleep", "awake", or empty for no face.
        property string mood: ""
        property bool showsMouth: false
        property bool breathes: false
        property real fullness: 0

        readonly property real w: 60 * k
        readonly property real h: 56 * k

        width: w
        height: h
        transform: Scale {
            origin.x: ball.w / 2
            origin.y: ball.h
            xScale: 1 + 0.05 * ball.fullness
            yScale: 1 + 0.07 * ball.fullness
        }

        SequentialAnimation {
            running: ball.breathes
            loops: Animation.Infinite
            NumberAnimation { target: ball; property: "fullness"; to: 1; duration: 1800; easing.type: Easing.InOutQuad }
            NumberAnimation { target: ball; property: "fullness"; to: 0; duration: 1800; easing.type: Easing.InOutQuad }
        }

        LFShadow {
            anchors.fill: parent
            cornerRadius: Math.min(ball.w, ball.h) / 2
            radius: 3 * ball.k
            offsetY: 3 * ball.k
            color: Qt.rgba(0, 0, 0, 0.18)
        }
        Item {
            anchors.fill: parent
            layer.enabled: true

            LFPaintedPath {
                anchors.fill: parent
                fillGradient: LFPathGradient {
                    kind: LFPathGradient.Radial
                    centerX: 0.35 * ball.w
                    centerY: 0.3 * ball.h
                    centerRadius: 0.7 * ball.w
                    focalX: centerX
                    focalY: centerY
                    LFPathGradientStop { position: 0; color: "white" }
                    LFPathGradientStop { position: 1; color: Qt.rgba(233 / 255, 233 / 255, 229 / 255, 1) }
                }
                path: "M 0 " + ball.h / 2 + " A " + ball.w / 2 + " " + ball.h / 2 + " 0 0 1 " + ball.w + " " + ball.h / 2
                    + " A " + ball.w / 2 + " " + ball.h / 2 + " 0 0 1 0 " + ball.h / 2
            }
            // The crumples: three short creases.
            LFPaintedPath {
                anchors.fill: parent
                strokeColor: Qt.rgba(0, 0, 0, 0.1)
                strokeWidth: 1.5 * ball.k
                capStyle: Qt.FlatCap
                joinStyle: Qt.MiterJoin
                path: {
                    const p = (x, y) => x * ball.w + " " + y * ball.h
                    return "M " + p(0.2, 0.35) + " Q " + p(0.4, 0.18) + " " + p(0.6, 0.22)
                        + " M " + p(0.25, 0.4) + " Q " + p(0.2, 0.6) + " " + p(0.35, 0.75)
                        + " M " + p(0.6, 0.7) + " Q " + p(0.78, 0.65) + " " + p(0.82, 0.48)
                }
            }
            FolderFace {
                visible: ball.mood.length > 0
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.verticalCenter: parent.verticalCenter
                anchors.verticalCenterOffset: 2 * ball.k
                mood: ball.mood.length > 0 ? ball.mood : "awake"
                k: 0.8 * ball.k
                eyeGap: 10
                showsMouth: ball.showsMouth
                color: Qt.rgba(26 / 255, 26 / 255, 28 / 255, 1)
            }
        }
    }

    // A small "z" that fades in to 0.8 while drifting up and right, fades out by 0.7 of its
    // 3.6-second cycle and stays hidden for the rest, starting after delay seconds.
    component SleepZ: Item {
        id: letter

        property real k: 1
        property real size: 14
        property real delay: 0
        property real progress: 0

        readonly property real drift: Math.min(1, progress / 0.7)

        width: glyph.implicitWidth
        height: glyph.implicitHeight
        opacity: progress <= 0 || progress >= 0.7 ? 0
               : progress < 0.25 ? 0.8 * 4 * progress : 0.8 * (0.7 - progress) / 0.45
        transform: Translate { x: 12 * letter.drift * letter.k; y: -26 * letter.drift * letter.k }

        SequentialAnimation {
            running: true
            PauseAnimation { duration: Math.round(letter.delay * 1000) }
            NumberAnimation {
                target: letter
                property: "progress"
                from: 0
                to: 1
                duration: 3600
                loops: Animation.Infinite
            }
        }

        Text {
            id: glyph
            layer.enabled: true
            text: "z"
            font.family: LFTheme.monoFamily
            font.weight: Font.DemiBold
            font.pixelSize: Math.max(1, letter.size * letter.k)
            color: Qt.rgba(142 / 255, 58 / 255, 7 / 255, 1)
        }
    }
}
