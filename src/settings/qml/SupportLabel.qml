import QtQuick
import Corvane.UI

// A small caption above a part of a support sheet.
LFText {
    size: 11
    weight: Font.DemiBold
    color: LFTheme.lfSecondaryText
}
