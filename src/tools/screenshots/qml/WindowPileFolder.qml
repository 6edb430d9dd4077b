pragma ComponentBehavior: Bound
import QtQuick
import Corvane.UI

// The Screenshots folder: a blue living folder (grey in the dark) with a small pile of screenshot
// windows sticking out of it. Idle, the front window sleeps and breathes and a tag can name the
// tool's state; scanning, both windows wake and a blue line sweeps down each in turn; done, the
// pile slides together into one happy window and a note says the desktop is tidy. Each phase gets
// a fresh scene, so its motion starts anew. With motion reduced nothing moves and the done scene
// is tidied at once. Drawn at 250 × 240, scaled by k, and one picture for assistive technology.
Item {
    id: root

    enum Phase { Idle, Scanning, Done }

    property int phase: WindowPileFolder.Idle
    // The screenshots removed (done); only the spoken label says it.
    property int movedCount: 0
    // The idle tag's text; undefined or null for no tag.
    property var idleTag: undefined
    property bool reduceMotion: LFMotion.reducesIdleMotion
    // Set by the page motion: the pile sinks and fades as it grows towards 1.
    property real folderInsideDrop: 0

    readonly property real k: canvas.k
    readonly property string sceneKey: phase === WindowPileFolder.Done ? "done"
                                     : phase === WindowPileFolder.Scanning ? "scan" : "idle"
    readonly property bool hasIdleTag: idleTag !== undefined && idleTag !== null
    readonly property string accessibilityLabel: phase === WindowPileFolder.Done
        ? movedCount + (movedCount === 1 ? " screenshot moved to the Trash" : " screenshots moved to the Trash")
        : phase === WindowPileFolder.Scanning ? "Looking for screenshots"
        : hasIdleTag ? "Screenshots folder, " + String(idleTag) : "Screenshots folder"
    readonly property color scanBlue: "#2F8CC8"

    implicitWidth: 250
    implicitHeight: 240
    Accessible.role: Accessible.Graphic
    Accessible.name: accessibilityLabel

    LFColor { id: backDark; builder: LFColor.DeskTintedStrong; light: "#2A2A2E" }
    LFColor { id: topDark; builder: LFColor.DeskTintedStrong; light: "#5A5A62" }
    LFColor { id: bottomDark; builder: LFColor.DeskTintedStrong; light: "#3A3A40" }

    readonly property var palette: LFTheme.dark ? [backDark.value, topDark.value, bottomDark.value]
                                                : ["#1C6B9C", "#5AB4E8", "#2F8CC8"]

    LivingFolderCanvas {
        id: canvas
        objectName: "windowPileCanvas"
        anchors.fill: parent
        base: Qt.size(250, 240)
        Accessible.ignored: true
        // Keyed by the phase: a new key is a new scene with fresh state.
        scene: root.sceneKey === "done" ? doneScene : root.sceneKey === "scan" ? scanScene : idleScene
    }

    Component {
        id: idleScene

        PileScene {
            id: idle

            property bool breathing: false
            // 0 at rest, 1 risen by 4.
            property real rise: 0

            objectName: "windowPileIdle"
            Component.onCompleted: {
                if (!root.reduceMotion) {
                    idle.breathing = true
                    breathe.start()
                }
            }
            SequentialAnimation {
                id: breathe
                loops: Animation.Infinite
                NumberAnimation { target: idle; property: "rise"; to: 1; duration: 2500; easing.type: Easing.InOutQuad }
                NumberAnimation { target: idle; property: "rise"; to: 0; duration: 2500; easing.type: Easing.InOutQuad }
            }

            inner: Component {
                Item {
                    id: inside

                    property real k: 1

                    PileWindow {
                        objectName: "idleBackWindow"
                        k: inside.k
                        ground: inside.height
                        offset: Qt.point(25, -82)
                        turn: -8
                        lines: [0.6]
                    }
                    PileWindow {
                        objectName: "idleFrontWindow"
                        k: inside.k
                        ground: inside.height
                        offset: Qt.point(91, -76 - 4 * idle.rise)
                        turn: 6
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

        PileScene {
            objectName: "windowPileScan"

            inner: Component {
                Item {
                    id: inside

                    property real k: 1

                    PileWindow {
                        objectName: "scanBackWindow"
                        k: inside.k
                        ground: inside.height
                        offset: Qt.point(25, -82)
                        turn: -8
                        lines: [0.6, 0.8]
                        scanLine: true
                        startsSecond: false
                    }
                    PileWindow {
                        objectName: "scanFrontWindow"
                        k: inside.k
                        ground: inside.height
                        offset: Qt.point(91, -76)
                        turn: 6
                        mood: "awake"
                        scanLine: true
                        startsSecond: true
                    }
                }
            }
        }
    }

    Component {
        id: doneScene

        PileScene {
            id: done

            property bool tidied: false
            // 0 messy, 1 tidied; follows tidied through the spring.
            property real tidy: tidied ? 1 : 0

            readonly property var tidySpring: LFMotion.spring(0.75, 0.8)

            objectName: "windowPileDone"
            Behavior on tidy {
                enabled: !root.reduceMotion
                SpringAnimation { spring: done.tidySpring.spring; damping: done.tidySpring.damping; epsilon: 0.001 }
            }
            Timer {
                id: tidyLater
                interval: 300
                onTriggered: done.tidied = true
            }
            Component.onCompleted: {
                if (root.reduceMotion)
                    done.tidied = true
                else
                    tidyLater.start()
            }

            inner: Component {
                Item {
                    id: inside

                    property real k: 1

                    Item {
                        objectName: "messyPile"
                        anchors.fill: parent
                        opacity: done.tidied ? 0 : 1
                        Behavior on opacity {
                            enabled: !root.reduceMotion
                            NumberAnimation { duration: 450; easing.type: Easing.OutQuad }
                        }

                        PileWindow {
                            k: inside.k
                            ground: inside.height
                            offset: Qt.point(15 + 46 * done.tidy, -90 + 16 * done.tidy)
                            turn: -12 * (1 - done.tidy)
                            lines: [0.6]
                        }
                        PileWindow {
                            k: inside.k
                            ground: inside.height
                            offset: Qt.point(105 - 44 * done.tidy, -96 + 22 * done.tidy)
                            turn: 10 * (1 - done.tidy)
                            lines: [0.5]
                        }
                    }
                    PileWindow {
                        objectName: "tidyWindow"
                        k: inside.k
                        ground: inside.height
                        offset: Qt.point(61, -74)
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
                        offset: Qt.point(-20, -170)
                        // Nothing moved: the desktop is no tidier than it was.
                        opacity: done.tidied && root.movedCount > 0 ? 1 : 0
                        Behavior on opacity {
                            enabled: !root.reduceMotion
                            NumberAnimation { duration: 450; easing.type: Easing.OutQuad }
                        }

                        FolderDoneNote {
                            objectName: "doneNote"
                            k: over.k
                            text: "Desktop is tidy"
                            tilt: -6
                            noteWidth: 100
                            needsAttention: false
                        }
                    }
                }
            }
        }
    }

    // The folder itself, in the tool's colours.
    component PileScene: Item {
        id: scene

        property real k: 1
        property Component inner: null
        property Component overlay: null

        StandardLivingFolder {
            y: scene.height - height
            k: scene.k
            palette: root.palette
            glow: "#2F8CC8"
            glowOpacity: 0.4
            frontLean: 0
            drop: root.folderInsideDrop
            inner: scene.inner
            overlay: scene.overlay
        }
    }

    // One screenshot window, 130 × 92: a title bar with its three lights, text lines, and a face
    // when it has a mood; its bottom-leading corner placed like FolderPlaced's, turned about its
    // centre.
    component PileWindow: Item {
        id: window

        property real k: 1
        property real ground: 0
        property point offset: Qt.point(0, 0)
        property real turn: 0
        // "asleep", "awake", "happy", or empty for no face.
        property string mood: ""
        // Each line's width as a fraction of 114.
        property var lines: []
        property bool scanLine: false
        property bool startsSecond: false

        x: offset.x * k
        y: ground - height + offset.y * k
        width: 130 * k
        height: 92 * k
        rotation: turn

        LFShadow {
            anchors.fill: parent
            cornerRadius: 9 * window.k
            radius: 4 * window.k
            offsetY: 3 * window.k
            color: Qt.rgba(0, 0, 0, 0.18)
        }
        ContinuousRoundedRectItem {
            anchors.fill: parent
            radius: 9 * window.k
            color: "white"
        }
        Item {
            anchors.fill: parent
            clip: true

            Column {
                width: parent.width
                spacing: 0

                Rectangle {
                    objectName: "titleBar"
                    width: parent.width
                    height: 19 * window.k
                    color: "#F1F1EF"

                    Row {
                        x: 7 * window.k
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 4 * window.k

                        Repeater {
                            model: ["#F26B5E", "#F5BF4F", "#5FC454"]
                            delegate: Rectangle {
                                required property string modelData
                                width: 7 * window.k
                                height: width
                                radius: width / 2
                                color: modelData
                            }
                        }
                    }
                }
                Column {
                    x: 8 * window.k
                    topPadding: 7 * window.k
                    spacing: 7 * window.k

                    Repeater {
                        model: window.lines
                        delegate: Rectangle {
                            required property real modelData
                            objectName: "textLine"
                            width: modelData * 114 * window.k
                            height: 6 * window.k
                            radius: height / 2
                            color: "#E6E6E1"
                        }
                    }
                }
                Item {
                    visible: window.mood.length > 0
                    width: parent.width
                    height: visible ? face.height + 14 * window.k : 0

                    FolderFace {
                        id: face
                        objectName: "windowFace"
                        y: 14 * window.k
                        x: (parent.width - width) / 2
                        mood: window.mood.length > 0 ? window.mood : "awake"
                        k: window.k
                        eyeGap: 14
                        showsMouth: true
                        color: "#1A1A1C"
                        reduceMotion: root.reduceMotion
                    }
                }
            }
        }
        ScanLine {
            k: window.k
            width: parent.width
            isActive: window.scanLine && !root.reduceMotion
            startsSecond: window.startsSecond
        }
    }

    // The sweeping line: down the window and faded out while the other line waits, then back up
    // unseen; the second line runs while the first waits. One cycle is 3.201 s.
    component ScanLine: Item {
        id: line

        property real k: 1
        property bool isActive: false
        property bool startsSecond: false
        property real sweepY: 0
        property real sweepOpacity: 0

        readonly property int lead: startsSecond ? 1600 : 1
        readonly property int trail: startsSecond ? 1 : 1600

        objectName: "scanLine"
        visible: isActive
        height: 2.5 * k

        Item {
            y: line.sweepY * line.k
            width: line.width
            height: line.height
            opacity: line.sweepOpacity

            // The glow: the line's colour spread 4 around it.
            Rectangle {
                x: -2 * line.k
                y: -4 * line.k
                width: parent.width + 4 * line.k
                height: parent.height + 8 * line.k
                radius: height / 2
                color: Qt.rgba(47 / 255, 140 / 255, 200 / 255, 0.3)
            }
            Rectangle {
                anchors.fill: parent
                color: root.scanBlue
            }
        }

        ParallelAnimation {
            running: line.isActive
            loops: Animation.Infinite

            SequentialAnimation {
                PropertyAction { target: line; property: "sweepY"; value: 0 }
                PauseAnimation { duration: line.lead }
                NumberAnimation { target: line; property: "sweepY"; to: 90; duration: 1400; easing.type: Easing.InOutCubic }
                PauseAnimation { duration: 200 }
                NumberAnimation { target: line; property: "sweepY"; to: 0; duration: line.trail }
            }
            SequentialAnimation {
                PropertyAction { target: line; property: "sweepOpacity"; value: 0 }
                PauseAnimation { duration: line.lead }
                NumberAnimation { target: line; property: "sweepOpacity"; to: 1; duration: 150 }
                PauseAnimation { duration: 1100 }
                NumberAnimation { target: line; property: "sweepOpacity"; to: 0; duration: 150 }
                PauseAnimation { duration: 200 + line.trail }
            }
        }
    }
}
