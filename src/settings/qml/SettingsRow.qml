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
    property bool combinesForAccessibility: true
    default property alias control: controlSlot.data

    width: parent ? parent.width : implicitWidth
    implicitHeight: Math.max(texts.implicitHeight, controlSlot.implicitHeight) + 24
    Accessible.name: combinesForAccessibility ? (detail.length > 0 ? title + ", " + detail : title) : ""
    Accessible.role: combinesForAccessibility ? Accessible.StaticText : Accessible.NoRole

    Column {
        id: texts
        x: root.indented ? 26 : 0
        // At least 8 between the texts and the control, plus the row's spacing of 14.
        width: Math.max(0, root.width - x - (controlSlot.width > 0 ? controlSlot.width + 22 : 0))
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        Text {
            width: parent.width
            text: root.title
            color: LFTheme.lfPrimaryText
            font.pixelSize: 14
            font.weight: root.indented ? Font.Medium : Font.DemiBold
            wrapMode: Text.Wrap
        }
        Text {
            objectName: "settingsRowDetail"
            width: parent.width
            visible: root.detail.length > 0
            textFormat: Text.StyledText
            text: root.detail.length === 0 ? "" : root.escaped(root.detail) + (root.size.length > 0
                ? "<span style=\"font-family:'" + LFTheme.monoFamily + "'; font-size:11px\"> \u00B7 "
                    + root.escaped(root.size) + "</span>"
                : "")
            color: LFTheme.lfSecondaryText
            font.pixelSize: 12
            wrapMode: Text.Wrap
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
