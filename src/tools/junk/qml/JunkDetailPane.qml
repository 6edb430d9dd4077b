pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Corvane.UI
import Corvane.Tools.Junk

// The pane of the category in focus: its tile, what it is and how much of it is ticked, its
// groups (held ones first, each opening to its files), and how safe it is to clean.
LFCardSurface {
    id: root

    required property JunkCleanupViewModel viewModel
    // Read with care: it goes before the pane when the results view leaves.
    required property JunkResultsModel results

    cornerRadius: 22

    Column {
        x: 22
        y: 18
        width: Math.max(0, root.width - 44)
        height: Math.max(0, root.height - 36)

        LFResultsDetailHeader {
            id: header
            objectName: "junkPaneHeader"
            width: parent.width
            title: root.results?.shownTitle ?? ""
            explanation: root.results?.shownExplanation ?? ""
            primary: root.results?.shownTickedText ?? ""
            secondary: root.results?.shownTotalText ?? ""
            icon: Component {
                JunkCategoryIcon {
                    category: root.results?.shownCategory ?? 0
                    size: 44
                }
            }
        }

        ListView {
            id: groupList
            objectName: "junkGroupList"
            width: parent.width
            height: Math.max(0, parent.height - header.height - footer.height)
            clip: true
            // Rows are made as they scroll in: a change of rows makes only the rows in view, rather
            // than a screenful more in the frames after it.
            cacheBuffer: 0
            boundsBehavior: Flickable.StopAtBounds
            // In the card's margin beside the rows, never over their sizes and buttons.
            ScrollBar.vertical: LFScrollBar {
                objectName: "junkGroupsScrollBar"
                parent: groupList.parent.parent
                x: parent.width - 22 + (22 - width) / 2
                y: groupList.parent.y + groupList.y
                width: 7
                height: groupList.height
            }
            model: root.results?.shownGroups ?? null
            delegate: Column {
                id: block

                required property string groupId
                required property int category
                required property string name
                required property bool usesAppName
                required property string ownerBundleIdentifier
                required property string subtitle
                required property bool isHeld
                required property string heldByName
                required property string quitsAppName
                required property bool isQuitTicked
                required property int checkState
                required property bool canTick
                required property string sizeText
                required property bool isExpanded
                required property string checkboxLabel

                objectName: "junkGroup-" + groupId
                width: ListView.view.width
                // Known from the start: the list makes rows only until its height is filled, and
                // a column knows its own height only once it is laid out.
                height: groupRule.height + groupRow.implicitHeight + groupFiles.height

                LFResultsRowRule {
                    id: groupRule
                }

                JunkGroupRow {
                    id: groupRow
                    width: parent.width
                    viewModel: root.viewModel
                    busy: (root.results?.isBusy ?? false)
                    groupId: block.groupId
                    category: block.category
                    name: block.name
                    usesAppName: block.usesAppName
                    ownerBundleIdentifier: block.ownerBundleIdentifier
                    subtitle: block.subtitle
                    isHeld: block.isHeld
                    quitsAppName: block.quitsAppName
                    isQuitTicked: block.isQuitTicked
                    checkState: block.checkState
                    canTick: block.canTick
                    sizeText: block.sizeText
                    isExpanded: block.isExpanded
                    checkboxLabel: block.checkboxLabel
                    onExpandToggled: root.results?.toggleExpanded(block.groupId)
                }

                // Made only while the group is open.
                ComponentInstance {
                    id: groupFiles
                    objectName: "junkGroupFiles"
                    x: 76
                    width: parent.width - 76
                    height: item ? implicitHeight + 10 : 0
                    component: block.isExpanded ? filesComponent : null
                }
                Component {
                    id: filesComponent

                    JunkGroupFileList {
                        viewModel: root.viewModel
                        groupId: block.groupId
                        busy: (root.results?.isBusy ?? false)
                    }
                }
            }
        }

        Item {
            id: footer
            width: parent.width
            height: Math.max(safety.implicitHeight, effect.implicitHeight) + 12

            JunkSafetyDot {
                id: safety
                objectName: "junkPaneSafety"
                y: 12 + (parent.height - 12 - height) / 2
                safety: root.results?.shownSafety ?? JunkResultsModel.LookOnly
            }
            LFText {
                id: effect
                objectName: "junkPaneEffect"
                x: safety.width + 10
                y: 12
                width: Math.max(0, parent.width - x)
                text: root.results?.shownEffect ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
                size: 12
                color: LFTheme.lfSecondaryText
            }
        }
    }
}
