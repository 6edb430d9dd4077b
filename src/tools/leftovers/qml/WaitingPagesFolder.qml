pragma ComponentBehavior: Bound
import QtQuick
import Corvane.UI

// The App Leftovers folder: a purple living folder (grey in the dark) with two sheets of
// paper standing in it, each with a small face. Idle, the sheets sleep and a tag can hang
// off the folder; scanning, they bob in turn, glance about and the right one holds up a "?"
// sign; done, they sink into the folder and fade while two gold marks and a note with the
// removed amount appear. Each phase gets a fresh scene, so its motion starts anew; a new
// amount while done keeps the scene. With motion reduced nothing moves and the sinking is
// already over. Drawn at 250 × 240 and scaled by k.
Item {
    id: root

    enum Phase { Idle, Scanning, Done }

    property int phase: WaitingPagesFolder.Idle
    // What the removal took away (done) and whether it deleted rather than moved to the Trash.
    property real removedBytes: 0
    property bool removalWasPermanent: false
    // The idle tag's text; undefined or null for no tag. An empty text is still a tag.
    property var idleTag: undefined
    property bool reduceMotion: LFMotion.reducesIdleMotion

    readonly property real k: canvas.k
    readonly property string sceneKey: phase === WaitingPagesFolder.Done ? "done"
                                     : phase === WaitingPagesFolder.Scanning ? "scan" : "idle"
    readonly property bool hasIdleTag: idleTag !== undefined && idleTag !== null
    readonly property string removedText: LFToolPage.byteCount(removedBytes)
    readonly property string noteText: removalWasPermanent ? removedText + " deleted" : removedText + " to the Trash"
    readonly property string accessibilityLabel: phase === WaitingPagesFolder.Done
        ? removedText + " of leftovers removed"
        : phase === WaitingPagesFolder.Scanning ? "Looking for leftovers"
        : hasIdleTag ? "App Leftovers folder, " + String(idleTag) : "App Leftovers folder"

    readonly property color ink: Qt.rgba(26 / 255, 26 / 255, 28 / 255, 1)
    readonly property color gold: Qt.rgba(245 / 255, 191 / 255, 79 / 255, 1)
    // The sheets' turns, in degrees.
    readonly property real leftTurn: -7
    readonly property real rightTurn: 6

    implicitWidth: 250
    implicitHeight: 240
    Accessible.role: Accessible.Graphic
    Accessible.name: accessibilityLabel

    LFColor { id: backLight; builder: LFColor.DeskTinted; light: "#5527A3" }
    LFColor { id: topLight; builder: LFColor.DeskTinted; light: "#8650DE" }
    LFColor { id: bottomLight; builder: LFColor.DeskTinted; light: "#6F3BC8" }
    LFColor { id: backDark; builder: LFColor.DeskTintedStrong; light: "#2A2A2E" }
    LFColor { id: topDark; builder: LFColor.DeskTintedStrong; light: "#5A5A62" }
    LFColor { id: bottomDark; builder: LFColor.DeskTintedStrong; light: "#3A3A40" }
    LFColor { id: glowColour; builder: LFColor.DeskTinted; light: "#6F3BC8" }

    readonly property var palette: LFTheme.dark ? [backDark.value, topDark.value, bottomDark.value]
                                                : [backLight.value, topLight.value, bottomLight.value]

    LivingFolderCanvas {
        id: canvas
        objectName: "waitingPagesCanvas"
        anchors.fill: parent
        base: Qt.size(250, 240)
        Accessible.ignored: true
        // Keyed by the phase: a new key is a new scene with fresh state.
        scene: root.sceneKey === "done" ? doneScene : root.sceneKey === "scan" ? scanScene : idleScene
    }

    Component {
        id: idleScene

        WaitingPagesScene {
            objectName: "waitingPagesIdle"
            inner: Component {
                Item {
                    id: inside

                    property real k: 1

                    Sheet {
                        objectName: "leftSheet"
                        k: inside.k
                        ground: inside.height
                        offset: Qt.point(27, -66)
                        turn: root.leftTurn
                        mood: "asleep"
                    }
                    Sheet {
                        objectName: "rightSheet"
                        k: inside.k
                        ground: inside.height
                        offset: Qt.point(129, -70)
                        turn: root.rightTurn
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

        WaitingPagesScene {
            id: scan

            // 0 resting, 1 peeking: the left sheet up and the right one down by 12.
            property real peek: 0
            readonly property bool bobbing: bob.running

            objectName: "waitingPagesScan"
            // Read once, when the scene comes into view.
            Component.onCompleted: {
                if (!root.reduceMotion)
                    bob.start()
            }
            SequentialAnimation {
                id: bob
                loops: Animation.Infinite
                NumberAnimation {
                    target: scan; property: "peek"; to: 1; duration: 1200
                    easing.type: Easing.BezierSpline; easing.bezierCurve: [0.42, 0, 0.58, 1, 1, 1]
                }
                NumberAnimation {
                    target: scan; property: "peek"; to: 0; duration: 1200
                    easing.type: Easing.BezierSpline; easing.bezierCurve: [0.42, 0, 0.58, 1, 1, 1]
                }
            }

            inner: Component {
                Item {
                    id: inside

                    property real k: 1

                    Sheet {
                        objectName: "leftSheet"
                        k: inside.k
                        ground: inside.height
                        offset: Qt.point(27, -76 - 12 * scan.peek)
                        turn: root.leftTurn
                        mood: "awake"
                        looksAround: true
                    }
                    Sheet {
                        objectName: "rightSheet"
                        k: inside.k
                        ground: inside.height
                        offset: Qt.point(129, -92 + 12 * scan.peek)
                        turn: root.rightTurn
                        mood: "awake"
                        looksAround: true
                        holdsSign: true
                    }
                }
            }
        }
    }

    Component {
        id: doneScene

        WaitingPagesScene {
            id: done

            // 0 standing, 1 sunk into the folder; the marks and the note fade in along it.
            property real gone: 0

            objectName: "waitingPagesDone"
            // Read once, when the scene comes into view.
            Component.onCompleted: {
                if (root.reduceMotion)
                    done.gone = 1
                else
                    sinking.start()
            }
            SequentialAnimation {
                id: sinking
                objectName: "sinkAnimation"
                PauseAnimation { duration: 300 }
                NumberAnimation {
                    target: done; property: "gone"; to: 1; duration: 600
                    easing.type: Easing.BezierSpline; easing.bezierCurve: [0.42, 0, 1, 1, 1, 1]
                }
            }

            inner: Component {
                Item {
                    id: inside

                    property real k: 1

                    Sheet {
                        objectName: "leftSheet"
                        k: inside.k
                        ground: inside.height
                        offset: Qt.point(27, -66 + 50 * done.gone)
                        opacity: 1 - done.gone
                        turn: root.leftTurn
                        mood: "happy"
                    }
                    Sheet {
                        objectName: "rightSheet"
                        k: inside.k
                        ground: inside.height
                        offset: Qt.point(129, -70 + 50 * done.gone)
                        opacity: 1 - done.gone
                        turn: root.rightTurn
                        mood: "happy"
                    }
                }
            }
            overlay: Component {
                Item {
                    id: over

                    property real k: 1

                    Repeater {
                        model: [{ size: 18, delay: 0, x: 65, y: -130 }, { size: 14, delay: 0.5, x: 175, y: -140 }]
                        delegate: FolderPlaced {
                            id: mark
                            required property int index
                            required property var modelData
                            objectName: "vivuvar" + index
                            k: over.k
                            ground: over.height
                            offset: Qt.point(modelData.x, modelData.y)
                            opacity: done.gone
                            FolderVivuvar {
                                k: over.k
                                size: mark.modelData.size
                                delay: mark.modelData.delay
                                color: root.gold
                            }
                        }
                    }
                    FolderPlaced {
                        objectName: "doneNotePlace"
                        k: over.k
                        ground: over.height
                        offset: Qt.point(-34, -170)
                        opacity: done.gone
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

    // The folder itself, in the page's colours.
    component WaitingPagesScene: Item {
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

    // One sheet of paper with its face, turned about its centre and placed like FolderPlaced. A sheet
    // that looks around hides its own face under the glancing one; one that holds the sign
    // carries it over its top-right corner.
    component Sheet: Item {
        id: sheet

        property real k: 1
        property real ground: 0
        property point offset: Qt.point(0, 0)
        property real turn: 0
        // "asleep", "awake" or "happy".
        property string mood: "asleep"
        property bool looksAround: false
        property bool holdsSign: false

        readonly property bool glances: looksAround && mood === "awake"

        x: offset.x * k
        y: ground - height + offset.y * k
        width: 92 * k
        height: 116 * k
        rotation: turn

        FolderPaper {
            k: sheet.k
            paperWidth: 92
            paperHeight: 116
            padding: 0

            FolderFace {
                id: face
                objectName: "sheetFace"
                x: (sheet.width - width) / 2
                y: 40 * sheet.k
                opacity: sheet.looksAround ? 0 : 1
                mood: sheet.looksAround ? "asleep" : sheet.mood
                k: sheet.k
                eyeGap: 16
                showsMouth: true
                color: root.ink
            }
            GlancingFace {
                visible: sheet.glances
                x: face.x + (face.width - width) / 2
                y: face.y + (face.height - height) / 2
                k: sheet.k
            }
        }
        QuestionSign {
            visible: sheet.holdsSign
            x: sheet.width - width + 16 * sheet.k
            y: -26 * sheet.k
            k: sheet.k
        }
    }

    // Two tall eyes that glance about over a mouth bowed upward.
    component GlancingFace: Column {
        id: glancing

        property real k: 1
        // How far the eyes are off the middle, and whether they are on their round.
        readonly property real eyeShift: look.x
        readonly property bool glancing: look.moving

        objectName: "glancingFace"
        spacing: 7 * k

        Row {
            objectName: "glancingEyes"
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 16 * glancing.k
            transform: LookAround {
                id: look
                active: glancing.visible && !root.reduceMotion
                k: glancing.k
            }

            Repeater {
                model: 2
                delegate: LFPaintedPath {
                    width: 6 * glancing.k
                    height: 8 * glancing.k
                    fillColor: root.ink
                    path: LFPathData.angleArc(3 * glancing.k, 4 * glancing.k, 3 * glancing.k, 4 * glancing.k, 0, 360)
                }
            }
        }
        LFPaintedPath {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 16 * glancing.k
            height: 6 * glancing.k
            strokeColor: root.ink
            strokeWidth: 2.5 * glancing.k
            capStyle: Qt.RoundCap
            joinStyle: Qt.MiterJoin
            miterLimit: 10
            path: "M 0 " + 5 * glancing.k + " Q " + 8 * glancing.k + " " + -2 * glancing.k + " " + 16 * glancing.k + " "
                + 5 * glancing.k
        }
    }

    // A little card with a "?" on a stick.
    component QuestionSign: Column {
        id: sign

        property real k: 1

        objectName: "questionSign"
        spacing: 0

        Item {
            width: 36 * sign.k
            height: 24 * sign.k

            LFShadow {
                anchors.fill: parent
                cornerRadius: 5 * sign.k
                radius: 3 * sign.k
                offsetY: 2 * sign.k
                color: Qt.rgba(0, 0, 0, 0.2)
            }
            Rectangle {
                anchors.fill: parent
                radius: 5 * sign.k
                color: Qt.rgba(251 / 255, 241 / 255, 199 / 255, 1)

                Text {
                    anchors.centerIn: parent
                    text: "?"
                    textFormat: Text.PlainText
                    font.pixelSize: Math.max(1, 14 * sign.k)
                    font.weight: Font.Bold
                    color: Qt.rgba(110 / 255, 84 / 255, 16 / 255, 1)
                }
            }
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 3 * sign.k
            height: 22 * sign.k
            color: Qt.rgba(160 / 255, 122 / 255, 80 / 255, 1)
        }
    }
}
