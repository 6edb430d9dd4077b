import QtQuick
import QtQuick.Window
import Corvane.UI
import Corvane.Tools.Health

// The checklist folder in one phase, at the page's 170 × 160, for the offscreen test and for
// looking at it.
Window {
    id: gallery

    property int phase: ChecklistFolder.Idle
    property int needsYou: 0
    property int extent: 0
    property int ticks: 4

    width: 230
    height: 220
    visible: true
    title: "Checklist folder"
    color: LFTheme.lfWindow

    // Keeps the test's animation clock running: while nothing animates, Qt counts the time
    // until the next animation starts by the wall clock.
    Item {
        visible: false
        NumberAnimation on x { from: 0; to: 1; duration: 1000; loops: Animation.Infinite }
    }

    ChecklistFolder {
        objectName: "checklistFolder"
        x: 30
        y: 30
        width: 170
        height: 160
        phase: gallery.phase
        needsYou: gallery.needsYou
        extent: gallery.extent
        ticks: gallery.ticks
    }
}
