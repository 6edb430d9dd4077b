/*
 * Decides whose junk a path is, which category it falls in and how its findings are grouped on
 * screen. The facts of a folder are computed once by makeDirectoryFacts and then reused for each
 * entry, so browserOwner need only search the short stretch where path and entry name meet. Name
 * matching works on lower-cased text, which relies on the markers and name tables being lower-case
 * too. Nothing here changes shared state; the tables are only read.
 */
#include "tools/junk/JunkClassification.h"

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/PathText.h"
#include "tools/junk/DirectoryFacts.h"
#include "tools/junk/JunkCleanupService.h"
#include "tools/junk/JunkNameLists.h"
#include "tools/junk/JunkPaths.h"
#include "tools/junk/ScanTarget.h"

namespace corvane::junk {

namespace {

bool containsAnyMarker(const QString& lowercasedText, const BrowserSignature& signature)
{
    for (const QString& marker : signature.markers) {
        if (lowercasedText.contains(marker))
            return true;
    }
    return false;
}

bool isDiagnosticFolderName(const QString& lowercasedName)
{
    return lowercasedName == QLatin1String("diagnosticreports") || lowercasedName == QLatin1String("crashreporter");
}

const QString& ownBundleIdentifierLowercased()
{
    // Computed on the first call and kept; the language runs a local static's initialiser once
    // even when several threads arrive together.
    static const QString identifier = AppPaths::bundleIdentifier().toLower();
    return identifier;
}

QString sharedCacheSubtitle(JunkCleanupCategory category)
{
    switch (category) {
    case JunkCleanupCategory::browserCaches:
        return QStringLiteral("Browser cache");
    case JunkCleanupCategory::developerCaches:
        return QStringLiteral("Developer tool cache");
    default:
        return QStringLiteral("Application cache");
    }
}

} // namespace

DirectoryFacts makeDirectoryFacts(const QStringList& components, const ScanTarget& target)
{
    DirectoryFacts facts;
    facts.components = components;
    QStringList lowered;
    lowered.reserve(components.size());
    // One pass fills both the lowered path and the diagnostic flag; a diagnostic folder at any
    // depth marks everything below it.
    for (const QString& component : components) {
        lowered.append(component.toLower());
        facts.isDiagnostic = facts.isDiagnostic || isDiagnosticFolderName(lowered.constLast());
    }
    facts.lowercasedPath = lowered.join(QLatin1Char('/'));
    // An empty path means the entries lie directly in the target root; the matches then stay false
    // and browserOwner judges by the entry's name alone.
    if (!facts.lowercasedPath.isEmpty()) {
        const auto& signatures = browserSignatures();
        for (std::size_t row = 0; row < signatures.size(); ++row)
            facts.browserMatches[row] = containsAnyMarker(facts.lowercasedPath, signatures[row]);
    }
    // The owner of a container belongs to the target, not to the folder, so one verdict serves all
    // entries. It may still be none here, when the owner is protected.
    if (target.kind == ScanTargetKind::containerCache)
        facts.containerClassification = classifyContainer(target.ownerBundleIdentifier, target.root);
    return facts;
}

std::optional<Classification> classifyContainer(const QString& owner, const QString& allowedRoot)
{
    const std::optional<QString> browser = browserOwner(QStringList{owner});
    // The browser test has to come first: an owner starting with "com.apple." that matches a
    // browser marker is kept, where the protection rule alone would drop it.
    if (!browser && isProtectedOwnerName(owner))
        return std::nullopt;
    JunkCleanupCategory category = JunkCleanupCategory::applicationCaches;
    // Wins over a browser match, but is reached only by owners that passed the protection test
    // above.
    if (owner.toLower().contains(QLatin1String("coredevice")))
        category = JunkCleanupCategory::developerCaches;
    else if (browser)
        category = JunkCleanupCategory::browserCaches;
    return Classification{category, owner, allowedRoot};
}

std::optional<QString> browserOwner(const QStringList& components)
{
    const QString joined = components.join(QLatin1Char('/')).toLower();
    // The first matching signature wins, so the table's order settles a text that holds the
    // markers of two browsers.
    for (const BrowserSignature& signature : browserSignatures()) {
        if (containsAnyMarker(joined, signature))
            return signature.bundleIdentifier;
    }
    return std::nullopt;
}

std::optional<QString> browserOwner(const DirectoryFacts& facts, const QString& leafName)
{
    QString boundary = leafName.toLower();
    // Matches wholly inside the path are already in browserMatches. One that reaches past it uses
    // at least one character after the path, so with a longest marker of 10 characters the last 9
    // of the path are enough.
    if (!facts.lowercasedPath.isEmpty())
        boundary = facts.lowercasedPath.right(longestBrowserMarkerLength() - 1) + QLatin1Char('/') + boundary;
    const auto& signatures = browserSignatures();
    for (std::size_t row = 0; row < signatures.size(); ++row) {
        if (facts.browserMatches[row] || containsAnyMarker(boundary, signatures[row]))
            return signatures[row].bundleIdentifier;
    }
    return std::nullopt;
}

std::optional<QString> cacheFolderOwner(const QString& folderName)
{
    const auto known = cacheFolderOwners().constFind(folderName.toLower());
    if (known != cacheFolderOwners().constEnd())
        return *known;
    // The known folders were tried first, so a dotted name in the table gets its listed owner.
    // Other dotted names, such as "com.example.tool", are returned in their own spelling.
    if (folderName.contains(QLatin1Char('.')))
        return folderName;
    return std::nullopt;
}

bool isProtectedOwnerName(const QString& folderName)
{
    const QString name = folderName.toLower();
    // Exceptions are tested before the rest, since an excepted name may also begin with
    // "com.apple.".
    if (protectedOwnerExceptions().contains(name))
        return false;
    return protectedOwnerNames().contains(name) || name.startsWith(QLatin1String("com.apple."))
        || name == ownBundleIdentifierLowercased();
}

QString applicationDisplayName(const std::optional<QString>& bundleIdentifier, const QString& fallback)
{
    if (!bundleIdentifier)
        return fallback;
    return knownApplicationNames().value(*bundleIdentifier, fallback);
}

GroupMetadata groupMetadata(const QString& groupName, const QString& itemURL, const ScanTarget& target,
                            const Classification& classification)
{
    if (target.kind == ScanTargetKind::brokenLoginItems) {
        // Each broken login item forms a group of its own, keyed by its path, so two items with
        // the same file name stay apart.
        const QString path = standardizedPath(itemURL);
        return {path, shownPathText(deletingPathExtension(path.section(QLatin1Char('/'), -1))),
                QStringLiteral("Broken login item"), std::nullopt};
    }

    GroupMetadata metadata;
    std::optional<QString> identity;
    if (const std::optional<QString>& owner = classification.ownerBundleIdentifier) {
        const std::optional<QString> canonical = JunkCleanupService::canonicalOwnerIdentifier(*owner);
        // Owners that share a canonical identifier fall into one group. An owner without one still
        // groups under its own identifier, but gets no icon.
        identity = canonical ? canonical : owner;
        metadata.identifier = *identity;
        metadata.iconBundleIdentifier = canonical;
    } else {
        // With no owner the root is part of the key: a folder "Foo" under two roots gives two
        // groups, while an owner's findings join across roots.
        metadata.identifier = standardizedPath(target.root) + QLatin1Char(':') + groupName;
    }

    QString baseName = groupName;
    switch (target.kind) {
    case ScanTargetKind::applicationSupportCache:
        // Keeps the text before the dash: "Editor — Cache" gives "Editor", and a name without the
        // separator stays whole.
        baseName = target.displayName.section(QStringLiteral(" \u2014 "), 0, 0);
        metadata.subtitle = QStringLiteral("Application Support cache");
        break;
    case ScanTargetKind::containerCache:
        metadata.subtitle = QStringLiteral("Application container cache");
        break;
    case ScanTargetKind::logs:
        metadata.subtitle =
            target.isSystem ? QStringLiteral("System log group") : QStringLiteral("Application log group");
        break;
    case ScanTargetKind::sharedCaches:
    case ScanTargetKind::darwinUserCaches:
        metadata.subtitle = sharedCacheSubtitle(classification.category);
        break;
    case ScanTargetKind::systemCaches:
        metadata.subtitle = QStringLiteral("macOS cache");
        break;
    case ScanTargetKind::trash:
        // Named after the item itself, not after the group name passed in.
        baseName = standardizedPath(itemURL).section(QLatin1Char('/'), -1);
        metadata.subtitle = QStringLiteral("Trash item");
        break;
    case ScanTargetKind::brokenLoginItems:
        break;
    }
    // A known application name replaces the base name chosen above, which serves as fallback.
    metadata.displayName = shownPathText(applicationDisplayName(identity, baseName));
    return metadata;
}

} // namespace corvane::junk
