#include "tools/uninstaller/view/ApplicationReviewRows.h"

#include "support/ItemModelCheck.h"
#include "tools/applications/UninstallerFixtures.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::uninstaller_fixtures;
using Role = ApplicationReviewRows::Role;

namespace {

OwnedApplicationItem place(const QString& path, qint64 size,
                           ApplicationDataCategory category = ApplicationDataCategory::cache)
{
    return recommendedItem(candidate(path, size), category,
                           ApplicationOwnershipEvidence::exactBundleIdentifier(category));
}

QVariant value(const ApplicationReviewRows& rows, int row, Role role)
{
    return rows.data(rows.index(row), int(role));
}

QStringList identifiers(const ApplicationReviewRows& rows)
{
    QStringList found;
    for (int row = 0; row < rows.rowCount(); ++row)
        found.append(value(rows, row, Role::identifier).toString());
    return found;
}

TEST(ApplicationReviewRowsTest, EachStatusDecidesTickingAndBadgeTone)
{
    struct Case {
        const char* label;
        std::function<void(OwnedApplicationItem&)> change;
        bool selectable;
        ApplicationReviewRows::BadgeTone tone;
    };
    const QList<Case> cases{
        {"recommended", [](OwnedApplicationItem&) {}, true, ApplicationReviewRows::NoBadge},
        {"exclusivity unknown",
         [](OwnedApplicationItem& item) { item.exclusivity = ApplicationExclusivityLevel::unknown; }, true,
         ApplicationReviewRows::Orange},
        {"shared", [](OwnedApplicationItem& item) { item.exclusivity = ApplicationExclusivityLevel::shared; }, false,
         ApplicationReviewRows::Orange},
        {"vendor flow",
         [](OwnedApplicationItem& item) { item.removalSupport = ApplicationRemovalSupport::vendorFlowRequired; }, false,
         ApplicationReviewRows::Orange},
        {"link, exclusive and supported", [](OwnedApplicationItem& item) { item.candidate.isSymbolicLink = true; },
         false, ApplicationReviewRows::Orange},
        {"no evidence and a vendor flow",
         [](OwnedApplicationItem& item) {
             item.evidence = ApplicationOwnershipEvidence::none();
             item.removalSupport = ApplicationRemovalSupport::vendorFlowRequired;
         },
         false, ApplicationReviewRows::Secondary},
    };
    for (const Case& shown : cases) {
        OwnedApplicationItem item = place(library + QStringLiteral("/Caches/com.a"), 10);
        shown.change(item);
        ApplicationReviewRows rows(home);
        rows.show({item}, {item.id()});
        EXPECT_EQ(value(rows, 0, Role::selectable).toBool(), shown.selectable) << shown.label;
        EXPECT_EQ(value(rows, 0, Role::badgeTone).toInt(), int(shown.tone)) << shown.label;
        EXPECT_EQ(value(rows, 0, Role::badgeTitle).toString().isEmpty(), shown.tone == ApplicationReviewRows::NoBadge)
            << shown.label;
        EXPECT_FALSE(value(rows, 0, Role::evidenceText).toString().isEmpty()) << "every row has its help";
    }
}

TEST(ApplicationReviewRowsTest, LargestFirstWithTiesInFootprintOrderHomeShownFromTildeAndTheBundleItsOwnIcon)
{
    const QString bundle = QStringLiteral("/Applications/Notes.app");
    const QList<OwnedApplicationItem> items{
        place(library + QStringLiteral("/Caches/com.a"), 5),
        place(bundle, 9, ApplicationDataCategory::application),
        place(QStringLiteral("/Library/Logs/com.a"), 5, ApplicationDataCategory::logs),
        place(home + QStringLiteral("ish/Library/Preferences/com.a.plist"), 1, ApplicationDataCategory::preferences),
    };
    ApplicationReviewRows rows(home);
    test::ItemModelCheck check(&rows);
    rows.show(items, {});

    EXPECT_EQ(identifiers(rows), (QStringList{items[1].id(), items[0].id(), items[2].id(), items[3].id()}));
    EXPECT_EQ(value(rows, 0, Role::iconPath).toString(), bundle);
    EXPECT_EQ(value(rows, 0, Role::folderKind).toString(), QStringLiteral("applications"));
    EXPECT_EQ(value(rows, 1, Role::iconPath).toString(), QString()) << "a folder icon for every other place";
    EXPECT_EQ(value(rows, 1, Role::path).toString(), QStringLiteral("~/Library/Caches/com.a"));
    EXPECT_EQ(value(rows, 2, Role::path).toString(), QStringLiteral("/Library/Logs/com.a"));
    EXPECT_EQ(value(rows, 3, Role::path).toString(), home + QStringLiteral("ish/Library/Preferences/com.a.plist"))
        << "only the home folder itself becomes ~";
    EXPECT_TRUE(check.failures().isEmpty()) << check.text();
}

TEST(ApplicationReviewRowsTest, NewTicksReportOnlyTheChangedRowsAndNewItemsRebuildTheList)
{
    QList<OwnedApplicationItem> items;
    for (int size : {40, 30, 20, 10})
        items.append(place(library + QStringLiteral("/Caches/") + QString::number(size), size));
    ApplicationReviewRows rows(home);
    test::ItemModelCheck check(&rows);
    rows.show(items, {items[0].id(), items[1].id(), items[2].id(), items[3].id()});
    QSignalSpy changed(&rows, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&rows, &QAbstractItemModel::modelReset);

    // Rows 1 and 3 untick: two ranges, only the tick.
    rows.show(items, {items[0].id(), items[2].id()});
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 1);
    EXPECT_EQ(changed[0][1].toModelIndex().row(), 1);
    EXPECT_EQ(changed[0][2].value<QList<int>>(), QList<int>{int(Role::ticked)});
    EXPECT_EQ(changed[1][0].toModelIndex().row(), 3);
    EXPECT_FALSE(value(rows, 1, Role::ticked).toBool());
    EXPECT_TRUE(value(rows, 2, Role::ticked).toBool());

    // The same places measured again keep their rows; the changed one reports every role.
    changed.clear();
    QList<OwnedApplicationItem> remeasured = items;
    remeasured[2].candidate.logicalSize = 99;
    rows.show(remeasured, {items[0].id(), items[2].id()});
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 2);
    EXPECT_TRUE(changed[0][2].value<QList<int>>().isEmpty());

    // Unchanged: nothing said. Another application's places: a new list.
    changed.clear();
    rows.show(remeasured, {items[0].id(), items[2].id()});
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(reset.count(), 0);
    rows.show({place(library + QStringLiteral("/Caches/other"), 1)}, {});
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(rows.rowCount(), 1);
    rows.clear();
    EXPECT_EQ(rows.rowCount(), 0);
    EXPECT_TRUE(check.failures().isEmpty()) << check.text();
}

} // namespace
