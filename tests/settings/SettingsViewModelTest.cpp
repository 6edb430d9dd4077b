/*
 * Drives the settings view model directly, with no window, and compares its texts and switches
 * with the stored defaults and with the files on disk. A model gets its services from an
 * environment that the fixture builds on the first call of environment() and then keeps, so later
 * changes to plain values such as the version no longer reach it. Storage work is queued and runs
 * only in finishStorageWork(), which lets a test look at the state before and after a measurement
 * or a clearing. Tests that need other services copy the struct, change one field and build a
 * second environment on the stack.
 */
#include "SettingsViewModel.h"
#include "SettingsViewFixture.h"

#include "storage/owned/PerformanceCacheActivityFeature.h"
#include "support/TestConstants.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using corvane::AppRoute;
using corvane::FuzzleSize;
using corvane::FuzzleStyle;
using corvane::LFSound;
using corvane::OptionalTools;
using corvane::PerformanceCacheFeature;
using corvane::SettingsViewModel;
using corvane::test::MiB;

class SettingsViewModelTest : public corvane::test::SettingsEnvironmentFixture {
protected:
    // The first call also builds the fixture's environment, so whatever it takes by value must be
    // set before. The model gets a plain pointer; as a local of the test body it is gone before
    // the fixture destroys the environment.
    std::unique_ptr<SettingsViewModel> makeModel()
    {
        auto model = std::make_unique<SettingsViewModel>();
        model->setEnvironment(&environment());
        return model;
    }

    // Lies one folder below scratch(), so a test can tell the removal of a single file from the
    // removal of the whole scratch folder.
    QString scratchFile() const { return scratch() + QStringLiteral("/scan-1/part"); }
};

TEST_F(SettingsViewModelTest, TheRememberedRowStartsAtZeroThenShowsTheMeasuredCacheAndClearsIt)
{
    // The row later reads 12 MB for both maps, so the 12,000,000 bytes are their total and the
    // text uses decimal megabytes.
    placeMaps(2, 12'000'000);
    const auto model = makeModel();

    // Before its appearance has measured anything the row shows zero and cannot clear.
    EXPECT_EQ(model->rememberedSize(), QStringLiteral("Zero KB"));
    EXPECT_FALSE(model->clearEnabled());
    // An appearance only queues the measurement in pendingWork. The model therefore counts as
    // working while its size is still the zero it started with.
    model->appeared();
    EXPECT_TRUE(model->isWorking());
    EXPECT_EQ(model->rememberedSize(), QStringLiteral("Zero KB"));
    EXPECT_FALSE(model->clearEnabled());

    // Runs the queued measurement and then delivers posted events, so a result handed back through
    // the event loop has also arrived before the checks below.
    finishStorageWork();
    EXPECT_FALSE(model->isWorking());
    EXPECT_EQ(model->rememberedSize(), QStringLiteral("12 MB"));
    EXPECT_EQ(model->rememberedDetail(),
              QStringLiteral("Speeds up Duplicates, Similar Photos and Space Map. Rebuilds itself."));
    EXPECT_TRUE(model->clearEnabled());
    // A measurement leaves no message; only the clearing further down does.
    EXPECT_EQ(model->message(), QString());

    // Asking changes no files. It raises the question, whose title carries the measured size.
    model->requestClear();
    EXPECT_TRUE(model->confirmsClear());
    EXPECT_EQ(model->clearConfirmationTitle(), QStringLiteral("Clear 12 MB"));
    // The answer closes the question at once, but the clearing itself is queued like the
    // measurement, so the files go in the next finishStorageWork().
    model->confirmClear();
    EXPECT_FALSE(model->confirmsClear());
    EXPECT_TRUE(model->isWorking());
    finishStorageWork();

    EXPECT_EQ(model->message(), QStringLiteral("Performance cache cleared. Scans will rebuild it when needed."));
    // Counts the files on disk, so the message above is backed by a real removal and not just by
    // the model's own state.
    EXPECT_EQ(mapFileCount(), 0);
    EXPECT_EQ(model->rememberedSize(), QStringLiteral("Zero KB"));
    EXPECT_FALSE(model->clearEnabled());
}

TEST_F(SettingsViewModelTest, CancellingTheConfirmationClearsNothing)
{
    placeMaps(1, 2 * MiB);
    const auto model = makeModel();
    model->appeared();
    finishStorageWork();

    model->requestClear();
    model->cancelClear();
    EXPECT_FALSE(model->confirmsClear());
    // An empty queue shows that no clearing was asked for. Without this check the file count below
    // would also hold if the clearing were merely waiting to run.
    EXPECT_TRUE(pendingWork.empty());
    EXPECT_EQ(mapFileCount(), 1);
}

