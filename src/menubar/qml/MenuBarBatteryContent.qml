import QtQuick
import Corvane.MenuBar

// The Battery tile's content: the charge with what the battery is doing, coral when it runs
// low away from power, and the app that uses the most.
MenuBarTileFigure {
    property int percent: 0
    property bool isCharging: false
    property bool isOnPower: false
    // Undefined without an estimate.
    property var minutesLeft: undefined
    // Empty without a reading or a process.
    property string busiestName: ""

    figure: MenuBarViews.batteryTile(percent, isCharging, isOnPower, minutesLeft, busiestName)
}
