import QtQuick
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

    // The grid drawn at the badge's scale, sharp at any size.
    LFPaintedPath {
        objectName: "bolt"
        width: 24 * root.unit
        height: 24 * root.unit
        anchors.centerIn: parent
        pathScale: root.unit
        fillGradient: LFPathGradient {
            x1: 0
            y1: 0
            x2: 24
            y2: 24
            LFPathGradientStop { position: 0; color: LFTheme.lfInk }
            LFPathGradientStop { position: 1; color: LFTheme.lfInkGradientEnd }
        }
        path: root.glyph.fillPath
    }
}
