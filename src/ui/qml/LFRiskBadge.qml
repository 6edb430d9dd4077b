import QtQuick
import Corvane.UI

// The badge of a finding's risk: "low", "moderate", "high", "protected" or "unknown".
LFStatusBadge {
    id: badge

    property string risk: "unknown"

    // Green and orange text on their own tint reads below 3:1 in the dark; there the folder
    // colours of the same hue, made for dark backgrounds, carry the text.
    LFColor { id: darkGreen; builder: LFColor.Folder; folder: "green" }
    LFColor { id: darkOrange; builder: LFColor.Folder; folder: "orange" }

    readonly property var look: ({
        "low": { title: "Low", symbol: "checkmark.shield", tint: LFTheme.dark ? darkGreen.value : LFTheme.lfGreen },
        "moderate": { title: "Review", symbol: "eye", tint: LFTheme.dark ? darkOrange.value : LFTheme.lfOrange },
        "high": { title: "High", symbol: "exclamationmark.triangle", tint: LFTheme.systemRed },
        "protected": { title: "Protected", symbol: "lock.shield", tint: LFTheme.systemSecondary },
        "unknown": { title: "Unknown", symbol: "questionmark.diamond", tint: LFTheme.systemSecondary }
    })[risk] ?? ({ title: "Unknown", symbol: "questionmark.diamond", tint: LFTheme.systemSecondary })

    title: look.title
    systemImage: look.symbol
    tint: look.tint
    Accessible.name: "Risk: " + look.title
}
