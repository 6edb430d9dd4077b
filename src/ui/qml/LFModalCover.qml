import QtQuick

// Over the whole window while a sheet drawn over a page shows (a remove dialog, a done card, an
// opened finding): it dims everything of the window outside the sheet's backdrop, the sidebar
// and the bars around the page included, and takes every click and scroll there, so nothing
// but the sheet can be reached. A click outside asks the sheet to close, as a click on its own
// backdrop does. Sheets find it through the `modalCover` property of an item around them.
Item {
    id: cover

    // The fences of the sheets that show, the last one on top.
    property var holders: []
    readonly property Item holder: holders.length > 0 ? holders[holders.length - 1] : null
    readonly property Item backdrop: holder ? holder.backdrop : null
    readonly property bool covering: backdrop !== null

    function hold(fence) {
        if (holders.indexOf(fence) < 0)
            holders = holders.concat([fence])
    }
    function release(fence) {
        if (holders.indexOf(fence) >= 0)
            holders = holders.filter(held => held !== fence)
    }

    // The backdrop's rectangle here; read again whenever the window or the backdrop changes size.
    readonly property rect hole: {
        const area = backdrop
        if (!area || width <= 0 || height <= 0)
            return Qt.rect(0, 0, 0, 0)
        return area.mapToItem(cover, 0, 0, area.width, area.height)
    }
    // Mapped afresh: the backdrop may have moved since the bands were laid.
    function inHole(x, y) {
        const area = backdrop
        if (!area)
            return false
        const at = area.mapFromItem(cover, x, y)
        return at.x >= 0 && at.x < area.width && at.y >= 0 && at.y < area.height
    }

    visible: covering
    opacity: holder ? holder.outsideOpacity : 0

    // Four bands around the hole; the sheet dims the hole itself.
    Repeater {
        model: [
            Qt.rect(0, 0, cover.width, cover.hole.y),
            Qt.rect(0, cover.hole.y + cover.hole.height, cover.width,
                    cover.height - cover.hole.y - cover.hole.height),
            Qt.rect(0, cover.hole.y, cover.hole.x, cover.hole.height),
            Qt.rect(cover.hole.x + cover.hole.width, cover.hole.y,
                    cover.width - cover.hole.x - cover.hole.width, cover.hole.height)
        ]
        delegate: Rectangle {
            required property rect modelData
            objectName: "modalCoverBand"
            x: modelData.x
            y: modelData.y
            width: Math.max(0, modelData.width)
            height: Math.max(0, modelData.height)
            color: cover.holder ? cover.holder.outsideColor : "transparent"
        }
    }

    MouseArea {
        objectName: "modalCoverArea"
        anchors.fill: parent
        enabled: cover.covering
        acceptedButtons: Qt.AllButtons
        // Inside the hole the press goes on to the sheet under it.
        onPressed: (mouse) => mouse.accepted = !cover.inHole(mouse.x, mouse.y)
        onClicked: if (cover.holder) cover.holder.outsideClicked()
        onWheel: (wheel) => wheel.accepted = !cover.inHole(wheel.x, wheel.y)
    }
}
