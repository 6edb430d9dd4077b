#pragma once

#include "JunkServiceFixture.h"

#include "disk/DiskWorkCoordinator.h"
#include "platform/concurrency/ManualClock.h"
#include "platform/foundation/PathText.h"
#include "platform/fs/ItemAttributes.h"
#include "tools/junk/Classification.h"
#include "tools/junk/JunkCleanupItem.h"
#include "tools/junk/JunkCleanupOutcome.h"
#include "tools/junk/JunkCleanupRunningApplicationTracker.h"
#include "tools/junk/JunkItemIdentity.h"

#include <QDateTime>

#include <stdexcept>

namespace corvane::test {

// A junk service set up to clean inside the fixture: its own disk-work turn, a clock that moves
// only when told to, a tracker that never looks again, and no free-space figures unless a test
// gives some. Files are dated 40 days back, old enough for every category.
class JunkCleanFixture : public JunkServiceFixture {
public:
    JunkCleanFixture()
    {
        configuration.diskWorkCoordinator = &coordinator;
        configuration.clock = &clock;
        configuration.availableCapacity = [](const QString&) { return std::optional<qint64>(); };
        configuration.runningApplicationTrackerFactory = [](const RunningBundleIdentifierSnapshot& initial) {
            return std::make_shared<JunkCleanupRunningApplicationTracker>(initial);
        };
    }

    static QDateTime oldDate() { return QDateTime::currentDateTimeUtc().addDays(-40); }

    QString oldFile(const QString& relative, qint64 size = 4096) const
    {
        const QString path = home.addFile(relative, size, HomeFixture::Allocation::Real);
        home.setModificationTime(path, oldDate());
        return path;
    }

    // The finding the scan would make of the file or folder at the path, as it is now.
    JunkCleanupItem itemFor(const QString& path)
    {
        const std::optional<junk::Classification> classification = service().classify(path);
        ItemAttributes attributes;
        if (!classification || readItemAttributes(pathBytes(path).constData(), &attributes) != 0)
            throw std::runtime_error("no finding at " + path.toStdString());
        JunkCleanupItem item;
        item.url = path;
        item.category = classification->category;
        item.ownerBundleIdentifier = classification->ownerBundleIdentifier;
        item.displayName = path.section(QLatin1Char('/'), -1);
        item.displayPath = path;
        item.logicalSize = attributes.size;
        item.allocatedSize = attributes.allocatedSize;
        item.modificationDate = {attributes.modificationSeconds, attributes.modificationNanoseconds};
        item.volumeIdentifier = nativeVolumeIdentifier(attributes.identity.device);
        item.fileIdentifier = nativeFileIdentifier(attributes.identity.inode);
        item.id = junkItemIdentifier(*item.volumeIdentifier + QLatin1Char(':') + *item.fileIdentifier, item.logicalSize,
                                     item.modificationDate);
        item.isDirectory = attributes.kind == ItemKind::directory;
        item.itemKind = item.isDirectory ? JunkCleanupItemKind::directoryTree() : JunkCleanupItemKind::regularFile();
        return item;
    }

    static bool exists(const QString& path)
    {
        ItemAttributes attributes;
        return readItemAttributes(pathBytes(path).constData(), &attributes) == 0;
    }

    DiskWorkCoordinator coordinator;
    ManualClock clock;
};

// An item no road touches the disk for: it is held back with this reason.
inline JunkCleanupItem blockedItem(int number, JunkCleanupCategory category,
                                   const QString& reason = QStringLiteral("Held back."))
{
    JunkCleanupItem item;
    item.id = QStringLiteral("blocked-%1").arg(number);
    item.url = QStringLiteral("/nowhere/blocked-%1").arg(number);
    item.category = category;
    item.displayName = item.id;
    item.cleanupBlockReason = reason;
    return item;
}

} // namespace corvane::test