TEST_F(SettingsViewModelTest, ActiveScansNameThemselvesAndBlockClearing)
{
    // Each case holds its tokens together. The second inserts them in the opposite order to the
    // one in the sentence, so the names do not follow insertion. The third holds one tool twice
    // and expects its name once.
    const struct {
        const char* name;
        QList<PerformanceCacheFeature> tokens;
        const char* detail;
    } cases[] = {
        {"one Duplicate Finder scan",
         {PerformanceCacheFeature::duplicateFinder},
         "You can clear this once Duplicate Finder has finished scanning."},
        {"two tools",
         {PerformanceCacheFeature::vevirOduz, PerformanceCacheFeature::duplicateFinder},
         "You can clear this once Duplicate Finder, Vevir Oduz has finished scanning."},
        {"two tokens of one tool",
         {PerformanceCacheFeature::similarPhotos, PerformanceCacheFeature::similarPhotos},
         "You can clear this once Similar Photos has finished scanning."},
    };
    placeMaps(1, 2 * MiB);
    const auto model = makeModel();
    model->appeared();
    finishStorageWork();
    // Clearing has to be possible beforehand, or the disabled state checked in the loop would
    // prove nothing about the tokens.
    ASSERT_TRUE(model->clearEnabled());

    for (const auto& c : cases) {
        // A new spy for each case starts at zero. The check below asks for at least one signal,
        // because a case with two tokens may announce more than one change.
        QSignalSpy changed(model.get(), &SettingsViewModel::rememberedChanged);
        QList<QUuid> held;
        for (const PerformanceCacheFeature feature : c.tokens) {
            // A fresh id for each token keeps two tokens of the same tool apart, so both have to
            // be removed before the tool counts as finished.
            held.append(QUuid::createUuid());
            activity.insertToken(held.last(), feature);
        }
        EXPECT_GE(changed.count(), 1) << c.name;
        EXPECT_EQ(model->rememberedDetail(), QString::fromUtf8(c.detail)) << c.name;
        EXPECT_FALSE(model->clearEnabled()) << c.name;
        // Even a direct call that goes round the disabled button must not raise the question while
        // a scan is active.
        model->requestClear();
        EXPECT_FALSE(model->confirmsClear()) << c.name;
        // Once the last token goes, clearing is possible again without another measurement, and
        // the next case starts with no scan active.
        for (const QUuid& token : held)
            activity.removeToken(token);
        EXPECT_TRUE(model->clearEnabled()) << c.name;
    }
}

TEST_F(SettingsViewModelTest, AnAppearanceDuringAScanLeavesTheScanFilesForTheNextAppearance)
{
    placeMaps(2, 2 * MiB);
    sparse(scratchFile(), 100);
    // In this mode an appearance with no scan running removes the maps and the scratch folder, as
    // the second half shows. It is stored before the model exists, so the first appearance already
    // sees it.
    defaults.setValue(QStringLiteral("settings.performanceCacheMode"), QStringLiteral("minimal"));
    const QUuid token = QUuid::createUuid();
    // The token is held across the first appearance, and it alone keeps the files: the same call
    // after its removal deletes them.
    activity.insertToken(token, PerformanceCacheFeature::duplicateFinder);

    const auto model = makeModel();
    model->appeared();
    finishStorageWork();
    EXPECT_EQ(mapFileCount(), 2);
    EXPECT_TRUE(QFileInfo::exists(scratchFile()));
    // It still measures, so the row shows what is there.
    EXPECT_EQ(model->rememberedSize(), QStringLiteral("2.1 MB"));

    activity.removeToken(token);
    // The cleaning is tied to an appearance, so a second one is made after the scan has ended.
    model->appeared();
    finishStorageWork();
    EXPECT_EQ(mapFileCount(), 0);
    // Checks the folder itself, since an emptied scratch folder left behind would pass a check of
    // the file alone.
    EXPECT_FALSE(QFileInfo::exists(scratch()));
    EXPECT_EQ(model->rememberedSize(), QStringLiteral("Zero KB"));
}

