import QtQuick
import QtQuick.Window
import Corvane.UI
import Corvane.Tools.Performance

// One Performance view over a view model, chosen by the test: the page, the page in a page
// change, or one of its pieces on a page model of its own. The page's hand-off to the verified cleanup is counted.
Window {
    id: gallery

    property string state: "page"
    property var viewModel: null
    property int verifiedCleanupRequests: 0
    property int doneCount: 0

    width: 1000
    height: 760
    visible: true
    color: LFTheme.lfWindow

    PerformanceBoostPageModel {
        id: pieceModel
        objectName: "pieceModel"
        viewModel: gallery.state === "page" ? null : gallery.viewModel
    }

    // The page as the shell shows it: "routed" puts it in a page change, and any other route
    // replaces it the way the sidebar does.
    property string route: "performance"

    LFPageChange {
        anchors.fill: parent
        visible: gallery.state === "routed"
        route: gallery.state === "routed" ? gallery.route : ""
        pageFor: route => route === "performance" ? pageView : null
    }

    Loader {
        anchors.fill: parent
        active: gallery.state !== "routed"
        sourceComponent: gallery.state === "page" ? pageView
                       : gallery.state === "row" ? rowView
                       : gallery.state === "card" ? cardView
                       : gallery.state === "sheet" ? sheetView
                       : gallery.state === "observing" ? observingView
                       : gallery.state === "overlay" ? overlayView
                       : gallery.state === "header" ? headerView : resultView
    }

    Component {
        id: pageView

        PerformanceView {
            objectName: "performanceView"
            viewModel: gallery.viewModel
            openVerifiedCleanup: () => gallery.verifiedCleanupRequests++
        }
    }
    Component {
        id: rowView

        Column {
            x: 40
            y: 40
            width: 600

            Repeater {
                model: pieceModel.applicationRows

                delegate: PerformanceApplicationRow {
                    required property bool isSelected
                    objectName: "applicationRow"
                    width: 600
                    selected: isSelected
                    onToggleRequested: processIdentifier => pieceModel.toggleSelection(processIdentifier)
                }
            }
        }
    }
    Component {
        id: cardView

        Item {
            LFCard {
                x: 40
                y: 40
                width: 760

                PerformanceBoostCard {
                    objectName: "boostCardContent"
                    width: parent.width
                    page: pieceModel
                }
            }
        }
    }
    Component {
        id: sheetView

        Item {
            PerformanceBoostReviewSheet {
                page: pieceModel
            }
        }
    }
    Component {
        id: observingView

        Item {
            PerformanceObservingCard {
                x: 40
                y: 40
                width: 600
            }
        }
    }
    Component {
        id: overlayView

        PerformanceBoostingOverlay {
        }
    }
    Component {
        id: headerView

        Item {
            PerformanceSectionHeader {
                objectName: "sectionHeader"
                x: 40
                y: 40
                width: 600
                title: "Heavy Apps"
                subtitle: "CPU is averaged; memory is the latest estimate"
            }
            BoltBadge {
                objectName: "boltBadge"
                x: 40
                y: 120
                width: 68
                height: 68
                size: 30
            }
        }
    }
    Component {
        id: resultView

        PerformanceResultView {
            page: pieceModel
            done: () => gallery.doneCount++
        }
    }
}
