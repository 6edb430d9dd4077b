import QtQuick
import Corvane.UI

// The badge of a finding's risk: "low", "moderate", "high", "protected" or "unknown".
LFStatusBadge {
    id: badge

    property string risk: "unknown"

    readonly property var look: ({
        "low": { title: "Low", symbol: "checkmark.shield", tint: LFTheme.lfGreen },
        "moderate": { title: "Review", symbol: "eye", tint: LFTheme.lfOrange },
        "high": { title: "High", symbol: "exclamationmark.triangle", tint: LFTheme.systemRed },
        "protected": { title: "Protected", symbol: "lock.shield", tint: LFTheme.systemSecondary },
        "unknown": { title: "Unknown", symbol: "questionmark.diamond", tint: LFTheme.systemSecondary }
    })[risk] ?? ({ title: "Unknown", symbol: "questionmark.diamond", tint: LFTheme.systemSecondary })

    title: look.title
    systemImage: look.symbol
    tint: look.tint
    Accessible.name: "Risk: " + look.title
}
