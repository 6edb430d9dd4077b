import QtQuick
import QtQuick.Layouts
import Corvane.UI
import Corvane.MenuBar

// The frame of one popover tile: a header with the symbol in its folder hue, the title and,
// when given, the tag pill ({text, tint, ink}); under it the content, top-leading. At least
// 84 points high however little the content holds, and as high as rowHeight.
Item {
    id: root

    property string title: ""
    property string systemImage: ""
    // A folder colour name: picks the symbol's hue.
    property string color: "graphite"
    property var tag: null
    default property alias content: holder.data

    // The height of the other tile of its row, so the two stand as high when one holds more.
    property real rowHeight: 0
    readonly property real naturalHeight: Math.max(84, 11 + header.implicitHeight + 5 + holder.childrenRect.height + 10)

    implicitWidth: Math.max(header.implicitWidth, holder.childrenRect.width) + 24
    implicitHeight: Math.max(naturalHeight, rowHeight)

    LFColor { id: hue; builder: LFColor.DeskTinted; light: MenuBarViews.symbolHue(root.color) }
    LFColor { id: headerInk; light: "#55555A"; dark: "#B4B4BA" }

    MenuBarCardSurface {
        objectName: "tileSurface"
        anchors.fill: parent
    }

    RowLayout {
        id: header
        objectName: "tileHeader"
        x: 12
        y: 11
        width: root.width - 24
        spacing: 6

        LFSymbol {
            objectName: "tileSymbol"
            Layout.preferredWidth: 14
            Layout.alignment: Qt.AlignVCenter
            name: root.systemImage
            color: hue.value
            pointSize: 11
            weight: Font.DemiBold
        }
        LFText {
            objectName: "tileTitle"
            Layout.alignment: Qt.AlignVCenter
            size: 11.5
            color: headerInk.value
            text: root.title
        }
        Item {
            objectName: "tileSpacer"
            Layout.fillWidth: true
            Layout.minimumWidth: 4
        }
        Loader {
            objectName: "tileTagSlot"
            Layout.alignment: Qt.AlignVCenter
            active: root.tag !== null && root.tag !== undefined
            visible: active
            sourceComponent: MenuBarTag {
                objectName: "tileTag"
                text: root.tag.text
                tint: root.tag.tint
                ink: root.tag.ink
            }
        }
    }

    Item {
        id: holder
        objectName: "tileContent"
        x: 12
        y: header.y + header.height + 5
        width: root.width - 24
        height: childrenRect.height
    }
}
