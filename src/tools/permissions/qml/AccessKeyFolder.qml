pragma ComponentBehavior: Bound
import QtQuick
import Corvane.UI
import Corvane.Tools.Permissions

// The App Permissions folder: an olive folder (grey in the dark) with a sheet of paper standing
// in it and a brass key hanging on a string from a ring at its right. Idle, the key sways gently
// and a tag can hang off the folder; reading, the key swings wider and the sheet rises and sinks;
// done, three permission badges stand in the folder, off switches pop onto the camera and the
// screen badges and a note tells how many permissions were taken back. Each phase gets a fresh
// scene, so its motion starts anew; a new count while done keeps the scene. With motion reduced
// nothing moves and the done picture is whole at once. Drawn at 250 × 240 and scaled by k.
Item {
    id: root

    enum Phase { Idle, Reading, Done }

    property int phase: AccessKeyFolder.Idle
    // Done: how many permissions were taken back.
    property int takenBackCount: 0
    // The idle tag's text; undefined or null for no tag. An empty text is still a tag.
    property var idleTag: undefined
    property bool reduceMotion: LFMotion.reducesIdleMotion

    readonly property real k: canvas.k
    readonly property string sceneKey: phase === AccessKeyFolder.Done ? "done"
                                     : phase === AccessKeyFolder.Reading ? "reading" : "idle"
    readonly property bool hasIdleTag: idleTag !== undefined && idleTag !== null
    readonly property string noteText: texts.note
    readonly property string accessibilityLabel: texts.label

    // The three badges of the done picture; the microphone never gets a switch.
    readonly property var badges: [
        { symbol: "video.fill", tint: "#2459C8", x: 25, y: -124, takenBack: true },
        { symbol: "mic.fill", tint: "#C2402B", x: 96, y: -134, takenBack: false },
        { symbol: "rectangle.inset.filled.and.person.filled", tint: "#167A47", x: 167, y: -124, takenBack: true }
    ]
    readonly property color lineColor: "#E6E6E1"

    implicitWidth: 250
    implicitHeight: 240
    Accessible.role: Accessible.Graphic
    Accessible.name: accessibilityLabel

    AccessKeyFolderTexts {
        id: texts
        phase: root.phase
        takenBackCount: root.takenBackCount
        hasIdleTag: root.hasIdleTag
        idleTag: root.hasIdleTag ? String(root.idleTag) : ""
    }

    LFColor { id: backDark; builder: LFColor.DeskTintedStrong; light: "#2A2A2E" }
    LFColor { id: topDark; builder: LFColor.DeskTintedStrong; light: "#5A5A62" }
    LFColor { id: bottomDark; builder: LFColor.DeskTintedStrong; light: "#3A3A40" }

    readonly property var palette: LFTheme.dark ? [backDark.value, topDark.value, bottomDark.value]
                                                : ["#4F5418", "#A3AA3C", "#7C8226"]

    LivingFolderCanvas {
        id: canvas
        objectName: "accessKeyCanvas"
        anchors.fill: parent
        base: Qt.size(250, 240)
        Accessible.ignored: true
        // Keyed by the phase: a new key is a new scene with fresh state.
        scene: root.sceneKey === "done" ? doneScene : root.sceneKey === "reading" ? readingScene : idleScene
    }

    Component {
        id: idleScene

        AccessKeyScene {
            id: idle

            // 0 at 3°, 1 at -4°.
            readonly property real sway: swayMotion.value
            readonly property bool swaying: swayMotion.running

            objectName: "accessKeyIdle"
            // Read once, when the scene comes into view.
            Component.onCompleted: {
                if (!root.reduceMotion)
                    swayMotion.start()
            }
            SwingMotion {
                id: swayMotion
                duration: 3000
            }

            inner: Component {
                Sheet {
                    offsetY: -64
                }
            }
            overlay: Component {
                Item {
                    id: over

                    property real k: 1

                    KeyPlaced {
                        k: over.k
                        ground: over.height
                        angle: 3 - 7 * idle.sway
                    }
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

        AccessKeyScene {
            id: reading

            // 0 at 12°, 1 at -16°.
            readonly property real sway: swayMotion.value
            // 0 with the sheet at -70, 1 risen to -80.
            readonly property real peek: peekMotion.value
            readonly property bool swaying: swayMotion.running
            readonly property bool peeking: peekMotion.running

            objectName: "accessKeyReading"
            // Read once, when the scene comes into view.
            Component.onCompleted: {
                if (root.reduceMotion)
                    return
                swayMotion.start()
                peekMotion.start()
            }
            SwingMotion {
                id: swayMotion
                duration: 900
            }
            SwingMotion {
                id: peekMotion
                duration: 1200
            }

            inner: Component {
                Sheet {
                    offsetY: -70 - 10 * reading.peek
                }
            }
            overlay: Component {
                Item {
                    id: over

                    property real k: 1

                    KeyPlaced {
                        k: over.k
                        ground: over.height
                        angle: 12 - 28 * reading.sway
                    }
                }
            }
        }
    }

    Component {
        id: doneScene

        AccessKeyScene {
            id: done

            // 0 hidden, 1 shown: the switches grow and the note fades in along it.
            property real shown: 0
            readonly property real shownOpacity: Math.max(0, Math.min(1, shown))
            readonly property var popSpring: LFMotion.spring(0.45, 0.6)

            objectName: "accessKeyDone"
            // Read once, when the scene comes into view.
            Component.onCompleted: {
                if (root.reduceMotion)
                    done.shown = 1
                else
                    pop.start()
            }
            Behavior on shown {
                enabled: !root.reduceMotion
                SpringAnimation {
                    spring: done.popSpring.spring
                    damping: done.popSpring.damping
                    epsilon: 0.001
                }
            }
            // The delay runs on the animation clock like the rest: a lone pause would run on a
            // timer of its own.
            property real waited: 0
            SequentialAnimation {
                id: pop
                objectName: "switchPop"
                NumberAnimation { target: done; property: "waited"; from: 0; to: 1; duration: 350 }
                ScriptAction { script: done.shown = 1 }
            }

            inner: Component {
                Item {
                    id: inside

                    property real k: 1

                    Repeater {
                        model: root.badges
                        delegate: FolderPlaced {
                            id: badge
                            required property int index
                            required property var modelData
                            objectName: "badge" + index
                            k: inside.k
                            ground: inside.height
                            offset: Qt.point(modelData.x, modelData.y)

                            Item {
                                width: 58 * inside.k
                                height: 58 * inside.k

                                LFShadow {
                                    anchors.fill: parent
                                    cornerRadius: width / 2
                                    radius: 4 * inside.k
                                    offsetY: 3 * inside.k
                                    color: Qt.rgba(0, 0, 0, 0.2)
                                }
                                Rectangle {
                                    anchors.fill: parent
                                    radius: width / 2
                                    color: "white"
                                }
                                LFSymbol {
                                    objectName: "badgeSymbol"
                                    anchors.centerIn: parent
                                    name: badge.modelData.symbol
                                    pointSize: 21 * inside.k
                                    weight: Font.DemiBold
                                    color: badge.modelData.tint
                                }
                                OffSwitch {
                                    objectName: "offSwitch"
                                    visible: badge.modelData.takenBack
                                    x: parent.width - width + 10 * inside.k
                                    y: parent.height - height + 4 * inside.k
                                    k: inside.k
                                    scale: Math.max(0.01, done.shown)
                                    opacity: done.shownOpacity
                                }
                            }
                        }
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
                        offset: Qt.point(-34, -170)
                        opacity: done.shownOpacity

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

    // The olive folder, with what each phase puts in it and over it.
    component AccessKeyScene: Item {
        id: scene

        property real k: 1
        property Component inner: null
        property Component overlay: null

        StandardLivingFolder {
            y: scene.height - height
            k: scene.k
            palette: root.palette
            glow: "#7C8226"
            glowOpacity: 0.4
            frontLean: 0
            inner: scene.inner
            overlay: scene.overlay
        }
    }

    // A value swung from 0 to 1 and back, each way in duration, eased in and out, for ever.
    component SwingMotion: SequentialAnimation {
        id: swing

        property real value: 0
        property int duration: 1000

        loops: Animation.Infinite
        NumberAnimation {
            target: swing; property: "value"; to: 1; duration: swing.duration
            easing.type: Easing.BezierSpline; easing.bezierCurve: [0.42, 0, 0.58, 1, 1, 1]
        }
        NumberAnimation {
            target: swing; property: "value"; to: 0; duration: swing.duration
            easing.type: Easing.BezierSpline; easing.bezierCurve: [0.42, 0, 0.58, 1, 1, 1]
        }
    }

    // The sheet with its two lines, turned 3° back, 35 from the left and offsetY up.
    component Sheet: Item {
        id: sheetPlace

        property real k: 1
        property real offsetY: -64

        FolderPlaced {
            k: sheetPlace.k
            ground: sheetPlace.height
            offset: Qt.point(35, sheetPlace.offsetY)

            FolderPaper {
                objectName: "sheet"
                k: sheetPlace.k
                paperWidth: 170
                paperHeight: 124
                padding: 14
                rotation: -3

                Column {
                    spacing: 8 * sheetPlace.k

                    Rectangle {
                        width: 56 * sheetPlace.k
                        height: 6 * sheetPlace.k
                        radius: height / 2
                        color: root.lineColor
                    }
                    Rectangle {
                        width: 106 * sheetPlace.k
                        height: 6 * sheetPlace.k
                        radius: height / 2
                        color: root.lineColor
                    }
                }
            }
        }
    }

    // The key on its ring at (179, -112), swung by angle about the top of its string.
    component KeyPlaced: FolderPlaced {
        id: keyPlace

        property real angle: 0

        objectName: "keyPlace"
        offset: Qt.point(179, -112)

        KeyOnRing {
            k: keyPlace.k

            HangingKey {
                objectName: "hangingKey"
                k: keyPlace.k
                stringLength: 46
                transformOrigin: Item.Top
                rotation: keyPlace.angle
            }
        }
    }
}
