/*
 * Checks which sidebar entry a route lights and what the sidebar's models tell the view.
 * SidebarModel takes the selection from AppModel, the optional tools from OptionalTools and stored
 * values from UserDefaults, and offers a list of sections that each hold a list of routes. Tests
 * change one of these sources, or call setActivity, and then read roles back through the models.
 * Signal spies check that views are told of a change exactly as often as needed.
 */
#include "app/shell/SidebarModel.h"
#include "app/shell/SidebarRouteListModel.h"
#include "app/shell/SidebarSectionListModel.h"
#include "navigation/AppModel.h"
#include "navigation/HighlightedRoute.h"
#include "navigation/OptionalTools.h"
#include "platform/foundation/UserDefaults.h"
#include "support/TemporaryDirectory.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace corvane;

namespace {

using Role = SidebarRouteListModel::Role;
using SectionRole = SidebarSectionListModel::Role;

// Members are built in the order they are declared, and that order matters: the directory holds
// the defaults file, the choices are written before OptionalTools is made, and the sidebar refers
// to all three objects before it.
class SidebarModelTest : public ::testing::Test {
protected:
    // Both optional tools chosen to show, before anything reads the choices.
    bool showOptionalTools()
    {
        defaults.setValue(OptionalTools::developerChoiceKey(), QStringLiteral("show"));
        defaults.setValue(OptionalTools::aiChoiceKey(), QStringLiteral("show"));
        // The result carries no news. It lets the call initialise a member and so run between the
        // making of defaults and of optionalTools.
        return true;
    }

    // Every entry's route in display order, and each section's label.
    QStringList routes() const
    {
        QStringList all;
        const SidebarSectionListModel& sections = *sidebar.sections();
        for (int section = 0; section < sections.rowCount(); ++section) {
            const SidebarRouteListModel& entries = *sections.routes(section);
            for (int row = 0; row < entries.rowCount(); ++row)
                all << entries.index(row).data(int(Role::route)).toString();
        }
        return all;
    }
    QVariant entry(const QString& route, Role role) const
    {
        // Searches section by section for the route. One that is not listed gives an invalid
        // QVariant, which reads as false, 0 or an empty string.
        const SidebarSectionListModel& sections = *sidebar.sections();
        for (int section = 0; section < sections.rowCount(); ++section) {
            const SidebarRouteListModel& entries = *sections.routes(section);
            for (int row = 0; row < entries.rowCount(); ++row) {
                if (entries.index(row).data(int(Role::route)).toString() == route)
                    return entries.index(row).data(int(role));
            }
        }
        return {};
    }
    // Returns a list and not one route, so a test notices a second lit entry as well as a missing
    // one.
    QStringList lit() const
    {
        QStringList selected;
        for (const QString& route : routes()) {
            if (entry(route, Role::isSelected).toBool())
                selected << route;
        }
        return selected;
    }

