pragma ComponentBehavior: Bound
import QtQuick
import Corvane.UI
import Corvane.Tools.Health

// The Mac Health picture: a green living folder (charcoal in the dark) with a clipped sheet
// standing out of it, on the sheet four tick boxes and grey bars. Idle, the boxes are empty;
// checking, green ticks pop in one after another in a 3.2 s cycle; done, every box is ticked,
// the second row turns into an orange warning when something needs the user, only the rows
// `ticks` counts are ticked (what was read and found fine), and a note says "all good" or how
// many things need the user. Each phase key ("done-2" and so on) gets a
// fresh scene, so the ticking and the note start anew. With idle motion reduced nothing moves:
// a check shows half its rows ticked and the note is there at once. Drawn at 250 × 240,
// scaled by k, and one picture for assistive technology.
Item {
    id: root

    enum Phase { Idle, Checking, Done }

    property int phase: ChecklistFolder.Idle
    // What needs the user when done.
    property int needsYou: 0
    // How much the check read (0 everything, 1 a part, 2 nothing) and how many rows it ticks
    // once done, top to bottom past the warning; the others keep their empty boxes.
    property int extent: 0
    property int ticks: rowWidths.length
    property bool reduceMotion: LFMotion.reducesIdleMotion

    readonly property string sceneKey: ChecklistTexts.key(phase, needsYou)
    readonly property string accessibilityLabel: ChecklistTexts.spokenLabel(phase, needsYou, extent)
    readonly property string noteText: ChecklistTexts.note(phase, needsYou, extent)
    readonly property bool warns: phase === ChecklistFolder.Done && needsYou > 0
    // The relative lengths of the four bars, top to bottom.
    readonly property var rowWidths: [0.7, 0.55, 0.65, 0.45]
    // The scene on screen, for tests.
    readonly property Item scene: keyed.item ? keyed.item.sceneItem : null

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
    LFColor { id: green; builder: LFColor.DeskTinted; light: "#167A47" }
    LFColor { id: orange; builder: LFColor.DeskTinted; light: "#DA6516" }

    readonly property var palette: LFTheme.dark ? [backDark.value, topDark.value, bottomDark.value]
                                                : [backLight.value, topLight.value, bottomLight.value]

    // A new key is a new scene: its note and its ticking start from the beginning.
    onSceneKeyChanged: keyed.rebuild()

    ComponentInstance {
        id: keyed
        anchors.fill: parent
        component: Component {
            LivingFolderCanvas {
                id: canvas

                readonly property Item sceneItem: children.length > 0 && children[0].item ? children[0].item : null

                objectName: "checklistCanvas"
                base: Qt.size(250, 240)
                Accessible.ignored: true
                scene: checklistScene
            }
        }
    }

    Component {
        id: checklistScene

        Item {
            id: scene

            property real k: 1
            // Made with the scene's phase; the scene is made anew when it changes.
            readonly property int phase: root.phase
            property bool noteShown: false
            // Follows noteShown with the note's spring (overshoot kept from the opacity).
            property real noteLevel: noteShown ? 1 : 0
            readonly property var noteSpring: LFMotion.spring(0.45, 0.6)

            objectName: "checklistScene"
            Behavior on noteLevel {
                enabled: !root.reduceMotion
                SpringAnimation {
                    spring: scene.noteSpring.spring
                    damping: scene.noteSpring.damping
                    epsilon: 0.005
                }
            }
            // The note comes up 0.3 s after a finished check shows, at once with motion reduced.
            Component.onCompleted: {
                if (scene.phase !== ChecklistFolder.Done)
                    return
                if (root.reduceMotion)
                    scene.noteShown = true
                else
                    entrance.start()
            }
            // Its wait is an animation step that keeps its value: a pause alone would be timed
            // apart from the other animations.
            property real waited: 0
            SequentialAnimation {
                id: entrance
                NumberAnimation { target: scene; property: "waited"; from: 0; to: 1; duration: 300 }
                ScriptAction { script: scene.noteShown = true }
            }

            StandardLivingFolder {
                y: scene.height - height
                k: scene.k
                palette: root.palette
                glow: green.value
                glowOpacity: 0.4
                frontLean: 0
                inner: sheet
                overlay: scene.phase === ChecklistFolder.Done ? note : null
            }

            Component {
                id: sheet

                Item {
                    id: inside

                    property real k: 1

                    FolderPlaced {
                        k: inside.k
                        ground: inside.height
                        offset: Qt.point(45, -56)

                        Item {
                            width: paper.width
                            height: paper.height
                            rotation: -3

                            FolderPaper {
                                id: paper
                                objectName: "checklistPaper"
                                k: inside.k
                                paperWidth: 160
                                paperHeight: 146
                                padding: 0

                                Column {
                                    x: 16 * inside.k
                                    y: 24 * inside.k
                                    spacing: 9 * inside.k

                                    Repeater {
                                        model: root.rowWidths.length

                                        ChecklistRow {
                                            k: inside.k
                                            phase: scene.phase
                                        }
                                    }
                                }
                            }
                            ContinuousRoundedRectItem {
                                objectName: "checklistClip"
                                x: (paper.width - width) / 2
                                y: -8 * inside.k
                                width: 50 * inside.k
                                height: 16 * inside.k
                                radius: 5 * inside.k
                                color: "#B4C0D4"
                            }
                        }
                    }
                }
            }

            Component {
                id: note

                Item {
                    id: over

                    property real k: 1

                    FolderPlaced {
                        k: over.k
                        ground: over.height
                        offset: Qt.point(-40, -170)

                        FolderDoneNote {
                            objectName: "checklistNote"
                            k: over.k
                            text: root.noteText
                            tilt: -6
                            noteWidth: 104
                            needsAttention: root.warns
                            opacity: Math.max(0, Math.min(1, scene.noteLevel))
                        }
                    }
                }
            }
        }
    }

    // One row: the tick box (or the warning tile) and its bar.
    component ChecklistRow: Row {
        id: row

        required property int index
        property real k: 1
        property int phase: ChecklistFolder.Idle

        readonly property bool warning: row.phase === ChecklistFolder.Done && root.needsYou > 0 && row.index === 1
        // Done, a row past the ticked ones keeps its empty box: nothing read showed it fine.
        readonly property bool ticked: row.phase === ChecklistFolder.Checking
            || (row.phase === ChecklistFolder.Done && !row.warning
                && (root.needsYou > 0 && row.index > 1 ? row.index - 1 : row.index) < root.ticks)

        objectName: "checklistRow" + index
        spacing: 8 * k

        Item {
            anchors.verticalCenter: parent.verticalCenter
            width: 16 * row.k
            height: 16 * row.k

            ContinuousRoundedRectItem {
                objectName: "emptyBox"
                anchors.fill: parent
                visible: row.phase !== ChecklistFolder.Done || (!row.warning && !row.ticked)
                radius: 5 * row.k
                color: "transparent"
                strokeColor: "#C4C4BE"
                strokeWidth: 1.5 * row.k
            }
            ContinuousRoundedRectItem {
                objectName: "warningTile"
                anchors.fill: parent
                visible: row.warning
                radius: 5 * row.k
                color: orange.value

                Text {
                    anchors.centerIn: parent
                    text: qsTr("!")
                    textFormat: Text.PlainText
                    font.pixelSize: Math.max(1, 11 * row.k)
                    font.weight: Font.Black
                    color: "white"
                }
            }
            TickTile {
                objectName: "tickTile"
                anchors.fill: parent
                k: row.k
                visible: row.ticked
                ticking: row.phase === ChecklistFolder.Checking
                index: row.index
            }
        }
        Rectangle {
            objectName: "checklistBar"
            anchors.verticalCenter: parent.verticalCenter
            width: 110 * row.k * root.rowWidths[row.index]
            height: 6 * row.k
            radius: height / 2
            color: row.warning ? "#F6D2B5" : "#E6E6E1"
        }
    }

    // A green tick. Ticking, it pops in on its turn of the 3.2 s cycle (0.3 + 0.6·index s in,
    // a no-bounce half-second spring up from 40 % of its size), holds, and fades with the
    // others at the cycle's end; with motion reduced the top two stand ticked and the others
    // stay empty. Otherwise it stands still.
    component TickTile: ContinuousRoundedRectItem {
        id: tick

        property real k: 1
        property bool ticking: false
        property int index: 0
        readonly property bool active: ticking && !root.reduceMotion
        readonly property real delay: 0.3 + 0.6 * index
        readonly property bool animating: turn.running
        property real v: ticking && !active ? (index < 2 ? 1 : 0) : 1

        radius: 5 * k
        color: green.value
        opacity: v
        scale: 0.4 + 0.6 * v

        LFSymbol {
            anchors.centerIn: parent
            width: 9 * tick.k * 1.2
            height: width
            name: "checkmark"
            pointSize: 9 * tick.k
            weight: Font.Black
            color: "white"
        }

        SequentialAnimation {
            id: turn
            objectName: "tickTurn"
            running: tick.active
            loops: Animation.Infinite
            // The waits hold v where it is rather than pause, so the cycle keeps one clock.
            NumberAnimation { target: tick; property: "v"; from: 0; to: 0; duration: Math.round(tick.delay * 1000) }
            // The critically damped half-second spring, over the 0.3 s the keyframe gives it.
            NumberAnimation {
                target: tick
                property: "v"
                to: 1
                duration: 300
                easing.type: Easing.BezierSpline
                easing.bezierCurve: [0.25, 0.1, 0.45, 1, 1, 1]
            }
            NumberAnimation {
                target: tick
                property: "v"
                from: 1
                to: 1
                duration: Math.round((3.2 - tick.delay - 0.3 - 0.25) * 1000)
            }
            NumberAnimation { target: tick; property: "v"; to: 0; duration: 250 }
        }
    }
}
