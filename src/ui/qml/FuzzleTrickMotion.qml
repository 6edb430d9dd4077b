import QtQuick
import Corvane.UI

// Plays the tricks wave, sneeze, jump and stripe on its content, the mascot figure filling this
// item's frame. `runs` maps a trick's stored value (FuzzleMoves.Wave, ...) to its count, a
// missing one counting 0; give it a new object and every trick whose count changed, up or down,
// plays once from the pose it holds. A count the item is first shown with plays nothing. Each
// trick's pose moves the figure and the effect layers of the tricks inside it: wave innermost,
// then sneeze, jump, and stripe outermost. The layers take no clicks.
Item {
    id: root

    property var runs: ({})
    property bool bubblesOnRight: false
    default property alias content: wavePose.data

    function runCount(trick) {
        const count = root.runs ? Number(root.runs[trick]) : 0
        return isFinite(count) ? Math.trunc(count) : 0
    }

    FuzzlePoseAnimator {
        id: wave
        objectName: "waveAnimator"
        trick: FuzzleMoves.Wave
        trigger: root.runCount(FuzzleMoves.Wave)
    }
    FuzzlePoseAnimator {
        id: sneeze
        objectName: "sneezeAnimator"
        trick: FuzzleMoves.Sneeze
        trigger: root.runCount(FuzzleMoves.Sneeze)
    }
    FuzzlePoseAnimator {
        id: jump
        objectName: "jumpAnimator"
        trick: FuzzleMoves.Jump
        trigger: root.runCount(FuzzleMoves.Jump)
    }
    FuzzlePoseAnimator {
        id: stripe
        objectName: "stripeAnimator"
        trick: FuzzleMoves.Stripe
        trigger: root.runCount(FuzzleMoves.Stripe)
    }

    FuzzleWipedStripe {
        objectName: "stripeLayer"
        anchors.fill: parent
        extra: stripe.extra
        spread: stripe.spread
    }
    FuzzleApplyPose {
        objectName: "stripePose"
        anchors.fill: parent
        pose: stripe

        FuzzleApplyPose {
            objectName: "jumpPose"
            anchors.fill: parent
            pose: jump

            FuzzleApplyPose {
                objectName: "sneezePose"
                anchors.fill: parent
                pose: sneeze

                FuzzleApplyPose {
                    id: wavePose
                    objectName: "wavePose"
                    anchors.fill: parent
                    pose: wave
                }
                FuzzleSpeechBubble {
                    objectName: "waveLayer"
                    anchors.fill: parent
                    text: qsTr("hi!")
                    bubblesOnRight: root.bubblesOnRight
                    reach: 30
                    extra: wave.extra
                }
            }
            FuzzlePuffCloud {
                objectName: "sneezeLayer"
                x: 0
                anchors.verticalCenter: parent.verticalCenter
                growth: sneeze.spread
                opacity: sneeze.extra
            }
        }
        FuzzleJumpDust {
            objectName: "jumpLayer"
            anchors.fill: parent
            extra: jump.extra
            spread: jump.spread
        }
    }
}
