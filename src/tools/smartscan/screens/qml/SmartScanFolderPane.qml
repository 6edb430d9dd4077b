pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Corvane.UI
import Corvane.Tools.SmartScan
import "PlaceShades.js" as PlaceShades

// The focused folder on the right of the desk: its place icon, title and explanation, the
// ticked share of its total (or its total, chosen in its own tool), its findings with the
// open apps and chat apps in sections of their own, and what cleaning does with it.
LFCardSurface {
    id: root

    // The results desk, handed over by its slot.
    property Item desk: null

    readonly property SmartScanFolderPaneModel pane: paneModel

    cornerRadius: 22

    SmartScanFolderPaneModel {
        id: paneModel
        desk: root.desk ? root.desk.model : null
        // Each folder's list starts at its top.
        onFolderChanged: findings.positionViewAtBeginning()
    }

    LFColor { id: tickGreen; builder: LFColor.DeskTinted; light: "#167A47" }
    LFColor { id: accentShade; builder: LFColor.DeskTinted; light: PlaceShades.of(paneModel.color)[2] }

    Column {
        id: paneColumn
        x: 22
        y: 18
        width: Math.max(0, root.width - 44)
        height: Math.max(0, root.height - 36)

        Item {
            id: header
            width: parent.width
            height: Math.max(44, titleColumn.implicitHeight, sizeColumn.implicitHeight) + 12

            PlaceIcon {
                id: icon
                color: paneModel.color
                size: 44
            }
            Column {
                id: titleColumn
                anchors.left: icon.right
                anchors.leftMargin: 14
                anchors.right: sizeColumn.left
                anchors.rightMargin: 12
                spacing: 2

                LFText {
                    objectName: "paneTitle"
                    width: parent.width
                    text: paneModel.title
                    size: 19
                    weight: Font.DemiBold
                    color: LFTheme.lfPrimaryText
                    elide: Text.ElideRight
                }
                LFText {
                    width: parent.width
                    text: paneModel.explanation
                    size: 12.5
                    color: LFTheme.lfSecondaryText
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
            }
            Column {
                id: sizeColumn
                anchors.right: parent.right
                spacing: 2

                LFText {
                    objectName: "paneAmount"
                    anchors.right: parent.right
                    text: paneModel.amountText
                    size: 19
                    weight: Font.Medium
                    family: LFTheme.monoFamily
                    color: LFTheme.lfPrimaryText
                }
                LFText {
                    objectName: "paneCaption"
                    anchors.right: parent.right
                    text: paneModel.caption
                    size: 11.5
                    color: LFTheme.lfSecondaryText
                }
            }
        }

        ListView {
            id: findings
            objectName: "paneFindings"
            width: parent.width
            height: Math.max(0, parent.height - header.height - footnote.height)
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            // Lines are made for the room in view only, not ahead of it.
            cacheBuffer: 0
            // In the card's margin beside the rows, never over their sizes and chevrons.
            ScrollBar.vertical: LFScrollBar {
                objectName: "paneFindingsScrollBar"
                parent: root
                x: paneColumn.x + paneColumn.width + (root.width - paneColumn.x - paneColumn.width - width) / 2
                y: paneColumn.y + findings.y
                height: findings.height
            }
            model: paneModel.rows
            delegate: Item {
                id: line

                required property bool isHeader
                required property string title
                required property string totalText
                required property string ruleIdentifier
                required property string name
                required property string explanation
                required property string sizeText
                required property int tickState
                required property string iconOwner
                required property bool opensInside
                required property bool isChosenInOwnTool
                required property string opensRoute

                objectName: isHeader ? "sectionHeader-" + title : "finding-" + ruleIdentifier
                width: ListView.view.width
                height: shownLine.implicitHeight

                // A line is a header or a finding's row, and only that one is made.
                ComponentInstance {
                    id: shownLine
                    width: parent.width
                    height: implicitHeight
                    component: line.isHeader ? sectionHeader : findingRow
                }
                Component {
                    id: sectionHeader

                    SmartScanSectionHeader {
                        title: line.title
                        totalText: line.totalText
                    }
                }
                Component {
                    id: findingRow

                    SmartScanFindingRow {
                        name: line.name
                        explanation: line.explanation
                        sizeText: line.sizeText
                        checkState: line.tickState
                        iconOwner: line.iconOwner
                        opensInside: line.opensInside
                        isChosenInOwnTool: line.isChosenInOwnTool
                        onTickRequested: paneModel.toggleFinding(line.ruleIdentifier)
                        onOpenInsideRequested: paneModel.openFinding(line.ruleIdentifier)
                        onOpenToolRequested: if (root.desk) root.desk.openTool(line.opensRoute)
                    }
                }
            }
        }

        SmartScanFootnoteLine {
            id: footnote
            objectName: "paneFootnote"
            width: parent.width
            text: paneModel.cleanNote
            dotColor: paneModel.footnoteIsGreen ? tickGreen.value : accentShade.value
        }
    }
}
