pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Corvane.UI
import Corvane.UI.Remove
import Corvane.Tools.Leftovers

// The App Leftovers page: the introduction with the places the scan opens, the scan's steps,
// the results (one row per removed app, the app in focus in the detail pane, the action bar),
// the outcome of a removal and the failure panel. Removing asks first in the shared remove
// dialog; a removal that could not go ahead raises one alert. Everything shown is the view
// model's; the page keeps the finding clicked last, whether its dialog is up and the free space
// measured before a permanent deletion.
Item {
    id: root

    required property AppLeftoversViewModel viewModel
    // Set by the page host of a tabbed screen.
    property string route

    readonly property alias page: pageModel
    readonly property bool cleaning: pageModel.isCleaning
    readonly property bool confirmsRemoval: pageModel.confirmsRemoval

    AppLeftoversPageModel {
        id: pageModel
        viewModel: root.viewModel
    }

    LFRemovePresenter {
        id: presenter
        objectName: "leftoversRemovePresenter"
        anchors.fill: parent
        presentation: pageModel.presentation
        focus: true

        LFPageBackground {
            anchors.fill: parent
        }
        LFPhaseTransition {
            objectName: "leftoversPhases"
            anchors.fill: parent
            phase: pageModel.phase
            page: Component {
                Item {
                    id: phasePage
                    property string phase
                    // Nothing before the transition names the phase: an introduction built for
                    // no phase would be torn down again at once.
                    ComponentInstance {
                        anchors.fill: parent
                        component: phasePage.phase === "completed" ? doneScreen
                                 : phasePage.phase === "ready" ? resultsScreen
                                 : phasePage.phase === "scanning" ? scanningScreen
                                 : phasePage.phase === "failed" ? failedScreen
                                 : phasePage.phase === "" ? null : introScreen
                    }
                }
            }
        }
    }

    // "Nothing was removed", while the view model holds a message; however it closes, the
    // message is cleared, so a failure is told once.
    LFAlert {
        id: failure
        objectName: "leftoversFailureAlert"
        title: "Nothing was removed"
        message: root.viewModel.hasCleanupErrorMessage ? root.viewModel.cleanupErrorMessage
                                                       : "Cleanup couldn\u2019t continue."
        confirmTitle: "Back to results"
        hasCancel: false
        onClosed: root.viewModel.dismissCleanupError()
    }
    Connections {
        target: root.viewModel
        function onCleanupErrorMessageChanged() {
            if (root.viewModel.hasCleanupErrorMessage)
                failure.open()
        }
    }

    LFColor { id: introInk; light: "#55555A"; dark: "#B4B4BA" }

    Component {
        id: introScreen

        Item {
            id: intro
            objectName: "leftoversIntro"

            Row {
                id: introRow
                anchors.centerIn: parent
                width: Math.min(intro.width, 1100) - 112
                spacing: 56

                Column {
                    id: lead
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.max(0, introRow.width - 56 - places.width)

                    Item {
                        x: -18
                        width: 190
                        height: 180 + 18

                        WaitingPagesFolder {
                            objectName: "leftoversIntroFolder"
                            width: 190
                            height: 180
                            phase: WaitingPagesFolder.Idle
                            idleTag: pageModel.idleTag
                        }
                    }
                    LFText {
                        text: "App Leftovers"
                        size: 20
                        weight: Font.DemiBold
                        letterSpacing: -0.3
                        color: LFTheme.lfPrimaryText
                    }
                    Item { width: 1; height: 14 }
                    Text {
                        objectName: "leftoversHeadline"
                        width: parent.width
                        wrapMode: Text.WordWrap
                        textFormat: Text.RichText
                        color: LFTheme.lfPrimaryText
                        font.pixelSize: 34
                        font.weight: Font.DemiBold
                        font.letterSpacing: -1
                        text: "Find what deleted apps <span style=\"font-family:'" + LFTheme.serifFamily
                              + "'; font-style:italic; font-weight:normal; font-size:42px\">left behind</span>"
                    }
                    Item { width: 1; height: 14 }
                    LFText {
                        width: Math.min(parent.width, 430)
                        wrapMode: Text.WordWrap
                        lineHeight: 1.2
                        text: "Dragging an app to the Trash removes the app, not its settings, caches and support files. Corvane opens these Library folders and looks for files whose app is no longer on your Mac."
                        size: 14
                        color: introInk.value
                    }
                    Item { width: 1; height: 30 }
                    LFPrimaryButton {
                        objectName: "leftoversFindButton"
                        text: "Find leftovers"
                        onClicked: root.viewModel.startScan()
                    }
                    Item { width: 1; height: 30 }
                    LFText {
                        width: parent.width
                        wrapMode: Text.WordWrap
                        lineHeight: 1.2
                        text: "Files used by an app you still have, or shared between apps, are never offered.\nYou choose whether they go to the Trash or are deleted for good."
                        size: 12.5
                        color: LFTheme.lfSecondaryText
                    }
                }

                Item {
                    id: places
                    anchors.verticalCenter: parent.verticalCenter
                    width: 430
                    height: card.implicitHeight

                    LeftoverPlacesCard {
                        id: card
                        objectName: "leftoversPlacesCard"
                        width: 430
                    }
                    LFStickyNote {
                        objectName: "leftoversPlacesNote"
                        x: parent.width - noteWidth + 14
                        // Above the first place, its foot over the card's heading line.
                        y: 24 - height
                        text: "12 places, one look"
                        tone: "yellow"
                        tilt: 5
                        hasPaperclip: false
                        noteWidth: 116
                        enabled: false
                    }
                }
            }
        }
    }

    Component {
        id: scanningScreen

        LeftoverScanSteps {
            objectName: "leftoversScanSteps"
            // The view model's stages are the engine's, in the same order.
            stage: root.viewModel.stage
            completed: root.viewModel.stageCompleted
            total: root.viewModel.stageTotal
            currentName: root.viewModel.stageCurrentName
            hasCurrentName: root.viewModel.hasStageCurrentName
            onStop: root.viewModel.stopScan()
        }
    }

    Component {
        id: failedScreen

        Item {
            LFErrorState {
                objectName: "leftoversFailed"
                anchors.centerIn: parent
                width: Math.min(620, parent.width - 72)
                title: "App leftovers couldn\u2019t be checked"
                message: root.viewModel.failureMessage
                onRetry: root.viewModel.startScan()
            }
        }
    }

    Component {
        id: resultsScreen

        Item {
            id: results
            objectName: "leftoversResults"

            readonly property bool empty: pageModel.findingCount === 0

            ToolHeader {
                id: header
                objectName: "leftoversHeader"
                x: 40
                y: 26
                width: results.width - 80
                title: "Leftovers"
                subtitle: "Files left behind by apps you already removed"
                trailing: Component {
                    LFStartOverButton {
                        objectName: "leftoversStartOver"
                        tickedCount: 0
                        isDisabled: root.cleaning
                        onStartOver: root.viewModel.startOver()
                    }
                }
            }

            AppsAllClearView {
                objectName: "leftoversAllClear"
                visible: results.empty
                x: 40
                y: header.y + header.height
                width: results.width - 80
                height: results.height - y
                headline: "No leftovers"
                accent: "to clear."
                message: "No files from deleted apps were found in your Library."
                actionTitle: "Start over"
                onAction: root.viewModel.startOver()
            }

            Item {
                id: found
                objectName: "leftoversFound"
                visible: !results.empty
                x: 40
                y: header.y + header.height
                width: results.width - 80
                height: results.height - y

                LFResultsFound {
                    id: total
                    objectName: "leftoversTotal"
                    y: 20
                    bytes: root.viewModel.totalBytes
                    caption: pageModel.foundCaption
                    note: pageModel.hasFoundNote ? pageModel.foundNote : undefined
                }
                LFBreakdownBar {
                    id: breakdown
                    objectName: "leftoversBreakdown"
                    y: total.y + total.height + 14
                    width: found.width
                    total: root.viewModel.totalBytes
                    LFBreakdownPart {
                        label: "Ticked"
                        bytes: root.viewModel.selectedBytes
                        color: LFTheme.lfBreakdownTicked
                    }
                    LFBreakdownPart {
                        label: "Your call"
                        bytes: pageModel.yourCallBytes
                        color: LFTheme.lfBreakdownYourCall
                    }
                    LFBreakdownPart {
                        label: "Look only"
                        bytes: pageModel.lookOnlyBytes
                        color: LFTheme.lfBreakdownLookOnly
                    }
                }

                Item {
                    id: listCard
                    objectName: "leftoversList"
                    y: breakdown.y + breakdown.height + 16
                    width: 330
                    height: Math.max(0, actionArea.y - y)

                    LFCardSurface {
                        anchors.fill: parent
                        cornerRadius: 22
                    }
                    ListView {
                        id: list
                        objectName: "leftoversListView"
                        anchors.fill: parent
                        anchors.margins: 8
                        clip: true
                        // Rows are made as they scroll in: a change of rows makes only the rows
                        // in view, rather than a screenful more in the frames after it.
                        cacheBuffer: 0
                        spacing: 2
                        boundsBehavior: Flickable.StopAtBounds
                        // In the card's margin beside the rows: the ones below are there.
                        ScrollBar.vertical: LFScrollBar {
                            objectName: "leftoversListScrollBar"
                            parent: list.parent
                            x: parent.width - width - 1
                            y: 22
                            width: 7
                            height: parent.height - 44
                        }
                        model: pageModel.findings
                        // Another list fills the rows in place, and is read from the top.
                        Connections {
                            target: pageModel.findings
                            function onRefilled() { list.positionViewAtBeginning() }
                        }
                        delegate: Item {
                            id: row

                            required property string bundleIdentifier
                            required property string title
                            required property string subtitle
                            required property string size
                            required property string letter
                            required property bool isSelectable
                            required property int tickState
                            required property bool isFocused
                            // Each section's heading stands above its first row, as the model
                            // says: a height read from the view's sections would move them.
                            required property string heading

                            width: ListView.view.width
                            height: headingView.height + findingRow.implicitHeight

                            LFResultsListHeading {
                                id: headingView
                                objectName: "leftoversSectionHeading"
                                visible: row.heading.length > 0
                                width: parent.width
                                height: row.heading.length > 0 ? implicitHeight : 0
                                title: row.heading
                            }

                            // The results row's own look, drawn here: its tick box and tile
                            // are made with the row rather than handed to it.
                            LFColor { id: focusFill; light: "#F3F3F0"; dark: "#1F1F23" }
                            Rectangle {
                                anchors.fill: findingRow
                                radius: 10
                                color: row.isFocused ? focusFill.value : "transparent"
                            }
                            Item {
                                id: findingRow
                                objectName: "leftoverRow-" + row.bundleIdentifier
                                y: headingView.height
                                width: parent.width
                                height: implicitHeight
                                implicitHeight: Math.max(32, texts.implicitHeight) + 18
                                Accessible.role: Accessible.Button
                                Accessible.name: row.title + ", " + row.size
                                Accessible.onPressAction: pageModel.focus(row.bundleIdentifier)

                                TapHandler {
                                    onTapped: pageModel.focus(row.bundleIdentifier)
                                }

                                Row {
                                    id: leading
                                    x: 12
                                    anchors.verticalCenter: parent.verticalCenter
                                    spacing: 11

                                    Item {
                                        anchors.verticalCenter: parent.verticalCenter
                                        width: 20
                                        height: 20

                                        AbstractButton {
                                            objectName: "leftoverFindingCheckbox"
                                            visible: row.isSelectable
                                            anchors.fill: parent
                                            enabled: !root.cleaning
                                            Accessible.name: "Select " + row.title
                                            onClicked: pageModel.toggleFinding(row.bundleIdentifier)
                                            contentItem: LFCheckbox {
                                                size: 20
                                                checkState: row.tickState
                                            }
                                        }
                                        Item {
                                            objectName: "leftoverFindingLock"
                                            visible: !row.isSelectable
                                            anchors.fill: parent
                                            ToolTip.visible: lockHover.hovered
                                            ToolTip.text: "Corvane can\u2019t prove which app this belongs to, so it won\u2019t remove it."

                                            LFSymbol {
                                                anchors.centerIn: parent
                                                width: 11
                                                height: 11
                                                name: "lock.fill"
                                                color: LFTheme.lfTertiaryText
                                            }
                                            HoverHandler { id: lockHover }
                                        }
                                    }
                                    LeftoverGhostIcon {
                                        anchors.verticalCenter: parent.verticalCenter
                                        letter: row.letter
                                        size: 32
                                    }
                                }
                                Column {
                                    id: texts
                                    x: leading.x + leading.width + 11
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: Math.max(0, sizeText.x - 8 - x)
                                    spacing: 2

                                    LFText {
                                        width: parent.width
                                        text: row.title
                                        textFormat: Text.PlainText
                                        maximumLineCount: 1
                                        elide: Text.ElideRight
                                        size: 13.5
                                        weight: Font.DemiBold
                                        color: LFTheme.lfPrimaryText
                                    }
                                    LFText {
                                        width: parent.width
                                        text: row.subtitle
                                        textFormat: Text.PlainText
                                        maximumLineCount: 1
                                        elide: Text.ElideRight
                                        size: 11.5
                                        color: LFTheme.lfSecondaryText
                                    }
                                }
                                LFText {
                                    id: sizeText
                                    anchors.verticalCenter: parent.verticalCenter
                                    x: parent.width - 12 - width
                                    text: row.size
                                    size: 13
                                    weight: Font.Medium
                                    family: LFTheme.monoFamily
                                    color: LFTheme.lfPrimaryText
                                }
                            }
                        }
                    }
                }

                LeftoverDetailPane {
                    objectName: "leftoversDetailPane"
                    visible: pageModel.hasFocusedFinding
                    x: listCard.width + 16
                    y: listCard.y
                    width: Math.max(0, found.width - x)
                    height: listCard.height
                    page: pageModel
                    isDisabled: root.cleaning
                }

                Item {
                    id: actionArea
                    y: found.height - height
                    width: found.width
                    height: root.cleaning ? removing.height + 16 + 22 : bar.implicitHeight

                    Row {
                        id: removing
                        objectName: "leftoversRemoving"
                        visible: root.cleaning
                        anchors.right: parent.right
                        y: 16
                        spacing: 10

                        BusyIndicator {
                            anchors.verticalCenter: parent.verticalCenter
                            running: root.cleaning
                            implicitWidth: 18
                            implicitHeight: 18
                        }
                        LFText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.viewModel.removalProgressLine !== "" ? root.viewModel.removalProgressLine
                                                                            : "Removing\u2026"
                            size: 13
                            weight: Font.DemiBold
                            color: LFTheme.lfPrimaryText
                        }
                    }
                    LFResultsActionBar {
                        id: bar
                        objectName: "leftoversActionBar"
                        visible: !root.cleaning
                        width: parent.width
                        selection: pageModel.selectedBytesText + pageModel.selectionTail
                        detail: "Next, choose Move to Trash or Delete permanently. Files an app you have still uses are never shown."
                        buttonTitle: pageModel.removeButtonTitle
                        isDisabled: pageModel.removeDisabled
                        action: () => pageModel.present()
                    }
                }
            }
        }
    }

    Component {
        id: doneScreen

        ToolDoneView {
            objectName: "leftoversDone"
            color: "purple"
            freedBytes: root.viewModel.completedBytes
            detail: pageModel.outcomeSentence
            freeBefore: root.viewModel.lastRemovalWasPermanent && pageModel.hasFreeBefore ? pageModel.freeBefore
                                                                                           : undefined
            primaryTitle: "Start over"
            primaryAction: () => root.viewModel.startOver()
            secondaryTitle: root.viewModel.leftoverCount > 0 ? "Review what\u2019s left" : undefined
            secondaryAction: root.viewModel.leftoverCount > 0 ? () => root.viewModel.reviewWhatsLeft() : null
            illustration: Component {
                WaitingPagesFolder {
                    phase: WaitingPagesFolder.Done
                    removedBytes: root.viewModel.completedBytes
                    removalWasPermanent: root.viewModel.lastRemovalWasPermanent
                }
            }
        }
    }
}
