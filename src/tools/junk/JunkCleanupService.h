#pragma once

#include "tools/junk/JunkCleanupScanRoots.h"
#include "tools/junk/RunningBundleIdentifierSnapshot.h"
#include "tools/junk/XcodeJunkScanning.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace corvane {

class NativeTreeSizer;
class VevirOduzDirectoryReading;

namespace junk {
struct Classification;
struct DirectoryFacts;
struct ScanTarget;
} // namespace junk

// The engine behind System Junk and the junk module of Smart Scan: what it looks into, how
// it classifies what it meets there, and the owner matching other tools share. Everything
// but the installed-application owner map is fixed at creation, so its members may be
// called from several threads at once.
class JunkCleanupService {
public:
    // Every field left empty takes the production default.
    struct Configuration {
        std::shared_ptr<const VevirOduzDirectoryReading> directoryReader; // the native reader with its fallback
        std::shared_ptr<const NativeTreeSizer> treeSizer; // one over the directory reader
        std::optional<JunkCleanupScanRoots> scanRoots; // JunkCleanupScanRoots::standard()
        std::function<QDateTime()> currentDate; // now
        std::function<RunningBundleIdentifierSnapshot()> runningBundleIdentifiers; // the process table's
        std::function<std::optional<qint64>(const QString& path)> availableCapacity; // the volume's free space
        qint64 maximumCandidateCount = 200'000; // the most candidates one scan keeps
        std::function<QStringList()> preferredLanguages; // the user's interface languages
        std::optional<QString> homePath; // HOME
        // Makes the Xcode junk scanner when the scan roots include Xcode junk (makeXcodeJunkScanner).
        XcodeJunkScannerFactory xcodeJunkScannerFactory;
    };

    JunkCleanupService(); // every default
    explicit JunkCleanupService(Configuration configuration);
    ~JunkCleanupService();

    JunkCleanupService(const JunkCleanupService&) = delete;
    JunkCleanupService& operator=(const JunkCleanupService&) = delete;

    // Owner matching; stateless.

    // Folds helpers, profiles and updaters of thirteen known applications into the
    // application's identifier; none for a developer tool; any other identifier unchanged.
    static std::optional<QString> canonicalOwnerIdentifier(const QString& identifier);
    // Whether one of the running applications owns what `owner` owns: the same identifier
    // ignoring case, one below the other at a "." boundary, or the same known application.
    static bool ownerIsRunning(const std::optional<QString>& owner, const QSet<QString>& runningBundleIdentifiers);
    // As above; when the running applications could not be read, any owner counts as running.
    static bool ownerIsRunning(const std::optional<QString>& owner, const RunningBundleIdentifierSnapshot& runningBundleIdentifiers);

    // Fields.

    const std::shared_ptr<const VevirOduzDirectoryReading>& directoryReader() const { return directoryReader_; }
    const std::shared_ptr<const NativeTreeSizer>& treeSizer() const { return treeSizer_; }
    const JunkCleanupScanRoots& scanRoots() const { return scanRoots_; }
    const QString& libraryURL() const { return libraryURL_; } // standardized
    const QString& homePath() const { return homePath_; } // standardized
    QDateTime currentDate() const { return currentDate_(); }
    RunningBundleIdentifierSnapshot runningBundleIdentifiers() const { return runningBundleIdentifiers_(); }
    std::optional<qint64> availableCapacity(const QString& path) const { return availableCapacity_(path); }
    qint64 maximumCandidateCount() const { return maximumCandidateCount_; }
    QStringList preferredLanguages() const { return preferredLanguages_(); }
    // None when the scan roots leave Xcode junk out or no scanner could be made.
    const std::shared_ptr<const XcodeJunkScanning>& xcodeJunkScanner() const { return xcodeJunkScanner_; }

    // Classification.

    // The verdict for one entry of a folder below the target; `url` is asked for only when the
    // entry's content decides (login items).
    std::optional<junk::Classification> classifyEntry(const QString& name, const junk::DirectoryFacts& facts,
                                                      const std::function<QString()>& url,
                                                      const junk::ScanTarget& target) const;
    // The verdict for a path strictly below the target's root.
    std::optional<junk::Classification> classify(const QString& url, const junk::ScanTarget& target) const;
    // The verdict for a path below whichever target holds it.
    std::optional<junk::Classification> classify(const QString& url) const;
    // The application owning a path below Application Support, from the components below it.
    std::optional<QString> applicationSupportOwner(const QStringList& components) const;
    // Lower-case application name to bundle identifier of the installed applications (Apple's
    // left out), read once per service.
    QHash<QString, QString> loadInstalledApplicationOwners() const;
    // Whether a launch agent's program, or an application its arguments point into, is gone.
    // An unreadable or malformed file is not broken.
    bool isBrokenLoginItem(const QString& url) const;

    // Scan targets.

    // The two big cache folders, planned first.
    QList<junk::ScanTarget> initialScanTargets() const;
    // Everything else, in the order the scan meets it.
    QList<junk::ScanTarget> laterScanTargets() const;
    QList<junk::ScanTarget> applicationSupportCacheTargets() const;
    QList<junk::ScanTarget> mediaAnalysisCacheTargets() const;
    // The target a path lies strictly below, whether or not its folder exists.
    std::optional<junk::ScanTarget> scanTargetContaining(const QString& url) const;
    std::optional<junk::ScanTarget> applicationSupportCacheTargetContaining(const QString& url) const;
    std::optional<junk::ScanTarget> mediaAnalysisCacheTargetContaining(const QString& url) const;
    // Whether a scan limited to `owner` can find anything below the target.
    static bool targetMayHoldOwner(const junk::ScanTarget& target, const std::optional<QString>& owner);

private:
    struct InstalledApplicationOwners {
        QHash<QString, QString> byLowercasedName;
        QSet<QString> lowercasedIdentifiers;
    };

    const InstalledApplicationOwners& installedApplicationOwners() const;
    InstalledApplicationOwners readInstalledApplicationOwners() const;
    // The names of the folders inside `path` that are real folders and not hidden, in listing
    // order; none when it cannot be listed.
    std::optional<QStringList> visibleSubfolderNames(const QString& path) const;
    QString homeTrashURL() const;

    std::shared_ptr<const VevirOduzDirectoryReading> directoryReader_;
    std::shared_ptr<const NativeTreeSizer> treeSizer_;
    JunkCleanupScanRoots scanRoots_;
    QString libraryURL_;
    std::function<QDateTime()> currentDate_;
    std::function<RunningBundleIdentifierSnapshot()> runningBundleIdentifiers_;
    std::function<std::optional<qint64>(const QString&)> availableCapacity_;
    qint64 maximumCandidateCount_ = 0;
    std::function<QStringList()> preferredLanguages_;
    QString homePath_;
    std::shared_ptr<const XcodeJunkScanning> xcodeJunkScanner_;

    // Filled on first use and kept for the service's life.
    mutable std::mutex installedApplicationOwnersMutex_;
    mutable std::optional<InstalledApplicationOwners> installedApplicationOwners_;
};

} // namespace corvane