TEST_F(SettingsViewModelTest, FullDiskAccessFollowsThePrivacyFolderOnActivation)
{
    // The privacy folder without its database makes access read as off. With no such folder the
    // fixture's home counts as having access, so this line has to come before the model is made.
    directory.makeDirectory(QStringLiteral("home/Library/Application Support/com.apple.TCC"));
    const auto model = makeModel();
    EXPECT_FALSE(model->hasFullDiskAccess());
    EXPECT_EQ(model->fullDiskAccessPill(), QStringLiteral("Off"));
    EXPECT_EQ(model->fullDiskAccessDetail(),
              QStringLiteral("Off. Corvane still works, but finds less. Turn it on in Privacy & Security."));

    directory.writeFile(QStringLiteral("home/Library/Application Support/com.apple.TCC/TCC.db"), "SQLite format 3");
    // Nothing changes it but an activation.
    EXPECT_FALSE(model->hasFullDiskAccess());
    QSignalSpy changed(model.get(), &SettingsViewModel::fullDiskAccessChanged);
    // The signal is emitted by hand in place of a real activation. It makes the model look at the
    // folder again, and the one change from off to on is announced once.
    Q_EMIT environment().applicationActivated();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(model->hasFullDiskAccess());
    EXPECT_EQ(model->fullDiskAccessPill(), QStringLiteral("On"));
    EXPECT_EQ(model->fullDiskAccessDetail(),
              QStringLiteral("Corvane can see caches, logs and app leftovers everywhere."));

    // The opener only counts the call and the relaunch only raises a counter, so both can be
    // pressed here without leaving the test.
    model->openFullDiskAccessSettings();
    model->relaunch();
    EXPECT_EQ(opener->openings, 1);
    EXPECT_EQ(relaunches, 1);
}

