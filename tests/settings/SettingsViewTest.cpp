/*
 * Shows the whole settings view in a window and checks it as a user meets it: rows are found by
 * object name, clicked and read, and the result is compared with the stored defaults and the
 * files. The page receives the environment when it is loaded, and the view's appearance starts a
 * measurement, so folders and maps that shape the first state are placed before loadView().
 * Storage work waits for parts.finishStorageWork(). Changes that need the event loop are awaited
 * with waitUntil. Each test ends by checking that the QML engine gave no warnings.
 */
#include "SettingsPageFixture.h"
#include "SettingsViewFixture.h"
#include "SettingsViewModel.h"

#include "support/WaitUntil.h"

#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

// The QML plug-ins are imported once for the executable, in SettingsRowTest.cpp.

namespace corvane {
namespace {

// The Settings window's content at the window's own width; `tall` leaves room for every card,
// so a click reaches rows far down without scrolling.
const char* const settingsViewPage = R"(
import QtQuick
import Corvane.Settings
Window {
    id: window
    required property QtObject defaults
    required property SettingsEnvironment environment
    property bool tall: false
    width: 620; height: tall ? 2600 : 680; visible: true
    QtObject {
        id: updates
        property string title: "Check for updates on its own"
        property string detail: "Corvane is up to date."
        property string controlTitle: "Check Now"
        property bool controlEnabled: true
        property bool checksAutomatically: true
        function activateControl() {}
    }
    SettingsView { objectName: "view"; anchors.fill: parent; environment: window.environment; updateRow: updates }
}
)";

class SettingsViewTest : public test::SettingsPageTest {
protected:
    // Tall by default, so clicks reach the lower cards. Pass false to test the window at its real
    // height.
    void loadView(bool tall = true)
    {
        // The page declares the environment as a required property, so it has to be given at
        // creation. Asking for it here also builds it, which fixes the values it copies.
        load(settingsViewPage,
             {{QStringLiteral("environment"), QVariant::fromValue(&parts.environment())},
              {QStringLiteral("tall"), tall}});
    }

    // Finds the view's own model by type below the page, so it can be used only after loadView().
    SettingsViewModel* viewModel() const { return root->findChild<SettingsViewModel*>(); }
    QString detailOf(const QString& row) const
    {
        // As read: the spaces that hold the size to its words never break, but read as spaces.
        return test::findVisualItem(item(row), QStringLiteral("settingsRowDetail"))
            ->property("text")
            .toString()
            .replace(QChar(0x00A0), u' ');
    }
    QString pillTitle() const
    {
        return test::findVisualItem(item(QStringLiteral("fullDiskAccessPill")), QStringLiteral("settingsPillTitle"))
            ->property("text")
            .toString();
    }
    // False both for an item that does not exist and for one that is hidden, itself or through a
    // parent. Tests can therefore wait for a row to go without knowing which of the two happens.
    bool shown(const QString& name) const
    {
        QQuickItem* found = item(name);
        return found && found->isVisible();
    }

