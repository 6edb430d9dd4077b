/*
 * Checks the leftovers scan from its plain step functions up to the drawn page. The first tests
 * hold those functions and the list models against literal tables, so a later test can use the
 * functions to work out what a row should show. The fixtures then load one gallery page, choose a
 * view through its state property, pass a scan stage as page properties and read items back by
 * name. Animation time comes from a hand-driven clock installed before the page loads, so an
 * animated value moves on only after an explicit advance. Texts are compared under US English, set
 * as the process default.
 */
#include "ui/QmlPageTest.h"

#include "support/ItemModelCheck.h"
#include "support/ManualAnimationClock.h"
#include "support/ModelRows.h"
#include "support/QStringPrinting.h"
#include "support/QuickItemSearch.h"
#include "tools/leftovers/AppLeftoverScanStage.h"
#include "tools/leftovers/view/LeftoverPlaceListModel.h"
#include "tools/leftovers/view/LeftoverScanStepListModel.h"
#include "tools/leftovers/view/LeftoverScanSteps.h"
#include "tools/leftovers/view/LeftoverScanStepsModel.h"

#include <QColor>
#include <QLocale>
#include <QQuickItem>
#include <QSignalSpy>
#include <QtQml/qqml.h>

#include <gtest/gtest.h>

#include <QtQml/qqmlextensionplugin.h>

// In a static build these macros keep the linker from dropping the QML plugins whose types the
// page imports. They stay outside the namespace because they declare functions that the plugins
// define at global scope.
Q_IMPORT_QML_PLUGIN(Corvane_UIPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_LeftoversPlugin)

