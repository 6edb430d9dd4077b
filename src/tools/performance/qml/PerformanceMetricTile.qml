import QtQuick
import QtQuick.Layouts
import Corvane.UI
import Corvane.Tools.Performance

// One metric tile of the Performance page: the symbol in the tile's tint, the figure, what it
// measures and where it comes from.
LFCard {
    id: root

    required property string title
    required property string symbol
    required property string value
    // A PerformanceOverviewModel.Tint.
    required property int tint
    required property string detail

    PerformanceTintColor {
        id: tintColour
        tint: root.tint
    }

    ColumnLayout {
        width: parent.width
        spacing: 10

        LFSymbol {
            objectName: "tileSymbol"
            name: root.symbol
            pointSize: LFTheme.fontTitle2
            color: tintColour.value
        }
        Text {
            objectName: "tileValue"
            Layout.fillWidth: true
            text: root.value
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            // Shrinks to three quarters before it is cut.
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 19
            font.pixelSize: 25
            font.weight: Font.DemiBold
            color: LFTheme.lfPrimaryText
        }
        Text {
            objectName: "tileTitle"
            Layout.fillWidth: true
            text: root.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: LFTheme.fontBody
            font.weight: Font.DemiBold
            color: LFTheme.lfPrimaryText
        }
        Text {
            objectName: "tileDetail"
            Layout.fillWidth: true
            text: root.detail
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            font.pixelSize: LFTheme.fontCaption
            color: LFTheme.lfSecondaryText
        }
    }
}
