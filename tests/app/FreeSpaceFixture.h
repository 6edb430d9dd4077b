#pragma once

#include "platform/concurrency/ManualClock.h"
#include "platform/foundation/UserDefaults.h"
#include "status/StorageStatusFakeHost.h"
#include "status/StorageStatusModel.h"
#include "status/WaitingStorageStatusModel.h"
#include "support/FutureWait.h"
#include "support/ManualMotionClock.h"
#include "support/TemporaryDirectory.h"
#include "support/TestConstants.h"

#include <gtest/gtest.h>

#include <memory>

namespace corvane::test {

// What the free-space cards read: a volume of 500 GB with 100 GB free that the test may change,
// a settings file and a clock that moves only when told.
class FreeSpaceFixture : public ::testing::Test {
protected:
    FreeSpaceFixture() { setVolume(100 * GB, 500 * GB); }

    void setVolume(qint64 available, qint64 total)
    {
        host->setVolume(StorageStatusFakeHost::VolumeCapacities{available, available, total});
    }
    void readVolume() { ASSERT_TRUE(finishesThroughEventLoop(storage.refresh())); }

    TemporaryDirectory dir;
    UserDefaults defaults{dir.filePath("Preferences.plist")};
    ManualClock clock;
    std::shared_ptr<StorageStatusFakeHost> host = std::make_shared<StorageStatusFakeHost>();
    test::WaitingStorageStatusModel storage{StorageStatusReader(host->sources(clock)), clock};
    ManualMotionClock motion{1000};
};

} // namespace corvane::test
