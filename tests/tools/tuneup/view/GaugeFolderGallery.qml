import QtQuick
import QtQuick.Window
import Corvane.UI
import Corvane.Tools.TuneUp

// The Tune-up folder in one phase, offered 500 × 480 (twice its size), for the offscreen test
// and for looking at it.
Window {
    id: gallery

    property string phase: "idle"
    property string tag: ""
    property real progress: 0
    property int landed: 0
    property string note: ""
    property bool needsAttention: false

    width: 560
    height: 520
    visible: true
    title: "Tune-up folder"
    color: LFTheme.lfWindow

    GaugeFolder {
        objectName: "gaugeFolder"
        x: 30
        y: 20
        width: 500
        height: 480
        phase: gallery.phase === "running" ? GaugeFolder.Running : gallery.phase === "done" ? GaugeFolder.Done
                                                                                            : GaugeFolder.Idle
        tag: gallery.tag
        progress: gallery.progress
        landed: gallery.landed
        note: gallery.note
        needsAttention: gallery.needsAttention
    }
}
