pragma ComponentBehavior: Bound
import QtQuick
import Corvane.UI
import Corvane.Tools.Developer

// The Developer Files folder: a blue folder (dark grey in the dark) with a sheet of code inside
// and a "DerivedData" front with a build bar. Idle, a caret blinks and a paper tag may tell of
// the last scan; scanning, the code lines type themselves and the bar fills (or sweeps when the
// progress is unknown); done, the sheet reads "✓ Clean build", a note tells the space cleared
// and a check springs in. Laid out at 250 × 240 and scaled by k to fit. A change of phase kind
// builds the scene afresh; a new fraction while scanning keeps it and moves the bar.
Item {
    id: root

    enum Phase { Idle, Scanning, Done }

    property int phase: CompilingFolder.Idle
    // While scanning: whether the progress is known, and how far it is (a number or NaN).
    property bool hasFraction: false
    property real fraction: 0
    property real freedBytes: 0
    // The last-scan tag of the idle page; empty for none.
    property string idleTag: ""
    property bool reduceMotion: LFMotion.reducesIdleMotion
    // Set by the page's hero folder slot.
    property real folderInsideDrop: 0
    property bool folderTagHidden: false

    readonly property string phaseKey: phase === CompilingFolder.Done ? "done"
                                     : phase === CompilingFolder.Scanning ? (hasFraction ? "scan" : "loop")
                                     : "idle"
    readonly property string accessibilityLabel: phase === CompilingFolder.Scanning ? "Scanning developer files"
                                               : phase === CompilingFolder.Done ? CompilingFolderArt.clearedText(freedBytes)
                                               : idleTag.length > 0 ? "Developer Files folder, " + idleTag
                                               : "Developer Files folder"

    implicitWidth: 250
    implicitHeight: 240
    Accessible.role: Accessible.Graphic
    Accessible.name: accessibilityLabel

    LFColor { id: backLight; builder: LFColor.DeskTinted; light: "#1C47A0" }
    LFColor { id: topLight; builder: LFColor.DeskTinted; light: "#3470E4" }
    LFColor { id: bottomLight; builder: LFColor.DeskTinted; light: "#2459C8" }
    LFColor { id: backDark; builder: LFColor.DeskTintedStrong; light: "#2A2A2E" }
    LFColor { id: topDark; builder: LFColor.DeskTintedStrong; light: "#5A5A62" }
    LFColor { id: bottomDark; builder: LFColor.DeskTintedStrong; light: "#3A3A40" }
    LFColor { id: caretColour; builder: LFColor.DeskTinted; light: "#2459C8" }
    LFColor { id: doneGreen; builder: LFColor.DeskTinted; light: "#167A47" }

    readonly property var palette: LFTheme.dark ? [backDark.value, topDark.value, bottomDark.value]
                                                : [backLight.value, topLight.value, bottomLight.value]

    // The five code lines: width fraction, indent, colour.
    readonly property var codeLines: [
        { fraction: 0.5, indent: 0, colour: "#C9D8F8" },
        { fraction: 0.8, indent: 0, colour: "#E6E6E1" },
        { fraction: 0.4, indent: 16, colour: "#F6D2B5" },
        { fraction: 0.6, indent: 16, colour: "#E6E6E1" },
        { fraction: 0.45, indent: 0, colour: "#CFE9D9" }
    ]

    onPhaseKeyChanged: canvas.rebuildScene()

    LivingFolderCanvas {
        id: canvas
        objectName: "compilingCanvas"
        anchors.fill: parent
        base: Qt.size(250, 240)
        Accessible.ignored: true

        signal rebuildScene()

        scene: Component {
            Item {
                id: holder

                property real k: 1

                ComponentInstance {
                    id: sceneInstance
                    anchors.fill: parent
                    component: sceneComponent
                    prepare: made => { made.k = Qt.binding(() => holder.k) }
                    Connections {
                        target: canvas
                        function onRebuildScene() { sceneInstance.rebuild() }
                    }
                }
            }
        }
    }

    Component {
        id: sceneComponent

        Item {
            id: scene

            property real k: 1
            // Fixed for the scene's life: a new kind of phase builds a new scene.
            readonly property string key: root.phaseKey
            property bool checkShown: false

            objectName: "compilingScene-" + key

            Component.onCompleted: {
                if (key !== "done")
                    return
                if (root.reduceMotion)
                    checkShown = true
                else
                    checkSpring.start()
            }

            SequentialAnimation {
                id: checkSpring
                PauseAnimation { duration: 350 }
                PropertyAction { target: scene; property: "checkShown"; value: true }
            }

            LFColor { id: glowColour; builder: LFColor.DeskTinted; light: "#2459C8" }

            StandardLivingFolder {
                objectName: "compilingLivingFolder"
                y: scene.height - height
                k: scene.k
                palette: root.palette
                glow: glowColour.value
                glowOpacity: 0.4
                frontLean: 0
                drop: root.folderInsideDrop
                inner: Component {
                    Item {
                        id: inside

                        property real k: 1

                        FolderPaper {
                            objectName: "codeSheet"
                            x: 29 * inside.k
                            y: inside.height - height - 70 * inside.k
                            k: inside.k
                            paperWidth: 190
                            paperHeight: 130
                            padding: 14
                            rotation: -3

                            SheetContent {
                                k: inside.k
                                width: parent.width
                                height: parent.height
                            }
                        }
                    }
                }
                front: Component {
                    Item {
                        id: frontSide

                        property real k: 1

                        LFText {
                            objectName: "derivedDataLabel"
                            x: 24 * frontSide.k
                            y: 24 * frontSide.k
                            text: "DerivedData"
                            textFormat: Text.PlainText
                            size: 13 * frontSide.k
                            weight: Font.DemiBold
                            family: LFTheme.monoFamily
                            color: Qt.rgba(1, 1, 1, 0.88)
                        }
                        BuildBar {
                            x: 24 * frontSide.k
                            y: frontSide.height - height - 26 * frontSide.k
                            k: frontSide.k
                        }
                    }
                }
                overlay: Component {
                    Item {
                        id: markers

                        property real k: 1

                        Item {
                            x: 29 * markers.k
                            y: markers.height - height + 4 * markers.k
                            width: 240 * markers.k
                            height: tag.height
                            visible: scene.key === "idle" && root.idleTag.length > 0

                            FolderTag {
                                id: tag
                                objectName: "idleTag"
                                x: parent.width - width
                                k: markers.k
                                text: root.idleTag
                                tilt: -5
                                tagHidden: root.folderTagHidden
                            }
                        }
                        FolderDoneNote {
                            objectName: "doneNote"
                            visible: scene.key === "done"
                            x: -35 * markers.k
                            // Clear above the sheet's "Clean build" line.
                            y: markers.height - height - 186 * markers.k
                            k: markers.k
                            text: CompilingFolderArt.clearedText(root.freedBytes)
                            tilt: -6
                            noteWidth: 104
                            needsAttention: false
                        }
                        FolderDoneCheck {
                            id: check
                            objectName: "doneCheck"
                            visible: scene.key === "done"
                            x: 221 * markers.k
                            y: markers.height - height - 120 * markers.k
                            k: markers.k
                            shown: scene.checkShown
                            property real grown: scene.checkShown ? 1 : 0
                            scale: Math.max(grown, 0.01)
                            opacity: grown > 0.01 ? 1 : 0
                            readonly property var spring: LFMotion.spring(0.45, 0.55)
                            Behavior on grown {
                                enabled: !root.reduceMotion
                                SpringAnimation { spring: check.spring.spring; damping: check.spring.damping; epsilon: 0.001 }
                            }
                        }
                    }
                }
            }
        }
    }

    // What the sheet holds: code lines (typing while scanning) and the caret, or the clean build.
    component SheetContent: Item {
        id: sheet

        property real k: 1
        readonly property string key: root.phaseKey

        Column {
            id: lines
            visible: sheet.key !== "done"
            spacing: 8 * sheet.k

            Repeater {
                model: root.codeLines
                delegate: Item {
                    id: line

                    required property int index
                    required property var modelData
                    readonly property bool types: sheet.key !== "idle" && !root.reduceMotion
                    // How much of the line shows, 0 to 1.
                    property real shown: 1

                    objectName: "codeLine" + index
                    width: 162 * sheet.k
                    height: 6 * sheet.k

                    Item {
                        objectName: "codeLineMask"
                        x: line.modelData.indent * sheet.k
                        width: line.modelData.fraction * (162 - line.modelData.indent) * sheet.k * (line.types ? line.shown : 1)
                        height: parent.height
                        clip: true

                        Rectangle {
                            width: line.modelData.fraction * (162 - line.modelData.indent) * sheet.k
                            height: parent.height
                            radius: height / 2
                            color: line.modelData.colour
                        }
                    }

                    SequentialAnimation {
                        running: line.types
                        loops: Animation.Infinite
                        PropertyAction { target: line; property: "shown"; value: 0 }
                        PauseAnimation { duration: 300 * line.index + 1 }
                        NumberAnimation { target: line; property: "shown"; from: 0; to: 1; duration: 1200 }
                        PauseAnimation { duration: 1200 - 300 * line.index + 1 }
                    }
                }
            }
        }

        BlinkingCaret {
            visible: sheet.key === "idle"
            x: 77.9 * sheet.k
            y: lines.height - height + 3 * sheet.k
            k: sheet.k
            blinks: !root.reduceMotion
        }

        Column {
            visible: sheet.key === "done"
            spacing: 8 * sheet.k

            LFText {
                objectName: "cleanBuildLabel"
                text: "✓ Clean build"
                textFormat: Text.PlainText
                size: 13 * sheet.k
                weight: Font.DemiBold
                family: LFTheme.monoFamily
                color: doneGreen.value
            }
            Item {
                width: 162 * sheet.k
                height: 6 * sheet.k
                Rectangle {
                    width: 97.2 * sheet.k
                    height: parent.height
                    radius: height / 2
                    color: "#E6E6E1"
                }
            }
        }
    }

    // Lit, then dark and lit again every 0.55 seconds while it blinks.
    component BlinkingCaret: Rectangle {
        id: caret

        property real k: 1
        property bool blinks: true
        property bool lit: true

        objectName: "caret"
        width: 2.5 * k
        height: 12 * k
        radius: k
        color: caretColour.value
        opacity: lit ? 1 : 0

        onBlinksChanged: lit = true
        SequentialAnimation {
            running: caret.blinks && caret.visible
            loops: Animation.Infinite
            onStopped: caret.lit = true
            PauseAnimation { duration: 550 }
            PropertyAction { target: caret; property: "lit"; value: false }
            PauseAnimation { duration: 550 }
            PropertyAction { target: caret; property: "lit"; value: true }
        }
    }

    // The build bar: a dark track and a white fill that follows the scan.
    component BuildBar: Item {
        id: bar

        property real k: 1
        readonly property string key: root.phaseKey
        // The sweep of unknown progress, 0.08 to 0.96 of the track.
        property real sweep: 0.08
        readonly property var barSpring: LFMotion.spring(0.45, 0.82)

        width: 200 * k
        height: 10 * k

        Rectangle {
            objectName: "barTrack"
            anchors.fill: parent
            radius: height / 2
            color: Qt.rgba(0, 0, 0, 0.2)
        }
        Item {
            id: fillClip
            objectName: "barFill"
            visible: bar.key !== "idle"
            height: parent.height
            clip: true
            width: bar.key === "done" ? 200 * bar.k
                 : bar.key === "scan" ? 200 * bar.k * CompilingFolderArt.barFill(root.fraction)
                 : root.reduceMotion ? 100 * bar.k
                 : 200 * bar.k * bar.sweep
            Behavior on width {
                enabled: bar.key === "scan" && !root.reduceMotion
                SpringAnimation { spring: bar.barSpring.spring; damping: bar.barSpring.damping; epsilon: 0.01 }
            }

            Rectangle {
                width: bar.key === "loop" && !root.reduceMotion ? 200 * bar.k : fillClip.width
                height: parent.height
                radius: height / 2
                color: Qt.rgba(1, 1, 1, 0.92)
            }
        }
        SequentialAnimation {
            running: bar.key === "loop" && !root.reduceMotion
            loops: Animation.Infinite
            NumberAnimation { target: bar; property: "sweep"; from: 0.08; to: 0.96; duration: 3400; easing.type: Easing.InOutCubic }
        }
    }
}
