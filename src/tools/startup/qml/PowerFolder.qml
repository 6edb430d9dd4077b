pragma ComponentBehavior: Bound
import QtQuick
import Corvane.UI
import Corvane.Tools.Startup

// The Startup Items folder: a graphite folder with a sheet of paper inside and a round power
// button set into its front. Idle, one white ring pulses slowly out of the button and a tag can
// hang off the folder; reading, two rings pulse quickly and a soft light breathes behind the
// button; done, the symbol turns green inside a green rim, a check springs in and a note tells
// how many fewer items start at login. Each phase gets a fresh scene, so its motion starts anew;
// a new count while done keeps the scene. With motion reduced nothing moves and the done picture
// is whole at once. Drawn at 250 × 240 and scaled by k.
Item {
    id: root

    enum Phase { Idle, Reading, Done }

    property int phase: PowerFolder.Idle
    // Done: how many startup items were removed.
    property int removedCount: 0
    // The idle tag's text; undefined or null for no tag. An empty text is still a tag.
    property var idleTag: undefined
    property bool reduceMotion: LFMotion.reducesIdleMotion
    // Set by the page's hero folder slot: how far the paper has sunk into the folder.
    property real folderInsideDrop: 0

    readonly property real k: canvas.k
    readonly property string sceneKey: phase === PowerFolder.Done ? "done"
                                     : phase === PowerFolder.Reading ? "reading" : "idle"
    readonly property bool hasIdleTag: idleTag !== undefined && idleTag !== null
    readonly property string noteText: removedCount + " fewer at login"
    readonly property string accessibilityLabel: sceneKey === "done" ? removedCount + " fewer items at login"
                                               : sceneKey === "reading" ? "Reading what starts with your Mac"
                                               : hasIdleTag ? "Startup Items folder, " + String(idleTag)
                                               : "Startup Items folder"

    implicitWidth: 250
    implicitHeight: 240
    Accessible.role: Accessible.Graphic
    Accessible.name: accessibilityLabel

    LFColor { id: backLight; builder: LFColor.DeskTinted; light: "#3A3A40" }
    LFColor { id: topLight; builder: LFColor.DeskTinted; light: "#6B6B72" }
    LFColor { id: bottomLight; builder: LFColor.DeskTinted; light: "#4A4A50" }
    LFColor { id: backDark; builder: LFColor.DeskTintedStrong; light: "#2A2A2E" }
    LFColor { id: topDark; builder: LFColor.DeskTintedStrong; light: "#5A5A62" }
    LFColor { id: bottomDark; builder: LFColor.DeskTintedStrong; light: "#3A3A40" }
    LFColor { id: graphiteGlow; builder: LFColor.DeskTinted; light: "#4A4A50" }
    LFColor { id: doneGreen; builder: LFColor.DeskTinted; light: "#167A47" }

    readonly property var palette: LFTheme.dark ? [backDark.value, topDark.value, bottomDark.value]
                                                : [backLight.value, topLight.value, bottomLight.value]
    readonly property color lineColor: "#E6E6E1"

    LivingFolderCanvas {
        id: canvas
        objectName: "powerCanvas"
        anchors.fill: parent
        base: Qt.size(250, 240)
        Accessible.ignored: true
        // Keyed by the phase: a new key is a new scene with fresh state.
        scene: root.sceneKey === "done" ? doneScene : root.sceneKey === "reading" ? readingScene : idleScene
    }

    Component {
        id: idleScene

        PowerScene {
            objectName: "powerIdle"
            glow: graphiteGlow.value
            glowOpacity: 0.4
            paperY: -64
            buttonOpacity: 0.8
            symbolColor: "#85858B"
            rings: Component {
                Item {
                    id: ringBox

                    property real k: 1

                    PulseRing {
                        objectName: "idleRing"
                        anchors.centerIn: parent
                        visible: !root.reduceMotion
                        duration: 1.8
                        pause: 1.4
                        startOpacity: 0.55
                        k: ringBox.k
                    }
                }
            }
            overlay: Component {
                Item {
                    id: over

                    property real k: 1

                    // A box 250 wide with the tag at its trailing edge.
                    Item {
                        visible: root.hasIdleTag
                        x: 18 * over.k
                        y: over.height - height + 6 * over.k
                        width: 250 * over.k
                        height: tag.height

                        FolderTag {
                            id: tag
                            objectName: "idleTag"
                            x: parent.width - width
                            k: over.k
                            text: root.hasIdleTag ? String(root.idleTag) : ""
                            tilt: -5
                        }
                    }
                }
            }
        }
    }

    Component {
        id: readingScene

        PowerScene {
            id: reading

            // 0 to 1 and back while the light breathes; the light is at 0.1 to 0.75.
            property real breath: 0
            property bool secondRing: false
            readonly property bool breathing: breathLoop.running

            objectName: "powerReading"
            glow: graphiteGlow.value
            glowOpacity: 0.4
            paperY: -70
            buttonOpacity: 1
            symbolColor: "#4A4A50"
            lightOpacity: root.reduceMotion ? 0 : 0.1 + 0.65 * breath
            // Read once, when the scene comes into view.
            Component.onCompleted: {
                if (root.reduceMotion)
                    return
                breathLoop.start()
                secondLater.start()
            }
            SequentialAnimation {
                id: breathLoop
                loops: Animation.Infinite
                NumberAnimation {
                    target: reading; property: "breath"; to: 1; duration: 1100; easing.type: Easing.InOutQuad
                }
                NumberAnimation {
                    target: reading; property: "breath"; to: 0; duration: 1100; easing.type: Easing.InOutQuad
                }
            }
            // The wait runs on the animation clock like the rings: a lone pause would be a timer.
            property real waited: 0
            SequentialAnimation {
                id: secondLater
                NumberAnimation { target: reading; property: "waited"; from: 0; to: 1; duration: 800 }
                ScriptAction { script: reading.secondRing = true }
            }

            rings: Component {
                Item {
                    id: ringsBox

                    property real k: 1

                    visible: !root.reduceMotion

                    PulseRing {
                        objectName: "readingRing"
                        anchors.centerIn: parent
                        duration: 1.6
                        pause: 0
                        startOpacity: 0.7
                        k: ringsBox.k
                    }
                    // Made when it is due, so its cycle begins then.
                    ComponentInstance {
                        anchors.fill: parent
                        component: reading.secondRing ? secondRingComponent : null
                    }
                    Component {
                        id: secondRingComponent

                        Item {
                            PulseRing {
                                objectName: "secondReadingRing"
                                anchors.centerIn: parent
                                duration: 1.6
                                pause: 0
                                startOpacity: 0.7
                                k: ringsBox.k
                            }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: doneScene

        PowerScene {
            id: done

            // 0 hidden, 1 shown: the check grows and the note comes with it.
            property real shown: 0
            property bool checkShown: false
            readonly property var popSpring: LFMotion.spring(0.45, 0.55)

            objectName: "powerDone"
            glow: doneGreen.value
            glowOpacity: 0.3
            paperY: -64
            buttonOpacity: 1
            symbolColor: doneGreen.value
            hasRim: true
            // Read once, when the scene comes into view.
            Component.onCompleted: {
                if (root.reduceMotion) {
                    done.checkShown = true
                    done.shown = 1
                } else {
                    pop.start()
                }
            }
            Behavior on shown {
                enabled: !root.reduceMotion
                SpringAnimation { spring: done.popSpring.spring; damping: done.popSpring.damping; epsilon: 0.001 }
            }
            property real waited: 0
            SequentialAnimation {
                id: pop
                NumberAnimation { target: done; property: "waited"; from: 0; to: 1; duration: 350 }
                ScriptAction {
                    script: {
                        done.checkShown = true
                        done.shown = 1
                    }
                }
            }

            overlay: Component {
                Item {
                    id: over

                    property real k: 1

                    FolderPlaced {
                        objectName: "doneCheckPlace"
                        k: over.k
                        ground: over.height
                        offset: Qt.point(220, -112)

                        FolderDoneCheck {
                            objectName: "doneCheck"
                            k: over.k
                            shown: done.checkShown
                            scale: Math.max(0.01, done.shown)
                        }
                    }
                    FolderPlaced {
                        objectName: "doneNotePlace"
                        k: over.k
                        ground: over.height
                        offset: Qt.point(-14, -160)
                        opacity: done.checkShown ? 1 : 0

                        FolderDoneNote {
                            objectName: "doneNote"
                            k: over.k
                            text: root.noteText
                            tilt: -6
                            noteWidth: 104
                            needsAttention: false
                        }
                    }
                }
            }
        }
    }

    // The graphite folder with its sheet, the button on its front, and what each phase adds.
    component PowerScene: Item {
        id: scene

        property real k: 1
        property color glow: "#4A4A50"
        property real glowOpacity: 0.4
        property real paperY: -64
        property real buttonOpacity: 1
        property color symbolColor: "#85858B"
        property real lightOpacity: 0
        property bool hasRim: false
        property Component rings: null
        property Component overlay: null

        StandardLivingFolder {
            y: scene.height - height
            k: scene.k
            palette: root.palette
            glow: scene.glow
            glowOpacity: scene.glowOpacity
            frontLean: 0
            drop: root.folderInsideDrop
            inner: Component {
                Item {
                    id: inside

                    property real k: 1

                    FolderPlaced {
                        k: inside.k
                        ground: inside.height
                        offset: Qt.point(45, scene.paperY)

                        FolderPaper {
                            objectName: "powerPaper"
                            k: inside.k
                            paperWidth: 160
                            paperHeight: 120
                            padding: 14
                            rotation: -3

                            Column {
                                spacing: 8 * inside.k

                                Repeater {
                                    model: [0.55, 0.8, 0.45]
                                    delegate: Row {
                                        id: paperRow
                                        required property real modelData
                                        spacing: 8 * inside.k

                                        Rectangle {
                                            anchors.verticalCenter: parent.verticalCenter
                                            width: 9 * inside.k
                                            height: width
                                            radius: width / 2
                                            color: root.lineColor
                                        }
                                        Rectangle {
                                            anchors.verticalCenter: parent.verticalCenter
                                            width: paperRow.modelData * 110 * inside.k
                                            height: 6 * inside.k
                                            radius: height / 2
                                            color: root.lineColor
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
            front: Component {
                Item {
                    id: face

                    property real k: 1

                    ComponentInstance {
                        objectName: "powerRings"
                        anchors.fill: parent
                        component: scene.rings
                        prepare: made => {
                            if (made.k !== undefined)
                                made.k = Qt.binding(() => face.k)
                        }
                    }
                    Item {
                        objectName: "powerButton"
                        anchors.centerIn: parent
                        width: 56 * face.k
                        height: 56 * face.k
                        opacity: scene.buttonOpacity

                        LFShadow {
                            objectName: "powerLight"
                            anchors.centerIn: parent
                            width: 72 * face.k
                            height: 72 * face.k
                            cornerRadius: width / 2
                            radius: 10 * face.k
                            color: "white"
                            opacity: scene.lightOpacity
                            visible: opacity > 0
                        }
                        Rectangle {
                            anchors.fill: parent
                            radius: width / 2
                            gradient: Gradient {
                                GradientStop { position: 0; color: "#F4F4F2" }
                                GradientStop { position: 1; color: "#D6D6D0" }
                            }
                        }
                        Rectangle {
                            objectName: "powerRim"
                            visible: scene.hasRim
                            anchors.fill: parent
                            radius: width / 2
                            color: "transparent"
                            border.width: 4 * face.k
                            border.color: "#2DA868"
                        }
                        LFSymbol {
                            objectName: "powerSymbol"
                            anchors.centerIn: parent
                            name: "power"
                            pointSize: 24 * face.k
                            weight: Font.Bold
                            color: scene.symbolColor
                        }
                    }
                }
            }
            overlay: scene.overlay
        }
    }

    // A white ring that grows from 0.7 to 2 times its 56-unit size while it fades out over
    // duration seconds, then waits pause seconds, for ever.
    component PulseRing: Item {
        id: ring

        property real k: 1
        property real duration: 1.6
        property real pause: 0
        property real startOpacity: 0.7
        property real pulseScale: 0.7
        property real pulseOpacity: startOpacity

        width: 56 * k
        height: 56 * k

        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: "transparent"
            border.width: 2 * ring.k
            border.color: "white"
            scale: ring.pulseScale
            opacity: ring.pulseOpacity
        }
        SequentialAnimation {
            running: ring.visible
            loops: Animation.Infinite
            PropertyAction { target: ring; property: "pulseScale"; value: 0.7 }
            PropertyAction { target: ring; property: "pulseOpacity"; value: ring.startOpacity }
            ParallelAnimation {
                NumberAnimation {
                    target: ring; property: "pulseScale"; to: 2; duration: ring.duration * 1000
                    easing.type: Easing.InOutCubic
                }
                NumberAnimation { target: ring; property: "pulseOpacity"; to: 0; duration: ring.duration * 1000 }
            }
            PauseAnimation { duration: Math.max(ring.pause, 0.001) * 1000 }
        }
    }
}
