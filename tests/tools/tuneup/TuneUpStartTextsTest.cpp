/*
 * Checks the start page's words and the gauge folder's figures. The fixture builds a model from a
 * fake helper manager, temporary defaults, a manual clock and a fixed memory reading. Each test
 * then ticks or unticks fixes on the model, takes a fresh snapshot of the texts and compares its
 * rows. A snapshot doesn't follow the model, so it has to be taken again after every change. The
 * gauge test at the end needs no model and calls two free functions with plain values.
 */
#include "tools/tuneup/TuneUpStartTexts.h"

#include "platform/concurrency/ManualClock.h"
#include "platform/foundation/UserDefaults.h"
#include "support/FakeMaintenanceHelperManager.h"
#include "support/FutureWait.h"
#include "support/TemporaryDirectory.h"
#include "support/TestConstants.h"
#include "tools/tuneup/GaugeFolderFigures.h"
#include "tools/tuneup/TuneUpExecuting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace corvane {
namespace {

using HelperStatus = MaintenanceHelperStatus;
using TickState = TuneUpModel::TickState;
using test::FakeMaintenanceHelperManager;

// The start page's words over a model whose helper and memory the test sets. Nothing runs.
class TuneUpStartTextsTest : public ::testing::Test {
protected:
    // Sets the status on the shared manager before the model is built, so the model meets it from
    // the start. Every model made in one test shares the same manager, defaults and clock.
    std::unique_ptr<TuneUpModel> makeModel(HelperStatus helper, TuneUpMemoryReading memory = {})
    {
        manager->setStatus(helper);
        TuneUpModel::Environment environment;
        environment.helperManager = manager;
        environment.defaults = &defaults;
        // Captures the reading by value, because the function is called after this method has
        // returned and its parameter is gone.
        environment.readMemory = [memory] { return memory; };
        // The clock and the defaults are passed as plain pointers to fixture members, so a model
        // must not outlive the fixture. The tests keep theirs in local variables or temporaries.
        environment.clock = &clock;
        return std::make_unique<TuneUpModel>(std::move(environment));
    }

    // A fixed now and UTC keep the relative dates the same on every machine and at every hour.
    TuneUpStartTexts textsOf(const TuneUpModel& model) const
    {
        return TuneUpStartTexts::of(model, test::fixedNow, QTimeZone::utc());
    }

    // Returns a reference into the given texts, which must outlive it and must contain the group.
    // Use it on a named snapshot, or copy the row within the same statement.
    static const TuneUpStartGroupRow& groupRow(const TuneUpStartTexts& texts, TuneUpGroup group)
    {
        return *std::find_if(texts.groups.cbegin(), texts.groups.cend(),
                             [group](const TuneUpStartGroupRow& row) { return row.group == group; });
    }
    static const TuneUpStartFixRow& fixRow(const TuneUpStartTexts& texts, TuneUpFix fix)
    {
        return *std::find_if(texts.fixes.cbegin(), texts.fixes.cend(),
                             [fix](const TuneUpStartFixRow& row) { return row.fix == fix; });
    }

