import QtQuick
import Corvane.UI
import Corvane.Tools.LargeFiles

// The Large & Old Files folder: a teal folder (charcoal in the dark) stuffed so full that a
// lined note, a photo with a face and a ".zip" paper stick out of it. Idle, it rests and the
// ".zip" paper wiggles every five seconds; a paper tag may hang at the bottom right. Scanning,
// it swells and shrinks, the photo wakes and hops out and back every 2.4 s, and burst marks
// flash at the top of each hop. Done, it settles with two plain papers left, a check pops in
// and a note tells how much lighter it became (or what the page has to say instead, such as how
// many files stayed). Each phase gets a fresh scene, so its motion
// starts anew; a new byte count while done keeps the scene. With motion reduced nothing moves:
// scanning stands half swollen, done is settled at once. Drawn at 250 × 240, scaled by k, and
// one picture for assistive technology.
Item {
    id: root

    enum Phase { Idle, Scanning, Done }

    property int phase: BurstingFolder.Idle
    property real freedBytes: 0
    // The idle tag's text; undefined or null for no tag.
    property var idleTag: undefined
    // The done note's text in place of how much lighter it became; undefined or null for that.
    property var doneNote: undefined
    property bool reduceMotion: LFMotion.reducesIdleMotion
    // Set by the page's hero folder slot: the stuffing sinks and fades as it rises.
    property real folderInsideDrop: 0
    property bool folderTagHidden: false

    readonly property string sceneKey: phase === BurstingFolder.Done ? "done"
                                     : phase === BurstingFolder.Scanning ? "scan" : "idle"
    readonly property bool hasIdleTag: idleTag !== undefined && idleTag !== null
    readonly property string accessibilityLabel: LargeOldViews.folderLabel(phase, hasIdleTag ? idleTag : null,
                                                                           freedBytes)
    readonly property color ink: "#1A1A1C"

    implicitWidth: 250
    implicitHeight: 240
    Accessible.role: Accessible.Graphic
    Accessible.name: accessibilityLabel

    LFColor { id: backLight; builder: LFColor.DeskTinted; light: "#08585A" }
    LFColor { id: topLight; builder: LFColor.DeskTinted; light: "#138C8A" }
    LFColor { id: bottomLight; builder: LFColor.DeskTinted; light: "#0D7474" }
    LFColor { id: backDark; builder: LFColor.DeskTintedStrong; light: "#2A2A2E" }
    LFColor { id: topDark; builder: LFColor.DeskTintedStrong; light: "#5A5A62" }
    LFColor { id: bottomDark; builder: LFColor.DeskTintedStrong; light: "#3A3A40" }
    LFColor { id: teal; builder: LFColor.DeskTinted; light: "#0D7474" }

    readonly property var palette: LFTheme.dark ? [backDark.value, topDark.value, bottomDark.value]
                                                : [backLight.value, topLight.value, bottomLight.value]

    LivingFolderCanvas {
        id: canvas
        objectName: "burstingCanvas"
        anchors.fill: parent
        base: Qt.size(250, 240)
        Accessible.ignored: true
        // Keyed by the phase: a new key is a new scene with fresh state.
        scene: root.sceneKey === "done" ? doneScene : root.sceneKey === "scan" ? scanScene : idleScene
    }

    Component { id: idleScene; BurstingScene { kind: "idle" } }
    Component { id: scanScene; BurstingScene { kind: "scan" } }
    Component { id: doneScene; BurstingScene { kind: "done" } }

    component BurstingScene: Item {
        id: scene

        property real k: 1
        property string kind: "idle"
        // 0 to 1: how far the folder is swollen.
        property real bulge: 0
        property bool settled: false
        property bool checkShown: false
        // Follows settled under its spring; the shape changes along it.
        property real settling: settled ? 1 : 0
        Behavior on settling {
            enabled: !root.reduceMotion
            SpringAnimation { spring: scene.settleSpring.spring; damping: scene.settleSpring.damping; epsilon: 0.002 }
        }
        readonly property var settleSpring: LFMotion.spring(0.7, 0.7)
        readonly property int phaseNumber: kind === "done" ? 2 : kind === "scan" ? 1 : 0
        readonly property var shape: LargeOldViews.folderShape(phaseNumber, bulge, settling)
        readonly property real drop: root.folderInsideDrop
        readonly property bool moving: !root.reduceMotion
        readonly property real ground: height

        objectName: "burstingScene-" + kind

        // Read once, when the scene comes into view.
        Component.onCompleted: {
            if (kind === "scan") {
                if (root.reduceMotion)
                    bulge = 0.5
                else
                    swelling.start()
            } else if (kind === "done") {
                if (root.reduceMotion) {
                    settled = true
                    checkShown = true
                } else {
                    settleLater.start()
                    checkLater.start()
                }
            }
        }
        SequentialAnimation {
            id: swelling
            loops: Animation.Infinite
            NumberAnimation { target: scene; property: "bulge"; to: 1; duration: 1000; easing.type: Easing.InOutQuad }
            NumberAnimation { target: scene; property: "bulge"; to: 0; duration: 1000; easing.type: Easing.InOutQuad }
        }
        // Both delays count from the moment the scene is first shown.
        SequentialAnimation {
            id: settleLater
            PauseAnimation { duration: 200 }
            PropertyAction { target: scene; property: "settled"; value: true }
        }
        SequentialAnimation {
            id: checkLater
            PauseAnimation { duration: 800 }
            PropertyAction { target: scene; property: "checkShown"; value: true }
        }

        FolderGlow {
            objectName: "burstingGlow"
            x: 7 * scene.k
            y: scene.ground - height + 14 * scene.k
            k: scene.k
            color: teal.value
            glowOpacity: 0.4
        }

        FolderBackShape {
            objectName: "backPanel"
            readonly property real basePanelHeight: scene.shape.panelHeight
            x: 5 * scene.k
            width: 240 * scene.k
            height: (200 + 10 * scene.shape.swell) * scene.k
            y: scene.ground - height
            panelHeight: basePanelHeight * scene.k
            k: scene.k
            color: root.palette[0]
        }

        Item {
            id: stuffing
            objectName: "stuffing"
            readonly property real k: scene.k
            width: scene.width
            height: scene.height
            y: 80 * scene.drop * scene.k
            opacity: 1 - scene.drop

            readonly property real lift: scene.shape.lift
            readonly property bool full: !(scene.kind === "done" && scene.settled)

            Placed {
                objectName: "linedNote"
                visible: stuffing.full
                offset: Qt.point(24, -84 - stuffing.lift)
                turn: -12

                FolderPaper {
                    k: scene.k
                    paperWidth: 110
                    paperHeight: 124
                    padding: 12

                    Column {
                        spacing: 8 * scene.k
                        Repeater {
                            model: [60, 43, 69]
                            delegate: PaperLine { required property var modelData; length: modelData }
                        }
                    }
                }
            }

            Placed {
                id: photo
                objectName: "photoPaper"
                visible: stuffing.full
                offset: Qt.point(69, -90 - stuffing.lift)
                turn: 3

                // The hop: turned by angle about the centre, then moved.
                readonly property bool hops: scene.kind === "scan" && scene.moving
                property real hopX: 0
                property real hopY: 0
                property real hopAngle: 0
                hop: Qt.point(hopX, hopY)
                hopTurn: hopAngle

                FolderPaper {
                    k: scene.k
                    paperWidth: 116
                    paperHeight: scene.kind === "scan" ? 136 : 130
                    padding: 10

                    Column {
                        width: parent.width
                        spacing: 0

                        Rectangle {
                            objectName: "landscape"
                            width: parent.width
                            height: 66 * scene.k
                            radius: 6 * scene.k
                            gradient: Gradient {
                                GradientStop { position: 0; color: "#9FC4F0" }
                                GradientStop { position: 0.7; color: "#F3D9B1" }
                                GradientStop { position: 0.701; color: "#8DBF84" }
                                GradientStop { position: 1; color: "#8DBF84" }
                            }
                        }
                        Item {
                            width: parent.width
                            height: 12 * scene.k + face.height

                            FolderFace {
                                id: face
                                objectName: "photoFace"
                                x: (parent.width - width) / 2
                                y: 12 * scene.k
                                mood: scene.kind === "scan" ? "awake" : "asleep"
                                k: scene.k
                                eyeGap: 16
                                showsMouth: true
                                color: root.ink
                            }
                        }
                    }
                }

                ParallelAnimation {
                    objectName: "hopAnimation"
                    running: photo.hops
                    loops: Animation.Infinite
                    SequentialAnimation {
                        PauseAnimation { duration: 1320 }
                        NumberAnimation { target: photo; property: "hopY"; to: -52; duration: 360; easing.type: Easing.OutQuad }
                        NumberAnimation { target: photo; property: "hopY"; to: 4; duration: 360; easing.type: Easing.InOutQuad }
                        NumberAnimation { target: photo; property: "hopY"; to: 0; duration: 360; easing.type: Easing.InOutQuad }
                    }
                    SequentialAnimation {
                        PauseAnimation { duration: 1320 }
                        NumberAnimation { target: photo; property: "hopX"; to: 6; duration: 360; easing.type: Easing.InOutQuad }
                        NumberAnimation { target: photo; property: "hopX"; to: 0; duration: 720; easing.type: Easing.InOutQuad }
                    }
                    SequentialAnimation {
                        PauseAnimation { duration: 1320 }
                        NumberAnimation { target: photo; property: "hopAngle"; to: -10; duration: 360; easing.type: Easing.InOutQuad }
                        NumberAnimation { target: photo; property: "hopAngle"; to: 2; duration: 360; easing.type: Easing.InOutQuad }
                        NumberAnimation { target: photo; property: "hopAngle"; to: 0; duration: 360; easing.type: Easing.InOutQuad }
                    }
                }
            }

            Placed {
                id: zip
                objectName: "zipPaper"
                visible: stuffing.full
                offset: Qt.point(124, -80 - stuffing.lift)
                turn: 12

                // The wiggle turns the paper about its bottom centre.
                readonly property bool wiggles: scene.kind === "idle" && scene.moving
                property real wiggle: 0
                footTurn: wiggle

                FolderPaper {
                    k: scene.k
                    paperWidth: 104
                    paperHeight: 118
                    padding: 12

                    Column {
                        spacing: 8 * scene.k

                        Text {
                            objectName: "zipLabel"
                            text: qsTr(".zip")
                            textFormat: Text.PlainText
                            font.pixelSize: Math.max(1, 18 * scene.k)
                            font.weight: Font.Bold
                            font.family: LFTheme.monoFamily
                            color: teal.value
                        }
                        PaperLine { length: 48 }
                    }
                }

                SequentialAnimation {
                    objectName: "wiggleAnimation"
                    running: zip.wiggles
                    loops: Animation.Infinite
                    PauseAnimation { duration: 3600 }
                    NumberAnimation { target: zip; property: "wiggle"; to: 5; duration: 200; easing.type: Easing.InOutQuad }
                    NumberAnimation { target: zip; property: "wiggle"; to: -4; duration: 200; easing.type: Easing.InOutQuad }
                    NumberAnimation { target: zip; property: "wiggle"; to: 3; duration: 200; easing.type: Easing.InOutQuad }
                    NumberAnimation { target: zip; property: "wiggle"; to: 0; duration: 200; easing.type: Easing.InOutQuad }
                    PauseAnimation { duration: 600 }
                }
            }

            // Only while scanning with motion: not built at all otherwise.
            Loader {
                objectName: "burstMarksLoader"
                active: scene.kind === "scan" && scene.moving
                x: 45 * scene.k
                y: scene.ground - 40 * scene.k - 200 * scene.k
                sourceComponent: BurstMarks { k: scene.k }
            }

            Placed {
                objectName: "plainPaperBack"
                visible: !stuffing.full
                offset: Qt.point(45, -56)
                turn: -2

                FolderPaper { k: scene.k; paperWidth: 160; paperHeight: 96; padding: 12 }
            }
            Placed {
                objectName: "plainPaperFront"
                visible: opacity > 0
                opacity: stuffing.full ? 0 : 1
                Behavior on opacity { enabled: scene.moving; NumberAnimation { duration: 250 } }
                offset: Qt.point(49, -62)
                turn: 2

                FolderPaper { k: scene.k; paperWidth: 156; paperHeight: 96; padding: 12 }
            }
        }

        FolderFront {
            objectName: "idleFront"
            visible: scene.kind === "idle"
            x: 1 * scene.k
            y: scene.ground - height
            k: scene.k
            palette: root.palette
            frontWidth: 248
            frontHeight: 118
        }

        // The swelling front: a frame 250 × 140 whose body bulges upward and outward.
        Item {
            id: swollen
            objectName: "swellingFront"
            visible: scene.kind !== "idle"
            width: 250 * scene.k
            height: 140 * scene.k
            y: scene.ground - height

            readonly property real frontWidth: scene.shape.frontWidth
            readonly property real frontHeight: scene.shape.frontHeight
            readonly property real topRadius: scene.shape.frontTopRadius

            LFShadow {
                x: (parent.width - width) / 2
                y: parent.height - height + 12 * scene.k
                width: 228 * scene.k
                height: 110 * scene.k
                cornerRadius: 22 * scene.k
                radius: 14 * scene.k
                color: Qt.rgba(0, 0, 0, 0.3)
            }
            FolderFrontShape {
                objectName: "frontBody"
                anchors.fill: parent
                frontWidth: swollen.frontWidth * scene.k
                frontHeight: swollen.frontHeight * scene.k
                topRadius: swollen.topRadius * scene.k
                bottomRadius: 22 * scene.k
                fillGradient: LFPathGradient {
                    x1: 0
                    y1: swollen.height - swollen.frontHeight * scene.k
                    x2: 0
                    y2: swollen.height
                    LFPathGradientStop { position: 0; color: root.palette[1] }
                    LFPathGradientStop { position: 1; color: root.palette[2] }
                }
            }
            FolderRimLight {
                x: (parent.width - width) / 2
                y: parent.height - height
                width: swollen.frontWidth * scene.k
                height: swollen.frontHeight * scene.k
                cornerRadius: swollen.topRadius * scene.k
                lineWidth: Math.max(scene.k, 1)
            }
        }

        Item {
            objectName: "marks"
            readonly property real k: scene.k
            width: scene.width
            height: scene.height
            opacity: 1 - scene.drop

            // A box 250 wide with the tag at its trailing edge.
            Item {
                visible: scene.kind === "idle" && root.hasIdleTag
                x: 22 * scene.k
                y: scene.ground - height + 6 * scene.k
                width: 250 * scene.k
                height: tag.height

                FolderTag {
                    id: tag
                    objectName: "idleTag"
                    x: parent.width - width
                    k: scene.k
                    text: root.hasIdleTag ? String(root.idleTag) : ""
                    tilt: -6
                    tagHidden: root.folderTagHidden
                }
            }
            Placed {
                visible: scene.kind === "done"
                offset: Qt.point(214, -98)

                FolderDoneCheck {
                    objectName: "doneCheck"
                    k: scene.k
                    shown: scene.checkShown
                }
            }
            Placed {
                objectName: "doneNotePlace"
                visible: scene.kind === "done"
                offset: Qt.point(170, -170)
                opacity: scene.checkShown ? 1 : 0
                Behavior on opacity { enabled: scene.moving; NumberAnimation { duration: 300 } }

                FolderDoneNote {
                    objectName: "doneNote"
                    k: scene.k
                    text: root.doneNote !== undefined && root.doneNote !== null ? String(root.doneNote)
                                                                                 : root.accessibilityLabel
                    tilt: 6
                    noteWidth: 104
                    needsAttention: false
                }
            }
        }
    }

    // One paper of the scene, its bottom-leading corner placed like FolderPlaced's, turned by
    // turn about its centre; hop moves it and hopTurn turns it about its centre, footTurn
    // about its bottom centre.
    component Placed: Item {
        id: placed

        default property alias content: holder.data
        property point offset: Qt.point(0, 0)
        property real turn: 0
        property point hop: Qt.point(0, 0)
        property real hopTurn: 0
        property real footTurn: 0
        // Its layer's scale and height.
        readonly property real k: parent && parent.k !== undefined ? parent.k : 1
        readonly property real ground: parent ? parent.height : 0

        x: offset.x * k
        y: ground - height + offset.y * k
        width: holder.childrenRect.width
        height: holder.childrenRect.height
        transform: [
            Rotation { origin.x: placed.width / 2; origin.y: placed.height; angle: placed.footTurn },
            Rotation { origin.x: placed.width / 2; origin.y: placed.height / 2; angle: placed.turn + placed.hopTurn },
            Translate { x: placed.hop.x * placed.k; y: placed.hop.y * placed.k }
        ]

        Item {
            id: holder
        }
    }

    component PaperLine: Rectangle {
        property real length: 60
        width: length * canvas.k
        height: 6 * canvas.k
        radius: height / 2
        color: "#E6E6E1"
    }

    // Four short strokes above the folder that flash at the top of each hop.
    component BurstMarks: LFPaintedPath {
        id: marks

        property real k: 1
        property real flash: 0

        objectName: "burstMarks"
        width: 160 * k
        height: 40 * k
        opacity: flash

        SequentialAnimation {
            running: true
            loops: Animation.Infinite
            PropertyAction { target: marks; property: "flash"; value: 0 }
            PauseAnimation { duration: 1440 }
            NumberAnimation { target: marks; property: "flash"; to: 1; duration: 240 }
            NumberAnimation { target: marks; property: "flash"; to: 0; duration: 240 }
            PauseAnimation { duration: 480 }
        }

        strokeColor: "#85858B"
        strokeWidth: 2.4 * marks.k
        capStyle: Qt.RoundCap
        joinStyle: Qt.MiterJoin
        miterLimit: 10
        path: {
            const k = marks.k
            const line = (x1, y1, x2, y2) => "M " + x1 * k + " " + y1 * k + " L " + x2 * k + " " + y2 * k + " "
            return line(20, 30, 10, 18) + line(40, 22, 38, 6) + line(120, 22, 124, 6) + line(142, 30, 152, 18)
        }
    }
}
