#include "app/shell/RemovalAnnouncements.h"

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/SystemLocations.h"
#include "platform/foundation/UserDefaults.h"
#include "storage/UnavailableFileInventoryStore.h"
#include "support/FutureWait.h"
#include "support/TemporaryDirectory.h"
#include "support/WaitUntil.h"
#include "tools/junk/JunkCleanFixture.h"
#include "tools/junk/JunkCleanupViewModel.h"
#include "tools/smartscan/SmartScanViewModel.h"

#include <QCoreApplication>
#include <QDir>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

namespace corvane {
namespace {

using test::waitUntil;

// A Mac-shaped home whose junk System Junk and Smart Scan both find with the real junk engine,
// and the tools over it, each made on first use and wired to the others as the window wires
// them.
class SharedHome {
public:
    SharedHome()
    {
        planted = {junk.oldFile(QStringLiteral("Library/Caches/com.example.app/blob.cache"), 64 * 1024),
                   junk.oldFile(QStringLiteral("Library/Logs/example.log"), 32 * 1024)};
        // A system log: found by both, ticked by neither.
        kept = junk.home.addFile(junk.root(QStringLiteral("Library/Logs/system.log")), 16 * 1024,
                                 test::HomeFixture::Allocation::Real);
        junk.home.setModificationTime(kept, test::JunkCleanFixture::oldDate());
    }

    ~SharedHome()
    {
        // Nothing of a scan or a clean may outlive what it uses.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
    }

    JunkCleanupViewModel& systemJunk()
    {
        if (!junkModel) {
            JunkCleanupViewModel::Environment environment;
            environment.defaults = &defaults;
            environment.diskWork = &junk.coordinator;
            environment.scan = [this](const std::optional<QString>& owner,
                                      const JunkCleanupService::ScanProgressHandler& progress,
                                      std::stop_token stop) { return junk.service().scan(owner, progress, stop); };
            environment.clean = [this](const QList<JunkCleanupItem>& items,
                                       const JunkCleanupService::CleanProgressHandler& progress,
                                       std::stop_token stop) { return junk.service().clean(items, progress, stop); };
            environment.runningApplications = [] { return RunningApplicationInstances(); };
            environment.reopenApplications = [](const QList<QUrl>&) {};
            environment.ownBundleIdentifier = QStringLiteral("app.corvane.Corvane");
            junkModel = std::make_unique<JunkCleanupViewModel>(std::move(environment));
            wire();
        }
        return *junkModel;
    }

    SmartScanViewModel& smartScan()
    {
        if (!scanModel) {
            SmartScanViewModel::Environment environment;
            environment.diskWork = &junk.coordinator;
            environment.paths = AppPaths(AppPaths::Locations{junk.home.homePath(),
                                                             dir.filePath(QStringLiteral("data")),
                                                             dir.filePath(QStringLiteral("cache")),
                                                             {},
                                                             dir.filePath(QStringLiteral("tmp"))});
            environment.system = SystemLocations::underRoot(junk.home.rootPath());
            environment.unifiedRun = [this](SmartScanViewModel&, const std::shared_ptr<ScanService>&,
                                            const QUuid& generation) { scanGeneration = generation; };
            environment.runningApplications = [] { return RunningApplicationInstances(); };
            environment.junkClean = [this](const QList<JunkCleanupItem>& items) {
                return junk.service().clean(items, {});
            };
            scanModel = std::make_unique<SmartScanViewModel>(
                nullptr, AuthorizedRootStore(defaults),
                std::make_shared<UnavailableFileInventoryStore>(QStringLiteral("test")), std::move(environment));
            wire();
        }
        return *scanModel;
    }

    // Each tool's scan of the home, through its own engine.
    void scanSystemJunk()
    {
        systemJunk().startScan();
        ASSERT_TRUE(waitUntil([&] { return systemJunk().stateCase() == JunkCleanupViewModel::State::ready; }));
    }

    void scanSmartScan()
    {
        SmartScanViewModel& model = smartScan();
        const JunkCleanupScanResult found = junk.service().scan(std::nullopt, {});
        SmartScanReport report;
        report.cleanup = SmartScanModuleResult<CleanupScanResult>::completed(
            {ScanResult{model.junkFindings(found), QDateTime::currentDateTimeUtc()}, {}});
        report.performance = SmartScanModuleResult<PerformanceAssessment>::unavailable(QStringLiteral("none"));
        report.generatedAt = QDateTime::currentDateTimeUtc();
        report.junk = found;
        model.startSmartScan();
        model.completeUnifiedScan(scanGeneration, report);
        ASSERT_EQ(model.stateCase(), SmartScanViewModel::State::scanComplete);
    }

    // What each tool's kept result still lists of the planted files, and the bytes it counts.
    QStringList listedBySystemJunk()
    {
        return plantedAmong(systemJunk().result() ? systemJunk().result()->items : QList<JunkCleanupItem>());
    }
    qint64 countedBySystemJunk() { return systemJunk().resultBytes(); }

