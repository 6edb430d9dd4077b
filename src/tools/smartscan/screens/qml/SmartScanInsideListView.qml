import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Corvane.UI
import Corvane.Tools.SmartScan

// The parts of the opened finding: the search row and order control, the column header, and
// the rows with their ticks, dates, sizes and "Show", then the hidden parts or the no-match row.
Item {
    id: root

    required property SmartScanInsideList list
    // The room the panel leaves beside the list, where its scroll bar stands.
    property real sideMargin: 26

    LFColor {
        id: rule
        builder: LFColor.Twin
        light: "#F0F0EC"
        dark: "#26262A"
    }
    LFColor {
        id: folderGlyph
        builder: LFColor.Twin
        light: "#55555A"
        dark: "#B4B4BA"
    }
    LFColor {
        id: folderBacking
        builder: LFColor.Twin
        light: "#F3F3F0"
        dark: "#1F1F23"
    }
    LFColor {
        id: showBorder
        builder: LFColor.Twin
        light: Qt.rgba(0, 0, 0, 0.10)
        dark: Qt.rgba(1, 1, 1, 0.14)
    }

    Item {
        id: searchRow
        objectName: "insideSearchRow"
        visible: root.list.showsSearch
        width: parent.width
        height: visible ? Math.max(search.height, order.height) + 10 : 0

        LFToolSearchField {
            id: search
            objectName: "insideSearch"
            width: 260
            placeholder: root.list.searchPlaceholder
            text: root.list.query
            onTextChanged: root.list.query = text
        }
        LFSegmentedControl {
            id: order
            objectName: "insideOrder"
            anchors.right: parent.right
            options: root.list.partsCarryDates
                     ? [{ value: SmartScanInsideList.Biggest, title: "Biggest" },
                        { value: SmartScanInsideList.Name, title: "Name" },
                        { value: SmartScanInsideList.Oldest, title: "Oldest" }]
                     : [{ value: SmartScanInsideList.Biggest, title: "Biggest" },
                        { value: SmartScanInsideList.Name, title: "Name" }]
            selection: root.list.order
            onActivated: value => root.list.order = value
        }
    }

    component HeaderText: Text {
        textFormat: Text.PlainText
        font.family: LFTheme.monoFamily
        font.pixelSize: 10
        font.letterSpacing: 1
        font.capitalization: Font.AllUppercase
        color: LFTheme.lfTertiaryText
        elide: Text.ElideRight
    }

    Item {
        id: header
        objectName: "insideHeader"
        y: searchRow.height
        width: parent.width
        height: 6 + nameHeader.implicitHeight + 6

        Row {
            anchors.fill: parent
            anchors.topMargin: 6
            spacing: 12

            Item {
                width: Math.max(0, header.width - 220 - (changedHeader.visible ? 120 + 12 : 0) - 80 - 56 - 3 * 12)
                height: nameHeader.implicitHeight
                HeaderText {
                    id: nameHeader
                    objectName: "insideNameHeader"
                    x: root.list.ticksPerPart ? 74 : 40
                    text: "Name"
                }
            }
            HeaderText { width: 220; text: "Details" }
            HeaderText {
                id: changedHeader
                objectName: "insideChangedHeader"
                visible: root.list.partsCarryDates
                width: 120
                text: "Changed"
            }
            HeaderText { width: 80; horizontalAlignment: Text.AlignRight; text: "Size" }
            Item { width: 56; height: 1 }
        }
    }

    ListView {
        id: parts
        objectName: "insideParts"
        y: header.y + header.height
        width: parent.width
        height: Math.max(0, root.height - y)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        // Rows are made for the room in view only, not ahead of it.
        cacheBuffer: 0
        // In the panel's margin beside the parts, never over their sizes and buttons.
        ScrollBar.vertical: LFScrollBar {
            objectName: "insidePartsScrollBar"
            parent: root
            x: root.width + (root.sideMargin - width) / 2
            y: parts.y
            width: 7
            height: parts.height
        }
        model: root.list.rows
        footer: Column {
            width: ListView.view.width

            Item {
                objectName: "insideHiddenRow"
                visible: root.list.hiddenCount > 0
                width: parent.width
                height: visible ? 10 + hiddenCount.implicitHeight + 10 : 0

                Rectangle { width: parent.width; height: 1; color: rule.value }
                LFText {
                    id: hiddenCount
                    x: 28 + 12
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.list.hiddenCount + " more"
                    size: 13
                    weight: Font.Medium
                    color: LFTheme.lfSecondaryText
                }
                LFText {
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.list.hiddenBytesText
                    size: 12.5
                    family: LFTheme.monoFamily
                    color: LFTheme.lfSecondaryText
                }
            }
            Item {
                objectName: "insideNoMatchRow"
                visible: root.list.showsNoMatch
                width: parent.width
                height: visible ? 28 + noMatch.implicitHeight + 28 : 0

                LFText {
                    id: noMatch
                    objectName: "insideNoMatch"
                    anchors.centerIn: parent
                    text: root.list.noMatchText
                    size: 12.5
                    color: LFTheme.lfSecondaryText
                }
            }
        }
        delegate: Item {
            id: partRow

            required property string partId
            required property string name
            required property string detail
            required property string changed
            required property string sizeText
            required property bool isTicked
            required property bool canShow
            required property int iconKind
            required property string iconValue

            objectName: "insidePart-" + partId
            width: ListView.view.width
            height: 8 + 28 + 8

            Rectangle { width: parent.width; height: 1; color: rule.value }

            Row {
                anchors.fill: parent
                anchors.topMargin: 8
                anchors.bottomMargin: 8
                spacing: 12

                DeskTickButton {
                    objectName: "partTick"
                    visible: root.list.ticksPerPart
                    anchors.verticalCenter: parent.verticalCenter
                    checkState: partRow.isTicked ? LFCheckbox.On : LFCheckbox.Off
                    label: (partRow.isTicked ? "Untick " : "Tick ") + partRow.name
                    onTickRequested: root.list.togglePart(partRow.partId)
                }
                // Only the icon of the part's kind is made.
                Loader {
                    width: 28
                    height: 28
                    anchors.verticalCenter: parent.verticalCenter
                    sourceComponent: partRow.iconKind === 0 ? appIcon : partRow.iconKind === 1 ? fileIcon : folderIcon

                    Component {
                        id: appIcon

                        Item {
                            LocalApplicationIconView {
                                anchors.centerIn: parent
                                bundleIdentifier: partRow.iconValue
                                fallbackSystemImage: "app"
                                size: 28
                            }
                        }
                    }
                    Component {
                        id: fileIcon

                        LFFileIcon {
                            fileExtension: partRow.iconValue
                        }
                    }
                    Component {
                        id: folderIcon

                        Rectangle {
                            radius: 8
                            color: folderBacking.value
                            LFSymbol {
                                anchors.centerIn: parent
                                name: "folder"
                                pointSize: 13
                                weight: Font.Medium
                                color: folderGlyph.value
                            }
                        }
                    }
                }
                LFText {
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.max(0, partRow.width - (root.list.ticksPerPart ? 20 + 12 : 0) - 28 - 220
                                    - (root.list.partsCarryDates ? 120 + 12 : 0) - 80 - 56 - 5 * 12)
                    text: partRow.name
                    size: 13.5
                    weight: Font.DemiBold
                    color: LFTheme.lfPrimaryText
                    elide: Text.ElideMiddle
                }
                LFText {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 220
                    text: partRow.detail
                    size: 12
                    color: LFTheme.lfSecondaryText
                    elide: Text.ElideMiddle
                }
                LFText {
                    objectName: "changed"
                    visible: root.list.partsCarryDates
                    anchors.verticalCenter: parent.verticalCenter
                    width: 120
                    text: partRow.changed
                    size: 12
                    color: LFTheme.lfSecondaryText
                    elide: Text.ElideRight
                }
                LFText {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 80
                    horizontalAlignment: Text.AlignRight
                    text: partRow.sizeText
                    size: 13
                    weight: Font.Medium
                    family: LFTheme.monoFamily
                    color: LFTheme.lfPrimaryText
                }
                Item {
                    width: 56
                    height: 24
                    anchors.verticalCenter: parent.verticalCenter

                    T.AbstractButton {
                        objectName: "showButton"
                        visible: partRow.canShow
                        anchors.right: parent.right
                        height: 24
                        width: showLabel.implicitWidth + 20
                        ToolTip.visible: hovered
                        ToolTip.text: "Show in Finder"
                        hoverEnabled: true
                        Accessible.name: "Show"
                        background: Rectangle {
                            radius: 12
                            color: "transparent"
                            border.width: 1
                            border.color: showBorder.value
                        }
                        contentItem: Item {
                            LFText {
                                id: showLabel
                                anchors.centerIn: parent
                                text: "Show"
                                size: 11.5
                                weight: Font.Medium
                                color: LFTheme.lfPrimaryText
                            }
                        }
                        onClicked: root.list.show(partRow.partId)
                    }
                }
            }
        }
    }
}
