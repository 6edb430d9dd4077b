import QtQuick
import Corvane.UI
import Corvane.MenuBar

// The week's days side by side, oldest first: a bar for each, as wide as the day's share of
// what the week used (at least 24 points, all within the strip), the last one dark, with the
// weekday and what the day used under it. One element for assistive technology.
Item {
    id: root

    // [{day, usedBytes}]
    property var days: []
    readonly property var widths: MenuBarViews.dayStripWidths(days, width)
    readonly property var labels: MenuBarViews.dayLabels(days)

    implicitHeight: 24
    Accessible.role: Accessible.StaticText
    Accessible.name: labels.join(", ")

    Row {
        spacing: 4

        Repeater {
            model: root.days.length

            delegate: Column {
                id: segment

                required property int index
                readonly property string tone: MenuBarViews.dayBarTone(index, root.days.length)

                objectName: "daySegment"
                width: root.widths[index] ?? 0
                spacing: 4
                Accessible.ignored: true

                Rectangle {
                    objectName: "dayBar"
                    width: segment.width
                    height: 6
                    radius: 3
                    color: segment.tone === "strong" ? LFTheme.lfInk
                         : segment.tone === "previous" ? Qt.rgba(122 / 255, 120 / 255, 128 / 255, 1)
                         : Qt.rgba(185 / 255, 183 / 255, 176 / 255, 1)
                }
                LFText {
                    objectName: "dayLabel"
                    size: 10
                    family: LFTheme.monoFamily
                    color: LFTheme.lfSecondaryText
                    text: root.labels[segment.index] ?? ""
                    maximumLineCount: 1
                    Accessible.ignored: true
                }
            }
        }
    }
}
