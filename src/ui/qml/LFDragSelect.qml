import QtQuick
import Corvane.UI

// Rubber-band selection over a grid: put the grid's tiles inside (as the content of the
// scroll area, so tiles and band share one space) and give each tile an LFDragSelectTile.
// A sweep from a ticked tile unticks, from an unticked tile ticks, from empty space takes
// the first tile it touches; Alt always unticks. Every new selection comes out of apply;
// the selection stays the caller's.
Item {
    id: root

    property bool isEnabled: true
    property var selection: []
    default property alias content: contentArea.data

    readonly property LFDragSelection controller: controller

    signal apply(var selection)

    LFDragSelection {
        id: controller
        selection: root.selection
        onApply: next => root.apply(next)
    }

    LFMarqueeSelection {
        id: tracker
        objectName: "marqueeTracker"
        anchors.fill: parent
        isEnabled: root.isEnabled
        onChange: (rect, start, isOptionHeld) => controller.drag(rect, start, isOptionHeld)
        onEnd: controller.end()
    }

    Item {
        id: contentArea
        anchors.fill: parent
    }

    Rectangle {
        objectName: "selectionBand"
        visible: controller.hasMarquee
        x: controller.marquee.x
        y: controller.marquee.y
        width: controller.marquee.width
        height: controller.marquee.height
        radius: 4
        readonly property color bandColor: controller.unticks ? LFTheme.lfSecondaryText : LFTheme.lfLink
        color: Qt.rgba(bandColor.r, bandColor.g, bandColor.b, 0.12 * bandColor.a)
        border.width: 1
        border.color: Qt.rgba(bandColor.r, bandColor.g, bandColor.b, 0.7 * bandColor.a)
    }
}
