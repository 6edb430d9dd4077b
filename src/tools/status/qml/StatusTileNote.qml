import QtQuick
import Corvane.UI

// A short sentence standing in a tile's chart area, at most two lines.
Item {
    id: root

    property string text

    LFColor { id: grey; light: "#55555A"; dark: "#B4B4BA" }

    Text {
        objectName: "statusTileNoteText"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        maximumLineCount: 2
        elide: Text.ElideRight
        color: grey.value
        font.pointSize: LFToolPage.pointSize(12.5)
    }
}
