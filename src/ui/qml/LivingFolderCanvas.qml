import QtQuick
import Corvane.UI

// Lays a folder scene out at its base size and scales it by k to the space offered: the
// scene keeps its proportions, touches the space on one axis and is centred on the other.
// The scene is built from a component whose root may declare `property real k`; every
// length it draws is a base length times k. Nothing is clipped.
Item {
    id: root

    property size base: Qt.size(250, 240)
    property Component scene

    readonly property var fit: LFFolderArt.canvasFit(width, height, base.width, base.height)
    readonly property real k: fit.k

    ComponentInstance {
        x: root.fit.x
        y: root.fit.y
        width: root.fit.width
        height: root.fit.height
        visible: root.k > 0
        component: root.scene
        prepare: made => {
            if (made.k !== undefined)
                made.k = Qt.binding(() => root.k)
        }
    }
}
