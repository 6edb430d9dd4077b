pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Corvane.UI
import Corvane.UI.Remove
import Corvane.Tools.Duplicates

// The Duplicates page: the start page with the depth choice, the scanning page, the results by
// folder pair or group by group with the action bar, the empty result, the done page and the
// failure page, cross-fading between them (a removal keeps the results in place). It hosts the
// remove dialog, the ignore list and the alert about copies that changed after the scan.
Item {
    id: root

    required property DuplicateFinderViewModel viewModel
    // The application's user defaults, where the view mode is kept.
    required property QtObject defaults
    // The folders a scan may read, as the shell hands them over.
    property var authorizedRoots

    readonly property DuplicateFinderPageModel page: pageModel
    readonly property string navigationTitle: "Duplicates"

    DuplicateFinderPageModel {
        id: pageModel
        viewModel: root.viewModel
        defaults: root.defaults
        authorizedRoots: root.authorizedRoots
    }

    LFRemovePresenter {
        anchors.fill: parent
        presentation: pageModel.removal

        LFPageBackground {
            anchors.fill: parent
        }

        LFPhaseTransition {
            objectName: "duplicatePhases"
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
                                 : phasePage.phase === "" ? null : resultsPage
                    }
                }
            }
        }
    }

    LFAlert {
        id: safetyAlert
        objectName: "filesChangedAlert"
        title: "Files changed after scanning"
        message: root.viewModel.safetyMessage
        confirmTitle: "Rescan"
        cancelTitle: "Review Results"
        onConfirmed: pageModel.startScan()
        // Closing it in any way clears the message.
        onClosed: root.viewModel.dismissSafetyMessage()
    }
    Connections {
        target: root.viewModel
        function onSafetyMessageChanged() {
            if (root.viewModel.hasSafetyMessage)
                safetyAlert.open()
            else
                safetyAlert.close()
        }
    }

    DuplicateIgnoreListView {
        id: ignoreList
        objectName: "ignoreListSheet"
        viewModel: root.viewModel
        page: pageModel
    }

    Component {
        id: idlePage

        ToolIdlePage {
            objectName: "duplicateIdlePage"
            name: "Duplicates"
            hero: ToolIdleHero {
                color: "coral"
                folderTitle: "Duplicates"
                folderSubtitle: "Identical copies"
                headline: "Keep just one of each file."
                accentWord: "one"
                message: "Files are compared by size, a fingerprint and then their full contents, so only true copies show up."
                promises: ["One copy of everything always stays", "You choose: Move to Trash or delete for good",
                    "Nothing is selected until you choose"]
                actionTitle: "Scan for duplicates"
                action: () => pageModel.startScan()
                folderValue: "Not scanned"
                illustration: Component {
                    TwinsFolder {
                        phase: TwinsFolder.Idle
                        idleTag: pageModel.idleTag
                    }
                }
            }
            footer: Component {
                Row {
                    spacing: 10

                    LFText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Depth"
                        size: 12
                        color: LFTheme.lfSecondaryText
                    }
                    LFSegmentedControl {
                        objectName: "scanDepth"
                        anchors.verticalCenter: parent.verticalCenter
                        options: [{ value: "recommended", title: "Recommended" }, { value: "deep", title: "Deep Scan" }]
                        selection: pageModel.deepScan ? "deep" : "recommended"
                        onActivated: value => pageModel.deepScan = value === "deep"
                        ToolTip.visible: depthHover.hovered
                        ToolTip.text: pageModel.depthHelp
                        HoverHandler { id: depthHover }
                    }
                }
            }
        }
    }

    Component {
        id: scanningPage

        DuplicateScanningView {
            objectName: "duplicateScanningPage"
            fraction: root.viewModel.progress
            detail: root.viewModel.currentFile
            modeTitle: pageModel.scanModeTitle
            stop: () => root.viewModel.stopScan()
        }
    }

    Component {
        id: failedPage

        Item {
            objectName: "duplicateFailedPage"

            LFErrorState {
                objectName: "duplicateFailure"
                anchors.centerIn: parent
                width: Math.min(540, Math.max(0, parent.width - 64))
                title: "Duplicate scan failed"
                message: root.viewModel.failureMessage
                onRetry: pageModel.startScan()
            }
        }
    }

    Component {
        id: donePage

        ToolDoneView {
            objectName: "duplicateDonePage"
            color: "coral"
            freedBytes: root.viewModel.vaultedBytes
            removedNothing: root.viewModel.completedItemCount === 0
            detail: pageModel.doneDetail
            note: pageModel.hasDoneNote ? pageModel.doneNote : undefined
            freeBefore: pageModel.hasFreeBefore ? pageModel.freeBefore : undefined
            primaryTitle: "Start over"
            primaryAction: () => root.viewModel.startOver()
            secondaryTitle: pageModel.offersReviewRemaining ? "Review what\u2019s left" : undefined
            secondaryAction: pageModel.offersReviewRemaining ? () => root.viewModel.reviewRemaining() : null
            illustration: Component {
                TwinsFolder {
                    objectName: "doneTwins"
                    phase: TwinsFolder.Done
                    movedCount: root.viewModel.completedItemCount
                    doneNote: pageModel.hasDoneNote ? pageModel.doneNote : undefined
                }
            }
        }
    }

    Component {
        id: resultsPage

        Item {
            id: results
            objectName: "duplicateResults"

            readonly property bool filesMode: pageModel.viewMode === DuplicateFinderPageModel.ViewMode.Files

            LFColor { id: menuEdge; builder: LFColor.Twin; light: Qt.rgba(0, 0, 0, 0.08); dark: Qt.rgba(1, 1, 1, 0.112) }

            Column {
                id: column
                x: 40
                y: 26
                width: Math.max(0, results.width - 80)
                spacing: 0

                ToolHeader {
                    objectName: "duplicateHeader"
                    width: column.width
                    title: "Duplicates"
                    subtitle: "Identical files, checked byte by byte"
                    trailing: Component {
                        Row {
                            spacing: 10

                            LFSegmentedControl {
                                objectName: "viewModeControl"
                                anchors.verticalCenter: parent.verticalCenter
                                visible: pageModel.hasGroups
                                options: [{ value: DuplicateFinderPageModel.ViewMode.Folders, title: "By folder" },
                                    { value: DuplicateFinderPageModel.ViewMode.Files, title: "By file" }]
                                selection: pageModel.viewMode
                                onActivated: value => pageModel.viewMode = value
                            }
                            AbstractButton {
                                id: ellipsis
                                objectName: "duplicateMenuButton"
                                anchors.verticalCenter: parent.verticalCenter
                                width: 34
                                height: 34
                                Accessible.name: "More"
                                // Built on first use: most visits never open it.
                                property Menu menu: null
                                onClicked: {
                                    if (!menu)
                                        menu = pageMenuComponent.createObject(ellipsis)
                                    menu.popup(ellipsis, 0, ellipsis.height)
                                }

                                background: Rectangle {
                                    radius: width / 2
                                    color: LFTheme.lfCard
                                    border.width: 1
                                    border.color: menuEdge.value
                                }
                                contentItem: Item {
                                    LFSymbol {
                                        anchors.centerIn: parent
                                        name: "ellipsis"
                                        pointSize: 13
                                        weight: Font.DemiBold
                                    }
                                }

                                Component {
                                    id: pageMenuComponent

                                    Menu {
                                        objectName: "duplicateMenu"

                                        Menu {
                                            title: "Scan depth"

                                            MenuItem {
                                                objectName: "depthRecommended"
                                                text: "Recommended"
                                                checkable: true
                                                checked: !pageModel.deepScan
                                                onTriggered: pageModel.deepScan = false
                                            }
                                            MenuItem {
                                                objectName: "depthDeep"
                                                text: "Deep Scan"
                                                checkable: true
                                                checked: pageModel.deepScan
                                                onTriggered: pageModel.deepScan = true
                                            }
                                        }
                                        MenuSeparator {}
                                        MenuItem {
                                            objectName: "openIgnoreList"
                                            text: pageModel.ignoreListMenuTitle
                                            onTriggered: ignoreList.open()
                                        }
                                    }
                                }
                            }
                            LFStartOverButton {
                                objectName: "duplicateStartOver"
                                anchors.verticalCenter: parent.verticalCenter
                                tickedCount: pageModel.tickedCount
                                onStartOver: root.viewModel.startOver()
                            }
                        }
                    }
                }

                Item {
                    visible: pageModel.hasGroups
                    width: 1
                    height: 22
                }
                DuplicateResultsOverview {
                    objectName: "resultsOverview"
                    visible: pageModel.hasGroups
                    width: column.width
                    viewModel: root.viewModel
                    page: pageModel
                }

                // Four points wider each side than the column, the pills still in line with it:
                // room for the focus ring of the first and last pill inside the strip's clip.
                Flickable {
                    objectName: "categoryStrip"
                    visible: pageModel.hasGroups && results.filesMode
                    x: -4
                    width: column.width + 8
                    height: visible ? pills.height + 12 : 0
                    contentWidth: pills.width + 8
                    contentHeight: height
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds

                    Row {
                        id: pills
                        x: 4
                        y: 12
                        topPadding: 1
                        bottomPadding: 4
                        spacing: 6

                        // Made once the pills show: a result opens by folder.
                        Repeater {
                            model: results.filesMode ? pageModel.categoryPills : null

                            LFFilterPill {
                                required property int category
                                required property string title
                                required count
                                required isOn
                                objectName: "categoryPill"
                                text: title
                                onClicked: pageModel.chooseCategory(category)
                            }
                        }
                    }
                }
            }

            // Made only for a result without groups.
            ComponentInstance {
                y: column.y + column.height
                width: results.width
                height: Math.max(0, results.height - y)
                component: pageModel.hasGroups ? null : noDuplicates
            }
            Component {
                id: noDuplicates

                LFEmptyState {
                    objectName: "noDuplicates"
                    title: "No duplicates"
                    message: "Every file we looked at is one of a kind."
                    systemImage: "checkmark.seal"
                }
            }

            Item {
                id: body
                objectName: "resultsBody"
                visible: pageModel.hasGroups
                x: 40
                y: column.y + column.height + 18
                width: column.width
                height: Math.max(0, actionBar.y - y)

                DuplicateFolderPairList {
                    objectName: "folderPairList"
                    visible: !results.filesMode
                    holdsRows: !results.filesMode
                    anchors.fill: parent
                    page: pageModel
                }

                Item {
                    objectName: "filesBody"
                    visible: results.filesMode
                    anchors.fill: parent
                    anchors.bottomMargin: 4

                    LFSelectionShortcuts {
                        objectName: "duplicateShortcuts"
                        isEnabled: results.filesMode && pageModel.shortcutsEnabled
                        onSelectAll: pageModel.selectAllShortcut()
                        onClearSelection: pageModel.clearSelectionShortcut()
                    }

                    Rectangle {
                        id: groupPanel
                        objectName: "groupPanel"
                        width: 330
                        height: parent.height
                        radius: 22
                        color: LFTheme.lfSidebar

                        ListView {
                            id: groupList
                            objectName: "groupList"
                            anchors.fill: parent
                            anchors.margins: 8
                            clip: true
                            spacing: 3
                            // Rows are made only as they come into view: one made ahead in the
                            // background whose group a removal takes is never finished, and the
                            // list would let go of it later by a row that no longer exists.
                            cacheBuffer: 0
                            model: root.viewModel.filteredGroups
                            // In the panel's margin beside the rows: the groups below are there.
                            ScrollBar.vertical: ScrollBar {
                                objectName: "groupListScrollBar"
                                parent: groupPanel
                                x: groupPanel.width - width - 1
                                y: 22
                                width: 7
                                height: groupPanel.height - 44
                                policy: groupList.contentHeight > groupList.height ? ScrollBar.AlwaysOn
                                                                                    : ScrollBar.AlwaysOff
                            }

                            // The group the detail shows stays a row in view: when the list
                            // opens, once it is filtered anew or its rows change, and once its
                            // height settles, which moves where a row far down lands.
                            function keepShownGroupInView() {
                                if (pageModel.shownGroupRow >= 0)
                                    groupList.positionViewAtIndex(pageModel.shownGroupRow, ListView.Contain)
                            }
                            Component.onCompleted: keepShownGroupInView()
                            onHeightChanged: keepShownGroupInView()
                            Connections {
                                target: pageModel
                                function onShownGroupChanged() {
                                    groupList.keepShownGroupInView()
                                }
                            }

                            delegate: DuplicateGroupRow {
                                id: groupRow
                                required property int index
                                required property string groupId
                                required property int copyCount
                                objectName: "groupRow"
                                width: groupList.width
                                // Read again as the row takes another group or its group loses a copy.
                                group: pageModel.filteredGroup(groupRow.groupId.length >= 0 && groupRow.copyCount >= 0
                                                               ? groupRow.index : -1)
                                // A row the list lets go of as the page starts over is told of
                                // the shown group once more after its page's names are gone.
                                isSelected: {
                                    const shown = pageModel
                                    return !!shown && groupRow.groupId === shown.shownGroupId
                                }
                                select: () => root.viewModel.selectedGroupIdentifier = groupRow.groupId
                                ignore: () => pageModel.ignoreGroup(groupRow.group)
                            }
                        }
                    }

                    // Made only while a group is shown: the detail has no empty state.
                    ComponentInstance {
                        x: groupPanel.width + 22
                        width: Math.max(0, parent.width - x)
                        height: parent.height
                        component: results.filesMode && pageModel.hasShownGroup ? groupDetail : null
                    }
                    Component {
                        id: groupDetail

                        DuplicateGroupDetail {
                            id: detail
                            objectName: "groupDetail"
                            // Kept while it goes: the detail never shows an empty group.
                            Component.onCompleted: group = pageModel.shownGroup
                            Connections {
                                target: pageModel
                                function onShownGroupChanged() {
                                    if (pageModel.hasShownGroup)
                                        detail.group = pageModel.shownGroup
                                }
                            }
                            selection: pageModel.shownGroupSelection
                            applySelection: ids => pageModel.applySelection(ids)
                            toggle: item => root.viewModel.toggleItem(item.id, pageModel.shownGroupId)
                            ignoreLocation: item => pageModel.ignoreLocation(item)
                        }
                    }
                    // Made only while no group is shown.
                    ComponentInstance {
                        x: groupPanel.width + 22
                        width: Math.max(0, parent.width - x)
                        height: parent.height
                        component: pageModel.hasShownGroup ? null : emptyCategory
                    }
                    Component {
                        id: emptyCategory

                        LFEmptyState {
                            objectName: "emptyCategory"
                            title: "Nothing in this category"
                            message: "Pick another filter to see more copies."
                            systemImage: "magnifyingglass"
                        }
                    }
                }
            }

            DuplicateActionBar {
                id: actionBar
                objectName: "actionBar"
                visible: pageModel.hasGroups
                y: results.height - height
                width: results.width
                viewModel: root.viewModel
                page: pageModel
            }
        }
    }
}
