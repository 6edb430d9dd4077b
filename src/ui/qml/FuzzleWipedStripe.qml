import QtQuick
import Corvane.UI

// The stripe wiped behind the figure: a green capsule 4 points high growing leftwards from the
// figure's bottom-right corner to `spread` points (none while `spread` is below 0), fading in
// from its left end, shown with `extra`.
Item {
    id: root

    property real extra: 0
    property real spread: 0
    readonly property alias shape: stripe

    ContinuousRoundedRectItem {
        id: stripe
        width: Math.max(root.spread, 0)
        height: 4
        x: root.width - width - 6
        y: root.height - height - 1
        radius: 2
        color: Qt.rgba(45 / 255, 168 / 255, 104 / 255, 0)
        trailingColor: Qt.rgba(45 / 255, 168 / 255, 104 / 255, 0.35)
        opacity: root.extra
    }
}
