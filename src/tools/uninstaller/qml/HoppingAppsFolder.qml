pragma ComponentBehavior: Bound
import QtQuick
import Qt5Compat.GraphicalEffects
import Corvane.UI

// The App Uninstaller's picture: a purple living folder holding four application icons
// (an empty rounded square where there is none). Idle, the icons stand still and a tag may
// hang at the right; loading, they hop left to right in a wave; done, the first icon
// shrinks away while a vivuvar and a note fade in. A new phase builds a fresh scene, so
// its motion starts from the beginning; a new note keeps the scene. Laid out at 250 × 240
// and scaled by k to fit.
Item {
    id: root

    enum Phase { Idle, Loading, Done }

    property int phase: HoppingAppsFolder.Idle
    // What the done phase says was removed.
    property string note: ""
    // Image sources of the icons in slot order; only the first four are drawn.
    property list<url> icons
    // The idle phase's tag; empty for none.
    property string idleTag: ""
    property bool reduceMotion: LFMotion.reducesIdleMotion
    // Set by the page's hero folder slot.
    property real folderInsideDrop: 0
    property bool folderTagHidden: false

    // The scene's identity: the same for every note.
    readonly property string identity: phase === HoppingAppsFolder.Loading ? "loading"
                                     : phase === HoppingAppsFolder.Done ? "done" : "idle"
    readonly property string accessibilityLabel: phase === HoppingAppsFolder.Loading ? "Reading your apps"
                                                : phase === HoppingAppsFolder.Done ? note
                                                : idleTag.length > 0 ? "Applications folder, " + idleTag
                                                : "Applications folder"
    // Where each slot stands, from the folder's bottom-left corner in base points.
    readonly property var slotPlaces: [
        { x: 14, bottom: 90, tilt: 0 },
        { x: 66, bottom: 96, tilt: -6 },
        { x: 118, bottom: 94, tilt: 0 },
        { x: 170, bottom: 90, tilt: 7 }
    ]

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
    LFColor { id: emptySlotColour; builder: LFColor.DeskTinted; light: "#8650DE" }

    readonly property var palette: LFTheme.dark ? [backDark.value, topDark.value, bottomDark.value]
                                                : [backLight.value, topLight.value, bottomLight.value]

    LivingFolderCanvas {
        objectName: "hoppingAppsCanvas"
        anchors.fill: parent
        base: Qt.size(250, 240)
        Accessible.ignored: true
        scene: Component {
            Item {
                id: canvasScene

                property real k: 1

                ComponentInstance {
                    id: sceneInstance
                    anchors.fill: parent
                    component: sceneComponent
                    prepare: made => { made.k = Qt.binding(() => canvasScene.k) }
                }
                Connections {
                    target: root
                    function onIdentityChanged() { sceneInstance.rebuild() }
                }
            }
        }
    }

    // One scene per phase identity.
    Component {
        id: sceneComponent

        Item {
            id: scene

            property real k: 1
            // Fixed when the scene is made: another phase makes another scene.
            property int phase: root.phase
            readonly property bool done: phase === HoppingAppsFolder.Done
            // Set when a done scene appears; shown drives what it changes, from 0 to 1.
            property bool gone: false
            property real shown: 0
            readonly property bool leaving: goneAnimation.running

            objectName: "hoppingAppsScene"

            // Half a second after the picture appears the first icon shrinks away and the
            // vivuvar and note fade in; with motion reduced they are there at once.
            SequentialAnimation {
                id: goneAnimation
                NumberAnimation { target: scene; property: "shown"; to: 0; duration: 500 }
                NumberAnimation {
                    target: scene
                    property: "shown"
                    to: 1
                    duration: 600
                    easing.type: Easing.BezierSpline
                    easing.bezierCurve: [0.42, 0, 1, 1, 1, 1]
                }
            }
            Component.onCompleted: {
                phase = root.phase
                if (!done)
                    return
                gone = true
                if (root.reduceMotion)
                    shown = 1
                else
                    goneAnimation.start()
            }

            StandardLivingFolder {
                objectName: "hoppingAppsLivingFolder"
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

                        Repeater {
                            model: root.slotPlaces
                            delegate: IconSlot {
                                k: inside.k
                                groundHeight: inside.height
                                sceneState: scene
                            }
                        }
                    }
                }
                overlay: Component {
                    Item {
                        id: over

                        property real k: 1

                        ComponentInstance {
                            anchors.fill: parent
                            component: scene.done ? doneOverlay
                                     : scene.phase === HoppingAppsFolder.Idle && root.idleTag.length > 0 ? idleOverlay
                                     : null
                            prepare: made => {
                                made.k = Qt.binding(() => over.k)
                                made.sceneState = scene
                            }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: idleOverlay

        Item {
            id: idle

            property real k: 1
            property Item sceneState

            // A box 250 wide with the tag at its trailing edge.
            Item {
                x: 18 * idle.k
                y: idle.height - height + 6 * idle.k
                width: 250 * idle.k
                height: tag.height

                FolderTag {
                    id: tag
                    objectName: "idleTag"
                    x: parent.width - width
                    k: idle.k
                    text: root.idleTag
                    tilt: -5
                    tagHidden: root.folderTagHidden
                }
            }
        }
    }

    Component {
        id: doneOverlay

        Item {
            id: done

            property real k: 1
            property Item sceneState
            readonly property real shown: sceneState ? sceneState.shown : 0

            FolderVivuvar {
                objectName: "doneVivuvar"
                x: 30 * done.k
                y: done.height - height - 150 * done.k
                k: done.k
                size: 18
                color: Qt.rgba(245 / 255, 191 / 255, 79 / 255, 1)
                delay: 0
                opacity: done.shown
            }
            FolderDoneNote {
                objectName: "doneNote"
                x: -34 * done.k
                y: done.height - height - 170 * done.k
                k: done.k
                text: root.note
                tilt: -6
                noteWidth: 118
                needsAttention: false
                opacity: done.shown
            }
        }
    }

    // One slot: an icon overhanging a 54-point square by 4 on each side, or the empty
    // rounded square; tilted, hopping while loading, and for the first slot of a done
    // scene shrinking to a fifth as it fades.
    component IconSlot: Item {
        id: slot

        required property int index
        required property var modelData
        property real k: 1
        // The height of the item the places are measured in, from its bottom.
        property real groundHeight: 0
        property Item sceneState

        readonly property int phase: sceneState ? sceneState.phase : HoppingAppsFolder.Idle
        readonly property bool showsIcon: index < root.icons.length
        readonly property bool hops: phase === HoppingAppsFolder.Loading && !root.reduceMotion
        readonly property bool hopping: hop.running
        readonly property real lift: phase === HoppingAppsFolder.Loading ? 4 : 0
        readonly property real delay: 0.25 * index
        readonly property real leave: phase === HoppingAppsFolder.Done && index === 0 && sceneState ? sceneState.shown : 0
        // The hop's displacement in base points (negative is up) and its turn in degrees.
        property real jumpY: 0
        property real jumpAngle: 0

        objectName: "slot" + index
        x: (modelData.x + 5) * k
        y: groundHeight - height - (modelData.bottom + lift) * k
        width: 54 * k
        height: 54 * k
        scale: 1 - 0.8 * leave
        opacity: 1 - leave
        transform: [
            Rotation { origin.x: slot.width / 2; origin.y: slot.height / 2; angle: slot.modelData.tilt },
            Rotation { origin.x: slot.width / 2; origin.y: slot.height / 2; angle: slot.jumpAngle },
            Translate { y: slot.jumpY * slot.k }
        ]

        // Hold for the slot's place in the wave, up, a little past the ground, settle, hold:
        // 2.2 s for every slot, so the wave keeps its 0.25 s stagger.
        SequentialAnimation {
            id: hop
            running: slot.hops
            loops: Animation.Infinite
            // Holds are steps that keep the value, not pauses: Qt times a group that only
            // pauses apart from the frame clock the other steps follow.
            NumberAnimation { target: slot; property: "jumpY"; to: 0; duration: Math.round((slot.delay + 0.01) * 1000) }
            ParallelAnimation {
                NumberAnimation { target: slot; property: "jumpY"; to: -40; duration: 330; easing.type: Easing.InOutCubic }
                NumberAnimation { target: slot; property: "jumpAngle"; to: -8; duration: 330; easing.type: Easing.InOutCubic }
            }
            ParallelAnimation {
                NumberAnimation { target: slot; property: "jumpY"; to: 2; duration: 290; easing.type: Easing.InOutCubic }
                NumberAnimation { target: slot; property: "jumpAngle"; to: 2; duration: 290; easing.type: Easing.InOutCubic }
            }
            ParallelAnimation {
                NumberAnimation { target: slot; property: "jumpY"; to: 0; duration: 260; easing.type: Easing.InOutCubic }
                NumberAnimation { target: slot; property: "jumpAngle"; to: 0; duration: 260; easing.type: Easing.InOutCubic }
            }
            NumberAnimation { target: slot; property: "jumpY"; to: 0; duration: Math.round((1.31 - slot.delay) * 1000) }
            onRunningChanged: {
                if (!running) {
                    slot.jumpY = 0
                    slot.jumpAngle = 0
                }
            }
        }

        // The shadow draws its own copy of the icon underneath; the icon itself is drawn
        // on top, so it shows even where effects cannot be drawn.
        DropShadow {
            objectName: "slotIconShadow"
            anchors.fill: iconImage
            visible: slot.showsIcon
            source: iconImage
            transparentBorder: true
            horizontalOffset: 0
            verticalOffset: 3 * slot.k
            radius: 3 * slot.k
            samples: 1 + 2 * Math.ceil(radius)
            color: Qt.rgba(0, 0, 0, 0.22)
        }
        Image {
            id: iconImage
            objectName: "slotIcon"
            x: -4 * slot.k
            y: -4 * slot.k
            width: 62 * slot.k
            height: 62 * slot.k
            visible: slot.showsIcon
            source: slot.showsIcon ? root.icons[slot.index] : ""
            fillMode: Image.Stretch
            smooth: true
            mipmap: true
        }
        Rectangle {
            objectName: "slotEmpty"
            anchors.fill: parent
            visible: !slot.showsIcon
            radius: 14 * slot.k
            color: Qt.rgba(emptySlotColour.value.r, emptySlotColour.value.g, emptySlotColour.value.b, 0.55)
        }
    }
}
