import QtQuick
import QtQuick.Controls
import Corvane.UI
import Corvane.Tools.Photos

// One found screenshot in the results grid: its thumbnail (or an "In iCloud" placeholder for a
// file whose content is only in the cloud) with the tick box, a Quick Look button while the
// pointer is over it, and a caption of the capture time and the size on disk. A click asks the
// page to flip the tick; the second click of a double click also opens the preview. Its menu
// ticks, previews and shows the file in the file manager; its help text says why it counts as a
// screenshot.
Item {
    id: root

    // A tile value (screenshotTileValue): id, url, isCloudOnly, title, sizeText, tooltip and
    // accessibilityLabel.
    property var item: ({})
    property bool isSelected: false
    property bool isDisabled: false
    // Functions: toggle() flips the tick; reveal(url) shows the file in the file manager.
    property var toggle: function() {}
    property var reveal: function(url) {}

    readonly property bool isCloudOnly: item.isCloudOnly === true
    readonly property bool isHovered: pointer.containsMouse
    property bool hoveredOnce: false
    onIsHoveredChanged: if (isHovered) hoveredOnce = true
    readonly property string tooltip: item.tooltip || ""

    property real selectedAmount: isSelected ? 1 : 0
    Behavior on selectedAmount {
        enabled: root.tickFades
        NumberAnimation { duration: 200; easing.type: Easing.OutQuad }
    }
    // Off while the tile takes another screenshot, whose tick shows at once as on a tile made for
    // it; only a tick of the same screenshot fades.
    property bool tickFades: true
    property real hoverAmount: isHovered ? 1 : 0
    Behavior on hoverAmount { NumberAnimation { duration: 200; easing.type: Easing.OutQuad } }

    implicitWidth: 200
    implicitHeight: preview.height + 8 + caption.height

    Accessible.role: Accessible.CheckBox
    Accessible.name: item.accessibilityLabel || ""
    Accessible.checkable: true
    Accessible.checked: root.isSelected
    Accessible.selected: root.isSelected
    Accessible.onPressAction: root.handleClick(1)

    // Shows another tile value, as a grid that keeps its tiles for a new order hands them.
    function show(value) {
        root.tickFades = false
        root.item = value || ({})
        root.tickFades = true
    }
    function previewItem() {
        if (root.item.url)
            LumenfoldQuickLookController.preview(root.item.url)
    }
    // A click of the given count: the toggle unless disabled, then the preview on the second.
    function handleClick(count) {
        if (!root.isDisabled)
            root.toggle()
        if (count > 1 && !root.isCloudOnly)
            root.previewItem()
    }

    LFColor { id: placeholderFill; builder: LFColor.TwinHex; light: "#EFEFEC"; dark: "#26262A" }
    LFColor { id: surface; builder: LFColor.Twin; light: "white"; dark: "#18181B" }

    Item {
        id: preview
        objectName: "tilePreview"
        width: root.width
        height: root.width / 1.45

        LFShadow {
            anchors.fill: parent
            cornerRadius: 12
            radius: 6 + 6 * root.hoverAmount
            offsetY: 3 + 5 * root.hoverAmount
            color: Qt.rgba(0, 0, 0, 0.06 + 0.08 * root.hoverAmount)
        }
        Rectangle {
            id: frame
            anchors.fill: parent
            radius: 12
            color: root.isCloudOnly ? placeholderFill.value : surface.value
            clip: true

            PhotoThumbnailView {
                id: thumbnail
                objectName: "tileThumbnail"
                anchors.fill: parent
                cornerRadius: frame.radius
                visible: !root.isCloudOnly
                url: root.isCloudOnly ? "" : (root.item.url || "")
            }
            // Only a tile of a cloud-only file has it, and few are.
            Loader {
                anchors.centerIn: parent
                active: root.isCloudOnly
                sourceComponent: Component {
                    Row {
                        objectName: "cloudPlaceholder"
                        spacing: 5

                        LFSymbol {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 14
                            height: 14
                            name: "icloud"
                            color: LFTheme.lfSecondaryText
                        }
                        LFText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "In iCloud"
                            textFormat: Text.PlainText
                            size: 11.5
                            color: LFTheme.lfSecondaryText
                        }
                    }
                }
            }
        }
        // The edge: ink and thick when ticked, a hairline otherwise.
        Rectangle {
            objectName: "tileBorder"
            anchors.fill: parent
            radius: 12
            color: "transparent"
            border.width: root.isSelected ? 2.5 : 1
            border.color: root.isSelected ? LFTheme.lfInk
                        : (LFTheme.dark ? Qt.rgba(1, 1, 1, 0.084) : Qt.rgba(0, 0, 0, 0.06))
        }

        Item {
            objectName: "tileCheckbox"
            visible: !root.isCloudOnly
            x: 8
            y: 8
            width: 20
            height: 20
            opacity: root.isSelected ? 1 : (root.isHovered ? 1 : 0.85)

            LFShadow {
                anchors.fill: parent
                cornerRadius: 7
                radius: 3
                offsetY: 1
                color: Qt.rgba(0, 0, 0, 0.2)
            }
            LFCheckbox {
                anchors.fill: parent
                size: 20
                checkState: root.isSelected ? LFCheckbox.On : LFCheckbox.Off
            }
            Rectangle {
                anchors.fill: parent
                radius: 7
                color: "transparent"
                border.width: 1.5
                border.color: "white"
                opacity: root.isSelected ? 0 : 0.9
            }
        }

        // Made on the tile's first hover: a page shows dozens of tiles and most are never pointed
        // at.
        Loader {
            id: quickLook
            x: parent.width - 8 - width
            y: 8
            width: 26
            height: 26
            active: root.hoveredOnce
            sourceComponent: Component {
                Item {
                    id: quickLookButton
                    objectName: "quickLookButton"
                    readonly property bool shown: root.isHovered && !root.isCloudOnly
                    // Bound once made, so the first hover fades it in as every later one does.
                    opacity: 0
                    visible: opacity > 0
                    Component.onCompleted: opacity = Qt.binding(() => shown ? 1 : 0)
                    Behavior on opacity { NumberAnimation { duration: 150 } }

                    LFShadow {
                        anchors.fill: parent
                        cornerRadius: 13
                        radius: 3
                        offsetY: 1
                        color: Qt.rgba(0, 0, 0, 0.2)
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: 13
                        color: surface.value
                    }
                    LFSymbol {
                        anchors.centerIn: parent
                        width: 12
                        height: 12
                        name: "eye"
                        color: LFTheme.lfPrimaryText
                        weight: Font.DemiBold
                    }
                    LFClickArea {
                        objectName: "quickLookArea"
                        anchors.fill: parent
                        enabled: quickLookButton.shown
                        hoverEnabled: true
                        focusRingRadius: height / 2
                        Accessible.name: "Quick Look"
                        onActivated: root.previewItem()
                        ToolTip.visible: containsMouse
                        ToolTip.delay: 600
                        ToolTip.text: "Quick Look"
                    }
                }
            }
        }
    }

    Item {
        id: caption
        objectName: "tileCaption"
        y: preview.height + 8
        x: 2
        width: root.width - 4
        height: Math.max(title.implicitHeight, size.implicitHeight)

        LFText {
            id: title
            objectName: "tileTitle"
            width: Math.max(0, parent.width - size.implicitWidth - 6)
            text: root.item.title || ""
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            size: 12
            weight: Font.Medium
            color: LFTheme.lfPrimaryText
        }
        LFText {
            id: size
            objectName: "tileSize"
            x: parent.width - width
            anchors.verticalCenter: title.verticalCenter
            text: root.item.sizeText || ""
            textFormat: Text.PlainText
            family: LFTheme.monoFamily
            size: 11
            color: LFTheme.lfSecondaryText
        }
    }

    // The whole rectangle takes the clicks and the hover, gaps included; the Quick Look button
    // above it takes its own.
    LFClickArea {
        id: pointer
        objectName: "tilePointer"
        anchors.fill: parent
        z: -1
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        focusRingRadius: 12
        Accessible.ignored: true
        onClicked: mouse => {
            if (mouse.button === Qt.RightButton)
                root.openMenu()
        }
        onActivated: root.handleClick(1)
        onDoubleClicked: mouse => {
            if (mouse.button === Qt.LeftButton)
                root.handleClick(2)
        }
        ToolTip.visible: containsMouse && root.tooltip.length > 0
        ToolTip.delay: 800
        ToolTip.text: root.tooltip
    }

    // The context menu, built on first use: the grid makes a tile for every screenshot in view.
    property Menu menu: null

    function openMenu() {
        if (!menu)
            menu = menuComponent.createObject(root)
        menu.popup()
    }

    Component {
        id: menuComponent

        Menu {
            objectName: "tileMenu"

            MenuItem {
                objectName: "toggleEntry"
                text: root.isSelected ? "Deselect" : "Select"
                enabled: !root.isDisabled && !root.isCloudOnly
                onTriggered: root.toggle()
            }
            MenuItem {
                objectName: "quickLookEntry"
                text: "Quick Look"
                enabled: !root.isCloudOnly
                onTriggered: root.previewItem()
            }
            MenuItem {
                objectName: "revealEntry"
                text: "Show in Finder"
                onTriggered: root.reveal(root.item.url)
            }
        }
    }
}
