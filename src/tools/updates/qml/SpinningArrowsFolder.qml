pragma ComponentBehavior: Bound
import QtQuick
import Corvane.UI
import Corvane.Tools.Updates

// The Updates folder: an indigo folder (grey in the dark) with a white sheet standing in it,
// a pair of circular arrows on the sheet. Idle, the arrows turn once every 10 s and a tag can
// hang off the folder; checking, they turn once every 1.4 s and the sheet bobs; up to date, the
// arrows shrink away, a green check pops onto the sheet and a note says all is up to date. Each
// phase gets a fresh scene, so its motion starts anew. With motion reduced nothing moves and the
// up-to-date picture is whole at once. Drawn at 250 × 240 and scaled by k.
Item {
    id: root

    enum Phase { Idle, Checking, UpToDate }

    property int phase: SpinningArrowsFolder.Idle
    // The idle tag's text; undefined or null for no tag. An empty text is still a tag.
    property var idleTag: undefined
    property bool reduceMotion: LFMotion.reducesIdleMotion

    readonly property real k: canvas.k
    readonly property string sceneKey: phase === SpinningArrowsFolder.UpToDate ? "upToDate"
                                     : phase === SpinningArrowsFolder.Checking ? "checking" : "idle"
    readonly property bool hasIdleTag: idleTag !== undefined && idleTag !== null
    readonly property string accessibilityLabel: texts.label

    implicitWidth: 250
    implicitHeight: 240
    Accessible.role: Accessible.Graphic
    Accessible.name: accessibilityLabel

    SpinningArrowsFolderTexts {
        id: texts
        phase: root.phase
        hasIdleTag: root.hasIdleTag
        idleTag: root.hasIdleTag ? String(root.idleTag) : ""
    }

    LFColor { id: backDark; builder: LFColor.DeskTintedStrong; light: "#2A2A2E" }
    LFColor { id: topDark; builder: LFColor.DeskTintedStrong; light: "#5A5A62" }
    LFColor { id: bottomDark; builder: LFColor.DeskTintedStrong; light: "#3A3A40" }
    LFColor { id: badgeDisc; builder: LFColor.DeskTinted; light: "#167A47" }

    readonly property var palette: LFTheme.dark ? [backDark.value, topDark.value, bottomDark.value]
                                                : ["#34349A", "#7A7AE6", "#4E4EC8"]

    LivingFolderCanvas {
        id: canvas
        objectName: "spinningArrowsCanvas"
        anchors.fill: parent
        base: Qt.size(250, 240)
        Accessible.ignored: true
        // Keyed by the phase: a new key is a new scene with fresh state.
        scene: root.sceneKey === "upToDate" ? upToDateScene : root.sceneKey === "checking" ? checkingScene : idleScene
    }

    Component {
        id: idleScene

        ArrowsScene {
            id: idle

            objectName: "spinningArrowsIdle"
            arrowColor: "#B4B4E8"
            turnDuration: 10000
            // Read once, when the scene comes into view.
            Component.onCompleted: {
                if (!root.reduceMotion)
                    idle.spinning = true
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
        id: checkingScene

        ArrowsScene {
            id: checking

            objectName: "spinningArrowsChecking"
            arrowColor: "#4E4EC8"
            turnDuration: 1400
            bob: bobMotion.value
            // Read once, when the scene comes into view.
            Component.onCompleted: {
                if (root.reduceMotion)
                    return
                checking.spinning = true
                bobMotion.start()
            }

            // 0 with the sheet at -60, 1 risen to -70; 1.2 s each way, eased, for ever.
            SequentialAnimation {
                id: bobMotion

                property real value: 0

                loops: Animation.Infinite
                NumberAnimation {
                    target: bobMotion; property: "value"; to: 1; duration: 1200
                    easing.type: Easing.BezierSpline; easing.bezierCurve: [0.42, 0, 0.58, 1, 1, 1]
                }
                NumberAnimation {
                    target: bobMotion; property: "value"; to: 0; duration: 1200
                    easing.type: Easing.BezierSpline; easing.bezierCurve: [0.42, 0, 0.58, 1, 1, 1]
                }
            }
        }
    }

    Component {
        id: upToDateScene

        ArrowsScene {
            id: upToDate

            readonly property var popSpring: LFMotion.spring(0.45, 0.6)

            objectName: "spinningArrowsUpToDate"
            arrowColor: "#4E4EC8"
            showsBadge: true
            // Read once, when the scene comes into view.
            Component.onCompleted: {
                if (root.reduceMotion)
                    upToDate.checkShown = 1
                else
                    pop.start()
            }
            Behavior on checkShown {
                enabled: !root.reduceMotion
                SpringAnimation {
                    spring: upToDate.popSpring.spring
                    damping: upToDate.popSpring.damping
                    epsilon: 0.001
                }
            }
            // The delay runs on the animation clock like the rest: a lone pause would run on a
            // timer of its own.
            property real waited: 0
            SequentialAnimation {
                id: pop
                objectName: "checkPop"
                NumberAnimation { target: upToDate; property: "waited"; from: 0; to: 1; duration: 300 }
                ScriptAction { script: upToDate.checkShown = 1 }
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
                        opacity: upToDate.shownOpacity

                        FolderDoneNote {
                            objectName: "doneNote"
                            k: over.k
                            text: "all up to date"
                            tilt: -6
                            noteWidth: 104
                            needsAttention: false
                        }
                    }
                }
            }
        }
    }

    // The indigo folder with the sheet and its arrows, and what a phase lays over it.
    component ArrowsScene: Item {
        id: scene

        property real k: 1
        property color arrowColor: "#B4B4E8"
        // One turn of the arrows, while they spin.
        property int turnDuration: 10000
        property bool spinning: false
        // 0 with the sheet at rest, 1 risen.
        property real bob: 0
        property bool showsBadge: false
        // 0 hidden, 1 shown: the arrows give way to the check badge; springs past 1 a little.
        property real checkShown: 0
        readonly property real shownOpacity: Math.max(0, Math.min(1, checkShown))
        property Component overlay: null

        StandardLivingFolder {
            y: scene.height - height
            k: scene.k
            palette: root.palette
            glow: "#4E4EC8"
            glowOpacity: 0.4
            frontLean: 0
            overlay: scene.overlay
            inner: Component {
                Item {
                    id: inside

                    property real k: 1

                    FolderPlaced {
                        objectName: "sheetPlace"
                        k: inside.k
                        ground: inside.height
                        offset: Qt.point(49, -60 - 10 * scene.bob)

                        FolderPaper {
                            objectName: "sheet"
                            k: inside.k
                            paperWidth: 150
                            paperHeight: 130
                            padding: 0
                            rotation: -4

                            Item {
                                anchors.fill: parent

                                LFSymbol {
                                    id: arrows
                                    objectName: "arrows"
                                    anchors.centerIn: parent
                                    name: "arrow.triangle.2.circlepath"
                                    pointSize: 50 * inside.k
                                    weight: Font.DemiBold
                                    color: scene.arrowColor
                                    opacity: 1 - scene.shownOpacity
                                    scale: Math.max(0, 1 - 0.5 * scene.checkShown)

                                    RotationAnimation on rotation {
                                        objectName: "turn"
                                        running: scene.spinning
                                        from: 0
                                        to: 360
                                        duration: scene.turnDuration
                                        loops: Animation.Infinite
                                        direction: RotationAnimation.Clockwise
                                    }
                                }
                                Rectangle {
                                    objectName: "checkBadge"
                                    visible: scene.showsBadge
                                    anchors.centerIn: parent
                                    width: 60 * inside.k
                                    height: width
                                    radius: width / 2
                                    color: badgeDisc.value
                                    scale: 0.01 + 0.99 * scene.checkShown
                                    opacity: scene.shownOpacity

                                    LFSymbol {
                                        anchors.centerIn: parent
                                        name: "checkmark"
                                        pointSize: 26 * inside.k
                                        weight: Font.ExtraBold
                                        color: "white"
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
