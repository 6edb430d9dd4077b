/*
 * Covers the two routes whose visibility varies, developerCleanup and aiClutter: a stored choice
 * decides or, under automatic, what was found on the machine. The detection function is tested
 * with lambdas in place of the file system and the installed applications. The object is then
 * tested over a temporary defaults file, either with a fixed found set or with a detection whose
 * work waits in a queue. Running a queued entry also runs this thread's event loop, so a test
 * decides when and in what order results arrive.
 */
#include "navigation/OptionalTools.h"
#include "platform/foundation/UserDefaults.h"
#include "support/TemporaryDirectory.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace corvane;

namespace {

using Choice = OptionalTools::Choice;
const QString home = QStringLiteral("/fixture/Users/tester");

// Detection over a fixed set of existing paths and installed identifiers.
QSet<AppRoute> detectWith(const QStringList& existing, const QStringList& installed = {})
{
    // The lambdas hold references to this function's arguments, which is enough because the search
    // is over when the set is returned. The last list names the apps that count as AI tools.
    return detectOptionalTools({home,
                                [&](const QString& path) { return existing.contains(path); },
                                [&](const QString& identifier) { return installed.contains(identifier); },
                                {QStringLiteral("com.anthropic.claudefordesktop"), QStringLiteral("com.openai.chat")}});
}

TEST(OptionalToolsDetection, FindsEachToolByItsMarkersOrItsApps)
{
    struct Case {
        const char* name;
        QStringList existing;
        QStringList installed;
        QSet<AppRoute> found;
    };
    // Some markers are absolute and others are relative to the home folder, so /.claude alone
    // matches nothing. Either a marker path or a listed app is enough for aiClutter, and the two
    // routes are found independently.
    const Case cases[] = {
        {"nothing", {}, {}, {}},
        {"only /opt/homebrew", {"/opt/homebrew"}, {}, {AppRoute::developerCleanup}},
        {"a last developer marker under home", {home + "/Library/Caches/Yarn"}, {}, {AppRoute::developerCleanup}},
        {"a home path is not an absolute one", {"/Library/Caches/Yarn", "/.claude"}, {}, {}},
        {"an AI folder", {home + "/.cache/huggingface"}, {}, {AppRoute::aiClutter}},
        {"no AI folder but an AI app", {}, {"com.openai.chat"}, {AppRoute::aiClutter}},
        {"both",
         {"/Applications/Xcode.app", home + "/Library/Application Support/Claude"},
         {},
         {AppRoute::developerCleanup, AppRoute::aiClutter}},
        {"an app that is not an AI tool's", {}, {"com.example.notes"}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(detectWith(c.existing, c.installed), c.found) << c.name;
}

TEST(OptionalToolsDetection, StopsAtTheFirstHitOfEachList)
{
    // The lambdas log their questions, so the test sees not just the answer but where each search
    // ended.
    QStringList asked;
    QStringList identifiers;
    const QSet<AppRoute> found = detectOptionalTools({home,
                                                      [&](const QString& path) {
                                                          asked << path;
                                                          return path == QStringLiteral("/Applications/Xcode-beta.app");
                                                      },
                                                      [&](const QString& identifier) {
                                                          identifiers << identifier;
                                                          return false;
                                                      },
                                                      {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a")}});
    EXPECT_EQ(found, QSet<AppRoute>{AppRoute::developerCleanup});
    // Two developer paths, then all 14 AI paths, then every identifier, a shared one twice.
    ASSERT_EQ(asked.size(), 2 + 14);
    EXPECT_EQ(asked[0], QStringLiteral("/Applications/Xcode.app"));
    // The hit at index 1 ended the developer list, so index 2 already belongs to the AI list.
    EXPECT_EQ(asked[2], home + QStringLiteral("/.claude"));
    EXPECT_EQ(asked.last(), home + QStringLiteral("/Library/Caches/com.openai.chat"));
    EXPECT_EQ(identifiers, QStringList({"a", "b", "a"}));
}

class OptionalToolsTest : public ::testing::Test {
protected:
    // Detections wait here until the test runs them, in any order.
    std::unique_ptr<OptionalTools> detecting()
    {
        // The second argument reads machine whenever it is called, not a copy from construction,
        // so a test may change it between refreshes. The third stores the work instead of running
        // it.
        return std::make_unique<OptionalTools>(
            defaults, [this] { return machine; },
            [this](std::function<void()> work) { queued.push_back(std::move(work)); });
    }
    // Runs one stored detection, then lets the event loop deliver what was posted to this thread.
    // Entries are not removed, so indexes stay valid; at() throws for one that was never queued.
    void runQueued(std::size_t index)
    {
        queued.at(index)();
        QCoreApplication::processEvents();
    }

    test::TemporaryDirectory dir;
    // Built from dir, so dir must stay declared above it: members are initialized in declaration
    // order.
    UserDefaults defaults{dir.filePath("defaults.plist")};
    QSet<AppRoute> machine;
    std::vector<std::function<void()>> queued;
};

TEST_F(OptionalToolsTest, ChoicesDecideAndAutomaticFollowsWhatWasFound)
{
    struct Case {
        const char* stored; // nullptr: no value
        bool found;
        bool visible;
    };
    // Among these values only the exact words show and hide override detection. Show and HIDE act
    // like automatic, so the outcome equals found: HIDE with the tool found is visible.
    const Case cases[] = {
        {nullptr, false, false}, {nullptr, true, true},  {"automatic", true, true}, {"show", false, true},
        {"hide", true, false},   {"Show", false, false}, {"HIDE", true, true},      {"", true, true},
    };
    for (const Case& c : cases) {
        for (const AppRoute route : {AppRoute::developerCleanup, AppRoute::aiClutter}) {
            const QString key =
                route == AppRoute::aiClutter ? OptionalTools::aiChoiceKey() : OptionalTools::developerChoiceKey();
            // An invalid QVariant stands for no stored value, and the same call at the end of each
            // pass clears the key, so one case does not leak into the next.
            defaults.setValue(key, c.stored ? QVariant(QString::fromUtf8(c.stored)) : QVariant());
            const OptionalTools tools(defaults, c.found ? QSet<AppRoute>{route} : QSet<AppRoute>{});
            const std::string name = (c.stored ? c.stored : "(none)") + std::string(c.found ? " found" : "");
            EXPECT_EQ(tools.isVisible(route), c.visible) << name << " " << toString(route).toStdString();
            EXPECT_EQ(tools.hiddenRoutes().contains(route), !c.visible) << name;
            defaults.setValue(key, QVariant());
        }
    }

    // Every other route shows, whatever is chosen.
    defaults.setValue(OptionalTools::developerChoiceKey(), QStringLiteral("hide"));
    defaults.setValue(OptionalTools::aiChoiceKey(), QStringLiteral("hide"));
    const OptionalTools hiding(defaults, QSet<AppRoute>{});
    for (const AppRoute route : allAppRoutes()) {
        if (route != AppRoute::developerCleanup && route != AppRoute::aiClutter) {
            EXPECT_TRUE(hiding.isVisible(route)) << toString(route).toStdString();
        }
    }
    EXPECT_EQ(hiding.hiddenRouteValues(), QStringList({"developerCleanup", "aiClutter"}));
}

TEST_F(OptionalToolsTest, SummariesAndStoredChoices)
{
    const OptionalTools none(defaults, QSet<AppRoute>{});
    EXPECT_EQ(none.automaticSummary(AppRoute::developerCleanup),
              QStringLiteral("Hidden: no developer tools found on this Mac."));
    EXPECT_EQ(none.automaticSummary(AppRoute::aiClutter), QStringLiteral("Hidden: no AI apps found on this Mac."));

    OptionalTools found(defaults, QSet<AppRoute>{AppRoute::developerCleanup, AppRoute::aiClutter});
    EXPECT_EQ(found.automaticSummary(AppRoute::developerCleanup),
              QStringLiteral("Shown: this Mac has developer tools."));
    EXPECT_EQ(found.automaticSummary(AppRoute::aiClutter), QStringLiteral("Shown: this Mac has AI apps."));

    QSignalSpy hidden(&found, &OptionalTools::hiddenRoutesChanged);
    found.setAIChoice(Choice::hide);
    found.setAIChoice(Choice::hide);
    found.setDeveloperChoice(Choice::show);
    EXPECT_EQ(defaults.stringValue(OptionalTools::aiChoiceKey()), QStringLiteral("hide"));
    EXPECT_EQ(defaults.stringValue(OptionalTools::developerChoiceKey()), QStringLiteral("show"));
    EXPECT_EQ(found.hiddenRouteValues(), QStringList{"aiClutter"});
    // Both routes were found, so the hidden list changes once, from empty to aiClutter, yet two
    // signals come from the three calls. A listener cannot take the signal as proof that the list
    // differs.
    EXPECT_EQ(hidden.count(), 2);
    // A new object with nothing found still reads hide, so the choice comes from the stored
    // defaults and not from the first object.
    EXPECT_EQ(OptionalTools(defaults, QSet<AppRoute>{}).aiChoice(), Choice::hide);
}

TEST_F(OptionalToolsTest, DetectsAtOnceAndAgainOnEachRefresh)
{
    auto tools = detecting();
    // The machine is empty at construction and no choice is stored, so both routes start hidden.
    EXPECT_EQ(tools->hiddenRouteValues(), QStringList({"developerCleanup", "aiClutter"}));
    QSignalSpy found(tools.get(), &OptionalTools::foundChanged);
    QSignalSpy hidden(tools.get(), &OptionalTools::hiddenRoutesChanged);

    // A marker that appears while the application is in the background is found at the next activation.
    machine = {AppRoute::developerCleanup};
    tools->refresh();
    EXPECT_EQ(tools->found(), QSet<AppRoute>{}); // not on this thread
    runQueued(0);
    EXPECT_EQ(tools->found(), QSet<AppRoute>{AppRoute::developerCleanup});
    EXPECT_EQ(tools->hiddenRouteValues(), QStringList{"aiClutter"});
    EXPECT_EQ(found.count(), 1);
    EXPECT_EQ(hidden.count(), 1);

    // A further activation without change says nothing.
    tools->refresh();
    runQueued(1);
    EXPECT_EQ(found.count(), 1);
    EXPECT_EQ(hidden.count(), 1);

    // A change that keeps the same routes hidden (the choice is "show") changes found only.
    tools->setAIChoice(Choice::show);
    machine = {AppRoute::developerCleanup, AppRoute::aiClutter};
    tools->refresh();
    runQueued(2);
    EXPECT_EQ(found.count(), 2);
    EXPECT_EQ(hidden.count(), 2); // from the choice alone
}

TEST_F(OptionalToolsTest, AnOlderDetectionFinishingLastIsDropped)
{
    auto tools = detecting();
    machine = {AppRoute::aiClutter};
    tools->refresh();
    machine = {AppRoute::developerCleanup};
    tools->refresh();

    // The newer detection is delivered first. If results were taken simply in order of arrival,
    // running index 0 afterwards would replace developerCleanup with aiClutter.
    runQueued(1);
    EXPECT_EQ(tools->found(), QSet<AppRoute>{AppRoute::developerCleanup});
    // The first detection ran with what the machine holds now too, but it is dropped all the same.
    machine = {AppRoute::aiClutter};
    runQueued(0);
    EXPECT_EQ(tools->found(), QSet<AppRoute>{AppRoute::developerCleanup});
}

TEST_F(OptionalToolsTest, AGivenFoundSetIsFixedAndADetectionOutlivingItsObjectIsHarmless)
{
    OptionalTools fixed(defaults, QSet<AppRoute>{AppRoute::aiClutter});
    // Given a set instead of a detection, the object keeps that set through refresh().
    fixed.refresh();
    EXPECT_EQ(fixed.found(), QSet<AppRoute>{AppRoute::aiClutter});

    auto tools = detecting();
    tools->refresh();
    // The object is destroyed while its detection is still queued, and the stored function
    // outlives it. No expectation follows: the test passes if running the function and the event
    // loop completes, so the work must not rely on the object still existing.
    tools.reset();
    machine = {AppRoute::aiClutter};
    runQueued(0);
}

} // namespace
