pragma ComponentBehavior: Bound
import QtQuick
import Corvane.UI
import Corvane.UI.Remove
import Corvane.Tools.Junk

// The System Junk page: the start page, the scanning and cleaning heroes, the results or the
// empty result, the done page and the failed state, cross-fading from one state's case to the
// next (progress inside a case does not fade). It hosts the confirmation of a clean, applies a
// folder handed over by another tool and tells the view model whenever an application quits.
Item {
    id: root

    required property JunkCleanupViewModel viewModel
    // A folder handed over for this page, and the action that clears the hand-off.
    property url focusFolder
    property var takeFocus: null

    readonly property string navigationTitle: "System Junk"
    readonly property JunkCleanupPageModel page: pageModel
    readonly property bool hasHeader: pageModel.phase === "completed" || pageModel.phase === "failed"

    JunkCleanupPageModel {
        id: pageModel
        viewModel: root.viewModel
    }

    LFApplicationTerminationWatcher {
        paused: root.Window.visibility === Window.Minimized || root.Window.visibility === Window.Hidden
        onApplicationTerminated: pageModel.applicationTerminated()
    }

    function applyFocus() {
        if (root.focusFolder.toString().length === 0)
            return
        const folder = root.focusFolder
        if (typeof root.takeFocus === "function")
            root.takeFocus()
        pageModel.focusOn(folder)
    }
    // Later, so clearing the hand-off does not change the folder while it is being read.
    onFocusFolderChanged: Qt.callLater(root.applyFocus)
    Component.onCompleted: Qt.callLater(root.applyFocus)

    LFRemovePresenter {
        anchors.fill: parent
        presentation: pageModel.removal

        LFPageBackground {
            anchors.fill: parent
        }

        ToolHeader {
            id: header
            objectName: "junkHeader"
            x: 40
            y: 26
            width: Math.max(0, parent.width - 80)
            visible: root.hasHeader
            title: "System Junk"
            subtitle: "Caches \u00B7 Logs \u00B7 Crash reports \u00B7 App parts"
        }

        LFPhaseTransition {
            objectName: "junkPhases"
            anchors.fill: parent
            anchors.topMargin: header.visible ? header.y + header.height : 0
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
                                 : phasePage.phase === "cleaning" ? cleaningPage
                                 : phasePage.phase === "completed" ? donePage
                                 : phasePage.phase === "failed" ? failedPage
                                 : phasePage.phase === "" ? null
                                 : pageModel.showsResults ? resultsPage : emptyPage
                    }
                }
            }
        }
    }

    Component {
        id: idlePage

        ToolIdlePage {
            objectName: "junkIdlePage"
            name: "System Junk"
            hero: ToolIdleHero {
                color: "orange"
                folderTitle: "System Junk"
                folderSubtitle: "Caches & logs"
                headline: "Clear what your Mac rebuilds."
                accentWord: "rebuilds"
                message: "App caches, old logs, crash reports and leftover app parts. You see every item before anything is removed."
                promises: ["Deleted right away, so the space is free now", "Documents, photos and mail are never touched",
                    "Apps that are running are left alone"]
                actionTitle: "Scan for junk"
                action: () => root.viewModel.startScan()
                folderValue: "Not scanned"
                illustration: Component {
                    PaperBallsFolder {
                        phase: PaperBallsFolder.Idle
                        idleTag: pageModel.idleTag
                    }
                }
            }
        }
    }

    Component {
        id: scanningPage

        ToolScanningHero {
            objectName: "junkScanningHero"
            color: "orange"
            folderTitle: "System Junk"
            folderSubtitle: "Caches & logs"
            foundBytes: root.viewModel.foundBytes
            detail: pageModel.scanningDetail
            fraction: root.viewModel.scanFraction
            currentLocation: root.viewModel.currentLocation
            illustration: Component {
                PaperBallsFolder {
                    phase: PaperBallsFolder.Scanning
                }
            }
            statusTitle: "SCANNING"
            holdsStartText: false
            stopTitle: "Stop"
            stop: () => root.viewModel.cancel()
        }
    }

    Component {
        id: cleaningPage

        ToolScanningHero {
            objectName: "junkCleaningHero"
            color: "orange"
            folderTitle: "System Junk"
            folderSubtitle: "Caches & logs"
            foundBytes: root.viewModel.cleanedBytes
            detail: pageModel.cleaningDetail
            fraction: pageModel.cleaningFraction
            currentLocation: root.viewModel.currentItemName
            illustration: Component {
                PaperBallsFolder {
                    phase: PaperBallsFolder.Scanning
                }
            }
            statusTitle: "CLEANING"
            holdsStartText: true
            stopTitle: "Stop"
            stop: () => root.viewModel.cancel()
        }
    }

    Component {
        id: resultsPage

        Item {
            JunkResultsView {
                objectName: "junkResults"
                width: Math.min(1180, parent.width)
                height: parent.height
                x: (parent.width - width) / 2
                viewModel: root.viewModel
                clean: () => pageModel.openReview()
            }
        }
    }

    Component {
        id: emptyPage

        Item {
            objectName: "junkEmpty"

            Column {
                anchors.centerIn: parent
                spacing: 18

                LFEmptyState {
                    anchors.horizontalCenter: parent.horizontalCenter
                    title: "No supported junk found"
                    message: "Corvane did not find old files that satisfy its conservative cleanup rules."
                    systemImage: "checkmark.circle"
                }
                LFSecondaryButton {
                    objectName: "junkEmptyStartOver"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Start over"
                    systemImage: "arrow.counterclockwise"
                    onClicked: root.viewModel.startOver()
                }
            }
        }
    }

    Component {
        id: donePage

        ToolDoneView {
            objectName: "junkDone"
            color: "orange"
            freedBytes: root.viewModel.freedBytes
            removedNothing: root.viewModel.deletedCount === 0
            showsFreedBytes: !removedNothing
            detail: pageModel.doneDetail
            note: pageModel.hasDoneNote ? pageModel.doneNote : undefined
            freeBefore: root.viewModel.knowsFreeSpace ? root.viewModel.freeBefore : undefined
            freeAfter: root.viewModel.knowsFreeSpace ? root.viewModel.freeAfter : undefined
            primaryTitle: "Start over"
            primaryAction: () => root.viewModel.startOver()
            secondaryTitle: pageModel.offersReviewRemaining ? "Review what\u2019s left" : undefined
            secondaryAction: pageModel.offersReviewRemaining ? () => root.viewModel.returnToResults() : null
            illustration: Component {
                PaperBallsFolder {
                    phase: PaperBallsFolder.Done
                    freedBytes: root.viewModel.freedBytes
                }
            }
        }
    }

    Component {
        id: failedPage

        Item {
            objectName: "junkFailed"

            LFErrorState {
                anchors.centerIn: parent
                width: Math.min(560, Math.max(0, parent.width - 64))
                title: "Junk scan could not finish"
                message: root.viewModel.failureMessage
                onRetry: root.viewModel.startScan()
            }
        }
    }
}
