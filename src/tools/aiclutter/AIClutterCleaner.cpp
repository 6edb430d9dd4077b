#include "tools/aiclutter/AIClutterCleaner.h"

#include "cleanup/StandardizedPath.h"
#include "cleanup/removal/HostRemoval.h"
#include "cleanup/removal/RemovalProgress.h"
#include "cleanup/removal/RemovalRun.h"
#include "cleanup/removal/RemovalTarget.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/PathText.h"
#include "platform/foundation/SaturatingSum.h"
#include "platform/foundation/UuidText.h"
#include "platform/fs/AllocatedTreeSize.h"
#include "platform/fs/ItemAttributes.h"
#include "platform/fs/PathComponentPrefix.h"
#include "platform/fs/PathLookup.h"
#include "platform/system/VolumeCapacity.h"
#include "tools/aiclutter/AIClutterLogging.h"

#include <QScopeGuard>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <string>

namespace corvane {

namespace {

// Every link in the path resolved, standardised; none when a component is missing or unreadable.
std::optional<QString> resolvedPath(const QString& path)
{
    std::string resolved;
    if (!resolveRealPath(pathBytes(path).constData(), &resolved))
        return std::nullopt;
    return standardizedPath(pathText(QByteArray::fromStdString(resolved)));
}

bool isStrictlyInside(const QStringList& path, const QStringList& folder)
{
    return path.size() > folder.size() && pathComponentsHavePrefix(folder, path);
}

// Nothing at all is at the path any more, not even a link: it went without us. A path that
// cannot be read for another reason, or a link whose target went, is no proof.
bool locationIsGone(const QByteArray& location)
{
    ItemAttributes attributes;
    return readItemAttributes(location.constData(), &attributes) == ENOENT;
}

} // namespace

const std::array<AIClutterCleaner::AllowedPlace, 23>& AIClutterCleaner::allowedPlaces()
{
    // The catalog offers only what lies inside these, or is one of those not kept; the two
    // change together.
    static const std::array<AllowedPlace, 23> places{{
        {u"Library/Application Support/Claude", true},
        {u"Library/Logs/Claude", false},
        {u"Library/Caches/com.anthropic.claudefordesktop", false},
        {u"Library/Caches/com.anthropic.claudefordesktop.ShipIt", false},
        {u"Library/Caches/claude-cli-nodejs", false},
        {u".claude/projects", true},
        {u".claude/file-history", true},
        {u"Library/Application Support/Cursor", true},
        {u".codex", true},
        {u"Library/Caches/com.openai.chat", false},
        {u"Library/Application Support/Codex", true},
        {u"Library/Caches/com.openai.codex", false},
        {u"Library/Application Support/Antigravity", true},
        {u"Library/Caches/com.google.antigravity", false},
        {u"Library/Caches/com.google.antigravity.ShipIt", false},
        {u".gemini/antigravity/conversations", true},
        {u".gemini/antigravity-ide/conversations", true},
        {u".gemini/antigravity-backup/conversations", true},
        {u"Library/Application Support/Windsurf", true},
        {u".ollama", true},
        {u".lmstudio/models", true},
        {u".cache/lm-studio/models", true},
        {u".cache/huggingface/hub", true},
    }};
    return places;
}

const QSet<QString>& AIClutterCleaner::keptPlaces()
{
    static const QSet<QString> kept = [] {
        QSet<QString> paths;
        for (const AllowedPlace& place : allowedPlaces()) {
            if (place.isKept)
                paths.insert(QString::fromUtf16(place.relativePath));
        }
        return paths;
    }();
    return kept;
}

AIClutterReceipt AIClutterCleaner::clean(const QList<AIClutterItem>& items, LFRemovalMethod method) const
{
    AIClutterReceipt receipt;
    receipt.method = method;
    receipt.freeBefore = readFreeSpace();
    // Ends as the receipt goes back to the page, which reports what was removed.
    const RemovalRun run(installedRemovalRecording().journal);
    // The home and Claude temporary folders resolved once for the whole clean; each location
    // is still reached again from them one opened folder at a time.
    const ResolvedRoots roots = resolvedRoots();

    const int total = static_cast<int>(items.size());
    int handled = 0;
    RemovalProgress::report({handled, total});
    for (const AIClutterItem& item : items) {
        // Handled as the loop leaves it, a held item passed over too.
        const auto handledItem = qScopeGuard([&] { RemovalProgress::report({++handled, total}); });
        if (item.isHeldOpen || item.urls.isEmpty())
            continue;
        bool failed = false;
        qsizetype removedLocations = 0;
        qint64 removedLocationBytes = 0;
        for (qsizetype index = 0; index < item.urls.size(); ++index) {
            const QByteArray location = pathBytes(item.urls[index]);
            if (locationIsGone(location))
                continue;
            // Without the scan's identity there is nothing to prove the entry is still the one reviewed.
            std::optional<RemovalTarget> target;
            if (index < item.locationIdentities.size())
                target = removalTarget(item.urls[index], item.locationIdentities[index], roots);
            if (!target || !remove) {
                failed = true;
                continue;
            }
            target->isFolder = isDirectoryNotSymbolicLink(location.constData());
            try {
                // Read right before it goes: a folder emptied in part since the scan frees only what is left.
                target->countedBytes = std::max<qint64>(measure ? measure(*target) : allocatedBytesOnDisk(*target), 0);
                remove(*target, method);
                ++removedLocations;
                removedLocationBytes = saturatingAdd(removedLocationBytes, target->countedBytes);
            } catch (...) {
                failed = true;
                receipt.failureReasons.append(describeCurrentException());
            }
        }
        if (failed) {
            ++receipt.failedCount;
        } else if (removedLocations == 0) {
            receipt.goneIdentifiers.insert(item.id);
        } else {
            receipt.removedIdentifiers.insert(item.id);
            receipt.removedBytes = saturatingAdd(receipt.removedBytes, removedLocationBytes);
        }
    }

    // An id also removed under another item is told as removed.
    receipt.goneIdentifiers.subtract(receipt.removedIdentifiers);
    receipt.removedCount = static_cast<int>(receipt.removedIdentifiers.size());
    receipt.freeAfter = readFreeSpace();
    qCInfo(aiClutterLogger).noquote() << QStringLiteral("clean complete removed=%1 gone=%2 failed=%3")
                                             .arg(receipt.removedCount)
                                             .arg(receipt.goneIdentifiers.size())
                                             .arg(receipt.failedCount);
    return receipt;
}

bool AIClutterCleaner::mayRemove(const QString& location) const
{
    return resolvedTarget(location, resolvedRoots()).has_value();
}

std::optional<RemovalTarget> AIClutterCleaner::removalTarget(const QString& location,
                                                             const FileIdentity& identity) const
{
    return removalTarget(location, identity, resolvedRoots());
}

std::optional<RemovalTarget> AIClutterCleaner::removalTarget(const QString& location, const FileIdentity& identity,
                                                             const ResolvedRoots& roots) const
{
    std::optional<RemovalTarget> target = resolvedTarget(location, roots);
    if (target)
        target->identity = identity;
    return target;
}

AIClutterCleaner::ResolvedRoots AIClutterCleaner::resolvedRoots() const
{
    ResolvedRoots roots;
    if (claudeTemp) {
        roots.claudeTemp = resolvedPath(*claudeTemp);
        if (roots.claudeTemp)
            roots.claudeTempParts = pathComponents(*roots.claudeTemp);
    }
    roots.home = resolvedPath(home);
    if (!roots.home)
        return roots;
    roots.homeParts = pathComponents(*roots.home);
    const std::array<AllowedPlace, 23>& places = allowedPlaces();
    for (std::size_t index = 0; index < places.size(); ++index) {
        // Links inside the place's own path are not resolved: a place reached through one
        // is not that place.
        roots.placeParts[index] = pathComponents(
            standardizedPath(*roots.home + QLatin1Char('/') + QString::fromUtf16(places[index].relativePath)));
    }
    return roots;
}

std::optional<RemovalTarget> AIClutterCleaner::resolvedTarget(const QString& location, const ResolvedRoots& roots) const
{
    const std::optional<QString> resolved = resolvedPath(location);
    if (!resolved)
        return std::nullopt;
    const QStringList parts = pathComponents(*resolved);

    // Inside the Claude temporary folder only a session folder of a project may go.
    if (roots.claudeTemp && pathComponentsHavePrefix(roots.claudeTempParts, parts)) {
        const QStringList below = parts.mid(roots.claudeTempParts.size());
        if (below.size() != 2 || !uuidFromText(below[1]))
            return std::nullopt;
        return RemovalTarget{*resolved, *roots.claudeTemp, below, {}, false};
    }

    if (!roots.home || !isStrictlyInside(parts, roots.homeParts))
        return std::nullopt;
    const std::array<AllowedPlace, 23>& places = allowedPlaces();
    for (std::size_t index = 0; index < places.size(); ++index) {
        const QStringList& placeParts = roots.placeParts[index];
        if (isStrictlyInside(parts, placeParts) || (parts == placeParts && !places[index].isKept))
            return RemovalTarget{*resolved, *roots.home, parts.mid(roots.homeParts.size()), {}, false};
    }
    return std::nullopt;
}

bool AIClutterCleaner::isSameOrInside(const QString& path, const QString& folder)
{
    return pathComponentsHavePrefix(pathComponents(standardizedPath(folder)), pathComponents(standardizedPath(path)));
}

AIClutterCleaner::Remove AIClutterCleaner::fileManagerRemove(std::shared_ptr<Trash> trash)
{
    return [trash = std::move(trash)](const RemovalTarget& location, LFRemovalMethod method) {
        switch (method) {
        case LFRemovalMethod::deletePermanently:
            removeTargetPermanently(location);
            return;
        case LFRemovalMethod::moveToTrash:
            moveTargetToTrash(location, *trash);
            return;
        }
    };
}

AIClutterCleaner::Remove AIClutterCleaner::fileManagerRemove()
{
    return fileManagerRemove(makeHomeTrash());
}

qint64 AIClutterCleaner::allocatedBytesOnDisk(const RemovalTarget& location)
{
    AllocatedTreeSize size;
    if (measureAllocatedTree(pathBytes(location.path).constData(), {}, &size) != 0)
        return 0;
    return size.bytes;
}

std::optional<qint64> AIClutterCleaner::readFreeSpace() const
{
    return freeSpace ? freeSpace(home) : volumeAvailableCapacity(QUrl::fromLocalFile(home));
}

} // namespace corvane
