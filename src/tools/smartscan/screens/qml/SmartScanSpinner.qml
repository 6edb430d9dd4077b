import QtQuick
import Corvane.UI

// A small indeterminate activity mark: three quarters of a ring turning once a second; it rests
// when motion is reduced.
Item {
    id: root

    property color color: LFTheme.lfSecondaryText

    implicitWidth: 20
    implicitHeight: 20

    LFPaintedPath {
        id: ring
        anchors.fill: parent
        strokeColor: root.color
        strokeWidth: 2
        capStyle: Qt.RoundCap
        path: LFPathData.angleArc(ring.width / 2, ring.height / 2, ring.width / 2 - 2, ring.height / 2 - 2, 0, 270)

        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
            running: root.visible && !LFMotion.reduceMotion
        }
    }
}
