import QtQuick
import Corvane.UI
import Corvane.UI.Remove

// The compact method area of the remove dialog: a one-line sentence of what happens to the
// items with a link to switch, or, when only deletion is possible, a statement saying so.
Item {
    id: root

    // The LFRemoveDialog this line belongs to.
    property QtObject dialog

    readonly property bool statement: dialog !== null && dialog.compactForm !== LFRemoveDialogModel.CompactForm.Switch

    implicitHeight: Math.max(icon.implicitHeight, line.implicitHeight)

    LFColor {
        id: greyText
        light: "#55555A"
        dark: "#B4B4BA"
    }
    LFColor {
        id: blue
        light: "#1C47A0"
        dark: "#8DB4F5"
    }
    LFColor {
        id: green
        light: "#0F5A36"
        dark: "#74BB97"
    }
    LFColor {
        id: checkGreen
        builder: LFColor.DeskTinted
        light: "#167A47"
    }

    function escaped(text) {
        return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
    }

    LFSymbol {
        id: icon
        x: 2
        y: Math.max(0, (line.font.pixelSize * 1.2 - height) / 2)
        name: root.statement ? "checkmark.circle.fill" : (root.dialog && root.dialog.deleting ? "bolt.fill" : "trash")
        pointSize: root.statement ? 12 : 11
        weight: Font.DemiBold
        color: root.statement ? checkGreen.value : (root.dialog && root.dialog.deleting ? blue.value : green.value)
    }

    Text {
        id: line
        objectName: "methodLineText"
        anchors.left: icon.right
        anchors.leftMargin: 6
        anchors.right: parent.right
        anchors.rightMargin: 2
        textFormat: Text.StyledText
        wrapMode: Text.Wrap
        font.pixelSize: 12
        color: greyText.value
        linkColor: LFTheme.lfLink
        text: !root.dialog ? ""
            : root.statement ? "<b>Deleted now. </b>" + root.escaped(root.dialog.deleteStatement)
            : root.dialog.choiceLineMarkup
        // Every link stays inside the dialog: the switch link switches, nothing is ever opened.
        onLinkActivated: (link) => root.dialog.followLink(link)

        Accessible.role: root.statement ? Accessible.StaticText : Accessible.Link
        Accessible.name: !root.dialog ? "" : root.statement ? "Deleted now. " + root.dialog.deleteStatement
            : root.dialog.choiceSentence
        Accessible.description: root.dialog && !root.statement ? root.dialog.switchLinkText : ""
        Accessible.onPressAction: if (root.dialog && !root.statement) root.dialog.switchMethod()

        // Tab reaches the switch link too: Space, Return or Enter follows it. Only Tab gives the
        // line the focus, so the outline shows whenever it has it.
        activeFocusOnTab: root.dialog !== null && !root.statement
        Keys.onSpacePressed: root.dialog.switchMethod()
        Keys.onReturnPressed: root.dialog.switchMethod()
        Keys.onEnterPressed: root.dialog.switchMethod()

        LFFocusRing {
            cornerRadius: 4
            shown: line.activeFocus
        }

        HoverHandler {
            cursorShape: line.hoveredLink.length > 0 ? Qt.PointingHandCursor : Qt.ArrowCursor
        }
    }
}
