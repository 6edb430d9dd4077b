/*
 * Drives a developer clean from ticked findings to its outcome. The fixture wires an environment
 * into the view state: when the scanned root is the home folder, folder rules go to a folder
 * cleaner made on demand, and the remaining rules go to a verified stage. A typical test sets a
 * result, ticks, confirms, then ends the stage or the cleaner by hand and checks the run kind, the
 * summary and side effects such as reopened apps and cheers. One test lets the folder clean work
 * on real files in the temporary directory.
 */
#include "DeveloperFindingFixtures.h"
#include "access/AuthorizedRootStore.h"
#include "access/AuthorizedScanRootBuiltIns.h"
#include "platform/foundation/UserDefaults.h"
#include "storage/UnavailableFileInventoryStore.h"
#include "support/AllocatedBytes.h"
#include "support/FileEntries.h"
#include "support/TestConstants.h"
#include "tools/developer/screens/DeveloperCleanRunner.h"
#include "tools/developer/screens/DeveloperVerifiedStage.h"
#include "tools/developercleanup/StagingDeveloperFolderCleanupService.h"
#include "tools/smartscan/SmartScanViewModel.h"
#include "ui/remove/LFRemovePresentation.h"

#include <QCoreApplication>
#include <QPromise>
#include <QTest>

#include <gtest/gtest.h>

namespace corvane {
namespace {

using namespace test;
using Case = DeveloperCleanRun::Case;
using Progress = DeveloperFolderCleanupService::Progress;

using corvane::test::GB;
const QString xcodeCacheRule = ruleIdentifier(DeveloperCleanupCategory::xcodeCache);

// Remembers what it was asked; the test ends it when it wants.
class FakeVerifiedStage final : public DeveloperVerifiedStage {
public:
    // Records the request and returns at once, so a test can look at the run while it is under
    // way. The roots are ignored.
    void run(const QList<AuthorizedScanRoot>&, const QSet<QString>& excludedPrefixes, const QSet<QString>& rules,
             Calls given) override
    {
        excluded = excludedPrefixes;
        asked = rules;
        calls = std::move(given);
        ++runs;
    }
    void requestStopAfterCurrentFile() override { ++stops; }

    // Needs an earlier run(), which stores the callbacks. Signals deleting() first, as a clean
    // does that got past its checks, then hands over the receipt, the failure or both.
    void end(std::optional<CleanupReceiptRecord> receipt, std::optional<QString> failure = std::nullopt)
    {
        calls.deleting();
        calls.ended({std::move(receipt), std::move(failure)});
    }

    QSet<QString> excluded;
    QSet<QString> asked;
    // Public, so a test can also call a single callback, even after the run was abandoned.
    Calls calls;
    int runs = 0;
    int stops = 0;
};

// Reports the progress it is given, then ends when the test says so.
class FakeFolderCleaner final : public DeveloperFolderCleanupService {
public:
    QFuture<Result> clean(const QList<DeveloperCleanupCategory>& categories, const QSet<QString>& kept,
                          const QList<DeveloperCleanupBreakdown>&, ProgressHandler progress) override
    {
        askedCategories = categories;
        keptPrefixes = kept;
        // All reports go out before the future is returned, so the caller gets them in one burst
        // without the event loop running in between.
        for (const Progress& report : reports)
            progress(report);
        // The future stays open until the test adds a result and finishes the promise. A finished
        // promise cannot be used again, so each clean needs a new cleaner.
        promise.start();
        return promise.future();
    }

