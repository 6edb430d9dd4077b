#pragma once

#include "menubar/QuietMachine.h"
#include "menubar/nudges/NudgeEngine.h"
#include "navigation/AppModel.h"
#include "platform/concurrency/ManualClock.h"
#include "platform/foundation/UserDefaults.h"
#include "status/StorageStatusModel.h"
#include "status/WaitingStorageStatusModel.h"
#include "support/FutureWait.h"
#include "support/TemporaryDirectory.h"
#include "support/TestConstants.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace corvane::test {

// A nudge engine whose first pass leaves a Trash nudge pending, on a machine with nothing else
// to report. Calls to its hideCard are counted in `calls`, with what was stored at that moment.
class PendingNudgeEngine {
public:
    PendingNudgeEngine()
    {
        storage =
            std::make_unique<test::WaitingStorageStatusModel>(StorageStatusReader(quietStorageSources(clock)), clock);

        NudgeEngine::Environment environment = quietNudgeEnvironment(clock);
        environment.calendar = QTimeZone::utc();
        environment.hasFullDiskAccess = [] { return true; };
        environment.measureTrash = [] { return 6 * GB; };
        environment.bringMainWindowForward = [this] { calls << QStringLiteral("bring forward"); };
        engine = std::make_unique<NudgeEngine>(*storage, appModel, defaults, std::move(environment));
        engine->hideCard = [this] {
            calls << QStringLiteral("hide, stored back-off %1")
                         .arg(loadNudgeLedger(defaults).backoff.value(QStringLiteral("trash"), 1));
        };
    }

    // Runs the first pass; the Trash nudge is then pending.
    void pass()
    {
        ASSERT_TRUE(finishesThroughEventLoop(engine->tick()));
        ASSERT_TRUE(engine->pending());
        calls.clear();
    }

    ManualClock clock{fixedNow};
    TemporaryDirectory folder;
    UserDefaults defaults{folder.filePath(QStringLiteral("defaults.plist"))};
    AppModel appModel;
    std::unique_ptr<StorageStatusModel> storage;
    std::unique_ptr<NudgeEngine> engine;
    QStringList calls;
};

} // namespace corvane::test