namespace corvane {

namespace {

using Stage = AppLeftoverScanStage;
using Status = LeftoverScanSteps::StepStatus;

// The stages the page can be given, one of each kind and the edges that matter.
struct StageCase {
    // Goes into the failure message, as in "steps-opening dark reduced: ", to tell which of the
    // many loads gave a warning.
    const char* label;
    Stage stage;
};

// Feeds the test that loads every view. The first entry has neither a total nor a name and the
// second has both, because a listing stage may lack either one.
const StageCase kStages[] = {
    {"listingNoTotal", Stage::discoveringSoftware(0, 0, std::nullopt)},
    {"listingNamed", Stage::discoveringSoftware(2, 40, QStringLiteral("Example Helper"))},
    {"opening", Stage::enumeratingLibraryRoots(3, 12)},
    {"matching", Stage::classifying(1234, 56789)},
    {"measuring", Stage::measuring(3, 7, QStringLiteral("Gone Helper"))},
    {"waiting", Stage::waitingForDiskAccess()},
    {"finishing", Stage::finishing()},
};

// Indexed by step number, in the order the steps are shown. A step falls back to its entry here
// whenever it is not running, and also while it runs if the stage has no name to show instead.
const QString kDefaultDetails[] = {
    QStringLiteral("Apps and the helpers inside them"),
    QStringLiteral("Application Support, Caches, Containers and 9 more"),
    QStringLiteral("Only files tied to a missing app go on"),
    QStringLiteral("Sizes are measured only for real leftovers"),
    QStringLiteral("Grouped by the app they came from"),
};

// The base for the other tests: every expected text here is a literal, while the model test
// further down takes its expected rows from these same functions.
TEST(LeftoverScanStepsTest, EachStageNamesItsStepAndOnlyTheRunningStepCounts)
{
    // Passed to steps() explicitly, so this test does not depend on the process default locale.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    struct Case {
        Stage stage;
        const char* lead;
        const char* accent;
        // Empty when no step is running, as while waiting for another scan; every step must then
        // be waiting.
        std::optional<int> current;
        // The running step's detail and count; every other step keeps its default and no count.
        QString detail;
        QString count;
    };
    // The rows come in pairs around an edge. A listing without a total shows no count, but opening
    // or matching with a total of zero still shows "0 of 0". A name replaces the default detail
    // even when the listing has no total yet.
    const Case cases[] = {
        {Stage::discoveringSoftware(0, 0, std::nullopt), "Listing the apps", "you have", 0, kDefaultDetails[0], {}},
        {Stage::discoveringSoftware(0, 0, QStringLiteral("Early")),
         "Listing the apps",
         "you have",
         0,
         QStringLiteral("Early"),
         {}},
        {Stage::discoveringSoftware(2, 40, std::nullopt), "Listing the apps", "you have", 0, kDefaultDetails[0],
         QStringLiteral("2 of 40")},
        {Stage::discoveringSoftware(1500, 2000, QStringLiteral("Big Suite")), "Listing the apps", "you have", 0,
         QStringLiteral("Big Suite"), QStringLiteral("1,500 of 2,000")},
        {Stage::enumeratingLibraryRoots(3, 12), "Opening your", "Library", 1, kDefaultDetails[1],
         QStringLiteral("3 of 12")},
        {Stage::enumeratingLibraryRoots(0, 0), "Opening your", "Library", 1, kDefaultDetails[1],
         QStringLiteral("0 of 0")},
        {Stage::classifying(1234, 56789), "Matching files to their", "apps", 2, kDefaultDetails[2],
         QStringLiteral("1,234 of 56,789")},
        {Stage::classifying(0, 0), "Matching files to their", "apps", 2, kDefaultDetails[2], QStringLiteral("0 of 0")},
        {Stage::measuring(3, 7, QStringLiteral("Gone Helper")), "Measuring what\u2019s", "left", 3,
         QStringLiteral("Gone Helper"), QStringLiteral("3 of 7")},
        {Stage::measuring(4000, 5000, QStringLiteral("x")), "Measuring what\u2019s", "left", 3, QStringLiteral("x"),
         QStringLiteral("4,000 of 5,000")},
        {Stage::waitingForDiskAccess(), "Waiting for another", "scan", std::nullopt, {}, {}},
        {Stage::finishing(), "Almost", "done", 4, kDefaultDetails[4], {}},
    };
    for (const Case& c : cases) {
        // The stage's own status text is used here only to identify the row in a failure message.
        const QString label = c.stage.detail();
        const LeftoverScanSteps::Headline headline = LeftoverScanSteps::headline(c.stage);
        EXPECT_EQ(headline.lead, QString::fromUtf8(c.lead)) << label.toStdString();
        EXPECT_EQ(headline.accent, QString::fromUtf8(c.accent)) << label.toStdString();
        EXPECT_EQ(LeftoverScanSteps::currentStepIndex(c.stage), c.current) << label.toStdString();

        const QList<LeftoverScanSteps::Step> steps = LeftoverScanSteps::steps(c.stage, english);
        // Fatal because the loop below uses the same index for kDefaultDetails, which has five
        // entries; a longer list would read past its end.
        ASSERT_EQ(steps.size(), LeftoverScanSteps::stepCount);
        for (int index = 0; index < steps.size(); ++index) {
            // An empty optional compares unequal to any int, so with no running step this is false
            // for all steps and each one is held to its default detail and an empty count.
            const bool running = c.current == index;
            EXPECT_EQ(steps[index].detail, running ? c.detail : kDefaultDetails[index])
                << label.toStdString() << " step " << index;
            EXPECT_EQ(steps[index].count, running ? c.count : QString()) << label.toStdString() << " step " << index;
            // With step 2 running, steps 0 and 1 are done and 3 and 4 are waiting. The test for an
            // empty current must come first, since the comparisons after it dereference the
            // optional.
            const Status expected = !c.current || index > *c.current ? Status::waiting
                : index < *c.current                                 ? Status::done
                                                                     : Status::running;
            EXPECT_EQ(LeftoverScanSteps::status(index, c.stage), expected) << label.toStdString() << " step " << index;
        }
    }
}

// The locale changes the digit grouping alone: 56789 becomes "56.789" in German, while the word
// "of" stays English. Matching and measuring are both tried, so that neither can format its
// numbers by another route.
TEST(LeftoverScanStepsTest, EveryCountGroupsDigitsByTheLocale)
{
    const Stage stage = Stage::classifying(1234, 56789);
    EXPECT_EQ(LeftoverScanSteps::steps(stage, QLocale(QLocale::German, QLocale::Germany))[2].count,
              QStringLiteral("1.234 of 56.789"));
    EXPECT_EQ(LeftoverScanSteps::steps(Stage::measuring(4000, 5000, QStringLiteral("x")),
                                       QLocale(QLocale::German, QLocale::Germany))[3]
                  .count,
              QStringLiteral("4.000 of 5.000"));
}

TEST(LeftoverScanStepsTest, TheModelShowsTheStageItIsGivenInPartsOrWhole)
{
    // A default-constructed QLocale is a copy of the current default, so it must be taken before
    // setDefault. The model is given no locale of its own, and the expected rows below are built
    // with QLocale(), so both sides have to see the same default.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    LeftoverScanStepsModel model;
    // The check and both spies are attached before the first setStage, so that the very first
    // change is covered too.
    test::ItemModelCheck check(model.steps());
    QSignalSpy changed(model.steps(), &QAbstractItemModel::dataChanged);
    QSignalSpy reset(model.steps(), &QAbstractItemModel::modelReset);

    struct Case {
        Stage stage;
        int percent;
        // The model exposes a plain int, so "no running step" is -1 here where LeftoverScanSteps
        // returns an empty optional.
        int current;
    };
    // Measuring covers the share from 0.5 to 0.97: 3 of 7 gives 0.5 + 0.47 * 3 / 7 = 0.701, shown
    // as 70, and 7 of 7 gives 97, just under the 98 of finishing. Waiting comes last so that the
    // model also has to go back, from 98 to 0 and from four done steps to none.
    const Case cases[] = {
        {Stage::discoveringSoftware(0, 0, std::nullopt), 4, 0},
        {Stage::discoveringSoftware(2, 40, std::nullopt), 4, 0},
        {Stage::enumeratingLibraryRoots(3, 12), 14, 1},
        {Stage::classifying(10, 20), 40, 2},
        {Stage::measuring(3, 7, QStringLiteral("Gone Helper")), 70, 3},
        {Stage::measuring(7, 7, QStringLiteral("Last")), 97, 3},
        {Stage::finishing(), 98, 4},
        {Stage::waitingForDiskAccess(), 0, -1},
    };
    for (const Case& c : cases) {
        const std::string label = c.stage.detail().toStdString();
        // Whole, as C++ gives it.
        model.setStage(c.stage);
        EXPECT_EQ(model.stage(), c.stage) << label;
        EXPECT_EQ(model.percent(), c.percent) << label;
        EXPECT_EQ(model.currentStepIndex(), c.current) << label;
        EXPECT_EQ(model.statusLine(), c.stage.detail()) << label;
        EXPECT_EQ(model.lead(), LeftoverScanSteps::headline(c.stage).lead) << label;

        const QVariantList rows = test::modelRows(*model.steps());
        // Fatal, because the loop below indexes five rows without looking at the size again.
        ASSERT_EQ(rows.size(), 5) << label;
        const QList<LeftoverScanSteps::Step> steps = LeftoverScanSteps::steps(c.stage, QLocale());
        for (int index = 0; index < 5; ++index) {
            const QVariantMap row = rows[index].toMap();
            EXPECT_EQ(row.value("title").toString(), steps[index].title) << label;
            EXPECT_EQ(row.value("detail").toString(), steps[index].detail) << label;
            EXPECT_EQ(row.value("count").toString(), steps[index].count) << label;
            const auto status = row.value("status").value<LeftoverScanStepListModel::Status>();
            const Status expected = LeftoverScanSteps::status(index, c.stage);
            // The model has its own Status enum for QML, separate from the one in
            // LeftoverScanSteps. The values are matched by meaning, so the two enums need not
            // share an order or numbers.
            EXPECT_EQ(status,
                      expected == Status::done          ? LeftoverScanStepListModel::Status::Done
                          : expected == Status::running ? LeftoverScanStepListModel::Status::Running
                                                        : LeftoverScanStepListModel::Status::Waiting)
                << label << " step " << index;
        }
    }
    // The rows keep their places: changes come as ranges, never as a new list.
    EXPECT_EQ(reset.count(), 0);
    // Without this, the check for zero resets would also pass for a model that never announced a
    // change.
    EXPECT_GT(changed.count(), 0);
    EXPECT_TRUE(check.failures().isEmpty()) << check.text();

    // In parts, as QML sets them, in any order: the stage that comes last uses the counts given
    // while a stage without counts was shown.
    model.setStageKind(LeftoverScanStepsModel::Stage::Finishing);
    // Finishing carries no counts or name, so stage() must still equal a bare finishing stage
    // after these three setters. The values have to be kept all the same: switching the kind to
    // measuring then yields 3 of 7 with the name, with nothing set again.
    model.setCompleted(3);
    model.setTotal(7);
    model.setCurrentName(QStringLiteral("Gone Helper"));
    EXPECT_EQ(model.stage(), Stage::finishing());
    model.setStageKind(LeftoverScanStepsModel::Stage::Measuring);
    EXPECT_EQ(model.stage(), Stage::measuring(3, 7, QStringLiteral("Gone Helper")));
    // Listing treats the name as optional. The stored name is still "Gone Helper", but the flag is
    // false, so the stage must come out without a name until setHasCurrentName(true) lets the
    // stored one through. Measuring used the name without asking for the flag.
    model.setStageKind(LeftoverScanStepsModel::Stage::DiscoveringSoftware);
    EXPECT_EQ(model.stage(), Stage::discoveringSoftware(3, 7, std::nullopt));
    model.setHasCurrentName(true);
    EXPECT_EQ(model.stage(), Stage::discoveringSoftware(3, 7, QStringLiteral("Gone Helper")));
    EXPECT_TRUE(check.failures().isEmpty()) << check.text();
    QLocale::setDefault(saved);
}

// Title and folder are separate roles because they differ in some rows, such as "Web data" for the
// folder WebKit. Row order matters: the card test reads place5 and expects Saved State, the sixth
// entry here.
TEST(LeftoverPlacesTest, TheCardListsTheTenPlacesInOrder)
{
    LeftoverPlaceListModel model;
    test::ItemModelCheck check(&model);
    const QVariantList rows = test::modelRows(model);
    struct Row {
        const char* title;
        const char* folder;
        const char* color;
    };
    const Row expected[] = {
        {"Application Support", "Application Support", "orange"},
        {"Caches", "Caches", "blue"},
        {"Containers", "Containers", "purple"},
        {"Group Containers", "Group Containers", "teal"},
        {"Preferences", "Preferences", "graphite"},
        {"Saved State", "Saved Application State", "green"},
        {"Logs", "Logs", "coral"},
        {"Web data", "WebKit", "blue"},
        {"Scripts", "Application Scripts", "graphite"},
        {"Launch Agents", "LaunchAgents", "orange"},
    };
    // Fatal, so that the loop cannot index past a shorter list.
    ASSERT_EQ(rows.size(), 10);
    for (int index = 0; index < 10; ++index) {
        const QVariantMap row = rows[index].toMap();
        EXPECT_EQ(row.value("title").toString(), QString::fromUtf8(expected[index].title)) << index;
        EXPECT_EQ(row.value("folder").toString(), QString::fromUtf8(expected[index].folder)) << index;
        EXPECT_EQ(row.value("color").toString(), QString::fromUtf8(expected[index].color)) << index;
        // The wording is left open here and only has to be present; the card test pins one of
        // these texts, that of Saved State.
        EXPECT_FALSE(row.value("detail").toString().isEmpty()) << index;
    }
    EXPECT_TRUE(check.failures().isEmpty()) << check.text();
}

// Shared ground for the page tests. A test calls load(), moves the clock as far as it needs, then
// reads items by name. Pointers to items belong to the page and should be looked up again after
// another load or after a change that rebuilds part of the scene.
class LeftoverViewsTest : public test::QmlPageTest {
protected:
    // Runs before the test body loads a page, so the page formats its numbers in US English and
    // its animations start on the manual clock.
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        clock.install();
    }
    // Undoes the set-up in reverse: the base class tears down while the manual clock is still
    // installed, then the clock is removed, and the default locale goes back last.
    void TearDown() override
    {
        test::QmlPageTest::TearDown();
        clock.uninstall();
        QLocale::setDefault(savedLocale);
    }

