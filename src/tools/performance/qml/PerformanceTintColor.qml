import QtQuick
import Corvane.UI
import Corvane.Tools.Performance

// The colour of one of the page's tints, in the look of the window it is shown in.
Item {
    id: root

    property int tint: PerformanceOverviewModel.Tint.Ink

    readonly property color value: {
        switch (root.tint) {
        case PerformanceOverviewModel.Tint.Green:
            return LFTheme.lfGreen
        case PerformanceOverviewModel.Tint.Blue:
            return LFTheme.lfBlue
        case PerformanceOverviewModel.Tint.Orange:
            return LFTheme.lfOrange
        case PerformanceOverviewModel.Tint.Red:
            return LFTheme.systemRed
        }
        return LFTheme.lfInk
    }

    visible: false
}
