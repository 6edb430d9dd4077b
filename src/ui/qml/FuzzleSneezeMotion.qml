import QtQuick
import Corvane.UI

// Plays the tricks shake, double sneeze, giggle, startled and recoil on its content, the mascot
// figure filling this item's frame, the way FuzzleTrickMotion plays its four: `runs` maps a
// trick's stored value to its count, and each change of a count plays that trick once. Shake is
// innermost, then double sneeze, giggle, startled, and recoil outermost; only the giggle's bubble
// reads `bubblesOnRight`.
Item {
    id: root

    property var runs: ({})
    property bool bubblesOnRight: false
    default property alias content: shakePose.data

    function runCount(trick) {
        const count = root.runs ? Number(root.runs[trick]) : 0
        return isFinite(count) ? Math.trunc(count) : 0
    }

    FuzzlePoseAnimator {
        id: shake
        objectName: "shakeAnimator"
        trick: FuzzleMoves.Shake
        trigger: root.runCount(FuzzleMoves.Shake)
    }
    FuzzlePoseAnimator {
        id: doubleSneeze
        objectName: "doubleSneezeAnimator"
        trick: FuzzleMoves.DoubleSneeze
        trigger: root.runCount(FuzzleMoves.DoubleSneeze)
    }
    FuzzlePoseAnimator {
        id: giggle
        objectName: "giggleAnimator"
        trick: FuzzleMoves.Giggle
        trigger: root.runCount(FuzzleMoves.Giggle)
    }
    FuzzlePoseAnimator {
        id: startled
        objectName: "startledAnimator"
        trick: FuzzleMoves.Startled
        trigger: root.runCount(FuzzleMoves.Startled)
    }
    FuzzlePoseAnimator {
        id: recoil
        objectName: "recoilAnimator"
        trick: FuzzleMoves.Recoil
        trigger: root.runCount(FuzzleMoves.Recoil)
    }

    FuzzleApplyPose {
        objectName: "recoilPose"
        anchors.fill: parent
        pose: recoil

        FuzzleApplyPose {
            objectName: "startledPose"
            anchors.fill: parent
            pose: startled

            FuzzleApplyPose {
                objectName: "gigglePose"
                anchors.fill: parent
                pose: giggle

                FuzzleApplyPose {
                    objectName: "doubleSneezePose"
                    anchors.fill: parent
                    pose: doubleSneeze

                    FuzzleApplyPose {
                        id: shakePose
                        objectName: "shakePose"
                        anchors.fill: parent
                        pose: shake
                    }
                    FuzzleShakeSpecks {
                        objectName: "shakeLayer"
                        anchors.fill: parent
                        extra: shake.extra
                        spread: shake.spread
                    }
                }
                // The two sneezes' clouds in the larger one's box, inside the figure's left edge.
                Item {
                    objectName: "doubleSneezeLayer"
                    width: 9
                    height: 9
                    x: 0
                    anchors.verticalCenter: parent.verticalCenter

                    FuzzlePuffCloud {
                        objectName: "firstSneezeCloud"
                        anchors.centerIn: parent
                        growth: doubleSneeze.spread
                        opacity: doubleSneeze.extra
                    }
                    FuzzlePuffCloud {
                        objectName: "secondSneezeCloud"
                        anchors.centerIn: parent
                        sizeFactor: 1.5
                        growth: doubleSneeze.spread2
                        opacity: doubleSneeze.extra2
                    }
                }
            }
            FuzzleSpeechBubble {
                objectName: "giggleLayer"
                anchors.fill: parent
                text: "hehe"
                bubblesOnRight: root.bubblesOnRight
                reach: 40
                extra: giggle.extra
            }
        }
        FuzzleStartledMark {
            objectName: "startledLayer"
            anchors.fill: parent
            extra: startled.extra
        }
    }
    FuzzlePuffCloud {
        objectName: "recoilLayer"
        x: 0
        anchors.verticalCenter: parent.verticalCenter
        sizeFactor: 1.7
        growth: recoil.spread
        opacity: recoil.extra
    }
}
