import QtQuick
import QtQuick.Controls
import Corvane.UI
import Corvane.Tools.Duplicates

// One group in the list of the file-by-file review: the file-type chip, the first copy's name
// over the number of copies, and what keeping one copy would free. The selected row sits on a
// card with a red edge; a row under the pointer on a fainter card. Its menu hides the group.
Item {
    id: root

    property duplicateGroup group
    property bool isSelected: false
    // Functions without arguments.
    property var select: function() {}
    property var ignore: function() {}

    readonly property var firstCopy: group.copyCount > 0 ? group.items[0] : null
    readonly property bool isHovered: pointer.containsMouse

    // The hover and selection ease of the Duplicates screens.
    property real hoverAmount: isHovered ? 1 : 0
    Behavior on hoverAmount { NumberAnimation { duration: LFMotion.easeOutDuration; easing.type: Easing.OutQuad } }

    implicitWidth: 320
    implicitHeight: Math.max(chip.height, texts.implicitHeight, wasted.implicitHeight) + 22
    Accessible.role: Accessible.Button
    Accessible.name: names.text + ", " + count.text + ", " + wasted.text
    Accessible.onPressAction: root.select()

    LFColor { id: accentRed; builder: LFColor.DeskTinted; light: "#C2402B" }

    Rectangle {
        objectName: "rowBackground"
        anchors.fill: parent
        radius: 14
        color: root.isSelected ? LFTheme.lfCard
             : Qt.rgba(LFTheme.lfCard.r, LFTheme.lfCard.g, LFTheme.lfCard.b, 0.55 * root.hoverAmount)
        border.width: 1.5
        border.color: root.isSelected ? accentRed.value : "transparent"
    }

    LFClickArea {
        id: pointer
        objectName: "rowPointer"
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        focusRingRadius: 14
        // Inside the row: the list clips at its edges.
        focusRingGap: -1
        Accessible.ignored: true
        onClicked: mouse => {
            if (mouse.button === Qt.RightButton)
                root.openMenu()
        }
        onActivated: root.select()
    }

    DuplicateExtensionChip {
        id: chip
        objectName: "rowChip"
        x: 14
        anchors.verticalCenter: parent.verticalCenter
        fileExtension: root.firstCopy ? root.firstCopy.pathExtension : ""
    }

    Column {
        id: texts
        x: chip.x + chip.width + 12
        width: Math.max(0, wasted.x - 6 - x)
        anchors.verticalCenter: parent.verticalCenter
        spacing: 1

        LFText {
            id: names
            objectName: "rowName"
            width: parent.width
            text: root.group.displayName || "Duplicate item"
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideMiddle
            size: 13
            weight: Font.DemiBold
            color: LFTheme.lfPrimaryText
        }
        LFText {
            id: count
            objectName: "rowCopies"
            width: parent.width
            text: DuplicateViews.copiesText(root.group)
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            size: 11.5
            color: LFTheme.lfSecondaryText
        }
    }

    LFText {
        id: wasted
        objectName: "rowWasted"
        x: root.width - 14 - width
        anchors.verticalCenter: parent.verticalCenter
        text: LFToolPage.sizeText(root.group.wastedBytes || 0)
        textFormat: Text.PlainText
        family: LFTheme.monoFamily
        size: 12.5
        color: LFTheme.lfPrimaryText
    }

    // The context menu, built on first use: a list makes a row for every group it shows.
    property Menu menu: null

    function openMenu() {
        if (!menu)
            menu = menuComponent.createObject(root)
        menu.popup()
    }

    Component {
        id: menuComponent

        Menu {
            objectName: "rowMenu"

            MenuItem {
                objectName: "ignoreGroup"
                text: "Ignore This Group"
                onTriggered: root.ignore()
            }
        }
    }
}
