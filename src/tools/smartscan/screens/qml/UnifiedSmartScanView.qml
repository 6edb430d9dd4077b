import QtQuick
import QtQuick.Controls
import Corvane.UI
import Corvane.Tools.SmartScan

// The Smart Scan page: one screen for the view model's state, cross-fading on its section
// (start, scan, clean, content) and, inside the content, on every change of state. It only
// reads the view model and calls its operations; showing the page starts nothing.
Item {
    id: root

    required property SmartScanViewModel viewModel
    // The app's StorageStatusModel, for the start screen's footer; null reads as no snapshot.
    property QtObject storageStatus: null
    // The app's OptionalTools; null shows every place.
    property QtObject optionalTools: null
    // The window's TuneUpModel and the clean's controller, when they are at hand.
    property QtObject tuneUp: null
    property QtObject cleanController: null

    // Opens another tool page by its route.
    signal openTool(string route)

    readonly property SmartScanPageModel page: pageModel
    // The page's title in the window.
    readonly property string title: "Smart Scan"

    // The handlers the results desk calls; its ticks go to the view model through its own model.
    function scanAgain() { root.viewModel.reset() }
    function clean() {
        if (root.cleanController)
            root.cleanController.prepareCleanConfirmation()
    }
    function runFixes() {
        root.openTool("tuneUp")
        pageModel.runQuickFixes()
    }

    SmartScanPageModel {
        id: pageModel
        viewModel: root.viewModel
        storageStatus: root.storageStatus
        developerFilesShown: !root.optionalTools || !root.optionalTools.hiddenRoutes.includes("developerCleanup")
        isCleaning: root.cleanController ? root.cleanController.isCleaning : false
        tuneUp: root.tuneUp
    }

    Component.onCompleted: {
        if (root.cleanController)
            root.cleanController.pageShown()
    }

    // The clean's confirmation lies over the page while the clean controller holds one.
    Loader {
        anchors.fill: parent
        sourceComponent: root.cleanController ? confirmedPage : pageContent
    }
    Component {
        id: confirmedPage

        SmartCleanConfirmationDialog {
            controller: root.cleanController

            ComponentInstance {
                anchors.fill: parent
                component: pageContent
            }
        }
    }
    Component {
        id: pageContent

        Item {
            LFPageBackground {
                anchors.fill: parent
            }

            LFPhaseTransition {
                objectName: "smartScanSections"
                anchors.fill: parent
                phase: pageModel.section
                page: Component {
                    Item {
                        id: sectionPage

                        property string phase

                        // The page's size from the start: what it builds is laid out once, at
                        // its size, rather than first at none and then again.
                        width: parent ? parent.width : 0
                        height: parent ? parent.height : 0

                        // Nothing before the transition names the section: a desk built for
                        // no section would be torn down again at once.
                        ComponentInstance {
                            anchors.fill: parent
                            component: sectionPage.phase === "start" ? startPage
                                     : sectionPage.phase === "scan" ? scanningPage
                                     : sectionPage.phase === "clean" ? cleaningPage
                                     : sectionPage.phase === "" ? null : contentPage
                        }
                    }
                }
            }
        }
    }

    // The scenes of the start, scanning and done pages. Held here rather than inside their
    // pages: a scene's component going before its page would have the page draw the standard
    // folder in its place just as it is torn down.
    Component {
        id: idleFolder

        VivuvarFolder {
            phase: "idle"
        }
    }
    Component {
        id: scanningFolder

        VivuvarFolder {
            phase: "scanning"
        }
    }
    Component {
        id: doneFolder

        VivuvarFolder {
            phase: "done"
            freedBytes: pageModel.doneFreedBytes
        }
    }

    Component {
        id: startPage

        ToolIdlePage {
            objectName: "smartScanStartPage"
            name: "Smart Scan"
            isHeroDisabled: pageModel.isStartBlocked
            hero: ToolIdleHero {
                color: "graphite"
                folderTitle: "Smart Scan"
                folderSubtitle: "Every cleanup folder"
                headline: "Find more space in one pass."
                accentWord: "one"
                message: "Looks through every cleanup category at once, then lets you review each item before anything changes."
                promises: ["Rebuildable data is grouped as safe to clean", "Personal files are never pre-selected",
                    "Every item explains why it was found"]
                actionTitle: "Run Smart Scan"
                action: () => root.viewModel.startSmartScan()
                folderValue: "Not scanned"
                illustration: idleFolder
            }
            footer: pageModel.isStartBlocked ? blockedNote : storageFooter
        }
    }

    Component {
        id: blockedNote

        LFText {
            objectName: "smartScanBlockedNote"
            text: "Developer Files is scanning. Smart Scan can run when it finishes."
            size: 12.5
            color: LFTheme.lfSecondaryText
        }
    }

    Component {
        id: storageFooter

        SmartScanStorageFooter {
            objectName: "smartScanStorageFooter"
            used: pageModel.storageUsed
            free: pageModel.storageFree
            total: pageModel.storageTotal
            usedFraction: pageModel.storageUsedFraction
        }
    }

    Component {
        id: scanningPage

        ToolScanningHero {
            objectName: "smartScanScanningHero"
            color: "graphite"
            folderTitle: "Smart Scan"
            folderSubtitle: "Every cleanup folder"
            foundBytes: pageModel.scanFoundBytes
            detail: "worth reviewing so far"
            fraction: pageModel.scanFraction
            currentLocation: pageModel.scanLocation
            illustration: scanningFolder
            statusTitle: "SCANNING"
            holdsStartText: false
            stopTitle: "Stop"
            below: Component {
                SmartScanPlacesCard {
                    objectName: "smartScanPlacesCard"
                    places: pageModel.places
                }
            }
            stop: () => root.viewModel.reset()
        }
    }

    Component {
        id: cleaningPage

        SmartScanCleaningHero {
            objectName: "smartScanCleaningHero"
            freedBytes: root.cleanController ? root.cleanController.cleaningFreedBytes : 0
            totalBytes: root.cleanController ? root.cleanController.cleaningTotalBytes : 0
            step: root.cleanController ? root.cleanController.cleaningStep : ""
            runFraction: root.cleanController ? root.cleanController.cleaningFraction : 0
            isFixing: root.cleanController ? root.cleanController.cleaningIsFixing : false
            tuneUp: root.tuneUp
        }
    }

    // The results desk, or the end screens cross-fading on every change of state.
    Component {
        id: contentPage

        ComponentInstance {
            width: parent ? parent.width : 0
            height: parent ? parent.height : 0
            component: pageModel.screen === SmartScanPageModel.Desk ? deskScreen : endScreens
        }
    }
    Component {
        id: endScreens

        LFPhaseTransition {
            objectName: "smartScanContent"
            phase: pageModel.contentPhase
            page: Component {
                Item {
                    property string phase

                    // The screen of the state the page was made for: a page leaving as the
                    // next one comes keeps its own rather than building the next one too.
                    ComponentInstance {
                        anchors.fill: parent
                        component: scrolled
                        initialProperties: ({ screenShown: pageModel.screen })
                    }
                }
            }
        }
    }

    // A finished report opens its review as soon as the desk shows; the desk is then drawn
    // from the review's plan.
    Component {
        id: deskScreen

        SmartScanResultsDesk {
            id: resultsDesk
            objectName: "smartScanDesk"
            width: parent ? parent.width : 0
            height: parent ? parent.height : 0
            viewModel: root.viewModel
            tuneUp: root.tuneUp
            folderPane: Component { SmartScanFolderPane { desk: resultsDesk } }
            tuneUpPane: Component { SmartScanTuneUpPane { desk: resultsDesk } }
            tuneUpRow: Component { SmartScanTuneUpRow { desk: resultsDesk } }
            findingPanel: Component { SmartScanFindingPanel { desk: resultsDesk } }
            checkups: Component {
                SmartScanCheckupsRow {
                    checkups: pageModel.checkups
                    onOpen: route => root.openTool(route)
                }
            }
            cleanBar: Component {
                SmartScanCleanBar {
                    tickedBytes: resultsDesk.model.tickedBytes
                    placesTicked: resultsDesk.model.tickedFolderCount
                    places: resultsDesk.model.folderCount
                    tuneUp: root.tuneUp
                    onClean: root.clean()
                    onRunFixes: root.runFixes()
                }
            }
            onScanAgain: root.scanAgain()
            onClean: root.clean()
            onRunFixes: root.runFixes()
            onOpenTool: route => root.openTool(route)
            Component.onCompleted: Qt.callLater(() => root.viewModel.beginReview())
        }
    }

    Component {
        id: scrolled

        Flickable {
            id: scroll

            required property int screenShown

            objectName: "smartScanScroll"
            contentWidth: width
            contentHeight: Math.max(height, screen.height + 72)
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            ScrollBar.vertical: ScrollBar {
                objectName: "smartScanScrollBar"
                policy: scroll.contentHeight > scroll.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            }

            Item {
                id: screen
                x: (scroll.width - width) / 2
                y: 36
                width: Math.min(980, scroll.width - 72)
                height: shown.item ? Math.max(shown.item.implicitHeight, shown.minimumHeight) : 0

                ComponentInstance {
                    id: shown
                    readonly property real minimumHeight: scroll.screenShown === SmartScanPageModel.Verifying ? 600
                                                        : scroll.screenShown === SmartScanPageModel.Done ? 650 : 560
                    anchors.fill: parent
                    component: scroll.screenShown === SmartScanPageModel.AllTidy ? allTidyScreen
                             : scroll.screenShown === SmartScanPageModel.Verifying ? verifyingScreen
                             : scroll.screenShown === SmartScanPageModel.Done ? doneScreen
                             : scroll.screenShown === SmartScanPageModel.Stopped ? stoppedScreen
                             : scroll.screenShown === SmartScanPageModel.Failed ? failedScreen : null
                }
            }
        }
    }

    Component {
        id: allTidyScreen

        Item {
            objectName: "smartScanAllTidy"
            implicitHeight: tidy.implicitHeight

            Column {
                id: tidy
                anchors.centerIn: parent
                width: parent.width
                spacing: 18

                LFText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "All tidy."
                    size: 56
                    family: LFTheme.serifFamily
                    italic: true
                    color: LFTheme.lfPrimaryText
                }
                LFText {
                    objectName: "allTidyMessage"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(520, parent.width)
                    text: pageModel.allTidyMessage
                    size: 14
                    color: LFTheme.lfSecondaryText
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                }
                Column {
                    objectName: "alsoWorthALook"
                    visible: pageModel.showsCheckups
                    anchors.horizontalCenter: parent.horizontalCenter
                    topPadding: 6
                    spacing: 8

                    LFCaption {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: "ALSO WORTH A LOOK"
                    }
                    SmartScanCheckupsRow {
                        objectName: "allTidyCheckups"
                        anchors.horizontalCenter: parent.horizontalCenter
                        centered: true
                        checkups: pageModel.checkups
                        onOpen: route => root.openTool(route)
                    }
                }
                LFStartOverButton {
                    objectName: "allTidyStartOver"
                    anchors.horizontalCenter: parent.horizontalCenter
                    tickedCount: 0
                    onStartOver: root.viewModel.reset()
                }
            }
        }
    }

    Component {
        id: verifyingScreen

        Item {
            objectName: "smartScanVerifying"
            implicitHeight: verifying.implicitHeight

            Column {
                id: verifying
                anchors.centerIn: parent
                width: parent.width
                spacing: 22

                DeveloperOrbitView {
                    anchors.horizontalCenter: parent.horizontalCenter
                    size: 180
                }
                SmartScanSpinner {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 32
                    height: 32
                }
                LFText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Verifying changes\u2026"
                    size: 31
                    weight: Font.DemiBold
                    color: LFTheme.lfPrimaryText
                }
                LFText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(620, parent.width)
                    text: "Confirming the cleanup result and recording every item outcome."
                    color: LFTheme.lfSecondaryText
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                }
                LFText {
                    objectName: "approvedLine"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: pageModel.approvedLine
                    size: LFTheme.fontCallout
                    color: LFTheme.lfSecondaryText
                }
            }
        }
    }

    Component {
        id: doneScreen

        ToolDoneView {
            objectName: "smartScanDone"
            color: "graphite"
            freedBytes: pageModel.doneFreedBytes
            title: pageModel.doneTitle
            detail: pageModel.doneDetail
            primaryTitle: "Start over"
            primaryAction: () => root.viewModel.reset()
            illustration: doneFolder
            freeSpaceAccessory: Component {
                SmartScanFixesPill {
                    tuneUp: root.tuneUp
                    onOpen: root.openTool("tuneUp")
                }
            }
            footer: pageModel.hasQuickFixRows ? quickFixesFooter : null
        }
    }

    // What each quick fix the clean planned came to, under the done screen's figures.
    Component {
        id: quickFixesFooter

        SmartScanQuickFixList {
            objectName: "smartScanQuickFixes"
            rows: pageModel.quickFixRows
        }
    }

    Component {
        id: stoppedScreen

        Item {
            objectName: "smartScanStopped"
            implicitHeight: stopped.implicitHeight

            LFColor { id: stopColor; builder: LFColor.DeskTinted; light: "#C2530B" }

            Column {
                id: stopped
                anchors.centerIn: parent
                width: parent.width
                spacing: 18

                LFSymbol {
                    anchors.horizontalCenter: parent.horizontalCenter
                    name: "stop.circle"
                    pointSize: 52
                    color: stopColor.value
                }
                LFText {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Scan stopped"
                    size: 30
                    weight: Font.DemiBold
                    color: LFTheme.lfPrimaryText
                }
                LFText {
                    objectName: "stoppedMessage"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: pageModel.stoppedMessage
                    color: LFTheme.lfSecondaryText
                }
                LFPrimaryButton {
                    objectName: "startAgain"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Start Again"
                    systemImage: "arrow.clockwise"
                    onClicked: root.viewModel.startScan()
                }
            }
        }
    }

    Component {
        id: failedScreen

        Item {
            objectName: "smartScanFailed"
            implicitHeight: 560

            LFErrorState {
                objectName: "smartScanFailure"
                anchors.centerIn: parent
                width: Math.min(600, parent.width)
                title: "Smart Scan could not continue"
                message: pageModel.failureMessage
                onRetry: root.viewModel.startScan()
            }
        }
    }
}
