import QtQuick
import Corvane.UI

// The failure card of a page, with its retry button.
LFCard {
    id: card

    property string title: ""
    property string message: ""
    signal retry()

    Column {
        width: parent.width
        spacing: 14

        LFSymbol {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "exclamationmark.triangle"
            pointSize: LFTheme.fontLargeTitle
            color: LFTheme.lfOrange
        }
        Text {
            width: parent.width
            text: card.title
            textFormat: Text.PlainText
            font.pixelSize: LFTheme.fontTitle3
            font.weight: Font.DemiBold
            color: LFTheme.lfPrimaryText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        Text {
            width: parent.width
            // Failure sentences can name paths and other outside text: never markup.
            text: card.message
            textFormat: Text.PlainText
            font.pixelSize: LFTheme.fontBody
            color: LFTheme.lfSecondaryText
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
        }
        LFPrimaryButton {
            objectName: "tryAgain"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Try Again"
            systemImage: "arrow.clockwise"
            onClicked: card.retry()
        }
    }
}
