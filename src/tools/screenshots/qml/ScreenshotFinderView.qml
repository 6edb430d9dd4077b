pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Corvane.UI
import Corvane.UI.Remove
import Corvane.Tools.Screenshots

// The Screenshots page: the start page, the scanning page (kept up for the scan moment), the
// results with their confidence pills, month sections of tiles and the selection bar, the empty
// result, the removal card over the disabled results, the done page and the failure page,
// cross-fading from one phase to the next (a removal starting or ending does not fade). It
// hosts the remove dialog and turns clicks, drags and keys into the view model's ticks.
Item {
    id: root

    required property ScreenshotFinderViewModel viewModel
    // The window's folder grants (a list the page never reads), handed to every scan.
    property var authorizedRoots
    property bool isAppStoreEdition: false

    readonly property string navigationTitle: "Screenshots"
    readonly property ScreenshotFinderPageModel page: pageModel

    ScreenshotFinderPageModel {
        id: pageModel
        viewModel: root.viewModel
        authorizedRoots: root.authorizedRoots
        isAppStoreEdition: root.isAppStoreEdition
    }

    LFColor { id: surface; builder: LFColor.Twin; light: "white"; dark: "#18181B" }
    LFColor { id: menuEdge; builder: LFColor.Twin; light: Qt.rgba(0, 0, 0, 0.08); dark: Qt.rgba(1, 1, 1, 0.112) }
    LFColor { id: veil; builder: LFColor.Twin; light: Qt.rgba(0, 0, 0, 0.12); dark: Qt.rgba(1, 1, 1, 0.16) }

    // Escape closes an open dialog first; only with it closed does it clear the ticks.
    Shortcut {
        enabled: pageModel.confirmsMove
        sequence: "Escape"
        onActivated: pageModel.escapePressed()
    }

    LFRemovePresenter {
        anchors.fill: parent
        presentation: pageModel.removal

        LFPageBackground {
            anchors.fill: parent
        }

        LFPhaseTransition {
            objectName: "screenshotPhases"
            anchors.fill: parent
            phase: pageModel.phase
            page: Component {
                Item {
                    id: phasePage

                    property string phase

                    // Nothing before the transition names the phase: a results page built
                    // for no phase would be torn down again at once.
                    ComponentInstance {
                        anchors.fill: parent
                        component: phasePage.phase === "idle" ? idlePage
                                 : phasePage.phase === "scanning" ? scanningPage
                                 : phasePage.phase === "completed" ? donePage
                                 : phasePage.phase === "failed" ? failedPage
                                 : phasePage.phase === "" ? null
                                 : pageModel.hasItems ? resultsPage : emptyPage
                    }
                }
            }
        }
    }

    Component {
        id: idlePage

        ToolIdlePage {
            objectName: "screenshotIdlePage"
            name: "Screenshots"
            hero: ToolIdleHero {
                color: "graphite"
                folderTitle: "Screenshots"
                folderSubtitle: "Old screen grabs"
                headline: "Clear out old screenshots."
                accentWord: "old"
                message: "Found by macOS\u2019s own screenshot details and strict file checks. Nothing is selected until you review it."
                promises: ["You choose: Move to Trash or delete for good", "Screenshots inside Photos are never touched",
                    "Preview each one before deciding"]
                actionTitle: "Scan for screenshots"
                action: () => pageModel.startScan()
                folderValue: "Not scanned"
                illustration: Component {
                    WindowPileFolder {
                        phase: WindowPileFolder.Idle
                        idleTag: pageModel.idleTag
                    }
                }
            }
        }
    }

    Component {
        id: scanningPage

        ToolScanningHero {
            objectName: "screenshotScanningHero"
            color: "graphite"
            folderTitle: "Screenshots"
            folderSubtitle: "Old screen grabs"
            foundCount: pageModel.scanFoundCount
            detail: pageModel.scanningDetail
            currentLocation: pageModel.scanLocation
            illustration: Component {
                WindowPileFolder {
                    phase: WindowPileFolder.Scanning
                }
            }
            statusTitle: "SCANNING"
            holdsStartText: false
            stopTitle: "Stop"
            stop: () => pageModel.cancelScan()
        }
    }

    Component {
        id: resultsPage

        Item {
            id: results
            objectName: "screenshotResults"

            Item {
                anchors.fill: parent
                // While the removal runs nothing under its card takes input.
                enabled: !pageModel.isMoving

                ResultsHeader {
                    id: header
                    x: 40
                    y: 26
                    width: Math.max(0, parent.width - 80)
                }
                SummaryRow {
                    id: summary
                    x: 40
                    y: header.y + header.height + 22
                    width: Math.max(0, parent.width - 80)
                }
                Flickable {
                    id: scroller
                    objectName: "screenshotScroller"
                    y: summary.y + summary.height
                    width: parent.width
                    height: Math.max(0, (bar.visible ? bar.y : parent.height) - y)
                    contentWidth: width
                    contentHeight: gridSelect.height
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    ScrollBar.vertical: LFScrollBar {}

                    LFDragSelect {
                        id: gridSelect
                        objectName: "screenshotGridSelect"
                        width: scroller.width
                        height: Math.max(scroller.height, grid.y + grid.height + 20 + note.height + 20)
                        isEnabled: pageModel.selectsInGrid
                        selection: pageModel.selectedIdentifiers
                        onApply: next => root.viewModel.replaceSelection(next)

                        ScreenshotGrid {
                            id: grid
                            x: 40
                            y: 8
                            width: Math.max(0, scroller.width - 80)
                            selectArea: gridSelect
                        }
                        NotCheckedNote {
                            id: note
                            x: 40
                            y: grid.y + grid.height + 20
                            width: Math.max(0, scroller.width - 80)
                        }
                    }
                }
                LFSelectionShortcuts {
                    isEnabled: pageModel.selectsInGrid
                    onSelectAll: pageModel.selectAllShown()
                    onClearSelection: pageModel.escapePressed()
                }
                SelectionBar {
                    id: bar
                    visible: pageModel.showsSelectionBar
                    x: 40
                    width: Math.max(0, parent.width - 80)
                    y: parent.height - height
                }
            }

            // The removal card over the disabled results.
            Item {
                objectName: "removalCard"
                anchors.fill: parent
                visible: pageModel.isMoving

                Rectangle {
                    anchors.fill: parent
                    color: veil.value
                }
                Rectangle {
                    anchors.centerIn: parent
                    width: removing.implicitWidth + 44
                    height: removing.implicitHeight + 44
                    radius: 16
                    color: surface.value

                    Row {
                        id: removing
                        anchors.centerIn: parent
                        spacing: 10

                        BusyIndicator {
                            anchors.verticalCenter: parent.verticalCenter
                            running: pageModel.isMoving
                            implicitWidth: 22
                            implicitHeight: 22
                        }
                        LFText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: pageModel.removalProgressLine !== "" ? pageModel.removalProgressLine
                                                                       : "Removing the selected screenshots\u2026"
                            textFormat: Text.PlainText
                            size: 13
                            color: LFTheme.lfPrimaryText
                        }
                    }
                }
            }
        }
    }

    Component {
        id: emptyPage

        Item {
            objectName: "screenshotEmpty"

            ResultsHeader {
                id: emptyHeader
                x: 40
                y: 26
                width: Math.max(0, parent.width - 80)
            }
            Column {
                x: 40
                width: Math.max(0, parent.width - 80)
                anchors.verticalCenter: parent.verticalCenter
                anchors.verticalCenterOffset: (emptyHeader.y + emptyHeader.height) / 2
                spacing: 16

                LFEmptyState {
                    anchors.horizontalCenter: parent.horizontalCenter
                    title: "No screenshots"
                    message: "We didn\u2019t find any screen captures in your folders."
                    systemImage: "viewfinder"
                }
                NotCheckedNote {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(parent.width, implicitWidth)
                }
            }
        }
    }

    Component {
        id: donePage

        ToolDoneView {
            objectName: "screenshotDone"
            color: "graphite"
            freedBytes: root.viewModel.vaultedBytes
            removedNothing: root.viewModel.completedItemCount === 0
            detail: pageModel.doneDetail
            freeBefore: root.viewModel.lastRemovalWasPermanent && pageModel.hasFreeBefore ? pageModel.freeBefore
                                                                                          : undefined
            primaryTitle: "Start over"
            primaryAction: () => pageModel.startOver()
            secondaryTitle: pageModel.offersReviewRemaining ? "Review what\u2019s left" : undefined
            secondaryAction: pageModel.offersReviewRemaining ? () => pageModel.reviewWhatsLeft() : null
            illustration: Component {
                WindowPileFolder {
                    phase: WindowPileFolder.Done
                    movedCount: root.viewModel.completedItemCount
                }
            }
        }
    }

    Component {
        id: failedPage

        Item {
            objectName: "screenshotFailed"

            LFErrorState {
                anchors.centerIn: parent
                width: Math.min(560, Math.max(0, parent.width - 64))
                title: "Screenshot scan failed"
                message: root.viewModel.failureMessage
                onRetry: pageModel.startScan()
            }
        }
    }

    // The header of the results and of the empty result; its controls only with items.
    component ResultsHeader: ToolHeader {
        objectName: "screenshotHeader"
        title: "Screenshots"
        subtitle: "Screen captures on your Mac, newest first"
        // Start over stays on a result of none too, the one way from it to another scan.
        trailing: headerControls

        Component {
            id: headerControls

            Row {
                spacing: 10

                Item {
                    id: sortButton
                    objectName: "sortMenuButton"
                    visible: pageModel.hasItems
                    anchors.verticalCenter: parent.verticalCenter
                    width: 34
                    height: 34
                    Accessible.role: Accessible.ButtonMenu
                    Accessible.name: "Sort by"
                    // Built on first use: most visits never open it.
                    property Menu menu: null

                    Rectangle {
                        anchors.fill: parent
                        radius: 17
                        color: surface.value
                        border.width: 1
                        border.color: menuEdge.value
                    }
                    LFSymbol {
                        anchors.centerIn: parent
                        width: 14
                        height: 14
                        name: "ellipsis"
                        color: LFTheme.lfPrimaryText
                        weight: Font.DemiBold
                    }
                    LFClickArea {
                        objectName: "sortMenuArea"
                        anchors.fill: parent
                        focusRingRadius: 17
                        Accessible.ignored: true
                        onActivated: {
                            if (!sortButton.menu)
                                sortButton.menu = sortMenuComponent.createObject(sortButton)
                            sortButton.menu.popup()
                        }
                    }
                    Component {
                        id: sortMenuComponent

                        Menu {
                            objectName: "sortMenu"
                            title: "Sort by"

                            Repeater {
                                model: ["Newest", "Oldest", "Size", "Name", "Location"]
                                delegate: MenuItem {
                                    required property string modelData
                                    objectName: "sort-" + modelData
                                    text: modelData
                                    checkable: true
                                    checked: root.viewModel.sortOption === modelData
                                    onTriggered: root.viewModel.sortOption = modelData
                                }
                            }
                        }
                    }
                }
                LFStartOverButton {
                    objectName: "screenshotStartOver"
                    anchors.verticalCenter: parent.verticalCenter
                    tickedCount: pageModel.selectedCount
                    isDisabled: pageModel.isScanning
                    onStartOver: pageModel.startOver()
                }
            }
        }
    }

    // "FOUND" over the total and the count line, and the three confidence pills.
    component SummaryRow: Item {
        implicitHeight: Math.max(found.implicitHeight, pills.implicitHeight)
        height: implicitHeight

        Column {
            id: found
            anchors.bottom: parent.bottom
            spacing: 4

            LFText {
                text: "FOUND"
                textFormat: Text.PlainText
                family: LFTheme.monoFamily
                size: 11
                weight: Font.Medium
                letterSpacing: 1.1
                color: LFTheme.lfTertiaryText
            }
            Row {
                spacing: 12

                LFText {
                    id: total
                    objectName: "foundTotal"
                    text: pageModel.totalText
                    textFormat: Text.PlainText
                    family: LFTheme.monoFamily
                    size: 44
                    weight: Font.Medium
                    letterSpacing: -1.6
                    color: LFTheme.lfPrimaryText
                }
                LFText {
                    objectName: "countLine"
                    anchors.bottom: total.bottom
                    anchors.bottomMargin: 8
                    text: pageModel.countLine
                    textFormat: Text.PlainText
                    size: 13.5
                    color: LFTheme.lfSecondaryText
                }
            }
        }
        Row {
            id: pills
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            spacing: 6

            Repeater {
                model: [
                    { title: "All", count: pageModel.itemCount },
                    { title: "Confirmed", count: pageModel.confirmedCount },
                    { title: "Likely", count: pageModel.likelyCount }
                ]
                delegate: LFFilterPill {
                    required property var modelData
                    objectName: "pill-" + modelData.title
                    text: modelData.title
                    count: modelData.count
                    isOn: pageModel.filterPill === modelData.title
                    onClicked: pageModel.chooseFilter(modelData.title)
                }
            }
        }
    }

    // The sections one under the other: a header, then the tiles in an adaptive grid of 168 to
    // 240 points with 14 between them and 16 between rows. Only the lines near the view are
    // built, each placed at its own top; the band selects by the frames the model works out
    // for every tile, built or not.
    component ScreenshotGrid: Item {
        id: gridColumn

        property Item selectArea: null
        readonly property int columns: Math.max(1, Math.floor((width + 14) / (168 + 14)))
        readonly property real tileWidth: Math.min(240, (width - (columns - 1) * 14) / columns)
        readonly property real tileHeight: tileWidth / 1.45 + 8 + 16
        readonly property bool laidOut: width > 0 && scroller.height > 0

        // Every tile's frame in the band's space, worked out from the lines, built or not.
        function publishFrames() {
            if (selectArea)
                gridRows.publishTileFrames(selectArea.controller, x, y, tileWidth, 14)
        }
        // Once for all the changes of one pass: a page laid out anew moves the grid, sizes its
        // tiles and cuts its lines again, and each frame set covers every tile.
        function publishFramesSoon() {
            Qt.callLater(gridColumn.publishFrames)
        }

        objectName: "screenshotGrid"
        height: gridRows.contentHeight

        onTileWidthChanged: publishFramesSoon()
        onXChanged: publishFramesSoon()
        onYChanged: publishFramesSoon()
        onSelectAreaChanged: publishFramesSoon()

        ScreenshotGridRowModel {
            id: gridRows
            sections: root.viewModel.sections
            columns: gridColumn.columns
            headerHeight: 12 + headerMeasure.implicitHeight + 12
            tileHeight: gridColumn.tileHeight
            rowSpacing: 16
            // The view and a tile's height either side of it; none until the page has its size,
            // so the tiles are made once at the columns and size they keep rather than for each
            // width the page passes through as it is laid out.
            viewTop: gridColumn.laidOut ? scroller.contentY - gridColumn.y - gridColumn.tileHeight : 0
            viewBottom: gridColumn.laidOut
                        ? scroller.contentY + scroller.height - gridColumn.y + gridColumn.tileHeight : -1

            onLinesChanged: gridColumn.publishFramesSoon()
        }
        LFText {
            id: headerMeasure
            visible: false
            text: "M"
            textFormat: Text.PlainText
            size: 15
            weight: Font.DemiBold
        }

        Component {
            id: sectionHeader

            Item {
                id: header

                required property Item line

                readonly property bool wholeSelected: {
                    void pageModel.selectedCount
                    return pageModel.isWholeSectionSelected(header.line.selectableIdentifiers)
                }

                objectName: "section-" + header.line.sectionTitle

                Item {
                    objectName: "sectionHeader"
                    width: parent.width
                    height: parent.height

                    LFText {
                        id: sectionTitle
                        objectName: "sectionTitle"
                        y: 12
                        text: header.line.sectionTitle
                        textFormat: Text.PlainText
                        size: 15
                        weight: Font.DemiBold
                        color: LFTheme.lfPrimaryText
                    }
                    LFText {
                        objectName: "sectionDetail"
                        x: sectionTitle.x + sectionTitle.width + 10
                        anchors.bottom: sectionTitle.bottom
                        anchors.bottomMargin: 1
                        text: pageModel.sectionDetail(header.line.itemCount, header.line.bytes)
                        textFormat: Text.PlainText
                        family: LFTheme.monoFamily
                        size: 11.5
                        color: LFTheme.lfSecondaryText
                    }
                    AbstractButton {
                        id: sectionButton
                        objectName: "sectionButton"
                        x: parent.width - width
                        anchors.verticalCenter: sectionTitle.verticalCenter
                        enabled: !pageModel.isScanning && header.line.selectableIdentifiers.length > 0
                        text: header.wholeSelected ? "Deselect" : "Select all"
                        implicitWidth: buttonLabel.implicitWidth
                        implicitHeight: buttonLabel.implicitHeight
                        opacity: enabled ? 1 : 0.45
                        contentItem: LFText {
                            id: buttonLabel
                            text: sectionButton.text
                            textFormat: Text.PlainText
                            size: 12
                            weight: Font.Medium
                            color: LFTheme.lfLink
                        }
                        background: null
                        onClicked: pageModel.toggleSection(header.line.itemIdentifiers, header.line.selectableIdentifiers)
                    }
                }
            }
        }
        Component {
            id: tileRow

            Item {
                id: tileLine

                required property Item line
                // What the line's tiles are drawn from, read again whenever its content changes.
                readonly property var tiles: {
                    void tileLine.line.version
                    return gridRows.tilesAt(tileLine.line.place)
                }

                Repeater {
                    // A count, not the values: a new order hands the tiles there their new
                    // screenshots instead of making every tile again.
                    model: tileLine.tiles.length
                    delegate: ScreenshotTile {
                        id: cell

                        required property int index
                        readonly property var tileValue: tileLine.tiles[cell.index]

                        objectName: "screenshotTile"
                        x: index * (gridColumn.tileWidth + 14)
                        width: gridColumn.tileWidth
                        height: gridColumn.tileHeight
                        isSelected: {
                            void pageModel.selectedCount
                            return pageModel.isSelected(cell.item.id)
                        }
                        isDisabled: pageModel.isScanning
                        toggle: () => pageModel.clickTile(cell.item.id, pageModel.shiftIsHeld())
                        reveal: url => pageModel.reveal(url)
                        Component.onCompleted: cell.show(cell.tileValue)
                        onTileValueChanged: cell.show(cell.tileValue)
                    }
                }
            }
        }
        Repeater {
            model: gridRows
            delegate: Item {
                id: line

                required property bool isHeader
                required property string sectionTitle
                required property int itemCount
                required property var bytes
                required property var itemIdentifiers
                required property var selectableIdentifiers
                required property int place
                required property int version
                required property real lineTop
                required property real lineHeight

                objectName: isHeader ? "sectionLine" : "tileLine"
                y: lineTop
                width: gridColumn.width
                height: lineHeight

                ComponentInstance {
                    anchors.fill: parent
                    initialProperties: ({ line: line })
                    component: line.isHeader ? sectionHeader : tileRow
                }
            }
        }
    }

    // What the scan could not look at; nothing when it looked everywhere.
    component NotCheckedNote: Row {
        objectName: "notCheckedNote"
        visible: pageModel.hasNotCheckedNote
        height: visible ? implicitHeight : 0
        spacing: 6

        LFSymbol {
            anchors.verticalCenter: parent.verticalCenter
            width: 13
            height: 13
            name: "info.circle"
            color: LFTheme.lfSecondaryText
        }
        LFText {
            objectName: "notCheckedText"
            anchors.verticalCenter: parent.verticalCenter
            text: pageModel.notCheckedNote
            textFormat: Text.PlainText
            size: 12
            color: LFTheme.lfSecondaryText
        }
    }

    // What is ticked, a hint, Select All or Deselect All, and the remove button.
    component SelectionBar: Item {
        objectName: "selectionBar"
        height: Math.max(lines.implicitHeight, buttons.implicitHeight) + 32

        Column {
            id: lines
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, parent.width - buttons.width - 12)
            spacing: 2

            Row {
                LFText {
                    objectName: "selectedBytes"
                    visible: pageModel.selectedCount > 0
                    text: pageModel.selectedBytesText
                    textFormat: Text.PlainText
                    family: LFTheme.monoFamily
                    size: 14
                    weight: Font.DemiBold
                    color: LFTheme.lfPrimaryText
                }
                LFText {
                    objectName: "selectionCount"
                    text: pageModel.selectionCountText
                    textFormat: Text.PlainText
                    size: 14
                    weight: Font.DemiBold
                    color: LFTheme.lfPrimaryText
                }
            }
            LFText {
                objectName: "selectionHint"
                width: parent.width
                text: pageModel.selectionHint
                textFormat: Text.PlainText
                elide: Text.ElideRight
                size: 12
                color: LFTheme.lfSecondaryText
            }
        }
        Row {
            id: buttons
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 16

            // Dimmed when it has nothing to tick, saying why to the pointer over it.
            Item {
                visible: pageModel.selectedCount === 0
                anchors.verticalCenter: parent.verticalCenter
                width: selectAllButton.width
                height: selectAllButton.height

                LFSecondaryButton {
                    id: selectAllButton
                    objectName: "selectAllButton"
                    text: "Select All"
                    enabled: !pageModel.isScanning && pageModel.canSelectAllVisible
                    opacity: enabled ? 1 : 0.45
                    Accessible.description: pageModel.selectAllHelp
                    onClicked: pageModel.selectAllVisible()
                }
                HoverHandler {
                    id: selectAllHover
                    enabled: pageModel.selectAllHelp.length > 0
                }
                ToolTip.visible: selectAllHover.hovered && pageModel.selectAllHelp.length > 0
                ToolTip.delay: 400
                ToolTip.text: pageModel.selectAllHelp
            }
            LFSecondaryButton {
                objectName: "deselectAllButton"
                visible: pageModel.selectedCount > 0
                anchors.verticalCenter: parent.verticalCenter
                text: "Deselect All"
                onClicked: pageModel.deselectAll()
            }
            LFPrimaryButton {
                objectName: "removeButton"
                anchors.verticalCenter: parent.verticalCenter
                text: pageModel.removeButtonTitle
                enabled: pageModel.removalAllowed
                opacity: pageModel.selectedCount === 0 ? 0.5 : 1
                onClicked: pageModel.openRemoveDialog()
            }
        }
    }
}
