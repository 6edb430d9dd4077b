import QtQuick
import Corvane.UI

// One line of a settings card: a title with an optional explanation (and size after it) on the
// left, the row's control on the right. An empty detail shows nothing under the title, even
// with a size.
Item {
    id: root

    property string title: ""
    property string detail: ""
    property string size: ""
    property bool indented: false
    // One element for assistive technology; rows whose control offers several choices pass
    // false so each stays reachable.
    property bool combinesForAccessibility: true
    default property alias control: controlSlot.data

    readonly property string sizePart: size.length > 0 ? " \u00B7 " + size : ""

    width: parent ? parent.width : implicitWidth
    implicitHeight: Math.max(texts.implicitHeight, controlSlot.implicitHeight) + 24
    Accessible.name: combinesForAccessibility ? (detail.length > 0 ? title + ", " + detail + sizePart : title) : ""
    Accessible.role: combinesForAccessibility ? Accessible.StaticText : Accessible.NoRole

    Column {
        id: texts
        x: root.indented ? 26 : 0
        // At least 8 between the texts and the control, plus the row's spacing of 14.
        width: Math.max(0, root.width - x - (controlSlot.width > 0 ? controlSlot.width + 22 : 0))
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        LFText {
            objectName: "settingsRowTitle"
            width: parent.width
            size: 13.5
            text: root.title
            color: LFTheme.lfPrimaryText
            weight: root.indented ? Font.Medium : Font.DemiBold
            wrapMode: Text.Wrap
            Accessible.ignored: root.combinesForAccessibility
        }
        // The detail at 12 and the size part at 11.5 in the monospaced face, as one paragraph
        // that wraps as a whole. Fonts come in whole pixels only, so the paragraph is laid out
        // at twice its size and drawn at half.
        Item {
            objectName: "settingsRowDetail"
            readonly property alias text: explanation.text
            visible: root.detail.length > 0
            width: parent.width
            height: explanation.implicitHeight / 2
            Accessible.ignored: root.combinesForAccessibility

            Text {
                id: explanation
                width: parent.width * 2
                scale: 0.5
                transformOrigin: Item.TopLeft
                textFormat: Text.RichText
                // The size is held to the explanation's last word by spaces that never break,
                // so a line that has no room for it takes the word along, never the size alone.
                text: root.detail.length === 0 ? "" : root.escaped(root.detail) + (root.size.length > 0
                    ? "<span style=\"font-family:'" + LFTheme.monoFamily + "'; font-size:23px; font-weight:400\">"
                        + root.escaped(root.sizePart).replace(/ /g, "\u00A0") + "</span>"
                    : "")
                color: LFTheme.lfSecondaryText
                font.pixelSize: 24
                wrapMode: Text.Wrap
            }
        }
    }

    Row {
        id: controlSlot
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10
    }

    function escaped(text) {
        return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
    }
}
