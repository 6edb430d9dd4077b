import QtQuick
import Corvane.UI

// A card with one figure: symbol, value, title and detail.
LFCard {
    id: card

    property string title: ""
    property string value: ""
    property string detail: ""
    property string systemImage: ""
    property color tint: LFTheme.lfAccent

    Column {
        width: parent.width
        spacing: 14

        LFSymbol {
            name: card.systemImage
            color: card.tint
            pointSize: LFTheme.fontTitle2
        }
        Text {
            text: card.value
            font.pixelSize: 26
            font.weight: Font.Medium
            font.family: LFTheme.monoFamily
            color: LFTheme.lfPrimaryText
        }
        Column {
            width: parent.width
            spacing: 3

            Text {
                width: parent.width
                text: card.title
                font.pixelSize: LFTheme.fontBody
                font.weight: Font.DemiBold
                color: LFTheme.lfPrimaryText
                elide: Text.ElideRight
            }
            Text {
                width: parent.width
                text: card.detail
                font.pixelSize: LFTheme.fontCaption
                color: LFTheme.lfSecondaryText
                wrapMode: Text.Wrap
            }
        }
    }
}
