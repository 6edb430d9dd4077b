import QtQuick
import Corvane.UI
import Corvane.Tools.SmartScan

// The running clean: the bytes freed so far against the planned total, the bar and the step;
// while the quick fixes run, the fix under way and the count of fixes.
ToolScanningHero {
    id: root

    // The clean's progress, as the clean controller publishes it.
    property real freedBytes: 0
    property real totalBytes: 0
    property string step
    property real runFraction: 0
    property bool isFixing: false
    // The window's TuneUpModel, or null.
    property QtObject tuneUp: null

    readonly property int queued: tuneUp ? tuneUp.queueCount : 0
    readonly property int finished: tuneUp ? tuneUp.finishedCount : 0

    color: "graphite"
    folderTitle: "Smart Scan"
    folderSubtitle: "Every cleanup folder"
    foundBytes: freedBytes
    detail: "freed of " + LFToolPage.sizeText(totalBytes)
    fraction: SmartScanText.cleaningFraction(runFraction, isFixing, queued, finished)
    currentLocation: SmartScanText.cleaningLine(step, isFixing, queued, finished, tuneUp ? tuneUp.currentTitle : "")
    illustration: Component {
        VivuvarFolder {
            phase: "scanning"
        }
    }
    statusTitle: "CLEANING"
    holdsStartText: true
    stopTitle: "Stop"
}
