import QtQuick
import QtQuick.Shapes

// The four-pointed star of the folder's lights and vivuvars: its points 0.05 inside the edges,
// its sides bowed in toward the centre.
Shape {
    id: root

    property color color: "white"

    antialiasing: true

    ShapePath {
        fillColor: root.color
        strokeColor: "transparent"
        startX: 0.5 * root.width
        startY: 0.05 * root.height
        PathCubic {
            x: 0.95 * root.width; y: 0.5 * root.height
            control1X: 0.5375 * root.width; control1Y: 0.35 * root.height
            control2X: 0.65 * root.width; control2Y: 0.4625 * root.height
        }
        PathCubic {
            x: 0.5 * root.width; y: 0.95 * root.height
            control1X: 0.65 * root.width; control1Y: 0.5375 * root.height
            control2X: 0.5375 * root.width; control2Y: 0.65 * root.height
        }
        PathCubic {
            x: 0.05 * root.width; y: 0.5 * root.height
            control1X: 0.4625 * root.width; control1Y: 0.65 * root.height
            control2X: 0.35 * root.width; control2Y: 0.5375 * root.height
        }
        PathCubic {
            x: 0.5 * root.width; y: 0.05 * root.height
            control1X: 0.35 * root.width; control1Y: 0.4625 * root.height
            control2X: 0.4625 * root.width; control2Y: 0.35 * root.height
        }
    }
}
