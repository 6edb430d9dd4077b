import QtQuick

// Places its one child in a folder scene: the child's bottom-leading corner on the
// bottom-leading corner of an item `ground` high, moved by offset and raised by lift (base
// units times k; a negative offset y is upward).
Item {
    id: placed

    default property alias content: holder.data
    property real k: 1
    // The height of the item the offsets are measured in, from its bottom.
    property real ground: 0
    property point offset: Qt.point(0, 0)
    property real lift: 0

    x: offset.x * k
    y: ground - height + (offset.y - lift) * k
    width: holder.childrenRect.width
    height: holder.childrenRect.height

    Item {
        id: holder
    }
}
