pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Corvane.UI
import Corvane.Tools.AIClutter

// The review desk of AI Clutter: the header with "Start over", what was found with the
// breakdown of ticked, open and undecided bytes, the kinds by safety beside the pane of the
// kind in focus, and the action bar, or "Removing…" while a clean runs.
Item {
    id: root

    required property AIClutterViewModel viewModel
    required property AIClutterPageModel page

    readonly property bool cleaning: viewModel.state === AIClutterViewModel.Cleaning

    LFColor {
        id: muted
        light: "#85858B"
        dark: "#76767C"
    }

    Column {
        id: column
        width: Math.min(1180, Math.max(0, root.width - 80))
        height: root.height - 26
        x: (root.width - width) / 2
        y: 26

        ToolHeader {
            width: parent.width
            title: "AI Clutter"
            subtitle: "Caches \u00B7 Sessions \u00B7 Models \u00B7 Logs"
            trailing: Component {
                LFStartOverButton {
                    objectName: "deskStartOver"
                    tickedCount: 0
                    isDisabled: root.cleaning
                    onStartOver: root.viewModel.startOver()
                }
            }
        }

        Item { width: 1; height: 20 }

        LFResultsFound {
            objectName: "deskFound"
            bytes: root.viewModel.totalBytes
            caption: root.page.foundCaption
            note: root.page.hasFoundNote ? root.page.foundNote : undefined
        }

        Item { width: 1; height: 14 }

        LFBreakdownBar {
            objectName: "deskBreakdown"
            width: parent.width
            total: root.viewModel.totalBytes
            LFBreakdownPart { label: "Ticked"; bytes: root.page.tickedBytes; color: LFTheme.lfBreakdownTicked }
            LFBreakdownPart { label: "Tool is open"; bytes: root.page.toolIsOpenBytes; color: LFTheme.lfBreakdownOpen }
            LFBreakdownPart { label: "Your call"; bytes: root.page.yourCallBytes; color: LFTheme.lfBreakdownYourCall }
        }

        Item { width: 1; height: 16 }

        Row {
            id: lists
            width: parent.width
            height: Math.max(0, column.height - y - bottom.height)
            spacing: 16

            LFCardSurface {
                width: 340
                height: parent.height
                cornerRadius: 22

                ListView {
                    id: kindList
                    objectName: "deskKindList"
                    anchors.fill: parent
                    anchors.margins: 8
                    clip: true
                    spacing: 2
                    boundsBehavior: Flickable.StopAtBounds
                    // In the card's margin beside the rows: the ones below are there.
                    ScrollBar.vertical: LFScrollBar {
                        objectName: "deskKindScrollBar"
                        parent: kindList.parent
                        x: parent.width - width - 1
                        y: 22
                        width: 7
                        height: parent.height - 44
                    }
                    model: root.viewModel.kinds
                    // A section's heading tops its first row: a ListView of Qt 6.4 cannot make
                    // section delegates from this file's bound components.
                    delegate: Column {
                        id: kindItem

                        required property int kind
                        required property string title
                        required property string summary
                        required property string sizeText
                        required property bool hasSelectableItems
                        required property int selectionState
                        required property string checkboxLabel
                        required property string sectionTitle
                        required property bool startsSection

                        width: ListView.view.width

                        LFResultsListHeading {
                            visible: kindItem.startsSection
                            width: parent.width
                            title: kindItem.sectionTitle
                        }
                        LFResultsListRow {
                            id: kindRow

                            objectName: "kindRow-" + kindItem.title
                            width: parent.width
                            title: kindItem.title
                            subtitle: kindItem.summary
                            size: kindItem.sizeText
                            isFocused: root.page.shownKind === kindItem.kind
                            onFocusRequested: root.page.focus(kindItem.kind)
                            icon: Component {
                                AIClutterKindIcon {
                                    kind: kindItem.kind
                                    size: 34
                                }
                            }
                            control: kindItem.hasSelectableItems ? kindCheckbox : kindLock
                        }

                        Component {
                            id: kindCheckbox

                            AbstractButton {
                                objectName: "kindCheckbox"
                                implicitWidth: 20
                                implicitHeight: 20
                                enabled: !root.cleaning
                                Accessible.name: kindItem.checkboxLabel
                                onClicked: root.viewModel.toggleKind(kindItem.kind)
                                contentItem: LFCheckbox {
                                    size: 20
                                    checkState: kindItem.selectionState
                                }
                            }
                        }
                        Component {
                            id: kindLock

                            Item {
                                objectName: "kindLock"
                                implicitWidth: 20
                                implicitHeight: 20

                                LFSymbol {
                                    anchors.centerIn: parent
                                    name: "lock.fill"
                                    pointSize: 11
                                    color: muted.value
                                }
                            }
                        }
                    }
                }
            }

            // One pane for every kind: another kind's items replace the rows, from the top.
            AIClutterDetailPane {
                objectName: "deskDetailPane"
                width: lists.width - 340 - lists.spacing
                height: lists.height
                viewModel: root.viewModel
                page: root.page
            }
        }

        Item {
            id: bottom
            width: parent.width
            height: root.cleaning ? removing.height + 16 + 22 : actionBar.implicitHeight

            Row {
                id: removing
                objectName: "deskRemoving"
                visible: root.cleaning
                anchors.horizontalCenter: parent.horizontalCenter
                y: 16
                spacing: 10

                BusyIndicator {
                    width: 16
                    height: 16
                    running: root.cleaning
                    anchors.verticalCenter: parent.verticalCenter
                }
                LFText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.viewModel.removalProgressLine !== "" ? root.viewModel.removalProgressLine
                                                                    : "Removing\u2026"
                    size: 13
                    weight: Font.DemiBold
                }
            }

            LFResultsActionBar {
                id: actionBar
                objectName: "deskActionBar"
                visible: !root.cleaning
                width: parent.width
                selection: root.page.actionSizeText + root.page.actionCountText
                detail: root.page.actionDetail
                buttonTitle: root.page.cleanTitle
                isDisabled: root.page.actionCount === 0
                action: () => root.page.requestRemoval()
            }
        }
    }
}