    const SmartScanReport& shownReport()
    {
        SmartScanViewModel& model = smartScan();
        if (const SmartScanPlan* plan = model.state().plan())
            return plan->report;
        return *model.state().report();
    }
    QStringList listedBySmartScan()
    {
        return plantedAmong(shownReport().junk ? shownReport().junk->items : QList<JunkCleanupItem>());
    }
    qint64 countedBySmartScan()
    {
        qint64 bytes = 0;
        for (const ScanFinding& finding : shownReport().cleanupFindings())
            bytes += finding.bytes;
        return bytes;
    }

    QStringList plantedAmong(const QList<JunkCleanupItem>& items) const
    {
        QStringList listed;
        for (const JunkCleanupItem& item : items) {
            for (const QString& path : planted) {
                if (path == item.url || path.startsWith(item.url + QLatin1Char('/')))
                    listed.append(path);
            }
        }
        return listed;
    }

    test::JunkCleanFixture junk;
    test::TemporaryDirectory dir;
    UserDefaults defaults{dir.filePath(QStringLiteral("defaults.plist"))};
    QStringList planted; // what the removal takes
    QString kept; // found by both, never removed
    QUuid scanGeneration;

private:
    void wire()
    {
        RemovalTools tools;
        tools.smartScan = scanModel.get();
        tools.junk = junkModel.get();
        connectRemovals(tools, &context);
    }

    QObject context;
    std::unique_ptr<JunkCleanupViewModel> junkModel;
    std::unique_ptr<SmartScanViewModel> scanModel;
};

bool nothingAt(const QString& path)
{
    return !QFileInfo::exists(path);
}

// One pair: the tool that removes the planted files and the one whose kept result held them.
struct RemovalPair {
    const char* name;
    std::function<void(SharedHome&)> scanKeeper;
    std::function<void(SharedHome&)> scanRemover;
    std::function<void(SharedHome&)> remove;
    std::function<QStringList(SharedHome&)> listedByKeeper;
    std::function<qint64(SharedHome&)> countedByKeeper;
};

const RemovalPair removalPairs[] = {
    {"Smart Scan after System Junk", [](SharedHome& home) { home.scanSmartScan(); },
     [](SharedHome& home) { home.scanSystemJunk(); },
     [](SharedHome& home) {
         JunkCleanupViewModel& junk = home.systemJunk();
         QList<JunkCleanupItem> ticked = junk.selectionSnapshot().items;
         ticked.removeIf([&](const JunkCleanupItem& item) { return home.plantedAmong({item}).isEmpty(); });
         junk.clean(ticked);
         ASSERT_TRUE(waitUntil([&] { return junk.stateCase() == JunkCleanupViewModel::State::completed; }));
     },
     [](SharedHome& home) { return home.listedBySmartScan(); },
     [](SharedHome& home) { return home.countedBySmartScan(); }},
    {"System Junk after Smart Scan", [](SharedHome& home) { home.scanSystemJunk(); },
     [](SharedHome& home) {
         home.scanSmartScan();
         home.smartScan().beginReview();
     },
     [](SharedHome& home) {
         ASSERT_TRUE(test::finishesThroughEventLoop(home.smartScan().cleanJunk({})));
         QCoreApplication::processEvents();
     },
     [](SharedHome& home) { return home.listedBySystemJunk(); },
     [](SharedHome& home) { return home.countedBySystemJunk(); }},
};

void PrintTo(const RemovalPair& pair, std::ostream* out)
{
    *out << pair.name;
}

class RemovalsLeaveOtherResults : public ::testing::TestWithParam<RemovalPair> {};

TEST_P(RemovalsLeaveOtherResults, WhatOneToolRemovedLeavesTheOthersKeptResultAndItsCount)
{
    const RemovalPair& pair = GetParam();
    SharedHome home;
    pair.scanKeeper(home);
    pair.scanRemover(home);
    ASSERT_EQ(pair.listedByKeeper(home).size(), home.planted.size()) << "both tools found every planted file";
    const qint64 countedBefore = pair.countedByKeeper(home);

    pair.remove(home);
    for (const QString& path : home.planted)
        ASSERT_TRUE(nothingAt(path)) << path.toStdString();

    EXPECT_TRUE(waitUntil([&] { return pair.listedByKeeper(home).isEmpty(); }))
        << pair.listedByKeeper(home).join(u' ').toStdString();
    // What stayed is still counted; what went is not.
    const qint64 countedAfter = pair.countedByKeeper(home);
    EXPECT_LT(countedAfter, countedBefore);
    EXPECT_GT(countedAfter, 0);
    EXPECT_FALSE(nothingAt(home.kept));
}

INSTANTIATE_TEST_SUITE_P(Pairs, RemovalsLeaveOtherResults, ::testing::ValuesIn(removalPairs),
                         [](const ::testing::TestParamInfo<RemovalPair>& info) {
                             QString name = QString::fromUtf8(info.param.name);
                             name.remove(QLatin1Char(' ')).remove(QLatin1Char('&'));
                             return name.toStdString();
                         });

} // namespace
} // namespace corvane