    QList<Progress> reports;
    QList<DeveloperCleanupCategory> askedCategories;
    QSet<QString> keptPrefixes;
    QPromise<Result> promise;
};

// Fills only the four figures the tests compare: receipt(2, 3) is two items processed and three
// skipped.
CleanupReceiptRecord receipt(qint64 processed, qint64 skipped = 0, qint64 failed = 0, qint64 bytes = 0)
{
    CleanupReceiptRecord made;
    made.processedItemCount = processed;
    made.skippedItemCount = skipped;
    made.failedItemCount = failed;
    made.verifiedReclaimedBytes = bytes;
    return made;
}

// The environment's callbacks capture the fixture and read its members when called, so a test can
// still change activeRoot, homeReachable, cleansOnDisk or reports after SetUp.
class DeveloperCleanRunTest : public DeveloperFilesViewStateFixture {
protected:
    void SetUp() override
    {
        DeveloperFilesViewStateFixture::SetUp();
        DeveloperFilesViewState::CleanEnvironment environment;
        environment.verified = &stage;
        environment.makeFolderCleaner = [this](const DeveloperFolderCleanupService::Settings& settings)
            -> std::unique_ptr<DeveloperFolderCleanupService> {
            // Kept for both kinds of cleaner, so a test can check what the view state asked for.
            folderSettings = settings;
            if (cleansOnDisk)
                return StagingDeveloperFolderCleanupService::factory()(settings);
            auto made = std::make_unique<FakeFolderCleaner>();
            made->reports = reports;
            // Does not own the cleaner: the pointer is good only as long as the caller keeps the
            // object returned here.
            folderCleaner = made.get();
            return made;
        };
        // Lies inside the temporary directory, so a clean on disk leaves entries under caches/
        // that a comparison of the tree has to skip.
        environment.stagingRoot = dir.filePath("caches/Removing");
        environment.runningBundleIdentifiers = [] { return std::optional<QSet<QString>>(QSet<QString>()); };
        // Resolves whatever root it is given to the temporary directory, or throws to play a home
        // folder that cannot be reached.
        environment.resolveRoot = [this](const AuthorizedScanRoot&) {
            if (!homeReachable)
                throw std::runtime_error("gone");
            return ResolvedScanRoot{QUrl::fromLocalFile(dir.path()), false, false, {}};
        };
        environment.releaseRoot = [](const ResolvedScanRoot&) {};
        environment.reopenApplications = [this](const QList<QUrl>& urls) { reopened += urls; };
        environment.cheer = [this] { ++cheers; };
        // A fixed figure, so the free space noted at the start of a clean can be compared exactly.
        environment.freeSpace = [] { return std::optional<qint64>(5 * GB); };
        environment.activeRoot = [this] { return activeRoot; };
        environment.roots = [] { return QList<AuthorizedScanRoot>(); };
        state.setCleanEnvironment(std::move(environment));
    }

    // Lets queued calls run.
    void settle() { QCoreApplication::processEvents(); }

