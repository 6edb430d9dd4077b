import QtQuick
import Corvane.UI
import Corvane.Tools.Status

// A 7-point strip filled from the left to `fraction` of its width.
Item {
    id: root

    property real fraction: 0
    property color color: LFTheme.lfAccent

    readonly property real shownFraction: StatusChartGeometry.meterFraction(fraction)
    readonly property var spring: LFMotion.lfSpring

    implicitHeight: 7
    height: 7
    Accessible.ignored: true

    LFColor { id: track; light: "#ECECE8"; dark: "#26262A" }

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: track.value
    }
    Rectangle {
        objectName: "statusMeterFill"
        height: parent.height
        radius: height / 2
        color: root.color
        width: root.width * root.shownFraction
        visible: width > 0

        Behavior on width {
            enabled: !LFMotion.reduceMotion
            SpringAnimation { spring: root.spring.spring; damping: root.spring.damping; epsilon: 0.25 }
        }
    }
}
