pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Corvane.UI
import Corvane.Tools.Duplicates

// The group shown in detail: its name, how many identical copies of what size, the bytes the
// ticked copies free, and the copies as cards: two side by side around an equals sign, any
// other number in a grid whose cards are made only as they scroll into view. A click ticks or
// unticks a copy; Shift-click ticks every copy from the one clicked last; a band drawn over the
// cards ticks or unticks them all. The keeper, the bytes and the cards' looks are worked out
// from the selection each time it changes; the detail keeps only the copy clicked last.
Item {
    id: root

    property duplicateGroup group
    // The ids of the ticked copies of this group, as an array of its own; a selection handed to
    // applySelection stands for this group's ticks alone.
    property var selection: []
    property var isSelected: function(id) { return root.selection.indexOf(id) >= 0 }
    // Takes the group's new ticks, a list of ids.
    property var applySelection: function(ids) {}
    // Take a copy (duplicateCopy).
    property var toggle: function(item) {}
    property var ignoreLocation: function(item) {}
    // The anchor of Shift-click ranges; empty for none.
    property string lastClickedID: ""

    readonly property var items: group.items
    readonly property var groupTicks: items.filter(item => root.isSelected(item.id)).map(item => item.id)
    readonly property string keeperID: DuplicateViews.keeperID(group, groupTicks)
    readonly property real bytesToFree: DuplicateViews.bytesToFree(group, groupTicks)
    readonly property bool showsPair: DuplicateViews.showsPair(group)

    // A click on a copy's card or its Remove tick.
    function handleTap(item) {
        if (DuplicateViews.shiftIsHeld() && root.lastClickedID.length > 0) {
            const next = DuplicateViews.rangeSelection(root.group, root.selection, root.lastClickedID, item.id)
            if (next !== null) {
                root.applySelection(next)
                root.lastClickedID = item.id
                return
            }
        }
        root.toggle(item)
        root.lastClickedID = item.id
    }

    LFColor { id: accentRed; builder: LFColor.DeskTinted; light: "#C2402B" }
    LFColor { id: green; builder: LFColor.DeskTinted; light: "#167A47" }
    LFColor { id: paleGreen; builder: LFColor.DeskCard; light: "#DDF1E6"; dark: "#20372D"; hue: "#167A47" }

    LFShadow {
        anchors.fill: parent
        cornerRadius: 22
        radius: 20
        offsetY: 14
        color: Qt.rgba(0, 0, 0, 0.10)
    }
    LFShadow {
        anchors.fill: parent
        cornerRadius: 22
        radius: 1
        offsetY: 1
        color: Qt.rgba(0, 0, 0, 0.04)
    }
    Rectangle {
        objectName: "detailCard"
        anchors.fill: parent
        radius: 22
        color: LFTheme.lfCard
        border.width: 1
        border.color: LFTheme.lfHairline
    }

    Item {
        id: header
        objectName: "detailHeader"
        x: 24
        y: 22
        width: root.width - 48
        height: Math.max(titles.implicitHeight, badge.visible ? badge.height : 0)

        Column {
            id: titles
            width: Math.max(0, (badge.visible ? badge.x - 16 : parent.width))
            spacing: 3

            LFText {
                objectName: "detailName"
                width: parent.width
                text: root.group.displayName || "Duplicate item"
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideMiddle
                size: 18
                weight: Font.DemiBold
                color: LFTheme.lfPrimaryText
            }
            Row {
                objectName: "detailLine"
                LFText {
                    objectName: "detailCopies"
                    text: DuplicateViews.identicalCopiesText(root.group)
                    textFormat: Text.PlainText
                    size: 12.5
                    color: LFTheme.lfSecondaryText
                }
                LFText {
                    objectName: "detailSize"
                    text: LFToolPage.sizeText(root.group.fileSize || 0)
                    textFormat: Text.PlainText
                    family: LFTheme.monoFamily
                    size: 12.5
                    color: LFTheme.lfSecondaryText
                }
                LFText {
                    objectName: "detailEach"
                    text: DuplicateViews.eachText(root.group)
                    textFormat: Text.PlainText
                    size: 12.5
                    color: LFTheme.lfSecondaryText
                }
            }
        }

        Rectangle {
            id: badge
            objectName: "toFreeBadge"
            x: parent.width - width
            visible: root.bytesToFree >= 1
            width: badgeText.implicitWidth + 18
            height: badgeText.implicitHeight + 10
            radius: 8
            color: Qt.rgba(accentRed.value.r, accentRed.value.g, accentRed.value.b, 0.12)

            LFText {
                id: badgeText
                objectName: "toFreeText"
                anchors.centerIn: parent
                text: DuplicateViews.toFreeText(root.bytesToFree)
                textFormat: Text.PlainText
                family: LFTheme.monoFamily
                size: 12
                color: accentRed.value
            }
        }
    }

    ComponentInstance {
        id: copies
        objectName: "detailCopiesArea"
        x: 24
        y: header.y + header.height
        width: root.width - 48
        height: Math.max(0, explanation.y - 22 - y)
        component: root.showsPair ? pairLayout : gridLayout
    }

    Row {
        id: explanation
        objectName: "explanationLine"
        x: 24
        y: root.height - 22 - height
        spacing: 10

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: 22
            height: 22
            radius: 11
            color: paleGreen.value

            LFSymbol {
                anchors.centerIn: parent
                name: "checkmark"
                pointSize: 10
                weight: Font.Bold
                color: green.value
            }
        }
        LFText {
            anchors.verticalCenter: parent.verticalCenter
            text: "Same size and same contents. Names and folders can differ."
            textFormat: Text.PlainText
            size: 12.5
            color: LFTheme.lfSecondaryText
        }
    }

    // Two copies: side by side around the equals sign, 240 wide each where the card has room,
    // narrower where it has not, their tilt and focus rings kept inside it.
    Component {
        id: pairLayout

        LFDragSelect {
            id: pairSelect
            objectName: "pairSelect"
            selection: root.selection
            onApply: next => root.applySelection(next)

            Row {
                id: pair
                objectName: "pairRow"
                readonly property real tileWidth: Math.min(240, (pairSelect.width - equals.width - 2 * spacing - 16) / 2)
                x: (pairSelect.width - width) / 2
                y: 30 + Math.max(0, (pairSelect.height - 42 - height) / 2)
                spacing: 28

                CopyTile {
                    anchors.verticalCenter: parent.verticalCenter
                    width: pair.tileWidth
                    selectArea: pairSelect
                    copy: root.items[0]
                    tilt: -1.2
                }
                DuplicateEqualsSign {
                    id: equals
                    objectName: "equalsSign"
                    anchors.verticalCenter: parent.verticalCenter
                }
                CopyTile {
                    anchors.verticalCenter: parent.verticalCenter
                    width: pair.tileWidth
                    selectArea: pairSelect
                    copy: root.items[1]
                    tilt: 0.8
                }
            }
        }
    }

    // One copy, or three and more: a grid that scrolls, reaching 18 into the side padding.
    Component {
        id: gridLayout

        Item {
            id: gridArea

            Flickable {
                id: scroller
                objectName: "gridScroller"
                x: -18
                width: gridArea.width + 36
                height: gridArea.height
                contentWidth: width
                contentHeight: gridSelect.height
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: LFScrollBar {}

                readonly property var columns: DuplicateViews.gridColumns(width - 48)
                readonly property real cellHeight: measure.implicitHeight
                readonly property int rowCount: Math.ceil(root.items.length / columns.count)

                // The height every card takes in the grid: one with a date line.
                DuplicateCopyCard {
                    id: measure
                    visible: false
                    width: scroller.columns.width
                    item: DuplicateViews.datedCopy(root.group)
                }

                LFDragSelect {
                    id: gridSelect
                    objectName: "gridSelect"
                    width: scroller.width
                    height: Math.max(scroller.height,
                                     40 + scroller.rowCount * (scroller.cellHeight + 22) - 22 + 24)
                    selection: root.selection
                    onApply: next => root.applySelection(next)

                    Repeater {
                        model: root.items
                        delegate: Item {
                            id: cell
                            required property int index
                            required property var modelData
                            readonly property int column: index % scroller.columns.count
                            readonly property int row: Math.floor(index / scroller.columns.count)
                            // Built while its row is in view or next to it.
                            readonly property bool inView: y + height >= scroller.contentY - height
                                                           && y <= scroller.contentY + scroller.height + height

                            objectName: "gridCell"
                            x: 24 + column * (scroller.columns.width + 18)
                            y: 40 + row * (scroller.cellHeight + 22)
                            width: scroller.columns.width
                            height: scroller.cellHeight

                            LFDragSelectTile {
                                anchors.fill: parent
                                selectArea: gridSelect
                                tileId: cell.modelData.id
                            }
                            ComponentInstance {
                                anchors.fill: parent
                                component: cell.inView ? card : null
                            }
                            Component {
                                id: card

                                CopyTile {
                                    copy: cell.modelData
                                    tilt: DuplicateViews.tilt(cell.index)
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    // A copy's card as the detail shows it; a tile of the band when given its area.
    component CopyTile: DuplicateCopyCard {
        id: tile

        property Item selectArea: null
        property duplicateCopy copy

        objectName: "copyCard"
        item: copy
        isSelected: root.isSelected(copy.id)
        isKeeper: root.keeperID.length > 0 && copy.id === root.keeperID
        showsNote: isKeeper
        toggle: () => root.handleTap(tile.copy)
        ignoreLocation: () => root.ignoreLocation(tile.copy)

        LFDragSelectTile {
            anchors.fill: parent
            visible: tile.selectArea !== null
            selectArea: tile.selectArea
            tileId: tile.selectArea !== null ? tile.copy.id : ""
        }
    }
}