    // A fatal failure inside a helper returns from that helper alone. Callers therefore wrap this
    // in ASSERT_NO_FATAL_FAILURE or ask HasFatalFailure() afterwards; otherwise the test would go
    // on to read items of a page that did not load.
    void load(const QVariantMap& properties, bool reduceMotion = false)
    {
        loadPage(QStringLiteral("LeftoverGallery.qml"), properties, reduceMotion);
    }

    // Flattens a stage into the separate properties the page takes. The optional name becomes two
    // of them: a stage without one sends an empty currentName with hasCurrentName false, so QML
    // can tell a missing name from a given one.
    static QVariantMap stepsAt(const Stage& stage)
    {
        return {{"state", "steps"},
                {"stage", int(stage.stageCase)},
                {"completed", stage.completed},
                {"total", stage.total},
                {"currentName", stage.currentName.value_or(QString())},
                {"hasCurrentName", stage.currentName.has_value()}};
    }

    QQuickItem* find(const char* name) const { return item(name); }
    // Passes null through, so a lookup inside an item that was not found gives null instead of
    // crashing.
    static QQuickItem* in(QQuickItem* from, const char* name)
    {
        return from ? test::findVisualItem(from, QString::fromLatin1(name)) : nullptr;
    }
    // A missing item reads as empty text. Comparing with a non-empty text thus proves that the
    // item exists, while comparing with an empty one does not.
    static QString textOf(QQuickItem* item) { return item ? item->property("text").toString() : QString(); }

