#pragma once

#include "platform/fs/FileIdentity.h"
#include "tools/aiclutter/AIClutterItem.h"
#include "tools/aiclutter/AIClutterReceipt.h"
#include "ui/remove/LFRemovalMethod.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

namespace corvane {

class Trash;
struct RemovalTarget;

// Removes the locations of the AI clutter items the user ticked and confirmed, item by item,
// and counts what went and what did not. A location is removed only inside the places AI
// tools fill, and only as the very entry the scan measured: it is reached again from the
// resolved home (or Claude temporary) folder one opened folder at a time, so a folder swapped
// for a link or replaced since the scan is left alone. A plain value; `clean` runs on the
// caller's thread to its end and never fails as a whole.
class AIClutterCleaner {
public:
    // Removes one location by the chosen method from any thread; throws when it could not.
    using Remove = std::function<void(const RemovalTarget& location, LFRemovalMethod method)>;
    // The allocated bytes at the location right before it goes, counted as the scan counts
    // them; any thread.
    using Measure = std::function<qint64(const RemovalTarget& location)>;
    // Free bytes of the volume holding the folder; none when they cannot be read.
    using FreeSpace = std::function<std::optional<qint64>(const QString& folder)>;

    // A place relative to the home folder. A kept place may be emptied, never removed whole.
    struct AllowedPlace {
        const char16_t* relativePath;
        bool isKept;
    };
    static const std::array<AllowedPlace, 23>& allowedPlaces();
    // The relative paths of the kept places.
    static const QSet<QString>& keptPlaces();

    QString home; // also the folder whose volume's free space is read
    std::optional<QString> claudeTemp;
    Remove remove;
    Measure measure; // empty: what the disk holds below the location
    FreeSpace freeSpace; // empty: the volume's available capacity

    // Passes over held items and items without locations. A location with nothing at its path any
    // more is no failure, and an item whose every location is so is told apart as gone. Removed
    // bytes are measured at each location as it goes, so what went by hand or grew since the
    // scan is counted as it is now. Tells the RemovalProgress watched on the calling thread how
    // many of the items it is through.
    AIClutterReceipt clean(const QList<AIClutterItem>& items, LFRemovalMethod method) const;

    bool mayRemove(const QString& location) const;
    // The location as `mayRemove` resolves it, to be reached again from the resolved home or
    // Claude temporary folder and acted on only while it is `identity`; none when refused.
    std::optional<RemovalTarget> removalTarget(const QString& location, const FileIdentity& identity) const;

    // Whether `path` is `folder` or lies below it, both standardised; reads nothing on disk.
    static bool isSameOrInside(const QString& path, const QString& folder);

    // Deletes for good in place, or moves into `trash`, through opened folders only.
    static Remove fileManagerRemove(std::shared_ptr<Trash> trash);
    // The same with the user's Trash.
    static Remove fileManagerRemove();
    // The allocated bytes of the files at and below the location, links not followed.
    static qint64 allocatedBytesOnDisk(const RemovalTarget& location);

private:
    // The folders a location may be inside, their links resolved, and the places below home.
    struct ResolvedRoots {
        std::optional<QString> claudeTemp;
        QStringList claudeTempParts;
        std::optional<QString> home;
        QStringList homeParts;
        std::array<QStringList, 23> placeParts;
    };
    ResolvedRoots resolvedRoots() const;
    std::optional<RemovalTarget> resolvedTarget(const QString& location, const ResolvedRoots& roots) const;
    std::optional<RemovalTarget> removalTarget(const QString& location, const FileIdentity& identity,
                                               const ResolvedRoots& roots) const;
    std::optional<qint64> readFreeSpace() const;
};

} // namespace corvane
