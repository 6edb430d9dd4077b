import QtQuick

// Two columns of dust specks over the figure's middle that fly apart (from 14 to 36 points) and
// up as `spread` grows, shown with `extra`.
Item {
    id: root

    property real extra: 0
    property real spread: 0
    readonly property alias shape: specks

    Row {
        id: specks
        spacing: 14 + 22 * root.spread
        x: (root.width - width) / 2
        y: (root.height - height) / 2 - 2 - 4 * root.spread
        opacity: root.extra

        Column {
            width: 3
            spacing: 4
            Rectangle { width: 3; height: 3; radius: 1.5; color: "#C9C9C2" }
            Rectangle { x: 0.25 + 2; width: 2.5; height: 2.5; radius: 1.25; color: "#C9C9C2" }
        }
        Column {
            width: 3
            spacing: 4
            Rectangle { width: 3; height: 3; radius: 1.5; color: "#C9C9C2" }
            Rectangle { x: 0.25 - 2; width: 2.5; height: 2.5; radius: 1.25; color: "#C9C9C2" }
        }
    }
}
