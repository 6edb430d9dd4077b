#pragma once

#include "disk/FileTimestamp.h"
#include "tools/aiclutter/AIClutterItem.h"
#include "tools/aiclutter/AIClutterScanProgress.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <stop_token>
#include <vector>

namespace corvane {

class AIClutterSizeTally;
class Clock;
class SystemLocations;
class VevirOduzDirectoryReading;

// One AI clutter scan of a home folder: the catalog of places each AI tool fills, the passes
// that turn a place into items, and the listing and measuring they read the disk through.
// A plain value built for one scan; the scan works on a copy, so the caller's value never
// holds a tally. Nothing here changes the disk or fails: what cannot be read is passed over.
class AIClutterScanner {
public:
    using Progress = std::function<void(const AIClutterScanProgress&)>;
    using BytesHandler = std::function<void(qint64)>;

    // Items below this many bytes are left out of a result (a decimal megabyte).
    static constexpr qint64 standardMinimumBytes = 1'000'000;
    // What "older than a day" measures from the scan's start.
    static constexpr qint64 secondsPerDay = 86'400;
    // The date of a location whose date cannot be read: never old, always recent.
    static constexpr FileTimestamp distantFuture{std::numeric_limits<qint64>::max(), 0};

    // The cache sub-folders of desktop applications built on a web engine, in catalog order.
    static const QStringList& electronCacheFolders();
    // "/private/tmp/claude-<uid>" for this user, as found under the locations' root.
    static QString defaultClaudeTemp(const SystemLocations& locations);

    QString home; // every catalog place is relative to it
    QDateTime now; // the scan's start; every one-day rule measures from it
    QSet<AITool> openTools; // found open just before the scan
    std::optional<QString> claudeTemp; // none: Claude Code's scratch files are not looked for
    std::shared_ptr<AIClutterSizeTally> tally; // set by the scan on its own copy
    qint64 minimumBytes = standardMinimumBytes;

    // How the scan reaches the host; each left empty takes the production one.
    std::shared_ptr<const VevirOduzDirectoryReading> directoryReader; // the native reader with its fallback
    // Whether the Claude temporary folder may be trusted: a real folder of this user that no
    // one else may write to. Scratch files of any other folder are not offered.
    std::function<bool(const QString& folder)> isTrustedClaudeTemp;
    const Clock* clock = nullptr; // the tally's monotonic clock; must outlive the scan

    // The kept items of every tool in scan order. Reports the start of each tool, throttled
    // running totals of everything measured, and a last report with the kept items' sum.
    // Stopping is checked between tools; the items kept so far are returned.
    QList<AIClutterItem> scan(const Progress& progress, std::stop_token stop = {}) const;
    // The same without any report.
    QList<AIClutterItem> scan(std::stop_token stop = {}) const;

    // Every item of one tool's catalog rows, in row order, before the size filter. Items with
    // one id (a root linked to another) are merged into the first, each folder kept once.
    QList<AIClutterItem> itemsFor(AITool tool) const;

    // The passes; folders are relative to home.

    std::optional<AIClutterItem> fixedPlaceItem(AITool tool, AIClutterKind kind, const QString& title,
                                                const QString& detail, const QStringList& paths,
                                                bool marksHeldOpen) const;
    QList<AIClutterItem> oldVersionItems(AITool tool, const QString& folder, const QString& title) const;

    enum class StaleEntriesDetail {
        undoCopies, // "Undo copies from N sessions"
        itemsOlderThanADay, // "N items older than a day"
        olderThanADay, // "N older than a day"
    };
    std::optional<AIClutterItem> staleEntriesItem(AITool tool, AIClutterKind kind, const QString& title,
                                                  const QString& folder, StaleEntriesDetail detail) const;

    QList<AIClutterItem> claudeProjectSessionItems() const;
    std::optional<AIClutterItem> projectSessionItem(const QString& projectFolder) const;
    QList<AIClutterItem> claudeScratchItems() const;
    std::optional<AIClutterItem> scratchItem(const QString& projectFolder) const;
    std::optional<AIClutterItem> codexSessionDaysItem() const;
    QList<AIClutterItem> publisherModelItems(AITool tool, const QString& folder) const;
    QList<AIClutterItem> hubModelItems(AITool tool, AIClutterKind kind, const QString& folder, const QString& detail,
                                       bool marksHeldOpen) const;

    // The last non-empty piece between "-" ("-Users-me-Code-atlas" is "atlas"), else the name.
    static QString projectTitle(const QString& name);
    // The numbers of a version folder's name ("2.0.14"); none unless at least two pieces
    // between dots, empty ones dropped, are each a decimal integer.
    static std::optional<QList<qint64>> versionNumbers(const QString& name);
    // Compared number by number, a missing one counting as 0.
    static bool isOlderVersion(const QString& name, const QString& other);
    // Oldest first by folder name; ties keep their order.
    static void sortByVersion(QStringList& paths);

    // Listing, measuring and dates.

    struct Child {
        QString path;
        QString name;
        bool isDirectory = false;
        FileTimestamp modificationDate; // distantFuture when unreadable

        bool operator==(const Child&) const = default;
    };
    // The folder's immediate children in listing order, a link at the folder itself followed.
    // Links among the children and unreadable children are left out; a name that is not UTF-8
    // keeps its bytes in its path text. An unreadable folder has none.
    std::vector<Child> children(const QString& folder, bool includingFiles) const;
    // Allocated bytes: a file's blocks, a folder's files below it (each hard link counted, no
    // link followed, no other volume entered), 0 for a link. Every entry below a folder is
    // handed to onBytes with what it added.
    qint64 allocatedSize(const QString& path, const BytesHandler& onBytes = {}) const;
    static FileTimestamp modificationDate(const QString& path);
    // Whether the folder or anything below it changed at or after `since`.
    bool hasRecentContent(const QString& folder, const QDateTime& since) const;

private:
    struct Measured {
        qint64 bytes = 0;
        QList<qint64> locationBytes;
        QList<FileIdentity> identities;
    };

    QString homePath(const QString& relative) const;
    FileTimestamp cutoff() const;
    bool isHeldOpen(AITool tool) const;
    const VevirOduzDirectoryReading& reader() const;
    qint64 measureLocation(const QString& path, FileIdentity* identity, const BytesHandler& onBytes) const;
    Measured measure(const QStringList& paths) const;
    // Folds items with one id into the first: a location it already holds (the same file,
    // reached through a link) is dropped, any other joins it with its bytes.
    QList<AIClutterItem> mergedByIdentifier(QList<AIClutterItem> items) const;
    AIClutterItem makeItem(AITool tool, AIClutterKind kind, const QString& key, QString title, QString detail,
                           QStringList urls, bool heldOpen) const;
};

} // namespace corvane
