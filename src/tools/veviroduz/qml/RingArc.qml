import QtQuick
import QtQuick.Shapes

// One slice of a ring: the sector between two radii from start to end, in degrees growing
// clockwise from 3 o'clock, in the square this shape covers. The radii are fractions of half
// the shorter side. It is filled with a gradient over the whole square from fillTop to
// fillBottom, then outlined in strokeColor.
Shape {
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

    component Sector: ShapePath {
        startX: root.centreX + root.outerRadius * Math.cos(root.startRadians)
        startY: root.centreY + root.outerRadius * Math.sin(root.startRadians)

        PathAngleArc {
            centerX: root.centreX
            centerY: root.centreY
            radiusX: root.outerRadius
            radiusY: root.outerRadius
            startAngle: root.start
            sweepAngle: root.end - root.start
            moveToStart: false
        }
        PathAngleArc {
            centerX: root.centreX
            centerY: root.centreY
            radiusX: root.innerRadius
            radiusY: root.innerRadius
            startAngle: root.end
            sweepAngle: root.start - root.end
            moveToStart: false
        }
        PathLine {
            x: root.centreX + root.outerRadius * Math.cos(root.startRadians)
            y: root.centreY + root.outerRadius * Math.sin(root.startRadians)
        }
    }

    Sector {
        strokeColor: "transparent"
        strokeWidth: 0
        fillGradient: LinearGradient {
            x1: 0
            y1: 0
            x2: 0
            y2: root.height
            GradientStop { position: 0; color: root.fillTop }
            GradientStop { position: 1; color: root.fillBottom }
        }
    }
    Sector {
        fillColor: "transparent"
        strokeColor: root.strokeColor
        strokeWidth: root.strokeWidth
        joinStyle: ShapePath.MiterJoin
        miterLimit: 10
    }
}
