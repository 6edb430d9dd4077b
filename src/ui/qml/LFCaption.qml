import QtQuick
import Corvane.UI

// The caption style of results headings and the results desk: 11-point medium monospaced
// capitals tracked 1.1 apart, in the tertiary text colour. Whatever case the text is given
// in, it is drawn in capitals.
Text {
    textFormat: Text.PlainText
    color: LFTheme.lfTertiaryText
    font.family: LFTheme.monoFamily
    font.pixelSize: 11
    font.weight: Font.Medium
    font.letterSpacing: 1.1
    font.capitalization: Font.AllUppercase
}
