import QtQuick
import Corvane.UI
import Corvane.Tools.Junk

// The tile of a junk category: a rounded square with the category's gradient, toned by the
// desk, its white symbol, and a shadow that stays 4 points soft and 3 down at any size. The
// row beside it names the category, so the tile is hidden from accessibility.
Item {
    id: root

    // A JunkCleanupViewModel.Category.
    property int category: 0
    property real size: 32

    implicitWidth: size
    implicitHeight: size
    width: size
    height: size
    Accessible.ignored: true

    LFColor {
        id: topColor
        builder: LFColor.DeskTinted
        light: JunkCategoryArt.top(root.category)
    }
    LFColor {
        id: bottomColor
        builder: LFColor.DeskTinted
        light: JunkCategoryArt.bottom(root.category)
    }

    LFShadow {
        objectName: "tileShadow"
        anchors.fill: parent
        cornerRadius: tile.radius
        radius: 4
        offsetY: 3
        color: Qt.rgba(0, 0, 0, 0.18)
    }
    Rectangle {
        id: tile
        objectName: "tile"
        anchors.fill: parent
        radius: 0.24 * root.size
        gradient: Gradient {
            GradientStop { position: 0; color: topColor.value }
            GradientStop { position: 1; color: bottomColor.value }
        }
    }
    LFSymbol {
        objectName: "tileSymbol"
        anchors.centerIn: parent
        name: JunkCategoryArt.symbol(root.category)
        pointSize: 0.42 * root.size
        weight: Font.DemiBold
        color: "white"
    }
}
