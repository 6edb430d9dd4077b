import QtQuick
import QtQuick.Shapes
import Corvane.UI

// The bolt on a soft ink disc, shared by the boost card and the boosting overlay. The caller
// frames it; the bolt is drawn at `size` points with the button ink's gradient.
Item {
    id: root

    property real size: 30

    readonly property var glyph: LFIcons.symbol("bolt.fill")
    readonly property color disc: LFTheme.lfInk
    // The symbol's 24-unit grid at the symbol's size for `size` points.
    readonly property real unit: root.size * 1.2 / 24

    implicitWidth: 68
    implicitHeight: 68
    Accessible.ignored: true

    Rectangle {
        anchors.fill: parent
        radius: Math.min(width, height) / 2
        color: Qt.rgba(root.disc.r, root.disc.g, root.disc.b, 0.13)
    }

    Shape {
        objectName: "bolt"
        width: 24
        height: 24
        anchors.centerIn: parent
        scale: root.unit
        antialiasing: true

        ShapePath {
            strokeColor: "transparent"
            strokeWidth: 0
            fillGradient: LinearGradient {
                x1: 0
                y1: 0
                x2: 24
                y2: 24
                GradientStop { position: 0; color: LFTheme.lfInk }
                GradientStop { position: 1; color: LFTheme.lfInkGradientEnd }
            }
            PathSvg { path: root.glyph.fillPath }
        }
    }
}
