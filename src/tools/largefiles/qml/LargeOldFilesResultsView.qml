pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Corvane.UI
import Corvane.Tools.LargeFiles

// The results of Large & Old Files: the header with the kind control, the More menu and Start
// over; the files as tiles in sections by how long ago each was last opened, oldest first, the
// last month folded into one row while older files are listed; and the bar that sums up what
// is ticked and starts the removal. Everything shown comes from the view model through this
// page's own results model; every change goes back through it or the two signals.
Item {
    id: root

    // The tool's LargeOldFilesViewModel.
    property QtObject viewModel: null
    // Record value → file URL, or "" when the file cannot be located.
    property var resolveURL: function(record) { return "" }

    // False while something over the page, such as the remove dialog, takes the keys.
    property bool shortcutsEnabled: true

    signal chooseLocation()
    signal moveToTrash()

    readonly property LargeOldFilesResultsModel results: results

    Component.onCompleted: framesMoved()
    // Folding and unfolding the last month moves with the design system's soft spring.
    readonly property var softSpring: LFMotion.spring(0.45, 0.82)

    // Every tile's frame goes to the band at once, built or not, once the layout has settled.
    function publishFrames() {
        const tops = {}
        for (let index = 0; index < sectionList.count; ++index) {
            const section = sectionList.itemAt(index)
            if (section && !section.folded)
                tops[section.group] = section.y + section.gridTop
        }
        results.publishTileFrames(dragSelect.controller, tops, sectionStack.x, scroller.columnCount,
                                  scroller.cellWidth, scroller.cellHeight, 12)
    }
    function framesMoved() {
        Qt.callLater(root.publishFrames)
    }

    function tileClicked(recordID) {
        results.clickTile(recordID, LargeOldTileActions.shiftIsHeld())
    }

    // The tiles the sections' grids share: a section that leaves the view lends its tiles to
    // the one that comes.
    LargeOldTilePool {
        id: tilePool
        delegate: Component {
            Item {
                id: cell

                // The record as the tile reads it, and its tick: the grid tells both.
                property var record: ({})
                property bool isSelected: false

                objectName: "tileCell"

                LargeOldFileTile {
                    objectName: "fileTile"
                    anchors.fill: parent
                    record: cell.record
                    resolveURL: root.resolveURL
                    isSelected: cell.isSelected
                    toggle: () => root.tileClicked(cell.record.id)
                }
            }
        }
    }

    LargeOldFilesResultsModel {
        id: results
        viewModel: root.viewModel
        onSectionsChanged: root.framesMoved()
    }

    LFSelectionShortcuts {
        objectName: "selectionShortcuts"
        isEnabled: root.shortcutsEnabled && !results.isMovingToTrash
        onSelectAll: results.selectAll()
        onClearSelection: results.clearSelection()
    }

    ToolHeader {
        id: header
        objectName: "resultsHeader"
        x: 40
        y: 26
        width: root.width - 80
        title: "Large & Old Files"
        subtitle: results.subtitle
        trailing: Component {
            Row {
                spacing: 10

                LFSegmentedControl {
                    objectName: "kindControl"
                    anchors.verticalCenter: parent.verticalCenter
                    options: results.kindOptions.map(kind => ({ value: kind, title: results.kindTitle(kind) }))
                    selection: results.fileKind
                    onActivated: value => results.fileKind = value
                }
                AbstractButton {
                    id: more
                    objectName: "moreButton"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 32
                    height: 32
                    Accessible.name: "More"
                    // Built on first use: most visits never open it.
                    property Menu menu: null
                    onClicked: {
                        if (!menu)
                            menu = moreMenuComponent.createObject(more)
                        menu.popup(more, 0, more.height + 4)
                    }
                    background: Item {
                        LFShadow {
                            anchors.fill: parent
                            cornerRadius: 16
                            radius: 4
                            offsetY: 2
                            color: Qt.rgba(0, 0, 0, 0.08)
                        }
                        Rectangle {
                            anchors.fill: parent
                            radius: 16
                            color: LFTheme.lfCard
                        }
                    }
                    contentItem: Item {
                        LFSymbol {
                            anchors.centerIn: parent
                            width: 16
                            height: 16
                            name: "ellipsis"
                            pointSize: 13
                            weight: Font.DemiBold
                        }
                    }
                    Component {
                        id: moreMenuComponent

                        Menu {
                            objectName: "moreMenu"

                            MenuItem {
                                objectName: "chooseLocationItem"
                                text: "Choose location\u2026"
                                onTriggered: root.chooseLocation()
                            }
                        }
                    }
                }
                LFStartOverButton {
                    objectName: "startOverButton"
                    anchors.verticalCenter: parent.verticalCenter
                    tickedCount: results.tickedCount
                    isDisabled: false
                    onStartOver: results.startOver()
                }
            }
        }
    }

    Flickable {
        id: scroller
        objectName: "resultsScroller"
        anchors.top: header.bottom
        anchors.bottom: bottomBar.top
        width: root.width
        contentWidth: width
        contentHeight: dragSelect.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: LFScrollBar {}

        // The width of the tiles and how many stand in a row: as many as fit at 160 or more,
        // 12 apart, each at most 220.
        readonly property real gridWidth: Math.max(0, width - 80)
        readonly property int columnCount: Math.max(1, Math.floor((gridWidth + 12) / 172))
        readonly property real cellWidth: Math.min(220, (gridWidth - 12 * (columnCount - 1)) / columnCount)
        readonly property real cellHeight: measure.implicitHeight

        onColumnCountChanged: root.framesMoved()
        onCellWidthChanged: root.framesMoved()
        onCellHeightChanged: root.framesMoved()

        LargeOldFileTile {
            id: measure
            visible: false
            width: scroller.cellWidth
        }

        LFDragSelect {
            id: dragSelect
            objectName: "dragSelect"
            width: scroller.width
            height: Math.max(scroller.height, sectionStack.height + 24)
            isEnabled: !results.isMovingToTrash
            selection: results.selection
            onApply: next => results.applyDragSelection(next)

            Column {
                id: sectionStack
                objectName: "sectionStack"
                x: 40
                width: scroller.gridWidth

                LFEmptyState {
                    objectName: "emptyState"
                    visible: !results.hasRecords
                    width: parent.width
                    height: visible ? Math.max(360, scroller.height - 24) : 0
                    title: "No files here"
                    message: "Try another file type."
                    systemImage: "doc.text.magnifyingglass"
                }

                Repeater {
                    id: sectionList
                    model: results.sections
                    delegate: Item {
                        id: sectionEntry

                        required property int index
                        required property string group
                        required property string titleLead
                        required property string titleAccent
                        required property string sizeText
                        required property string countText
                        required property var records
                        required property int recordCount
                        required property string buttonTitle
                        required property bool buttonEnabled
                        readonly property bool folded: group === "lastMonth" && results.foldsLastMonth
                        readonly property int rowCount: Math.ceil(recordCount / scroller.columnCount)
                        readonly property real gridTop: grid.y
                        // Made anew, a section has no lines until the column has placed it, so
                        // the sections its coming moves out of the view lend it their tiles.
                        property bool placed: false

                        Connections {
                            target: sectionStack
                            enabled: !sectionEntry.placed
                            function onPositioningComplete() { sectionEntry.placed = true }
                        }

                        // 0 folded, 1 shown in full; what comes in fades up along the spring.
                        property real unfolded: folded ? 0 : 1
                        Behavior on unfolded {
                            enabled: !LFMotion.reduceMotion
                            SpringAnimation { spring: root.softSpring.spring; damping: root.softSpring.damping; epsilon: 0.002 }
                        }

                        objectName: "section-" + group
                        width: sectionStack.width
                        height: 22 + (folded ? foldedRow.height : sectionHeader.height + 12 + grid.height)

                        // Only a folded section shows the row, and only the last month folds.
                        ComponentInstance {
                            id: foldedRow
                            y: 22
                            width: parent.width
                            height: implicitHeight
                            component: sectionEntry.folded ? foldedRowComponent : null
                        }
                        Component {
                            id: foldedRowComponent

                            LargeOldFoldedRow {
                                objectName: "foldedRow"
                                opacity: 1 - sectionEntry.unfolded
                                sizeText: sectionEntry.sizeText
                                countText: sectionEntry.countText
                                onClicked: results.showsRecent = true
                            }
                        }

                        LargeOldSectionHeader {
                            id: sectionHeader
                            objectName: "sectionHeader"
                            y: 22
                            width: parent.width
                            visible: !sectionEntry.folded
                            opacity: sectionEntry.unfolded
                            section: ({ titleLead: sectionEntry.titleLead, titleAccent: sectionEntry.titleAccent,
                                        sizeText: sectionEntry.sizeText, countText: sectionEntry.countText })
                            showsHide: sectionEntry.group === "lastMonth" && sectionList.count > 1
                            buttonTitle: sectionEntry.buttonTitle
                            buttonEnabled: sectionEntry.buttonEnabled
                            onHide: results.showsRecent = false
                            onToggleAll: results.toggleSection(sectionEntry.group)
                        }

                        Item {
                            id: grid
                            objectName: "tileGrid"
                            y: sectionHeader.y + sectionHeader.height + 12
                            width: parent.width
                            height: sectionEntry.rowCount > 0
                                    ? sectionEntry.rowCount * (scroller.cellHeight + 12) - 12 : 0
                            visible: !sectionEntry.folded
                            opacity: sectionEntry.unfolded

                            // The lines of tiles in view and one either side of it, once the
                            // column has placed the section: sections made anew all stand at the
                            // top until then. Each line reads the section's place itself, so
                            // neither works from the other's value of before a move.
                            readonly property real lineHeight: scroller.cellHeight + 12
                            readonly property int firstLine: Math.max(0,
                                Math.floor((scroller.contentY - sectionEntry.y - grid.y) / lineHeight) - 1)
                            readonly property int lastLine: !sectionEntry.placed
                                                            || (sectionEntry.index > 0 && sectionEntry.y <= 0) ? -1
                                : Math.min(sectionEntry.rowCount - 1, Math.floor(
                                    (scroller.contentY + scroller.height - sectionEntry.y - grid.y) / lineHeight) + 1)

                            LargeOldTileWindow {
                                id: tileWindow
                                source: sectionEntry.folded ? null : sectionEntry.records
                                first: grid.firstLine * scroller.columnCount
                                count: Math.max(0, grid.lastLine - grid.firstLine + 1) * scroller.columnCount
                            }

                            LargeOldTileGrid {
                                objectName: "tileLayer"
                                anchors.fill: parent
                                model: tileWindow
                                pool: tilePool
                                columns: scroller.columnCount
                                cellWidth: scroller.cellWidth
                                cellHeight: scroller.cellHeight
                                spacing: 12
                            }
                        }

                        onYChanged: root.framesMoved()
                        onFoldedChanged: root.framesMoved()
                    }
                }
            }
        }
    }

    Item {
        id: bottomBar
        objectName: "bottomBar"
        anchors.bottom: parent.bottom
        x: 40
        width: root.width - 80
        // Tall enough to hold the note whole, clear of the window's bottom and of the rule above.
        height: Math.max(texts.implicitHeight, primary.implicitHeight, stickyNote.visible ? stickyNote.standsHigh : 0) + 32

        Rectangle {
            width: parent.width
            height: 1
            color: LFTheme.lfHairline
        }

        Column {
            id: texts
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, parent.width - actions.width - 20)
            spacing: 2

            Row {
                LFText {
                    objectName: "headlineSize"
                    visible: text.length > 0
                    text: results.headlineSizeText
                    textFormat: Text.PlainText
                    family: LFTheme.monoFamily
                    size: 14
                    weight: Font.DemiBold
                    color: LFTheme.lfPrimaryText
                }
                LFText {
                    objectName: "headlineRest"
                    text: results.headlineRest
                    textFormat: Text.PlainText
                    size: 14
                    weight: Font.DemiBold
                    color: LFTheme.lfPrimaryText
                }
            }
            LFText {
                objectName: "hint"
                width: parent.width
                text: results.hint
                textFormat: Text.PlainText
                elide: Text.ElideRight
                size: 12
                color: LFTheme.lfSecondaryText
            }
        }

        Row {
            id: actions
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 20

            LFStickyNote {
                id: stickyNote
                objectName: "stickyNote"
                // The height it takes turned by its tilt.
                readonly property real standsHigh: height * Math.cos(tilt * Math.PI / 180)
                                                   + width * Math.abs(Math.sin(tilt * Math.PI / 180))
                anchors.verticalCenter: parent.verticalCenter
                visible: results.showsStickyNote
                text: "the older the pile, the easier the call"
                tone: "mint"
                tilt: 5
                hasPaperclip: false
                noteWidth: 132
                enabled: false
            }
            BusyIndicator {
                objectName: "removalProgress"
                anchors.verticalCenter: parent.verticalCenter
                visible: results.isMovingToTrash
                running: visible
                width: 18
                height: 18
            }
            LFText {
                objectName: "removalProgressLine"
                anchors.verticalCenter: parent.verticalCenter
                visible: results.isMovingToTrash && text !== ""
                text: results.removalProgressLine
                textFormat: Text.PlainText
                size: 13
                color: LFTheme.lfPrimaryText
            }
            LFSecondaryButton {
                objectName: "selectAllButton"
                anchors.verticalCenter: parent.verticalCenter
                text: results.tickedCount < 1 ? "Select All" : "Deselect All"
                enabled: !results.isMovingToTrash && (results.tickedCount >= 1 || results.hasRecords)
                opacity: (!results.isMovingToTrash && (results.tickedCount >= 1 || results.hasRecords)) ? 1 : 0.45
                onClicked: results.tickedCount < 1 ? results.selectAll() : results.clearSelection()
            }
            LFPrimaryButton {
                id: primary
                objectName: "removeButton"
                anchors.verticalCenter: parent.verticalCenter
                text: results.removeTitle
                enabled: results.removalAllowed
                opacity: results.tickedCount < 1 ? 0.5 : 1
                onClicked: root.moveToTrash()
            }
        }
    }
}
