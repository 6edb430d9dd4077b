import QtQuick
import Corvane.UI

// One slice of a ring: the sector between two radii from start to end, in degrees growing
// clockwise from 3 o'clock, in the square this shape covers. The radii are fractions of half
// the shorter side. It is filled with a gradient over the whole square from fillTop to
// fillBottom, then outlined in strokeColor.
Item {
    id: root

    property real start: 0
    property real end: 0
    property real innerRatio: 0.52
    property real outerRatio: 1
    property color fillTop: "black"
    property color fillBottom: "black"
    property color strokeColor: "transparent"
    property real strokeWidth: 0

    readonly property real centreX: width / 2
    readonly property real centreY: height / 2
    readonly property real halfSide: Math.min(width, height) * 0.5
    readonly property real outerRadius: outerRatio * halfSide
    readonly property real innerRadius: innerRatio * halfSide
    readonly property real startRadians: start * Math.PI / 180
    readonly property string sector: "M " + (root.centreX + root.outerRadius * Math.cos(root.startRadians)) + " "
        + (root.centreY + root.outerRadius * Math.sin(root.startRadians)) + " "
        + LFPathData.angleArc(root.centreX, root.centreY, root.outerRadius, root.outerRadius, root.start,
                              root.end - root.start, false) + " "
        + LFPathData.angleArc(root.centreX, root.centreY, root.innerRadius, root.innerRadius, root.end,
                              root.start - root.end, false)
        + " L " + (root.centreX + root.outerRadius * Math.cos(root.startRadians)) + " "
        + (root.centreY + root.outerRadius * Math.sin(root.startRadians))

    LFPaintedPath {
        anchors.fill: parent
        // Its ends sweep as the rings open and its radius grows under the pointer.
        shared: false
        path: root.sector
        fillGradient: LFPathGradient {
            x1: 0
            y1: 0
            x2: 0
            y2: root.height
            LFPathGradientStop { position: 0; color: root.fillTop }
            LFPathGradientStop { position: 1; color: root.fillBottom }
        }
    }
    LFPaintedPath {
        anchors.fill: parent
        shared: false
        path: root.sector
        strokeColor: root.strokeColor
        strokeWidth: root.strokeWidth
        joinStyle: Qt.MiterJoin
        miterLimit: 10
    }
}
