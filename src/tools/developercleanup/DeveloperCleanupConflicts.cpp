/*
 * Works out which apps stand in the way of a cleanup, which of them is running and what to call
 * it. conflictingBundleIdentifiers collects candidates from the built-in rules and the location
 * catalogue, firstRunningBundleIdentifier picks one from such a set, and applicationName turns an
 * identifier into words for a sentence.
 */
#include "tools/developercleanup/DeveloperCleanupConflicts.h"

#include "cleanup/rules/BundledRuleProvider.h"
#include "cleanup/rules/DeveloperQuickScanCatalog.h"
#include "platform/apps/ApplicationLocator.h"
#include "platform/foundation/PathText.h"

#include <QFileInfo>

#include <algorithm>

namespace corvane {

QSet<QString> conflictingBundleIdentifiers(DeveloperCleanupCategory category,
                                           const std::optional<QString>& relativePathPrefix)
{
    QSet<QString> identifiers;
    const QString rule = ruleIdentifier(category);
    for (const CleanupRule& candidate : BundledRuleProvider::builtInRules()) {
        if (candidate.ruleIdentifier == rule) {
            for (const QString& identifier : candidate.processConflictBundleIdentifiers)
                identifiers.insert(identifier);
            break;
        }
    }
    // Without a place only the rule's apps are returned, so the owner of a single location is not
    // added for the whole category.
    if (!relativePathPrefix)
        return identifiers;
    for (const auto& location : DeveloperQuickScanCatalog::locations()) {
        if (location.category != category)
            continue;
        // The added slash keeps the match on whole folder names: a location at Caches/Foo covers
        // Caches/Foo/a but not Caches/Foobar. Letter case must match here.
        if (*relativePathPrefix == location.relativePath
            || relativePathPrefix->startsWith(location.relativePath + u'/')) {
            if (location.ownerBundleIdentifier)
                identifiers.insert(*location.ownerBundleIdentifier);
            // The first match in catalogue order ends the search, even when it has no owner.
            break;
        }
    }
    return identifiers;
}

std::optional<QString> firstRunningBundleIdentifier(const QSet<QString>& identifiers, const QSet<QString>& running)
{
    // Sets have no fixed order, so sorting makes the same app win each time. The result keeps the
    // spelling from identifiers, not the running set's.
    QStringList sorted(identifiers.begin(), identifiers.end());
    std::sort(sorted.begin(), sorted.end());
    QSet<QString> runningFolded;
    for (const QString& identifier : running)
        runningFolded.insert(identifier.toCaseFolded());
    for (const QString& identifier : sorted) {
        if (runningFolded.contains(identifier.toCaseFolded()))
            return identifier;
    }
    return std::nullopt;
}

QString applicationName(const QString& bundleIdentifier, const ApplicationLocator& locator)
{
    // These fixed names need no installed bundle, so they hold even when the locator finds
    // nothing.
    if (bundleIdentifier == QLatin1String("com.apple.dt.Xcode"))
        return QStringLiteral("Xcode");
    if (bundleIdentifier == QLatin1String("com.apple.iphonesimulator"))
        return QStringLiteral("Simulator");
    if (const auto path = locator.bundlePath(bundleIdentifier)) {
        QString name = shownPathText(QFileInfo(*path).fileName());
        if (name.endsWith(QLatin1String(".app"), Qt::CaseInsensitive))
            name.chop(4);
        if (!name.isEmpty())
            return name;
    }
    return QStringLiteral("Its app");
}

QString applicationName(const QString& bundleIdentifier)
{
    return applicationName(bundleIdentifier, ApplicationLocator::standard());
}

} // namespace corvane
