/*
 * Decides whether the owner of a junk item counts as running. Identifiers are compared ignoring
 * case, first directly and by dotted prefix, then by the application that canonicalOwnerIdentifier
 * folds them into. Developer tools have no such application and take part in the direct comparison
 * alone.
 */
#include "tools/junk/JunkCleanupService.h"

#include <array>

namespace corvane {

namespace {

// Applications whose helpers, profiles and updaters are named below their own identifier.
const std::array<QString, 13>& knownApplicationIdentifiers()
{
    static const std::array<QString, 13> identifiers{
        QStringLiteral("ai.krisp.krispMac"),         QStringLiteral("com.anthropic.claudefordesktop"),
        QStringLiteral("com.brave.Browser"),         QStringLiteral("com.google.Chrome"),
        QStringLiteral("com.google.antigravity"),    QStringLiteral("com.hnc.Discord"),
        QStringLiteral("com.microsoft.VSCode"),      QStringLiteral("com.microsoft.edgemac"),
        QStringLiteral("com.openai.codex"),          QStringLiteral("com.operasoftware.Opera"),
        QStringLiteral("com.tinyspeck.slackmacgap"), QStringLiteral("company.thebrowser.Browser"),
        QStringLiteral("org.mozilla.firefox"),
    };
    return identifiers;
}

// Developer tools own caches but are never folded into an application.
const QSet<QString>& developerToolIdentifiers()
{
    static const QSet<QString> identifiers{
        QStringLiteral("com.apple.CoreDevice.CoreDeviceService"),
        QStringLiteral("com.apple.mediaanalysisd"),
        QStringLiteral("org.llvm.clang"),
        QStringLiteral("org.swift.swiftpm"),
    };
    return identifiers;
}

// `lowercased` begins with `prefix` followed by a ".".
bool isBelow(const QString& lowercased, const QString& prefix)
{
    // The size test comes first because at() must not read past the end. The dot keeps
    // "com.google.chromecast" from counting as below "com.google.chrome".
    return lowercased.size() > prefix.size() && lowercased.startsWith(prefix)
        && lowercased.at(prefix.size()) == QLatin1Char('.');
}

std::optional<QString> lowercasedCanonical(const QString& identifier)
{
    // Needs the identifier in its original spelling: the developer tool check is case-sensitive,
    // and "com.apple.CoreDevice.CoreDeviceService" in lower case would slip past it.
    std::optional<QString> canonical = JunkCleanupService::canonicalOwnerIdentifier(identifier);
    if (canonical)
        *canonical = canonical->toLower();
    return canonical;
}

} // namespace

std::optional<QString> JunkCleanupService::canonicalOwnerIdentifier(const QString& identifier)
{
    if (developerToolIdentifiers().contains(identifier))
        return std::nullopt;
    const QString lowercased = identifier.toLower();
    // "com.google.Chrome.helper" gives "com.google.Chrome", in the spelling of the list. No entry
    // lies below another, so their order does not matter. An identifier that matches none comes
    // back unchanged.
    for (const QString& known : knownApplicationIdentifiers()) {
        const QString knownLowercased = known.toLower();
        if (lowercased == knownLowercased || isBelow(lowercased, knownLowercased))
            return known;
    }
    return identifier;
}

bool JunkCleanupService::ownerIsRunning(const std::optional<QString>& owner,
                                        const QSet<QString>& runningBundleIdentifiers)
{
    if (!owner)
        return false;
    const QString ownerLowercased = owner->toLower();
    const std::optional<QString> ownerCanonical = lowercasedCanonical(*owner);
    for (const QString& running : runningBundleIdentifiers) {
        const QString runningLowercased = running.toLower();
        // Both directions count: a running helper below the owner, and a running application above
        // an owner that names one of its parts.
        if (runningLowercased == ownerLowercased || isBelow(runningLowercased, ownerLowercased)
            || isBelow(ownerLowercased, runningLowercased))
            return true;
        // Catches siblings, such as "com.google.Chrome.a" and "com.google.Chrome.b". The test of
        // ownerCanonical is needed because two empty optionals compare equal, which would make one
        // developer tool match another.
        if (ownerCanonical && ownerCanonical == lowercasedCanonical(running))
            return true;
    }
    return false;
}

bool JunkCleanupService::ownerIsRunning(const std::optional<QString>& owner,
                                        const RunningBundleIdentifierSnapshot& runningBundleIdentifiers)
{
    // Without a snapshot nothing is known, so any named owner counts as running. An empty snapshot
    // differs: it says that nothing runs.
    if (!runningBundleIdentifiers)
        return owner.has_value();
    return ownerIsRunning(owner, *runningBundleIdentifiers);
}

} // namespace corvane