    // What step `index` shows: its status by marker, its detail and its count when shown.
    struct ShownStep {
        // The number of visible markers followed by the state, so "1 done" says both that the tick
        // is shown and that neither ring is shown with it.
        QString marker;
        QString detail;
        QString count;
    };
    ShownStep shownStep(int index) const
    {
        QQuickItem* step = find(("step" + std::to_string(index)).c_str());
        // A missing step gives three empty strings, which match no expected marker, so the
        // caller's comparison fails with the step's index in the message.
        if (!step)
            return {};
        QQuickItem* count = in(step, "stepCount");
        const bool done = in(step, "doneTick")->isVisible();
        const bool running = in(step, "runningRing")->isVisible();
        const bool waiting = in(step, "waitingRing")->isVisible();
        // If the tick and the running ring were both visible this would read "2 done", and with
        // nothing visible "0 waiting". Either differs from the expected "1 ..." text, so
        // overlapping and missing markers are both caught.
        QString marker = QString::number(int(done) + int(running) + int(waiting)) + QLatin1Char(' ');
        marker += done ? QStringLiteral("done") : running ? QStringLiteral("running") : QStringLiteral("waiting");
        // The count's text is reported only while its item is visible, so text left in a hidden
        // item counts as not shown.
        return {marker, textOf(in(step, "stepDetail")), count->isVisible() ? textOf(count) : QString()};
    }

    // Initialised when the fixture is constructed, which is before SetUp changes the default, so
    // it holds the locale to go back to.
    QLocale savedLocale;
    test::ManualAnimationClock clock;
};

// Loads 14 cases (glyph, places, seven stages and five folder states), each with and without
// motion and in light and dark, which makes 56 loads.
TEST_F(LeftoverViewsTest, EveryViewLoadsInEveryStageAndPhaseWithoutWarnings)
{
    QList<PageCase> cases;
    cases.append({{{"state", "glyph"}}, QStringLiteral("glyph")});
    cases.append({{{"state", "places"}}, QStringLiteral("places")});
    for (const StageCase& stage : kStages)
        cases.append({stepsAt(stage.stage), QStringLiteral("steps-") + QLatin1String(stage.label)});
    // An unset QVariant as the tag stands for no tag at all, which is why the parameter is a
    // QVariant and not a string.
    const auto folder = [](int phase, const QVariant& tag, bool permanent) {
        return QVariantMap{{"state", "folder"},
                           {"phase", phase},
                           {"idleTag", tag},
                           {"removedBytes", 1'500'000.0},
                           {"removalWasPermanent", permanent}};
    };
    cases.append({folder(0, {}, false), QStringLiteral("folder-idle")});
    cases.append({folder(0, QStringLiteral("never checked"), false), QStringLiteral("folder-idleTagged")});
    cases.append({folder(1, {}, false), QStringLiteral("folder-scan")});
    cases.append({folder(2, {}, false), QStringLiteral("folder-done")});
    cases.append({folder(2, {}, true), QStringLiteral("folder-donePermanently")});

    for (bool reduced : {false, true}) {
        for (const PageCase& shown : cases) {
            for (const char* appearance : {"light", "dark"}) {
                // Set before the load, so that the page is built in this appearance and not
                // switched to it afterwards.
                defaults.setValue("appearance", QString::fromLatin1(appearance));
                ASSERT_NO_FATAL_FAILURE(load(shown.properties, reduced));
                // Lets the animations run for a while, so that warnings from bindings evaluated in
                // motion are caught as well as those raised on loading.
                clock.advance(2.0);
                EXPECT_TRUE(warnings_.isEmpty()) << shown.label.toStdString() << " " << appearance
                                                 << (reduced ? " reduced: " : " motion: ") << warnings_.text();
            }
        }
    }
}

TEST_F(LeftoverViewsTest, MeasuringShowsItsHeadlineShareStepsAndTheEnginesLine)
{
    ASSERT_NO_FATAL_FAILURE(load(stepsAt(Stage::measuring(3, 7, QStringLiteral("Gone Helper")))));
    // The bar is animated, so the clock must move before its width can be compared with the final
    // share.
    clock.advance(1.0);
    EXPECT_EQ(textOf(find("headlineLead")), QStringLiteral("Measuring what\u2019s"));
    EXPECT_EQ(textOf(find("headlineAccent")), QStringLiteral("left"));
    EXPECT_EQ(textOf(find("eyebrow")), QStringLiteral("Looking for leftovers"));
    EXPECT_EQ(textOf(find("percentNumber")), QStringLiteral("70"));
    EXPECT_EQ(textOf(find("statusLine")), QStringLiteral("3 of 7 reviewable locations measured"));
    for (int index = 0; index < 3; ++index) {
        const ShownStep step = shownStep(index);
        EXPECT_EQ(step.marker, QStringLiteral("1 done")) << index;
        EXPECT_EQ(step.detail, kDefaultDetails[index]) << index;
        EXPECT_EQ(step.count, QString()) << index;
    }
    const ShownStep running = shownStep(3);
    EXPECT_EQ(running.marker, QStringLiteral("1 running"));
    EXPECT_EQ(running.detail, QStringLiteral("Gone Helper"));
    EXPECT_EQ(running.count, QStringLiteral("3 of 7"));
    EXPECT_EQ(shownStep(4).marker, QStringLiteral("1 waiting"));
    // The bar has settled on the share.
    QQuickItem* bar = find("progressBar");
    // The share here is 0.5 + 0.47 * 3 / 7, about 0.701, the same value the header shows as 70. On
    // a bar 400 wide the fill would be about 280.6; half a unit of difference is allowed.
    EXPECT_NEAR(find("progressFill")->width(), bar->width() * (0.5 + 0.47 * 3 / 7), 0.5);
    // The first step has no rule above it, the others have.
    EXPECT_FALSE(in(find("step0"), "stepRule")->isVisible());
    EXPECT_TRUE(in(find("step1"), "stepRule")->isVisible());
}

