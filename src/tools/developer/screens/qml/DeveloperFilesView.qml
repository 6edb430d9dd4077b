pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Corvane.UI
import Corvane.UI.Remove
import Corvane.Tools.Developer

// The Developer Files page: its idle page, the scanning hero of its own scan, and the header
// over the state area (results, the clean's progress, a stopped or failed scan, or the notices
// shown while Smart Scan holds the scan), cross-fading between them. It asks before removing a
// simulator runtime, hosts the simulators sheet, keeps the running apps current while it shows
// and takes a folder handed over by another tool.
Item {
    id: root

    // The one Smart Scan view model, which runs this page's scans too.
    required property QtObject viewModel
    required property SimulatorManagementViewModel simulators
    property QtObject cleanupPlan: null
    property QtObject cleanupExecution: null
    // The application's user defaults, where the last scan is kept.
    required property QtObject defaults
    // The pinned places.
    property QtObject pins: null
    property bool appStoreEdition: false
    // The folder handed over to this page, or an empty URL, and how to say it was taken.
    property url focusFolder
    property var takeFocus: null
    // The results list, shown in the state area while the page's scan has results; the page's
    // own when none is given.
    property Component resultsBody: null
    // The room below the header down to the page's foot, which the done page fills.
    property real doneRoom: 0

    readonly property string navigationTitle: "Developer Files"
    readonly property DeveloperFilesPageModel page: pageModel

    function applyFocus() {
        if (root.focusFolder.toString().length === 0)
            return
        const folder = root.focusFolder
        if (typeof root.takeFocus === "function")
            root.takeFocus()
        pageModel.receiveFocus(folder)
    }
    // "Manage simulators" of the simulators section.
    function showSimulators() {
        simulatorsSheet.open()
    }

    onFocusFolderChanged: Qt.callLater(root.applyFocus)
    Component.onCompleted: {
        pageModel.appear()
        Qt.callLater(root.applyFocus)
    }
    Component.onDestruction: pageModel.disappear()

    DeveloperFilesPageModel {
        id: pageModel
        viewModel: root.viewModel
        simulators: root.simulators
        cleanupPlan: root.cleanupPlan
        cleanupExecution: root.cleanupExecution
        defaults: root.defaults
        pins: root.pins
        appStoreEdition: root.appStoreEdition
    }

    LFPageBackground {
        anchors.fill: parent
    }

    LFPhaseTransition {
        objectName: "developerPhases"
        anchors.fill: parent
        phase: pageModel.pagePhase
        page: Component {
            Item {
                id: phasePage

                property string phase

                // Nothing before the transition names the phase: results built for no phase
                // would be torn down again at once.
                ComponentInstance {
                    anchors.fill: parent
                    component: phasePage.phase === "start" ? idlePage
                             : phasePage.phase === "scan" ? scanningPage
                             : phasePage.phase === "" ? null : contentPage
                }
            }
        }
    }

    // The clean bar over the foot of the results, and the clean's confirmation over the page.
    Rectangle {
        objectName: "developerCleanBarBackground"
        visible: pageModel.viewState !== null && pageModel.viewState.showsCleanBar
                 && pageModel.content === DeveloperFilesPageModel.Content.Results
        anchors.bottom: parent.bottom
        width: parent.width
        height: cleanBarLoader.height
        color: Qt.rgba(LFTheme.lfWindow.r, LFTheme.lfWindow.g, LFTheme.lfWindow.b, 0.94)

        ComponentInstance {
            id: cleanBarLoader
            x: Math.max(40, (parent.width - width) / 2)
            width: Math.min(1180, Math.max(0, parent.width - 80))
            height: implicitHeight
            component: pageModel.viewState !== null ? cleanBarComponent : null
        }
    }
    Component {
        id: cleanBarComponent
        DeveloperCleanBar {
            state: pageModel.viewState
        }
    }
    LFRemovePresenter {
        anchors.fill: parent
        presentation: pageModel.viewState !== null ? pageModel.viewState.removal : null
    }

    LFAlert {
        id: runtimeAlert
        objectName: "runtimeAlert"
        title: pageModel.runtimeAlertTitle
        message: pageModel.runtimeAlertMessage
        confirmTitle: "Remove"
        cancelTitle: "Keep"
        onConfirmed: pageModel.confirmRuntimeRemoval()
        onClosed: pageModel.dismissRuntimeRemoval()
    }
    Connections {
        target: pageModel
        function onRuntimeToRemoveChanged() {
            if (pageModel.hasRuntimeToRemove)
                runtimeAlert.open()
            else
                runtimeAlert.close()
        }
    }

    DeveloperSimulatorsSheet {
        id: simulatorsSheet
        viewModel: root.simulators
    }

    component DeletingBadge: LFStatusBadge {
        objectName: "deletingSimulatorBadge"
        visible: pageModel.showsDeletingBadge
        title: "Deleting simulator\u2026"
        systemImage: "iphone.and.arrow.forward"
        tint: badgeTint.value

        LFColor { id: badgeTint; builder: LFColor.DeskTinted; light: "#C2530B" }
    }

    Component {
        id: idlePage

        ToolIdlePage {
            objectName: "developerIdlePage"
            name: "Developer Files"
            isHeroDisabled: pageModel.anyScanRunning
            hero: ToolIdleHero {
                color: "blue"
                folderTitle: "Developer Files"
                folderSubtitle: "Rebuildable build data"
                headline: "Make room for your next build."
                accentWord: "build"
                message: "Xcode build data, old simulators and downloaded packages your tools fetch again when they need them."
                promises: ["Only data your tools can rebuild", "Your source code and projects are never touched",
                    "You review everything before it\u2019s deleted"]
                actionTitle: "Scan for developer files"
                action: () => pageModel.startHomeScan()
                folderValue: "Not scanned"
                illustration: Component {
                    CompilingFolder {
                        phase: CompilingFolder.Idle
                        idleTag: pageModel.idleTag
                    }
                }
            }
            trailing: Component {
                DeletingBadge {}
            }
            footer: Component {
                LFText {
                    objectName: "unifiedScanFooterNote"
                    visible: pageModel.anyScanRunning
                    text: "Smart Scan is checking your developer files. You can scan here when it finishes."
                    size: 12.5
                    color: LFTheme.lfSecondaryText
                }
            }
        }
    }

    Component {
        id: scanningPage

        ToolScanningHero {
            objectName: "developerScanningHero"
            color: "blue"
            folderTitle: "Developer Files"
            folderSubtitle: "Rebuildable build data"
            foundBytes: pageModel.foundBytes
            detail: pageModel.scanDetail
            fraction: pageModel.hasScanFraction ? pageModel.scanFraction : undefined
            currentLocation: pageModel.scanLocation
            illustration: Component {
                CompilingFolder {
                    phase: pageModel.isPaused ? CompilingFolder.Idle : CompilingFolder.Scanning
                    hasFraction: pageModel.hasScanFraction
                    fraction: pageModel.scanFraction
                }
            }
            statusTitle: pageModel.isPaused ? "PAUSED" : "SCANNING"
            holdsStartText: false
            stopTitle: "Stop"
            controls: Component {
                Row {
                    spacing: 10

                    LFSecondaryButton {
                        objectName: "pauseButton"
                        visible: !pageModel.isPaused
                        text: "Pause"
                        systemImage: "pause.fill"
                        onClicked: pageModel.pause()
                    }
                    LFPrimaryButton {
                        objectName: "resumeButton"
                        visible: pageModel.isPaused
                        text: "Resume"
                        systemImage: "play.fill"
                        onClicked: pageModel.resume()
                    }
                    LFSecondaryButton {
                        objectName: "stopButton"
                        text: "Stop"
                        onClicked: pageModel.stop()
                    }
                }
            }
            stop: () => pageModel.stop()
        }
    }

    Component {
        id: contentPage

        Flickable {
            id: scroll
            objectName: "developerResultsScroll"
            contentWidth: width
            contentHeight: column.implicitHeight + 56
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: LFScrollBar {}

            Column {
                id: column
                y: 28
                x: Math.max(40, (scroll.width - width) / 2)
                width: Math.min(1180, Math.max(0, scroll.width - 80))
                spacing: 24

                ToolHeader {
                    objectName: "developerHeader"
                    width: column.width
                    title: "Developer Files"
                    subtitle: "Xcode \u00B7 Simulators \u00B7 Packages \u00B7 Caches"
                    trailing: Component {
                        Row {
                            spacing: 10

                            DeletingBadge {
                                anchors.verticalCenter: parent.verticalCenter
                            }
                            LFStartOverButton {
                                objectName: "startOverButton"
                                anchors.verticalCenter: parent.verticalCenter
                                visible: pageModel.showsStartOver
                                onStartOver: pageModel.startOver()
                            }
                        }
                    }
                }
                Item {
                    id: stateArea
                    objectName: "developerStateArea"
                    readonly property string key: pageModel.contentPhaseKey
                    // What the results have above the clean bar laid over the page's foot.
                    readonly property real resultsRoom: Math.max(0, scroll.height - column.y - y - 110)
                    // What the page has below the header down to its foot.
                    Binding {
                        target: root
                        property: "doneRoom"
                        value: Math.max(0, scroll.height - 2 * column.y - stateArea.y)
                    }
                    width: column.width
                    height: Math.max(stateView.implicitHeight, 1)

                    onKeyChanged: fadeIn.restart()

                    ComponentInstance {
                        id: stateView
                        width: parent.width
                        height: implicitHeight
                        component: root.stateContent(pageModel.content)
                    }
                    NumberAnimation {
                        id: fadeIn
                        target: stateView
                        property: "opacity"
                        from: 0
                        to: 1
                        duration: LFMotion.reduceMotion ? 150 : 300
                        easing.type: Easing.OutCubic
                    }
                }
            }
        }
    }

    // The view of the state area for what it shows.
    function stateContent(content) {
        switch (content) {
        case DeveloperFilesPageModel.Content.UnifiedNotice:
            return unifiedNotice
        case DeveloperFilesPageModel.Content.UnifiedComplete:
            return unifiedComplete
        case DeveloperFilesPageModel.Content.Scanning:
            return scanningPage
        case DeveloperFilesPageModel.Content.Results:
            // The results read the page's state, which is there once the pins are.
            if (pageModel.viewState === null)
                return null
            return root.resultsBody !== null ? root.resultsBody : developerResults
        case DeveloperFilesPageModel.Content.CleanRun:
            return pageModel.cleanRunCase === DeveloperFilesPageModel.CleanRunCase.failed ? cleanFailed
                 : pageModel.cleanRunCase === DeveloperFilesPageModel.CleanRunCase.done ? cleanDone
                 : cleanProgress
        case DeveloperFilesPageModel.Content.Stopped:
            return stoppedPanel
        case DeveloperFilesPageModel.Content.Failed:
            return failedPanel
        }
        return null
    }

    Component {
        id: unifiedNotice

        Item {
            objectName: "unifiedScanNotice"
            implicitHeight: 480

            Column {
                anchors.centerIn: parent
                width: Math.min(420, parent.width)
                spacing: 16

                ProgressBar {
                    objectName: "unifiedScanBar"
                    width: parent.width
                    fraction: pageModel.noticeBar
                    color: "blue"
                }
                LFText {
                    objectName: "unifiedScanHeadline"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: pageModel.noticeHeadline
                    size: 15
                    weight: Font.DemiBold
                    color: LFTheme.lfPrimaryText
                }
                LFText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "The unified Smart Scan is continuing across Cleanup and Performance."
                    color: LFTheme.lfSecondaryText
                }
                LFText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Select Smart Scan in the sidebar to follow its progress."
                    size: LFTheme.fontCaption
                    color: LFTheme.lfSecondaryText
                }
            }
        }
    }

    Component {
        id: unifiedComplete

        Item {
            objectName: "unifiedScanCompleteNotice"
            implicitHeight: 480

            Column {
                anchors.centerIn: parent
                spacing: 16

                LFSymbol {
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: "checkmark.circle.fill"
                    pointSize: 52
                    color: doneGreen.value

                    LFColor { id: doneGreen; builder: LFColor.DeskTinted; light: "#167A47" }
                }
                LFText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Unified Smart Scan complete"
                    size: LFTheme.fontTitle2
                    weight: Font.Bold
                    color: LFTheme.lfPrimaryText
                }
                LFText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Open Smart Scan to review Cleanup and Performance together."
                    color: LFTheme.lfSecondaryText
                }
            }
        }
    }

    Component {
        id: cleanProgress

        Item {
            implicitHeight: 480

            ToolScanningHero {
                objectName: "developerCleanHero"
                anchors.fill: parent
                color: "blue"
                folderTitle: "Developer Files"
                folderSubtitle: "Rebuildable build data"
                foundCount: pageModel.hasCleanFoundCount ? pageModel.cleanFoundCount : undefined
                detail: pageModel.cleanDetail
                fraction: pageModel.hasCleanFraction ? pageModel.cleanFraction : undefined
                currentLocation: pageModel.cleanLocation
                illustration: Component {
                    CompilingFolder {
                        phase: CompilingFolder.Scanning
                        hasFraction: pageModel.hasCleanFraction
                        fraction: pageModel.cleanFraction
                    }
                }
                statusTitle: pageModel.cleanStatusTitle
                holdsStartText: false
                stopTitle: pageModel.cleanStopTitle
                stop: pageModel.cleanStop === DeveloperFilesPageModel.CleanStop.Dismiss ? () => pageModel.dismissCleanRun()
                    : pageModel.cleanStop === DeveloperFilesPageModel.CleanStop.StopAfterCurrentItem
                      ? () => pageModel.requestStopAfterCurrentFile() : null
            }
        }
    }

    Component {
        id: developerResults

        Item {
            implicitHeight: body.height + 110

            DeveloperResultsBody {
                id: body
                objectName: "developerResultsBody"
                width: parent.width
                state: pageModel.viewState
                onRuntimeRemovalRequested: imageId => pageModel.askToRemoveRuntime(imageId)
                onManageSimulatorsRequested: root.showSimulators()
            }
        }
    }

    Component {
        id: cleanFailed

        Item {
            implicitHeight: 480

            LFErrorState {
                objectName: "cleanFailedError"
                anchors.centerIn: parent
                width: Math.min(600, parent.width)
                title: "Developer files could not be cleaned"
                message: pageModel.cleanFailure
                onRetry: pageModel.dismissCleanRun()
            }
        }
    }

    Component {
        id: cleanDone

        // The room below the header down to the page's foot, or all the done page's rows where
        // they need more: the done page never scrolls inside a page that has room for it.
        Item {
            implicitHeight: Math.max(doneView.implicitHeight, root.doneRoom)

            ToolDoneView {
                id: doneView
                objectName: "developerCleanDone"
                anchors.fill: parent
                color: "blue"
                freedBytes: pageModel.viewState !== null ? pageModel.viewState.freedBytes : 0
                detail: pageModel.viewState !== null ? pageModel.viewState.summaryLine : ""
                note: pageModel.viewState !== null && pageModel.viewState.mostCommonReason.length > 0
                      ? pageModel.viewState.mostCommonReason : undefined
                freeBefore: pageModel.viewState !== null && pageModel.viewState.freeBefore >= 0
                            ? pageModel.viewState.freeBefore : undefined
                primaryTitle: "Start over"
                primaryAction: () => pageModel.endCleanRun(true)
                illustration: Component {
                    CompilingFolder {
                        phase: CompilingFolder.Done
                        freedBytes: pageModel.viewState !== null ? pageModel.viewState.freedBytes : 0
                    }
                }
            }
        }
    }

    Component {
        id: stoppedPanel

        DeveloperStoppedScanPanel {
            objectName: "stoppedScanPanel"
            page: pageModel
        }
    }

    Component {
        id: failedPanel

        DeveloperFailedScanPanel {
            objectName: "failedScanPanel"
            page: pageModel
        }
    }
}
