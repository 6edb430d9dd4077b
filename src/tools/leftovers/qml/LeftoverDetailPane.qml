pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Corvane.UI
import Corvane.Tools.Leftovers

// The finding in focus: its tile, name and verdict with the ticked and total sizes, one row per
// Library place (a tick box only when the finding may be removed), the safety label and the
// reason line that opens "Why this is here". The pane never ticks by itself: its boxes ask the
// view model. Focusing another finding closes the popover and starts at the top.
LFCardSurface {
    id: root

    required property AppLeftoversPageModel page
    // While a removal runs the tick boxes do not react.
    property bool isDisabled: false

    readonly property bool selectable: page.focusedSelectable

    cornerRadius: 22

    Connections {
        target: root.page
        function onChanged() {
            if (why.shownFor !== root.page.focusedBundleIdentifier) {
                popover.close()
                why.shownFor = root.page.focusedBundleIdentifier
                itemList.positionViewAtBeginning()
            }
        }
    }

    LFColor { id: strongTick; light: "#167A47"; dark: "#167A47" }

    Column {
        x: 22
        y: 18
        width: Math.max(0, root.width - 44)
        height: Math.max(0, root.height - 36)

        LFResultsDetailHeader {
            id: header
            objectName: "leftoverPaneHeader"
            width: parent.width
            title: root.page.focusedName
            explanation: root.page.paneExplanation
            primary: root.page.panePrimary
            secondary: root.page.paneSecondary
            icon: Component {
                LeftoverGhostIcon {
                    letter: root.page.focusedLetter
                    size: 44
                }
            }
        }

        ListView {
            id: itemList
            objectName: "leftoverItemList"
            width: parent.width
            height: Math.max(0, parent.height - header.height - footer.height)
            clip: true
            // Rows are made as they scroll in: a change of rows makes only the rows in view, rather
            // than a screenful more in the frames after it.
            cacheBuffer: 0
            boundsBehavior: Flickable.StopAtBounds
            // In the card's margin beside the rows, never over their sizes and buttons.
            ScrollBar.vertical: LFScrollBar {
                objectName: "leftoverItemsScrollBar"
                parent: itemList.parent.parent
                x: parent.width - 22 + (22 - width) / 2
                y: itemList.parent.y + itemList.y
                width: 7
                height: itemList.height
            }
            model: root.page.items
            delegate: Item {
                id: itemRow

                required property string itemId
                required property string label
                required property string folderColor
                required property string path
                required property string url
                required property string size
                required property bool isTicked

                objectName: "leftoverItem-" + itemId
                width: ListView.view.width
                height: Math.max(texts.implicitHeight, 22) + 22

                LFResultsRowRule {}

                Row {
                    id: leading
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 11

                    AbstractButton {
                        objectName: "leftoverItemCheckbox"
                        visible: root.selectable
                        anchors.verticalCenter: parent.verticalCenter
                        implicitWidth: 20
                        implicitHeight: 20
                        enabled: !root.isDisabled
                        Accessible.name: "Include " + itemRow.label
                        onClicked: root.page.viewModel.toggleItem(itemRow.itemId)
                        contentItem: LFCheckbox {
                            size: 20
                            checkState: itemRow.isTicked ? LFCheckbox.On : LFCheckbox.Off
                        }
                    }
                    Item {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 34
                        height: 22

                        LeftoverFolderGlyph {
                            objectName: "leftoverItemGlyph"
                            anchors.centerIn: parent
                            width: 28
                            height: 22
                            color: itemRow.folderColor
                        }
                    }
                }

                Column {
                    id: texts
                    x: leading.width + 11
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.max(0, sizeText.x - 8 - x)
                    spacing: 2

                    LFText {
                        objectName: "leftoverItemLabel"
                        text: itemRow.label
                        textFormat: Text.PlainText
                        size: 13.5
                        weight: Font.DemiBold
                        color: LFTheme.lfPrimaryText
                    }
                    LFText {
                        objectName: "leftoverItemPath"
                        width: parent.width
                        text: itemRow.path
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        elide: Text.ElideMiddle
                        size: 10.5
                        family: LFTheme.monoFamily
                        color: LFTheme.lfTertiaryText
                    }
                }

                LFText {
                    id: sizeText
                    objectName: "leftoverItemSize"
                    anchors.verticalCenter: parent.verticalCenter
                    x: finder.x - 11 - width
                    width: Math.max(64, implicitWidth)
                    horizontalAlignment: Text.AlignRight
                    text: itemRow.size
                    size: 13.5
                    weight: Font.Medium
                    family: LFTheme.monoFamily
                    color: LFTheme.lfPrimaryText
                }
                AbstractButton {
                    id: finder
                    objectName: "leftoverItemReveal"
                    anchors.verticalCenter: parent.verticalCenter
                    x: itemRow.width - width
                    implicitWidth: 22
                    implicitHeight: 22
                    hoverEnabled: true
                    ToolTip.visible: hovered
                    ToolTip.text: "Show in Finder"
                    Accessible.name: "Show " + itemRow.label + " in Finder"
                    onClicked: root.page.reveal(itemRow.url)
                    contentItem: Item {
                        LFSymbol {
                            anchors.centerIn: parent
                            name: "magnifyingglass"
                            pointSize: 11
                            weight: Font.DemiBold
                            color: LFTheme.lfTertiaryText
                        }
                    }
                }
            }
        }

        Item {
            id: footer
            width: parent.width
            height: Math.max(safety.implicitHeight, why.implicitHeight) + 12

            LFSafetyLabel {
                id: safety
                objectName: "leftoverPaneSafety"
                y: 12 + (parent.height - 12 - height) / 2
                kind: root.selectable ? LFSafety.Gone : LFSafety.LookFirst
            }
            AbstractButton {
                id: why
                objectName: "leftoverWhyButton"
                // The finding the popover was last opened for; another one closes it.
                property string shownFor: root.page.focusedBundleIdentifier
                x: safety.width + 10
                y: 12 + (parent.height - 12 - height) / 2
                width: Math.min(implicitWidth, Math.max(0, parent.width - x))
                implicitWidth: whyText.implicitWidth
                implicitHeight: whyText.implicitHeight
                hoverEnabled: true
                ToolTip.visible: hovered && !popover.visible
                ToolTip.text: "Why this is here"
                Accessible.name: root.page.whyLabel
                onClicked: popover.visible ? popover.close() : popover.open()
                contentItem: Text {
                    id: whyText
                    objectName: "leftoverWhyLabel"
                    text: root.page.whyLabel
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    font.underline: true
                    font.pixelSize: 12
                    color: LFTheme.lfSecondaryText
                }

                Popup {
                    id: popover
                    objectName: "leftoverWhyPopover"
                    width: 320
                    y: -height - 8
                    padding: 16
                    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
                    background: LFCardSurface { cornerRadius: 12 }
                    contentItem: Column {
                        spacing: 8

                        LFText {
                            text: "Why this is here"
                            size: 13
                            weight: Font.DemiBold
                            color: LFTheme.lfPrimaryText
                        }
                        LFText {
                            objectName: "leftoverWhyExplanation"
                            width: parent.width
                            text: root.page.whyExplanation
                            textFormat: Text.PlainText
                            wrapMode: Text.WordWrap
                            size: 12
                            color: LFTheme.lfSecondaryText
                        }
                        Repeater {
                            model: root.page.evidence
                            delegate: Row {
                                id: line
                                required property string detail
                                required property bool supports
                                objectName: "leftoverEvidence"
                                spacing: 7

                                LFSymbol {
                                    objectName: "leftoverEvidenceSymbol"
                                    width: 14
                                    height: 14
                                    name: line.supports ? "checkmark.circle.fill" : "minus.circle"
                                    color: line.supports ? strongTick.value : LFTheme.lfTertiaryText
                                }
                                LFText {
                                    width: 320 - 32 - 21
                                    text: line.detail
                                    textFormat: Text.PlainText
                                    wrapMode: Text.WordWrap
                                    size: 12
                                    color: LFTheme.lfSecondaryText
                                }
                            }
                        }
                        TextEdit {
                            objectName: "leftoverWhyIdentifier"
                            readOnly: true
                            selectByMouse: true
                            text: root.page.focusedBundleIdentifier
                            font.family: LFTheme.monoFamily
                            font.pixelSize: 11
                            color: LFTheme.lfTertiaryText
                        }
                    }
                }
            }
        }
    }
}
