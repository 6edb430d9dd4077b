#pragma once

// The inside of one personal scan, shared by the files that tell its two roads.

#include "platform/concurrency/Clock.h"
#include "storage/FileInventoryRecord.h"
#include "tools/largefiles/LargeFileKindTally.h"
#include "tools/largefiles/PersonalLargeFileScanService.h"
#include "tools/largefiles/PersonalScanRecord.h"
#include "tools/scanning/ScanEventStream.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstddef>
#include <functional>
#include <optional>
#include <stop_token>
#include <unordered_set>
#include <vector>

namespace corvane {

struct DiskIndexFileHit;
struct VevirOduzDirectoryEntry;

// A folder to scan and the root it belongs to.
struct PersonalScanTarget {
    QString name;
    QByteArray folder; // links resolved, standardized
    QByteArray rootFolder; // the folder of the root, which relative paths start below
    PersonalScanRootIdentity root;
};

struct PersonalScanFileIdentityHash {
    std::size_t operator()(const PersonalLargeFileScanService::FileIdentity& identity) const noexcept
    {
        return std::hash<quint64>()(identity.volume) * 31 + std::hash<quint64>()(identity.file);
    }
};

// One scan from resolving the main root to its one closing event. Members that return a
// Boolean answer false once the scan has taken its cancelled ending.
class PersonalLargeFileScanService::Run {
public:
    Run(PersonalLargeFileScanService& service, ScanEventStream::Continuation output, std::stop_token ending);

    void operator()();

private:
    bool beginTargets();
    void addTargets();
    bool usesIndex(const PersonalScanTarget& target) const;

    bool takeIndexRoad(const PersonalScanTarget& target, qsizetype targetIndex, qsizetype targetCount);
    void checkIndexHit(const PersonalScanTarget& target, const QString& relativePrefix, const DiskIndexFileHit& hit);

    bool walk(const PersonalScanTarget& target);
    bool walkFile(const PersonalScanTarget& target, const QByteArray& folder, const VevirOduzDirectoryEntry& entry,
                  bool insideProject);

    // The scan's pause point: holds while paused; true when the scan is to stop.
    bool shouldStop();
    void sleepUntil(Clock::TimePoint deadline);
    void report(std::optional<double> fraction, const QString& category);
    void keep(const PersonalScanFile& file, const PersonalScanTarget& target, qint64 size,
              const std::optional<QDateTime>& lastUsed);
    // Hands the pending records over; false when the store refused them, which loses them.
    bool handOverPending();

    void finishNormally();
    void finishCancelled();
    void stopAccess();

    PersonalLargeFileScanService& service_;
    ScanEventStream::Continuation output_;
    std::stop_token ending_;
    Clock& clock_;
    ScanRootAccess access_;
    PersonalFileResourceValueReader readResourceValues_;

    ResolvedScanRoot resolvedMain_;
    QList<ResolvedScanRoot> resolvedExtras_;
    QByteArray mainFolder_;
    bool rootIsHome_ = false;
    std::vector<PersonalScanTarget> targets_;

    QUuid session_;
    QList<FileInventoryRecord> pending_;
    std::unordered_set<FileIdentity, PersonalScanFileIdentityHash> visited_;
    LargeFileKindTally tally_;
    qint64 scannedItemCount_ = 0;
    qint64 inaccessibleItemCount_ = 0;
    bool isLimited_ = false;

    // The walk's pacing, afresh for each target.
    Clock::TimePoint lastPause_{};
    qint64 filesSinceLastPause_ = 0;
};

// The path below a root's folder as a path text (every byte kept), or empty for the folder itself.
QString personalScanRelativePath(const QByteArray& rootFolder, const QByteArray& path);

} // namespace corvane
