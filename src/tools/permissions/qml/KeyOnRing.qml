import QtQuick
import Corvane.UI

// A key hung from a ring of string: the ring centred on the middle of the key's top edge, the
// key (this item's one child) and a knot over the ring. The three are stacked at their top
// centres; the ring and the knot rise above that edge by half their diameters. Times k.
Item {
    id: root

    default property alias key: holder.data
    property real k: 1

    width: holder.childrenRect.width
    height: holder.childrenRect.height

    StringRing {
        objectName: "keyRing"
        x: (root.width - width) / 2
        y: -9 * root.k
        k: root.k
        diameter: 18
        lineWidth: 3
    }
    Item {
        id: holder
    }
    StringKnot {
        objectName: "keyKnot"
        x: (root.width - width) / 2
        y: -2.3 * root.k
        k: root.k
        diameter: 4.6
    }
}
