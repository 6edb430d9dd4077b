import QtQuick
import Corvane.UI
import Corvane.Tools.Duplicates

// The page shown while a duplicate scan runs: the tool's scanning hero in coral with the twins
// peeking out of their folder, the scan's progress, the file being read and the stop button.
Item {
    id: root

    // 0 to 1.
    property real fraction: 0
    // What is being read, shown as the current location.
    property string detail: ""
    // "Deep Scan" or "Recommended".
    property string modeTitle: ""
    // A function without arguments.
    property var stop: null

    ToolScanningHero {
        objectName: "duplicateScanningHero"
        anchors.fill: parent
        color: "coral"
        folderTitle: "Duplicates"
        folderSubtitle: "Identical copies"
        detail: DuplicateViews.scanningDetail(root.modeTitle)
        fraction: root.fraction
        currentLocation: root.detail
        illustration: Component {
            TwinsFolder {
                objectName: "scanningTwins"
                phase: TwinsFolder.Scanning
            }
        }
        statusTitle: "SCANNING"
        holdsStartText: false
        stopTitle: "Stop"
        stop: typeof root.stop === "function" ? root.stop : null
    }
}
