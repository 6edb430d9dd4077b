import QtQuick
import Corvane.UI
import Corvane.Tools.Status

// Four 7-point capsules, as many lit as the heat level (1 nominal to 4 critical), each brighter.
Row {
    id: root

    property int level: 1
    property color color: LFTheme.lfAccent

    spacing: 4
    Accessible.ignored: true

    LFColor { id: unlit; light: "#ECECE8"; dark: "#26262A" }

    Repeater {
        model: 4

        Rectangle {
            required property int index
            readonly property int step: index + 1
            readonly property bool lit: step <= root.level
            objectName: "heatStep" + step
            width: (root.width - root.spacing * 3) / 4
            height: 7
            radius: 3.5
            color: lit ? Qt.rgba(root.color.r, root.color.g, root.color.b,
                                 StatusChartGeometry.heatStepOpacity(step, root.level))
                       : unlit.value

            Behavior on color {
                enabled: !LFMotion.reduceMotion
                ColorAnimation { duration: LFTheme.springDuration; easing.type: Easing.OutCubic }
            }
        }
    }
}
