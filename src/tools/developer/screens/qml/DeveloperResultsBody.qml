pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Corvane.UI
import Corvane.Tools.Junk
import Corvane.Tools.Developer

// The Developer Files results under the page's header: how much was found and from how many
// tools, the split into ticked, held by open apps and left to the user, the lines about what
// could not be read, then the rows under their two headings beside the detail of the row
// shown, or the empty state. It keeps no state of its own: ticks, focus and pins live in the
// page's state.
Column {
    id: root

    required property DeveloperFilesViewState state

    readonly property DeveloperResultsList results: resultsList
    // The runtimes section's "Remove…": the page confirms first.
    signal runtimeRemovalRequested(string imageId)
    // The simulators section's "Manage simulators".
    signal manageSimulatorsRequested()

    // The default ticks apply while nothing is ticked: on appear and when the total changes.
    readonly property real totalBytes: resultsList.totalBytes
    onTotalBytesChanged: Qt.callLater(root.applyDefaultTicks)
    function applyDefaultTicks() { root.state.applyDefaultTicks() }
    Component.onCompleted: {
        root.state.loadSimulatorsIfNeeded()
        root.state.applyDefaultTicks()
    }

    // The height the page has for the body above its clean bar, where a page around it says so
    // (`resultsRoom`); the panes shrink to it, down to 280, so nothing lies under the bar.
    readonly property real room: {
        for (let at = parent; at; at = at.parent) {
            if (at.resultsRoom !== undefined)
                return at.resultsRoom
        }
        return 0
    }

    spacing: 0

    DeveloperResultsList {
        id: resultsList
        state: root.state
    }
    SimulatorScreenModel {
        id: simulatorScreen
        viewModel: root.state.simulators
    }
    LFColor {
        id: burntOrange
        builder: LFColor.DeskTinted
        light: "#C2530B"
    }
    LFColor {
        id: lineGrey
        light: "#6B6B70"
        dark: "#9C9CA2"
    }

    LFResultsFound {
        objectName: "developerFound"
        bytes: resultsList.totalBytes
        caption: resultsList.toolsSummary
        note: resultsList.oneClickNote.length > 0 ? resultsList.oneClickNote : undefined
    }

    Item { width: 1; height: 14 }

    LFBreakdownBar {
        objectName: "developerBreakdown"
        width: root.width
        total: resultsList.totalBytes
        LFBreakdownPart { label: "Ticked"; bytes: resultsList.tickedBytes; color: LFTheme.lfBreakdownTicked }
        LFBreakdownPart { label: "Apps are open"; bytes: resultsList.appsOpenBytes; color: LFTheme.lfBreakdownOpen }
        LFBreakdownPart { label: "Your call"; bytes: resultsList.yourCallBytes; color: LFTheme.lfBreakdownYourCall }
    }

    Item {
        objectName: "developerNotInspected"
        visible: resultsList.notInspectedLine.length > 0
        width: root.width
        height: notInspected.height + 12

        Row {
            id: notInspected
            y: 12
            width: parent.width
            spacing: 10
            LFSymbol {
                name: "lock"
                pointSize: 12.5
                color: burntOrange.value
            }
            LFText {
                objectName: "developerNotInspectedText"
                width: parent.width - x
                text: resultsList.notInspectedLine
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                size: 12.5
                color: lineGrey.value
            }
        }
    }

    Item {
        objectName: "developerRuntimeError"
        visible: resultsList.runtimeImageError.length > 0
        width: root.width
        height: runtimeError.height + 12

        LFText {
            id: runtimeError
            y: 12
            width: parent.width
            text: resultsList.runtimeImageError
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            size: 12.5
            color: burntOrange.value
        }
    }

    Item {
        id: panesHolder
        visible: resultsList.hasRows
        width: root.width
        height: 16 + panes.height

        Row {
            id: panes
            y: 16
            width: parent.width
            height: root.room > 0 ? Math.max(280, Math.min(470, root.room - panesHolder.y - 16)) : 470
            spacing: 16

            LFCardSurface {
                id: rowsCard
                width: 330
                height: panes.height
                cornerRadius: 22

                ListView {
                    id: rowList
                    objectName: "developerResultRows"
                    x: 8
                    y: 8
                    width: 330 - 16
                    height: panes.height - 16
                    clip: true
                    spacing: 2
                    boundsBehavior: Flickable.StopAtBounds
                    // In the card's margin beside the rows: the rows below are there.
                    ScrollBar.vertical: ScrollBar {
                        objectName: "developerResultRowsScrollBar"
                        parent: rowsCard
                        x: rowsCard.width - width - 1
                        y: 22
                        width: 7
                        height: rowsCard.height - 44
                        policy: rowList.contentHeight > rowList.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
                    }
                    model: resultsList.rows
                    delegate: DeveloperResultRow {
                        width: ListView.view.width
                        results: resultsList
                    }
                }
            }

            LFCardSurface {
                id: detailCard
                objectName: "developerDetailPane"
                width: Math.max(0, panes.width - 330 - panes.spacing)
                height: panes.height
                cornerRadius: 22

                Item {
                    x: 22
                    y: 18
                    width: Math.max(0, detailCard.width - 44)
                    height: Math.max(0, detailCard.height - 36)

                    // Made while a finding is shown, one for them all: its list goes back to its
                    // top for each; made as a child of the body, so it goes with the body rather
                    // than after it.
                    ComponentInstance {
                        width: parent.width
                        height: parent.height
                        component: resultsList.shownKind === DeveloperResultsList.RowKind.Finding ? findingDetail : null
                    }
                    Component {
                        id: findingDetail
                        DeveloperFindingDetail {
                            results: resultsList
                        }
                    }
                    // Made only while their row is shown.
                    ComponentInstance {
                        width: parent.width
                        height: parent.height
                        component: resultsList.shownKind === DeveloperResultsList.RowKind.Runtimes ? runtimesDetail
                                 : resultsList.shownKind === DeveloperResultsList.RowKind.Simulators ? simulatorsDetail
                                 : null
                    }
                    Component {
                        id: runtimesDetail
                        DeveloperRuntimesSection {
                            objectName: "developerRuntimesDetail"
                            screen: simulatorScreen
                            onRemoveRequested: imageId => root.runtimeRemovalRequested(imageId)
                        }
                    }
                    Component {
                        id: simulatorsDetail
                        // At its own height, from the top of the pane.
                        Item {
                            DeveloperSimulatorsSection {
                                objectName: "developerSimulatorsDetail"
                                width: parent.width
                                screen: simulatorScreen
                                onManageRequested: root.manageSimulatorsRequested()
                            }
                        }
                    }
                }
            }
        }
    }

    // Made only for results without rows.
    Item {
        visible: !resultsList.hasRows
        width: root.width
        height: 20 + empty.height

        ComponentInstance {
            id: empty
            y: 20
            width: parent.width
            height: implicitHeight
            component: resultsList.hasRows ? null : emptyState
        }
        Component {
            id: emptyState
            LFEmptyState {
                objectName: "developerEmptyState"
                title: "No developer files to clean"
                message: "Nothing here matched Xcode build data or package downloads."
                systemImage: "checkmark.circle"
            }
        }
    }
}
