/*
 * Turns the entries of the Trash and the language folders inside installed applications into
 * cleanup items. Both paths list a folder, reject entries that do not qualify, measure folders as
 * whole trees and derive an item's identifier from its file identity, size and date. Trash entries
 * share the caller's set of seen identities, so a file with two names is reported once. Language
 * folders always carry a block reason. A listing or measurement that fails yields an empty value
 * instead of an exception, so the rest of the scan goes on.
 */
#include "tools/junk/JunkCleanupService.h"

#include "disk/NativeTreeSizer.h"
#include "disk/VevirOduzDirectoryReading.h"
#include "platform/apps/InfoPlist.h"
#include "platform/foundation/PathText.h"
#include "platform/fs/PathLookup.h"
#include "tools/junk/JunkCleanupItem.h"
#include "tools/junk/JunkCleanupOrdering.h"
#include "tools/junk/JunkItemIdentity.h"
#include "tools/junk/JunkPaths.h"

#include <QLocale>

#include <algorithm>

namespace corvane {

namespace {

// The languages whose folders are never reported, whatever the user prefers.
const QStringList& alwaysKeptLanguages()
{
    // These are compared with normalized codes, so they have to be lower case.
    static const QStringList languages{QStringLiteral("base"), QStringLiteral("en")};
    return languages;
}

QString normalizedLanguageCode(const QString& code)
{
    // Gives one spelling to compare: both "pt_BR" and "pt-BR" become "pt-br".
    return code.toLower().replace(QLatin1Char('_'), QLatin1Char('-'));
}

// The first non-empty part before a "-"; the code itself when there is none.
QString baseLanguage(const QString& normalizedCode)
{
    // Returns on the first pass: "zh-hans" gives "zh". The loop body is skipped only when no
    // non-empty part exists.
    for (const QString& part : normalizedCode.split(QLatin1Char('-'), Qt::SkipEmptyParts))
        return part;
    return normalizedCode;
}

// The language's English name, as the whole interface is English; the code when it has none.
QString languageName(const QString& base, const QString& code)
{
    const QLocale::Language language = QLocale::codeToLanguage(base);
    if (language == QLocale::AnyLanguage || language == QLocale::C)
        return code;
    return QLocale::languageToString(language);
}

std::optional<ResourceIdentifierTexts> resourceIdentity(const VevirOduzDirectoryEntry& entry, const QString& path)
{
    // The numbers from the listing save a look-up. A zero in either one counts as missing, and
    // then the path is asked instead.
    if (entry.hasNativeIdentity && entry.deviceIdentifier != 0 && entry.fileIdentifier != 0)
        return resourceIdentifierTexts(entry.deviceIdentifier, entry.fileIdentifier);
    if (const std::optional<FileIdentity> identity = fileSystemIdentity(path))
        return resourceIdentifierTexts(identity->device, identity->inode);
    return std::nullopt;
}

// Sets the item's identifiers; returns the key that tells one file from another.
QString applyIdentity(JunkCleanupItem& item, const std::optional<ResourceIdentifierTexts>& identity,
                      const QString& path)
{
    // Without an identity the item's identifiers stay unset and the path stands in as key, so two
    // names of one file can then no longer be recognized as the same.
    if (!identity)
        return path;
    item.volumeIdentifier = identity->volumeIdentifier;
    item.fileIdentifier = identity->fileIdentifier;
    return identity->volumeIdentifier + QLatin1Char(':') + identity->fileIdentifier;
}

std::vector<VevirOduzDirectoryEntry> visibleEntries(const VevirOduzDirectoryReading& reader, const QString& path)
{
    std::vector<VevirOduzDirectoryEntry> entries;
    try {
        entries = reader.entries(pathBytes(path));
    } catch (const std::exception&) {
        // A folder that cannot be listed looks the same to callers as an empty one.
        return {};
    }
    // Hidden names go, which also covers "." and "..".
    std::erase_if(entries, [](const VevirOduzDirectoryEntry& entry) { return entry.name.startsWithDot(); });
    return entries;
}

} // namespace

JunkCleanupService::FolderSizes JunkCleanupService::folderSizes(const QString& url) const
{
    try {
        const NativeTreeSummary summary = treeSizer_->measure(pathBytes(url));
        return {summary.logicalBytes, summary.allocatedBytes};
    } catch (const std::exception&) {
        // One tree that cannot be measured must not end the whole listing, so default sizes come
        // back instead of the exception.
        return {};
    }
}

QList<JunkCleanupItem> JunkCleanupService::trashItems(const QString& trashURL, QSet<QString>& seenIdentities,
                                                      qint64& inspected) const
{
    std::vector<VevirOduzDirectoryEntry> entries;
    try {
        // Hidden entries of the Trash are the user's as much as any other.
        entries = directoryReader_->entries(pathBytes(junk::standardizedPath(trashURL)));
    } catch (const std::exception&) {
        // No listing means no items, and nothing is added to the inspected count.
        return {};
    }
    QList<JunkCleanupItem> items;
    for (const VevirOduzDirectoryEntry& entry : entries) {
        // Entries are taken in listing order, so of several names for one file the first that
        // qualifies is the one reported.
        if (std::optional<JunkCleanupItem> item = trashItem(trashURL, entry, seenIdentities, inspected))
            items.append(std::move(*item));
    }
    sortIntoCategoryItemOrder(items);
    return items;
}

std::optional<JunkCleanupItem> JunkCleanupService::trashItem(const QString& trashURL,
                                                             const VevirOduzDirectoryEntry& entry,
                                                             QSet<QString>& seenIdentities, qint64& inspected) const
{
    // Counted before any test, so rejected entries are part of the total.
    ++inspected;
    // The date is required because the identifier and the item both read it below without another
    // check.
    if (entry.errorCode != 0 || !entry.modificationDate)
        return std::nullopt;
    const bool isDirectory = entry.type == VevirOduzEntryType::directory;
    // Links, devices and the like are not the user's deleted files; a volume mounted there is not entered.
    if ((!isDirectory && entry.type != VevirOduzEntryType::file) || (isDirectory && entry.isMountPoint))
        return std::nullopt;

    const QString name = entry.name.toPathText();
    const QString path = junk::appendingComponent(junk::standardizedPath(trashURL), name);
    FolderSizes sizes;
    // A folder counts with its whole tree, a file with the sizes from the listing, where negative
    // values become 0.
    if (isDirectory)
        sizes = folderSizes(path);
    else
        sizes = {std::max<qint64>(entry.logicalSize, 0), std::max<qint64>(entry.allocatedSize, 0)};

    JunkCleanupItem item;
    // The identifiers are written into the item before the duplicate test; for a duplicate the
    // half-filled item is simply dropped.
    const QString identityKey = applyIdentity(item, resourceIdentity(entry, path), path);
    if (seenIdentities.contains(identityKey))
        return std::nullopt; // another name of a file already reported
    // Only entries that passed the earlier tests are recorded, so a rejected entry cannot hide a
    // later name of the same file.
    seenIdentities.insert(identityKey);

    item.id = junkItemIdentifier(identityKey, sizes.logicalBytes, *entry.modificationDate);
    // The real path is kept for working with the file; the texts from shownPathText and
    // junkDisplayPath are for showing.
    item.url = path;
    item.category = JunkCleanupCategory::trash;
    item.displayName = shownPathText(name);
    item.displayPath = junkDisplayPath(path, homePath_);
    item.logicalSize = sizes.logicalBytes;
    item.allocatedSize = sizes.allocatedBytes;
    item.modificationDate = *entry.modificationDate;
    item.isDirectory = isDirectory;
    // Each Trash entry forms a group of its own, keyed by its path.
    item.groupIdentifier = path;
    item.groupDisplayName = shownPathText(name);
    item.groupSubtitle = QStringLiteral("Trash item");
    item.itemKind = isDirectory ? JunkCleanupItemKind::directoryTree() : JunkCleanupItemKind::regularFile();
    return item;
}

QList<JunkCleanupItem> JunkCleanupService::languageFileItems(qint64& inspected) const
{
    // Collects the codes to leave alone, each in full and by its base: a preferred "pt-BR" adds
    // "pt-br" and "pt".
    QSet<QString> kept;
    for (const QString& preferred : preferredLanguages()) {
        const QString code = normalizedLanguageCode(preferred);
        kept.insert(code);
        kept.insert(baseLanguage(code));
    }
    for (const QString& language : alwaysKeptLanguages())
        kept.insert(language);

    QList<JunkCleanupItem> items;
    for (const QString& folder : scanRoots_.applicationDirectoryURLs) {
        const QString applications = junk::standardizedPath(folder);
        for (const VevirOduzDirectoryEntry& application : visibleEntries(*directoryReader_, applications)) {
            const QString applicationName = application.name.toPathText();
            // Only real application folders are looked into; an entry with a read error or a
            // volume mounted among them is passed over.
            if (application.errorCode != 0 || application.type != VevirOduzEntryType::directory
                || application.isMountPoint || junk::pathExtension(applicationName).toLower() != QLatin1String("app"))
                continue;
            const QString applicationPath = junk::appendingComponent(applications, applicationName);
            const QString contents = junk::appendingComponent(applicationPath, QStringLiteral("Contents"));
            // Only the bundle's own folders: a linked Contents could lead anywhere.
            if (!isDirectoryNotSymbolicLink(pathBytes(contents).constData()))
                continue;
            const QString resources = junk::appendingComponent(contents, QStringLiteral("Resources"));
            const std::vector<VevirOduzDirectoryEntry> resourceEntries = visibleEntries(*directoryReader_, resources);
            std::optional<QString> bundleIdentifier;
            // An empty bundle identifier is treated like a missing one, so that it never becomes
            // an owner or a group key.
            if (const std::optional<InfoPlist> info = InfoPlist::readFromBundle(applicationPath);
                info && !info->bundleIdentifier().isEmpty())
                bundleIdentifier = info->bundleIdentifier();

            for (const VevirOduzDirectoryEntry& resource : resourceEntries) {
                // Counts every visible entry of Resources, not only the language folders.
                ++inspected;
                const QString resourceName = resource.name.toPathText();
                if (junk::pathExtension(resourceName).toLower() != QLatin1String("lproj") || resource.errorCode != 0
                    || resource.type != VevirOduzEntryType::directory || resource.isMountPoint
                    || !resource.modificationDate)
                    continue;
                // "fr_CA.lproj" gives the code "fr-ca" and the base "fr".
                const QString code = normalizedLanguageCode(junk::deletingPathExtension(resourceName));
                const QString base = baseLanguage(code);
                // The base test keeps a language's whole family: with "pt" kept, "pt-pt.lproj"
                // stays too, even if the user prefers only "pt-BR".
                if (kept.contains(code) || kept.contains(base))
                    continue;
                const QString path = junk::appendingComponent(resources, resourceName);
                const FolderSizes sizes = folderSizes(path);
                // Skipped only when neither size is positive, since such a folder has nothing to
                // give back.
                if (sizes.logicalBytes <= 0 && sizes.allocatedBytes <= 0)
                    continue;

                JunkCleanupItem item;
                // No set of seen identities is consulted here; the key only feeds the identifier.
                const QString identityKey = applyIdentity(item, resourceIdentity(resource, path), path);
                item.id = junkItemIdentifier(identityKey, sizes.logicalBytes, *resource.modificationDate);
                item.url = path;
                item.category = JunkCleanupCategory::languageFiles;
                // The code is always added, so that regional variants with the same language name
                // can be told apart, as in "French (fr-ca)".
                item.displayName = languageName(base, code) + QStringLiteral(" (") + code + QLatin1Char(')');
                item.displayPath = junkDisplayPath(path, homePath_);
                item.logicalSize = sizes.logicalBytes;
                item.allocatedSize = sizes.allocatedBytes;
                item.modificationDate = *resource.modificationDate;
                item.ownerBundleIdentifier = bundleIdentifier;
                item.isDirectory = true;
                // Removing a localization breaks the bundle's signature, so these are only reported.
                item.cleanupBlockReason = QStringLiteral(
                    "Signed app resources are scan-only to protect the application\u2019s code signature.");
                // Groups a bundle's languages together; an application without an identifier is
                // grouped by its path.
                item.groupIdentifier = bundleIdentifier.value_or(applicationPath);
                item.groupDisplayName = applicationName;
                item.groupSubtitle = QStringLiteral("Signed application resources \u00B7 scan only");
                item.iconBundleIdentifier = bundleIdentifier;
                item.itemKind = JunkCleanupItemKind::directoryTree();
                items.append(std::move(item));
            }
        }
    }
    sortIntoCategoryItemOrder(items);
    return items;
}

} // namespace corvane