// Covers the stages as drawn, where the test above looks at one of them in depth. A listing
// without a total must hide its count, and while waiting for another scan all five steps wait and
// the share is 0.
TEST_F(LeftoverViewsTest, EachStageMarksItsStepsAndShowsOnlyTheRunningCount)
{
    struct Expected {
        const char* marker[5];
        const char* count[5];
        const char* percent;
    };
    struct Case {
        Stage stage;
        Expected expected;
    };
    const Case cases[] = {
        {Stage::discoveringSoftware(2, 40, std::nullopt),
         {{"1 running", "1 waiting", "1 waiting", "1 waiting", "1 waiting"}, {"2 of 40", "", "", "", ""}, "4"}},
        {Stage::discoveringSoftware(0, 0, std::nullopt),
         {{"1 running", "1 waiting", "1 waiting", "1 waiting", "1 waiting"}, {"", "", "", "", ""}, "4"}},
        {Stage::enumeratingLibraryRoots(3, 12),
         {{"1 done", "1 running", "1 waiting", "1 waiting", "1 waiting"}, {"", "3 of 12", "", "", ""}, "14"}},
        {Stage::classifying(1234, 56789),
         {{"1 done", "1 done", "1 running", "1 waiting", "1 waiting"}, {"", "", "1,234 of 56,789", "", ""}, "30"}},
        {Stage::waitingForDiskAccess(),
         {{"1 waiting", "1 waiting", "1 waiting", "1 waiting", "1 waiting"}, {"", "", "", "", ""}, "0"}},
        {Stage::finishing(), {{"1 done", "1 done", "1 done", "1 done", "1 running"}, {"", "", "", "", ""}, "98"}},
    };
    for (const Case& c : cases) {
        const std::string label = c.stage.detail().toStdString();
        ASSERT_NO_FATAL_FAILURE(load(stepsAt(c.stage)));
        clock.advance(1.0);
        for (int index = 0; index < 5; ++index) {
            const ShownStep step = shownStep(index);
            EXPECT_EQ(step.marker, QString::fromUtf8(c.expected.marker[index])) << label << " step " << index;
            EXPECT_EQ(step.count, QString::fromUtf8(c.expected.count[index])) << label << " step " << index;
            // A waiting step's title is faint; a done or running one is not.
            QQuickItem* title = in(find(("step" + std::to_string(index)).c_str()), "stepTitle");
            // Takes the theme object attached to the title itself, so the expected colours come
            // from the theme in force for that item and the test need not know any colour value.
            auto* look = qobject_cast<LFThemeAttached*>(qmlAttachedPropertiesObject<LFTheme>(title));
            ASSERT_NE(look, nullptr);
            const bool waiting = step.marker.endsWith(QLatin1String("waiting"));
            EXPECT_EQ(title->property("color").value<QColor>(),
                      waiting ? look->lfTertiaryText() : look->lfPrimaryText())
                << label << " step " << index;
        }
        EXPECT_EQ(textOf(find("percentNumber")), QString::fromUtf8(c.expected.percent)) << label;
        EXPECT_EQ(textOf(find("statusLine")), c.stage.detail()) << label;
    }
}

TEST_F(LeftoverViewsTest, StopOnlyAsksTheCaller)
{
    ASSERT_NO_FATAL_FAILURE(load(stepsAt(Stage::enumeratingLibraryRoots(1, 12))));
    QQuickItem* stop = find("stopButton");
    ASSERT_NE(stop, nullptr);
    EXPECT_EQ(textOf(stop), QStringLiteral("Stop"));
    // Emits the button's signal by name, without a mouse event, so the result does not depend on
    // where the button lies or on its size. The page counts the requests in stopCount.
    QMetaObject::invokeMethod(stop, "clicked");
    EXPECT_EQ(window->property("stopCount").toInt(), 1);
    // The page stays as it was until the caller gives it something else.
    EXPECT_EQ(textOf(find("headlineAccent")), QStringLiteral("Library"));
}

TEST_F(LeftoverViewsTest, TheFolderOverTheStepsIsTheScanningOneAndRestartsWithMotion)
{
    ASSERT_NO_FATAL_FAILURE(load(stepsAt(Stage::classifying(1, 2))));
    QQuickItem* folder = find("scanFolder");
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->property("accessibilityLabel").toString(), QStringLiteral("Looking for leftovers"));
    EXPECT_EQ(folder->width(), 200.0);
    EXPECT_EQ(folder->height(), 190.0);
    motion.setReduceMotion(true);
    // No event loop is running here, so an item given to deleteLater would linger and could still
    // be found by name. Sending the deferred deletions now removes it. The old pointer must not be
    // dereferenced after this and is only compared.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QQuickItem* again = find("scanFolder");
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, folder);
}

