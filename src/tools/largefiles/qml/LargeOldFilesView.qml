pragma ComponentBehavior: Bound
import QtQuick
import Corvane.UI
import Corvane.UI.Remove
import Corvane.Tools.LargeFiles

// The Large & Old Files page: the start page, the placeholder while the last scan opens, the
// scanning page, the results, the error panel and the done page, cross-fading between them.
// It loads the last scan each time it is shown, hosts the remove dialog for the ticked files
// and the alert of a removal that removed nothing, and gives the results each record's URL
// inside its root.
Item {
    id: root

    // The tool's LargeOldFilesViewModel.
    required property QtObject viewModel
    // The shared cleanup run; nothing of it is read here.
    property QtObject cleanupExecutionViewModel: null
    // The folders the app may read, as the shell hands them over.
    property var authorizedRoots
    // What every "Choose location…" runs: a function without arguments.
    property var addLocation: null

    readonly property LargeOldFilesPageModel page: pageModel
    readonly property string navigationTitle: "Large & Old Files"

    function chooseLocation() {
        if (typeof root.addLocation === "function")
            root.addLocation()
    }

    LargeOldFilesPageModel {
        id: pageModel
        viewModel: root.viewModel
        authorizedRoots: root.authorizedRoots
    }

    // Each time the page is shown.
    Component.onCompleted: pageModel.reload()

    LFRemovePresenter {
        anchors.fill: parent
        presentation: pageModel.removal

        LFPageBackground {
            anchors.fill: parent
        }

        LFPhaseTransition {
            objectName: "largeOldPhases"
            anchors.fill: parent
            phase: pageModel.phase
            page: Component {
                Item {
                    id: phasePage

                    property string phase

                    // Nothing before the transition names the phase: a page built for no
                    // phase would be torn down again at once.
                    ComponentInstance {
                        anchors.fill: parent
                        component: phasePage.phase === "scanning" ? scanningPage
                                 : phasePage.phase === "done" ? donePage
                                 : phasePage.phase === "loading" ? openingPage
                                 : phasePage.phase === "loaded" ? resultsPage
                                 : phasePage.phase === "failed" ? failedPage
                                 : phasePage.phase === "" ? null : idlePage
                    }
                }
            }
        }
    }

    LFAlert {
        id: removalAlert
        objectName: "removalAlert"
        title: "Large & Old Files"
        confirmTitle: "OK"
        hasCancel: false
        // Closing it in any way clears the result.
        onClosed: pageModel.dismissRemovalResult()
    }
    LFAlert {
        id: scanFailureAlert
        objectName: "scanFailureAlert"
        title: "Couldn\u2019t scan your files"
        message: pageModel.scanFailure
        confirmTitle: "OK"
        hasCancel: false
        onClosed: pageModel.dismissScanFailure()
    }
    Connections {
        target: pageModel
        function onScanFailureChanged() {
            if (pageModel.scanFailure !== "")
                scanFailureAlert.open()
            else
                scanFailureAlert.close()
        }
    }
    Connections {
        target: pageModel
        // The message is set only for an alert that shows: a removal's report can run to
        // thousands of lines, and a closed alert would lay them out all the same.
        function onAlertChanged() {
            if (pageModel.showsAlert) {
                removalAlert.message = pageModel.alertMessage
                removalAlert.open()
            } else
                removalAlert.close()
        }
    }

    Component {
        id: idlePage

        ToolIdlePage {
            objectName: "largeOldIdlePage"
            name: "Large & Old Files"
            hero: ToolIdleHero {
                color: "teal"
                folderTitle: "Large & Old Files"
                folderSubtitle: "Big files you\u2019ve forgotten"
                headline: "Find the big files you forgot."
                accentWord: "forgot"
                message: "Files of 50 MB or more, sorted by size and when you last opened them. Nothing is selected for you."
                promises: ["You choose: Move to Trash or delete for good",
                    "Your Library, app data and cloud files are skipped", "You decide on every file"]
                actionTitle: "Scan my files"
                action: () => pageModel.startPersonalScan()
                secondaryTitle: "Choose location\u2026"
                secondaryAction: () => root.chooseLocation()
                folderValue: "Not scanned"
                illustration: Component {
                    BurstingFolder {
                        phase: BurstingFolder.Idle
                        idleTag: pageModel.idleTag
                    }
                }
            }
        }
    }

    Component {
        id: openingPage

        LargeOldOpeningView {
            objectName: "largeOldOpening"
        }
    }

    Component {
        id: scanningPage

        LargeOldScanningView {
            objectName: "largeOldScanningPage"
            progress: pageModel.hasScanFraction ? ({ fraction: pageModel.scanFraction }) : null
            foundBytes: pageModel.scanFoundBytes
            detail: pageModel.scanDetail
            currentLocation: pageModel.scanLocation
            stop: () => pageModel.stopPersonalScan()
        }
    }

    Component {
        id: resultsPage

        LargeOldFilesResultsView {
            objectName: "largeOldResults"
            viewModel: root.viewModel
            resolveURL: record => pageModel.urlFor(record.id)
            shortcutsEnabled: !pageModel.removal.isPresented
            onChooseLocation: root.chooseLocation()
            onMoveToTrash: pageModel.requestRemoval()
        }
    }

    Component {
        id: failedPage

        Item {
            objectName: "largeOldFailedPage"

            LFErrorState {
                objectName: "largeOldFailure"
                anchors.centerIn: parent
                width: Math.min(560, Math.max(0, parent.width - 64))
                title: "Large files could not be loaded"
                message: pageModel.failureMessage
                onRetry: pageModel.reload()
            }
        }
    }

    Component {
        id: donePage

        ToolDoneView {
            objectName: "largeOldDonePage"
            color: "teal"
            freedBytes: pageModel.removedBytes
            detail: pageModel.doneDetail
            note: pageModel.hasDoneNote ? pageModel.doneNote : undefined
            freeBefore: pageModel.hasFreeBefore ? pageModel.freeBefore : undefined
            primaryTitle: "Start over"
            primaryAction: () => pageModel.startOver()
            secondaryTitle: pageModel.offersReviewRemaining ? "Review what\u2019s left" : undefined
            secondaryAction: pageModel.offersReviewRemaining ? () => pageModel.dismissRemovalResult() : null
            illustration: Component {
                BurstingFolder {
                    objectName: "doneFolder"
                    phase: BurstingFolder.Done
                    freedBytes: pageModel.removedBytes
                    // The folder's note stands in for the page's own: files that stayed must show.
                    doneNote: pageModel.hasDoneNote ? pageModel.doneNote : undefined
                }
            }
        }
    }

    // The placeholder while the last scan loads: it fades in only after 0.6 s, so a quick
    // load never shows it.
    component LargeOldOpeningView: Item {
        id: opening

        property bool isShowing: false
        property real shown: isShowing ? 1 : 0
        readonly property var showSpring: LFMotion.spring(0.45, 0.82)
        Behavior on shown {
            enabled: !LFMotion.reduceMotion
            SpringAnimation { spring: opening.showSpring.spring; damping: opening.showSpring.damping; epsilon: 0.005 }
        }

        opacity: shown

        // Stops when the placeholder goes, even while it still fades out.
        SequentialAnimation {
            running: pageModel.phase === "loading"
            PauseAnimation { duration: 600 }
            PropertyAction { target: opening; property: "isShowing"; value: true }
        }

        Column {
            anchors.centerIn: parent
            spacing: 18

            RestartsWithMotion {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 240
                height: 220
                artwork: Component {
                    BurstingFolder {
                        phase: BurstingFolder.Idle
                    }
                }
            }
            LFText {
                objectName: "openingText"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Opening your last scan\u2026"
                textFormat: Text.PlainText
                size: 13.5
                color: LFTheme.lfSecondaryText
            }
        }
    }
}
