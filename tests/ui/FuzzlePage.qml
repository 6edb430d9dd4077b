pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Window
import Corvane.UI

// The sidebar mascot in every mood and in a few styles, large enough to look at, and one
// mascot the test drives.
Window {
    id: page

    width: 560
    height: 240
    visible: true
    title: "Mascot"
    color: LFTheme.lfWindow

    Row {
        x: 20
        y: 20
        spacing: 30
        Repeater {
            model: [FuzzleMood.Resting, FuzzleMood.Awake, FuzzleMood.Hopping, FuzzleMood.Happy,
                    FuzzleMood.Worried, FuzzleMood.Asleep]
            delegate: SidebarFuzzle {
                required property int modelData
                required property int index
                objectName: "mood-" + index
                width: 60
                height: 60
                size: 60
                mood: modelData
                style: [FuzzleLook.Coral, FuzzleLook.Mint, FuzzleLook.Sunny, FuzzleLook.Midnight,
                        FuzzleLook.Ghost, FuzzleLook.Bubblegum][index]
            }
        }
    }

    // Keeps the manual test clock ticking while the mascots rest, as a screen's frames would.
    property real clockKeeper: 0
    NumberAnimation on clockKeeper {
        from: 0
        to: 1
        duration: 1000
        loops: Animation.Infinite
    }

    SidebarFuzzle {
        objectName: "driven"
        x: 20
        y: 140
        width: 60
        height: 60
        size: 60
    }

    FuzzleTuck {
        objectName: "tuck"
        x: 120
        y: 160
        width: 20
        height: 20

        SidebarFuzzle {
            objectName: "tuckedFuzzle"
            anchors.fill: parent
            mood: FuzzleMood.Awake
        }
    }
}
