import QtQuick
import QtQuick.Controls
import Corvane.Tools.VevirOduz

// The context menu of a map item: the way to the tool that clears it, when the item has a
// route that may be followed now, then "Show in Finder". The placer sets item before popping
// it up.
Menu {
    id: root

    property var item: null
    property var canHandOff: function(item) { return false }
    property var handOff: function(item) {}

    readonly property string route: item ? (item.handoff || "") : ""
    readonly property bool offersHandOff: route.length > 0 && root.canHandOff(item) === true

    MenuItem {
        objectName: "handOffEntry"
        text: SpaceMapItems.handOffEntryTitle(root.route)
        visible: root.offersHandOff
        height: visible ? implicitHeight : 0
        onTriggered: root.handOff(root.item)
    }
    MenuSeparator {
        objectName: "handOffDivider"
        visible: root.offersHandOff
        height: visible ? implicitHeight : 0
    }
    MenuItem {
        objectName: "showInFileManager"
        text: "Show in Finder"
        onTriggered: SpaceMapItems.reveal(root.item)
    }
}