TEST_F(SettingsViewModelTest, OpenSystemSettingsSaysWhyWhereThereIsNothingToOpen)
{
    // The environment shares this opener object, so the flag takes effect for the model whenever
    // it asks.
    opener->canOpen = false;
    const auto model = makeModel();
    const QString before = model->fullDiskAccessDetail();
    QSignalSpy changed(model.get(), &SettingsViewModel::fullDiskAccessChanged);
    model->openFullDiskAccessSettings();
    // The opener is never asked to open anything; the model explains itself in the detail text and
    // announces that change once.
    EXPECT_EQ(opener->openings, 0);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_NE(model->fullDiskAccessDetail(), before);
    EXPECT_EQ(model->fullDiskAccessDetail(),
              QStringLiteral("This system has no Full Disk Access setting to open. "
                             "Corvane reads what your account can read."));
    // A second press changes nothing more.
    model->openFullDiskAccessSettings();
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(SettingsViewModelTest, TurningSoundsOnPlaysTheScanFinishOnceAndOffIsSilent)
{
    const auto model = makeModel();
    // With nothing stored, sounds are on, and making the model plays none.
    EXPECT_TRUE(model->playSounds());
    EXPECT_TRUE(sounds.played.isEmpty());

    model->setPlaySounds(false);
    EXPECT_TRUE(sounds.played.isEmpty());
    EXPECT_EQ(defaults.boolValue(QStringLiteral("settings.playSounds")), false);
    // The player reads its time from soundClock, which stands still unless a test moves it. The
    // large step takes the time since an earlier sound out of the result.
    soundClock += 10'000;
    model->setPlaySounds(true);
    EXPECT_EQ(sounds.played, QList<LFSound>{LFSound::scanFinish});
    // Storing the same value again is no change.
    soundClock += 10'000;
    model->setPlaySounds(true);
    EXPECT_EQ(sounds.played.size(), 1);

    // A model made while sounds are off plays nothing until they are turned on.
    model->setPlaySounds(false);
    // Making the model is the whole step; nothing is called on it, so a sound here could come only
    // from its setup.
    const auto second = makeModel();
    EXPECT_EQ(sounds.played.size(), 1);
}

TEST_F(SettingsViewModelTest, EverydaySwitchesStoreAndWhatFollowsFromThem)
{
    const auto model = makeModel();
    EXPECT_EQ(model->nudgeDetail(), QStringLiteral("At most two a day. Low space, memory pressure, a full Trash."));
    // Done before the spy exists, so the single signal counted below belongs to the menu bar
    // switch.
    model->setNudgesEnabled(false);

    QSignalSpy changed(model.get(), &SettingsViewModel::storedSettingsChanged);
    model->setShowMenuBarUtility(false);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(defaults.boolValue(QStringLiteral("settings.showMenuBarUtility")), false);
    EXPECT_EQ(model->nudgeDetail(),
              QStringLiteral("Nudges appear under the menu bar icon, so they need Corvane in the menu bar."));
    // Hiding the menu bar icon changes the explanation only. The stored nudge choice stays as it
    // was and can still be switched while the icon is hidden.
    EXPECT_FALSE(model->nudgesEnabled());
    model->setNudgesEnabled(true);
    EXPECT_EQ(defaults.boolValue(QStringLiteral("nudges.enabled")), true);

    EXPECT_TRUE(model->showsFuzzle());
    EXPECT_EQ(model->fuzzlePickerOpacity(), 1.0);
    model->setShowsFuzzle(false);
    EXPECT_EQ(model->fuzzlePickerOpacity(), 0.4);
    model->setShowsFuzzle(true);
    EXPECT_EQ(model->fuzzlePickerOpacity(), 1.0);

    model->setFuzzleStyle(FuzzleStyle::Sunny);
    model->setFuzzleSize(FuzzleSize::Large);
    // The style is stored as a word and the size as a number, Large being 28. Other readers of
    // these keys depend on both forms.
    EXPECT_EQ(defaults.stringValue(QStringLiteral("sidebar.fuzzleStyle")), QStringLiteral("sunny"));
    EXPECT_EQ(defaults.integerValue(QStringLiteral("sidebar.fuzzleSize")), 28);
    // A change made elsewhere shows at once.
    defaults.setValue(QStringLiteral("sidebar.fuzzleStyle"), QStringLiteral("mint"));
    EXPECT_EQ(model->fuzzleStyle(), FuzzleStyle::Mint);
}

TEST_F(SettingsViewModelTest, SidebarChoicesStoreAndExplainThemselves)
{
    // An explicit choice is paired with the opposite finding, so "show" must win over nothing
    // found and "hide" over tools found. Only "automatic" lets the finding decide.
    const struct {
        const char* choice;
        bool found;
        const char* developerDetail;
        const char* aiDetail;
    } cases[] = {
        {"show", false, "Always shown in the sidebar and Smart Scan.", "Always shown in the sidebar."},
        {"hide", true, "Hidden from the sidebar and Smart Scan.", "Hidden from the sidebar."},
        {"automatic", false, "Hidden: no developer tools found on this Mac.", "Hidden: no AI apps found on this Mac."},
        {"automatic", true, "Shown: this Mac has developer tools.", "Shown: this Mac has AI apps."},
    };
    for (const auto& c : cases) {
        OptionalTools tools(
            defaults, c.found ? QSet<AppRoute>{AppRoute::developerCleanup, AppRoute::aiClutter} : QSet<AppRoute>{});
        // The copy shares the defaults and the other services with the fixture and swaps the
        // finding alone. The tools, the environment and the model are declared in this order so
        // that each is destroyed before what it points to.
        corvane::SettingsEnvironment::Services services = environment().services();
        services.optionalTools = &tools;
        corvane::SettingsEnvironment local(services);
        SettingsViewModel model;
        model.setEnvironment(&local);

        model.setDeveloperChoice(QString::fromUtf8(c.choice));
        model.setAIChoice(QString::fromUtf8(c.choice));
        EXPECT_EQ(model.developerDetail(), QString::fromUtf8(c.developerDetail)) << c.choice;
        EXPECT_EQ(model.aiDetail(), QString::fromUtf8(c.aiDetail)) << c.choice;
        EXPECT_EQ(model.developerChoice(), QString::fromUtf8(c.choice));
        // For "automatic" the test fixes only what the model reports, not what is stored for it.
        if (QByteArray(c.choice) != "automatic") {
            EXPECT_EQ(defaults.stringValue(QStringLiteral("sidebar.developerFiles")), QString::fromUtf8(c.choice));
            EXPECT_EQ(defaults.stringValue(QStringLiteral("sidebar.aiClutter")), QString::fromUtf8(c.choice));
        }
    }

    const auto model = makeModel();
    model->setDeveloperChoice(QStringLiteral("hide"));
    // The capitalised spelling must not come back as the choice; it still reads "hide".
    model->setDeveloperChoice(QStringLiteral("Hide"));
    EXPECT_EQ(model->developerChoice(), QStringLiteral("hide"));
}

TEST_F(SettingsViewModelTest, TheVersionRowNamesTheVersionOrDevelopment)
{
    EXPECT_EQ(makeModel()->versionTitle(), QStringLiteral("Corvane 2.4"));
    corvane::SettingsEnvironment::Services services = environment().services();
    // Cleared in a copy, because the fixture's environment already holds its own version and would
    // not notice a change to the member.
    services.version.clear();
    corvane::SettingsEnvironment unversioned(services);
    SettingsViewModel model;
    model.setEnvironment(&unversioned);
    EXPECT_EQ(model.versionTitle(), QStringLiteral("Corvane Development"));
}

TEST_F(SettingsViewModelTest, WithoutStorageOfItsOwnTheRowShowsZeroAndNeverClears)
{
    corvane::SettingsEnvironment::Services services = environment().services();
    services.storage = nullptr;
    corvane::SettingsEnvironment bare(services);
    // Real files are put in place, so the zero below comes from the absent storage service and not
    // from an empty folder.
    placeMaps(1, 2 * MiB);
    SettingsViewModel model;
    model.setEnvironment(&bare);
    model.appeared();
    // With no storage there is nothing to measure, so the appearance queues no work at all.
    EXPECT_TRUE(pendingWork.empty());
    EXPECT_EQ(model.rememberedSize(), QStringLiteral("Zero KB"));
    EXPECT_FALSE(model.clearEnabled());
    EXPECT_EQ(mapFileCount(), 1);
}

} // namespace
