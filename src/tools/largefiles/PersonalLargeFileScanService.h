#pragma once

#include "access/AuthorizedScanRoot.h"
#include "access/ScanRootAccess.h"
#include "tools/largefiles/PersonalFileResourceValues.h"
#include "tools/scanning/FlagControlledScanService.h"
#include "tools/scanning/ScanRunThread.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <stop_token>

namespace corvane {

class Clock;
class DiskIndex;
class FileInventoryStore;
class VevirOduzDirectoryReading;

// The scan behind Large & Old Files: the files of at least the minimum size in the personal
// folders (the main root, then each extra root), written as records of one inventory session.
// A folder the home disk index covers is read from the index, each large file checked again on
// the disk and revealed group by group over `revealDuration`; any other is walked. The scan
// runs on a thread of its own; sleeps, pacing and pause polling follow the clock it is given.
class PersonalLargeFileScanService final : public FlagControlledScanService {
public:
    // A file with several links; each is taken once per scan.
    struct FileIdentity {
        quint64 volume = 0;
        quint64 file = 0;

        bool operator==(const FileIdentity&) const = default;
    };

    // A folder waiting to be listed by the walk.
    struct PendingDirectory {
        QByteArray path;
        bool isInsideDeveloperProject = false;
    };

    struct Environment {
        Clock* clock = nullptr; // null: the system clock
        ScanRootAccess access; // empty: the host's
        QString homePath; // the user's home folder; empty: the process's
        PersonalFileResourceValueReader readResourceValues; // empty: the host's
    };

    // `index` may be null: every target is walked then. `inventoryStore` is never null.
    PersonalLargeFileScanService(AuthorizedScanRoot root, QList<AuthorizedScanRoot> extraRoots,
                                 std::chrono::milliseconds revealDuration,
                                 std::shared_ptr<FileInventoryStore> inventoryStore, QStringList directoryNames,
                                 qint64 minimumFileSize,
                                 std::shared_ptr<const VevirOduzDirectoryReading> directoryReader,
                                 std::shared_ptr<DiskIndex> index);
    PersonalLargeFileScanService(AuthorizedScanRoot root, QList<AuthorizedScanRoot> extraRoots,
                                 std::chrono::milliseconds revealDuration,
                                 std::shared_ptr<FileInventoryStore> inventoryStore, QStringList directoryNames,
                                 qint64 minimumFileSize,
                                 std::shared_ptr<const VevirOduzDirectoryReading> directoryReader,
                                 std::shared_ptr<DiskIndex> index, Environment environment);
    // Stops a run still going, cutting its sleeps short, and waits for it.
    ~PersonalLargeFileScanService() override;

    const AuthorizedScanRoot& root() const { return root_; }
    const QList<AuthorizedScanRoot>& extraRoots() const { return extraRoots_; }
    std::chrono::milliseconds revealDuration() const { return revealDuration_; }
    qint64 minimumFileSize() const { return minimumFileSize_; }

    ScanEventStream scan() override;

private:
    class Run;

    AuthorizedScanRoot root_;
    QList<AuthorizedScanRoot> extraRoots_;
    std::chrono::milliseconds revealDuration_;
    std::shared_ptr<FileInventoryStore> inventoryStore_;
    QStringList directoryNames_;
    qint64 minimumFileSize_;
    std::shared_ptr<const VevirOduzDirectoryReading> directoryReader_;
    std::shared_ptr<DiskIndex> index_;
    Environment environment_;
    std::stop_source ending_;
    ScanRunThread thread_;
};

} // namespace corvane