    FakeVerifiedStage stage;
    QList<Progress> reports;
    FakeFolderCleaner* folderCleaner = nullptr;
    DeveloperFolderCleanupService::Settings folderSettings;
    bool homeReachable = true;
    bool cleansOnDisk = false; // the folder clean of this host, in the fixture's folder
    // Empty unless a test sets it. Without the home folder here, folder rules go to the verified
    // stage too.
    std::optional<AuthorizedScanRoot> activeRoot;
    QList<QUrl> reopened;
    int cheers = 0;
};

// Discord is running and its place is ticked to quit. The bar counts 2 GB + 1 GB = 3 GB, while the
// dialog's own figure is the 2 GB that can go at once, with Discord's 1 GB listed beside it as a
// held app.
TEST_F(DeveloperCleanRunTest, TheBarCountsQuitPlacesButTheDialogOnlyWhatIsTickedNow)
{
    const DeveloperCleanupBreakdown big = place("Library/Caches/com.tinyspeck.slackmacgap/Cache", "Slack", 2 * GB);
    const DeveloperCleanupBreakdown heldPlace = place("Library/Caches/com.hnc.Discord", "Discord Cache", GB);
    const ScanFinding caches = finding(DeveloperCleanupCategory::applicationCache, {big, heldPlace});
    state.setResult({{caches}, {}});
    state.applyDefaultTicks();
    // Comes after the default ticks, so both places start out ticked and Discord's then becomes
    // held.
    run({"com.hnc.Discord"});
    state.toggleQuitAndClean(heldPlace, caches);

    EXPECT_EQ(state.cleanBarSummaryText(), "3 GB selected \u00B7 1 kind");
    EXPECT_EQ(state.cleanButtonTitleText(), "Clean 3 GB");
    EXPECT_TRUE(state.showsCleanBar());
    state.requestCleanConfirmation();
    // An assertion that stops the test, since the next line dereferences the dialog.
    ASSERT_NE(state.removal()->dialog(), nullptr);
    const LFRemoveDialog::Content& content = state.removal()->dialog()->content();
    EXPECT_EQ(content.bytes, 2 * GB);
    EXPECT_EQ(content.title, "Clean developer files?");
    EXPECT_TRUE(content.deleteNowDetail.has_value()); // the dialog offers no Trash
    ASSERT_EQ(content.heldApps.size(), 1);
    EXPECT_EQ(content.heldApps.first().name, "Discord");
    EXPECT_EQ(content.heldApps.first().bytes, GB);
}

TEST_F(DeveloperCleanRunTest, HeldAppsAskEachAppOnceAndAHeldPlaceNotTickedToQuitStaysOut)
{
    // A second place of the same app: its 70 bytes and the 50 of slack have to come back as one
    // held app with 120.
    const DeveloperCleanupBreakdown slackData = place("Library/Caches/com.tinyspeck.slackmacgap/Data", "Slack", 70);
    const ScanFinding caches = finding(DeveloperCleanupCategory::applicationCache, {slack, discord, slackData});
    state.setResult({{caches}, {}});
    state.applyDefaultTicks();
    run({"com.tinyspeck.slackmacgap", "com.hnc.Discord"});
    state.toggleQuitAndClean(slack, caches);
    state.toggleQuitAndClean(slackData, caches);

    QList<LFHeldApp> apps = state.heldApps();
    ASSERT_EQ(apps.size(), 1);
    EXPECT_EQ(apps.first().id, "com.tinyspeck.slackmacgap");
    EXPECT_EQ(apps.first().bytes, 120);
    EXPECT_EQ(apps.first().runningApplications().size(), 1);
    // This edition offers no held apps. Going back to the direct one keeps the quit ticks, as the
    // confirmation below still cleans both Slack places.
    state.setEdition(DistributionEdition::appStore);
    EXPECT_TRUE(state.heldApps().isEmpty());
    state.setEdition(DistributionEdition::direct);

    // The quit step closed both apps; Discord's place was not ticked to quit and stays out.
    const QUrl slackApp = QUrl::fromLocalFile(QStringLiteral("/Applications/Slack.app"));
    running.clear(); // read again by the confirmation
    // The second list of the outcome names the apps to open again afterwards. No app is running by
    // now, yet Discord's place must still be excluded: going by the running apps alone would clean
    // a place the user never agreed to.
    state.confirmCleanQuitting(LFRemovalMethod::deletePermanently, LFQuitOutcome{{}, {slackApp}});
    EXPECT_EQ(stage.runs, 1);
    EXPECT_TRUE(stage.excluded.contains(discord.relativePathPrefix));
    EXPECT_FALSE(stage.excluded.contains(slack.relativePathPrefix));
    EXPECT_FALSE(stage.excluded.contains(slackData.relativePathPrefix));
    EXPECT_TRUE(state.quitPlaces().isEmpty());
    EXPECT_TRUE(state.heldLeftOut().isEmpty()); // used, then emptied
    EXPECT_EQ(state.freeBefore(), 5 * GB);
    stage.end(receipt(2));
    EXPECT_EQ(state.cleanRunKind(), DeveloperFilesViewState::CleanRunKind::Done);
    // Slack is opened again once the stage has ended, and the list is then emptied so that a later
    // clean does not open it once more.
    EXPECT_EQ(reopened, QList<QUrl>{slackApp});
    EXPECT_TRUE(state.reopenAfterCleaning().isEmpty());
}

TEST_F(DeveloperCleanRunTest, TellsWhatACleanDid)
{
    // Hides the alias of the same name inside this test.
    struct Case {
        DeveloperCleanOutcome outcome;
        const char* summary;
        const char* note;
    };
    // What is left in place is the fourth number plus the count of reasons: 3 with A., B., B.
    // makes 6. The note is the most frequent reason, here B. with two of three, and a tie between
    // A. and B. gives A.
    const Case cases[] = {
        {{}, "\u00B7 nothing needed cleaning", ""},
        {{10, 1, 0, 0, {}}, "\u00B7 1 place cleaned", ""},
        {{10, 0, 1, 0, {}}, "\u00B7 1 file deleted", ""},
        {{10, 2, 40, 0, {"Busy."}}, "\u00B7 2 places cleaned, 40 files deleted, 1 left in place", "Busy."},
        {{0, 0, 1200, 3, {"A.", "B.", "B."}}, "\u00B7 1,200 files deleted, 6 left in place", "B."},
        {{0, 0, 0, 0, {"A.", "B."}}, "\u00B7 2 left in place", "A."},
        // A ticked place something else took first is said, not counted as nothing.
        {{0, 0, 0, 0, {}, 1}, "\u00B7 1 ticked place was already gone", ""},
        {{10, 1, 0, 0, {}, 2}, "\u00B7 1 place cleaned, 2 ticked places were already gone", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.outcome.summaryLine(), QString::fromUtf8(c.summary));
        // An outcome without reasons has no value here, which the table writes as an empty text.
        EXPECT_EQ(c.outcome.mostCommonReason().value_or(QString()), QString::fromUtf8(c.note));
    }
    EXPECT_EQ(filesDeletedCaption(1), "of 1 files deleted");
    EXPECT_EQ(filesDeletedCaption(12'000), "of 12,000 files deleted");
}

TEST_F(DeveloperCleanRunTest, FolderPlacesGoToTheFolderCleanWithTheNewestProgressOnly)
{
    // Having the home folder as the active root is what sends the folder rule to the folder
    // cleaner instead of the stage.
    activeRoot = AuthorizedScanRoot{homeRootID, QStringLiteral("Home"), {}, false, {}};
    const ScanFinding caches = finding(DeveloperCleanupCategory::xcodeCache, {xcodeCache, simulatorCache});
    // There when the clean starts, so its failure is the only thing said of it.
    dir.writeFile(xcodeCache.relativePathPrefix + QStringLiteral("/cache.db"), "db");
    state.setResult({{caches}, {}});
    state.applyDefaultTicks();
    // The pin spares one place of the finding but not its rule: the category is still asked for,
    // with the pinned path among the kept prefixes.
    state.togglePin(simulatorCache);
    reports = {Progress{Progress::Phase::checking, 0, 2, QStringLiteral("Checking the folders")},
               Progress{Progress::Phase::deleting, 1, 2, QStringLiteral("Deleting")},
               Progress{Progress::Phase::deleting, 2, 2, QStringLiteral("Done")}};
    QList<DeveloperCleanRun> seen;
    // Copies the run at each change, because the state holds only the current one. Changes that
    // leave no run are skipped.
    QObject::connect(&state, &DeveloperFilesViewState::cleanRunChanged, &state, [&] {
        if (state.cleanRun())
            seen.append(*state.cleanRun());
    });
    state.confirmClean(LFRemovalMethod::deletePermanently);
    ASSERT_NE(folderCleaner, nullptr);
    EXPECT_EQ(folderCleaner->askedCategories, QList<DeveloperCleanupCategory>{DeveloperCleanupCategory::xcodeCache});
    EXPECT_TRUE(folderCleaner->keptPrefixes.contains(simulatorCache.relativePathPrefix));
    EXPECT_EQ(folderSettings.workerCount, 8);
    EXPECT_EQ(stage.runs, 0); // no other rule
    settle();
    // Three reports in one burst give a single change, so the first deleting report never shows.
    ASSERT_EQ(seen.size(), 2); // checking, then the newest report alone
    EXPECT_EQ(seen.last(), DeveloperCleanRun::folderStep(reports.last()));
    EXPECT_FALSE(state.showsCleanBar());

    // Every place failed: done, the reasons left in place, no sound.
    folderCleaner->promise.addResult(DeveloperFolderCleanupService::Result{0, 0, {{"Xcode Cache", "In use."}}});
    folderCleaner->promise.finish();
    // The cleaner's end reaches the state through the event loop, so the test has to wait instead
    // of checking at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.cleanRunKind() == DeveloperFilesViewState::CleanRunKind::Done; }));
    EXPECT_EQ(state.summaryLine(), "\u00B7 1 left in place");
    EXPECT_EQ(state.mostCommonReasonText(), "In use.");
    EXPECT_EQ(cheers, 0);
}

// The window's scan, which outlives the page, is told what each folder clean freed, so the
// month's tally counts it; its verified cleanup reports itself.
TEST_F(DeveloperCleanRunTest, WhatAFolderCleanFreedIsNotedOnTheScanOncePerClean)
{
    UserDefaults defaults(dir.filePath("scan-defaults.plist"));
    // No scan is run here, so the model gets by without a working inventory store.
    SmartScanViewModel scan(nullptr, AuthorizedRootStore(defaults),
                            std::make_shared<UnavailableFileInventoryStore>(QStringLiteral("test")),
                            SmartScanViewModel::Environment{});
    state.setScan(&scan);
    activeRoot = AuthorizedScanRoot{homeRootID, QStringLiteral("Home"), {}, false, {}};
    const ScanFinding caches = finding(DeveloperCleanupCategory::xcodeCache, {xcodeCache});
    // Both rounds free the same amount on purpose. Comparing bytes could not tell the second clean
    // from the first, but the serial moves from 1 to 2.
    for (const qint64 freed : {qint64(700), qint64(700)}) {
        state.setResult({{caches}, {}});
        state.applyDefaultTicks();
        state.confirmClean(LFRemovalMethod::deletePermanently);
        ASSERT_NE(folderCleaner, nullptr);
        folderCleaner->promise.addResult(DeveloperFolderCleanupService::Result{freed, 1, {}});
        folderCleaner->promise.finish();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return state.cleanRunKind() == DeveloperFilesViewState::CleanRunKind::Done; }));
        // Cleared so that the assertion in the next round proves a new cleaner was made.
        folderCleaner = nullptr;
        // Puts the finished run away, so the next round does not start from this Done.
        state.dismissCleanRun();
    }
    // Two cleans alike are two numbers apart.
    EXPECT_EQ(scan.developerFolderCleanSerial(), 2u);
    // Places and bytes describe the latest clean alone: 700, not the sum of 1400.
    EXPECT_EQ(scan.developerFolderCleanPlaces(), 1);
    EXPECT_EQ(scan.developerFolderCleanBytes(), 700);
}

TEST_F(DeveloperCleanRunTest, AMavenRepositoryTheUserTicksIsCleanedAsCounted)
{
    activeRoot = AuthorizedScanRoot{homeRootID, QStringLiteral("Home"), {}, false, {}};
    cleansOnDisk = true;
    // One version downloaded from a remote repository, one installed on this machine.
    dir.writeFile(".m2/repository/g/a/1/a-1.jar", QByteArray(600, 'j'));
    // Maven writes the repository's name after the ">" for a downloaded file and nothing for one
    // installed locally. That mark decides that version 1 may go and version 2 must stay, since it
    // could not be downloaded again.
    dir.writeFile(".m2/repository/g/a/1/_remote.repositories", "a-1.jar>central=\n");
    dir.writeFile(".m2/repository/g/a/2/a-2.jar", "mine");
    dir.writeFile(".m2/repository/g/a/2/_remote.repositories", "a-2.jar>=\n");
    dir.writeFile(".npm/_cacache/index", QByteArray(400, 'n'));
    // The sizes are given by hand in place of a scan's figures, and 600 + 400 make the 1000 bytes
    // the dialog shows.
    const DeveloperCleanupBreakdown maven = place(".m2/repository", "Maven Repository Cache", 600);
    const DeveloperCleanupBreakdown npm = place(".npm/_cacache", "npm Cache", 400);
    const ScanFinding packages = finding(DeveloperCleanupCategory::packageDownloadCache, {maven, npm});
    state.setResult({{packages}, {}});
    state.applyDefaultTicks();
    ASSERT_TRUE(state.excludedPathPrefixes().contains(maven.relativePathPrefix)) << "unticked until the user ticks it";
    // Ticks the Maven place alone; the npm place is already ticked by default.
    state.toggleCard(DeveloperResultCard{packages, std::nullopt, {maven}});
    ASSERT_FALSE(state.excludedPathPrefixes().contains(maven.relativePathPrefix));
    state.requestCleanConfirmation();
    ASSERT_NE(state.removal()->dialog(), nullptr);
    EXPECT_EQ(state.removal()->dialog()->content().bytes, 1000);
    // Taken before the clean, less what should go. Comparing the whole tree also catches a file
    // removed by mistake elsewhere.
    QStringList expected = entriesBelow(dir.path());
    expected.removeIf([](const QString& entry) {
        return entry.startsWith(QStringLiteral(".m2/repository/g/a/1/"))
            || entry.startsWith(QStringLiteral(".npm/_cacache/index"));
    });

    // What goes is counted as it goes: the blocks of the files, not the scan's figures.
    const qint64 held =
        test::allocatedTreeBytes({dir.filePath(".m2/repository/g/a/1"), dir.filePath(".npm/_cacache/index")});
    state.confirmClean(LFRemovalMethod::deletePermanently);
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.cleanRunKind() == DeveloperFilesViewState::CleanRunKind::Done; }));

    QStringList left = entriesBelow(dir.path());
    // The staging folder lies under caches/ and is no part of what the user had.
    left.removeIf([](const QString& entry) { return entry.startsWith(QStringLiteral("caches/")); });
    EXPECT_EQ(listing(left), listing(expected)) << "the downloaded version went, the one installed here stayed";
    EXPECT_EQ(state.freedBytes(), held);
    EXPECT_EQ(state.summaryLine(), "\u00B7 2 places cleaned");
}

