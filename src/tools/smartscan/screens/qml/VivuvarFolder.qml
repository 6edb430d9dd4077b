import QtQuick
import Corvane.UI
import Corvane.Tools.SmartScan

// The Smart Scan folder: a graphite living folder with a white vivuvar on its front. At rest
// the vivuvar breathes, lights rise out of the folder and the front rocks; while scanning a band
// of light sweeps the front and four coloured vivuvars circle it; when done a check mark pops
// on, four vivuvars burst above and a note tells what was freed. Each phase is a scene of its
// own, so a new tag or a new freed size redraws without replaying anything. Laid out at
// 250 × 240 and scaled by k to fit; one accessibility element with a spoken label.
Item {
    id: root

    // "idle", "scanning" or "done".
    property string phase: "idle"
    property real freedBytes: 0
    property string idleTag: ""
    property bool reduceMotion: LFMotion.reducesIdleMotion

    readonly property var vivuvarColors: ["#E27628", "#4A82EA", "#2DA868", "#9160E6"]
    // x, y and size of each vivuvar, by colour.
    readonly property var vivuvarSpots: [Qt.vector3d(20, -150, 20), Qt.vector3d(210, -170, 16),
        Qt.vector3d(190, -210, 13), Qt.vector3d(40, -200, 14)]
    // x, size and colour of each idle light.
    readonly property var idleLights: [{ x: 48, size: 22, color: "#C4A8F5" }, { x: 150, size: 28, color: "#9160E6" },
        { x: 96, size: 20, color: "#4A82EA" }, { x: 182, size: 22, color: "#C4A8F5" }]
    readonly property var paperLineWidths: [70, 110, 92]

    implicitWidth: 250
    implicitHeight: 240
    Accessible.role: Accessible.Graphic
    readonly property string accessibilityLabel: SmartScanText.folderLabel(phase, idleTag, freedBytes)
    Accessible.name: accessibilityLabel

    LFColor { id: backDark; builder: LFColor.DeskTintedStrong; light: "#2A2A2E" }
    LFColor { id: topDark; builder: LFColor.DeskTintedStrong; light: "#5A5A62" }
    LFColor { id: bottomDark; builder: LFColor.DeskTintedStrong; light: "#3A3A40" }
    LFColor { id: tickGreen; builder: LFColor.DeskTinted; light: "#167A47" }

    readonly property var palette: LFTheme.dark ? [backDark.value, topDark.value, bottomDark.value]
                                                : ["#2A2A2E", "#5A5A62", "#3A3A40"]

    LivingFolderCanvas {
        anchors.fill: parent
        base: Qt.size(250, 240)
        Accessible.ignored: true
        scene: Component {
            Item {
                id: canvas

                property real k: 1

                // A new scene for each phase; its flags start false and are set once.
                ComponentInstance {
                    anchors.fill: parent
                    component: root.phase === "scanning" ? scanningScene : root.phase === "done" ? doneScene : idleScene
                    prepare: made => { made.k = Qt.binding(() => canvas.k) }
                }
            }
        }
    }

    Component { id: idleScene; Scene { scenePhase: "idle" } }
    Component { id: scanningScene; Scene { scenePhase: "scanning" } }
    Component { id: doneScene; Scene { scenePhase: "done" } }

    component Scene: Item {
        id: scene

        property string scenePhase
        property real k: 1
        property bool glowing: false
        property bool leaning: false
        property bool swept: false
        property bool orbiting: false
        property bool burst: false
        readonly property bool still: root.reduceMotion

        objectName: "vivuvarScene_" + scenePhase
        anchors.fill: parent

        Component.onCompleted: {
            if (scenePhase === "done") {
                if (still)
                    burst = true
                else
                    burstLater.start()
            } else if (!still) {
                if (scenePhase === "scanning") {
                    swept = true
                    orbiting = true
                } else {
                    glowing = true
                    leaning = true
                }
            }
        }

        // The burst's spring waits 0.3 s.
        SequentialAnimation {
            id: burstLater
            PauseAnimation { duration: 300 }
            ScriptAction { script: scene.burst = true }
        }

        property real burstShown: burst ? 1 : 0
        Behavior on burstShown {
            enabled: !scene.still
            SpringAnimation { spring: 3.5; damping: 0.3; epsilon: 0.005 }
        }
        property real breath: 0
        SequentialAnimation on breath {
            running: scene.glowing
            loops: Animation.Infinite
            NumberAnimation { from: 0; to: 1; duration: 2000; easing.type: Easing.InOutQuad }
            NumberAnimation { from: 1; to: 0; duration: 2000; easing.type: Easing.InOutQuad }
        }
        property real lean: 0
        SequentialAnimation on lean {
            running: scene.leaning
            loops: Animation.Infinite
            NumberAnimation { from: 0; to: 11; duration: 2750; easing.type: Easing.InOutQuad }
            NumberAnimation { from: 11; to: 0; duration: 2750; easing.type: Easing.InOutQuad }
        }
        property real sweep: 0
        NumberAnimation on sweep {
            running: scene.swept
            loops: Animation.Infinite
            from: 0
            to: 1
            duration: 2400
        }
        property real turn: 0
        NumberAnimation on turn {
            running: scene.orbiting
            loops: Animation.Infinite
            from: 0
            to: 360
            duration: 8000
        }

        StandardLivingFolder {
            objectName: "vivuvarLivingFolder"
            y: scene.height - height
            k: scene.k
            palette: root.palette
            glow: "#6F6FB8"
            glowOpacity: 0.35
            frontLean: scene.lean
            inner: Component {
                Item {
                    id: inside

                    property real k: 1

                    FolderPaper {
                        x: 41 * inside.k
                        y: inside.height - height - 70 * inside.k
                        k: inside.k
                        paperWidth: 170
                        paperHeight: 120
                        padding: 16
                        rotation: -4

                        Column {
                            spacing: 8 * inside.k
                            Repeater {
                                model: root.paperLineWidths
                                delegate: Rectangle {
                                    required property real modelData
                                    width: modelData * inside.k
                                    height: 6 * inside.k
                                    radius: height / 2
                                    color: "#E6E6E1"
                                }
                            }
                        }
                    }
                    Repeater {
                        model: scene.scenePhase === "idle" && !scene.still ? root.idleLights : []
                        delegate: IdleLight {
                            k: inside.k
                            ground: inside.height
                        }
                    }
                }
            }
            front: Component {
                Item {
                    id: face

                    property real k: 1

                    clip: true

                    Rectangle {
                        objectName: "lightBand"
                        visible: scene.scenePhase === "scanning" && !scene.still
                        width: 60 * face.k
                        height: 180 * face.k
                        anchors.verticalCenter: parent.verticalCenter
                        x: face.width / 2 - width / 2 + (-190 + 380 * scene.sweep) * face.k
                        rotation: 20
                        gradient: Gradient {
                            orientation: Gradient.Horizontal
                            GradientStop { position: 0; color: "transparent" }
                            GradientStop { position: 0.5; color: Qt.rgba(1, 1, 1, 0.35) }
                            GradientStop { position: 1; color: "transparent" }
                        }
                    }
                    LFSymbol {
                        objectName: "frontVivuvar"
                        anchors.centerIn: parent
                        visible: scene.scenePhase !== "done"
                        name: "vivuvar"
                        pointSize: 34 * face.k
                        weight: Font.Bold
                        color: Qt.rgba(1, 1, 1, 0.9)
                        opacity: scene.scenePhase === "scanning" ? 1 : 0.45 + 0.55 * scene.breath
                        scale: scene.scenePhase === "scanning" ? 1 : 0.9 + 0.15 * scene.breath
                    }
                    Rectangle {
                        objectName: "doneCheck"
                        visible: scene.scenePhase === "done"
                        anchors.centerIn: parent
                        width: 46 * face.k
                        height: width
                        radius: width / 2
                        color: "white"
                        scale: Math.max(0.01, scene.burstShown)
                        opacity: scene.burstShown

                        LFSymbol {
                            anchors.centerIn: parent
                            name: "checkmark"
                            pointSize: 21 * face.k
                            weight: Font.Black
                            color: tickGreen.value
                        }
                    }
                }
            }
            overlay: Component {
                Item {
                    id: over

                    property real k: 1

                    // The idle tag, made only when there is one.
                    Loader {
                        active: scene.scenePhase === "idle" && root.idleTag.length > 0
                        x: 18 * over.k
                        y: over.height - height + 6 * over.k
                        width: 250 * over.k
                        height: item ? item.height : 0
                        sourceComponent: Item {
                            width: 250 * over.k
                            height: tag.height

                            FolderTag {
                                id: tag
                                objectName: "idleTag"
                                x: parent.width - width
                                k: over.k
                                text: root.idleTag
                                tilt: -5
                            }
                        }
                    }
                    // The orbit while scanning.
                    Item {
                        objectName: "vivuvarOrbit"
                        visible: scene.scenePhase === "scanning" && !scene.still
                        width: 250 * over.k
                        height: 240 * over.k
                        anchors.horizontalCenter: parent.horizontalCenter
                        y: over.height - height - 10 * over.k
                        rotation: scene.turn

                        Repeater {
                            model: parent.visible ? root.vivuvarColors.length : 0
                            delegate: FolderVivuvar {
                                required property int index
                                k: over.k
                                size: root.vivuvarSpots[index].z
                                color: root.vivuvarColors[index]
                                delay: 0.3 * index
                                x: parent.width / 2 + root.vivuvarSpots[index].x * over.k - width / 2
                                y: parent.height / 2 + root.vivuvarSpots[index].y * over.k - height / 2 + 120 * over.k
                            }
                        }
                    }
                    // The burst and the note when done.
                    Repeater {
                        model: scene.scenePhase === "done" ? root.vivuvarColors.length : 0
                        delegate: LFSymbol {
                            required property int index
                            name: "vivuvar"
                            pointSize: root.vivuvarSpots[index].z * over.k
                            weight: Font.Bold
                            color: root.vivuvarColors[index]
                            x: root.vivuvarSpots[index].x * over.k
                            y: over.height - height + root.vivuvarSpots[index].y * over.k
                            scale: Math.max(0.01, scene.burstShown)
                            opacity: scene.burstShown
                        }
                    }
                    FolderDoneNote {
                        objectName: "doneNote"
                        visible: scene.scenePhase === "done"
                        x: -40 * over.k + over.width - width
                        y: over.height - height - 150 * over.k
                        k: over.k
                        tilt: -6
                        noteWidth: 104
                        needsAttention: false
                        text: SmartScanText.folderNote(root.freedBytes)
                        opacity: scene.burstShown
                    }
                }
            }
        }
    }

    // One light rising out of the idle folder, again every 6.4 s, after its turn.
    component IdleLight: Item {
        id: light

        required property int index
        required property var modelData
        property real k: 1
        property real ground: 0
        property real progress: 0

        readonly property real eased: 1 - (1 - progress) * (1 - progress)

        width: modelData.size * k
        height: width
        x: (modelData.x + 8 * eased) * k
        y: ground - height - (104 + 92 * eased) * k
        scale: 0.4 + 0.65 * eased
        rotation: 35 * eased
        opacity: progress <= 0 || progress >= 0.8 ? 0
               : progress < 0.18 ? progress / 0.18
               : progress < 0.55 ? 1 - 0.1 * (progress - 0.18) / 0.37
               : (0.8 - progress) * 4 * 0.9

        NumberAnimation on progress {
            id: rise
            running: false
            loops: Animation.Infinite
            from: 0
            to: 1
            duration: 6400
        }
        Timer {
            interval: 1600 * light.index
            running: true
            onTriggered: rise.start()
        }

        VivuvarShape {
            anchors.fill: parent
            color: light.modelData.color
        }
    }
}
