pragma ComponentBehavior: Bound
import QtQuick
import Corvane.UI
import Corvane.Tools.Photos

// The Similar Photos folder: a green living folder (dark grey in the dark) with small photo
// cards standing in it. Idle, three cards rest in a fan, the two at the back swaying slowly and
// the front one asleep, under an optional tag; scanning, three cards pop up one after another
// while a camera flash blinks three times; done, the side cards swing upright, sink and fade, the
// front one rises happy, a star pops onto its corner and a note says the best ones were kept (or
// what the page has to say instead, such as how many photos stayed).
// Each phase gets a fresh scene, so its motion starts anew; a new count while done keeps the
// scene. With idle motion reduced nothing moves, no flash blinks and the finished picture shows at
// once. Drawn at 250 × 240, scaled by k, and one picture for assistive technology.
Item {
    id: root

    enum Phase { Idle, Scanning, Done }

    property int phase: BurstFanFolder.Idle
    // The photos the last removal took away (done); only the spoken label says it.
    property int movedCount: 0
    // The idle tag's text; undefined or null for no tag.
    property var idleTag: undefined
    // The done note's text in place of "kept the best ones"; undefined or null for that one.
    property var doneNote: undefined
    property bool reduceMotion: LFMotion.reducesIdleMotion

    readonly property real k: canvas.k
    readonly property string sceneKey: phase === BurstFanFolder.Done ? "done"
                                     : phase === BurstFanFolder.Scanning ? "scan" : "idle"
    readonly property bool hasIdleTag: idleTag !== undefined && idleTag !== null
    readonly property string accessibilityLabel: SimilarPhotoViews.burstFanFolderLabel(phase, idleTag, movedCount)
    readonly property color ink: Qt.rgba(26 / 255, 26 / 255, 28 / 255, 1)
    // The scanning positions: (x, y, angle) in base points and degrees.
    readonly property var popSpots: [Qt.vector3d(11, -80, -10), Qt.vector3d(79, -90, 0), Qt.vector3d(147, -80, 10)]
    // The side cards of the done picture before they gather: (angle, x).
    readonly property var fan: [Qt.point(-22, -40), Qt.point(22, 40)]

    implicitWidth: 250
    implicitHeight: 240
    Accessible.role: Accessible.Graphic
    Accessible.name: accessibilityLabel

    LFColor { id: backLight; builder: LFColor.DeskTinted; light: "#0F5A36" }
    LFColor { id: topLight; builder: LFColor.DeskTinted; light: "#1F9257" }
    LFColor { id: bottomLight; builder: LFColor.DeskTinted; light: "#167A47" }
    LFColor { id: backDark; builder: LFColor.DeskTintedStrong; light: "#2A2A2E" }
    LFColor { id: topDark; builder: LFColor.DeskTintedStrong; light: "#5A5A62" }
    LFColor { id: bottomDark; builder: LFColor.DeskTintedStrong; light: "#3A3A40" }
    LFColor { id: glowColour; builder: LFColor.DeskTinted; light: "#167A47" }

    readonly property var palette: LFTheme.dark ? [backDark.value, topDark.value, bottomDark.value]
                                                : [backLight.value, topLight.value, bottomLight.value]

    LivingFolderCanvas {
        id: canvas
        objectName: "burstCanvas"
        anchors.fill: parent
        base: Qt.size(250, 240)
        Accessible.ignored: true
        // Keyed by the phase: a new key is a new scene with fresh state.
        scene: root.sceneKey === "done" ? doneScene : root.sceneKey === "scan" ? scanScene : idleScene
    }

    Component {
        id: idleScene

        BurstScene {
            id: idle

            // 0 resting at −6° and 3°, 1 leaning out to −10° and 5°.
            property real breath: 0
            readonly property bool breathing: sway.running

            objectName: "burstIdle"
            // Read once, when the scene comes into view.
            Component.onCompleted: {
                if (!root.reduceMotion)
                    sway.start()
            }
            SequentialAnimation {
                id: sway
                loops: Animation.Infinite
                NumberAnimation { target: idle; property: "breath"; to: 1; duration: 2250; easing.type: Easing.InOutQuad }
                NumberAnimation { target: idle; property: "breath"; to: 0; duration: 2250; easing.type: Easing.InOutQuad }
            }

            inner: Component {
                Item {
                    id: inside

                    property real k: 1

                    BurstCard {
                        objectName: "idleLeftCard"
                        k: inside.k
                        ground: inside.height
                        offset: Qt.point(75, -74)
                        turn: -6 - 4 * idle.breath
                    }
                    BurstCard {
                        objectName: "idleRightCard"
                        k: inside.k
                        ground: inside.height
                        offset: Qt.point(81, -74)
                        turn: 3 + 2 * idle.breath
                    }
                    BurstCard {
                        objectName: "idleFrontCard"
                        k: inside.k
                        ground: inside.height
                        offset: Qt.point(79, -74)
                        mood: "asleep"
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
        id: scanScene

        BurstScene {
            objectName: "burstScan"

            inner: Component {
                Item {
                    id: inside

                    property real k: 1

                    Repeater {
                        model: 3
                        delegate: PoppingCard {
                            required property int index
                            readonly property vector3d spot: root.popSpots[index]

                            objectName: "popCard" + index
                            k: inside.k
                            ground: inside.height
                            offset: Qt.point(spot.x, spot.y)
                            turn: spot.z
                            mood: index === 1 ? "awake" : "happy"
                            isActive: !root.reduceMotion
                            delay: index * 0.35
                        }
                    }
                }
            }
            overlay: Component {
                Item {
                    id: over

                    property real k: 1

                    BurstFlash {
                        objectName: "burstFlash"
                        visible: !root.reduceMotion
                        k: over.k
                        x: 5 * over.k
                        y: over.height - height - 20 * over.k
                    }
                }
            }
        }
    }

    Component {
        id: doneScene

        BurstScene {
            id: done

            // Seconds since the scene came into view, up to 0.9: the side cards gather at 0.3 and
            // the star pops at 0.9. A timeline rather than pauses, so the flags follow the
            // animation clock.
            property real shownFor: 0
            readonly property bool gathered: shownFor >= 0.3
            readonly property bool starShown: shownFor >= 0.9
            // Follow the flags through their springs (at once with motion reduced).
            property real gathering: gathered ? 1 : 0
            property real starring: starShown ? 1 : 0
            readonly property var gatherSpring: LFMotion.spring(0.7, 0.8)
            readonly property var starSpring: LFMotion.spring(0.45, 0.55)

            Behavior on gathering {
                enabled: !root.reduceMotion
                SpringAnimation { spring: done.gatherSpring.spring; damping: done.gatherSpring.damping; epsilon: 0.001 }
            }
            Behavior on starring {
                enabled: !root.reduceMotion
                SpringAnimation { spring: done.starSpring.spring; damping: done.starSpring.damping; epsilon: 0.001 }
            }

            objectName: "burstDone"
            // Read once, when the scene comes into view.
            Component.onCompleted: {
                if (root.reduceMotion)
                    done.shownFor = 0.9
                else
                    timeline.start()
            }
            NumberAnimation {
                id: timeline
                target: done
                property: "shownFor"
                from: 0
                to: 0.9
                duration: 900
            }

            inner: Component {
                Item {
                    id: inside

                    property real k: 1

                    Repeater {
                        model: 2
                        delegate: BurstCard {
                            required property int index
                            readonly property point entry: root.fan[index]

                            objectName: "sideCard" + index
                            k: inside.k
                            ground: inside.height
                            offset: Qt.point(entry.y + 79 + (79 - (entry.y + 79)) * done.gathering,
                                             -92 + 38 * done.gathering)
                            turn: entry.x * (1 - done.gathering)
                            opacity: Math.max(0, Math.min(1, 1 - done.gathering))
                        }
                    }
                    BurstCard {
                        objectName: "doneFrontCard"
                        k: inside.k
                        ground: inside.height
                        offset: Qt.point(79, -74 - 24 * done.gathering)
                        mood: "happy"
                    }
                }
            }
            overlay: Component {
                Item {
                    id: over

                    property real k: 1

                    FolderPlaced {
                        objectName: "starPlace"
                        k: over.k
                        ground: over.height
                        offset: Qt.point(156, -196)

                        Rectangle {
                            objectName: "starBadge"
                            width: 32 * over.k
                            height: 32 * over.k
                            radius: width / 2
                            color: "#F5BF4F"
                            border.width: 3 * over.k
                            border.color: LFTheme.lfWindow
                            scale: 0.01 + 0.99 * done.starring
                            opacity: Math.max(0, Math.min(1, done.starring))

                            LFSymbol {
                                anchors.centerIn: parent
                                name: "star.fill"
                                pointSize: Math.max(1, 15 * over.k)
                                weight: Font.Bold
                                color: "white"
                            }
                        }
                    }
                    FolderPlaced {
                        objectName: "doneNotePlace"
                        k: over.k
                        ground: over.height
                        offset: Qt.point(-34, -170)
                        opacity: Math.max(0, Math.min(1, done.starring))

                        FolderDoneNote {
                            objectName: "doneNote"
                            k: over.k
                            text: root.doneNote !== undefined && root.doneNote !== null ? String(root.doneNote)
                                                                                         : "kept the best ones"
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
    component BurstScene: Item {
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

    // One photo card: a white card 92 × 110 with the photo at its top, a sky over a field with a
    // sun-coloured disc and, with a mood, a face on the disc. Its bottom-leading corner is placed
    // like FolderPlaced's; it turns about its bottom centre.
    component BurstCard: Item {
        id: card

        property real k: 1
        property real ground: 0
        property point offset: Qt.point(0, 0)
        property real turn: 0
        // "asleep", "awake", "happy", or empty for no face.
        property string mood: ""

        x: offset.x * k
        y: ground - height + offset.y * k
        width: 92 * k
        height: 110 * k
        transform: Rotation {
            origin.x: card.width / 2
            origin.y: card.height
            angle: card.turn
        }

        LFShadow {
            anchors.fill: parent
            cornerRadius: 6 * card.k
            radius: 4 * card.k
            offsetY: 3 * card.k
            color: Qt.rgba(0, 0, 0, 0.18)
        }
        Rectangle {
            anchors.fill: parent
            radius: 6 * card.k
            color: "white"
        }
        Rectangle {
            id: photo
            objectName: "cardPhoto"
            x: 7 * card.k
            y: 7 * card.k
            width: 78 * card.k
            height: 74 * card.k
            radius: 3 * card.k
            gradient: Gradient {
                GradientStop { position: 0; color: "#A9D4F5" }
                GradientStop { position: 0.72; color: "#E9F3D8" }
                GradientStop { position: 0.721; color: "#9CCB8A" }
                GradientStop { position: 1; color: "#9CCB8A" }
            }

            Rectangle {
                x: (photo.width - width) / 2
                y: (photo.height - height) / 2 + 8 * card.k
                width: 30 * card.k
                height: width
                radius: width / 2
                color: "#F4C99B"
            }
            FolderFace {
                objectName: "cardFace"
                visible: card.mood.length > 0
                x: (photo.width - width) / 2
                y: (photo.height - height) / 2 + 12 * card.k
                mood: card.mood.length > 0 ? card.mood : "asleep"
                k: 0.55 * card.k
                eyeGap: 12
                showsMouth: true
                color: root.ink
            }
        }
    }

    // A scanning card: while active it rises 60 into its spot after `delay`, holds, drops back and
    // fades, over and over in a 3-second cycle; inactive it stands still at its spot.
    component PoppingCard: BurstCard {
        id: popping

        property bool isActive: false
        property real delay: 0
        // Base points below the spot, and how much of the card shows.
        property real popY: isActive ? 60 : 0
        property real popOpacity: isActive ? 0 : 1
        readonly property int lead: Math.round(Math.max(delay, 0.001) * 1000)
        readonly property int rest: Math.round((3.0 - delay - 1.95) * 1000)

        transform: [
            Rotation {
                origin.x: popping.width / 2
                origin.y: popping.height
                angle: popping.turn
            },
            Translate { y: popping.popY * popping.k }
        ]
        opacity: popOpacity

        Component.onCompleted: {
            if (isActive)
                pop.start()
        }
        ParallelAnimation {
            id: pop
            loops: Animation.Infinite

            SequentialAnimation {
                PauseAnimation { duration: popping.lead }
                NumberAnimation { target: popping; property: "popY"; to: 0; duration: 500; easing.type: Easing.OutCubic }
                PauseAnimation { duration: 1000 }
                NumberAnimation { target: popping; property: "popY"; to: 60; duration: 450; easing.type: Easing.InOutCubic }
                PauseAnimation { duration: popping.rest }
            }
            SequentialAnimation {
                PauseAnimation { duration: popping.lead }
                NumberAnimation { target: popping; property: "popOpacity"; to: 1; duration: 250 }
                PauseAnimation { duration: 1250 }
                NumberAnimation { target: popping; property: "popOpacity"; to: 0; duration: 450 }
                PauseAnimation { duration: popping.rest }
            }
        }
    }

    // The camera flash: a soft white glow that blinks three times at the start of each 3-second
    // cycle, just before each card settles. It takes no clicks.
    component BurstFlash: Item {
        id: flash

        property real k: 1
        property real glow: 0

        width: 240 * k
        height: 200 * k
        opacity: glow

        Component.onCompleted: blink.start()
        SequentialAnimation {
            id: blink
            loops: Animation.Infinite
            PauseAnimation { duration: 400 }
            SequentialAnimation {
                loops: 3
                NumberAnimation { target: flash; property: "glow"; to: 0.3; duration: 60 }
                NumberAnimation { target: flash; property: "glow"; to: 0; duration: 290 }
            }
            PauseAnimation { duration: 1550 }
        }

        LFPaintedPath {
            anchors.fill: parent
            fillGradient: LFPathGradient {
                kind: LFPathGradient.Radial
                centerX: flash.width / 2
                centerY: flash.height / 2
                centerRadius: 90 * flash.k
                focalX: centerX
                focalY: centerY
                LFPathGradientStop { position: 0; color: Qt.rgba(1, 1, 1, 0.6) }
                LFPathGradientStop { position: 1; color: Qt.rgba(1, 1, 1, 0) }
            }
            path: "M 0 0 L " + flash.width + " 0 L " + flash.width + " " + flash.height + " L 0 " + flash.height + " L 0 0"
        }
    }
}
