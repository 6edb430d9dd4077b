pragma ComponentBehavior: Bound
import QtQuick
import Corvane.UI
import Corvane.Tools.Duplicates

// The Duplicates folder: a red living folder (charcoal in the dark) holding two identical photo
// sheets, the twins. Idle, they sleep and lean slowly, and a tag can name the tool's state;
// scanning, they peek up out of the folder and glance about under a pulsing "=" badge; done,
// one waves while the other flies off and fades and a note "one of each" appears. Each phase
// gets a fresh scene, so its motion starts anew; a new count while done keeps the scene. With
// motion reduced nothing moves and the departure is already over. Drawn at 250 × 240, scaled
// by k, and one picture for assistive technology.
Item {
    id: root

    enum Phase { Idle, Scanning, Done }

    property int phase: TwinsFolder.Idle
    // The copies the last removal took away (done); only the spoken label says it.
    property int movedCount: 0
    // The idle tag's text; undefined or null for no tag.
    property var idleTag: undefined
    // The done note's text in place of "one of each"; undefined or null for that one.
    property var doneNote: undefined
    property bool reduceMotion: LFMotion.reducesIdleMotion

    readonly property real k: canvas.k
    readonly property string sceneKey: phase === TwinsFolder.Done ? "done"
                                     : phase === TwinsFolder.Scanning ? "scan" : "idle"
    readonly property bool hasIdleTag: idleTag !== undefined && idleTag !== null
    readonly property string accessibilityLabel: DuplicateViews.twinsFolderLabel(phase, idleTag, movedCount)
    readonly property color ink: Qt.rgba(26 / 255, 26 / 255, 28 / 255, 1)

    implicitWidth: 250
    implicitHeight: 240
    Accessible.role: Accessible.Graphic
    Accessible.name: accessibilityLabel

    LFColor { id: backLight; builder: LFColor.DeskTinted; light: "#9C2F1C" }
    LFColor { id: topLight; builder: LFColor.DeskTinted; light: "#DE513A" }
    LFColor { id: bottomLight; builder: LFColor.DeskTinted; light: "#C2402B" }
    LFColor { id: backDark; builder: LFColor.DeskTintedStrong; light: "#2A2A2E" }
    LFColor { id: topDark; builder: LFColor.DeskTintedStrong; light: "#5A5A62" }
    LFColor { id: bottomDark; builder: LFColor.DeskTintedStrong; light: "#3A3A40" }
    LFColor { id: glowColour; builder: LFColor.DeskTinted; light: "#C2402B" }

    readonly property var palette: LFTheme.dark ? [backDark.value, topDark.value, bottomDark.value]
                                                : [backLight.value, topLight.value, bottomLight.value]

    LivingFolderCanvas {
        id: canvas
        objectName: "twinsCanvas"
        anchors.fill: parent
        base: Qt.size(250, 240)
        Accessible.ignored: true
        // Keyed by the phase: a new key is a new scene with fresh state.
        scene: root.sceneKey === "done" ? doneScene : root.sceneKey === "scan" ? scanScene : idleScene
    }

    Component {
        id: idleScene

        TwinsScene {
            id: idle

            // 0 leaning out at ±6°, 1 nearly upright at ±1°.
            property real leaning: 0

            objectName: "twinsIdle"
            // Read once, when the scene comes into view.
            Component.onCompleted: {
                if (!root.reduceMotion)
                    lean.start()
            }
            SequentialAnimation {
                id: lean
                loops: Animation.Infinite
                NumberAnimation { target: idle; property: "leaning"; to: 1; duration: 2250; easing.type: Easing.InOutQuad }
                NumberAnimation { target: idle; property: "leaning"; to: 0; duration: 2250; easing.type: Easing.InOutQuad }
            }

            inner: Component {
                Item {
                    id: inside

                    property real k: 1

                    Twin {
                        objectName: "leftTwin"
                        k: inside.k
                        ground: inside.height
                        offset: Qt.point(27, -84)
                        turn: -6 + 5 * idle.leaning
                        turnsAtFoot: true
                        mood: "asleep"
                    }
                    Twin {
                        objectName: "rightTwin"
                        k: inside.k
                        ground: inside.height
                        offset: Qt.point(127, -84)
                        turn: 6 - 5 * idle.leaning
                        turnsAtFoot: true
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

        TwinsScene {
            id: scan

            // 0 resting at −92, 1 peeking up at −106; the badge grows by 15 % with pulse.
            property real peeking: 0
            property real pulse: 0

            objectName: "twinsScan"
            // Read once, when the scene comes into view.
            Component.onCompleted: {
                if (!root.reduceMotion) {
                    peek.start()
                    beat.start()
                }
            }
            SequentialAnimation {
                id: peek
                loops: Animation.Infinite
                NumberAnimation { target: scan; property: "peeking"; to: 1; duration: 1000; easing.type: Easing.InOutQuad }
                NumberAnimation { target: scan; property: "peeking"; to: 0; duration: 1000; easing.type: Easing.InOutQuad }
            }
            SequentialAnimation {
                id: beat
                loops: Animation.Infinite
                NumberAnimation { target: scan; property: "pulse"; to: 1; duration: 500; easing.type: Easing.InOutQuad }
                NumberAnimation { target: scan; property: "pulse"; to: 0; duration: 500; easing.type: Easing.InOutQuad }
            }

            inner: Component {
                Item {
                    id: inside

                    property real k: 1

                    Twin {
                        objectName: "leftTwin"
                        k: inside.k
                        ground: inside.height
                        offset: Qt.point(27, -92 - 14 * scan.peeking)
                        turn: -6
                        mood: "awake"
                        looksAround: true
                    }
                    Twin {
                        objectName: "rightTwin"
                        k: inside.k
                        ground: inside.height
                        offset: Qt.point(127, -92 - 14 * scan.peeking)
                        turn: 6
                        mood: "awake"
                        looksAround: true
                    }
                }
            }
            overlay: Component {
                Item {
                    id: over

                    property real k: 1

                    FolderPlaced {
                        objectName: "equalsBadgePlace"
                        k: over.k
                        ground: over.height
                        offset: Qt.point(108, -136)

                        Rectangle {
                            objectName: "equalsBadge"
                            width: 34 * over.k
                            height: 34 * over.k
                            radius: width / 2
                            color: root.ink
                            border.width: 3 * over.k
                            border.color: LFTheme.lfWindow
                            scale: 1 + 0.15 * scan.pulse

                            Text {
                                anchors.centerIn: parent
                                text: "="
                                textFormat: Text.PlainText
                                font.pixelSize: Math.max(1, Math.round(18 * over.k))
                                font.weight: Font.Bold
                                color: "white"
                            }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: doneScene

        TwinsScene {
            id: done

            // 0 in the folder, 1 flown off (and the note shown); the waving twin rocks with waving.
            property real gone: 0
            property real waving: 0

            objectName: "twinsDone"
            // Read once, when the scene comes into view.
            Component.onCompleted: {
                if (root.reduceMotion) {
                    done.gone = 1
                } else {
                    departure.start()
                    wave.start()
                }
            }
            SequentialAnimation {
                id: departure
                objectName: "departureAnimation"
                PauseAnimation { duration: 300 }
                NumberAnimation { target: done; property: "gone"; to: 1; duration: 600; easing.type: Easing.InQuad }
            }
            SequentialAnimation {
                id: wave
                PauseAnimation { duration: 900 }
                SequentialAnimation {
                    loops: Animation.Infinite
                    NumberAnimation { target: done; property: "waving"; to: 1; duration: 600; easing.type: Easing.InOutQuad }
                    NumberAnimation { target: done; property: "waving"; to: 0; duration: 600; easing.type: Easing.InOutQuad }
                }
            }

            inner: Component {
                Item {
                    id: inside

                    property real k: 1

                    // The leaving twin first, so the staying one covers it where they overlap.
                    Twin {
                        objectName: "leavingTwin"
                        k: inside.k
                        ground: inside.height
                        offset: Qt.point(127 + 41 * done.gone, -92 - 58 * done.gone)
                        turn: 6 + 20 * done.gone
                        opacity: 1 - done.gone
                        mood: "awake"
                    }
                    Twin {
                        objectName: "stayingTwin"
                        k: inside.k
                        ground: inside.height
                        offset: Qt.point(77, -92)
                        turn: -5 + 11 * done.waving
                        turnsAtFoot: true
                        mood: "happy"
                    }
                }
            }
            overlay: Component {
                Item {
                    id: over

                    property real k: 1

                    FolderPlaced {
                        objectName: "doneNotePlace"
                        k: over.k
                        ground: over.height
                        offset: Qt.point(160, -170)
                        opacity: done.gone

                        FolderDoneNote {
                            objectName: "doneNote"
                            k: over.k
                            text: root.doneNote !== undefined && root.doneNote !== null ? String(root.doneNote)
                                                                                         : "one of each"
                            tilt: 6
                            noteWidth: 96
                            needsAttention: false
                        }
                    }
                }
            }
        }
    }

    // The folder itself, in the page's colours.
    component TwinsScene: Item {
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

    // One twin: a sheet with a small landscape over a face, its bottom-leading corner placed
    // like FolderPlaced's and turned about its centre, or about its foot when turnsAtFoot.
    component Twin: Item {
        id: twin

        property real k: 1
        property real ground: 0
        property point offset: Qt.point(0, 0)
        property real turn: 0
        property bool turnsAtFoot: false
        // "asleep", "awake" or "happy".
        property string mood: "asleep"
        property bool looksAround: false
        // How far the face is off the middle, and whether it is on its round.
        readonly property real faceShift: look.x
        readonly property bool glancing: look.moving

        x: offset.x * k
        y: ground - height + offset.y * k
        width: 96 * k
        height: 120 * k
        transform: Rotation {
            origin.x: twin.width / 2
            origin.y: twin.turnsAtFoot ? twin.height : twin.height / 2
            angle: twin.turn
        }

        FolderPaper {
            k: twin.k
            paperWidth: 96
            paperHeight: 120
            padding: 9

            Column {
                width: parent.width
                spacing: 0

                Rectangle {
                    objectName: "pictureBand"
                    width: parent.width
                    height: 58 * twin.k
                    radius: 6 * twin.k
                    gradient: Gradient {
                        GradientStop { position: 0; color: "#9FC4F0" }
                        GradientStop { position: 0.7; color: "#F3D9B1" }
                        GradientStop { position: 0.701; color: "#8DBF84" }
                        GradientStop { position: 1; color: "#8DBF84" }
                    }
                }
                Item {
                    width: parent.width
                    height: 10 * twin.k
                }
                Item {
                    width: parent.width
                    height: face.height

                    FolderFace {
                        id: face
                        objectName: "twinFace"
                        x: (parent.width - width) / 2
                        mood: twin.mood
                        k: 0.85 * twin.k
                        eyeGap: 18
                        showsMouth: true
                        color: root.ink
                        transform: LookAround {
                            id: look
                            active: twin.looksAround && !root.reduceMotion
                            k: twin.k
                        }
                    }
                }
            }
        }
    }
}
