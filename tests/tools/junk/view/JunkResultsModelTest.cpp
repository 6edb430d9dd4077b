/*
 * Drives JunkResultsModel over a view model that has really finished a scan of items made up by
 * the test, and checks what the rows, totals and texts say before and after ticks. Data goes one
 * way: items are given to the harness, the view model scans them, and the results model turns its
 * result into category and group rows. Ticks are made on the view model or through the results
 * model, and the rows are then read again, with no event loop run between. JunkGroupFiles is
 * filled from the same view model, one group at a time. The last test stands apart and compares
 * category gradients and images without a scan.
 */
#include "tools/junk/view/JunkResultsModel.h"
#include "tools/junk/view/JunkCategoryArt.h"

#include "JunkViewHarness.h"
#include "support/ItemModelCheck.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

namespace corvane {
namespace {

using namespace test;
using State = JunkCleanupViewModel::State;
using CategoryRole = JunkResultsCategoryListModel::Role;
using GroupRole = JunkResultsGroupListModel::Role;
using FileRole = JunkFileListModel::Role;

// The same identifier goes into the running list and into heldBy(), which is what ties a held item
// to an open app.
const QString editorApp = QStringLiteral("com.example.Editor");

class JunkResultsModelTest : public ::testing::Test, protected JunkViewHarness {
protected:
    // The body runs before the members are destroyed, so the results model goes before its two
    // testers, and before the harness base lets go of the view model it was given.
    ~JunkResultsModelTest() override { results.reset(); }

