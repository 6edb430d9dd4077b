pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Corvane.UI
import Corvane.Tools.Junk

// The review desk of System Junk: the header with "Start over", what was found with the
// one-click note, the breakdown of ticked, open, undecided and look-only bytes, the categories
// under their three headings beside the groups of the category in focus, and the clean bar.
// Ticks go to the view model; "Clean" calls the page's clean action.
Item {
    id: root

    required property JunkCleanupViewModel viewModel
    // The page's action that opens its confirmation.
    property var clean: null

    readonly property JunkResultsModel results: resultsModel

    JunkResultsModel {
        id: resultsModel
        viewModel: root.viewModel
        onConfirmsStartOverChanged: {
            if (confirmsStartOver)
                startOverAlert.open()
        }
    }

    LFAlert {
        id: startOverAlert
        objectName: "junkStartOverAlert"
        title: "Start over?"
        message: "Your changes to what\u2019s ticked and these results will be cleared. Nothing is deleted."
        confirmTitle: "Start over"
        cancelTitle: "Keep results"
        onConfirmed: resultsModel.confirmStartOver()
        onClosed: {
            if (resultsModel.confirmsStartOver)
                resultsModel.keepResults()
        }
    }

    Column {
        id: column
        x: 40
        y: 26
        width: Math.max(0, root.width - 80)
        height: Math.max(0, root.height - 26)

        ToolHeader {
            width: parent.width
            title: "System Junk"
            subtitle: "Caches \u00B7 Logs \u00B7 Crash reports \u00B7 App parts"
            trailing: Component {
                LFSecondaryButton {
                    objectName: "junkStartOver"
                    text: "Start over"
                    systemImage: "arrow.counterclockwise"
                    onClicked: resultsModel.startOver()
                }
            }
        }

        Item { width: 1; height: 20 }

        LFResultsFound {
            objectName: "junkFound"
            bytes: resultsModel.foundBytes
            caption: resultsModel.foundCaption
            note: resultsModel.hasOneClickNote ? resultsModel.oneClickNote : undefined
        }

        Item { width: 1; height: 14 }

        LFBreakdownBar {
            objectName: "junkBreakdown"
            width: parent.width
            total: resultsModel.foundBytes
            LFBreakdownPart { label: "Ticked"; bytes: resultsModel.tickedBytes; color: LFTheme.lfBreakdownTicked }
            LFBreakdownPart { label: "Apps are open"; bytes: resultsModel.appsAreOpenBytes; color: LFTheme.lfBreakdownOpen }
            LFBreakdownPart { label: "Your call"; bytes: resultsModel.yourCallBytes; color: LFTheme.lfBreakdownYourCall }
            LFBreakdownPart { label: "Look only"; bytes: resultsModel.lookOnlyBytes; color: LFTheme.lfBreakdownLookOnly }
        }

        Item { width: 1; height: 16 }

        Row {
            id: panes
            width: parent.width
            height: Math.max(0, column.height - y - cleanBar.height)
            spacing: 16

            LFCardSurface {
                width: 330
                height: parent.height
                cornerRadius: 22

                ListView {
                    id: categoryList
                    objectName: "junkCategoryList"
                    anchors.fill: parent
                    anchors.margins: 8
                    clip: true
                    spacing: 2
                    boundsBehavior: Flickable.StopAtBounds
                    // In the card's margin beside the rows: the ones below are there.
                    ScrollBar.vertical: LFScrollBar {
                        objectName: "junkCategoryScrollBar"
                        parent: categoryList.parent
                        x: parent.width - width - 1
                        y: 22
                        width: 7
                        height: parent.height - 44
                    }
                    model: resultsModel.categoryRows
                    delegate: Column {
                        id: categoryItem

                        required property int category
                        required property string title
                        required property string subtitle
                        required property string sizeText
                        required property string accessibleName
                        required property int checkState
                        required property bool canTick
                        required property bool isShown
                        required property bool startsSection
                        required property string sectionTitle

                        width: ListView.view.width

                        LFResultsListHeading {
                            objectName: "junkSectionHeading"
                            visible: categoryItem.startsSection
                            width: parent.width
                            title: categoryItem.sectionTitle
                        }
                        LFResultsListRow {
                            objectName: "junkCategoryRow-" + categoryItem.title
                            width: parent.width
                            title: categoryItem.title
                            subtitle: categoryItem.subtitle
                            size: categoryItem.sizeText
                            isFocused: categoryItem.isShown
                            Accessible.name: categoryItem.accessibleName
                            onFocusRequested: resultsModel.selectCategory(categoryItem.category)
                            icon: Component {
                                JunkCategoryIcon {
                                    category: categoryItem.category
                                    size: 32
                                }
                            }
                            control: Component {
                                AbstractButton {
                                    objectName: "junkCategoryCheckbox"
                                    implicitWidth: 20
                                    implicitHeight: 20
                                    enabled: categoryItem.canTick && !resultsModel.isBusy
                                    opacity: categoryItem.canTick ? 1 : 0.35
                                    Accessible.name: "Select " + categoryItem.title
                                    onClicked: resultsModel.toggleCategory(categoryItem.category)
                                    contentItem: LFCheckbox {
                                        size: 20
                                        checkState: categoryItem.checkState
                                    }
                                }
                            }
                        }
                    }
                }
            }

            // Made anew for each category shown, so its list starts at the top.
            Repeater {
                model: resultsModel.hasShownCategory ? [resultsModel.shownCategory] : []

                JunkDetailPane {
                    objectName: "junkDetailPane"
                    width: panes.width - 330 - panes.spacing
                    height: panes.height
                    viewModel: root.viewModel
                    results: resultsModel
                }
            }
        }

        LFResultsActionBar {
            id: cleanBar
            objectName: "junkCleanBar"
            width: parent.width
            selection: "<b>" + resultsModel.cleanSizeText + resultsModel.cleanCountText + "</b>"
            detail: "Deleted right away, so the space is free now. Every file is checked again first."
            buttonTitle: resultsModel.cleanTitle
            isDisabled: resultsModel.nothingTicked
            action: () => {
                if (typeof root.clean === "function")
                    root.clean()
            }
        }
    }
}
