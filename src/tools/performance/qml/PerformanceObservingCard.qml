import QtQuick
import Corvane.UI

// Shown on the Performance page until the first measurement is in: an indeterminate progress
// and why measuring takes a moment.
LFCard {
    id: root

    objectName: "observingCard"

    Column {
        width: parent.width
        spacing: 12

        LFProgressView {
            width: parent.width
            progress: null
            label: "Measuring sustained activity"
            scannedItemCount: 0
        }
        Text {
            width: parent.width
            text: "Corvane samples CPU over time so a brief, normal spike does not become a warning."
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.pixelSize: LFTheme.fontCallout
            color: LFTheme.lfSecondaryText
        }
    }
}
