/*
 * Builds an environment for the view model out of three in-memory fakes that the test keeps hold
 * of. Each scan adds an event queue that the test can reach, and volume and access answers are
 * read from plain fields at call time. The test can therefore change them after calling
 * environment().
 */
#pragma once

#include "access/FullDiskAccessChecking.h"
#include "tools/veviroduz/VevirOduzScanEventQueue.h"
#include "tools/veviroduz/VevirOduzScanning.h"
#include "tools/veviroduz/VevirOduzVolumeProviding.h"
#include "tools/veviroduz/view/VevirOduzToolViewModel.h"

#include <memory>
#include <vector>

namespace corvane::test {

// The Space Map over a volume at the given folder, an engine whose events the test sends and a
// Full Disk Access answer the test sets. GUI thread.
class FakeSpaceMap {
public:
    class Engine final : public VevirOduzScanning {
    public:
        VevirOduzScanStream scan(const VevirOduzVolume&) override
        {
            // Keeps a reference to the queue that backs the returned stream; the newest is last,
            // so after two scans queues[1] belongs to the second.
            queues.push_back(std::make_shared<VevirOduzScanEventQueue>(nullptr));
            return VevirOduzScanStream(queues.back());
        }
        // Leaves the queues untouched, so a cancelled scan still counts in scans().
        void cancel() override {}

        std::vector<std::shared_ptr<VevirOduzScanEventQueue>> queues;
    };

    class Volumes final : public VevirOduzVolumeProviding {
    public:
        VevirOduzVolume currentVolume() const override { return volume; }
        VevirOduzVolume volume;
    };

    class Access final : public FullDiskAccessChecking {
    public:
        bool hasFullDiskAccess() const override { return granted; }
        bool granted = true;
    };

    explicit FakeSpaceMap(const QString& root)
    {
        volumes->volume.displayName = QStringLiteral("Data");
        volumes->volume.scanURL = QUrl::fromLocalFile(root);
        // The scanned folder is also the mount point, so the scan covers the whole fake volume.
        volumes->volume.mountURL = volumes->volume.scanURL;
    }

    VevirOduzToolViewModel::Environment environment() const
    {
        VevirOduzToolViewModel::Environment made;
        // Every call hands out the same engine, so queues from successive scanners collect in one
        // list.
        made.makeScanner = [engine = engine] { return engine; };
        made.volumeProvider = volumes;
        made.fullDiskAccessChecker = access;
        return made;
    }

    int scans() const { return static_cast<int>(engine->queues.size()); }

    std::shared_ptr<Engine> engine = std::make_shared<Engine>();
    std::shared_ptr<Volumes> volumes = std::make_shared<Volumes>();
    std::shared_ptr<Access> access = std::make_shared<Access>();
};

} // namespace corvane::test