// One finding is for the folder cleaner and one for the verified stage. The home folder is
// resolved before either starts, so the failure must keep the stage from running as well.
TEST_F(DeveloperCleanRunTest, AnUnreachableHomeEndsTheCleanBeforeAnything)
{
    activeRoot = AuthorizedScanRoot{homeRootID, QStringLiteral("Home"), {}, false, {}};
    homeReachable = false;
    const ScanFinding caches = finding(DeveloperCleanupCategory::xcodeCache, {xcodeCache});
    const ScanFinding apps = finding(DeveloperCleanupCategory::applicationCache, {slack});
    state.setResult({{caches, apps}, {}});
    state.applyDefaultTicks();
    state.confirmClean(LFRemovalMethod::deletePermanently);
    // No waiting is needed: the failure is set before confirmClean returns.
    EXPECT_EQ(state.cleanRunKind(), DeveloperFilesViewState::CleanRunKind::Failed);
    EXPECT_EQ(state.failureSentence(),
              QStringLiteral("Corvane can't reach your home folder right now. Start over and scan again."));
    EXPECT_EQ(stage.runs, 0);
    // Its retry brings the results back with the ticks.
    state.dismissCleanRun();
    EXPECT_EQ(state.cleanRunKind(), DeveloperFilesViewState::CleanRunKind::None);
    // Both rules are still ticked after the failure, so the user can confirm again without
    // choosing anew.
    EXPECT_EQ(state.selectedRuleIdentifiers().size(), 2);
}