TEST_F(LeftoverViewsTest, PlacesCardArrivesRowByRowAndShowsEachPlace)
{
    ASSERT_NO_FATAL_FAILURE(load({{"state", "places"}}));
    QList<QQuickItem*> rows;
    for (int index = 0; index < 10; ++index) {
        rows.append(find(("place" + std::to_string(index)).c_str()));
        ASSERT_NE(rows.last(), nullptr) << index;
    }
    // Together with the ten lookups above, this shows that the card has exactly ten rows.
    EXPECT_EQ(find("place10"), nullptr);
    EXPECT_EQ(textOf(in(rows[5], "placeTitle")), QStringLiteral("Saved State"));
    EXPECT_EQ(textOf(in(rows[5], "placeFolder")), QStringLiteral("Saved Application State"));
    EXPECT_EQ(textOf(in(rows[5], "placeDetail")), QStringLiteral("Windows to reopen"));
    EXPECT_EQ(in(rows[5], "placeGlyph")->property("color").toString(), QStringLiteral("green"));
    EXPECT_FALSE(in(rows[0], "placeRule")->isVisible());
    EXPECT_TRUE(in(rows[1], "placeRule")->isVisible());
    EXPECT_EQ(textOf(find("placesHeading")), QStringLiteral("~/LIBRARY"));
    // Ten rows have nine gaps between them, so evenly spaced delays are 0.04 apart: 9 * 0.04 =
    // 0.36.
    EXPECT_DOUBLE_EQ(rows[9]->property("arrivalDelay").toDouble() - rows[0]->property("arrivalDelay").toDouble(), 0.36);

    // Nothing has arrived before the clock moves; then the rows come in index order.
    for (QQuickItem* row : rows)
        EXPECT_EQ(row->opacity(), 0.0);
    // Chosen to fall inside the cascade: the first row has begun to appear, but the last, which
    // starts 0.36 after it, has not.
    clock.advance(0.2);
    // Neighbours may be equal, since rows that have not started yet all stand at the same value.
    for (int index = 0; index + 1 < 10; ++index)
        EXPECT_GE(rows[index]->property("arrived").toDouble(), rows[index + 1]->property("arrived").toDouble())
            << index;
    EXPECT_GT(rows[0]->opacity(), 0.0);
    EXPECT_EQ(rows[9]->opacity(), 0.0);
    clock.advance(2.0);
    for (QQuickItem* row : rows)
        EXPECT_NEAR(row->opacity(), 1.0, 0.01);
}

// The clock is not advanced at all, so full opacity has to be there from the first frame and not
// as the end of a quick animation.
TEST_F(LeftoverViewsTest, PlacesCardWithMotionReducedShowsEveryRowAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(load({{"state", "places"}}, true));
    for (int index = 0; index < 10; ++index)
        EXPECT_EQ(find(("place" + std::to_string(index)).c_str())->opacity(), 1.0) << index;
}

TEST_F(LeftoverViewsTest, GlyphScalesEachShapeWithItsFramesWidthAndHeightApart)
{
    ASSERT_NO_FATAL_FAILURE(load({{"state", "glyph"}}));
    struct Case {
        const char* glyph;
        double tabWidth, tabHeight, backTop, backHeight, frontTop, frontHeight, frontRadius;
    };
    const Case cases[] = {
        {"wideGlyph", 21.84, 6.3, 2.1, 18.9, 5.88, 15.12, 6.24},
        {"cardGlyph", 10.92, 6.3, 2.1, 18.9, 5.88, 15.12, 3.12},
        {"paneGlyph", 11.76, 6.6, 2.2, 19.8, 6.16, 15.84, 3.36},
    };
    for (const Case& c : cases) {
        QQuickItem* glyph = find(c.glyph);
        ASSERT_NE(glyph, nullptr) << c.glyph;
        QQuickItem* tab = in(glyph, "glyphTab");
        QQuickItem* back = in(glyph, "glyphBack");
        QQuickItem* front = in(glyph, "glyphFront");
        ASSERT_TRUE(tab && back && front) << c.glyph;
        EXPECT_NEAR(tab->width(), c.tabWidth, 1e-9) << c.glyph;
        EXPECT_NEAR(tab->height(), c.tabHeight, 1e-9) << c.glyph;
        EXPECT_EQ(tab->y(), 0.0) << c.glyph;
        EXPECT_NEAR(back->y(), c.backTop, 1e-9) << c.glyph;
        EXPECT_NEAR(back->height(), c.backHeight, 1e-9) << c.glyph;
        EXPECT_EQ(back->width(), glyph->width()) << c.glyph;
        EXPECT_NEAR(front->y(), c.frontTop, 1e-9) << c.glyph;
        EXPECT_NEAR(front->height(), c.frontHeight, 1e-9) << c.glyph;
        EXPECT_NEAR(front->property("radius").toDouble(), c.frontRadius, 1e-9) << c.glyph;
    }
}

// Adds access to the folder scene and its two sheets. Each phase has a scene of its own, so items
// such as doneNote exist only in their phase, and a pointer taken in one phase must not be used in
// the next.
class WaitingPagesFolderTest : public LeftoverViewsTest {
protected:
    // The numbers the page's phase property takes; they have to stay in step with the QML side.
    static constexpr int idle = 0, scanning = 1, done = 2;

