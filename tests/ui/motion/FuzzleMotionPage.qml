import QtQuick
import QtQuick.Window
import Corvane.UI

// A mascot wrapped in both trick modifiers as the sidebar wraps it, with room around it for the
// effect layers; then a few effect layers on their own at values the tests set.
Window {
    id: page

    property var tricks: ({})
    property bool bubblesOnRight: false

    width: 240
    height: 160
    visible: true
    title: "Mascot tricks"
    color: LFTheme.lfWindow

    // After a stretch in which nothing animates, the manual test clock hands the next animation
    // to start the whole stretch at once, so it leaps to its end; one animation that never stops
    // keeps the clock ticking, as a screen's would.
    property real clockKeeper: 0
    NumberAnimation on clockKeeper {
        from: 0
        to: 1
        duration: 1000
        loops: Animation.Infinite
    }

    Item {
        objectName: "frame"
        x: 100
        y: 60
        width: 20
        height: 20

        FuzzleSneezeMotion {
            objectName: "sneezeMotion"
            anchors.fill: parent
            runs: page.tricks
            bubblesOnRight: page.bubblesOnRight

            FuzzleTrickMotion {
                objectName: "trickMotion"
                anchors.fill: parent
                runs: page.tricks
                bubblesOnRight: page.bubblesOnRight

                CorvaneFigure {
                    objectName: "figure"
                    anchors.fill: parent
                    eyes: FuzzleEyes.Open
                }
            }
        }
    }

    Row {
        y: 120
        x: 20
        spacing: 20

        Item {
            width: 20
            height: 20
            FuzzleWipedStripe {
                objectName: "looseStripe"
                anchors.fill: parent
                extra: 1
                spread: 12
            }
        }
        FuzzlePuffCloud {
            objectName: "looseCloud"
            growth: 0.5
        }
    }
}
