import QtQuick

// Reports one tile's frame to an LFDragSelect under the tile's selection identifier. Fill
// the tile with it; it draws nothing and takes no input.
Item {
    id: root

    required property Item selectArea
    required property string tileId

    // Where the tile lies in the selection area; the reads of the parent's geometry make
    // the frame follow the tile when the grid lays it out again.
    readonly property rect frame: {
        if (!selectArea || !parent)
            return Qt.rect(0, 0, 0, 0)
        void (parent.x + parent.y + width + height)
        return mapToItem(selectArea, 0, 0, width, height)
    }

    function publish() {
        if (selectArea && tileId.length > 0)
            selectArea.controller.publishTile(tileId, frame)
    }

    onFrameChanged: publish()
    onTileIdChanged: publish()
    Component.onCompleted: publish()
    Component.onDestruction: {
        if (selectArea && selectArea.controller)
            selectArea.controller.withdrawTile(tileId)
    }
}
