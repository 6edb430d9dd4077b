pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Corvane.UI
import Corvane.Tools.VevirOduz

// The "Tiles" drawing: a folder's slices as a squarified treemap of rounded tiles whose areas
// follow their sizes. A folder's tile opens it, an application's tile can be ticked, and a
// tile offers its item's hand-off. The hovered slice is the page's, shared with the list.
Item {
    id: root

    // Slice values, largest first, "Other" last.
    property var slices: []
    property SpaceMapHoverState hover: SpaceMapHoverState {}
    property var open: function(item) {}
    property var isSelected: function(item) { return false }
    property var canSelect: function(item) { return false }
    property var canHandOff: function(item) { return false }
    property var handOff: function(item) {}

    readonly property var tiles: SpaceMapLayout.tiles(slices, Math.max(0, width - 48), Math.max(0, height - 48))
    readonly property var quickSpring: LFMotion.spring(0.45, 0.82)

    // The colour with its saturation scaled, against its own luminance.
    function saturated(colour, amount) {
        const grey = 0.2126 * colour.r + 0.7152 * colour.g + 0.0722 * colour.b
        return Qt.rgba(grey + (colour.r - grey) * amount, grey + (colour.g - grey) * amount,
                       grey + (colour.b - grey) * amount, colour.a)
    }
    function roundedRectPath(width, height, radius) {
        const r = Math.max(0, Math.min(radius, width / 2, height / 2))
        return "M %1 0 H %2 A %1 %1 0 0 1 %3 %1 V %4 A %1 %1 0 0 1 %2 %5 H %1 A %1 %1 0 0 1 0 %4 V %1 A %1 %1 0 0 1 %1 0 Z"
            .arg(r).arg(width - r).arg(width).arg(height - r).arg(height)
    }

    Item {
        objectName: "tilesArea"
        x: 24
        y: 24
        width: Math.max(0, root.width - 48)
        height: Math.max(0, root.height - 48)

        Repeater {
            model: root.tiles

            delegate: T.AbstractButton {
                id: tile
                objectName: "tile"

                required property var modelData
                readonly property var slice: modelData.slice
                readonly property var item: slice.item
                readonly property bool hasItem: slice.hasItem
                readonly property bool compact: modelData.compact
                readonly property bool isHovered: root.hover.hoveredID === slice.id
                readonly property bool dimmed: root.hover.hoveredID.length > 0 && !isHovered
                readonly property bool selected: hasItem && root.isSelected(item) === true
                readonly property string sizeText: SpaceMapLayout.drawingSizeText(slice.bytes)
                readonly property string corner: SpaceMapLayout.tileCorner(
                    slice, hasItem && root.canSelect(item) === true,
                    hasItem && root.canHandOff(item) === true, selected, isHovered, compact, width, height)

                property real hoverAmount: isHovered ? 1 : 0
                property real dimAmount: dimmed ? 1 : 0
                Behavior on hoverAmount { SpringAnimation { spring: root.quickSpring.spring; damping: root.quickSpring.damping; epsilon: 0.002 } }
                Behavior on dimAmount { SpringAnimation { spring: root.quickSpring.spring; damping: root.quickSpring.damping; epsilon: 0.002 } }

                readonly property real saturation: 1 - 0.5 * dimAmount
                readonly property color toneTop: root.saturated(slice.top, saturation)
                readonly property color toneBottom: root.saturated(slice.bottom, saturation)

                x: modelData.x
                y: modelData.y
                width: modelData.width
                height: modelData.height
                z: isHovered ? 1 : 0
                scale: 1 + 0.03 * hoverAmount
                opacity: 1 - 0.4 * dimAmount
                padding: modelData.padding
                hoverEnabled: true
                Accessible.name: slice.title + ", " + sizeText
                ToolTip.visible: tileHover.hovered
                ToolTip.text: slice.title + " \u00B7 " + sizeText
                ToolTip.delay: 600

                onClicked: {
                    if (tile.hasItem && tile.item.kind === "directory")
                        root.open(tile.item)
                }

                HoverHandler {
                    id: tileHover
                    onHoveredChanged: {
                        if (hovered)
                            root.hover.hoveredID = tile.slice.id
                        else if (root.hover.hoveredID === tile.slice.id)
                            root.hover.hoveredID = ""
                    }
                }
                TapHandler {
                    acceptedButtons: Qt.RightButton
                    enabled: tile.hasItem
                    onTapped: {
                        menu.item = tile.item
                        menu.popup()
                    }
                }

                background: Item {
                    LFShadow {
                        anchors.fill: parent
                        cornerRadius: tile.modelData.cornerRadius
                        radius: 14
                        offsetY: 10
                        color: Qt.rgba(tile.toneBottom.r, tile.toneBottom.g, tile.toneBottom.b, 0.35 * tile.hoverAmount)
                        visible: tile.hoverAmount > 0
                    }
                    Rectangle {
                        objectName: "tileFill"
                        anchors.fill: parent
                        radius: tile.modelData.cornerRadius
                        color: Qt.rgba(tile.toneTop.r, tile.toneTop.g, tile.toneTop.b, 0.45)
                    }
                    LFPaintedPath {
                        objectName: "tileGradient"
                        anchors.fill: parent
                        opacity: tile.hoverAmount
                        visible: opacity > 0
                        fillGradient: LFPathGradient {
                            x1: 0
                            y1: 0
                            x2: tile.width
                            y2: tile.height
                            LFPathGradientStop { position: 0; color: tile.toneTop }
                            LFPathGradientStop { position: 1; color: tile.toneBottom }
                        }
                        path: root.roundedRectPath(tile.width, tile.height, tile.modelData.cornerRadius)
                    }
                }

                contentItem: ColumnLayout {
                    spacing: 2

                    readonly property color textColour: tile.isHovered ? "white" : tile.slice.text

                    LFText {
                        objectName: "tileTitle"
                        visible: tile.modelData.showsTitle
                        Layout.fillWidth: true
                        text: tile.slice.title
                        size: tile.modelData.titleFontSize
                        weight: Font.DemiBold
                        color: parent.textColour
                        elide: Text.ElideMiddle
                        maximumLineCount: 1
                    }
                    Item {
                        Layout.fillHeight: true
                    }
                    LFText {
                        objectName: "tileSize"
                        visible: tile.modelData.showsSize
                        Layout.fillWidth: true
                        text: tile.sizeText
                        size: tile.modelData.sizeFontSize
                        weight: Font.Medium
                        family: LFTheme.monoFamily
                        color: parent.textColour
                        maximumLineCount: 1
                    }
                }

                Item {
                    objectName: "tileTick"
                    readonly property real inset: tile.compact ? 6 : 10
                    readonly property bool shown: tile.corner === "tick"
                    x: tile.width - width - inset
                    y: inset
                    width: 20
                    height: 20
                    opacity: shown ? 1 : 0
                    visible: opacity > 0
                    Behavior on opacity { NumberAnimation { duration: LFMotion.easeOutDuration; easing.type: Easing.OutQuad } }

                    Rectangle {
                        objectName: "tickDisc"
                        anchors.fill: parent
                        anchors.margins: 1
                        radius: width / 2
                        color: tile.selected ? "white" : Qt.rgba(0, 0, 0, 0.15)
                    }
                    LFSymbol {
                        objectName: "tickSymbol"
                        anchors.fill: parent
                        name: tile.selected ? "checkmark.circle.fill" : "circle"
                        pointSize: 17
                        weight: Font.DemiBold
                        color: tile.selected ? LFTheme.lfInk : Qt.rgba(1, 1, 1, 0.9)
                    }
                }
                SpaceMapHandOffChip {
                    objectName: "tileChip"
                    readonly property real inset: tile.compact ? 7 : 10
                    readonly property bool shown: tile.corner === "handOffChip"
                    x: tile.width - width - inset
                    y: inset
                    route: tile.hasItem ? (tile.item.handoff || "") : ""
                    item: tile.item
                    chipAction: function() { root.handOff(tile.item) }
                    enabled: shown
                    opacity: shown ? 1 : 0
                    visible: opacity > 0
                    Behavior on opacity { NumberAnimation { duration: LFMotion.easeOutDuration; easing.type: Easing.OutQuad } }
                }
            }
        }
    }

    SpaceMapHandOffMenu {
        id: menu
        objectName: "tilesMenu"
        canHandOff: root.canHandOff
        handOff: root.handOff
    }
}
