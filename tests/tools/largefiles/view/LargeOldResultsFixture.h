#pragma once

#include "disk/DiskWorkCoordinator.h"
#include "platform/concurrency/BackgroundPool.h"
#include "support/FutureWait.h"
#include "support/Gate.h"
#include "support/TestConstants.h"
#include "support/WaitUntil.h"
#include "tools/largefiles/LargeOldFilesViewModel.h"
#include "tools/largefiles/LargeOldRecords.h"
#include "tools/largefiles/LargeOldScriptedStore.h"

#include <gtest/gtest.h>

#include <memory>

namespace corvane::test {

inline const QUuid largeOldResultsSessionID{0xb0000000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};

// A file of the tool last opened `days` before the fixed now, of `megabytes` MB.
inline FileInventoryRecord openedDaysAgo(const QString& id, double days, qint64 megabytes = 60,
                                         const QString& cloudState = QStringLiteral("local"))
{
    FileInventoryRecord record =
        curated(id, largeOldResultsSessionID, megabytes * 1'000'000, megabytes * 1'000'000, cloudState);
    record.displayName = id + QStringLiteral(".mov");
    record.relativePath = QStringLiteral("Movies/") + record.displayName;
    record.lastAccessDate = daysBeforeNow(days);
    return record;
}

// The tool's view model over one finished session holding the given records, loaded.
class LargeOldResultsFixture {
public:
    ~LargeOldResultsFixture()
    {
        letRemovalEnd();
        model.reset();
        corvane::backgroundPool().waitForDone();
    }

    void load(const QList<FileInventoryRecord>& records)
    {
        store->setSessions({sessionOf(largeOldResultsSessionID)});
        store->setRecords(largeOldResultsSessionID, records);
        LargeOldFilesEnvironment environment;
        environment.diskWork = &diskWork;
        model = std::make_unique<LargeOldFilesViewModel>(
            store, [] { return fixedNow; }, trash, std::move(environment));
        ASSERT_TRUE(finishesThroughEventLoop(model->loadInventory()));
        ASSERT_EQ(model->state(), LargeOldFilesViewModel::State::loaded);
    }

    // What waits for the pool must let a held removal end first.
    void letRemovalEnd()
    {
        if (removing)
            removing->open();
    }

    // Starts removing what is ticked and holds the removal until the fixture goes.
    void startHeldRemoval()
    {
        removing = std::make_unique<Gate>();
        trash->holds = removing.get();
        (void)model->moveSelectedToTrash({}, false);
        ASSERT_TRUE(model->isMovingToTrash());
    }

    std::shared_ptr<ScriptedInventoryStore> store = std::make_shared<ScriptedInventoryStore>();
    std::shared_ptr<ScriptedTrashService> trash = std::make_shared<ScriptedTrashService>();
    DiskWorkCoordinator diskWork;
    std::unique_ptr<Gate> removing;
    std::unique_ptr<LargeOldFilesViewModel> model;
};

} // namespace corvane::test
