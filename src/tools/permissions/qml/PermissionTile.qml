pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Corvane.UI

// The tile of one permission kind in the App Permissions grid: its glyph and number of apps,
// its title and status word, and the icons of its first four apps, overlapping. The chosen tile
// is drawn in ink; a tile without apps is dimmed unless chosen. It lifts under the pointer. A
// click is the page's: it chooses the kind.
T.AbstractButton {
    id: control

    property string kind
    property string title
    property string symbolName
    property bool isSensitive: false
    property int count: 0
    property string statusWord
    property string accessibilityLabel
    property bool isSelected: false
    // The first four apps: maps of id, applicationURL and bundleIdentifier.
    property var icons: []

    readonly property bool dimmed: count === 0 && !isSelected
    readonly property var spring: LFMotion.lfSpring
    // 0 resting, 1 under the pointer; the lift and the deeper shadow follow it.
    property real hover: hovered ? 1 : 0

    Behavior on hover {
        enabled: !LFMotion.reduceMotion
        SpringAnimation { spring: control.spring.spring; damping: control.spring.damping; epsilon: 0.005 }
    }

    hoverEnabled: true
    padding: 14
    implicitWidth: 150
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    opacity: dimmed ? 0.55 : 1
    transform: Translate { y: -2 * control.hover }

    Accessible.role: Accessible.Button
    Accessible.name: accessibilityLabel
    Accessible.selectable: true
    Accessible.selected: isSelected

    LFColor { id: noteGrey; light: "#55555A"; dark: "#B4B4BA" }
    LFColor { id: border; builder: LFColor.Twin; light: Qt.rgba(0, 0, 0, 0.035); dark: Qt.rgba(1, 1, 1, 0.049) }

    background: Item {
        LFShadow {
            anchors.fill: parent
            cornerRadius: 18
            radius: 14
            offsetY: 10
            color: Qt.rgba(0, 0, 0, 0.07 + 0.05 * control.hover)
        }
        LFShadow {
            anchors.fill: parent
            cornerRadius: 18
            radius: 1
            offsetY: 1
            color: Qt.rgba(0, 0, 0, 0.04)
        }
        Rectangle {
            objectName: "tileFill"
            anchors.fill: parent
            radius: 18
            color: control.isSelected ? LFTheme.lfInk : LFTheme.lfCard
            border.width: 1
            border.color: border.value
        }
    }

    contentItem: Column {
        spacing: 12

        Item {
            width: parent.width
            height: Math.max(glyph.height, figure.implicitHeight)

            PermissionGlyph {
                id: glyph
                anchors.verticalCenter: parent.verticalCenter
                symbolName: control.symbolName
                isSensitive: control.isSensitive
                isSelected: control.isSelected
                size: 34
            }
            LFText {
                id: figure
                objectName: "tileCount"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: String(control.count)
                family: LFTheme.monoFamily
                size: 22
                weight: Font.Medium
                letterSpacing: -0.6
                color: control.isSelected ? "white" : LFTheme.lfPrimaryText
            }
        }
        Column {
            width: parent.width
            spacing: 2

            // One line: a long title shrinks to 0.85 of its size before it is cut.
            TextMetrics {
                id: titleWidth
                font.pixelSize: 27
                font.weight: Font.DemiBold
                text: control.title
            }
            LFText {
                objectName: "tileTitle"
                width: parent.width
                text: control.title
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                size: titleWidth.advanceWidth > 0
                      ? Math.max(13.5 * 0.85, Math.min(13.5, 27 * width / titleWidth.advanceWidth)) : 13.5
                weight: Font.DemiBold
                color: control.isSelected ? "white" : LFTheme.lfPrimaryText
            }
            LFText {
                objectName: "tileStatus"
                text: control.statusWord
                size: 11.5
                color: control.isSelected ? Qt.rgba(1, 1, 1, 0.72) : noteGrey.value
            }
        }
        // As wide as the tile, so that a tile without apps keeps the row's height.
        Row {
            objectName: "tileIcons"
            width: parent.width
            height: 22
            spacing: -5

            Repeater {
                model: control.icons
                delegate: LFAppIcon {
                    required property var modelData
                    applicationURL: modelData.applicationURL
                    bundleIdentifier: modelData.bundleIdentifier
                    fallbackSystemImage: "app.dashed"
                    size: 22
                }
            }
        }
    }
}
