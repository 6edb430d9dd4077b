import QtQuick
import Corvane.UI

// Plays the six grows on its content, the mascot figure filling this item's frame: `runs` maps a
// grow's stored value (FuzzleMoves.Pop, ...) to its count, a missing one counting 0, and each
// change of a count plays that grow once from the pose it holds. A count the item is first shown
// with plays nothing. Pop is innermost, then rise, wink, balloon, spurt, and lean outermost, so
// grows played together compose. Spurt's ring of vivuvars stays centred on the untransformed
// frame (only lean carries it) and takes no clicks.
Item {
    id: root

    property var runs: ({})
    default property alias content: popPose.data

    function runCount(grow) {
        const count = root.runs ? Number(root.runs[grow]) : 0
        return isFinite(count) ? Math.trunc(count) : 0
    }

    FuzzlePoseAnimator {
        id: pop
        objectName: "popAnimator"
        grow: FuzzleMoves.Pop
        trigger: root.runCount(FuzzleMoves.Pop)
    }
    FuzzlePoseAnimator {
        id: rise
        objectName: "riseAnimator"
        grow: FuzzleMoves.Rise
        trigger: root.runCount(FuzzleMoves.Rise)
    }
    FuzzlePoseAnimator {
        id: wink
        objectName: "winkAnimator"
        grow: FuzzleMoves.Wink
        trigger: root.runCount(FuzzleMoves.Wink)
    }
    FuzzlePoseAnimator {
        id: balloon
        objectName: "balloonAnimator"
        grow: FuzzleMoves.Balloon
        trigger: root.runCount(FuzzleMoves.Balloon)
    }
    FuzzlePoseAnimator {
        id: spurt
        objectName: "spurtAnimator"
        grow: FuzzleMoves.Spurt
        trigger: root.runCount(FuzzleMoves.Spurt)
    }
    FuzzlePoseAnimator {
        id: lean
        objectName: "leanAnimator"
        grow: FuzzleMoves.Lean
        trigger: root.runCount(FuzzleMoves.Lean)
    }

    FuzzleApplyPose {
        objectName: "leanPose"
        anchors.fill: parent
        pose: lean

        FuzzleApplyPose {
            objectName: "spurtPose"
            anchors.fill: parent
            pose: spurt

            FuzzleApplyPose {
                objectName: "balloonPose"
                anchors.fill: parent
                pose: balloon

                FuzzleApplyPose {
                    objectName: "winkPose"
                    anchors.fill: parent
                    pose: wink

                    FuzzleApplyPose {
                        objectName: "risePose"
                        anchors.fill: parent
                        pose: rise

                        FuzzleApplyPose {
                            id: popPose
                            objectName: "popPose"
                            anchors.fill: parent
                            pose: pop
                        }
                    }
                }
            }
        }

        // Six vivuvars evenly on a circle, the first at the top, the others clockwise.
        Item {
            id: ring
            objectName: "spurtRing"
            anchors.centerIn: parent
            width: 0
            height: 0
            opacity: spurt.extra
            visible: opacity > 0
            readonly property real radius: 6 + 14 * spurt.spread

            Repeater {
                model: spurt.vivuvarPalette
                delegate: Item {
                    id: spoke
                    required property color modelData
                    required property int index
                    rotation: index * 60
                    LFSymbol {
                        objectName: "spurtVivuvar" + spoke.index
                        x: -width / 2
                        y: -height / 2 - ring.radius
                        name: "vivuvar"
                        pointSize: 6
                        weight: Font.Bold
                        color: spoke.modelData
                    }
                }
            }
        }
    }
}
