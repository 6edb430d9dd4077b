pragma ComponentBehavior: Bound
import QtQuick
import Corvane.UI
import Corvane.UI.Remove
import Corvane.Tools.AIClutter

// The AI Clutter page: the start page, the scanning hero, the review desk or the empty
// result, and the done page with the receipt, cross-fading between them (ready and cleaning
// are one page). It hosts the remove dialog, records the last scan while it is on screen and
// looks at held items again whenever an application quits.
Item {
    id: root

    required property AIClutterViewModel viewModel
    // The application's user defaults, where the last scan is kept.
    required property QtObject defaults

    readonly property AIClutterPageModel page: pageModel

    AIClutterPageModel {
        id: pageModel
        viewModel: root.viewModel
        defaults: root.defaults
    }

    LFApplicationTerminationWatcher {
        paused: root.Window.visibility === Window.Minimized || root.Window.visibility === Window.Hidden
        onApplicationTerminated: pageModel.applicationTerminated()
    }

    LFRemovePresenter {
        anchors.fill: parent
        presentation: pageModel.removal

        LFPageBackground {
            anchors.fill: parent
        }

        ToolHeader {
            id: header
            objectName: "aiClutterHeader"
            x: 40
            y: 26
            width: Math.max(0, parent.width - 80)
            visible: pageModel.phase === "Completed"
            title: "AI Clutter"
            subtitle: "Caches \u00B7 Sessions \u00B7 Models \u00B7 Logs"
        }

        LFPhaseTransition {
            objectName: "aiClutterPhases"
            anchors.fill: parent
            anchors.topMargin: header.visible ? header.y + header.height : 0
            phase: pageModel.phase
            page: Component {
                Item {
                    id: phasePage

                    property string phase

                    // Nothing before the transition names the phase: a desk built for no phase
                    // would be torn down again at once.
                    ComponentInstance {
                        anchors.fill: parent
                        component: phasePage.phase === "Idle" ? idlePage
                                 : phasePage.phase === "Scanning" ? scanningPage
                                 : phasePage.phase === "Completed" ? donePage
                                 : phasePage.phase === "" ? null
                                 : root.viewModel.itemCount > 0 ? deskPage : emptyPage
                    }
                }
            }
        }
    }

    Component {
        id: idlePage

        ToolIdlePage {
            objectName: "aiClutterIdlePage"
            name: "AI Clutter"
            hero: ToolIdleHero {
                color: "pink"
                folderTitle: "AI Clutter"
                folderSubtitle: "Caches & sessions"
                headline: "Tidy up after your AI tools."
                accentWord: "after"
                message: "Caches, logs and old versions from Claude, Cursor, Codex and others, plus old sessions for you to judge."
                promises: ["Only what comes back by itself is ticked", "Sessions and models are never ticked for you",
                    "Settings, sign-in and today\u2019s work are left alone"]
                actionTitle: "Scan for AI clutter"
                action: () => root.viewModel.scan()
                folderValue: "Not scanned"
                illustration: Component {
                    AIClutterFolder {
                        phase: AIClutterFolder.Idle
                        idleTag: pageModel.idleTag
                    }
                }
            }
        }
    }

    Component {
        id: scanningPage

        ToolScanningHero {
            objectName: "aiClutterScanningHero"
            color: "pink"
            folderTitle: "AI Clutter"
            folderSubtitle: "Caches & sessions"
            foundBytes: root.viewModel.foundBytes
            detail: "found so far"
            fraction: root.viewModel.scanFraction
            currentLocation: pageModel.scanningLocation
            illustration: Component {
                AIClutterFolder {
                    phase: AIClutterFolder.Scanning
                }
            }
            statusTitle: "SCANNING"
            holdsStartText: false
            stopTitle: "Stop"
            stop: () => root.viewModel.stopScan()
        }
    }

    Component {
        id: deskPage

        AIClutterReviewDesk {
            objectName: "aiClutterDesk"
            viewModel: root.viewModel
            page: pageModel
        }
    }

    Component {
        id: emptyPage

        Item {
            objectName: "aiClutterEmpty"

            Column {
                anchors.centerIn: parent
                spacing: 18

                LFEmptyState {
                    anchors.horizontalCenter: parent.horizontalCenter
                    title: "No AI clutter found"
                    message: "Corvane didn\u2019t find anything from the AI tools it knows about."
                    systemImage: "checkmark.circle"
                }
                LFSecondaryButton {
                    objectName: "emptyStartOver"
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
            objectName: "aiClutterDone"
            color: "pink"
            freedBytes: root.viewModel.removedBytes
            removedNothing: root.viewModel.removedCount === 0
            detail: pageModel.receiptDetail
            freeBefore: pageModel.showsFreeBefore ? root.viewModel.freeBefore : undefined
            freeAfter: pageModel.showsFreeAfter ? root.viewModel.freeAfter : undefined
            primaryTitle: "Start over"
            primaryAction: () => root.viewModel.startOver()
            secondaryTitle: pageModel.offersReviewRemaining ? "Review what\u2019s left" : undefined
            secondaryAction: pageModel.offersReviewRemaining ? () => root.viewModel.reviewRemaining() : null
            illustration: Component {
                AIClutterFolder {
                    phase: AIClutterFolder.Done
                    freedBytes: root.viewModel.removedBytes
                }
            }
        }
    }
}
