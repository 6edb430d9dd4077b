import QtQuick
import Corvane.UI

// The drawing at the leading edge of a notice banner: a living folder in the notice's colour
// with a white mark on its front panel that says what the notice is about, or, for Photos, two
// photos peeking out of it. Every mark but the check moves gently for as long as it is shown;
// the check pops in once. With idle motion reduced the looping marks rest still. Drawn at
// 250 × 240 and scaled to the frame it gets; decoration only, hidden from accessibility.
Item {
    id: root

    // A folder colour's name.
    property string color: "graphite"
    // "lock", "eyes", "vivuvar", "check", "photos" or "download".
    property string mark: "lock"
    property bool reduceMotion: LFMotion.reducesIdleMotion

    readonly property real k: canvas.k
    // The glow is the bottom tone's own hex: the light look of the living palette on the plain desk.
    readonly property color glowHex: LFFolderArt.livingPalette(color, false, "plain")[2]

    implicitWidth: 250
    implicitHeight: 240
    Accessible.ignored: true

    LFColor {
        id: glowColour
        builder: LFColor.DeskTinted
        light: root.glowHex
    }
    LFColor {
        id: lineGrey
        light: "#E6E6E1"
        dark: "#2C2C31"
    }
    LFColor {
        id: sky
        light: "#9FD0F2"
        dark: "#203443"
    }

    LivingFolderCanvas {
        id: canvas
        anchors.fill: parent
        base: Qt.size(250, 240)
        Accessible.ignored: true
        scene: Component {
            Item {
                id: scene

                property real k: 1

                StandardLivingFolder {
                    objectName: "noticeLivingFolder"
                    y: scene.height - height
                    k: scene.k
                    palette: LFFolderArt.livingPalette(root.color, LFTheme.dark, LFTheme.desk)
                    glow: glowColour.value
                    glowOpacity: 0.25
                    frontLean: 0
                    inner: root.mark === "photos" ? photoPair : paper
                    front: markLayer
                }
            }
        }
    }

    // A value that goes 0 → 1 → 0 … with each leg eased in and out, for as long as it is shown
    // and idle motion is not reduced; otherwise it rests at 0. A delay holds the first leg back.
    component PhaseLoop: QtObject {
        id: loop

        property int legDuration: 1000
        property int delay: 0
        property real phase: 0
        readonly property bool moving: !root.reduceMotion
        readonly property bool running: legs.running

        function restart() {
            legs.stop()
            phase = 0
            if (moving)
                legs.start()
        }
        onMovingChanged: restart()
        Component.onCompleted: restart()

        property SequentialAnimation legs: SequentialAnimation {
            PauseAnimation { duration: loop.delay }
            SequentialAnimation {
                loops: Animation.Infinite
                NumberAnimation {
                    target: loop
                    property: "phase"
                    to: 1
                    duration: loop.legDuration
                    easing.type: Easing.InOutQuad
                }
                NumberAnimation {
                    target: loop
                    property: "phase"
                    to: 0
                    duration: loop.legDuration
                    easing.type: Easing.InOutQuad
                }
            }
        }
    }

    Component {
        id: paper

        Item {
            id: back

            property real k: 1

            FolderPaper {
                objectName: "noticePaper"
                x: 46 * back.k
                y: back.height - height - 66 * back.k
                k: back.k
                paperWidth: 150
                paperHeight: 112
                padding: 14
                rotation: -3

                Column {
                    spacing: 8 * back.k
                    Repeater {
                        model: [50, 96]
                        delegate: Rectangle {
                            required property real modelData
                            width: modelData * back.k
                            height: 6 * back.k
                            radius: height / 2
                            color: lineGrey.value
                        }
                    }
                }
            }
        }
    }

    Component {
        id: photoPair

        Item {
            id: pair

            property real k: 1

            PhaseLoop {
                id: firstLoop
                legDuration: 1600
            }
            PhaseLoop {
                id: secondLoop
                legDuration: 1600
                delay: 500
            }

            PhotoCard {
                objectName: "noticePhotoCard1"
                k: pair.k
                ground: pair.height
                offsetX: 40
                offsetY: -70 - 8 * firstLoop.phase
                angle: -6 - 4 * firstLoop.phase
                moving: firstLoop.running
            }
            PhotoCard {
                objectName: "noticePhotoCard2"
                k: pair.k
                ground: pair.height
                offsetX: 120
                offsetY: -62 - 8 * secondLoop.phase
                angle: 5 + 4 * secondLoop.phase
                moving: secondLoop.running
            }
        }
    }

    // A photo 80 × 96 standing on the ground line: sky over grass with a hard edge, a white
    // border, turned about its bottom centre and then moved by the offset.
    component PhotoCard: Item {
        id: card

        property real k: 1
        property real ground: 0
        property real offsetX: 0
        property real offsetY: 0
        property real angle: 0
        property bool moving: false

        x: offsetX * k
        y: ground - height + offsetY * k
        width: 80 * k
        height: 96 * k
        transform: Rotation {
            origin.x: card.width / 2
            origin.y: card.height
            angle: card.angle
        }

        LFShadow {
            anchors.fill: parent
            cornerRadius: 6 * card.k
            radius: 4 * card.k
            offsetY: 2 * card.k
            color: Qt.rgba(0, 0, 0, 0.2)
        }
        Rectangle {
            anchors.fill: parent
            radius: 6 * card.k
            gradient: Gradient {
                GradientStop { position: 0; color: sky.value }
                GradientStop { position: 0.55; color: sky.value }
                GradientStop { position: 0.5501; color: "#7DBE7A" }
                GradientStop { position: 1; color: "#7DBE7A" }
            }
            border.width: 9 * card.k
            border.color: "white"
        }
    }

    Component {
        id: markLayer

        Item {
            id: panel

            property real k: 1

            Loader {
                objectName: "noticeMark"
                active: root.mark !== "photos"
                anchors.horizontalCenter: parent.horizontalCenter
                y: 30 * panel.k
                sourceComponent: root.mark === "eyes" ? eyesMark
                               : root.mark === "vivuvar" ? vivuvarMark
                               : root.mark === "check" ? checkMark
                               : root.mark === "download" ? downloadMark : lockMark
            }

            Component {
                id: lockMark

                LFSymbol {
                    id: lock
                    objectName: "noticeLock"

                    // The swing in degrees; 0 is upright.
                    property real angle: 0
                    readonly property bool allowed: !root.reduceMotion
                    readonly property bool moving: swing.running

                    function restart() {
                        swing.stop()
                        angle = 0
                        if (allowed)
                            swing.start()
                    }
                    onAllowedChanged: restart()
                    Component.onCompleted: restart()

                    name: "lock.fill"
                    pointSize: 52 * panel.k
                    weight: Font.DemiBold
                    color: "white"
                    transform: Rotation {
                        origin.x: lock.width / 2
                        origin.y: 0
                        angle: lock.angle
                    }

                    // Rests 3.2 s, then shakes for 0.6 s.
                    SequentialAnimation {
                        id: swing
                        loops: Animation.Infinite
                        PauseAnimation { duration: 3200 }
                        NumberAnimation { target: lock; property: "angle"; to: -12; duration: 120; easing.type: Easing.InOutCubic }
                        NumberAnimation { target: lock; property: "angle"; to: 10; duration: 140; easing.type: Easing.InOutCubic }
                        NumberAnimation { target: lock; property: "angle"; to: -6; duration: 120; easing.type: Easing.InOutCubic }
                        NumberAnimation { target: lock; property: "angle"; to: 3; duration: 100; easing.type: Easing.InOutCubic }
                        NumberAnimation { target: lock; property: "angle"; to: 0; duration: 120; easing.type: Easing.InOutCubic }
                    }
                }
            }

            Component {
                id: eyesMark

                FolderFace {
                    id: eyes
                    objectName: "noticeEyes"
                    readonly property bool moving: eyesLoop.running
                    // Rises by 3 at the top of its loop.
                    readonly property real offset: -3 * eyesLoop.phase
                    mood: "asleep"
                    k: 1.9 * panel.k
                    eyeGap: 12
                    showsMouth: false
                    color: "#1A1A1C"
                    reduceMotion: root.reduceMotion
                    transform: Translate { y: eyes.offset * panel.k }

                    PhaseLoop {
                        id: eyesLoop
                        legDuration: 1700
                    }
                }
            }

            Component {
                id: vivuvarMark

                LFSymbol {
                    objectName: "noticeVivuvar"
                    readonly property bool moving: vivuvarLoop.running
                    name: "vivuvar"
                    pointSize: 50 * panel.k
                    weight: Font.Bold
                    color: "white"
                    scale: 0.85 + 0.3 * vivuvarLoop.phase
                    rotation: 20 * vivuvarLoop.phase
                    opacity: 0.7 + 0.3 * vivuvarLoop.phase

                    PhaseLoop {
                        id: vivuvarLoop
                        legDuration: 1200
                    }
                }
            }

            Component {
                id: checkMark

                // Pops in each time it comes into view, whatever the motion setting.
                LFSymbol {
                    id: check
                    objectName: "noticeCheck"
                    name: "checkmark"
                    pointSize: 50 * panel.k
                    weight: Font.ExtraBold
                    color: "white"
                    scale: 0.2

                    Component.onCompleted: pop.start()

                    SequentialAnimation {
                        id: pop
                        NumberAnimation { target: check; property: "scale"; to: 1.15; duration: 300; easing.type: Easing.OutCubic }
                        NumberAnimation { target: check; property: "scale"; to: 1.0; duration: 200; easing.type: Easing.InOutCubic }
                    }
                }
            }

            Component {
                id: downloadMark

                LFSymbol {
                    id: arrow
                    objectName: "noticeArrow"
                    readonly property bool moving: arrowLoop.running
                    // Moves down by 6 at the bottom of its loop.
                    readonly property real offset: 6 * arrowLoop.phase
                    name: "arrow.down"
                    pointSize: 48 * panel.k
                    weight: Font.Bold
                    color: "white"
                    transform: Translate { y: arrow.offset * panel.k }

                    PhaseLoop {
                        id: arrowLoop
                        legDuration: 700
                    }
                }
            }
        }
    }
}
