import QtQuick
import QtQuick.Shapes
import Corvane.UI
import Corvane.Tools.Status

// A history as a line over a faint area, across the full width of the space it is given.
Item {
    id: root

    property var values: []
    property color color: LFTheme.lfAccent
    property bool hasTop: false
    property real topValue: 0

    readonly property var points: StatusChartGeometry.sparklinePoints(values, hasTop, topValue, width, height)
    readonly property var areaPoints: points.length > 0
                                      ? [Qt.point(points[0].x, height)].concat(points).concat(
                                            [Qt.point(points[points.length - 1].x, height)])
                                      : []

    Accessible.ignored: true

    Shape {
        anchors.fill: parent

        ShapePath {
            strokeColor: "transparent"
            fillColor: Qt.rgba(root.color.r, root.color.g, root.color.b, 0.14)
            PathPolyline { path: root.areaPoints }
        }
        ShapePath {
            strokeColor: root.color
            strokeWidth: 2
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            PathPolyline { path: root.points }
        }
    }
}
