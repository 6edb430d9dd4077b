import QtQuick
import QtQuick.Shapes
import Corvane.UI

// A small indeterminate activity mark: three quarters of a ring turning once a second; it rests
// when motion is reduced.
Item {
    id: root

    property color color: LFTheme.lfSecondaryText

    implicitWidth: 20
    implicitHeight: 20

    Shape {
        id: ring
        anchors.fill: parent
        antialiasing: true

        ShapePath {
            strokeColor: root.color
            strokeWidth: 2
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: ring.width / 2
                centerY: ring.height / 2
                radiusX: ring.width / 2 - 2
                radiusY: ring.height / 2 - 2
                startAngle: 0
                sweepAngle: 270
            }
        }

        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
            running: root.visible && !LFMotion.reduceMotion
        }
    }
}
