import QtQuick
import Corvane.UI

// The soft coloured glow under a living folder: a blurred ellipse 236k by 34k, shown only
// in the light appearance. The item is the ellipse's frame; the blur spreads past it.
Item {
    id: root

    property color color: "black"
    property real k: 1
    property real glowOpacity: 0.5

    width: 236 * k
    height: 34 * k
    opacity: LFTheme.dark ? 0 : glowOpacity
    visible: opacity > 0 && k > 0

    // A capsule blurred by 20k reads the same as the blurred ellipse and stays on the CPU.
    LFShadow {
        anchors.fill: parent
        cornerRadius: height / 2
        radius: 20 * root.k
        color: root.color
    }
}
