#include "tools/applications/DeterministicApplicationOwnershipResolver.h"

#include "cleanup/StandardizedPath.h"
#include "tools/applications/ApplicationFileCandidate.h"
#include "tools/applications/InstalledApplicationDescriptor.h"
#include "tools/applications/NameSuffix.h"

#include <QSet>

namespace corvane {

namespace {

using Evidence = ApplicationOwnershipEvidence;
using Category = ApplicationDataCategory;

enum class Match : std::uint8_t {
    bundleIdentifier, // NAME is one of the identifiers
    groupIdentifier, // NAME is one of the groups
    bundleIdentifierWithSuffix, // NAME is one of the identifiers followed by the suffix
    bundleIdentifierOptionalSuffix, // the same, or NAME itself when it has no such suffix
};

struct OwnershipRule {
    const char16_t* folder;
    Match match;
    const char* suffix;
    bool onlyDirectlyInside; // the place itself, not something deeper in it
    std::optional<Category> category; // none: group evidence
};

// Tried in order, the first that holds decides. A rule not limited to the place itself also
// holds for anything deeper, which gets the folder's evidence.
constexpr OwnershipRule rules[] = {
    {u"Containers", Match::bundleIdentifier, "", false, Category::container},
    {u"Group Containers", Match::groupIdentifier, "", false, std::nullopt},
    {u"Caches", Match::bundleIdentifier, "", false, Category::cache},
    {u"Application Support", Match::bundleIdentifier, "", false, Category::applicationSupport},
    {u"Preferences", Match::bundleIdentifierWithSuffix, ".plist", true, Category::preferences},
    {u"Saved Application State", Match::bundleIdentifierWithSuffix, ".savedState", true, Category::savedState},
    {u"WebKit", Match::bundleIdentifier, "", false, Category::webKit},
    {u"HTTPStorages", Match::bundleIdentifier, "", false, Category::httpStorage},
    {u"HTTPStorages", Match::bundleIdentifierWithSuffix, ".binarycookies", true, Category::httpStorage},
    {u"Cookies", Match::bundleIdentifierOptionalSuffix, ".binarycookies", true, Category::cookies},
    {u"Logs", Match::bundleIdentifier, "", false, Category::logs},
    {u"Application Scripts", Match::bundleIdentifier, "", false, Category::applicationScripts},
    {u"Application Scripts", Match::groupIdentifier, "", false, std::nullopt},
    {u"LaunchAgents", Match::bundleIdentifierWithSuffix, ".plist", true, Category::launchAgent},
};

bool matches(const OwnershipRule& rule, const QString& name, const QSet<QString>& identifiers,
             const QSet<QString>& groups)
{
    const QLatin1String suffix(rule.suffix);
    switch (rule.match) {
    case Match::bundleIdentifier:
        return identifiers.contains(name);
    case Match::groupIdentifier:
        return groups.contains(name);
    case Match::bundleIdentifierWithSuffix: {
        const std::optional<QString> identifier = nameWithoutSuffix(name, suffix);
        return identifier && identifiers.contains(*identifier);
    }
    case Match::bundleIdentifierOptionalSuffix:
        return identifiers.contains(nameWithoutSuffix(name, suffix).value_or(name));
    }
    return false;
}

} // namespace

ApplicationOwnershipEvidence
DeterministicApplicationOwnershipResolver::evidence(const ApplicationFileCandidate& candidate,
                                                    const InstalledApplicationDescriptor& application) const
{
    const QString path = standardizedPath(candidate.url);
    if (path == standardizedPath(application.bundleURL))
        return Evidence::applicationBundle();

    const QStringList components = pathComponents(path);
    const qsizetype library = components.lastIndexOf(QStringLiteral("Library"));
    // The folder and the name inside it must both follow "Library".
    if (library < 0 || components.size() - library - 1 < 2)
        return Evidence::none();
    const qsizetype followingCount = components.size() - library - 1;
    const QString& first = components.at(library + 1);
    const QString& name = components.at(library + 2);

    QSet<QString> identifiers = application.relatedBundleIdentifiers;
    identifiers.insert(application.bundleIdentifier);

    for (const OwnershipRule& rule : rules) {
        if (first != QStringView(rule.folder) || (rule.onlyDirectlyInside && followingCount != 2))
            continue;
        if (!matches(rule, name, identifiers, application.applicationGroupIdentifiers))
            continue;
        return rule.category ? Evidence::exactBundleIdentifier(*rule.category)
                             : Evidence::exactApplicationGroupIdentifier();
    }
    return Evidence::none();
}

} // namespace corvane
