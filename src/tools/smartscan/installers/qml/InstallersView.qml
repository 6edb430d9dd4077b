pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Corvane.UI
import Corvane.UI.Remove
import Corvane.Tools.Installers

// The Installers page: while scanning a line saying where it looks; then the installers found,
// those whose app is installed (ticked) above the others, with the found total, its split and
// the action bar; after a removal the done page with the purple folder. Removing asks first in
// the shared remove dialog; a removal that took nothing shows why. Everything shown is the view
// model's; the page keeps only whether its dialog is up.
Item {
    id: root

    required property InstallersViewModel viewModel
    // Set by the page host of a tabbed screen.
    property string route

    readonly property string stateName: InstallersText.stateName(viewModel.state)
    readonly property bool cleaning: stateName === "cleaning"
    readonly property string phase: InstallersText.phase(viewModel.state)
    readonly property bool confirmsRemoval: confirmation.confirmsRemoval

    function startOver() {
        root.viewModel.startOver()
    }

    // A page shown again keeps its results or its done screen.
    Component.onCompleted: {
        if (stateName === "idle")
            viewModel.scan()
    }

    InstallersRemoveConfirmation {
        id: confirmation
        viewModel: root.viewModel
    }

    LFRemovePresenter {
        id: presenter
        objectName: "installersRemovePresenter"
        anchors.fill: parent
        presentation: confirmation.presentation
        focus: true

        LFPageBackground {
            anchors.fill: parent
        }
        LFPhaseTransition {
            objectName: "installersPhases"
            anchors.fill: parent
            phase: root.phase
            page: Component {
                Item {
                    id: phasePage
                    property string phase
                    ComponentInstance {
                        anchors.fill: parent
                        component: phasePage.phase === "completed" ? doneScreen
                                 : phasePage.phase === "ready" ? resultsScreen : scanningScreen
                    }
                }
            }
        }
    }

    // "Nothing was removed", while the view model holds a message; however it closes, the
    // message is cleared.
    LFAlert {
        id: failure
        objectName: "installersFailureAlert"
        title: "Nothing was removed"
        message: root.viewModel.hasCleanupErrorMessage ? root.viewModel.cleanupErrorMessage
                                                       : "Cleanup couldn\u2019t continue."
        confirmTitle: "Back to installers"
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

    LFColor { id: rowInk; light: "#F1F1EE"; dark: "#1F1F23" }

    Component {
        id: scanningScreen

        Item {
            objectName: "installersScanning"

            Column {
                anchors.centerIn: parent
                spacing: 12

                BusyIndicator {
                    anchors.horizontalCenter: parent.horizontalCenter
                    running: true
                    implicitWidth: 20
                    implicitHeight: 20
                }
                LFText {
                    objectName: "installersScanningText"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Looking in Downloads, Desktop and Documents\u2026"
                    size: 13
                    color: LFTheme.lfSecondaryText
                }
            }
        }
    }

    Component {
        id: resultsScreen

        Item {
            id: results
            objectName: "installersResults"

            readonly property bool empty: root.viewModel.installerCount === 0

            ToolHeader {
                id: header
                objectName: "installersHeader"
                x: 40
                y: 26
                width: results.width - 80
                title: "Installers"
                subtitle: "Disk images and installer packages you\u2019ve downloaded"
                trailing: Component {
                    LFStartOverButton {
                        objectName: "installersStartOver"
                        tickedCount: 0
                        isDisabled: root.cleaning
                        onStartOver: root.startOver()
                    }
                }
            }

            AppsAllClearView {
                objectName: "installersAllClear"
                visible: results.empty
                x: 40
                y: header.y + header.height
                width: results.width - 80
                height: results.height - y
                headline: "No installers"
                accent: "to clear."
                message: "No disk images or installer packages were found in Downloads, Desktop or Documents."
                actionTitle: "Look again"
                onAction: root.startOver()
            }

            Item {
                id: found
                objectName: "installersFound"
                visible: !results.empty
                x: 40
                y: header.y + header.height
                width: results.width - 80
                height: results.height - y

                LFResultsFound {
                    id: total
                    objectName: "installersTotal"
                    y: 20
                    bytes: root.viewModel.totalBytes
                    caption: InstallersText.foundCaption(root.viewModel.installerCount)
                    note: InstallersText.foundNote(root.viewModel.selectedBytes)
                }
                LFBreakdownBar {
                    id: breakdown
                    objectName: "installersBreakdown"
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
                        bytes: Math.max(0, root.viewModel.totalBytes - root.viewModel.selectedBytes)
                        color: LFTheme.lfBreakdownYourCall
                    }
                }

                Item {
                    id: listCard
                    objectName: "installersList"
                    y: breakdown.y + breakdown.height + 16
                    width: found.width
                    height: Math.max(0, actionArea.y - y)

                    LFCardSurface {
                        anchors.fill: parent
                        cornerRadius: 22
                    }
                    ListView {
                        id: list
                        objectName: "installersListView"
                        anchors.fill: parent
                        anchors.margins: 8
                        clip: true
                        // Rows are made as they scroll in: a change of rows makes only the rows
                        // in view, rather than a screenful more in the frames after it.
                        cacheBuffer: 0
                        spacing: 2
                        boundsBehavior: Flickable.StopAtBounds
                        // In the card's margin beside the rows: the rows below are there.
                        ScrollBar.vertical: ScrollBar {
                            objectName: "installersListScrollBar"
                            parent: listCard
                            x: listCard.width - width - 1
                            y: 22
                            width: 7
                            height: listCard.height - 44
                            policy: list.contentHeight > list.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                        }
                        // A page leaving for a new scan lists nothing: the rows it would make
                        // for the scan's result go with it unseen.
                        model: root.phase === "scanning" ? null : root.viewModel.installers
                        // Each part's heading stands above its first row, as the model says: a
                        // height read from the view's sections would move the sections it is read from.
                        delegate: InstallerRowView {
                            width: list.width
                            iconFill: rowInk.value
                            cleaning: root.cleaning
                            onToggleRequested: root.viewModel.toggle(installerId)
                        }
                    }
                }

                Item {
                    id: actionArea
                    y: found.height - height
                    width: found.width
                    height: root.cleaning ? removing.height + 16 + 22 : bar.implicitHeight

                    Row {
                        id: removing
                        objectName: "installersRemoving"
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
                        objectName: "installersActionBar"
                        visible: !root.cleaning
                        width: parent.width
                        selection: InstallersText.selection(root.viewModel.selectedCount, root.viewModel.selectedBytes)
                        detail: "Next, choose Move to Trash or Delete permanently. Installers for apps you don\u2019t have aren\u2019t ticked."
                        buttonTitle: InstallersText.removeButtonTitle(root.viewModel.selectedCount,
                                                                      root.viewModel.selectedBytes)
                        isDisabled: root.viewModel.selectedCount === 0
                        action: () => confirmation.present()
                    }
                }
            }
        }
    }

    Component {
        id: doneScreen

        ToolDoneView {
            objectName: "installersDone"
            color: "purple"
            freedBytes: root.viewModel.completedBytes
            detail: InstallersText.doneSentence(root.viewModel.completedCount, root.viewModel.lastRemovalWasPermanent,
                                                root.viewModel.itemsLeftInTrash, root.viewModel.lastRemovalGoneCount)
            primaryTitle: "Start over"
            primaryAction: () => root.startOver()
            secondaryTitle: root.viewModel.installerCount > 0 ? "Review what\u2019s left" : undefined
            secondaryAction: root.viewModel.installerCount > 0 ? () => root.viewModel.reviewRemaining() : null
            illustration: Component {
                InstallersDoneFolder {
                    removedBytes: root.viewModel.completedBytes
                }
            }
        }
    }
}
