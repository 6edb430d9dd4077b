pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Corvane.UI
import Corvane.Tools.Photos

// The results of a Similar Photos scan and the desk around them: the header with the auto-select
// and ellipsis menus and "Start over", the FOUND figure beside the set filters, the list of sets
// beside the detail of the one chosen, and the action bar with the remove button. Without sets it
// keeps the header over "No similar photos", so the user can start over or open the ignore list.
// Everything is read again from the view model and the page on every change.
Item {
    id: root

    required property SimilarPhotosViewModel viewModel
    required property SimilarPhotosPageModel page

    function applyToAll(policy) {
        root.viewModel.applySelectionPolicy(policy, "")
    }

    LFColor { id: panelSurface; builder: LFColor.DeskTinted; light: "#EFEFEC"; dark: "#0A0A0B" }
    LFColor { id: capsuleBorder; builder: LFColor.Twin; light: Qt.rgba(0, 0, 0, 0.10); dark: Qt.rgba(1, 1, 1, 0.14) }
    LFColor { id: circleBorder; builder: LFColor.Twin; light: Qt.rgba(0, 0, 0, 0.08); dark: Qt.rgba(1, 1, 1, 0.112) }

    ToolHeader {
        id: header
        objectName: "similarPhotosHeader"
        x: 40
        y: 26
        width: Math.max(0, root.width - 80)
        title: "Similar Photos"
        subtitle: "Bursts and lookalikes in your photo folders"
        trailing: Component {
            Row {
                objectName: "resultsToolbar"
                spacing: 10

                // The auto-select menu, while there are sets.
                Item {
                    id: autoSelect
                    objectName: "autoSelectButton"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.page.hasGroups
                    width: visible ? autoSelectRow.implicitWidth + 28 : 0
                    height: 34
                    Accessible.role: Accessible.ButtonMenu
                    Accessible.name: "Auto-select: " + root.page.policyPhrase
                    // Built on first use: most visits never open it.
                    property Menu menu: null

                    Rectangle {
                        anchors.fill: parent
                        radius: height / 2
                        color: LFTheme.lfCard
                        border.width: 1
                        border.color: capsuleBorder.value
                    }
                    Row {
                        id: autoSelectRow
                        anchors.centerIn: parent
                        spacing: 6

                        LFText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Auto-select:"
                            size: 12.5
                            color: LFTheme.lfPrimaryText
                        }
                        LFText {
                            objectName: "autoSelectPhrase"
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.page.policyPhrase
                            size: 12.5
                            weight: Font.DemiBold
                            color: LFTheme.lfPrimaryText
                        }
                        LFSymbol {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "chevron.down"
                            pointSize: 9
                            weight: Font.Bold
                        }
                    }
                    LFClickArea {
                        objectName: "autoSelectArea"
                        anchors.fill: parent
                        focusRingRadius: 17
                        Accessible.ignored: true
                        onActivated: {
                            if (!autoSelect.menu)
                                autoSelect.menu = autoSelectMenuComponent.createObject(autoSelect)
                            autoSelect.menu.popup(0, autoSelect.height + 4)
                        }
                    }
                    Component {
                        id: autoSelectMenuComponent

                        Menu {
                            objectName: "autoSelectMenu"

                            Repeater {
                                model: root.page.policyItems

                                MenuItem {
                                    required property int policy
                                    required property string title
                                    objectName: "policy-" + policy
                                    text: title
                                    onTriggered: root.applyToAll(policy)
                                }
                            }
                        }
                    }
                }

                // The ellipsis menu: the sort order and the ignore list.
                Item {
                    id: ellipsis
                    objectName: "ellipsisButton"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 34
                    height: 34
                    Accessible.role: Accessible.ButtonMenu
                    Accessible.name: "More"
                    // Built on first use: most visits never open it.
                    property Menu menu: null

                    Rectangle {
                        anchors.fill: parent
                        radius: width / 2
                        color: LFTheme.lfCard
                        border.width: 1
                        border.color: circleBorder.value
                    }
                    LFSymbol {
                        anchors.centerIn: parent
                        name: "ellipsis"
                        pointSize: 13
                        weight: Font.DemiBold
                    }
                    LFClickArea {
                        objectName: "ellipsisArea"
                        anchors.fill: parent
                        focusRingRadius: width / 2
                        Accessible.ignored: true
                        onActivated: {
                            if (!ellipsis.menu)
                                ellipsis.menu = ellipsisMenuComponent.createObject(ellipsis)
                            ellipsis.menu.popup(0, ellipsis.height + 4)
                        }
                    }
                    Component {
                        id: ellipsisMenuComponent

                        Menu {
                            objectName: "ellipsisMenu"

                            MenuItem {
                                text: "Sort sets by"
                                enabled: false
                            }
                            Repeater {
                                model: root.page.sortItems

                                MenuItem {
                                    required property int option
                                    required property string title
                                    objectName: "sort-" + option
                                    text: title
                                    checkable: true
                                    checked: root.viewModel.sortOption === option
                                    onTriggered: root.viewModel.sortOption = option
                                }
                            }
                            MenuSeparator {}
                            MenuItem {
                                objectName: "ignoreListItem"
                                text: root.page.ignoreListItemTitle
                                onTriggered: root.page.showsIgnoreList = true
                            }
                        }
                    }
                }

                LFStartOverButton {
                    objectName: "startOverButton"
                    anchors.verticalCenter: parent.verticalCenter
                    tickedCount: root.viewModel.selectedItemCount
                    onStartOver: root.viewModel.startOver()
                }
            }
        }
    }

    // No sets: the header stays over the empty result, made only then.
    ComponentInstance {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        component: root.page.hasGroups ? null : noSimilarPhotos
    }
    Component {
        id: noSimilarPhotos

        LFEmptyState {
            objectName: "noSimilarPhotos"
            title: "No similar photos"
            message: "Every photo we looked at is one of a kind."
            systemImage: "photo"
        }
    }

    Item {
        id: results
        objectName: "resultsBody"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: header.bottom
        anchors.bottom: actionBar.top
        anchors.leftMargin: 40
        anchors.rightMargin: 40
        visible: root.page.hasGroups

        // The FOUND figure and the pills side by side where they fit, else one above the other.
        Item {
            id: filterRow
            objectName: "filterRow"
            y: 22
            width: parent.width
            readonly property bool oneLine: root.page.filterRowFitsOneLine(found.implicitWidth,
                                                                                       pillRow.implicitWidth, width)
            height: oneLine ? Math.max(found.implicitHeight, pillRow.implicitHeight)
                            : found.implicitHeight + 12 + pillRow.implicitHeight

            Column {
                id: found
                objectName: "foundHeader"
                spacing: 4

                LFText {
                    text: "FOUND"
                    size: 11
                    family: LFTheme.monoFamily
                    weight: Font.Medium
                    letterSpacing: 1.1
                    color: LFTheme.lfTertiaryText
                }
                Row {
                    spacing: 12

                    Text {
                        id: savings
                        objectName: "foundSavings"
                        text: root.page.foundSavingsText
                        font.pixelSize: 44
                        font.weight: Font.Medium
                        font.family: LFTheme.monoFamily
                        font.letterSpacing: -1.6
                        color: LFTheme.lfPrimaryText
                    }
                    Text {
                        objectName: "foundCounts"
                        anchors.baseline: savings.baseline
                        text: root.page.foundCountsText
                        textFormat: Text.PlainText
                        font.pointSize: LFToolPage.pointSize(13.5)
                        color: LFTheme.lfSecondaryText
                        maximumLineCount: 1
                    }
                }
            }

            Row {
                id: pillRow
                objectName: "filterPills"
                x: filterRow.oneLine ? filterRow.width - width : 0
                y: filterRow.oneLine ? filterRow.height - height : found.implicitHeight + 12
                spacing: 6

                Repeater {
                    model: root.page.pills

                    LFFilterPill {
                        required property int filter
                        required property string title
                        required count
                        objectName: "pill-" + filter
                        text: title
                        isOn: root.page.setFilter === filter
                        onClicked: root.page.setFilter = filter
                    }
                }
            }
        }

        // The list of sets beside the detail of the one shown.
        Item {
            id: split
            objectName: "resultsSplit"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: filterRow.bottom
            anchors.topMargin: 18
            anchors.bottom: parent.bottom

            LFSelectionShortcuts {
                isEnabled: root.page.selectionShortcutsEnabled
                onSelectAll: root.applyToAll(SimilarPhotosViewModel.smartly)
                onClearSelection: root.applyToAll(SimilarPhotosViewModel.deselectAll)
            }

            Rectangle {
                id: listColumn
                objectName: "setListColumn"
                width: root.page.listColumnWidth(split.width)
                height: split.height
                radius: 22
                color: panelSurface.value
                clip: true

                ListView {
                    id: setList
                    objectName: "setList"
                    anchors.fill: parent
                    anchors.margins: 8
                    spacing: 3
                    boundsBehavior: Flickable.StopAtBounds
                    // Rows are made only as they come into view: each refill of the sets makes
                    // the rows shown afresh, and rows out of sight would double that work.
                    cacheBuffer: 0
                    // In the card's margin beside the rows: the ones below are there.
                    ScrollBar.vertical: LFScrollBar {
                        objectName: "setListScrollBar"
                        parent: setList.parent
                        x: parent.width - width - 1
                        y: 22
                        width: 7
                        height: parent.height - 44
                    }
                    model: root.page.visibleSets

                    // The set the detail shows stays a row in view: when the list opens, once
                    // its rows change, and once its height settles.
                    function keepShownSetInView() {
                        if (root.page.shownSetRow >= 0)
                            setList.positionViewAtIndex(root.page.shownSetRow, ListView.Contain)
                    }
                    Component.onCompleted: keepShownSetInView()
                    onHeightChanged: keepShownSetInView()
                    Connections {
                        target: root.page
                        function onShownSetRowChanged() {
                            setList.keepShownSetInView()
                        }
                    }

                    delegate: Item {
                        id: rowItem
                        required property string groupId
                        required property similarSet groupValue
                        objectName: "setRow-" + groupId
                        width: setList.width
                        height: row.implicitHeight
                        // The row's menu, built on first use: the list makes a row for every set it shows.
                        property Menu menu: null

                        SimilarSetRow {
                            id: row
                            objectName: "setRow"
                            width: parent.width
                            group: rowItem.groupValue
                            isActive: root.page.shownSetId.length > 0 && root.page.shownSetId === rowItem.groupId
                            // tickedCount is read so the count follows the ticks.
                            selectedCount: root.page.tickedCount >= 0 ? root.page.tickedCountIn(rowItem.groupValue) : 0
                            select: () => root.viewModel.focus(rowItem.groupId)
                        }
                        // The row's menu; left clicks go through to the row.
                        MouseArea {
                            anchors.fill: parent
                            acceptedButtons: Qt.RightButton
                            onClicked: mouse => {
                                if (!rowItem.menu)
                                    rowItem.menu = rowMenuComponent.createObject(rowItem)
                                rowItem.menu.popup()
                            }
                        }
                        Component {
                            id: rowMenuComponent

                            Menu {
                                objectName: "setRowMenu"

                                MenuItem {
                                    objectName: "keepBest"
                                    text: "Keep the best, select the rest"
                                    onTriggered: root.viewModel.applySelectionPolicy(SimilarPhotosViewModel.smartly,
                                                                                     rowItem.groupId)
                                }
                                MenuItem {
                                    objectName: "keepAll"
                                    text: "Keep all"
                                    onTriggered: root.viewModel.applySelectionPolicy(SimilarPhotosViewModel.deselectAll,
                                                                                     rowItem.groupId)
                                }
                                MenuSeparator {}
                                MenuItem {
                                    objectName: "ignoreSet"
                                    text: "Ignore This Set"
                                    onTriggered: root.viewModel.ignoreGroup(rowItem.groupId)
                                }
                            }
                        }
                    }
                }
            }

            Item {
                id: detailArea
                objectName: "detailArea"
                anchors.left: listColumn.right
                anchors.leftMargin: 22
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.bottom: parent.bottom

                // A fresh detail for each set shown, so a set's remembered click never carries over.
                Repeater {
                    model: root.page.shownSetId.length > 0 ? [root.page.shownSetId] : []

                    SimilarSetDetail {
                        id: detail
                        objectName: "setDetail"
                        width: detailArea.width
                        height: detailArea.height
                        group: root.page.shownSet
                        best: root.page.shownSet.items.find(photo => photo.id === root.page.shownBestId) || null
                        selection: root.page.shownSetSelection
                        applySelection: ids => root.page.applySetSelection(ids)
                        toggle: photo => root.viewModel.toggleSelection(photo.id, root.page.shownSetId)
                        keepInstead: (photo, keeper) => root.page.keepInstead(photo.id, keeper ? keeper.id : "",
                                                                              root.page.shownSetId)
                        ignore: photo => root.viewModel.ignorePhoto(photo.id)
                        opacity: 0
                        Component.onCompleted: opacity = 1
                        Behavior on opacity { NumberAnimation { duration: LFTheme.easeOutDuration } }
                    }
                }

                // Made only while no set is shown.
                ComponentInstance {
                    anchors.fill: parent
                    component: root.page.shownSetId.length === 0 ? noSetsHere : null
                }
                Component {
                    id: noSetsHere

                    LFEmptyState {
                        objectName: "noSetsHere"
                        title: "No sets here"
                        message: "Pick another filter to see more photos."
                        systemImage: "photo.on.rectangle"
                    }
                }
            }
        }
    }

    // The tick summary, "Deselect All" and the remove button.
    Item {
        id: actionBar
        objectName: "actionBar"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        visible: root.page.hasGroups
        height: visible ? Math.max(summary.implicitHeight, removeButton.implicitHeight) + 32 : 0

        Column {
            id: summary
            anchors.left: parent.left
            anchors.leftMargin: 40
            anchors.right: buttons.left
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            Row {
                Text {
                    objectName: "selectedBytes"
                    visible: text.length > 0
                    text: root.page.selectedBytesText
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    font.family: LFTheme.monoFamily
                    color: LFTheme.lfPrimaryText
                }
                Text {
                    objectName: "selectionLine"
                    text: root.page.selectionLine
                    font.pixelSize: 14
                    font.weight: Font.DemiBold
                    color: LFTheme.lfPrimaryText
                }
            }
            Text {
                objectName: "actionNext"
                text: root.page.actionNext
                font.pixelSize: 12
                color: LFTheme.lfSecondaryText
            }
        }

        Row {
            id: buttons
            anchors.right: parent.right
            anchors.rightMargin: 40
            anchors.verticalCenter: parent.verticalCenter
            spacing: 16

            LFSecondaryButton {
                objectName: "deselectAllButton"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.page.tickedCount > 0
                enabled: !root.page.isExecuting
                opacity: (!root.page.isExecuting) ? 1 : 0.45
                text: "Deselect All"
                onClicked: root.applyToAll(SimilarPhotosViewModel.deselectAll)
            }
            LFPrimaryButton {
                id: removeButton
                objectName: "removeButton"
                anchors.verticalCenter: parent.verticalCenter
                text: root.page.removeButtonTitle
                enabled: root.page.removalAllowed
                opacity: root.page.tickedCount > 0 ? 1 : 0.5
                onClicked: root.page.presentRemoval()
            }
        }
    }
}
