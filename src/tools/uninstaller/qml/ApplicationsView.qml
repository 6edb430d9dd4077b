pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Corvane.UI
import Corvane.UI.Remove
import Corvane.Tools.Uninstaller

// The App Uninstaller page: the installed applications on the left, with the search field,
// the filter chips and the sizes as they are measured, and on the right the column that
// follows the uninstaller: discovery, "Choose an app", the inspection, the review, the
// removal and a failure. After a removal the receipt page replaces it all. Another tool may
// hand over a bundle: the page then shows every app, highlights that one and reviews it.
Item {
    id: root

    required property AppUninstallerViewModel viewModel
    // Set by the page host of a tabbed screen.
    property string route
    // A bundle handed over for this page, and the action that clears the hand-off.
    property url focusFolder
    property var takeFocus: null

    readonly property string navigationTitle: "Applications"
    readonly property ApplicationsPageModel page: pageModel
    readonly property int detail: pageModel.detail
    // What the detail column shows: it keeps the last panel while the page fades to the receipt.
    property int columnDetail: detail === ApplicationsPageModel.Receipt ? ApplicationsPageModel.Idle : detail
    onDetailChanged: {
        if (detail !== ApplicationsPageModel.Receipt)
            columnDetail = detail
    }

    ApplicationsPageModel {
        id: pageModel
        viewModel: root.viewModel
        onScrollRequested: row => list.scrollToRow(row)
    }
    // The remove dialog over the whole page; it keeps the free space before a permanent delete
    // and the removed app's icon for the receipt.
    ApplicationRemoveConfirmation {
        id: removeConfirmation
        viewModel: root.viewModel
    }
    RemovalReceiptModel {
        id: receiptModel
        viewModel: root.viewModel
    }

    function applyFocus() {
        if (root.focusFolder.toString().length === 0)
            return
        const bundle = root.focusFolder
        if (typeof root.takeFocus === "function")
            root.takeFocus()
        pageModel.applyFocus(bundle)
    }
    // Later, so clearing the hand-off does not change the bundle while it is being read.
    onFocusFolderChanged: Qt.callLater(root.applyFocus)
    Component.onCompleted: {
        pageModel.appear()
        Qt.callLater(root.applyFocus)
    }

    // The illustrations draw from the icon cache: the first four apps are loaded ahead.
    readonly property string leadingBundles: pageModel.installedBundleURLs.slice(0, 4).join("\n")
    onLeadingBundlesChanged: {
        if (leadingBundles.length > 0)
            HoppingAppsIcons.preloadIcons(pageModel.installedBundleURLs.slice(0, 4))
    }

    LFColor { id: listPanel; light: "#EFEFEC"; dark: "#0A0A0B" }

    LFRemovePresenter {
        objectName: "applicationsRemovePresenter"
        anchors.fill: parent
        presentation: removeConfirmation.presentation

        LFPageBackground {
            anchors.fill: parent
        }

        Item {
            id: mainPage
            objectName: "applicationsMain"
            anchors.fill: parent
            opacity: pageModel.showsReceipt ? 0 : 1
            visible: opacity > 0
            Behavior on opacity { NumberAnimation { duration: 300; easing.type: Easing.InOutQuad } }

            ToolHeader {
                id: header
                objectName: "applicationsHeader"
                x: 32
                y: 26
                width: parent.width - 64
                // 32 in from the page's edge: 16 more keep the trailing buttons clear of the
                // window's menu button.
                trailingInset: 16
                title: "Applications"
                subtitle: "Remove apps together with their exact related files"
                trailing: Component {
                    Row {
                        spacing: 10

                        LFToolSearchField {
                            objectName: "applicationsSearch"
                            anchors.verticalCenter: parent.verticalCenter
                            width: 220
                            placeholder: "Search\u2026"
                            text: root.viewModel.searchText
                            onTextChanged: {
                                if (root.viewModel.searchText !== text)
                                    root.viewModel.searchText = text
                            }
                        }
                        LFSecondaryButton {
                            objectName: "applicationsRefresh"
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Refresh"
                            systemImage: "arrow.clockwise"
                            enabled: pageModel.canRefresh
                            opacity: (pageModel.canRefresh) ? 1 : 0.45
                            ToolTip.visible: hovered
                            ToolTip.text: "Look again for apps installed or removed since this list was made"
                            onClicked: pageModel.refresh()
                        }
                        LFSecondaryButton {
                            objectName: "applicationsChoose"
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Choose app\u2026"
                            systemImage: "plus"
                            onClicked: pageModel.chooseApplication()
                        }
                    }
                }
            }

            Item {
                id: filterRow
                objectName: "applicationsFilters"
                x: 32
                y: header.y + header.height + 18
                width: parent.width - 64
                height: 30

                Row {
                    spacing: 6

                    Repeater {
                        model: pageModel.chips
                        delegate: ApplicationFilterChip {
                            required property int filter
                            objectName: "filterChip" + filter
                            onClicked: pageModel.setFilter(filter)
                        }
                    }
                }
                Row {
                    objectName: "measuringLine"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    opacity: pageModel.showsMeasuringLine ? 1 : 0
                    visible: opacity > 0
                    Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.OutQuad } }

                    BusyIndicator {
                        anchors.verticalCenter: parent.verticalCenter
                        running: parent.visible
                        implicitWidth: 14
                        implicitHeight: 14
                    }
                    LFText {
                        objectName: "measuringText"
                        anchors.verticalCenter: parent.verticalCenter
                        text: pageModel.measuringText
                        size: 12
                        family: LFTheme.monoFamily
                        color: LFTheme.lfSecondaryText
                    }
                }
            }

            Item {
                id: columns
                x: 32
                y: filterRow.y + filterRow.height + 16
                width: parent.width - 64
                height: parent.height - y - 24

                Rectangle {
                    id: listColumn
                    objectName: "applicationsListColumn"
                    width: 400
                    height: parent.height
                    radius: 22
                    color: listPanel.value
                    clip: true

                    ListView {
                        id: list
                        objectName: "applicationsList"
                        anchors.fill: parent
                        anchors.margins: 8
                        spacing: 3
                        clip: true
                        boundsBehavior: Flickable.StopAtBounds
                        model: pageModel.rows
                        ScrollBar.vertical: LFScrollBar {}

                        function scrollToRow(row) {
                            const from = contentY
                            positionViewAtIndex(row, ListView.Center)
                            const to = contentY
                            contentY = from
                            scrollAnimation.to = to
                            scrollAnimation.restart()
                        }
                        NumberAnimation {
                            id: scrollAnimation
                            target: list
                            property: "contentY"
                            duration: 450
                            easing.type: Easing.OutCubic
                        }

                        delegate: ApplicationListRow {
                            id: listRow
                            width: list.width
                            onChosen: pageModel.chooseRow(bundlePath)
                            // A row fades in when it joins the list. The fade is the row's own, not
                            // the view's: a move, a displacement or a scroll that stops the view's
                            // transitions halfway would leave the row faint.
                            ListView.onAdd: appearing.restart()
                            NumberAnimation {
                                id: appearing
                                target: listRow
                                property: "opacity"
                                from: 0
                                to: 1
                                duration: 250
                            }
                        }
                        // Room under the rows for the placeholders that trail them while discovery runs.
                        bottomMargin: trailing.visible ? trailing.height : 0

                        Column {
                            id: trailing
                            objectName: "trailingSkeletons"
                            parent: list.contentItem
                            y: list.contentHeight
                            width: list.width
                            visible: pageModel.showsTrailingSkeletons && list.count > 0

                            Repeater {
                                model: trailing.visible ? 4 : 0
                                delegate: ApplicationSkeletonRow {
                                    required property int index
                                    width: trailing.width
                                    opacity: 1 - 0.25 * index
                                }
                            }
                        }

                        remove: Transition {
                            NumberAnimation { property: "opacity"; to: 0; duration: 200 }
                        }
                        move: Transition {
                            NumberAnimation { property: "y"; duration: 450; easing.type: Easing.OutCubic }
                        }
                        displaced: Transition {
                            NumberAnimation { property: "y"; duration: 450; easing.type: Easing.OutCubic }
                        }
                    }
                }

                // While the first names are read, and when nothing is listed: in place of the rows.
                Column {
                    objectName: "leadingSkeletons"
                    x: listColumn.x + 8
                    y: 8
                    width: listColumn.width - 16
                    visible: pageModel.showsLeadingSkeletons

                    Repeater {
                        model: pageModel.showsLeadingSkeletons ? 8 : 0
                        delegate: ApplicationSkeletonRow {
                            width: listColumn.width - 16
                        }
                    }
                }
                LFText {
                    objectName: "applicationsEmptyText"
                    x: listColumn.x + 8
                    y: 8
                    width: listColumn.width - 16
                    visible: pageModel.showsEmptyText
                    height: Math.max(120, implicitHeight)
                    text: pageModel.emptyText
                    size: 13
                    color: LFTheme.lfSecondaryText
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }

                Item {
                    id: detailColumn
                    objectName: "applicationsDetail"
                    anchors.left: listColumn.right
                    anchors.leftMargin: 20
                    anchors.right: parent.right
                    height: parent.height

                    ComponentInstance {
                        anchors.fill: parent
                        component: root.columnDetail === ApplicationsPageModel.Discovery ? discoveryPanel
                                 : root.columnDetail === ApplicationsPageModel.Inspecting ? inspectingPanel
                                 : root.columnDetail === ApplicationsPageModel.Review ? reviewPanel
                                 : root.columnDetail === ApplicationsPageModel.RemovalSpinner ? spinnerPanel
                                 : root.columnDetail === ApplicationsPageModel.Removing ? removingPanel
                                 : root.columnDetail === ApplicationsPageModel.Failed ? failedPanel : idlePanel
                    }
                }
            }
        }

        ComponentInstance {
            id: receiptPage
            objectName: "applicationsReceipt"
            anchors.fill: parent
            component: pageModel.showsReceipt ? receiptComponent : null
            opacity: pageModel.showsReceipt ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 300; easing.type: Easing.InOutQuad } }
        }
    }

    Component {
        id: receiptComponent

        ToolDoneView {
            objectName: "applicationsDone"
            color: "purple"
            freedBytes: pageModel.receiptRemovedBytes
            detail: pageModel.receiptDetail
            // Moving to the Trash frees nothing yet.
            freeBefore: root.viewModel.lastRemovalWasPermanent && removeConfirmation.hasFreeBefore ? removeConfirmation.freeBefore
                                                                                              : undefined
            primaryTitle: "Start over"
            primaryAction: () => pageModel.startOver()
            illustration: Component {
                HoppingAppsFolder {
                    objectName: "receiptFolder"
                    phase: HoppingAppsFolder.Done
                    note: receiptModel.note
                    icons: (removeConfirmation.hasRemovedIcon ? [removeConfirmation.removedIconSource] : [])
                           .concat(HoppingAppsIcons.icons(pageModel.receiptIconBundles)).slice(0, 4)
                }
            }
            footer: receiptFooter
        }
    }

    // The receipt's footer: what stayed in the Trash and what the check of the Library found.
    Component {
        id: receiptFooter

        RemovalReceiptFooter {
            objectName: "receiptFooter"
            width: 520
            receipt: receiptModel
        }
    }

    Component {
        id: discoveryPanel

        LFCardSurface {
            cornerRadius: 22

            ApplicationDiscoveryView {
                objectName: "applicationsDiscovery"
                anchors.fill: parent
                foundCount: root.viewModel.installedApplicationCount
                currentName: root.viewModel.discoveringName
                hasCurrentName: root.viewModel.isDiscovering
                iconURLs: pageModel.discoveryIconURLs
            }
        }
    }
    Component {
        id: idlePanel

        LFCardSurface {
            cornerRadius: 22

            ApplicationIdlePanel {
                objectName: "applicationsIdle"
                anchors.fill: parent
                bundles: pageModel.installedBundleURLs
                idleTag: pageModel.idleTag
            }
        }
    }
    Component {
        id: inspectingPanel

        LFCardSurface {
            cornerRadius: 22

            ApplicationInspectingView {
                objectName: "applicationsInspecting"
                anchors.fill: parent
                hasProgress: root.viewModel.hasInspectionProgress
                applicationName: root.viewModel.inspectionApplicationName
                bundlePath: pageModel.inspectionBundlePath
                checkedPlaces: root.viewModel.inspectionCheckedPlaces
                totalPlaces: root.viewModel.inspectionTotalPlaces
                bytesFound: root.viewModel.inspectionBytesFound
                currentPlace: root.viewModel.inspectionCurrentPlace
                hasCurrentPlace: root.viewModel.inspectionCurrentPlace.length > 0
            }
        }
    }
    // The review of one application: the pane with its action bar draws its own card.
    Component {
        id: reviewPanel

        LFCardSurface {
            cornerRadius: 22

            ApplicationReviewPane {
                objectName: "applicationsReview"
                anchors.fill: parent
                viewModel: root.viewModel
                confirmation: removeConfirmation
            }
        }
    }
    Component {
        id: spinnerPanel

        LFCardSurface {
            cornerRadius: 22

            Item {
                anchors.fill: parent

                RemovalSpinnerPanel {
                    objectName: "applicationsRemovalSpinner"
                    anchors.centerIn: parent
                    receipt: receiptModel
                }
            }
        }
    }
    Component {
        id: removingPanel

        LFCardSurface {
            cornerRadius: 22

            ApplicationRemovingView {
                objectName: "applicationsRemoving"
                anchors.fill: parent
                picture: pageModel.removal
            }
        }
    }
    Component {
        id: failedPanel

        LFCardSurface {
            cornerRadius: 22

            Item {
                anchors.fill: parent

                LFErrorState {
                    objectName: "applicationsFailure"
                    anchors.centerIn: parent
                    title: pageModel.failureTitle
                    message: root.viewModel.failureMessage
                    onRetry: pageModel.retry()
                }
            }
        }
    }
}
