pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Corvane.UI
import Corvane.Settings

// "App icon": the twelve icons in two rows of six. The caption names the tile under the
// pointer, else says where the current icon shows; a pick switches the icon.
Column {
    id: root

    // The application's UserDefaults.
    required property QtObject defaults
    // The home folder whose Dock icon files a pick rewrites; empty: none are kept.
    property string home: ""

    width: parent ? parent.width : implicitWidth
    topPadding: 12
    bottomPadding: 12
    spacing: 10

    AppIconRowModel {
        id: icons
        objectName: "appIconRowModel"
        defaults: root.defaults
        home: root.home
    }

    Column {
        width: parent.width
        spacing: 2

        LFText {
            width: parent.width
            size: 13.5
            text: "App icon"
            weight: Font.DemiBold
            color: LFTheme.lfPrimaryText
        }
        Text {
            id: caption
            objectName: "appIconCaption"
            width: parent.width
            text: icons.caption
            font.pixelSize: 12
            color: LFTheme.lfSecondaryText
            wrapMode: Text.Wrap
            onTextChanged: captionFade.restart()

            NumberAnimation {
                id: captionFade
                target: caption
                property: "opacity"
                from: 0.3
                to: 1
                duration: LFMotion.easeOutDuration
                easing.type: Easing.OutQuad
            }
        }
    }

    Grid {
        columns: 6
        columnSpacing: 10
        rowSpacing: 10

        Repeater {
            model: icons.tiles
            delegate: AppIconTile {
                onPointerEntered: (value) => icons.enter(value)
                onPointerLeft: (value) => icons.leave(value)
                onPicked: (value) => icons.pick(value)
            }
        }
    }

    component AppIconTile: T.AbstractButton {
        id: tile
        required property string value
        required property string title
        required property string accessibleName
        required property bool selected
        required property bool enlarged
        required property var picture
        required property bool hasPicture
        signal pointerEntered(string value)
        signal pointerLeft(string value)
        signal picked(string value)

        objectName: "appIconTile-" + value
        implicitWidth: 58
        implicitHeight: 58
        hoverEnabled: true
        Accessible.name: accessibleName
        Accessible.role: Accessible.Button
        Accessible.selectable: true
        Accessible.selected: selected
        ToolTip.visible: hovered
        ToolTip.text: title
        contentItem: Item {}

        onHoveredChanged: hovered ? tile.pointerEntered(tile.value) : tile.pointerLeft(tile.value)
        onClicked: tile.picked(tile.value)

        Item {
            objectName: "appIconTileLabel"
            anchors.fill: parent
            scale: tile.enlarged ? 1.06 : 1

            Behavior on scale { NumberAnimation { duration: LFMotion.easeOutDuration; easing.type: Easing.OutQuad } }

            LFImageView {
                objectName: "appIconPicture"
                x: 3
                y: 3
                width: 52
                height: 52
                visible: tile.hasPicture
                image: tile.picture
            }
            Rectangle {
                objectName: "appIconPlaceholder"
                x: 3
                y: 3
                width: 52
                height: 52
                radius: 12
                visible: !tile.hasPicture
                color: LFTheme.lfLine
            }
            Rectangle {
                objectName: "appIconRing"
                anchors.fill: parent
                radius: 15
                color: "transparent"
                border.width: 2
                border.color: tile.selected ? LFTheme.lfPrimaryText : "transparent"

                Behavior on border.color { ColorAnimation { duration: LFMotion.easeOutDuration; easing.type: Easing.OutQuad } }
            }
        }
    }
}
