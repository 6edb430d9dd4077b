pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Corvane.UI
import Corvane.Tools.VevirOduz

// The card beside the map that lists the items of the folder it shows: back and forward, the
// folder's icon, title and summary, then one row per item with its tick box, icon, name, the
// hand-off chip or the lock, its size and, where it opens, a chevron. It decides nothing: the
// page hands in the data and one function per question or action, and the only value the list
// writes is the shared hovered item.
LFCardSurface {
    id: root

    property string title: ""
    // A kind name as LFFolderIcon takes it.
    property string titleKind: "plain"
    property string detail: ""
    // Said in place of rows when there are none.
    property string emptyText: "This folder is empty or protected by macOS."
    // Item values, in the order shown.
    property var items: []
    // What the rows are made from: the items, or a list model of them under the role
    // "modelData", which removes and updates rows in place so the rows kept keep their delegates.
    property var rowModel: root.items
    property bool canGoBack: false
    property bool canGoForward: false
    property bool isLoading: false
    property var isSelected: function(item) { return false }
    property var toggle: function(item) {}
    property var canSelect: function(item) { return false }
    property var isChecking: function(item) { return false }
    // The app check's sentence, or an empty value when the item has none.
    property var note: function(item) { return "" }
    property var canHandOff: function(item) { return false }
    property var handOff: function(item) {}
    property var open: function(item) {}
    property var goBack: function() {}
    property var goForward: function() {}
    property SpaceMapHoverState hover: SpaceMapHoverState {}

    // Whether the tick column exists: asked item by item until one may be ticked, unless the
    // page, which knows it of a long list, says.
    property bool hasTickColumn: {
        for (let index = 0; index < root.items.length; ++index) {
            if (root.canSelect(root.items[index]) === true)
                return true
        }
        return false
    }

    readonly property var quickSpring: LFMotion.spring(0.45, 0.82)

    cornerRadius: 22

    function rowClicked(item) {
        const action = SpaceMapItems.rowAction(item, root.canSelect(item) === true)
        if (action === "toggle")
            root.toggle(item)
        else if (action === "open")
            root.open(item)
    }

    LFColor {
        id: untickedColor
        light: "#C4C4BE"
        dark: "#45454B"
    }
    LFColor {
        id: lockColor
        light: "#B9B9B4"
        dark: "#55555B"
    }
    LFColor {
        id: sizeColor
        light: "#4A4A50"
        dark: "#C4C4C8"
    }
    LFColor {
        id: chevronColor
        light: "#B0B0B4"
        dark: "#55555B"
    }

    component HistoryButton: T.AbstractButton {
        id: historyButton

        property string symbol: ""
        property string shortcutText: ""

        width: 30
        height: 30
        hoverEnabled: true
        opacity: enabled ? 1 : 0.35
        Accessible.name: text
        ToolTip.visible: hovered
        ToolTip.text: text + " (" + shortcutText + ")"
        ToolTip.delay: 600

        background: Item {
            LFShadow {
                anchors.fill: parent
                cornerRadius: width / 2
                radius: 5
                offsetY: 3
                color: Qt.rgba(0, 0, 0, 0.12)
            }
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: LFTheme.lfCard
            }
        }
        contentItem: Item {
            LFSymbol {
                anchors.centerIn: parent
                name: historyButton.symbol
                pointSize: 12
                weight: Font.Bold
                color: LFTheme.lfPrimaryText
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            objectName: "folderListHeader"
            Layout.fillWidth: true
            implicitHeight: headerRow.implicitHeight + 14 + 12

            RowLayout {
                id: headerRow
                x: 14
                y: 14
                width: parent.width - 28
                spacing: 12

                Row {
                    spacing: 6

                    HistoryButton {
                        objectName: "backButton"
                        text: "Back"
                        symbol: "chevron.left"
                        shortcutText: backShortcut.nativeText
                        enabled: root.canGoBack
                        onClicked: root.goBack()
                    }
                    HistoryButton {
                        objectName: "forwardButton"
                        text: "Forward"
                        symbol: "chevron.right"
                        shortcutText: forwardShortcut.nativeText
                        enabled: root.canGoForward
                        onClicked: root.goForward()
                    }
                }
                LFFolderIcon {
                    objectName: "folderListIcon"
                    kind: root.titleKind
                    Layout.preferredWidth: 42
                    Layout.preferredHeight: 42 / 1.25
                }
                Column {
                    Layout.fillWidth: true
                    spacing: 1

                    LFText {
                        objectName: "folderListTitle"
                        width: parent.width
                        text: root.title
                        size: 15
                        weight: Font.DemiBold
                        color: LFTheme.lfPrimaryText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    LFText {
                        objectName: "folderListDetail"
                        width: parent.width
                        text: root.detail
                        size: 11.5
                        family: LFTheme.monoFamily
                        color: LFTheme.lfSecondaryText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                }
                BusyIndicator {
                    objectName: "folderListSpinner"
                    visible: root.isLoading
                    running: root.isLoading
                    Layout.preferredWidth: 16
                    Layout.preferredHeight: 16
                }
            }
            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: 1
                color: LFTheme.lfLine
            }
        }

        ListView {
            id: rows
            objectName: "folderListRows"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 2
            topMargin: 8
            bottomMargin: 8
            model: root.rowModel
            reuseItems: true
            cacheBuffer: 0
            boundsBehavior: Flickable.StopAtBounds
            // In the 8 points beside the rows.
            ScrollBar.vertical: LFScrollBar {
                objectName: "folderListScrollBar"
                width: 7
            }

            // In the list's content, under the top padding; shown only while there are no rows.
            LFText {
                objectName: "emptyFolderText"
                visible: rows.count === 0 && !root.isLoading
                x: 8
                width: rows.width - 16
                height: Math.max(80, implicitHeight)
                text: root.emptyText
                size: 12.5
                color: LFTheme.lfSecondaryText
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }

            delegate: Item {
                id: rowSlot

                required property var modelData
                readonly property var item: modelData

                width: rows.width
                height: row.height

                T.AbstractButton {
                    id: row
                    objectName: "folderRow"

                    readonly property var item: rowSlot.item
                    readonly property bool selectable: root.canSelect(item) === true
                    readonly property bool ticked: root.isSelected(item) === true
                    readonly property bool checking: root.isChecking(item) === true
                    readonly property bool hoveredRow: root.hover.hoveredID === item.id
                    readonly property string mark: SpaceMapItems.rowMark(item, selectable,
                                                                         root.canHandOff(item) === true)
                    readonly property var noteText: ticked ? root.note(item) : ""
                    readonly property color tint: SpaceMapItems.rowTint(item)
                    // 0 to 1 as the row becomes hovered.
                    property real hoverAmount: hoveredRow ? 1 : 0
                    Behavior on hoverAmount { SpringAnimation { spring: root.quickSpring.spring; damping: root.quickSpring.damping; epsilon: 0.002 } }

                    x: 8
                    width: rowSlot.width - 16
                    leftPadding: 10
                    rightPadding: 10
                    topPadding: 8
                    bottomPadding: 8
                    implicitHeight: implicitContentHeight + topPadding + bottomPadding
                    Accessible.name: item.displayName
                    ToolTip.visible: rowHover.hovered && (noteText || "").length > 0
                    ToolTip.text: noteText || ""
                    ToolTip.delay: 600

                    onClicked: root.rowClicked(row.item)

                    HoverHandler {
                        id: rowHover
                        onHoveredChanged: {
                            if (hovered)
                                root.hover.hoveredID = row.item.id
                            else if (root.hover.hoveredID === row.item.id)
                                root.hover.hoveredID = ""
                        }
                    }
                    TapHandler {
                        acceptedButtons: Qt.RightButton
                        onTapped: {
                            menu.item = row.item
                            menu.popup()
                        }
                    }

                    background: SpaceMapRowStyle {
                        pressed: row.pressed

                        Rectangle {
                            objectName: "rowTint"
                            anchors.fill: parent
                            radius: 12
                            color: row.tint
                            opacity: 0.18 * row.hoverAmount
                        }
                    }

                    contentItem: RowLayout {
                        spacing: 11

                        T.AbstractButton {
                            id: tick
                            objectName: "rowTick"
                            visible: row.selectable
                            Layout.preferredWidth: 20
                            Layout.minimumWidth: 20
                            Layout.preferredHeight: 24
                            Accessible.name: (row.ticked ? "Deselect " : "Select ") + row.item.displayName
                            onClicked: root.toggle(row.item)

                            contentItem: Item {
                                LFSymbol {
                                    anchors.centerIn: parent
                                    name: row.ticked ? "checkmark.square.fill" : "square"
                                    pointSize: 14
                                    color: row.ticked ? LFTheme.lfContrast : untickedColor.value
                                }
                            }
                        }
                        Item {
                            objectName: "rowTickGap"
                            visible: !row.selectable && root.hasTickColumn
                            Layout.preferredWidth: 20
                            Layout.minimumWidth: 20
                            Layout.preferredHeight: 24
                        }
                        SpaceMapItemIcon {
                            objectName: "rowIcon"
                            item: row.item
                            Layout.preferredWidth: 28
                            Layout.minimumWidth: 28
                            Layout.preferredHeight: 24
                            scale: 1 + 0.12 * row.hoverAmount
                        }
                        LFText {
                            id: rowName
                            objectName: "rowName"
                            text: row.item.displayName
                            size: 13
                            weight: Font.Medium
                            color: LFTheme.lfPrimaryText
                            elide: Text.ElideMiddle
                            maximumLineCount: 1
                            // Its whole width when there is room, less (cut in the middle) when not:
                            // only an item that fills may be narrower than it would like. The
                            // implicit width is the whole name's, cut or not.
                            Layout.fillWidth: true
                            Layout.preferredWidth: Math.ceil(rowName.implicitWidth)
                            Layout.maximumWidth: Math.ceil(rowName.implicitWidth)
                            Layout.minimumWidth: 0
                        }
                        // Rarely shown parts are made only for the rows that show them.
                        ComponentInstance {
                            objectName: "rowSpinnerSlot"
                            visible: row.checking
                            component: row.checking ? spinnerPart : null
                            Layout.preferredWidth: 12
                            Layout.preferredHeight: 12
                        }
                        Component {
                            id: spinnerPart

                            BusyIndicator {
                                objectName: "rowSpinner"
                                running: true
                            }
                        }
                        Item {
                            Layout.fillWidth: true
                            Layout.minimumWidth: 6
                        }
                        ComponentInstance {
                            objectName: "rowChipSlot"
                            visible: row.mark === "handOffChip"
                            component: row.mark === "handOffChip" ? chipPart : null
                            Layout.minimumWidth: implicitWidth
                            Layout.preferredWidth: implicitWidth
                            Layout.preferredHeight: implicitHeight
                        }
                        Component {
                            id: chipPart

                            SpaceMapHandOffChip {
                                objectName: "rowChip"
                                route: row.item.handoff || ""
                                item: row.item
                                chipAction: function() { root.handOff(row.item) }
                            }
                        }
                        ComponentInstance {
                            objectName: "rowLockSlot"
                            visible: row.mark === "lock"
                            component: row.mark === "lock" ? lockPart : null
                            Layout.minimumWidth: implicitWidth
                            Layout.preferredWidth: implicitWidth
                            Layout.preferredHeight: implicitHeight
                        }
                        Component {
                            id: lockPart

                            LFSymbol {
                                objectName: "rowLock"
                                name: "lock.fill"
                                pointSize: 9
                                color: lockColor.value
                                ToolTip.visible: lockHover.hovered && (row.item.safetyDetail || "").length > 0
                                ToolTip.text: row.item.safetyDetail || ""
                                ToolTip.delay: 600

                                HoverHandler {
                                    id: lockHover
                                }
                            }
                        }
                        LFText {
                            objectName: "rowSize"
                            text: LFToolPage.sizeText(row.item.allocatedSize)
                            size: 12
                            family: LFTheme.monoFamily
                            color: sizeColor.value
                            maximumLineCount: 1
                            Layout.minimumWidth: implicitWidth
                        }
                        LFSymbol {
                            objectName: "rowChevron"
                            visible: SpaceMapItems.rowShowsChevron(row.item, row.selectable)
                            name: "chevron.right"
                            pointSize: 9
                            weight: Font.Bold
                            color: chevronColor.value
                            Layout.minimumWidth: implicitWidth
                        }
                    }
                }
            }
        }
    }

    Shortcut {
        id: backShortcut
        sequence: "Ctrl+["
        enabled: root.canGoBack
        onActivated: root.goBack()
    }
    Shortcut {
        id: forwardShortcut
        sequence: "Ctrl+]"
        enabled: root.canGoForward
        onActivated: root.goForward()
    }

    SpaceMapHandOffMenu {
        id: menu
        objectName: "folderListMenu"
        canHandOff: root.canHandOff
        handOff: root.handOff
    }
}