    // Leaves removalWasPermanent out, so a test that uses this helper gets the page's own default,
    // which gives the "to the Trash" wording.
    void loadFolder(int phase, const QVariant& tag = {}, bool reduceMotion = false)
    {
        load({{"state", "folder"}, {"phase", phase}, {"idleTag", tag}, {"removedBytes", 1'500'000.0}}, reduceMotion);
    }
    QQuickItem* folder() const { return find("waitingPages"); }
    // Reads through folder() without a null check, so call it only after a load that succeeded.
    QString label() const { return folder()->property("accessibilityLabel").toString(); }
    // The scene of the phase before is gone once this returns.
    void setPhase(int phase)
    {
        // The order matters: the property change replaces the scene, the deferred deletions then
        // remove the old one, and the remaining events are handled last. Without the second step a
        // lookup by name could still return a sheet of the old scene.
        window->setProperty("phase", phase);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    QQuickItem* sheet(const char* name) const { return find(name); }
    // Reads the sheet's offset property, not its y position. A more negative value is higher up,
    // so going from -76 to -88 is a rise.
    double sheetY(const char* name) const { return sheet(name)->property("offset").toPointF().y(); }
};

// Whether a tag appears depends on the QVariant being set. A set tag is shown and also added to
// the accessibility label after a comma; an unset one leaves the label bare. The tag item exists
// in either case, so its visibility is what tells them apart.
TEST_F(WaitingPagesFolderTest, IdleNamesTheFolderAndItsTagEvenAnEmptyOne)
{
    struct Case {
        QVariant tag;
        const char* label;
        bool tagShown;
    };
    const Case cases[] = {
        {{}, "App Leftovers folder", false},
        {QStringLiteral("12 places"), "App Leftovers folder, 12 places", true},
        {QString(""), "App Leftovers folder, ", true},
    };
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(loadFolder(idle, c.tag));
        EXPECT_EQ(label(), QString::fromUtf8(c.label));
        QQuickItem* tag = find("idleTag");
        ASSERT_NE(tag, nullptr);
        EXPECT_EQ(tag->isVisible(), c.tagShown) << c.label;
        if (c.tagShown) {
            EXPECT_EQ(textOf(tag), c.tag.toString());
        }
        // Asleep, with no sign and no glancing.
        for (const char* name : {"leftSheet", "rightSheet"}) {
            EXPECT_EQ(in(sheet(name), "sheetFace")->property("mood").toString(), QStringLiteral("asleep"));
            EXPECT_FALSE(in(sheet(name), "questionSign")->isVisible());
            EXPECT_FALSE(in(sheet(name), "glancingFace")->isVisible());
        }
        EXPECT_EQ(sheetY("leftSheet"), -66.0);
        EXPECT_EQ(sheetY("rightSheet"), -70.0);
        EXPECT_EQ(sheet("leftSheet")->rotation(), -7.0);
        EXPECT_EQ(sheet("rightSheet")->rotation(), 6.0);
    }
}

// The face used in the other phases stays in the scene at zero opacity while the glancing one is
// shown, so the test checks both. Which sheet holds the sign is a matter of visibility too, since
// both have the item.
TEST_F(WaitingPagesFolderTest, ScanningSheetsBobInTurnAndGlanceWhileOnlyTheRightHoldsTheSign)
{
    ASSERT_NO_FATAL_FAILURE(loadFolder(scanning));
    EXPECT_EQ(label(), QStringLiteral("Looking for leftovers"));
    EXPECT_EQ(folder()->property("k").toDouble(), 2.0);
    EXPECT_FALSE(in(sheet("leftSheet"), "questionSign")->isVisible());
    EXPECT_TRUE(in(sheet("rightSheet"), "questionSign")->isVisible());
    for (const char* name : {"leftSheet", "rightSheet"}) {
        EXPECT_EQ(in(sheet(name), "sheetFace")->opacity(), 0.0) << name;
        EXPECT_TRUE(in(sheet(name), "glancingFace")->isVisible()) << name;
    }
    // Accepts a tag that is absent as well as one that is hidden; the null check keeps the second
    // lookup from being dereferenced when there is none.
    EXPECT_FALSE(find("idleTag") && find("idleTag")->isVisible());
    EXPECT_EQ(find("doneNote"), nullptr);
    EXPECT_EQ(sheetY("leftSheet"), -76.0);
    EXPECT_EQ(sheetY("rightSheet"), -92.0);

    // Half a round up and down: the left sheet rises as the right one sinks.
    clock.advance(1.2);
    // Both sheets travel 12 but start at opposite ends: in 1.2 the left goes from -76 up to -88
    // while the right goes from -92 down to -80. Another 1.2 completes the round and brings the
    // left one back to -76.
    EXPECT_NEAR(sheetY("leftSheet"), -88.0, 0.3);
    EXPECT_NEAR(sheetY("rightSheet"), -80.0, 0.3);
    clock.advance(1.2);
    EXPECT_NEAR(sheetY("leftSheet"), -76.0, 0.3);

    // The eyes: still for a second, over to the right, then across to the left.
    ASSERT_NO_FATAL_FAILURE(loadFolder(scanning));
    // Taken from the freshly loaded page, so the glance starts from zero again. The readings fall
    // at 0.9, 1.4, 2.4 and 3.2 in total: still, right, left, and back to the middle.
    QQuickItem* eyes = in(sheet("leftSheet"), "glancingFace");
    EXPECT_TRUE(eyes->property("glancing").toBool());
    clock.advance(0.9);
    EXPECT_EQ(eyes->property("eyeShift").toDouble(), 0.0);
    clock.advance(0.5);
    // The shift is 3 in the scene's own units times the scale k, which was checked to be 2 above,
    // so the eyes move 6 to either side.
    EXPECT_NEAR(eyes->property("eyeShift").toDouble(), 3 * 2.0, 1e-6);
    clock.advance(1.0);
    EXPECT_NEAR(eyes->property("eyeShift").toDouble(), -3 * 2.0, 1e-6);
    clock.advance(0.8);
    EXPECT_NEAR(eyes->property("eyeShift").toDouble(), 0.0, 1e-6);
}

