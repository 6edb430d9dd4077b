#include "tools/uninstaller/view/ApplicationReviewTexts.h"

#include "tools/applications/UninstallerFixtures.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::uninstaller_fixtures;
namespace review = corvane::application_review;

namespace {

OwnedApplicationItem item(qint64 size, ApplicationDataCategory category = ApplicationDataCategory::cache,
                          ApplicationOwnershipEvidence evidence =
                              ApplicationOwnershipEvidence::exactBundleIdentifier(ApplicationDataCategory::cache))
{
    return recommendedItem(candidate(library + QStringLiteral("/Caches/x"), size), category, evidence);
}

OwnedApplicationItem sharedItem(QSet<QString> others)
{
    OwnedApplicationItem made = item(10);
    made.exclusivity = ApplicationExclusivityLevel::shared;
    made.referencedByApplications = std::move(others);
    return made;
}

TEST(ApplicationReviewTextsTest, EqualSizesKeepFootprintOrderAndTheBarNeverDividesByLessThanOne)
{
    const QList<OwnedApplicationItem> items{item(5), item(9), item(5), item(1)};
    const QList<OwnedApplicationItem> ordered = review::displayOrder(items);
    ASSERT_EQ(ordered.size(), 4);
    EXPECT_EQ(ordered[0].id(), items[1].id());
    EXPECT_EQ(ordered[1].id(), items[0].id());
    EXPECT_EQ(ordered[2].id(), items[2].id());
    EXPECT_EQ(ordered[3].id(), items[3].id());

    const std::pair<qint64, qint64> totals[] = {{-3, 1}, {0, 1}, {1, 1}, {2, 2}, {5'000, 5'000}};
    for (const auto& [size, total] : totals)
        EXPECT_EQ(review::barTotal(size), total) << size;
    EXPECT_DOUBLE_EQ(review::barSegmentWidth(400, 1, 1), 397);
    EXPECT_DOUBLE_EQ(review::barSegmentWidth(400, 0, 1), 4);
    EXPECT_DOUBLE_EQ(review::barSegmentWidth(400, 1, 1'000'000), 4);
    EXPECT_DOUBLE_EQ(review::barSegmentWidth(400, 500, 1'000), 197);
}

TEST(ApplicationReviewTextsTest, SummaryCountsEveryLocationAndTheSharedOnes)
{
    const QList<OwnedApplicationItem> five{item(1), item(2), item(3), sharedItem({}), sharedItem({"a"})};
    EXPECT_EQ(review::locationsSummary(five), QStringLiteral("5 locations · 2 shared and protected"));
    const QList<OwnedApplicationItem> clean{
        item(1, ApplicationDataCategory::application, ApplicationOwnershipEvidence::applicationBundle()), item(2)};
    EXPECT_EQ(review::infoLine(std::nullopt, clean), QStringLiteral("2 verified locations"));
    EXPECT_EQ(review::infoLine(QStringLiteral("2.1"), clean), QStringLiteral("Version 2.1 · 2 verified locations"));

    const std::pair<qsizetype, const char*> advisories[] = {
        {0, ""},
        {1, "1 item need the app’s own uninstaller or System Settings"},
        {2, "2 items need the app’s own uninstaller or System Settings"},
    };
    for (const auto& [count, line] : advisories)
        EXPECT_EQ(review::advisoryLine(count), QString::fromUtf8(line)) << count;
}

TEST(ApplicationReviewTextsTest, OnlyAnApplicationUnusedForMoreThanNinetyDaysGetsTheNote)
{
    const QDateTime now(QDate(2026, 7, 1), QTime(12, 0), Qt::UTC);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(review::stickyNote(now.addDays(-120), now, english),
              QStringLiteral("last opened in ")
                  + english.standaloneMonthName(now.addDays(-120).toLocalTime().date().month()));
    EXPECT_TRUE(review::stickyNote(now.addDays(-120), now, english).startsWith(QStringLiteral("last opened in M")));
    EXPECT_EQ(review::stickyNote(now.addSecs(-7'776'000), now, english), QString()) << "exactly 90 days";
    EXPECT_FALSE(review::stickyNote(now.addSecs(-7'776'001), now, english).isEmpty());
    EXPECT_EQ(review::stickyNote(std::nullopt, now, english), QString());
}

TEST(ApplicationReviewTextsTest, BadgesAndHelpFollowStatusAndEvidence)
{
    OwnedApplicationItem link = item(1);
    link.candidate.isSymbolicLink = true;
    OwnedApplicationItem unknown = item(1);
    unknown.exclusivity = ApplicationExclusivityLevel::unknown;
    OwnedApplicationItem vendor = item(1);
    vendor.removalSupport = ApplicationRemovalSupport::vendorFlowRequired;
    OwnedApplicationItem vendorWithoutEvidence =
        item(1, ApplicationDataCategory::cache, ApplicationOwnershipEvidence::none());
    vendorWithoutEvidence.removalSupport = ApplicationRemovalSupport::vendorFlowRequired;
    OwnedApplicationItem group = item(1, ApplicationDataCategory::groupContainer,
                                      ApplicationOwnershipEvidence::exactApplicationGroupIdentifier());
    OwnedApplicationItem sharedGroup = group;
    sharedGroup.exclusivity = ApplicationExclusivityLevel::shared;

    struct Case {
        const char* name;
        OwnedApplicationItem item;
        QString badge, symbol, help;
    };
    const Case cases[] = {
        {"recommended", item(1), {}, {}, QStringLiteral("Exact signed identifier")},
        {"link", link, QStringLiteral("Blocked"), QStringLiteral("lock.fill"),
         QStringLiteral("Exact signed identifier")},
        {"unknown", unknown, QStringLiteral("Review"), QStringLiteral("eye"),
         QStringLiteral("Exact signed identifier")},
        {"vendor", vendor, QStringLiteral("Vendor action"), QStringLiteral("arrow.up.forward.app"),
         QStringLiteral("Exact signed identifier")},
        {"no evidence", vendorWithoutEvidence, QStringLiteral("Not selected"), QStringLiteral("minus.circle"),
         QStringLiteral("Needs review")},
        {"shared by none", sharedItem({}), QStringLiteral("Shared — kept"), QStringLiteral("person.2.fill"),
         QStringLiteral("Exact signed identifier")},
        {"shared by one", sharedItem({"a"}), QStringLiteral("Used by 1 other app"), QStringLiteral("person.2.fill"),
         QStringLiteral("Exact signed identifier")},
        {"shared by three", sharedItem({"a", "b", "c"}), QStringLiteral("Used by 3 other apps"),
         QStringLiteral("person.2.fill"), QStringLiteral("Exact signed identifier")},
        {"group", group, {}, {}, QStringLiteral("Verified application group")},
        {"shared group", sharedGroup, QStringLiteral("Shared — kept"), QStringLiteral("person.2.fill"),
         QStringLiteral("Shared application group")},
        {"bundle",
         item(1, ApplicationDataCategory::application, ApplicationOwnershipEvidence::applicationBundle()),
         {},
         {},
         QStringLiteral("Selected application")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(review::badgeTitle(c.item), c.badge);
        EXPECT_EQ(review::badgeSymbol(c.item.reviewStatus()), c.symbol);
        EXPECT_EQ(review::evidenceText(c.item), c.help);
    }
    EXPECT_EQ(review::folderKind(ApplicationDataCategory::application), QStringLiteral("applications"));
    EXPECT_EQ(review::folderKind(ApplicationDataCategory::cookies), QStringLiteral("iCloud"));
}

TEST(ApplicationReviewTextsTest, ActionBarAndDialogWordsFollowTheSelection)
{
    EXPECT_EQ(review::openSentence(QStringLiteral("Notes")),
              QStringLiteral("Notes is open. Quit it here first, then uninstall."));
    EXPECT_EQ(review::quitButtonTitle(QStringLiteral("Notes"), false), QStringLiteral("Quit Notes"));
    EXPECT_EQ(review::quitButtonTitle(QStringLiteral("Notes"), true), QStringLiteral("Quitting…"));
    EXPECT_EQ(review::removeButtonTitle(false, 0), QStringLiteral("Remove selected · Zero KB"));
    EXPECT_EQ(review::removeButtonTitle(true, 2'000'000), QStringLiteral("Uninstall · 2 MB"));

    struct Case {
        bool footprint, whole;
        qsizetype ticked;
        QString title, detail;
    };
    const Case cases[] = {
        {false, false, 3, QStringLiteral("Remove?"), {}},
        {true, true, 1, QStringLiteral("Uninstall Notes?"), QStringLiteral("The app only")},
        {true, true, 2, QStringLiteral("Uninstall Notes?"), QStringLiteral("The app and 1 related item")},
        {true, true, 3, QStringLiteral("Uninstall Notes?"), QStringLiteral("The app and 2 related items")},
        {true, false, 1, QStringLiteral("Remove selected items?"), QStringLiteral("1 item from Notes")},
        {true, false, 3, QStringLiteral("Remove selected items?"), QStringLiteral("3 items from Notes")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticked);
        EXPECT_EQ(review::dialogTitle(c.footprint, QStringLiteral("Notes"), c.whole), c.title);
        EXPECT_EQ(review::dialogDetail(c.footprint, QStringLiteral("Notes"), c.whole, c.ticked), c.detail);
    }
}

} // namespace
