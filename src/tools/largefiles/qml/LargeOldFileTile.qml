import QtQuick
import QtQuick.Controls
import Qt5Compat.GraphicalEffects
import Corvane.UI
import Corvane.Tools.LargeFiles

// One found file: its picture with the tick box, or the "In iCloud" badge for a file whose
// content lives only in the cloud, over its name, its folder and its size. A click asks the
// owner to flip the tick (never for a cloud-only file); a double click also previews it. The
// file's URL is asked for once per record, after the tile is made; until it is there the
// preview, open and reveal are not offered.
Item {
    id: root

    // A record value of the results model.
    property var record: ({})
    // Record value → file URL, or "" when the file cannot be located.
    property var resolveURL: function(record) { return "" }
    property bool isSelected: false
    property var toggle: function() {}

    property bool isHovered: false
    property url url
    readonly property bool hasUrl: url.toString().length > 0
    readonly property bool isCloudOnly: record.isCloudOnly === true
    readonly property string recordId: record.id || ""
    readonly property bool showsQuickLook: !isCloudOnly && isHovered && hasUrl

    // Hover changes fade the preview button; the URL arriving shows it at once.
    property bool hoverChanging: false
    property bool quickLookMade: false

    function resolve() {
        const resolved = root.resolveURL(root.record)
        root.url = resolved ? resolved : ""
    }
    function setHovered(hovered) {
        // The preview button is made on the first hover, before it shows: a page shows dozens of
        // tiles and most are never pointed at.
        if (hovered)
            quickLookMade = true
        hoverChanging = true
        isHovered = hovered
        hoverChanging = false
    }
    function handleClick(clickCount) {
        if (!root.isCloudOnly)
            root.toggle()
        if (clickCount >= 2 && root.hasUrl)
            LumenfoldQuickLookController.preview(root.url)
    }

    Component.onCompleted: Qt.callLater(resolve)
    onRecordIdChanged: {
        url = ""
        Qt.callLater(resolve)
    }
    onShowsQuickLookChanged: {
        if (!quickLook.item)
            return
        if (hoverChanging) {
            quickLookFade.to = showsQuickLook ? 1 : 0
            quickLookFade.restart()
        } else {
            quickLookFade.stop()
            quickLook.item.opacity = showsQuickLook ? 1 : 0
        }
    }

    implicitWidth: 190
    implicitHeight: stack.y + stack.implicitHeight + 11
    scale: isHovered ? 1.01 : 1
    Behavior on scale { NumberAnimation { duration: LFMotion.easeOutDuration; easing.type: Easing.OutQuad } }

    Accessible.role: Accessible.Button
    Accessible.name: (record.displayName || "") + ", " + (record.folderName || "") + ", " + (record.sizeText || "")
    Accessible.description: isSelected ? "Selected" : "Not selected"
    Accessible.onPressAction: handleClick(1)

    LFColor { id: ink; light: "#1A1A1C"; dark: "#ECECEA" }

    LFShadow {
        anchors.fill: parent
        cornerRadius: 18
        radius: root.isHovered ? 12 : 6
        offsetY: root.isHovered ? 8 : 3
        color: Qt.rgba(0, 0, 0, root.isHovered ? 0.12 : 0.05)
    }
    Rectangle {
        objectName: "tileCard"
        anchors.fill: parent
        radius: 18
        color: LFTheme.lfCard
    }

    LFClickArea {
        id: pointer
        objectName: "tilePointer"
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        clicksActivate: false
        tabStop: !root.isCloudOnly
        focusRingRadius: 18
        // Inside the tile, clear of the selection's outline: the tile is a card of its own.
        focusRingGap: -3
        Accessible.ignored: true
        onActivated: root.handleClick(1)
        // A press that turned into a drag across the tiles is the band's, not a click.
        property point pressedAt
        property bool dragged: false
        onContainsMouseChanged: root.setHovered(containsMouse)
        onPressed: mouse => {
            pressedAt = Qt.point(mouse.x, mouse.y)
            dragged = false
        }
        onPositionChanged: mouse => {
            if (pressed && Math.hypot(mouse.x - pressedAt.x, mouse.y - pressedAt.y) >= Qt.styleHints.startDragDistance)
                dragged = true
        }
        onClicked: mouse => {
            if (mouse.button === Qt.RightButton)
                root.openMenu()
            else if (!dragged)
                root.handleClick(1)
        }
        onDoubleClicked: mouse => {
            if (mouse.button === Qt.LeftButton)
                root.handleClick(2)
        }
    }

    Column {
        id: stack
        x: 8
        y: 8
        width: root.width - 16
        spacing: 9

        Item {
            id: pictureBox
            width: parent.width
            height: 96

            LargeOldFileThumbnail {
                id: thumbnail
                objectName: "tileThumbnail"
                anchors.fill: parent
                url: root.isCloudOnly ? "" : root.url
                fileExtension: root.record.fileExtension || ""
                // Rounded corners; the software renderer has no shader effects and shows it square.
                layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
                layer.effect: OpacityMask { maskSource: thumbnailMask }
            }
            // Drawn only as the mask of the picture's layer, so it has a layer only when that does.
            Rectangle {
                id: thumbnailMask
                anchors.fill: parent
                radius: 12
                visible: false
                layer.enabled: thumbnail.layer.enabled
            }

            Item {
                objectName: "tickBox"
                visible: !root.isCloudOnly
                x: 8
                y: 8
                width: 20
                height: 20

                LFShadow {
                    anchors.fill: parent
                    cornerRadius: 6
                    radius: 3
                    offsetY: 1
                    color: Qt.rgba(0, 0, 0, 0.15)
                }
                LFCheckbox {
                    anchors.fill: parent
                    size: 20
                    checkState: root.isSelected ? LFCheckbox.On : LFCheckbox.Off
                }
            }

            // Only a cloud-only file has the badge, and few are.
            Loader {
                x: parent.width - width - 8
                y: 8
                active: root.isCloudOnly
                sourceComponent: Component {
                    Rectangle {
                        objectName: "cloudBadge"
                        width: badgeRow.implicitWidth + 14
                        height: badgeRow.implicitHeight + 6
                        radius: height / 2
                        color: LFTheme.lfCard

                        Row {
                            id: badgeRow
                            anchors.centerIn: parent
                            spacing: 4

                            LFSymbol {
                                anchors.verticalCenter: parent.verticalCenter
                                name: "icloud"
                                pointSize: 10.5
                                weight: Font.Medium
                                color: LFTheme.lfPrimaryText
                            }
                            LFText {
                                anchors.verticalCenter: parent.verticalCenter
                                text: "In iCloud"
                                size: 10.5
                                weight: Font.Medium
                                color: LFTheme.lfPrimaryText
                            }
                        }
                    }
                }
            }

            Loader {
                id: quickLook
                x: parent.width - width - 8
                y: 8
                width: 26
                height: 26
                active: root.quickLookMade
                sourceComponent: quickLookButton
            }
            NumberAnimation {
                id: quickLookFade
                target: quickLook.item
                property: "opacity"
                duration: LFMotion.easeOutDuration
                easing.type: Easing.OutQuad
            }
            Component {
                id: quickLookButton

                AbstractButton {
                    objectName: "quickLookButton"
                    opacity: 0
                    visible: opacity > 0
                    enabled: root.showsQuickLook
                    Accessible.name: "Quick Look"
                    ToolTip.visible: hovered
                    ToolTip.delay: 600
                    ToolTip.text: "Quick Look"
                    onClicked: LumenfoldQuickLookController.preview(root.url)
                    background: Item {
                        LFShadow {
                            anchors.fill: parent
                            cornerRadius: 13
                            radius: 3
                            offsetY: 1
                            color: Qt.rgba(0, 0, 0, 0.20)
                        }
                        Rectangle {
                            anchors.fill: parent
                            radius: 13
                            color: LFTheme.lfCard
                        }
                    }
                    contentItem: Item {
                        LFSymbol {
                            anchors.centerIn: parent
                            name: "eye"
                            pointSize: 11
                            weight: Font.DemiBold
                            color: LFTheme.lfPrimaryText
                        }
                    }
                }
            }
        }

        Column {
            x: 4
            width: parent.width - 8
            spacing: 3

            LFText {
                objectName: "tileName"
                width: parent.width
                text: root.record.displayName || ""
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideMiddle
                size: 12.5
                weight: Font.DemiBold
                color: LFTheme.lfPrimaryText
            }
            Item {
                width: parent.width
                height: Math.max(folder.height, size.height)

                LFText {
                    id: folder
                    objectName: "tileFolder"
                    width: Math.max(0, parent.width - size.width - 6)
                    anchors.baseline: size.baseline
                    text: root.record.folderName || ""
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    size: 11
                    color: LFTheme.lfSecondaryText
                }
                LFText {
                    id: size
                    objectName: "tileSize"
                    anchors.right: parent.right
                    text: root.record.sizeText || ""
                    textFormat: Text.PlainText
                    family: LFTheme.monoFamily
                    size: 12
                    weight: Font.Medium
                    color: LFTheme.lfPrimaryText
                }
            }
        }
    }

    Rectangle {
        objectName: "selectionRing"
        anchors.fill: parent
        radius: 18
        color: "transparent"
        border.width: 2
        border.color: root.isSelected ? ink.value : "transparent"
        Behavior on border.color { ColorAnimation { duration: LFMotion.easeOutDuration; easing.type: Easing.OutQuad } }
    }

    // The menu is built on the first right click: a page shows dozens of tiles and most menus
    // never open.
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
                objectName: "selectItem"
                text: root.isSelected ? "Deselect" : "Select"
                enabled: !root.isCloudOnly
                onTriggered: root.toggle()
            }
            MenuItem {
                objectName: "quickLookItem"
                text: "Quick Look"
                enabled: root.hasUrl
                onTriggered: LumenfoldQuickLookController.preview(root.url)
            }
            MenuItem {
                objectName: "openItem"
                text: "Open"
                enabled: root.hasUrl && !root.isCloudOnly
                onTriggered: LargeOldTileActions.open(root.url)
            }
            MenuItem {
                objectName: "showInFinderItem"
                text: "Show in Finder"
                enabled: root.hasUrl
                onTriggered: LargeOldTileActions.reveal(root.url)
            }
        }
    }
}
