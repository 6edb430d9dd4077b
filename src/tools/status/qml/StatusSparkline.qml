import QtQuick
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

    function polyline(points) {
        return points.map((p, i) => (i === 0 ? "M " : "L ") + p.x + " " + p.y).join(" ")
    }

    LFPaintedPath {
        anchors.fill: parent
        shared: false
        fillColor: Qt.rgba(root.color.r, root.color.g, root.color.b, 0.14)
        path: root.polyline(root.areaPoints)
    }
    LFPaintedPath {
        anchors.fill: parent
        shared: false
        strokeColor: root.color
        strokeWidth: 2
        capStyle: Qt.RoundCap
        joinStyle: Qt.RoundJoin
        path: root.polyline(root.points)
    }
}
