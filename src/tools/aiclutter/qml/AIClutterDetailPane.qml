pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Corvane.UI
import Corvane.UI.Remove
import Corvane.Tools.AIClutter

// The pane of one kind of AI clutter: what the kind is and how much of it is ticked, each item
// with its checkbox (or a lock), its tool, the "Open" tag of an item an open tool holds, a
// button to show it in the file manager and its size, and how safe the kind is to remove.
LFCardSurface {
    id: root

    // Either may turn null while the desk that made the pane goes away after a clean; the pane
    // then shows its empty form.
    required property AIClutterViewModel viewModel
    required property AIClutterPageModel page

    readonly property bool cleaning: viewModel !== null && viewModel.state === AIClutterViewModel.Cleaning

    cornerRadius: 22

    LFColor { id: ink; light: "#111113"; dark: "#F4F4F2" }
    LFColor { id: secondary; light: "#6B6B70"; dark: "#9C9CA2" }
    LFColor { id: muted; light: "#85858B"; dark: "#76767C" }
    LFColor { id: openInk; builder: LFColor.TwinHex; light: "#8E3A07"; dark: "#E8A06F" }
    LFColor { id: openFill; builder: LFColor.TwinHex; light: "#FBE9DC"; dark: "#422E23" }
    LFColor { id: noteColor; builder: LFColor.TwinHex; light: "#8E5A1C"; dark: "#CCB599" }

    Column {
        x: 22
        y: 18
        width: Math.max(0, root.width - 44)
        height: Math.max(0, root.height - 36)

        LFResultsDetailHeader {
            id: header
            objectName: "paneHeader"
            width: parent.width
            title: root.page ? root.page.shownTitle : ""
            explanation: root.page ? root.page.shownExplanation : ""
            primary: root.page ? root.page.shownTickedText : ""
            secondary: root.page ? root.page.shownTotalText : ""
            icon: Component {
                AIClutterKindIcon {
                    kind: root.page ? root.page.shownKind : AIClutterViewModel.Caches
                    size: 48
                }
            }
        }

        ListView {
            id: itemList
            objectName: "paneItems"
            width: parent.width
            height: Math.max(0, parent.height - header.height - footer.height)
            clip: true
            // Rows are made as they scroll in: a kind shown makes only the rows in view, rather
            // than a screenful more in the frames after it.
            cacheBuffer: 0
            boundsBehavior: Flickable.StopAtBounds
            // In the card's margin beside the rows, never over their sizes and buttons.
            ScrollBar.vertical: LFScrollBar {
                objectName: "paneItemsScrollBar"
                parent: itemList.parent.parent
                x: parent.width - 22 + (22 - width) / 2
                y: itemList.parent.y + itemList.y
                width: 7
                height: itemList.height
            }
            model: root.page ? root.page.shownItems : null
            // Another list fills the rows in place, and is read from the top.
            Connections {
                target: root.page ? root.page.shownItems : null
                function onRefilled() { itemList.positionViewAtBeginning() }
            }
            delegate: Item {
                id: itemRow

                required property string itemId
                required property int tool
                required property string toolName
                required property string title
                required property string detail
                required property string path
                required property bool isHeldOpen
                required property bool isSelected
                required property bool isQuitTicked
                required property int control
                required property string controlLabel
                required property string heldNote
                required property string sizeText
                required property string revealLabel

                objectName: "itemRow-" + itemId
                width: ListView.view.width
                height: Math.max(26, texts.implicitHeight) + 20

                LFResultsRowRule {}

                Row {
                    id: line
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    spacing: 11

                    Item {
                        width: 20
                        height: 20
                        anchors.verticalCenter: parent.verticalCenter

                        AbstractButton {
                            objectName: "itemCheckbox"
                            anchors.fill: parent
                            visible: itemRow.control !== AIClutterItemListModel.Lock
                            enabled: !root.cleaning
                            Accessible.name: itemRow.controlLabel
                            onClicked: {
                                if (!root.viewModel)
                                    return
                                if (itemRow.control === AIClutterItemListModel.QuitCheckbox)
                                    root.viewModel.toggleQuit(itemRow.itemId)
                                else
                                    root.viewModel.toggle(itemRow.itemId)
                            }
                            contentItem: LFCheckbox {
                                size: 20
                                checkState: (itemRow.control === AIClutterItemListModel.QuitCheckbox
                                             ? itemRow.isQuitTicked : itemRow.isSelected)
                                            ? LFCheckbox.On : LFCheckbox.Off
                            }
                        }
                        LFSymbol {
                            objectName: "itemLock"
                            anchors.centerIn: parent
                            visible: itemRow.control === AIClutterItemListModel.Lock
                            name: "lock.fill"
                            pointSize: 11
                            color: muted.value
                        }
                    }

                    AIToolIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        tool: itemRow.tool
                        size: 26
                    }

                    Column {
                        id: texts
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.max(0, line.width - x - trailing.width - 8)
                        spacing: 2

                        LFText {
                            width: parent.width
                            text: itemRow.toolName + " \u00B7 " + itemRow.title
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            elide: Text.ElideRight
                            size: 13
                            weight: Font.DemiBold
                            color: ink.value
                        }
                        LFText {
                            width: parent.width
                            text: itemRow.detail
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            elide: Text.ElideRight
                            size: 11.5
                            color: secondary.value
                        }
                    }
                }

                Row {
                    id: trailing
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 11

                    // Made only for an item an open tool holds: most rows show none of it.
                    ComponentInstance {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: itemRow.isHeldOpen
                        width: implicitWidth
                        height: implicitHeight
                        component: itemRow.isHeldOpen ? heldTags : null
                    }
                    Component {
                        id: heldTags

                        Row {
                            spacing: 11

                            LFQuitsAppTag {
                                anchors.verticalCenter: parent.verticalCenter
                                visible: itemRow.isQuitTicked
                                appName: itemRow.toolName
                            }
                            LFResultsTag {
                                objectName: "openTag"
                                anchors.verticalCenter: parent.verticalCenter
                                visible: !itemRow.isQuitTicked
                                title: "Open"
                                ink: openInk.value
                                fill: openFill.value
                            }
                            LFText {
                                objectName: "heldNote"
                                anchors.verticalCenter: parent.verticalCenter
                                visible: !itemRow.isQuitTicked && itemRow.heldNote.length > 0
                                text: itemRow.heldNote
                                textFormat: Text.PlainText
                                maximumLineCount: 1
                                size: 11.5
                                color: noteColor.value
                            }
                        }
                    }
                    AbstractButton {
                        objectName: "revealButton"
                        anchors.verticalCenter: parent.verticalCenter
                        visible: itemRow.path.length > 0
                        implicitWidth: 22
                        implicitHeight: 22
                        hoverEnabled: true
                        ToolTip.visible: hovered
                        ToolTip.text: "Show in Finder"
                        Accessible.name: itemRow.revealLabel
                        onClicked: if (root.page) root.page.reveal(itemRow.path)
                        contentItem: Item {
                            LFSymbol {
                                anchors.centerIn: parent
                                name: "magnifyingglass"
                                pointSize: 11
                                weight: Font.Medium
                                color: muted.value
                            }
                        }
                    }
                    LFText {
                        objectName: "itemSize"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 84
                        horizontalAlignment: Text.AlignRight
                        text: itemRow.sizeText
                        size: 13
                        weight: Font.Medium
                        family: LFTheme.monoFamily
                        color: ink.value
                    }
                }
            }
        }

        Item {
            id: footer
            width: parent.width
            height: safety.implicitHeight + 12

            LFSafetyLabel {
                id: safety
                objectName: "paneSafety"
                y: 12
                kind: root.page && root.page.shownSafety === AIClutterViewModel.Rebuilds ? LFSafety.Rebuilds
                                                                                          : LFSafety.LookFirst
            }
        }
    }
}