    // Built over the defaults of the base class, which exist before this member, so the page and
    // the environment read the same store.
    test::SettingsEnvironmentParts parts{defaults};
};

TEST_F(SettingsViewTest, FourCardsInTheWindowWithCardsBetweenTheSidePaddings)
{
    loadView(false);
    for (const char* card : {"accessCard", "everydayCard", "sidebarCard", "aboutCard"}) {
        QQuickItem* found = item(QString::fromLatin1(card));
        ASSERT_NE(found, nullptr) << card;
        EXPECT_TRUE(found->isVisible()) << card;
        // The window is 620 wide, which leaves 80 for the two side paddings together.
        EXPECT_EQ(found->width(), 540) << card;
    }
    // The column is higher than the window and scrolls.
    QQuickItem* column = item(QStringLiteral("settingsColumn"));
    EXPECT_GT(column->height(), 680);
    EXPECT_EQ(viewModel()->versionTitle(), QStringLiteral("Corvane 2.4"));
    EXPECT_TRUE(warnings.isEmpty()) << warnings.text();
}

TEST_F(SettingsViewTest, AnOffPillAndTheRelaunchRowUntilAnActivationFindsTheDatabase)
{
    // Has to exist before the view loads, or access would read as on from the start and there
    // would be no relaunch row to click.
    parts.directory.makeDirectory(QStringLiteral("home/Library/Application Support/com.apple.TCC"));
    loadView();
    EXPECT_EQ(pillTitle(), QStringLiteral("Off"));
    EXPECT_TRUE(shown(QStringLiteral("relaunchRow")));
    click(QStringLiteral("relaunchButton"));
    EXPECT_EQ(parts.relaunches, 1);

    // A single byte is enough here, so the content need not be a real database. Nothing on the
    // page changes until the activation below.
    parts.directory.writeFile(QStringLiteral("home/Library/Application Support/com.apple.TCC/TCC.db"), "x");
    Q_EMIT parts.environment().applicationActivated();
    // The row goes once the bindings have followed, so the test waits for it and reads the pill
    // only afterwards.
    ASSERT_TRUE(test::waitUntil([&] { return !shown(QStringLiteral("relaunchRow")); }));
    EXPECT_EQ(pillTitle(), QStringLiteral("On"));
    EXPECT_EQ(detailOf(QStringLiteral("fullDiskAccessRow")),
              QStringLiteral("Corvane can see caches, logs and app leftovers everywhere."));
    EXPECT_TRUE(warnings.isEmpty()) << warnings.text();
}

TEST_F(SettingsViewTest, TheSwitchesDimThePickerAndRewordTheNudgeRow)
{
    loadView();
    QQuickItem* spotlight = item(QStringLiteral("fuzzleSpotlight"));
    ASSERT_NE(spotlight, nullptr);
    EXPECT_TRUE(spotlight->isEnabled());
    EXPECT_EQ(spotlight->opacity(), 1.0);

    click(QStringLiteral("showsFuzzleSwitch"));
    EXPECT_EQ(defaults.boolValue(QStringLiteral("sidebar.showsFuzzle")), false);
    // The same item is kept and is dimmed and disabled, not removed, so the pointer taken above
    // stays good through both clicks.
    EXPECT_FALSE(spotlight->isEnabled());
    EXPECT_DOUBLE_EQ(spotlight->opacity(), 0.4);
    click(QStringLiteral("showsFuzzleSwitch"));
    EXPECT_TRUE(spotlight->isEnabled());
    EXPECT_EQ(spotlight->opacity(), 1.0);

    click(QStringLiteral("showMenuBarUtilitySwitch"));
    EXPECT_EQ(detailOf(QStringLiteral("nudgeRow")),
              QStringLiteral("Nudges appear under the menu bar icon, so they need Corvane in the menu bar."));
    QQuickItem* nudges = item(QStringLiteral("nudgesSwitch"));
    // The row explains that nudges need the menu bar, yet its switch keeps working and keeps its
    // stored state. It is still on, so one click stores false.
    EXPECT_TRUE(nudges->isEnabled());
    EXPECT_TRUE(nudges->property("checked").toBool());
    click(QStringLiteral("nudgesSwitch"));
    EXPECT_EQ(defaults.boolValue(QStringLiteral("nudges.enabled")), false);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.text();
}

TEST_F(SettingsViewTest, ClearingAsksWithTheSizeThenShowsTheOutcome)
{
    // Placed before loading, because the view's appearance queues the measurement that finds it.
    parts.placeMaps(1, 12'000'000);
    loadView();
    // The appearance is still measuring: the progress shows in place of "Clear".
    EXPECT_TRUE(shown(QStringLiteral("rememberedProgress")));
    EXPECT_FALSE(shown(QStringLiteral("clearRememberedButton")));
    EXPECT_TRUE(detailOf(QStringLiteral("rememberedRow")).contains(QStringLiteral("Zero KB")));

    parts.finishStorageWork();
    ASSERT_TRUE(test::waitUntil([&] { return shown(QStringLiteral("clearRememberedButton")); }));
    EXPECT_TRUE(detailOf(QStringLiteral("rememberedRow")).contains(QStringLiteral("12 MB")));
    EXPECT_TRUE(item(QStringLiteral("clearRememberedButton"))->isEnabled());
    EXPECT_FALSE(shown(QStringLiteral("rememberedMessage")));

    click(QStringLiteral("clearRememberedButton"));
    QObject* alert = root->findChild<QObject*>(QStringLiteral("clearRememberedAlert"));
    ASSERT_NE(alert, nullptr);
    // The alert opens over time; a click on its button before it has opened could miss.
    ASSERT_TRUE(test::waitUntil([&] { return alert->property("opened").toBool(); }));
    EXPECT_EQ(alert->property("title").toString(), QStringLiteral("Clear what Corvane remembers?"));
    EXPECT_EQ(alert->property("confirmTitle").toString(), QStringLiteral("Clear 12 MB"));
    EXPECT_EQ(parts.mapFileCount(), 1) << "nothing is cleared before the answer";
    click(QStringLiteral("alertConfirm"));
    // The confirmation only queued the clearing, so the file is removed here and the message can
    // appear after it.
    parts.finishStorageWork();

    ASSERT_TRUE(test::waitUntil([&] { return shown(QStringLiteral("rememberedMessage")); }));
    EXPECT_EQ(item(QStringLiteral("rememberedMessage"))->property("text").toString(),
              QStringLiteral("Performance cache cleared. Scans will rebuild it when needed."));
    EXPECT_EQ(parts.mapFileCount(), 0);
    // The button is back in place of the progress but disabled, as nothing is left to clear.
    EXPECT_FALSE(item(QStringLiteral("clearRememberedButton"))->isEnabled());
    EXPECT_TRUE(warnings.isEmpty()) << warnings.text();
}

TEST_F(SettingsViewTest, TheSidebarSegmentsStoreTheChoice)
{
    loadView();
    // The parts give optional tools that found nothing, so the untouched automatic choice reads as
    // hidden.
    EXPECT_EQ(detailOf(QStringLiteral("developerFilesRow")),
              QStringLiteral("Hidden: no developer tools found on this Mac."));
    // Set through the model instead of a click: the row's text and the segments have to follow a
    // change they did not make themselves.
    viewModel()->setDeveloperChoice(QStringLiteral("hide"));
    EXPECT_EQ(detailOf(QStringLiteral("developerFilesRow")), QStringLiteral("Hidden from the sidebar and Smart Scan."));
    EXPECT_EQ(item(QStringLiteral("developerFilesChoice"))->property("selection").toString(), QStringLiteral("hide"));
    EXPECT_EQ(defaults.stringValue(QStringLiteral("sidebar.developerFiles")), QStringLiteral("hide"));
    EXPECT_TRUE(warnings.isEmpty()) << warnings.text();
}

} // namespace
} // namespace corvane
