import QtQuick
import QtQuick.Window
import Corvane.UI

// A mascot wrapped in the grow modifier, with room for it to swell, over an area that counts
// the clicks that reach it.
Window {
    id: page

    property var grows: ({})
    property int clicksBeneath: 0

    width: 240
    height: 200
    visible: true
    title: "Mascot grows"
    color: LFTheme.lfWindow

    // Keeps the manual clock ticking between plays, as a screen's frames would.
    property real clockKeeper: 0
    NumberAnimation on clockKeeper {
        from: 0
        to: 1
        duration: 1000
        loops: Animation.Infinite
    }

    MouseArea {
        anchors.fill: parent
        onClicked: page.clicksBeneath += 1
    }

    Item {
        objectName: "frame"
        x: 110
        y: 140
        width: 20
        height: 20

        FuzzleGrowMotion {
            objectName: "growMotion"
            anchors.fill: parent
            runs: page.grows

            CorvaneFigure {
                objectName: "figure"
                anchors.fill: parent
                eyes: FuzzleEyes.Happy
            }
        }
    }
}