    // Call it inside ASSERT_NO_FATAL_FAILURE: a scan that never gets ready fails inside scan() and
    // leaves that function only, so the test itself would otherwise go on. It may be called again
    // in one test, and then starts from a new view model and a new results model.
    void show(const QList<JunkCleanupItem>& items)
    {
        scan(items);
        results = std::make_unique<JunkResultsModel>();
        // Both testers are attached while the model has no view model yet, so they also watch the
        // first filling of the rows. In Fatal mode a broken model signal or index ends the run at
        // once.
        categoryTester = std::make_unique<QAbstractItemModelTester>(
            results->categoryRows(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        groupTester = std::make_unique<QAbstractItemModelTester>(results->shownGroups(),
                                                                 QAbstractItemModelTester::FailureReportingMode::Fatal);
        results->setViewModel(viewModel.get());
    }

    // Reads through data() as a view does, so the role mapping is tested along with the row. A
    // category without a row gives an invalid QVariant, which reads as false or as an empty
    // string.
    QVariant categoryRole(C category, CategoryRole role) const
    {
        const auto* rows = results->categoryRows();
        for (int row = 0; row < rows->rowCount(); ++row) {
            if (rows->rows()[row].category == category)
                return rows->data(rows->index(row), int(role));
        }
        return {};
    }
    // Titles in row order, one for each row that starts a section; rows that continue a section
    // add nothing.
    QStringList headings() const
    {
        QStringList titles;
        for (const JunkResultsCategoryRow& row : results->categoryRows()->rows()) {
            if (row.startsSection)
                titles.append(row.sectionTitle);
        }
        return titles;
    }
    // The pointer leads into the model's own list, so it holds only until the rows change. Fetch
    // it again after a toggle. It is null when no shown group has that name, and only groups of
    // the shown category are searched.
    const JunkResultsGroupRow* groupRow(const QString& name) const
    {
        for (const JunkResultsGroupRow& row : results->shownGroups()->rows()) {
            if (row.name == name)
                return &row;
        }
        return nullptr;
    }

    std::unique_ptr<JunkResultsModel> results;
    std::unique_ptr<QAbstractItemModelTester> categoryTester;
    std::unique_ptr<QAbstractItemModelTester> groupTester;
};

TEST_F(JunkResultsModelTest, CategoriesSitUnderTheirHeadingsAndTickOnlyWhenSomethingCanBeCleaned)
{
    const QString open = QStringLiteral("Editor");
    {
        // The list is read under this mutex when the view model asks for running apps. The inner
        // block gives the lock back before show(), because scan() takes the same mutex and it
        // cannot be locked twice by one thread.
        std::lock_guard lock(mutex);
        running = {fakeInstance(editorApp, true)};
    }
    JunkCleanupItem blockedLog = makeItem(QStringLiteral("log"), C::oldLogs, 80);
    // A reason without isBlockedByRunningApplication: the item can neither be cleaned nor be freed
    // by quitting an app, which leaves its category nothing to tick.
    blockedLog.cleanupBlockReason = QStringLiteral("Too new.");
    ASSERT_NO_FATAL_FAILURE(show({
        grouped(makeItem(QStringLiteral("a"), C::applicationCaches, 100), QStringLiteral("Alpha")),
        blockedLog,
        grouped(heldBy(makeItem(QStringLiteral("e"), C::browserCaches, 100), editorApp), open),
    }));

    EXPECT_EQ(headings(), QStringList{QStringLiteral("Rebuilds itself")});
    EXPECT_TRUE(categoryRole(C::applicationCaches, CategoryRole::canTick).toBool());
    EXPECT_FALSE(categoryRole(C::oldLogs, CategoryRole::canTick).toBool()) << "nothing cleanable, nothing held";
    EXPECT_TRUE(categoryRole(C::browserCaches, CategoryRole::canTick).toBool()) << "held by an open app";
    EXPECT_EQ(categoryRole(C::browserCaches, CategoryRole::subtitle).toString(),
              QStringLiteral("com.example.Editor is open"));
    EXPECT_EQ(categoryRole(C::applicationCaches, CategoryRole::accessibleName).toString(),
              QStringLiteral("User Cache Files, 100 bytes"));
    // Equal sizes: the fixed order.
    EXPECT_EQ(results->categoryRows()->rows()[0].category, C::applicationCaches);
    EXPECT_TRUE(results->categoryRows()->rows()[0].isShown);

    // A checkbox click ticks or unticks without changing what is shown.
    EXPECT_EQ(categoryRole(C::applicationCaches, CategoryRole::selectionState).value<JunkSelectionState>(),
              JunkSelectionState::all);
    // This category comes out of the scan fully ticked, so one toggle takes it from all to none.
    results->toggleCategory(JunkCleanupViewModel::Category::applicationCaches);
    EXPECT_EQ(categoryRole(C::applicationCaches, CategoryRole::selectionState).value<JunkSelectionState>(),
              JunkSelectionState::none);
    EXPECT_EQ(results->shownCategory(), C::applicationCaches);
    results->selectCategory(JunkCleanupViewModel::Category::oldLogs);
    EXPECT_EQ(results->shownCategory(), C::oldLogs);
    EXPECT_EQ(results->shownSafety(), JunkResultsModel::Safety::LookOnly);
    EXPECT_EQ(JunkResultsModel::checkState(JunkSelectionState::some), 2) << "LFCheckbox.Mixed";
}

TEST_F(JunkResultsModelTest, GroupRowsTickAllOrNoneAndOfferToQuitTheAppThatHoldsThem)
{
    {
        std::lock_guard lock(mutex);
        running = {fakeInstance(editorApp, true)};
    }
    // Three groups with easy sums: Trash has 5 files of 10 bytes, the held Editor group 3 of 10,
    // and Big a single file of 500.
    QList<JunkCleanupItem> items;
    for (int i = 0; i < 5; ++i)
        items.append(grouped(makeItem(QStringLiteral("f%1").arg(i), C::trash, 10), QStringLiteral("Trash")));
    for (int i = 0; i < 3; ++i)
        items.append(grouped(heldBy(makeItem(QStringLiteral("h%1").arg(i), C::applicationCaches, 10), editorApp),
                             QStringLiteral("Editor.app")));
    items.append(grouped(makeItem(QStringLiteral("big"), C::applicationCaches, 500), QStringLiteral("Big")));
    ASSERT_NO_FATAL_FAILURE(show(items));
    // Application caches start ticked, so this unticks the 500 bytes. Left ticked, they would be
    // part of every later total and nothingTicked() could not become true.
    viewModel->toggleItem(QStringLiteral("big"));
    results->selectCategory(JunkCleanupViewModel::Category::trash);
    // Trash starts unticked, so these two toggles tick 2 of 5 files and the group shows as partly
    // ticked.
    viewModel->toggleItem(QStringLiteral("f0"));
    viewModel->toggleItem(QStringLiteral("f1"));
    ASSERT_NE(groupRow(QStringLiteral("Trash")), nullptr);
    EXPECT_EQ(groupRow(QStringLiteral("Trash"))->selectionState, JunkSelectionState::some);
    // Toggling a partly ticked group completes it, from 2 files to 5, and does not clear it. The
    // next toggle, from all, clears it.
    viewModel->toggleGroup(groupIdOf(QStringLiteral("Trash")));
    EXPECT_EQ(groupRow(QStringLiteral("Trash"))->selectionState, JunkSelectionState::all);
    EXPECT_EQ(viewModel->selectedItemCount(), 5);
    viewModel->toggleGroup(groupIdOf(QStringLiteral("Trash")));
    EXPECT_EQ(groupRow(QStringLiteral("Trash"))->selectionState, JunkSelectionState::none);
    EXPECT_TRUE(results->nothingTicked());
    // With nothing ticked the title leaves out the size, while the count text keeps its leading
    // space and still names 0 kinds.
    EXPECT_EQ(results->cleanTitle(), QStringLiteral("Clean"));
    EXPECT_EQ(results->cleanCountText(), QStringLiteral(" selected \u00B7 0 kinds"));

    // The held group: the quit tick, its label, "Open now" and the tag's name without ".app".
    results->selectCategory(JunkCleanupViewModel::Category::applicationCaches);
    const JunkResultsGroupRow* held = groupRow(QStringLiteral("Editor"));
    ASSERT_NE(held, nullptr);
    ASSERT_EQ(results->shownGroups()->rowCount(), 2);
    // Being held outranks size: this group has 30 bytes and still comes before Big with 500.
    EXPECT_EQ(results->shownGroups()->rows().first().groupId, held->groupId) << "held groups first";
    EXPECT_FALSE(held->heldByName.isEmpty());
    EXPECT_EQ(held->subtitle, QStringLiteral("Open now \u00B7 3 files"));
    EXPECT_TRUE(held->checkboxLabel.startsWith(QStringLiteral("Quit "))) << held->checkboxLabel.toStdString();
    EXPECT_FALSE(held->isQuitTicked);
    viewModel->toggleQuit(held->groupId);
    // The quit tick changes the rows, so the earlier pointer is not used again.
    held = groupRow(QStringLiteral("Editor"));
    EXPECT_TRUE(held->isQuitTicked);
    EXPECT_FALSE(results->nothingTicked()) << "a quit tick alone enables Clean";
    // The three held files of 10 bytes make the 30; Big was unticked above. Those bytes now count
    // as ticked and are not counted a second time under appsAreOpenBytes().
    EXPECT_EQ(results->cleanTitle(), QStringLiteral("Clean 30 bytes"));
    EXPECT_EQ(results->tickedBytes(), 30);
    EXPECT_EQ(results->appsAreOpenBytes(), 0);
}

TEST_F(JunkResultsModelTest, StartOverAsksOnlyAfterTheTicksChangedAndKeepingResultsKeepsEverything)
{
    ASSERT_NO_FATAL_FAILURE(show({grouped(makeItem(QStringLiteral("a"), C::trash, 10), QStringLiteral("A")),
                                  makeItem(QStringLiteral("l"), C::oldLogs, 5)}));
    results->startOver();
    EXPECT_EQ(viewModel->stateCase(), State::idle) << "default ticks: at once";

    // The first half ended in idle, so the second needs a fresh scan.
    ASSERT_NO_FATAL_FAILURE(show({grouped(makeItem(QStringLiteral("a"), C::trash, 10), QStringLiteral("A")),
                                  makeItem(QStringLiteral("l"), C::oldLogs, 5)}));
    results->selectCategory(JunkCleanupViewModel::Category::trash);
    results->toggleExpanded(groupIdOf(QStringLiteral("A")));
    // Trash is unticked after a scan, so this one tick is the difference from the defaults that
    // makes startOver() ask.
    viewModel->toggleItem(QStringLiteral("a"));
    // Now it only raises the question: the state stays ready until confirmStartOver() is called,
    // and keepResults() takes the question back without touching category, open groups or ticks.
    results->startOver();
    EXPECT_TRUE(results->confirmsStartOver());
    EXPECT_EQ(viewModel->stateCase(), State::ready);
    results->keepResults();
    EXPECT_FALSE(results->confirmsStartOver());
    EXPECT_EQ(viewModel->stateCase(), State::ready);
    EXPECT_EQ(results->shownCategory(), C::trash);
    EXPECT_TRUE(results->expandedGroups().contains(groupIdOf(QStringLiteral("A"))));
    EXPECT_TRUE(viewModel->selectedItemIdentifiers().contains(QStringLiteral("a")));
    results->startOver();
    results->confirmStartOver();
    EXPECT_EQ(viewModel->stateCase(), State::idle);
}

TEST_F(JunkResultsModelTest, AHandedOverFolderFocusesItsCategoryAndOpensItsGroupWhenFewMatch)
{
    QList<JunkCleanupItem> items;
    for (const char* name : {"one", "two", "three"})
        items.append(grouped(makeItem(QString::fromUtf8(name), C::applicationCaches, 10,
                                      QStringLiteral("/h/Caches/") + QString::fromUtf8(name)),
                             QString::fromUtf8(name)));
    // Five groups share one path, so a single folder matches them all, while the cache items above
    // have a path each.
    for (int i = 0; i < 5; ++i)
        items.append(grouped(makeItem(QStringLiteral("t%1").arg(i), C::trash, 1, QStringLiteral("/h/.Trash")),
                             QStringLiteral("t%1").arg(i)));
    ASSERT_NO_FATAL_FAILURE(show(items));

    // The results model takes the focus during this call, so the pending value is already empty on
    // the next line.
    viewModel->setPendingFocus(QUrl::fromLocalFile(QStringLiteral("/h/.Trash")));
    EXPECT_TRUE(viewModel->pendingFocus().isEmpty()) << "consumed once";
    EXPECT_EQ(results->shownCategory(), C::trash);
    EXPECT_TRUE(results->expandedGroups().isEmpty()) << "five groups: focus only";

    // One matching group: the category changes from trash to application caches and the group is
    // opened as well.
    viewModel->setPendingFocus(QUrl::fromLocalFile(QStringLiteral("/h/Caches/two")));
    EXPECT_EQ(results->shownCategory(), C::applicationCaches);
    EXPECT_EQ(results->expandedGroups(), QSet<QString>{groupIdOf(QStringLiteral("two"))});
    ASSERT_NE(groupRow(QStringLiteral("two")), nullptr);
    EXPECT_TRUE(groupRow(QStringLiteral("two"))->isExpanded);

    viewModel->setPendingFocus(QUrl::fromLocalFile(QStringLiteral("/nowhere")));
    EXPECT_EQ(results->shownCategory(), C::applicationCaches) << "no match changes nothing";
}

TEST_F(JunkResultsModelTest, AnOpenGroupListsItsFilesWithTheirTicksReasonsAndTheRest)
{
    QList<JunkCleanupItem> items;
    // Sizes fall from 100 to 88, so the last item, c12, is also the smallest. It is then made a
    // folder group that stands for 240 files.
    for (int i = 0; i < 13; ++i)
        items.append(
            grouped(makeItem(QStringLiteral("c%1").arg(i, 2, 10, QLatin1Char('0')), C::applicationCaches, 100 - i),
                    QStringLiteral("Cache")));
    items.last().isFolderGroup = true;
    items.last().fileCount = 240;
    for (int i = 0; i < 40; ++i)
        items.append(grouped(makeItem(QStringLiteral("t%1").arg(i), C::trash, 1), QStringLiteral("Trash")));
    JunkCleanupItem kept = grouped(makeItem(QStringLiteral("kept"), C::trash, 1), QStringLiteral("Trash"));
    kept.cleanupBlockReason = QStringLiteral("It changed.");
    JunkCleanupItem open = grouped(makeItem(QStringLiteral("open"), C::trash, 1), QStringLiteral("Trash"));
    open.cleanupBlockReason = QStringLiteral("The app is open.");
    open.isBlockedByRunningApplication = true;
    items += {kept, open};
    ASSERT_NO_FATAL_FAILURE(show(items));

    JunkGroupFiles caches;
    // Declared after the model it watches, so it is destroyed first, and attached before the view
    // model and group are set, so it sees the rows arrive.
    QAbstractItemModelTester tester(caches.files(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    caches.setViewModel(viewModel.get());
    caches.setGroupId(groupIdOf(QStringLiteral("Cache")));
    // 13 items give 12 rows: the folder group gets no row and its 240 files go into moreText()
    // instead.
    EXPECT_EQ(caches.files()->rowCount(), 12);
    // Files in this group cannot be ticked singly, unlike the trash files below.
    EXPECT_FALSE(caches.files()->rows().first().isSelectable);
    EXPECT_EQ(caches.moreText(), QStringLiteral("240 more files come with this group."));

    JunkGroupFiles trash;
    trash.setViewModel(viewModel.get());
    trash.setGroupId(groupIdOf(QStringLiteral("Trash")));
    // The 40 plain files plus kept and open; blocked files are listed too, and nothing is left
    // over for a "more" text.
    EXPECT_EQ(trash.files()->rowCount(), 42);
    EXPECT_FALSE(trash.hasMore());
    // Looked up by identifier, as these files are all of 1 byte and the test does not rely on
    // their order.
    QHash<QString, JunkFileRow> byId;
    for (const JunkFileRow& row : trash.files()->rows())
        byId.insert(row.itemId, row);
    EXPECT_TRUE(byId.value(QStringLiteral("t0")).isSelectable);
    EXPECT_FALSE(byId.value(QStringLiteral("t0")).isTicked);
    EXPECT_EQ(byId.value(QStringLiteral("kept")).reason, QStringLiteral("It changed."));
    EXPECT_TRUE(byId.value(QStringLiteral("open")).isBlocked);
    EXPECT_TRUE(byId.value(QStringLiteral("open")).reason.isEmpty()) << "an open app shows no reason";
    viewModel->toggleItem(QStringLiteral("t0"));
    bool ticked = false;
    // Read from the model again, since byId holds copies made before the toggle. The group was not
    // set anew, so the tick must reach the rows from the view model by itself.
    for (int row = 0; row < trash.files()->rowCount(); ++row) {
        const QModelIndex index = trash.files()->index(row);
        if (trash.files()->data(index, int(FileRole::itemId)).toString() == QStringLiteral("t0"))
            ticked = trash.files()->data(index, int(FileRole::isTicked)).toBool();
    }
    EXPECT_TRUE(ticked);
}

TEST(JunkCategoryArtTest, CategoriesShareGradientsFromOneTableOfSix)
{
    QSet<QPair<QRgb, QRgb>> gradients;
    for (const C category : allJunkCleanupCategories) {
        const JunkTileGradient gradient = junkTileGradient(category);
        gradients.insert({gradient.top, gradient.bottom});
    }
    // Compared as pairs of top and bottom colour, so two categories count as one only when both
    // colours agree.
    EXPECT_EQ(gradients.size(), 6);
    // Colour and image vary independently: the first pair shares a gradient but not an image, the
    // second shares an image but not a gradient.
    EXPECT_EQ(junkTileGradient(C::systemCaches), junkTileGradient(C::trash));
    EXPECT_NE(systemImage(C::systemCaches), systemImage(C::trash));
    EXPECT_EQ(systemImage(C::developerCaches), systemImage(C::xcodeDerivedData));
    EXPECT_NE(junkTileGradient(C::developerCaches), junkTileGradient(C::xcodeDerivedData));
    // The values are QRgb, alpha first: 0xFFDA6516 is opaque with red 218, green 101 and blue 22.
    EXPECT_EQ(junkTileGradient(C::applicationCaches), (JunkTileGradient{0xFFDA6516, 0xFFC2530B}));
    EXPECT_EQ(junkTileGradient(C::languageFiles), (JunkTileGradient{0xFF138C8A, 0xFF0D7474}));
}

} // namespace
} // namespace corvane
