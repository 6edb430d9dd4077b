#pragma once

#include "access/FullDiskAccessChecking.h"
#include "access/FullDiskAccessSettingsOpening.h"
#include "platform/concurrency/ManualClock.h"
#include "platform/foundation/UserDefaults.h"
#include "settings/NoticeCenter.h"
#include "support/FakePhotoLibrary.h"
#include "support/TemporaryDirectory.h"
#include "support/TestConstants.h"

#include <QList>
#include <QUrl>

#include <memory>

namespace corvane::test {

// Full Disk Access as the test says, counting each probe: one probe is one refresh.
class FakeFullDiskAccess final : public FullDiskAccessChecking {
public:
    bool granted = true;
    mutable int probes = 0;
    bool hasFullDiskAccess() const override
    {
        ++probes;
        return granted;
    }
};

class CountingFullDiskAccessOpener final : public FullDiskAccessSettingsOpening {
public:
    int opened = 0;
    bool openFullDiskAccessSettings() override
    {
        ++opened;
        return false;
    }
};

// A notice centre over fakes, its defaults in a temporary folder and its clock in the test's
// hand. make() is a launch: a second one on the same defaults is a relaunch.
struct NoticeCenterFixture {
    NoticeCenterFixture() { clock.setNow(fixedNow); }

    std::unique_ptr<NoticeCenter> make()
    {
        return std::make_unique<NoticeCenter>(
            defaults,
            NoticeCenter::Services{access, photos, opener, [this](const QUrl& url) { openedLinks.append(url); },
                                   &clock});
    }

    TemporaryDirectory dir;
    UserDefaults defaults{dir.filePath("defaults.plist")};
    ManualClock clock;
    std::shared_ptr<FakeFullDiskAccess> access = std::make_shared<FakeFullDiskAccess>();
    std::shared_ptr<FakePhotoLibrary> photos = std::make_shared<FakePhotoLibrary>();
    std::shared_ptr<CountingFullDiskAccessOpener> opener = std::make_shared<CountingFullDiskAccessOpener>();
    QList<QUrl> openedLinks;
};

} // namespace corvane::test
