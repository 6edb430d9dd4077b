import QtQuick

// Two dust puffs at the figure's feet, centred under it: they spread apart, grow and rise with
// `spread` and show with `extra`.
Item {
    id: root

    property real extra: 0
    property real spread: 0
    readonly property alias shape: puffs

    Row {
        id: puffs
        spacing: 14 + 10 * root.spread
        x: (root.width - width) / 2
        y: root.height - height + 1 - 3 * root.spread
        scale: root.spread + 0.4
        opacity: root.extra

        Rectangle { width: 6; height: 6; radius: 3; color: "#D6D6D0" }
        Rectangle { width: 6; height: 6; radius: 3; color: "#D6D6D0" }
    }
}
