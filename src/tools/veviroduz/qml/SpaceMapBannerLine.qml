import QtQuick
import Corvane.UI

// One line of a notice: a symbol in its tint and the text beside it, lines kept as written.
Row {
    id: root

    property string symbol
    property color tint
    property string text

    spacing: 6

    LFSymbol {
        name: root.symbol
        color: root.tint
        pointSize: LFTheme.fontCaption
        y: 1
    }
    Text {
        objectName: "bannerText"
        width: Math.max(0, root.width - x)
        text: root.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: LFTheme.lfPrimaryText
        font.pixelSize: LFTheme.fontCaption
        font.weight: Font.Medium
    }
}
