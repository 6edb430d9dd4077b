pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Qt5Compat.GraphicalEffects
import Corvane.UI
import Corvane.Tools.VevirOduz

// The "Bubbles" drawing: a folder's slices as discs whose areas follow their sizes. Hovering a
// disc lifts it and dims the others, a folder's disc opens it, and a folder change dives into
// the entered disc or rises out to the parent. The state object decides which layouts show and
// how they are posed; this view draws them and springs between the poses.
Item {
    id: root

    // The folder shown, as an item's relative path; "" is the top of the map.
    property string path: ""
    property bool isLoading: false
    // Slice values, largest first, "Other" last.
    property var slices: []
    property SpaceMapHoverState hover: SpaceMapHoverState {}
    property var open: function(item) {}
    // The main window holds still for the desktop's preference and while idle motion is paused.
    property bool reduceMotion: LFMotion.reducesIdleMotion

    readonly property SpaceMapBubblesState bubblesState: bubbles
    readonly property var poseSpring: LFMotion.spring(0.5, 0.88)
    readonly property var entranceSpring: LFMotion.spring(0.55, 0.72)
    readonly property var quickSpring: LFMotion.spring(0.45, 0.82)
    readonly property bool softwareRendering: GraphicsInfo.api === GraphicsInfo.Software

    SpaceMapBubblesState {
        id: bubbles
        objectName: "bubblesState"
        path: root.path
        isLoading: root.isLoading
        slices: root.slices
        viewWidth: root.width
        viewHeight: root.height
        reduceMotion: root.reduceMotion
        onHoverCleared: root.hover.hoveredID = ""
    }

    component PoseSpring: SpringAnimation {
        spring: root.poseSpring.spring
        damping: root.poseSpring.damping
        epsilon: 0.0005
    }

    component BubbleLayer: Item {
        id: layerItem

        property bool shown: false
        property var discs: null
        property spaceMapBubblePose pose
        property bool poseAnimated: false
        property bool interactive: false

        property real poseScale: pose.scale
        property real poseAnchorX: pose.anchorX
        property real poseAnchorY: pose.anchorY
        property real poseOffsetX: pose.offsetX
        property real poseOffsetY: pose.offsetY
        property real poseOpacity: pose.opacity
        Behavior on poseScale { enabled: layerItem.poseAnimated; PoseSpring {} }
        Behavior on poseAnchorX { enabled: layerItem.poseAnimated; PoseSpring {} }
        Behavior on poseAnchorY { enabled: layerItem.poseAnimated; PoseSpring {} }
        Behavior on poseOffsetX { enabled: layerItem.poseAnimated; PoseSpring {} }
        Behavior on poseOffsetY { enabled: layerItem.poseAnimated; PoseSpring {} }
        Behavior on poseOpacity { enabled: layerItem.poseAnimated; PoseSpring {} }

        width: root.width
        height: root.height
        visible: shown
        enabled: interactive
        opacity: Math.max(0, Math.min(1, poseOpacity))
        Accessible.ignored: !interactive
        transform: [
            Scale {
                origin.x: layerItem.poseAnchorX * layerItem.width
                origin.y: layerItem.poseAnchorY * layerItem.height
                xScale: layerItem.poseScale
                yScale: layerItem.poseScale
            },
            Translate {
                x: layerItem.poseOffsetX
                y: layerItem.poseOffsetY
            }
        ]

        Repeater {
            model: layerItem.discs

            delegate: SpaceMapBubble {
                id: cell
                objectName: "bubble"

                required property int index
                // The disc's roles, read as the disc value's fields.
                required property var model
                readonly property bool lifted: layerItem.interactive && isHovered
                // 0 before the first layout has appeared, 1 after; held at 1 under Reduce Motion.
                property real entrance: bubbles.appeared || root.reduceMotion ? 1 : 0
                property real lift: lifted ? 1 : 0
                Behavior on entrance {
                    enabled: !root.reduceMotion
                    SequentialAnimation {
                        PauseAnimation { duration: cell.index * 35 }
                        SpringAnimation {
                            spring: root.entranceSpring.spring
                            damping: root.entranceSpring.damping
                            epsilon: 0.001
                        }
                    }
                }
                Behavior on lift {
                    SpringAnimation { spring: root.quickSpring.spring; damping: root.quickSpring.damping; epsilon: 0.001 }
                }

                disc: cell.model
                hover: root.hover
                open: root.open
                x: cell.model.x - cell.model.r
                y: cell.model.y - cell.model.r
                z: isHovered ? 1 : 0
                scale: (0.5 + 0.5 * entrance) * (1 + 0.05 * lift)
                opacity: entrance * (1 - 0.4 * dimAmount)
            }
        }
    }

    Item {
        id: stack
        objectName: "bubblesStack"
        anchors.fill: parent
        clip: root.softwareRendering
        layer.enabled: !root.softwareRendering
        layer.effect: OpacityMask {
            maskSource: Rectangle {
                width: stack.width
                height: stack.height
                radius: 22
            }
        }

        BubbleLayer {
            objectName: "outgoingLayer"
            shown: bubbles.hasOutgoing
            discs: bubbles.outgoingDiscs
            pose: bubbles.outgoingPose
            poseAnimated: bubbles.outgoingPoseAnimated
            interactive: false
        }
        BubbleLayer {
            objectName: "currentLayer"
            shown: bubbles.hasCurrent
            discs: bubbles.currentDiscs
            pose: bubbles.currentPose
            poseAnimated: bubbles.currentPoseAnimated
            interactive: true
        }
    }
}