TEST_F(DeveloperCleanRunTest, TheVerifiedCleanupsEndingDecidesTheRun)
{
    // Without the home folder as the scanned root, even the folder rules go to the verified cleanup.
    const ScanFinding caches = finding(DeveloperCleanupCategory::xcodeCache, {xcodeCache});
    ScanFinding trash = finding(DeveloperCleanupCategory::trash, {});
    // Set by hand, as a finding without places has none to take a size from.
    trash.bytes = 10;
    state.setResult({{caches, trash}, {}});

    struct Case {
        const char* label;
        std::optional<CleanupReceiptRecord> receipt;
        std::optional<QString> failure;
        DeveloperFilesViewState::CleanRunKind kind;
        const char* summary;
        int cheers;
    };
    // A receipt makes the run Done even beside a failure, whose text then counts as one thing left
    // in place: 3 deleted, 0 skipped and 1 reason. A failure alone makes it Failed. The cheer
    // needs at least one processed item.
    const Case cases[] = {
        // "Stop after this file": the rest skipped, counted as left.
        {"stopped", receipt(2, 3), std::nullopt, DeveloperFilesViewState::CleanRunKind::Done,
         "\u00B7 2 files deleted, 3 left in place", 1},
        // A cleanup that failed after deleting some still counts them.
        {"failed part way", receipt(3), QStringLiteral("The disk went away."),
         DeveloperFilesViewState::CleanRunKind::Done, "\u00B7 3 files deleted, 1 left in place", 1},
        {"failed", std::nullopt, QStringLiteral("The disk went away."), DeveloperFilesViewState::CleanRunKind::Failed,
         "", 0},
        {"nothing", receipt(0), std::nullopt, DeveloperFilesViewState::CleanRunKind::Done,
         "\u00B7 nothing needed cleaning", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        cheers = 0;
        // Clears the previous round's outcome but keeps the scan result, so the same findings can
        // be ticked again.
        state.startOver(DeveloperFilesViewState::ScanReset::keep);
        state.toggleFinding(caches);
        state.toggleFinding(trash);
        state.confirmClean(LFRemovalMethod::deletePermanently);
        EXPECT_EQ(stage.asked, (QSet<QString>{xcodeCacheRule, trash.ruleIdentifier}));
        // The run stays in this step until the stage reports deleting(), which end() does.
        EXPECT_EQ(state.cleanRunKind(), DeveloperFilesViewState::CleanRunKind::Checking);
        state.requestStopAfterCurrentFile();
        stage.end(c.receipt, c.failure);
        EXPECT_EQ(state.cleanRunKind(), c.kind);
        EXPECT_EQ(state.summaryLine(), QString::fromUtf8(c.summary));
        if (c.failure && c.kind == DeveloperFilesViewState::CleanRunKind::Done) {
            EXPECT_EQ(state.mostCommonReasonText(), *c.failure);
        }
        if (c.kind == DeveloperFilesViewState::CleanRunKind::Failed) {
            EXPECT_EQ(state.failureSentence(), *c.failure);
        }
        EXPECT_EQ(cheers, c.cheers);
        // toggleFinding flips a tick, so these two calls undo the ones at the top of the loop.
        state.toggleFinding(caches);
        state.toggleFinding(trash);
    }
    // Each round's stop request reached the stage exactly once, whatever the ending.
    EXPECT_EQ(stage.stops, int(std::size(cases)));
}

TEST_F(DeveloperCleanRunTest, StartingOverWhileThePlanLoadsLeavesNoOutcome)
{
    const ScanFinding apps = finding(DeveloperCleanupCategory::applicationCache, {slack});
    // A finding of moderate risk is not ticked by default, which is why the test ticks it by hand
    // below.
    ScanFinding archives = finding(DeveloperCleanupCategory::xcodeArchive, {}, CleanupRisk::moderate);
    archives.bytes = 10;
    state.setResult({{apps, archives}, {}});
    state.applyDefaultTicks();
    state.toggleFinding(archives);
    ASSERT_TRUE(state.selectedRuleIdentifiers().contains(archives.ruleIdentifier));
    // A finding without places that a running app holds is left out of the rules.
    run({"com.apple.dt.Xcode"});
    ASSERT_TRUE(state.heldBundleIdentifier(archives).has_value());
    // Xcode is still running at this point, so the archives are held and their rule is dropped,
    // while the application caches go ahead.
    state.confirmCleanQuitting(LFRemovalMethod::deletePermanently,
                               LFQuitOutcome{{}, {QUrl::fromLocalFile(QStringLiteral("/Applications/X.app"))}});
    EXPECT_EQ(stage.asked, QSet<QString>{apps.ruleIdentifier});
    // A second confirmation while one runs starts nothing.
    state.confirmClean(LFRemovalMethod::deletePermanently);
    EXPECT_EQ(stage.runs, 1);

    // Abandons the clean while the stage is still at work. The stage can learn of it from
    // cancelled(), and the ticks are gone as well.
    state.startOver();
    EXPECT_EQ(state.cleanRunKind(), DeveloperFilesViewState::CleanRunKind::None);
    EXPECT_TRUE(state.selectedRuleIdentifiers().isEmpty());
    EXPECT_TRUE(stage.calls.cancelled());
    // An ending that comes too late: five processed items would otherwise make the run Done, with
    // a cheer and the quit app opened again. None of this may happen after starting over.
    stage.calls.ended({receipt(5), std::nullopt});
    EXPECT_EQ(state.cleanRunKind(), DeveloperFilesViewState::CleanRunKind::None);
    EXPECT_EQ(cheers, 0);
    EXPECT_TRUE(reopened.isEmpty());
}

} // namespace
} // namespace corvane
