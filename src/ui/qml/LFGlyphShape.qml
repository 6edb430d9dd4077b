import QtQuick
import QtQuick.Shapes
import Corvane.UI

// Draws glyph paths laid out on the 24-unit grid, centred and scaled to fit the item.
// lineWidth is in the item's own points, whatever the scale.
Item {
    id: root

    property string strokePath: ""
    property string fillPath: ""
    property color strokeColor: "black"
    property color fillColor: strokeColor
    property real lineWidth: 1.5

    readonly property real unit: Math.min(width, height) / 24

    // The software scene graph would paint it past a clip that hides it whole.
    LFClipVisibility {
        id: clipped
        item: root
    }

    Shape {
        width: 24
        height: 24
        anchors.centerIn: parent
        scale: root.unit
        visible: root.unit > 0 && clipped.shown
        antialiasing: true

        ShapePath {
            strokeColor: root.strokePath.length > 0 ? root.strokeColor : "transparent"
            strokeWidth: root.unit > 0 ? root.lineWidth / root.unit : 0
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            PathSvg { path: root.strokePath }
        }
        ShapePath {
            strokeColor: "transparent"
            strokeWidth: 0
            fillColor: root.fillPath.length > 0 ? root.fillColor : "transparent"
            fillRule: ShapePath.OddEvenFill
            PathSvg { path: root.fillPath }
        }
    }
}
