import QtQuick
import Corvane.UI

// One figure of an app row: the value over its label, both at the trailing edge.
Column {
    id: root

    property string value
    property string label

    spacing: 1

    Text {
        objectName: "metricValue"
        width: root.width
        horizontalAlignment: Text.AlignRight
        text: root.value
        textFormat: Text.PlainText
        font.pixelSize: LFTheme.fontCallout
        font.weight: Font.DemiBold
        color: LFTheme.lfPrimaryText
    }
    Text {
        objectName: "metricLabel"
        width: root.width
        horizontalAlignment: Text.AlignRight
        text: root.label
        textFormat: Text.PlainText
        font.pixelSize: LFTheme.fontCaption - 1
        color: LFTheme.lfSecondaryText
    }
}
