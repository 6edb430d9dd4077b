import QtQuick
import Corvane.UI
import Corvane.Tools.LargeFiles

// The page shown while the personal scan runs: the tool's scanning hero in teal with the
// folder swelling, the bytes found so far, the files found and items looked at, the place
// being scanned, a bar that never moves backwards, and the stop button.
Item {
    id: root

    // The scan's latest progress as the page model gives it, null before the first one.
    property var progress: null
    property real foundBytes: 0
    property string detail
    property string currentLocation
    // A function without arguments.
    property var stop: null
    // The highest fraction seen since this view was made; the bar shows it once above 0.
    property real lastFraction: 0

    // A change of the whole value, never the first display.
    onProgressChanged: lastFraction = LargeOldViews.nextFraction(lastFraction, progress ? progress.fraction : null)

    ToolScanningHero {
        objectName: "largeOldScanningHero"
        anchors.fill: parent
        color: "teal"
        folderTitle: "Large & Old Files"
        folderSubtitle: "Big files you\u2019ve forgotten"
        foundBytes: root.foundBytes
        detail: root.detail
        fraction: root.lastFraction > 0 ? root.lastFraction : undefined
        currentLocation: root.currentLocation
        illustration: Component {
            BurstingFolder {
                objectName: "scanningFolder"
                phase: BurstingFolder.Scanning
            }
        }
        statusTitle: "SCANNING"
        holdsStartText: false
        stopTitle: "Stop"
        stop: typeof root.stop === "function" ? root.stop : null
    }
}