// The sheets must stand where the bobbing would begin, -76 and -92, even after time has passed.
// The glancing face is still the one in use, but it is switched off and looks straight ahead.
TEST_F(WaitingPagesFolderTest, ScanningWithMotionReducedRestsAndDoesNotGlance)
{
    ASSERT_NO_FATAL_FAILURE(loadFolder(scanning, {}, true));
    clock.advance(2.0);
    EXPECT_EQ(sheetY("leftSheet"), -76.0);
    EXPECT_EQ(sheetY("rightSheet"), -92.0);
    QQuickItem* eyes = in(sheet("rightSheet"), "glancingFace");
    EXPECT_FALSE(eyes->property("glancing").toBool());
    EXPECT_EQ(eyes->property("eyeShift").toDouble(), 0.0);
}

TEST_F(WaitingPagesFolderTest, DoneNotesWhereTheLeftoversWentAndTheLabelStaysTheSame)
{
    struct Case {
        bool permanent;
        const char* note;
    };
    for (const Case& c : {Case{false, "1.5 MB to the Trash"}, Case{true, "1.5 MB deleted"}}) {
        // Calls load() directly because removalWasPermanent has to be given, which loadFolder does
        // not do. The amount is formatted in decimal units: 1,500,000 bytes is 1.5 MB.
        load(
            {{"state", "folder"}, {"phase", done}, {"removedBytes", 1'500'000.0}, {"removalWasPermanent", c.permanent}},
            true);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(textOf(find("doneNote")), QString::fromUtf8(c.note));
        EXPECT_EQ(label(), QStringLiteral("1.5 MB of leftovers removed"));
        // With motion reduced the sinking is over from the first frame.
        EXPECT_EQ(find("waitingPagesDone")->property("gone").toDouble(), 1.0);
        // Fully sunk is 50 below standing: -66 + 50 = -16 for the left sheet and -70 + 50 = -20
        // for the right.
        EXPECT_EQ(sheetY("leftSheet"), -16.0);
        EXPECT_EQ(sheetY("rightSheet"), -20.0);
        EXPECT_EQ(sheet("leftSheet")->opacity(), 0.0);
        EXPECT_EQ(find("doneNotePlace")->opacity(), 1.0);
        EXPECT_EQ(find("vivuvar1")->opacity(), 1.0);
        for (const char* name : {"leftSheet", "rightSheet"})
            EXPECT_EQ(in(sheet(name), "sheetFace")->property("mood").toString(), QStringLiteral("happy"));
    }
}

// Starts from a scan already in motion, so it covers the change of phase as well as the sinking,
// which the test with reduced motion sees only at its end.
TEST_F(WaitingPagesFolderTest, DoneSinksOnceAfterAPauseAndANewAmountKeepsTheScene)
{
    ASSERT_NO_FATAL_FAILURE(loadFolder(scanning));
    clock.advance(0.5);
    setPhase(done);
    QQuickItem* scene = find("waitingPagesDone");
    ASSERT_NE(scene, nullptr);
    // The scene is new: the sheets start from standing, whatever the bobbing was.
    EXPECT_EQ(sheetY("leftSheet"), -66.0);
    // Still within the pause: nothing has sunk or faded, and the note is not yet visible. The next
    // advance brings the total to 0.95, by which time the sinking is complete.
    clock.advance(0.25);
    EXPECT_EQ(scene->property("gone").toDouble(), 0.0);
    EXPECT_EQ(sheet("rightSheet")->opacity(), 1.0);
    EXPECT_EQ(find("doneNotePlace")->opacity(), 0.0);
    clock.advance(0.7);
    EXPECT_EQ(scene->property("gone").toDouble(), 1.0);
    EXPECT_EQ(sheetY("rightSheet"), -20.0);
    EXPECT_EQ(find("vivuvar0")->opacity(), 1.0);

    window->setProperty("removedBytes", 2'000'000.0);
    // If the new amount had rebuilt the scene, the old one would be removed here and the lookup
    // below would find another item. Keeping the scene matters because a new one would start again
    // with gone at 0 and replay the sinking.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(find("waitingPagesDone"), scene);
    EXPECT_EQ(scene->property("gone").toDouble(), 1.0);
    EXPECT_EQ(textOf(find("doneNote")), QStringLiteral("2 MB to the Trash"));
    EXPECT_EQ(label(), QStringLiteral("2 MB of leftovers removed"));
}

// The scene is 250 by 240 at scale 1, and k is the smaller of width / 250 and height / 240. For
// 750 by 240 that is min(3, 1) = 1, leaving (750 - 250) / 2 = 250 at the left. For 200 by 190 it
// is min(0.8, 0.7917), so the scene is about 197.92 wide and starts at about 1.04.
TEST_F(WaitingPagesFolderTest, TheSceneScalesToTheSmallerSideAndIsCentred)
{
    struct Case {
        double width, height, k, sceneX, sceneY;
    };
    for (const Case& c : {Case{750, 240, 1, 250, 0}, Case{500, 240, 1, 125, 0}, Case{500, 480, 2, 0, 0},
                          Case{200, 190, 0.79166666666666663, 1.0416666666666714, 0}}) {
        load({{"state", "folder"}, {"phase", idle}, {"folderWidth", c.width}, {"folderHeight", c.height}});
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_NEAR(folder()->property("k").toDouble(), c.k, 1e-9) << c.width << "x" << c.height;
        QQuickItem* scene = find("waitingPagesIdle");
        ASSERT_NE(scene, nullptr);
        // Maps the scene's top left corner into the folder's coordinates, so the result holds
        // however many items lie between the two.
        const QPointF corner = scene->mapToItem(folder(), QPointF(0, 0));
        EXPECT_NEAR(corner.x(), c.sceneX, 1e-6) << c.width << "x" << c.height;
        EXPECT_NEAR(scene->width(), 250 * c.k, 1e-6);
        EXPECT_NEAR(scene->height(), 240 * c.k, 1e-6);
    }
}

} // namespace
} // namespace corvane
