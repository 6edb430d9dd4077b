import QtQuick
import Corvane.MenuBar

// The Power tile's content, in the Battery tile's place on a machine without a battery.
// Low Power Mode is read from the machine unless the placer gives it.
MenuBarTileFigure {
    property bool lowPowerModeEnabled: MenuBarViews.isLowPowerModeEnabled()

    figure: MenuBarViews.powerTile(lowPowerModeEnabled)
}
