import QtQuick
import Corvane.UI

// A sentence standing in a tile's chart area: whole, wrapping onto as many lines as it takes, the
// area growing past its usual height for a long one.
Item {
    id: root

    property string text

    implicitHeight: noteText.implicitHeight

    LFColor { id: grey; light: "#55555A"; dark: "#B4B4BA" }

    Text {
        id: noteText
        objectName: "statusTileNoteText"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        color: grey.value
        font.pointSize: LFToolPage.pointSize(12.5)
    }
}
