pragma ComponentBehavior: Bound
import QtQuick
import Corvane.UI
import Corvane.Tools.Installers

// The Installers done picture: a purple living folder (greys in the dark) holding a cardboard
// installer package and a disk-image tile, both with faces. In about 2.5 s the package wakes and
// lifts its lid, the tile hops out to the right, the package smiles and wiggles, then squashes,
// slides left and fades, and a check mark shows on the folder's front under two twinkles. With
// motion reduced the end shows at once; with shownStep set the picture holds that step. Laid out
// at 250 × 240 and scaled by k to fit; one accessible element that says how much went.
Item {
    id: root

    property real removedBytes: 0
    // A step from 0 to 5 to hold, or undefined to play the timeline.
    property var shownStep: undefined
    property bool reduceMotion: LFMotion.reduceMotion

    readonly property bool holdsStep: shownStep !== undefined && shownStep !== null
    readonly property string accessibilityLabel: InstallersText.removedLabel(removedBytes)

    // Where the timeline is, 0 to 5, and the package's wiggle in degrees.
    property int step: 0
    property real wave: 0
    // What each step moves, in base units, eased between steps.
    property real lidAngle: 0
    property real tileX: 66
    property real tileY: -92
    property real packageX: 52
    property real packageSquash: 1
    property real packageOpacity: 1
    property real checkShown: 0
    readonly property bool timelineRunning: timeline.running

    readonly property string mood: step === 0 ? "asleep" : step <= 3 ? "awake" : "happy"

    implicitWidth: 250
    implicitHeight: 240
    Accessible.role: Accessible.Graphic
    Accessible.name: accessibilityLabel

    // The resting look of a step, without motion.
    function settle(at) {
        step = at
        wave = 0
        lidAngle = at >= 1 && at <= 4 ? -20 : 0
        tileX = at <= 1 ? 66 : at === 2 ? 110 : 156
        tileY = at <= 1 ? -92 : at === 2 ? -158 : -125
        packageX = at <= 4 ? 52 : -38
        packageSquash = at <= 4 ? 1 : 0.2
        packageOpacity = at <= 4 ? 1 : 0
        checkShown = at >= 5 ? 1 : 0
    }

    Component.onCompleted: {
        if (holdsStep)
            settle(Math.max(0, Math.min(5, shownStep)))
        else if (reduceMotion)
            settle(5)
        else
            timeline.start()
    }

    readonly property var liftSpring: LFMotion.spring(0.4, 0.7)
    readonly property var landSpring: LFMotion.spring(0.45, 0.65)

    // Seven moves, each after its wait; a move's motion runs on while the next wait passes.
    SequentialAnimation {
        id: timeline
        objectName: "installersDoneTimeline"
        PauseAnimation { duration: 350 }
        ScriptAction { script: { root.step = 1; lift.start() } }
        PauseAnimation { duration: 300 }
        ScriptAction { script: { root.step = 2; jump.start() } }
        PauseAnimation { duration: 280 }
        ScriptAction { script: { root.step = 3; land.start() } }
        PauseAnimation { duration: 450 }
        ScriptAction { script: { root.step = 4; wiggle.to = -6; wiggle.duration = 120; wiggle.restart() } }
        PauseAnimation { duration: 130 }
        ScriptAction { script: { wiggle.to = 6; wiggle.duration = 140; wiggle.restart() } }
        PauseAnimation { duration: 150 }
        ScriptAction { script: { wiggle.to = 0; wiggle.duration = 120; wiggle.restart() } }
        PauseAnimation { duration: 350 }
        ScriptAction { script: { root.step = 5; finish.start() } }
    }
    SpringAnimation {
        id: lift
        target: root
        property: "lidAngle"
        to: -20
        spring: root.liftSpring.spring
        damping: root.liftSpring.damping
        epsilon: 0.05
    }
    ParallelAnimation {
        id: jump
        NumberAnimation { target: root; property: "tileX"; to: 110; duration: 280; easing.type: Easing.OutQuad }
        NumberAnimation { target: root; property: "tileY"; to: -158; duration: 280; easing.type: Easing.OutQuad }
    }
    ParallelAnimation {
        id: land
        SpringAnimation {
            target: root
            property: "tileX"
            to: 156
            spring: root.landSpring.spring
            damping: root.landSpring.damping
            epsilon: 0.05
        }
        SpringAnimation {
            target: root
            property: "tileY"
            to: -125
            spring: root.landSpring.spring
            damping: root.landSpring.damping
            epsilon: 0.05
        }
    }
    NumberAnimation {
        id: wiggle
        target: root
        property: "wave"
        easing.type: Easing.InOutQuad
    }
    ParallelAnimation {
        id: finish
        NumberAnimation { target: root; property: "lidAngle"; to: 0; duration: 450; easing.type: Easing.InQuad }
        NumberAnimation { target: root; property: "packageSquash"; to: 0.2; duration: 450; easing.type: Easing.InQuad }
        NumberAnimation { target: root; property: "packageX"; to: -38; duration: 450; easing.type: Easing.InQuad }
        NumberAnimation { target: root; property: "packageOpacity"; to: 0; duration: 450; easing.type: Easing.InQuad }
        NumberAnimation { target: root; property: "checkShown"; to: 1; duration: 450; easing.type: Easing.InQuad }
    }

    LFColor { id: backLight; builder: LFColor.DeskTinted; light: "#5527A3" }
    LFColor { id: topLight; builder: LFColor.DeskTinted; light: "#8650DE" }
    LFColor { id: bottomLight; builder: LFColor.DeskTinted; light: "#6F3BC8" }
    LFColor { id: backDark; builder: LFColor.DeskTintedStrong; light: "#2A2A2E" }
    LFColor { id: topDark; builder: LFColor.DeskTintedStrong; light: "#5A5A62" }
    LFColor { id: bottomDark; builder: LFColor.DeskTintedStrong; light: "#3A3A40" }
    LFColor { id: purple; builder: LFColor.DeskTinted; light: "#6F3BC8" }

    readonly property var palette: LFTheme.dark ? [backDark.value, topDark.value, bottomDark.value]
                                                : [backLight.value, topLight.value, bottomLight.value]

    LivingFolderCanvas {
        objectName: "installersDoneCanvas"
        anchors.fill: parent
        base: Qt.size(250, 240)
        Accessible.ignored: true
        scene: Component {
            Item {
                id: scene

                property real k: 1

                StandardLivingFolder {
                    objectName: "installersLivingFolder"
                    y: scene.height - height
                    k: scene.k
                    palette: root.palette
                    glow: purple.value
                    glowOpacity: 0.4
                    frontLean: 0
                    inner: Component {
                        Item {
                            id: inside

                            property real k: 1

                            DiskTile {
                                k: inside.k
                                x: root.tileX * inside.k
                                y: inside.height - height + root.tileY * inside.k
                            }
                            Package {
                                k: inside.k
                                x: root.packageX * inside.k
                                y: inside.height - height - 100 * inside.k
                            }
                        }
                    }
                    front: Component {
                        Item {
                            id: front

                            property real k: 1

                            Rectangle {
                                objectName: "installersCheck"
                                anchors.centerIn: parent
                                width: 38 * front.k
                                height: 38 * front.k
                                radius: width / 2
                                color: Qt.rgba(1, 1, 1, 0.22)
                                opacity: root.checkShown
                                scale: 0.5 + 0.5 * root.checkShown

                                LFSymbol {
                                    anchors.centerIn: parent
                                    name: "checkmark"
                                    pointSize: 20 * front.k
                                    weight: Font.Bold
                                    color: "white"
                                }
                            }
                        }
                    }
                    overlay: Component {
                        Item {
                            id: over

                            property real k: 1

                            FolderVivuvar {
                                objectName: "installersVivuvar"
                                visible: root.step >= 5
                                x: 140 * over.k
                                y: over.height - height - 190 * over.k
                                k: over.k
                                size: 16
                                color: "#F5BF4F"
                                delay: 0
                            }
                            FolderVivuvar {
                                objectName: "installersVivuvar"
                                visible: root.step >= 5
                                x: 228 * over.k
                                y: over.height - height - 150 * over.k
                                k: over.k
                                size: 12
                                color: "#F5BF4F"
                                delay: 0.5
                            }
                        }
                    }
                }
            }
        }
    }

    // The disk image: a purple tile with a twinkle over a happy face.
    component DiskTile: Item {
        id: tileItem

        property real k: 1

        objectName: "installersDiskTile"
        width: 67 * k
        height: 67 * k

        LFShadow {
            anchors.fill: parent
            cornerRadius: 17 * tileItem.k
            radius: 6 * tileItem.k
            offsetY: 3 * tileItem.k
            color: Qt.rgba(0, 0, 0, 0.2)
        }
        LFPaintedPath {
            id: tileShape
            anchors.fill: parent

            readonly property real w: tileItem.width
            readonly property real h: tileItem.height
            readonly property real r: 17 * tileItem.k
            readonly property string corner: " A " + r + " " + r + " 0 0 1 "

            fillGradient: LFPathGradient {
                x1: 0
                y1: 0
                x2: tileItem.width
                y2: tileItem.height
                LFPathGradientStop { position: 0; color: "#A487EE" }
                LFPathGradientStop { position: 1; color: purple.value }
            }
            path: {
                const w = tileShape.w, h = tileShape.h, r = tileShape.r, a = tileShape.corner
                return "M " + r + " 0 L " + (w - r) + " 0" + a + w + " " + r + " L " + w + " " + (h - r)
                    + a + (w - r) + " " + h + " L " + r + " " + h + a + "0 " + (h - r) + " L 0 " + r + a + r + " 0"
            }
        }
        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 9 * tileItem.k
            spacing: 6 * tileItem.k

            LFSymbol {
                anchors.horizontalCenter: parent.horizontalCenter
                name: "vivuvar"
                pointSize: 15 * tileItem.k
                weight: Font.Bold
                color: "white"
            }
            FolderFace {
                anchors.horizontalCenter: parent.horizontalCenter
                mood: "happy"
                k: tileItem.k
                eyeGap: 12
                showsMouth: true
                color: "white"
            }
        }
    }

    // The installer package: a cardboard box with tape, a lid and a face.
    component Package: Item {
        id: box

        property real k: 1

        objectName: "installersPackage"
        width: 96 * k
        height: 73 * k
        opacity: root.packageOpacity
        transform: [
            Rotation {
                origin.x: box.width / 2
                origin.y: box.height
                angle: root.wave
            },
            Scale {
                origin.x: box.width / 2
                origin.y: box.height
                xScale: 1
                yScale: root.packageSquash
            }
        ]

        LFShadow {
            anchors.fill: parent
            cornerRadius: 7 * box.k
            radius: 6 * box.k
            offsetY: 3 * box.k
            color: Qt.rgba(0, 0, 0, 0.18)
        }
        Rectangle {
            anchors.fill: parent
            radius: 7 * box.k
            gradient: Gradient {
                GradientStop { position: 0; color: "#E6BA82" }
                GradientStop { position: 1; color: "#D09C5E" }
            }

            // The tape down the middle.
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 12 * box.k
                height: parent.height
                color: Qt.rgba(1, 1, 1, 0.32)
            }
        }
        Rectangle {
            objectName: "installersLid"
            y: -10 * box.k
            width: 96 * box.k
            height: 13 * box.k
            radius: 4 * box.k
            color: "#E9C08E"
            transform: Rotation {
                origin.x: 0
                origin.y: 0.04 * 13 * box.k
                angle: root.lidAngle
            }
        }
        FolderFace {
            objectName: "installersPackageFace"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 30 * box.k
            mood: root.mood
            k: box.k
            eyeGap: 18
            showsMouth: true
            color: "#1A1A1C"
        }
    }
}
