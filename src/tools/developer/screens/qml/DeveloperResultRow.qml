pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Corvane.UI
import Corvane.Tools.Junk
import Corvane.Tools.Developer

// One row of the Developer Files results list, under its heading when it opens a section: a
// finding with its tick box and tool icon, or the runtimes or simulators row, whose clear
// placeholder keeps it in line with the others.
Column {
    id: root

    required property int kind
    required property string ruleIdentifier
    required property string title
    required property string subtitle
    required property string sizeText
    required property int tickState
    required property bool isShown
    required property string sectionTitle
    required property int tool
    required property DeveloperResultsList results

    readonly property bool isFinding: kind === DeveloperResultsList.RowKind.Finding

    LFResultsListHeading {
        objectName: "developerSectionHeading"
        visible: root.sectionTitle.length > 0
        width: parent.width
        title: root.sectionTitle
    }
    LFResultsListRow {
        objectName: "developerRow-" + (root.isFinding ? root.ruleIdentifier : root.title)
        width: parent.width
        title: root.title
        subtitle: root.subtitle
        size: root.sizeText
        isFocused: root.isShown
        onFocusRequested: root.results.focusRow(root.kind, root.ruleIdentifier)
        icon: root.isFinding ? toolIcon : simulatorIcon
        control: Component {
            Item {
                implicitWidth: 20
                implicitHeight: 20
                AbstractButton {
                    objectName: "developerFindingCheckbox"
                    visible: root.isFinding
                    anchors.fill: parent
                    Accessible.name: "Select " + root.title
                    onClicked: root.results.toggleFinding(root.ruleIdentifier)
                    contentItem: LFCheckbox {
                        size: 20
                        checkState: root.tickState
                    }
                    background: null
                }
            }
        }
    }
    // Only the icon the row shows is made.
    Component {
        id: toolIcon

        DeveloperToolIcon {
            tool: root.tool
            size: 32
        }
    }
    Component {
        id: simulatorIcon

        JunkCategoryIcon {
            category: root.kind === DeveloperResultsList.RowKind.Runtimes ? DeveloperToolArt.simulatorRuntimesCategory
                                                                          : DeveloperToolArt.simulatorsCategory
            size: 32
        }
    }
}
