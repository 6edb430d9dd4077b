/*
 * Checks how a state value is turned into a phase name, and how a stage fed with a phase and a
 * list of slots picks the slot the folder aims at and the page that stays on show. Time in the
 * stage tests is a manual clock whose scheduler the stage is given, so a delayed swap comes when a
 * test advances it. An update passes the whole slot list again, and target() and source() are
 * indexes into the latest one.
 */
#include "support/ManualMotionClock.h"
#include "ui/HeroFolderStage.h"
#include "ui/PhaseName.h"
#include "ui/quick/LFHeroFolderStage.h"

#include <QObject>
#include <QVariant>

#include <gtest/gtest.h>

using namespace corvane;

// A view model's state enumeration, as tool pages declare theirs.
class ScanStates : public QObject {
    Q_OBJECT
public:
    enum class State { ready, scanning, cleaning, completed, completedLimited };
    Q_ENUM(State)
};

// A state kept as a value type, as some tools keep theirs.
struct ValueState {
    Q_GADGET
public:
    enum class Kind { idle, ready, cleaning };
    Q_ENUM(Kind)
};

namespace {

TEST(PhaseNameTest, NamesStatesAndFoldsAliases)
{
    // The first name of a group stands for the rest of it: "cleaning" is found second in the first
    // group and becomes "ready".
    const QList<QStringList> groups = {{"ready", "cleaning"}, {"completed", "completedLimited"}};
    struct Case {
        QVariant state;
        QList<QStringList> aliases;
        const char* phase;
    };
    // The row with an empty group shows that such a group is passed over: "ready" is then found
    // second in the next one and becomes "other".
    const Case cases[] = {
        {QVariant::fromValue(ScanStates::State::ready), {}, "ready"},
        {QVariant::fromValue(ScanStates::State::scanning), groups, "scanning"},
        {QVariant::fromValue(ScanStates::State::cleaning), groups, "ready"},
        {QVariant::fromValue(ScanStates::State::completedLimited), groups, "completed"},
        {QStringLiteral("cleaning"), groups, "ready"},
        {QStringLiteral("results"), groups, "results"}, // in no group: unchanged
        {42, {}, "42"}, // not an enumeration: its text
        {QStringLiteral("ready"), {{}, {"other", "ready"}}, "other"},
        {QVariant::fromValue(ValueState::Kind::idle), {}, "idle"},
        {QVariant::fromValue(ValueState::Kind::cleaning), {{"ready", "cleaning"}}, "ready"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(phaseName(c.state, c.aliases), QString::fromLatin1(c.phase)) << c.phase;
}

using Slot = HeroFolderStage::Slot;

class HeroFolderStageTest : public ::testing::Test {
protected:
    // Declared before the stage, which takes its scheduler, so the clock is also destroyed after
    // it.
    test::ManualMotionClock time;
    HeroFolderStage stage{time.scheduler()};

    // at(0) is the first slot; an empty optional means no slot at all.
    static std::optional<size_t> at(size_t index) { return index; }
};

TEST_F(HeroFolderStageTest, TheFirstPhaseShowsAtOnce)
{
    stage.update("ready", {{"ready", false}});
    EXPECT_EQ(stage.shownPhase(), QStringLiteral("ready"));
    EXPECT_EQ(stage.target(), at(0));
    EXPECT_EQ(stage.source(), at(0));
    EXPECT_TRUE(stage.folderVisible());
}

TEST_F(HeroFolderStageTest, AScanningPageKeepsTheOldDrawingFlyingForAMoment)
{
    struct Case {
        bool animates;
        bool waits;
    };
    const Case cases[] = {{true, true}, {false, false}};
    for (const Case& c : cases) {
        test::ManualMotionClock clock;
        HeroFolderStage hero{clock.scheduler()};
        hero.setAnimates(c.animates);
        hero.update("ready", {{"ready", false}});
        hero.update("scanning", {{"ready", false}, {"scanning", true}});
        // The target moves at once in both cases; the source and the shown phase are what may
        // wait.
        EXPECT_EQ(hero.target(), at(1)) << c.animates;
        EXPECT_EQ(hero.source(), c.waits ? at(0) : at(1)) << c.animates;
        // The two steps bracket the delay: at 0.51 s the old page still shows, at 0.52 s the swap
        // is done.
        clock.advance(0.51);
        EXPECT_EQ(hero.shownPhase(), c.waits ? QStringLiteral("ready") : QStringLiteral("scanning"));
        clock.advance(0.01);
        EXPECT_EQ(hero.shownPhase(), QStringLiteral("scanning")) << c.animates;
        EXPECT_EQ(hero.source(), at(1)) << c.animates;
    }
}

TEST_F(HeroFolderStageTest, PagesThatAreNotScanningSwapAtOnce)
{
    stage.update("scanning", {{"scanning", true}});
    stage.update("results", {{"scanning", true}, {"results", false}});
    EXPECT_EQ(stage.shownPhase(), QStringLiteral("results"));
    EXPECT_EQ(time.pending(), 0u);
}

TEST_F(HeroFolderStageTest, QuickChangesEndOnTheLastPhase)
{
    stage.update("ready", {{"ready", false}});
    stage.update("scanning", {{"ready", false}, {"scanning", true}});
    time.advance(0.2);
    // "ready" is listed twice, at 0 and 2, and the source ends on the later one.
    stage.update("ready", {{"ready", false}, {"scanning", true}, {"ready", false}});
    time.advance(1);
    EXPECT_EQ(stage.shownPhase(), QStringLiteral("ready"));
    EXPECT_EQ(stage.source(), at(2));

    stage.update("scanning", {{"ready", false}, {"scanning", true}});
    time.advance(0.3);
    stage.update("paused", {{"ready", false}, {"scanning", true}, {"paused", true}});
    // 0.6 s after the scanning update its swap would be due, but the paused update 0.3 s ago
    // replaced it and started the wait anew.
    time.advance(0.3);
    EXPECT_EQ(stage.shownPhase(), QStringLiteral("ready")); // the second swap is still waiting
    time.advance(0.3);
    EXPECT_EQ(stage.shownPhase(), QStringLiteral("paused"));
}

TEST_F(HeroFolderStageTest, APageWithoutASlotFadesTheFolderAtTheLastSlot)
{
    stage.update("results", {{"results", false}});
    stage.update("done", {{"results", false}});
    EXPECT_FALSE(stage.folderVisible());
    EXPECT_EQ(stage.target(), at(0));
    // With no slots left there is no last index to keep.
    stage.update("done", {});
    EXPECT_FALSE(stage.target().has_value());
    EXPECT_FALSE(stage.source().has_value());
}

TEST_F(HeroFolderStageTest, ARemovedShownPageFallsBackToTheTarget)
{
    stage.update("ready", {{"ready", false}});
    stage.update("scanning", {{"ready", false}, {"scanning", true}});
    stage.update("scanning", {{"scanning", true}}); // the ready page has gone, swap still waiting
    EXPECT_EQ(stage.shownPhase(), QStringLiteral("ready"));
    // Index 0 is now the scanning slot: the shown phase keeps its name while the source takes the
    // target's index.
    EXPECT_EQ(stage.source(), at(0));
}

// A page may be torn down before its folder slot leaves the stage's reports: the slot that is
// gone reports no phase, and reading it is no crash.
TEST(LFHeroFolderStageTest, ASlotThatIsGoneReportsNothing)
{
    LFHeroFolderStage stage;
    auto* idle = new QObject;
    idle->setProperty("phase", QStringLiteral("idle"));
    auto* scanning = new QObject;
    scanning->setProperty("phase", QStringLiteral("scanning"));
    stage.setPhase(QStringLiteral("idle"));
    stage.setReports({idle, scanning});
    EXPECT_EQ(stage.target(), 0);

    // The reports are not set again, so the stage still lists the deleted slot and scanning keeps
    // index 1.
    delete idle;
    stage.setPhase(QStringLiteral("scanning"));
    EXPECT_EQ(stage.target(), 1);
    // The idle page's slot is gone: going back to idle does not aim at it.
    stage.setPhase(QStringLiteral("idle"));
    EXPECT_NE(stage.target(), 0);
    delete scanning;
}

} // namespace

#include "PhaseTest.moc"
