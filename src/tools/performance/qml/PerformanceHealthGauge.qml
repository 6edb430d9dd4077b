import QtQuick
import QtQuick.Shapes
import Corvane.UI

// The health ring: a pale disc in the grade's colour, the ring from just past the top round to
// the grade's end fraction, clockwise, and the grade's symbol in the middle. Decoration only.
Item {
    id: root

    property color tint: LFTheme.lfGreen
    property real endFraction: 1.0
    property string symbol: "checkmark"

    // The ring starts a little past the top, so even a full grade shows where it begins.
    readonly property real startFraction: 0.08

    implicitWidth: 92
    implicitHeight: 92
    Accessible.ignored: true

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Qt.rgba(root.tint.r, root.tint.g, root.tint.b, 0.13)
        antialiasing: true
    }
    Shape {
        objectName: "healthRing"
        anchors.fill: parent
        anchors.margins: 9

        ShapePath {
            strokeColor: root.tint
            strokeWidth: 8
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.MiterJoin

            PathAngleArc {
                centerX: (root.width - 18) / 2
                centerY: (root.height - 18) / 2
                radiusX: (root.width - 18) / 2
                radiusY: (root.height - 18) / 2
                // Zero degrees lies at three o'clock; the ring is measured from twelve.
                startAngle: -90 + 360 * root.startFraction
                sweepAngle: 360 * Math.max(0, root.endFraction - root.startFraction)
            }
        }
    }
    LFSymbol {
        objectName: "healthSymbol"
        anchors.centerIn: parent
        name: root.symbol
        pointSize: 29
        weight: Font.DemiBold
        color: root.tint
    }
}
