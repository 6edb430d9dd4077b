pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Corvane.UI
import Corvane.UI.Remove
import Corvane.Tools.Photos

// The Similar Photos page: the start page, the scanning hero, the results (or the empty result)
// with their desk, the done page and the error panel, cross-fading only when the phase changes,
// so a removal in progress keeps the results on screen. It hosts the remove dialog, the ignore
// list sheet and the alert for photos that changed after the scan; a note about the photo
// library sits at the bottom of every phase while the view model has one.
Item {
    id: root

    required property SimilarPhotosViewModel viewModel
    // The folders every scan started here covers, as the shell hands them over.
    property var authorizedRoots
    // Handed in by the shell; nothing here depends on it.
    property bool appStoreEdition: false

    readonly property string navigationTitle: "Similar Photos"
    readonly property SimilarPhotosPageModel page: pageModel

    SimilarPhotosPageModel {
        id: pageModel
        viewModel: root.viewModel
        authorizedRoots: root.authorizedRoots
    }

    LFRemovePresenter {
        anchors.fill: parent
        presentation: pageModel.presentation

        LFPageBackground {
            anchors.fill: parent
        }

        LFPhaseTransition {
            objectName: "similarPhotosPhases"
            anchors.fill: parent
            phase: pageModel.phaseName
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
                                 : phasePage.phase === "completed" ? donePage
                                 : phasePage.phase === "failed" ? errorPage
                                 : phasePage.phase === "" ? null : resultsPage
                    }
                }
            }
        }
    }

    // The photo library note, over every phase.
    Rectangle {
        id: libraryNote
        objectName: "photosLibraryNote"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
        visible: root.viewModel.photosLibraryNote.length > 0
        width: noteRow.implicitWidth + 32
        height: noteRow.implicitHeight + 20
        radius: height / 2
        color: LFTheme.lfCard

        Row {
            id: noteRow
            anchors.centerIn: parent
            spacing: 6

            LFSymbol {
                anchors.verticalCenter: parent.verticalCenter
                pointSize: 12.5
                name: "photo.on.rectangle"
                color: LFTheme.lfSecondaryText
            }
            LFText {
                objectName: "photosLibraryNoteText"
                anchors.verticalCenter: parent.verticalCenter
                // Never wider than the page leaves it.
                width: Math.min(implicitWidth, Math.max(0, root.width - 100))
                text: root.viewModel.photosLibraryNote
                textFormat: Text.PlainText
                size: 12.5
                color: LFTheme.lfSecondaryText
                maximumLineCount: 1
                elide: Text.ElideRight
            }
        }
    }

    LFAlert {
        id: safetyAlert
        objectName: "safetyAlert"
        title: "Photos changed after scanning"
        message: root.viewModel.safetyMessage
        confirmTitle: "Rescan"
        cancelTitle: "Review Results"
        onConfirmed: pageModel.startScan()
        // However it closes, the message goes.
        onClosed: pageModel.clearSafetyMessage()
    }
    Connections {
        target: root.viewModel
        function onSafetyMessageChanged() {
            if (root.viewModel.hasSafetyMessage)
                safetyAlert.open()
            else
                safetyAlert.close()
        }
    }

    Popup {
        id: ignoreSheet
        objectName: "ignoreListSheet"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        focus: true
        // Escape closes it as "Done" does.
        closePolicy: Popup.CloseOnEscape
        width: 620
        height: 480
        padding: 0
        visible: pageModel.showsIgnoreList
        // Each opening starts on the sheet itself, so the first Tab shows where it lands.
        onOpened: contentItem.forceActiveFocus()
        onClosed: pageModel.showsIgnoreList = false

        background: Rectangle {
            color: LFTheme.lfWindow
            radius: 12
        }
        contentItem: SimilarPhotoIgnoreListView {
            viewModel: root.viewModel
            dismiss: () => { pageModel.showsIgnoreList = false }
        }
    }

    Component.onCompleted: if (root.viewModel.hasSafetyMessage) safetyAlert.open()

    Component {
        id: idlePage

        ToolIdlePage {
            objectName: "similarPhotosIdlePage"
            name: "Similar Photos"
            hero: ToolIdleHero {
                color: "green"
                folderTitle: "Similar Photos"
                folderSubtitle: "Bursts and lookalikes"
                headline: "Keep the shots that matter."
                accentWord: "matter"
                message: "Bursts, near-identical scenes and resized copies are grouped, with the sharpest suggested as the keeper."
                promises: ["At least one photo from every group stays", "You choose: Move to Trash or delete for good",
                    "Photos libraries and app icons are skipped"]
                actionTitle: "Scan for similar photos"
                action: () => pageModel.startScan()
                folderValue: "Not scanned"
                illustration: Component {
                    BurstFanFolder {
                        phase: BurstFanFolder.Idle
                        idleTag: pageModel.idleTag
                    }
                }
            }
        }
    }

    Component {
        id: scanningPage

        ToolScanningHero {
            objectName: "similarPhotosScanningHero"
            color: "green"
            folderTitle: "Similar Photos"
            folderSubtitle: "Bursts and lookalikes"
            foundCount: root.viewModel.photosFound
            detail: pageModel.scanningDetail
            fraction: root.viewModel.progress
            currentLocation: root.viewModel.currentFile
            illustration: Component {
                BurstFanFolder {
                    phase: BurstFanFolder.Scanning
                }
            }
            statusTitle: "SCANNING"
            holdsStartText: false
            stopTitle: "Stop"
            stop: () => root.viewModel.cancelScan()
        }
    }

    Component {
        id: donePage

        ToolDoneView {
            objectName: "similarPhotosDone"
            color: "green"
            freedBytes: root.viewModel.vaultedBytes
            removedNothing: root.viewModel.completedItemCount === 0
            detail: pageModel.doneDetail
            note: pageModel.hasDoneNote ? pageModel.doneNote : undefined
            freeBefore: pageModel.hasDoneFreeBefore ? pageModel.doneFreeBefore : undefined
            primaryTitle: "Start over"
            primaryAction: () => root.viewModel.startOver()
            secondaryTitle: pageModel.offersReviewRemaining ? "Review what\u2019s left" : undefined
            secondaryAction: pageModel.offersReviewRemaining ? () => root.viewModel.returnToResults() : null
            illustration: Component {
                BurstFanFolder {
                    phase: BurstFanFolder.Done
                    movedCount: root.viewModel.completedItemCount
                    // The folder's note stands in for the page's own, which the page always has to say.
                    doneNote: pageModel.hasDoneNote ? pageModel.doneNote : undefined
                }
            }
        }
    }

    Component {
        id: errorPage

        Item {
            objectName: "similarPhotosError"

            LFErrorState {
                anchors.centerIn: parent
                width: Math.min(540, parent.width)
                title: "Photo scan failed"
                message: root.viewModel.failureMessage
                onRetry: pageModel.startScan()
            }
        }
    }

    Component {
        id: resultsPage

        SimilarPhotosResults {
            objectName: "similarPhotosResults"
            viewModel: root.viewModel
            page: pageModel
        }
    }
}
