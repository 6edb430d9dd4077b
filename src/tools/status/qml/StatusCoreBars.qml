import QtQuick
import Corvane.UI
import Corvane.Tools.Status

// One bar per processor core, standing on the bottom edge, as tall as its load.
Item {
    id: root

    property var values: []
    property color color: LFTheme.lfAccent

    readonly property real spacing: StatusChartGeometry.coreBarSpacing(values.length)
    readonly property real barWidth: values.length > 0
                                     ? Math.max(0, (width - spacing * (values.length - 1)) / values.length) : 0
    readonly property var spring: LFMotion.lfSpring

    Accessible.ignored: true

    Repeater {
        model: root.values.length

        Item {
            id: bar
            required property int index
            objectName: "coreBar" + index
            x: index * (root.barWidth + root.spacing)
            width: root.barWidth
            height: StatusChartGeometry.coreBarHeight(root.values[index], root.height)
            y: root.height - height
            clip: true

            Behavior on height {
                enabled: !LFMotion.reduceMotion
                SpringAnimation { spring: root.spring.spring; damping: root.spring.damping; epsilon: 0.25 }
            }

            // Corners of 3 points at the top and 1 at the bottom: the top rectangle runs past
            // the bottom edge, clipped, and a square-ish base with the small radius closes it.
            Rectangle {
                width: parent.width
                height: parent.height + 3
                radius: Math.min(3, parent.width / 2)
                color: root.color
            }
            Rectangle {
                y: Math.max(0, parent.height - 3)
                width: parent.width
                height: Math.min(3, parent.height)
                radius: Math.min(1, parent.width / 2)
                color: root.color
            }
        }
    }
}
