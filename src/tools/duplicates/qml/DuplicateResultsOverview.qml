pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Corvane.UI
import Corvane.Tools.Duplicates

// The header row of the Duplicates results: "FOUND" over the bytes every group could free and
// the sentence of the mode shown, and, group by group only, the auto-select menu.
Item {
    id: root

    required property DuplicateFinderViewModel viewModel
    required property DuplicateFinderPageModel page

    readonly property bool filesMode: page.viewMode === DuplicateFinderPageModel.ViewMode.Files

    implicitHeight: Math.max(summary.implicitHeight, autoSelect.visible ? autoSelect.height : 0)

    LFColor { id: accentRed; builder: LFColor.DeskTinted; light: "#C2402B" }
    LFColor { id: capsuleEdge; builder: LFColor.Twin; light: Qt.rgba(0, 0, 0, 0.10); dark: Qt.rgba(1, 1, 1, 0.14) }

    Column {
        id: summary
        anchors.bottom: parent.bottom
        width: Math.max(0, (autoSelect.visible ? autoSelect.x - 12 : root.width))
        spacing: 4

        LFText {
            objectName: "foundCaption"
            text: "FOUND"
            family: LFTheme.monoFamily
            size: 11
            weight: Font.Medium
            letterSpacing: 1.1
            color: LFTheme.lfTertiaryText
        }
        Row {
            spacing: 12

            LFText {
                id: headline
                objectName: "headlineBytes"
                text: LFToolPage.byteCount(root.viewModel.totalReclaimableBytes)
                family: LFTheme.monoFamily
                size: 44
                weight: Font.Medium
                letterSpacing: -1.6
                maximumLineCount: 1
                color: LFTheme.lfPrimaryText
            }
            // On the headline's first baseline: the same share of each line's height.
            LFText {
                objectName: "filesSummary"
                visible: root.filesMode
                y: (headline.height - height) * 0.8
                text: root.page.filesSummary
                maximumLineCount: 1
                size: 13.5
                color: LFTheme.lfSecondaryText
            }
            LFText {
                id: sentence
                objectName: "foldersSentence"
                visible: !root.filesMode
                y: (headline.height - height) * 0.8
                textFormat: Text.RichText
                color: LFTheme.lfSecondaryText
                size: 13.5
                text: root.page.foldersHeadline + "<span style=\"font-family: '" + LFTheme.serifFamily
                    + "'; font-size: " + Math.round(18 / sentence.textScale) + "px; font-style: italic; color: " + accentRed.value + ";\">" + root.page.foldersAccent + "</span>"
            }
        }
    }

    AbstractButton {
        id: autoSelect
        objectName: "autoSelect"
        visible: root.filesMode
        x: root.width - width
        anchors.bottom: parent.bottom
        height: 34
        width: label.implicitWidth + 28
        Accessible.name: "Auto-select: " + root.page.policyPhrase
        // Built on first use: most visits never open it.
        property Menu menu: null
        onClicked: {
            if (!menu)
                menu = policyMenuComponent.createObject(autoSelect)
            menu.popup(autoSelect, 0, autoSelect.height)
        }

        background: Rectangle {
            radius: height / 2
            color: LFTheme.lfCard
            border.width: 1
            border.color: capsuleEdge.value
        }
        contentItem: Item {
            Row {
                id: label
                anchors.centerIn: parent
                spacing: 6

                LFText {
                    text: "Auto-select:"
                    size: 12.5
                    color: LFTheme.lfPrimaryText
                }
                LFText {
                    objectName: "policyPhrase"
                    text: root.page.policyPhrase
                    size: 12.5
                    weight: Font.DemiBold
                    color: LFTheme.lfPrimaryText
                }
                LFSymbol {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "chevron.down"
                    pointSize: 9
                    weight: Font.Bold
                    color: LFTheme.lfPrimaryText
                }
            }
        }

        Component {
            id: policyMenuComponent

            Menu {
                objectName: "policyMenu"

                Repeater {
                    model: root.page.policyItems

                    MenuItem {
                        required property int policy
                        required property string title
                        objectName: "policyItem"
                        text: title
                        onTriggered: root.page.choosePolicy(policy)
                    }
                }
            }
        }
    }
}