    // Declared before the defaults because their path is made from it. Members are destroyed in
    // reverse, so the defaults go before the folder that holds their file.
    test::TemporaryDirectory folder;
    UserDefaults defaults{folder.filePath(QStringLiteral("defaults.plist"))};
    ManualClock clock{test::fixedNow};
    // Shared with the model's environment, so a test can still change the fake after the model has
    // been built.
    std::shared_ptr<FakeMaintenanceHelperManager> manager = std::make_shared<FakeMaintenanceHelperManager>();
};

TEST_F(TuneUpStartTextsTest, PasswordGroupFollowsTheHelpersStatus)
{
    // Only two of the statuses leave the user something to press, so only they have a button
    // title. The enabled status lists the fixes instead, and the others just say why the group is
    // blocked.
    const struct {
        HelperStatus status;
        const char* subtitle;
        const char* button;
    } cases[] = {
        {HelperStatus::notRegistered, "Turn on Corvane\u2019s helper first", "Turn on"},
        {HelperStatus::requiresApproval, "Approve Corvane in Login Items first", "Approve"},
        {HelperStatus::enabled, "Spotlight index, DNS cache, Time Machine snapshots", ""},
        {HelperStatus::requiresInstallation, "Move Corvane to Applications first", ""},
        {HelperStatus::notFound, "Not available in this copy of Corvane", ""},
        {HelperStatus::unavailable, "Not available in this copy of Corvane", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toString(c.status).toStdString());
        auto model = makeModel(c.status);
        // One flag drives the expectations below: with the helper enabled the toggle ends at 3 of
        // 3 and on, with any other status the same toggle leaves 0 of 3 and off.
        const bool enabled = c.status == HelperStatus::enabled;
        // Ticking the whole group works only while the helper can run its fixes.
        model->toggleGroup(TuneUpGroup::password);
        const TuneUpStartTexts texts = textsOf(*model);
        const TuneUpStartGroupRow& password = groupRow(texts, TuneUpGroup::password);
        EXPECT_EQ(password.title, QStringLiteral("Needs your password"));
        EXPECT_EQ(password.subtitle(), QString::fromUtf8(c.subtitle));
        EXPECT_EQ(password.helperButtonTitle, QString::fromUtf8(c.button));
        EXPECT_EQ(password.isBlocked, !enabled);
        EXPECT_EQ(password.count, enabled ? QStringLiteral("3 of 3") : QStringLiteral("0 of 3"));
        EXPECT_EQ(password.tickState, enabled ? TickState::on : TickState::off);
        // The single rows must agree with their group, so a blocked group can't hide a fix that is
        // ticked or could run.
        for (const TuneUpFix fix : {TuneUpFix::spotlight, TuneUpFix::dns, TuneUpFix::snapshots}) {
            const TuneUpStartFixRow& row = fixRow(texts, fix);
            EXPECT_EQ(row.canRun, enabled);
            EXPECT_EQ(row.isTicked, enabled);
            // Whether or not it can run.
            EXPECT_EQ(row.note, QStringLiteral("password"));
            EXPECT_EQ(row.noteStyle, TuneUpNoteStyle::greyPill);
        }
    }

    // A failed registration says why, in the system's own words, whatever the status.
    auto model = makeModel(HelperStatus::notRegistered);
    manager->setRegistration(QStringLiteral("Request dismissed"), HelperStatus::requiresApproval);
    // An assertion, not an expectation, because the checks below mean nothing until the
    // registration has finished. The wait runs the event loop so that the future can complete.
    ASSERT_TRUE(test::finishesThroughEventLoop(model->turnOnHelper()));
    // Copied, not bound to a reference: the snapshot is a temporary that is gone at the end of
    // this statement.
    const TuneUpStartGroupRow password = groupRow(textsOf(*model), TuneUpGroup::password);
    EXPECT_EQ(password.subtitle(), QStringLiteral("Request dismissed"));
    // The fake was given requiresApproval, whose button in the table above is "Approve", yet after
    // a failed registration the button must still offer to turn the helper on.
    EXPECT_EQ(password.helperButtonTitle, QStringLiteral("Turn on"));
}

TEST_F(TuneUpStartTextsTest, MemoryGroupFollowsThePressureAndTheHelper)
{
    // Freeing memory needs both raised pressure and an enabled helper. When pressure is normal,
    // "not offered" wins over the password note, as the case with the helper off shows.
    const struct {
        const char* name;
        HelperStatus helper;
        TuneUpMemoryReading memory;
        const char* level;
        // Without a fraction the bar stands in by level, 0.3 for normal and 0.85 for high. A given
        // fraction is held between 0 and 1, so 1.4 becomes 1 and -0.2 becomes 0. Not a number
        // counts as 0, not as a missing fraction, so it doesn't fall back to 0.85.
        double bar;
        const char* detail;
        const char* note;
        TuneUpNoteStyle style;
        bool canRun;
    } cases[] = {
        {"calm, no fraction",
         HelperStatus::enabled,
         {MemoryPressureLevel::normal, std::nullopt},
         "Normal",
         0.3,
         "Not needed: your Mac has room",
         "not offered",
         TuneUpNoteStyle::greyPill,
         false},
        {"calm, helper off",
         HelperStatus::notRegistered,
         {MemoryPressureLevel::normal, 0.42},
         "Normal",
         0.42,
         "Not needed: your Mac has room",
         "not offered",
         TuneUpNoteStyle::greyPill,
         false},
        {"high, no fraction",
         HelperStatus::enabled,
         {MemoryPressureLevel::warning, std::nullopt},
         "High",
         0.85,
         "Apps may reload after",
         "lasts a moment",
         TuneUpNoteStyle::amberPill,
         true},
        {"high, helper off",
         HelperStatus::requiresApproval,
         {MemoryPressureLevel::warning, 0.9},
         "High",
         0.9,
         "Apps may reload after",
         "password",
         TuneUpNoteStyle::greyPill,
         false},
        {"very high, past full",
         HelperStatus::enabled,
         {MemoryPressureLevel::critical, 1.4},
         "Very high",
         1,
         "Apps may reload after",
         "lasts a moment",
         TuneUpNoteStyle::amberPill,
         true},
        {"very high, below empty",
         HelperStatus::enabled,
         {MemoryPressureLevel::critical, -0.2},
         "Very high",
         0,
         "Apps may reload after",
         "lasts a moment",
         TuneUpNoteStyle::amberPill,
         true},
        {"high, fraction not a number",
         HelperStatus::enabled,
         {MemoryPressureLevel::warning, std::numeric_limits<double>::quiet_NaN()},
         "High",
         0,
         "Apps may reload after",
         "lasts a moment",
         TuneUpNoteStyle::amberPill,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto model = makeModel(c.helper, c.memory);
        // The memory fix starts unticked, so one toggle ticks it where it can run. Where it can't,
        // the toggle must change nothing, which the isTicked check below relies on.
        model->toggle(TuneUpFix::memory);
        const TuneUpStartTexts texts = textsOf(*model);
        const TuneUpStartGroupRow& group = groupRow(texts, TuneUpGroup::memory);
        EXPECT_EQ(group.subtitleLead, QStringLiteral("Free up memory \u00B7 pressure is "));
        // The level stands inside a sentence here and so is lower case, "very high", while the
        // pressure row shows the same word with its capital.
        EXPECT_EQ(group.subtitleLevel, QString::fromUtf8(c.level).toLower());
        EXPECT_EQ(group.subtitleTail, QStringLiteral(" right now"));
        EXPECT_EQ(group.isBlocked, !c.canRun);
        EXPECT_EQ(texts.memory.levelWord, QString::fromUtf8(c.level));
        EXPECT_EQ(texts.memory.isNormal, c.memory.level == MemoryPressureLevel::normal);
        EXPECT_DOUBLE_EQ(texts.memory.barFraction, c.bar);
        EXPECT_EQ(texts.memory.accessibilityLabel, QStringLiteral("Memory pressure: ") + QString::fromUtf8(c.level));

        const TuneUpStartFixRow& row = fixRow(texts, TuneUpFix::memory);
        EXPECT_EQ(row.detail, QString::fromUtf8(c.detail));
        EXPECT_EQ(row.note, QString::fromUtf8(c.note));
        EXPECT_EQ(row.noteStyle, c.style);
        EXPECT_EQ(row.canRun, c.canRun);
        EXPECT_EQ(row.isTicked, c.canRun);
        EXPECT_EQ(row.accessibilityValue, c.canRun ? QStringLiteral("Ticked") : QStringLiteral("Not ticked"));
        // Read out with its symptom even while the row says it is not needed.
        EXPECT_EQ(row.accessibilityLabel, QStringLiteral("Free up memory, Apps may reload after"));
        // The pressure row opens the memory group's list, so its one fix has a divider.
        EXPECT_TRUE(row.hasDivider);
    }
}

TEST_F(TuneUpStartTextsTest, LocalFixesCarryTheirNoteAndTheFirstOfEachListNoDivider)
{
    auto model = makeModel(HelperStatus::enabled);
    const TuneUpStartTexts texts = textsOf(*model);
    // The fixes without a divider here are dock, openWithList and spotlight, each the first of its
    // group's list. The helper is enabled so that spotlight can run like the local fixes and the
    // canRun check holds for the whole table.
    const struct {
        TuneUpFix fix;
        const char* note;
        TuneUpNoteStyle style;
        bool hasDivider;
    } cases[] = {
        {TuneUpFix::dock, "blinks once", TuneUpNoteStyle::amberPill, false},
        {TuneUpFix::finder, "windows reopen", TuneUpNoteStyle::amberPill, true},
        {TuneUpFix::menuBar, "blinks once", TuneUpNoteStyle::amberPill, true},
        {TuneUpFix::notificationCenter, "~1 s", TuneUpNoteStyle::plain, true},
        {TuneUpFix::inputMenu, "~1 s", TuneUpNoteStyle::plain, true},
        {TuneUpFix::openWithList, "~1 min", TuneUpNoteStyle::plain, false},
        {TuneUpFix::quickLook, "~2 s", TuneUpNoteStyle::plain, true},
        {TuneUpFix::spotlight, "password", TuneUpNoteStyle::greyPill, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toString(c.fix).toStdString());
        const TuneUpStartFixRow& row = fixRow(texts, c.fix);
        // Title and detail are compared with the catalogue's own functions, so rewording a fix
        // doesn't break this loop. The Dock label after it pins one literal wording and the order,
        // title before symptom.
        EXPECT_EQ(row.title, title(c.fix));
        EXPECT_EQ(row.detail, symptom(c.fix));
        EXPECT_EQ(row.note, QString::fromUtf8(c.note));
        EXPECT_EQ(row.noteStyle, c.style);
        EXPECT_EQ(row.hasDivider, c.hasDivider);
        EXPECT_TRUE(row.canRun);
    }
    EXPECT_EQ(fixRow(texts, TuneUpFix::dock).accessibilityLabel,
              QStringLiteral("Restart the Dock, Stuck icons or app switching"));
    // Catalogue order, the groups in the order shown.
    ASSERT_EQ(texts.fixes.size(), 11);
    EXPECT_EQ(texts.fixes.first().fix, TuneUpFix::dock);
    EXPECT_EQ(texts.fixes.last().fix, TuneUpFix::memory);
    QList<TuneUpGroup> shown;
    // Collects the groups into a plain list so that their order is compared as well as their
    // presence.
    for (const TuneUpStartGroupRow& row : texts.groups)
        shown.append(row.group);
    EXPECT_EQ(
        shown,
        (QList<TuneUpGroup>{TuneUpGroup::glitches, TuneUpGroup::opening, TuneUpGroup::password, TuneUpGroup::memory}));
}

TEST_F(TuneUpStartTextsTest, GroupsCountTheirTicksAndNameThemselvesForScreenReaders)
{
    // The helper is off on purpose: the fixes in glitches and opening don't need it and are ticked
    // from the start, hence 5 of 5 without a single toggle.
    auto model = makeModel(HelperStatus::notRegistered);
    TuneUpStartTexts texts = textsOf(*model);
    const TuneUpStartGroupRow& glitches = groupRow(texts, TuneUpGroup::glitches);
    EXPECT_EQ(glitches.subtitle(), QStringLiteral("Dock, Finder, menu bar, Notification Center, input menu"));
    EXPECT_EQ(glitches.count, QStringLiteral("5 of 5"));
    EXPECT_EQ(glitches.tickState, TickState::on);
    EXPECT_EQ(glitches.tickAccessibilityLabel, QStringLiteral("Fix glitches, all 5"));
    EXPECT_EQ(groupRow(texts, TuneUpGroup::opening).tickAccessibilityLabel, QStringLiteral("Opening things, all 2"));
    EXPECT_EQ(groupRow(texts, TuneUpGroup::opening).subtitle(),
              QStringLiteral("\u201COpen With\u201D list, Quick Look previews"));

    // One of two ticked is mixed; the group's box then ticks both.
    model->toggle(TuneUpFix::quickLook);
    // Replaces the snapshot, so rows fetched from the old one, such as glitches above, must not be
    // used from here on. The checks below fetch theirs again.
    texts = textsOf(*model);
    EXPECT_EQ(groupRow(texts, TuneUpGroup::opening).tickState, TickState::mixed);
    EXPECT_EQ(groupRow(texts, TuneUpGroup::opening).count, QStringLiteral("1 of 2"));
    EXPECT_EQ(fixRow(texts, TuneUpFix::quickLook).accessibilityValue, QStringLiteral("Not ticked"));
    // A mixed group goes to fully ticked, not to empty. A group that is fully ticked is cleared
    // instead, which the run bar test depends on.
    model->toggleGroup(TuneUpGroup::opening);
    EXPECT_EQ(groupRow(textsOf(*model), TuneUpGroup::opening).count, QStringLiteral("2 of 2"));

    EXPECT_EQ(TuneUpStartTexts::headerAccessibilityValue(true), QStringLiteral("Open"));
    EXPECT_EQ(TuneUpStartTexts::headerAccessibilityValue(false), QStringLiteral("Closed"));
}

TEST_F(TuneUpStartTextsTest, RunBarSaysWhatRunsAndHowLong)
{
    // Without the helper only the local fixes are ticked, five glitches and two opening ones,
    // which makes the 7 below. The steps that follow build on one another, so their order matters.
    auto model = makeModel(HelperStatus::unavailable);
    TuneUpStartTexts texts = textsOf(*model);
    EXPECT_EQ(texts.summary, QStringLiteral("7 fixes ticked \u00B7 about a minute"));
    EXPECT_EQ(texts.summaryDetail, QStringLiteral("Save your work in Finder first: its windows close and reopen."));
    EXPECT_EQ(texts.runTitle, QStringLiteral("Run 7 fixes"));
    EXPECT_TRUE(texts.canStartRun);

    // Clears all five glitches at once and leaves 2. Finder is among them, so the warning to save
    // work gives way to the general line.
    model->toggleGroup(TuneUpGroup::glitches);
    texts = textsOf(*model);
    EXPECT_EQ(texts.summary, QStringLiteral("2 fixes ticked \u00B7 about a minute"));
    EXPECT_EQ(texts.summaryDetail, QStringLiteral("None of your files are touched."));
    EXPECT_EQ(texts.runTitle, QStringLiteral("Run 2 fixes"));

    // Leaves Quick Look alone, noted elsewhere as about 2 seconds, so the estimate drops from a
    // minute to a few seconds. It also covers the singular "1 fix".
    model->toggle(TuneUpFix::openWithList);
    texts = textsOf(*model);
    EXPECT_EQ(texts.summary, QStringLiteral("1 fix ticked \u00B7 a few seconds"));
    EXPECT_EQ(texts.runTitle, QStringLiteral("Run 1 fix"));

    // Swaps the last ticked fix for Finder, showing that the warning depends on Finder itself and
    // not on how many fixes are ticked.
    model->toggle(TuneUpFix::quickLook);
    model->toggle(TuneUpFix::finder);
    EXPECT_EQ(textsOf(*model).summaryDetail,
              QStringLiteral("Save your work in Finder first: its windows close and reopen."));
    // With the last tick gone, the summary and the button change their wording instead of counting
    // to 0, and the run can't start.
    model->toggle(TuneUpFix::finder);
    texts = textsOf(*model);
    EXPECT_EQ(texts.summary, QStringLiteral("No fixes ticked"));
    EXPECT_EQ(texts.runTitle, QStringLiteral("Nothing ticked"));
    EXPECT_FALSE(texts.canStartRun);
}

TEST_F(TuneUpStartTextsTest, TagDatesTheLastTuneUp)
{
    // Has to come before the loop, while the temporary defaults hold no date yet.
    EXPECT_EQ(textsOf(*makeModel(HelperStatus::enabled)).idleTag, QStringLiteral("never tuned"));

    // Dates are offsets from the same fixed now that textsOf passes in. Ten days back already
    // reads as last week, not as a number of days.
    const struct {
        QDateTime lastTunedAt;
        const char* tag;
    } cases[] = {
        {test::fixedNow.addSecs(-20 * 60), "tuned 20 minutes ago"},
        {test::fixedNow.addDays(-1), "tuned yesterday"},
        {test::fixedNow.addDays(-10), "tuned last week"},
    };
    for (const auto& c : cases) {
        // Stored before the model is made, and a new model is made for each date, so the test
        // doesn't depend on a live model noticing the change.
        defaults.setValue(TuneUpModel::lastTuneUpKey(), c.lastTunedAt);
        EXPECT_EQ(textsOf(*makeModel(HelperStatus::enabled)).idleTag, QString::fromUtf8(c.tag));
    }
}

TEST(GaugeFolderFigures, NeedleAndLabelFollowThePhase)
{
    using Phase = GaugeFolderPhase;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // The needle sweeps 110 degrees, from -62 to 48, so half way is -62 + 55 = -7. Progress past
    // the end is held at 1, but infinity counts as 0, like not a number. When done, the needle
    // waits at -62 until settled, then goes to 48, or to 4 if something needs attention.
    const struct {
        const char* name;
        Phase phase;
        double progress;
        bool needsAttention;
        bool settled;
        double angle;
        const char* label;
    } cases[] = {
        {"idle", Phase::idle, 0, false, false, -62, "Tune-up folder, never tuned"},
        {"half way", Phase::running, 0.5, false, false, -7, "Tune-up running, 50 percent"},
        {"past the end", Phase::running, 1.5, false, false, 48, "Tune-up running, 100 percent"},
        {"almost there", Phase::running, 0.999, false, false, -62 + 110 * 0.999, "Tune-up running, 99 percent"},
        {"below zero", Phase::running, -0.2, false, false, -62, "Tune-up running, 0 percent"},
        {"not a number", Phase::running, nan, false, false, -62, "Tune-up running, 0 percent"},
        {"infinite", Phase::running, infinity, false, false, -62, "Tune-up running, 0 percent"},
        {"done, settling", Phase::done, 1, false, false, -62, "All fixed"},
        {"done", Phase::done, 1, false, true, 48, "All fixed"},
        {"done, needs attention", Phase::done, 1, true, true, 4, "All fixed"},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(gaugeNeedleAngle(c.phase, c.progress, c.needsAttention, c.settled), c.angle) << c.name;
        // Every phase gets the same idle tag and done text, so the label must pick the one that
        // belongs to its phase. The percentage is cut, not rounded: 0.999 reads 99 percent, so 100
        // appears only at the end.
        EXPECT_EQ(
            gaugeAccessibilityLabel(c.phase, QStringLiteral("never tuned"), c.progress, QStringLiteral("All fixed")),
            QString::fromUtf8(c.label))
            << c.name;
    }
    // With an empty tag the label drops the comma as well, leaving just the folder's name.
    EXPECT_EQ(gaugeAccessibilityLabel(Phase::idle, QString(), 0, QString()), QStringLiteral("Tune-up folder"));
}

} // namespace
} // namespace corvane