    test::TemporaryDirectory dir;
    UserDefaults defaults{dir.filePath("defaults.plist")};
    bool shown = showOptionalTools();
    AppModel appModel;
    OptionalTools optionalTools{defaults, QSet<AppRoute>{}};
    SidebarModel sidebar{appModel, optionalTools, defaults};
    // Checks the section model's signals and indexes whenever it changes, and aborts the run at
    // the first inconsistency.
    QAbstractItemModelTester sectionsTester{sidebar.sections(), QAbstractItemModelTester::FailureReportingMode::Fatal};
};

// Several pages can share a host: appLeftovers and appInstallers both light appUninstaller.
// Settings lights nothing, while no selection at all lights smartScan.
TEST(HighlightedRoute, PagesWithoutAnEntryLightTheirHost)
{
    const std::pair<std::optional<AppRoute>, std::optional<AppRoute>> cases[] = {
        {std::nullopt, AppRoute::smartScan},
        {AppRoute::performance, AppRoute::macHealth},
        {AppRoute::appLeftovers, AppRoute::appUninstaller},
        {AppRoute::appInstallers, AppRoute::appUninstaller},
        {AppRoute::backgroundItems, AppRoute::loginItems},
        {AppRoute::settings, std::nullopt},
        {AppRoute::tuneUp, AppRoute::tuneUp},
        {AppRoute::junkCleanup, AppRoute::junkCleanup},
    };
    for (const auto& [selection, highlighted] : cases)
        EXPECT_EQ(highlightedRoute(selection), highlighted)
            << (selection ? toString(*selection).toStdString() : "none");
}

TEST_F(SidebarModelTest, ListsTheVisibleToolsBySectionWithTheirRevealOrder)
{
    const SidebarSectionListModel& sections = *sidebar.sections();
    ASSERT_EQ(sections.rowCount(), 5);
    // The first section shows no title, but still has a label to be known by.
    EXPECT_EQ(sections.index(0).data(int(SectionRole::title)).toString(), QString());
    EXPECT_EQ(sections.index(0).data(int(SectionRole::label)).toString(), QStringLiteral("Smart Scan"));
    EXPECT_EQ(sections.index(1).data(int(SectionRole::label)).toString(), QStringLiteral("Clean"));
    // A section's index counts the entries before it: one in the first section and three in
    // "Clean" make 4.
    EXPECT_EQ(sections.index(2).data(int(SectionRole::revealIndex)).toInt(), 4);
    EXPECT_EQ(routes().size(), 16);
    // Entries are numbered through all sections without a gap, so an entry's index is its place in
    // the whole list.
    for (int index = 0; index < routes().size(); ++index)
        EXPECT_EQ(entry(routes()[index], Role::revealIndex).toInt(), index);
    EXPECT_EQ(entry("duplicateFinder", Role::title).toString(), QStringLiteral("Duplicates"));
    EXPECT_EQ(entry("duplicateFinder", Role::systemImage).toString(), QStringLiteral("plus.square.on.square"));

    // Both optional tools hidden: "Clean" holds System Junk alone and the reveal counts only what shows.
    QSignalSpy reset(sidebar.sections(), &QAbstractItemModel::modelReset);
    optionalTools.setDeveloperChoice(OptionalTools::Choice::hide);
    optionalTools.setAIChoice(OptionalTools::Choice::hide);
    // One reset for each choice changed, not one for both.
    EXPECT_EQ(reset.count(), 2);
    ASSERT_EQ(sections.rowCount(), 5);
    EXPECT_EQ(sections.routes(1)->rowCount(), 1);
    // Now "Clean" has one entry, so the next section's first entry moves from 4 to 2.
    EXPECT_EQ(entry("vevirOduz", Role::revealIndex).toInt(), 2);
    EXPECT_FALSE(routes().contains("developerCleanup"));
    EXPECT_FALSE(routes().contains("aiClutter"));
}

TEST_F(SidebarModelTest, TheSelectionLightsItsHostEntryOnly)
{
    const std::pair<const char*, QStringList> cases[] = {
        {"", {"smartScan"}},
        {"appLeftovers", {"appUninstaller"}},
        {"appInstallers", {"appUninstaller"}},
        {"backgroundItems", {"loginItems"}},
        {"performance", {"macHealth"}},
        {"settings", {}},
        {"status", {"status"}},
    };
    // Announces only a change of the flag. Over the seven cases that happens twice: on reaching
    // "settings" and on leaving it for "status".
    QSignalSpy settings(&sidebar, &SidebarModel::settingsSelectedChanged);
    for (const auto& [selection, selected] : cases) {
        appModel.setSelectionValue(QString::fromLatin1(selection));
        EXPECT_EQ(lit(), selected) << selection;
        EXPECT_EQ(sidebar.settingsSelected(), qstrcmp(selection, "settings") == 0) << selection;
    }
    EXPECT_EQ(settings.count(), 2);
}

TEST_F(SidebarModelTest, BusyToolsShowTheirShareAndResultsOnlyWhenIdle)
{
    SidebarRouteListModel& clean = *sidebar.sections()->routes(1);
    QAbstractItemModelTester tester(&clean, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy changed(&clean, &QAbstractItemModel::dataChanged);

    // The first argument names the tools with results, the second the busy ones with their
    // percentage, where -1 means the share is unknown. Here both tools are in both, so being busy
    // has to win over having results.
    sidebar.setActivity({AppRoute::junkCleanup, AppRoute::aiClutter},
                        {{AppRoute::junkCleanup, 40}, {AppRoute::aiClutter, -1}});
    // Each run of changed rows once: System Junk, then AI Clutter past the unchanged Developer Files.
    ASSERT_EQ(changed.count(), 2);
    // The signal's first two arguments are the first and last changed row. Both are row 0 here,
    // then both row 2, so the untouched row 1 is not announced.
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 0);
    EXPECT_EQ(changed[0][1].toModelIndex().row(), 0);
    EXPECT_EQ(changed[1][0].toModelIndex().row(), 2);
    EXPECT_EQ(changed[1][1].toModelIndex().row(), 2);
    EXPECT_TRUE(entry("junkCleanup", Role::isBusy).toBool());
    EXPECT_EQ(entry("junkCleanup", Role::busyPercent).toInt(), 40);
    EXPECT_EQ(entry("junkCleanup", Role::accessibilityValue).toString(), QStringLiteral("Working, 40 percent"));
    // Without a known share the spoken text leaves out the percentage instead of reading -1.
    EXPECT_EQ(entry("aiClutter", Role::accessibilityValue).toString(), QStringLiteral("Working"));
    EXPECT_FALSE(entry("developerCleanup", Role::isBusy).toBool());

    // Work ends: the dot of its results comes back; the same activity again announces nothing.
    sidebar.setActivity({AppRoute::junkCleanup}, {{AppRoute::aiClutter, -1}});
    sidebar.setActivity({AppRoute::junkCleanup}, {{AppRoute::aiClutter, -1}});
    // Two signals from before plus two from the first of these calls: System Junk stops being busy
    // and AI Clutter loses its results. The repeated call adds none.
    EXPECT_EQ(changed.count(), 4);
    EXPECT_FALSE(entry("junkCleanup", Role::isBusy).toBool());
    EXPECT_TRUE(entry("junkCleanup", Role::hasResults).toBool());
    EXPECT_EQ(entry("junkCleanup", Role::accessibilityValue).toString(), QStringLiteral("Results ready"));
    EXPECT_FALSE(entry("aiClutter", Role::hasResults).toBool());
}

TEST_F(SidebarModelTest, TuneUpIsNewUntilItsFirstVisit)
{
    EXPECT_TRUE(entry("tuneUp", Role::isNew).toBool());
    for (const QString& route : routes()) {
        if (route != QStringLiteral("tuneUp")) {
            EXPECT_FALSE(entry(route, Role::isNew).toBool()) << route.toStdString();
        }
    }
    appModel.setSelection(AppRoute::tuneUp);
    EXPECT_FALSE(entry("tuneUp", Role::isNew).toBool());
    // The visit is stored in the defaults, so it outlasts this sidebar object.
    EXPECT_EQ(defaults.boolValue(SidebarModel::tuneUpOpenedKey()), true);
    // Leaving the page must not bring the mark back.
    appModel.setSelection(AppRoute::status);
    EXPECT_FALSE(entry("tuneUp", Role::isNew).toBool());

    // Already on Tune-up when the sidebar is made counts as a visit too.
    appModel.setSelection(AppRoute::tuneUp);
    // Selecting Tune-up has just stored the visit again, so it is wiped here. The mark returns at
    // once, which shows that it follows the stored value. Only the making of the second sidebar
    // below can store the visit now.
    defaults.setValue(SidebarModel::tuneUpOpenedKey(), QVariant());
    EXPECT_TRUE(entry("tuneUp", Role::isNew).toBool());
    const SidebarModel later(appModel, optionalTools, defaults);
    EXPECT_EQ(defaults.boolValue(SidebarModel::tuneUpOpenedKey()), true);
}

} // namespace
