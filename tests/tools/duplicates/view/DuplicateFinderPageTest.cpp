/*
 * Drives the duplicate results page in a window and checks what a user sees and can do there. A
 * test usually loads groups into a view model, opens the page over it with showPage, acts by
 * clicks, keys or calls on the page model, and reads the outcome from the QML items and both
 * models. Settings such as the stored view mode are written before showPage, so that the page
 * opens with them. Filtering, folder pairs and removals may finish later, so their outcome is
 * awaited with waitUntil. The removal tests use a derived fixture with real files and a remover
 * that merely reports, apart from one test that moves files into a Trash folder of its own.
 */
#include "tools/duplicates/view/DuplicateFinderPageModel.h"

#include "access/AuthorizedScanRootBuiltIns.h"
#include "cleanup/removal/RemovalTarget.h"
#include "cleanup/removal/UserSelectedFileTrashService.h"
#include "platform/concurrency/BackgroundPool.h"
#include "support/FutureWait.h"
#include "support/PageWalk.h"
#include "support/WaitUntil.h"
#include "tools/duplicates/DuplicateFinderFixture.h"
#include "tools/duplicates/DuplicateIgnoreRules.h"
#include "ui/MinuteTick.h"
#include "ui/QmlPageTest.h"
#include "ui/remove/LFRemoveDialog.h"
#include "ui/remove/LFRemovePresentation.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QQmlProperty>
#include <QSet>
#include <QSignalSpy>
#include <QSize>
#include <QStringList>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

#include <sys/stat.h>
#include <unistd.h>

// Refers to the plugin by name so that a static link keeps it and its QML types are registered. It
// stands outside the namespaces because the macro declares a function that the plugin defines at
// global scope.
Q_IMPORT_QML_PLUGIN(Corvane_UI_RemovePlugin)

namespace corvane {
namespace {

using ViewMode = DuplicateFinderPageModel::ViewMode;
using test::findVisualItem;
using test::findVisualItems;

// Seven copies from Documents/Seven in Downloads/Seven, two recipes copied from
// Documents/Recipes to Downloads/Recipes, and three folders with one copy each.
std::vector<DuplicateGroup> pairsFixture(const QString& home)
{
    // One copy of each group adds up to 7 × 10,000 + 2 × 1,000 + 3 × 100 = 72,300 bytes, the 72 KB
    // the start page shows.
    std::vector<DuplicateGroup> groups;
    const QStringList seven{"a.pdf", "b.mp3", "c.jpg", "d.txt", "e.zip", "f.mov", "g.png"};
    for (const QString& name : seven) {
        groups.push_back(test::duplicateGroup(QStringLiteral("10000:") + name,
                                              {test::duplicateCopy(home + "/Documents/Seven/" + name, 10'000),
                                               test::duplicateCopy(home + "/Downloads/Seven/" + name, 10'000)}));
    }
    // The order matters to other tests: soup.pdf becomes groups()[7], right after the seven, and
    // is ignored by that position. With it gone, stew.pdf moves up to 7.
    for (const QString& name : {QStringLiteral("soup.pdf"), QStringLiteral("stew.pdf")}) {
        groups.push_back(test::duplicateGroup(QStringLiteral("1000:") + name,
                                              {test::duplicateCopy(home + "/Documents/Recipes/" + name, 1000),
                                               test::duplicateCopy(home + "/Downloads/Recipes/" + name, 1000)}));
    }
    // The three notes share a file name but have separate keys and folders, so each folder pair
    // has a single copy in common. That is too few for a row of its own; the page counts them
    // together as single copies.
    for (const QString& folder : {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")}) {
        groups.push_back(test::duplicateGroup(QStringLiteral("100:") + folder,
                                              {test::duplicateCopy(home + "/Documents/" + folder + "/note.txt", 100),
                                               test::duplicateCopy(home + "/Downloads/" + folder + "/note.txt", 100)}));
    }
    return groups;
}

// The untickedcopies of each group.
std::vector<int> untickedPerGroup(const DuplicateFinderViewModel& model)
{
    std::vector<int> unticked;
    // The counts come in the order of model.groups(). A 0 would mean a group with all its copies
    // ticked, about to lose the file altogether.
    for (const DuplicateGroup& group : model.groups()) {
        int count = 0;
        for (const DuplicateFileItem& item : group.items)
            count += model.selectedItemIdentifiers().contains(item.id) ? 0 : 1;
        unticked.push_back(count);
    }
    return unticked;
}

// Joins the page test base with the duplicate finder's harness. Members of the harness such as
// `defaults` and `dir` are written with its name in front, to make plain which base is meant.
// Tests call showPage before they use `view` or `page`.
class DuplicateFinderPageTest : public test::QmlPageTest, protected test::DuplicateFinderHarness {
protected:
    UserDefaults& pageDefaults() { return DuplicateFinderHarness::defaults; }

    // The page over `model`, in a window.
    void showPage(DuplicateFinderViewModel& model)
    {
        // The gallery gets the view model and the settings as properties, so both must outlive the
        // page. The model belongs to the test, the settings to the harness.
        loadPage(QStringLiteral("DuplicatePageGallery.qml"),
                 {{QStringLiteral("viewModel"), QVariant::fromValue(&model)},
                  {QStringLiteral("defaults"), QVariant::fromValue(static_cast<QObject*>(&pageDefaults()))}},
                 true);
        // A fatal assertion returns from the function it stands in and no further. That is why a
        // failure inside loadPage is checked here, and why callers check again after showPage
        // before they touch `page`.
        ASSERT_FALSE(HasFatalFailure());
        // Key clicks depend on focus, and focus on an active window; without the wait, a test's
        // first key could arrive too early.
        window->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        view = item("duplicateFinderView");
        ASSERT_NE(view, nullptr);
        page = view->property("page").value<DuplicateFinderPageModel*>();
        ASSERT_NE(page, nullptr);
    }

    static bool shown(QQuickItem* item)
    {
        // Opacity is not passed down to an item's own property, so an item inside a faded-out
        // parent still reads 1. Walking up the parents catches that. A null item counts as not
        // shown, so one that was not made yet passes the same check as a hidden one.
        for (QQuickItem* at = item; at; at = at->parentItem()) {
            if (!at->isVisible() || at->opacity() <= 0)
                return false;
        }
        return item != nullptr;
    }
    // An item that was not found gives an empty text, so a comparison fails with a readable
    // message instead of a crash.
    static QString textOf(QQuickItem* item) { return item ? item->property("text").toString() : QString(); }
    QPoint centreOf(QQuickItem* target) const
    {
        // Scene coordinates are what QTest::mouseClick expects for a window, wherever the item
        // sits in the tree.
        return target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
    }
    void click(QQuickItem* target, Qt::MouseButton button = Qt::LeftButton)
    {
        // A missing target fails the test and sends no click, but the caller carries on after it.
        ASSERT_NE(target, nullptr);
        QTest::mouseClick(window, button, Qt::NoModifier, centreOf(target));
    }
    // The rows on screen: a row the list dropped may wait to be deleted.
    QList<QQuickItem*> shownItems(const char* name) const
    {
        QList<QQuickItem*> found = findVisualItems(window->contentItem(), QString::fromLatin1(name));
        found.removeIf([](QQuickItem* candidate) { return !shown(candidate); });
        return found;
    }
    // A popup is a QObject and not a visual item, so it is looked up among the view's children;
    // what it shows hangs below its contentItem, where inPopup searches.
    QObject* popup(const char* name) const { return view->findChild<QObject*>(QString::fromLatin1(name)); }
    QQuickItem* inPopup(QObject* popup, const char* name) const
    {
        return findVisualItem(popup->property("contentItem").value<QQuickItem*>(), QString::fromLatin1(name));
    }

    // Both point into the loaded page and own nothing. Each showPage sets them anew, so a pointer
    // copied from an earlier page must not be used after it.
    QQuickItem* view = nullptr;
    DuplicateFinderPageModel* page = nullptr;
};

TEST_F(DuplicateFinderPageTest, AStoredModeOtherThanFilesOpensByFolderAndAChoiceSurvivesARelaunch)
{
    // "grid" is no mode the page knows. It has to open by folder then, rather than fail or show
    // nothing.
    pageDefaults().setValue(QStringLiteral("duplicates.viewMode"), QStringLiteral("grid"));
    auto model = loadedWith(pairsFixture(home));
    showPage(*model);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(page->viewMode(), ViewMode::Folders);
    EXPECT_TRUE(shown(item("folderPairList")));
    EXPECT_FALSE(shown(item("filesBody")));
    EXPECT_EQ(textOf(item("actionLead")), QStringLiteral("Tick a folder pair to clean it"));
    // What only the files mode shows is made once it shows.
    EXPECT_EQ(item("groupDetail"), nullptr);
    EXPECT_EQ(item("categoryPill"), nullptr);

    page->setViewMode(ViewMode::Files);
    // The choice is written to the settings as soon as the mode changes, with no closing step
    // needed.
    EXPECT_EQ(pageDefaults().stringValue(QStringLiteral("duplicates.viewMode")), QStringLiteral("files"));
    EXPECT_TRUE(shown(item("filesBody")));
    EXPECT_EQ(textOf(item("actionLead")), QStringLiteral("Tick the copies you don’t need"));
    ASSERT_NE(item("groupDetail"), nullptr);
    EXPECT_EQ(item("groupDetail")->property("group").value<DuplicateGroupRecord>().id(), page->shownGroupId());
    EXPECT_TRUE(shown(item("categoryPill")));

    // A second page model over the same settings plays the part of a relaunch: the stored mode is
    // all that the two have in common.
    DuplicateFinderPageModel relaunched;
    relaunched.setDefaults(&pageDefaults());
    EXPECT_EQ(relaunched.viewMode(), ViewMode::Files);
}

TEST_F(DuplicateFinderPageTest, ALoadedResultWithoutGroupsShowsNoDuplicatesUnderTheMenuAndStartOver)
{
    auto model = loadedWith({});
    showPage(*model);
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* empty = item("noDuplicates");
    EXPECT_TRUE(shown(empty));
    EXPECT_EQ(empty->property("title").toString(), QStringLiteral("No duplicates"));
    EXPECT_EQ(empty->property("message").toString(), QStringLiteral("Every file we looked at is one of a kind."));
    EXPECT_FALSE(shown(item("viewModeControl")));
    EXPECT_TRUE(shown(item("duplicateMenuButton")));
    EXPECT_TRUE(shown(item("duplicateStartOver")));
    EXPECT_FALSE(shown(item("actionBar")));

    // Starting over has to work from an empty result too, where the menu and this button are the
    // controls left.
    click(item("duplicateStartOver"));
    EXPECT_EQ(model->phase(), DuplicateFinderViewModel::Phase::idle);
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(DuplicateFinderPageTest, TheStartPageTagSaysWhatTheLastScanFoundAndHowLongAgo)
{
    QDateTime clock = test::fixedNow;
    DuplicateFinderViewModel::Environment checked = environment();
    // The clock is captured by reference, so moving the local variable moves the model's idea of
    // now without any real waiting. It is declared before the model and therefore outlives it.
    checked.now = [&clock] { return clock; };
    auto model = loadedWith(pairsFixture(home), std::move(checked));
    showPage(*model);
    ASSERT_FALSE(HasFatalFailure());

    model->startOver();
    // The fixture's 72,300 bytes, in units of 1000 and rounded.
    EXPECT_EQ(page->idleTag(), QStringLiteral("72 KB \u00B7 just now"));
    // Left on the start page, the tag says the scan's age again each minute.
    QSignalSpy retagged(page, &DuplicateFinderPageModel::idleTagChanged);
    clock = clock.addSecs(20 * 60);
    // The tick is sent by hand instead of waiting a minute. One tick must lead to one change
    // signal, and the age then comes from the moved clock: 20 × 60 seconds is 20 minutes.
    Q_EMIT MinuteTick::shared().minutePassed();
    EXPECT_EQ(retagged.count(), 1);
    EXPECT_EQ(page->idleTag(), QStringLiteral("72 KB \u00B7 20 minutes ago"));
    // The page model's tag is already new here; the text item bound to it may follow later, hence
    // the wait.
    ASSERT_TRUE(test::waitUntil([&] { return textOf(item("idleTag")) == page->idleTag(); }))
        << textOf(item("idleTag")).toStdString();
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(DuplicateFinderPageTest, PillsCountGroupsOfEveryCategoryPresentWhateverTheSearch)
{
    pageDefaults().setValue(QStringLiteral("duplicates.viewMode"), QStringLiteral("files"));
    // The scan fixture holds a photo twice, a song three times, a report twice and a clip under
    // two names of one file. That makes 1 + 2 + 1 + 0 = 4 extra copies in 4 groups.
    auto model = loadedWith(test::scanFixture(home));
    showPage(*model);
    ASSERT_FALSE(HasFatalFailure());
    const auto pillTexts = [this] {
        QStringList texts;
        // Pills are collected whether they show or not, and text and count are joined, so one
        // comparison covers their order, labels and numbers.
        for (QQuickItem* pill : findVisualItems(window->contentItem(), QStringLiteral("categoryPill")))
            texts << pill->property("text").toString() + u' ' + pill->property("count").toString();
        return texts;
    };
    const QStringList expected{"All 4", "Audio 1", "Documents 1", "Pictures 1", "Videos 1"};
    EXPECT_EQ(pillTexts(), expected);
    // The two names of the clip free nothing: no extra copy there.
    EXPECT_EQ(textOf(item("filesSummary")), QStringLiteral("in 4 extra copies across 4 groups"));
    EXPECT_TRUE(shown(item("autoSelect")));
    EXPECT_FALSE(shown(item("foldersSentence")));

    // The search narrows the list but not the pills: their counts speak of the whole result, so
    // they must not drop to the one song.
    model->setSearchText(QStringLiteral("song"));
    EXPECT_EQ(pillTexts(), expected);

    // The folders mode has one sentence and no pills or menu. No two folders share copies here,
    // so the headline says what the note under the empty list says.
    page->setViewMode(ViewMode::Folders);
    QQuickItem* sentence = item("foldersSentence");
    EXPECT_TRUE(shown(sentence));
    // The sentence is rich text with a styled span in it, so its start and the wording inside the
    // span are checked apart from the markup between them. The last check makes sure the other
    // headline's wording is not mixed in.
    EXPECT_TRUE(textOf(sentence).startsWith(QStringLiteral("Your copies are spread out. <span")));
    EXPECT_TRUE(textOf(sentence).contains(QStringLiteral(">Take them one by one.</span>")));
    EXPECT_FALSE(textOf(sentence).contains(QStringLiteral("a few places")));
    EXPECT_TRUE(shown(item("scatteredSentence")));
    EXPECT_EQ(textOf(item("scatteredSentence")),
              QStringLiteral("Your copies are scattered rather than grouped in a few folders."));
    EXPECT_FALSE(shown(item("categoryStrip")));
    EXPECT_FALSE(shown(item("autoSelect")));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

// After the list changes under it, the group the detail shows is a row the list shows highlighted.
TEST_F(DuplicateFinderPageTest, TheShownGroupStaysARowOnScreenHighlightedWhenTheCategoryChanges)
{
    pageDefaults().setValue(QStringLiteral("duplicates.viewMode"), QStringLiteral("files"));
    std::vector<DuplicateGroup> groups;
    // Largest first: the picture is the last row of All, far below its view.
    for (int n = 0; n < 30; ++n) {
        // Sizes fall by one byte per group, which gives each its own key and fixes the order by
        // size: the photo, at 100,000 - 29 = 99,971 bytes, comes last.
        const qint64 size = 100'000 - n;
        const QString name = n == 29 ? QStringLiteral("photo.jpg") : QStringLiteral("file%1.pdf").arg(n);
        groups.push_back(test::duplicateGroup(QString::number(size) + u':' + name,
                                              {test::duplicateCopy(home + "/Documents/" + name, size),
                                               test::duplicateCopy(home + "/Downloads/" + name, size)}));
    }
    auto model = loadedWith(groups);
    showPage(*model);
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* list = item("groupList");
    ASSERT_NE(list, nullptr);
    const QString photo = groups.back().id;
    // Gives the id of the highlighted row only when the row lies wholly inside the list. A list
    // may also keep rows beyond its edges, so merely finding a highlighted item would not prove
    // that the user can see it.
    const auto highlightedOnScreen = [&] {
        for (QQuickItem* row : shownItems("groupRow")) {
            if (!row->property("isSelected").toBool())
                continue;
            const QRectF inList = row->mapRectToItem(list, QRectF(0, 0, row->width(), row->height()));
            return inList.top() >= 0 && inList.bottom() <= list->height() ? row->property("groupId").toString()
                                                                          : QString();
        }
        return QString();
    };

    model->setSelectedCategory(DuplicateFinderViewModel::Category::pictures);
    // Both halves are needed: the detail has taken up the photo, and the list shows it highlighted
    // as its one row.
    ASSERT_TRUE(test::waitUntil([&] { return page->shownGroupId() == photo && highlightedOnScreen() == photo; }));
    model->setSelectedCategory(DuplicateFinderViewModel::Category::all);
    ASSERT_TRUE(test::waitUntil([&] { return model->filteredGroupsModel()->rowCount() == 30; }));
    // Back among 30 rows the photo stays the shown group. The detail must not jump to the first
    // row, and the list has to scroll to its end to bring the highlight into view.
    EXPECT_EQ(page->shownGroupId(), photo);
    EXPECT_TRUE(test::waitUntil([&] { return highlightedOnScreen() == photo; })) << highlightedOnScreen().toStdString();
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

// Another category refills the rows on screen rather than making them again, each row reading
// the group it now stands for; the folders' rows, out of sight, are not made at all.
TEST_F(DuplicateFinderPageTest, ACategoryRefillsTheRowsShownAndTheHiddenModeMakesNoRows)
{
    pageDefaults().setValue(QStringLiteral("duplicates.viewMode"), QStringLiteral("files"));
    std::vector<DuplicateGroup> groups;
    for (int n = 0; n < 6; ++n) {
        const qint64 size = 100'000 - n;
        // Even numbers are documents and odd ones pictures, three of each, so groups[1] is the
        // first picture and groups[0] the first document.
        const QString name = n % 2 == 0 ? QStringLiteral("file%1.pdf").arg(n) : QStringLiteral("photo%1.jpg").arg(n);
        groups.push_back(test::duplicateGroup(QString::number(size) + u':' + name,
                                              {test::duplicateCopy(home + "/Documents/" + name, size),
                                               test::duplicateCopy(home + "/Downloads/" + name, size)}));
    }
    auto model = loadedWith(groups);
    showPage(*model);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(test::waitUntil([&] { return shownItems("groupRow").size() == 6; }));
    // The page is in files mode, so not even hidden cards of folder pairs may exist; the search
    // covers the whole window.
    EXPECT_TRUE(findVisualItems(window->contentItem(), QStringLiteral("pairCard")).isEmpty());
    // The pictures leave the documents out: their rows go, the others stay as they were.
    model->setSelectedCategory(DuplicateFinderViewModel::Category::pictures);
    ASSERT_TRUE(test::waitUntil([&] { return shownItems("groupRow").size() == 3; }));
    // A QPointer turns null when its item is deleted. That is what tells a row that was refilled
    // from one that was thrown away and made again.
    const QPointer<QQuickItem> first = shownItems("groupRow").value(0);
    ASSERT_EQ(first->property("groupId").toString(), groups[1].id);

    model->setSelectedCategory(DuplicateFinderViewModel::Category::documents);
    ASSERT_TRUE(test::waitUntil([&] { return first && first->property("groupId").toString() != groups[1].id; }));
    // A row given up with deleteLater would still be alive at this point. Running the pending
    // deletions first makes the null check below mean something.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(first.isNull());
    EXPECT_TRUE(shownItems("groupRow").contains(first.data()));
    EXPECT_EQ(first->property("groupId").toString(), groups[0].id);
    // The row carries both an id and the whole group record; a refill that renewed just one of
    // them would show the wrong group's contents.
    EXPECT_EQ(first->property("group").value<DuplicateGroupRecord>().id(), groups[0].id);
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

// A category without copies says so beside the list, where the detail stands; one with copies
// shows its detail there again.
TEST_F(DuplicateFinderPageTest, ACategoryWithoutCopiesSaysSoWhereTheDetailStands)
{
    pageDefaults().setValue(QStringLiteral("duplicates.viewMode"), QStringLiteral("files"));
    auto model = loadedWith(pairsFixture(home));
    showPage(*model);
    ASSERT_FALSE(HasFatalFailure());
    // The fixture has documents but no applications, so one category fills the detail and the
    // other leaves it empty.
    ASSERT_TRUE(test::waitUntil([&] { return shown(item("groupDetail")); }));
    EXPECT_FALSE(shown(item("emptyCategory")));
    QQuickItem* panel = item("groupPanel");
    ASSERT_NE(panel, nullptr);

    model->setSelectedCategory(DuplicateFinderViewModel::Category::applications);
    ASSERT_TRUE(test::waitUntil([&] { return shown(item("emptyCategory")); }));
    QQuickItem* empty = item("emptyCategory");
    EXPECT_EQ(empty->property("title").toString(), QStringLiteral("Nothing in this category"));
    EXPECT_EQ(empty->property("message").toString(), QStringLiteral("Pick another filter to see more copies."));
    // The list and the message have different parents, so both rectangles are mapped to the scene
    // before they are compared.
    const QRectF list = panel->mapRectToScene(QRectF(0, 0, panel->width(), panel->height()));
    const QRectF at = empty->mapRectToScene(QRectF(0, 0, empty->width(), empty->height()));
    // The message must stand to the right of the list, inside the window, with the list's top and
    // height: the place the detail takes when there is one.
    EXPECT_GT(at.left(), list.right());
    EXPECT_LE(at.right(), window->width());
    EXPECT_EQ(at.top(), list.top());
    EXPECT_EQ(at.height(), list.height());
    EXPECT_FALSE(shown(item("groupDetail")));

    // Going back to a category with copies must undo the swap; the message and the detail may not
    // show together.
    model->setSelectedCategory(DuplicateFinderViewModel::Category::documents);
    ASSERT_TRUE(test::waitUntil([&] { return shown(item("groupDetail")); }));
    EXPECT_FALSE(shown(item("emptyCategory")));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

// A list opened on many groups shows the group its detail shows as a row in view: one pair of
// copies above hundreds of pairs of names of one file, as a deep scan of linked files leaves.
TEST_F(DuplicateFinderPageTest, AListOpensWithTheShownGroupsRowInView)
{
    pageDefaults().setValue(QStringLiteral("duplicates.viewMode"), QStringLiteral("files"));
    std::vector<DuplicateGroup> groups{test::duplicateGroup(QStringLiteral("1024:f00"),
                                                            {test::duplicateCopy(home + "/Documents/f00.bin", 1024),
                                                             test::duplicateCopy(home + "/Downloads/f00.bin", 1024)})};
    // Numbers are padded to three digits, link-000 to link-499, so sorting by name gives the same
    // order as sorting by number.
    for (int n = 0; n < 500; ++n) {
        const QString name = QStringLiteral("link-%1").arg(n, 3, 10, QLatin1Char('0'));
        DuplicateFileItem link = test::duplicateCopy(home + "/Links/b/" + name, 4096);
        // The second name is flagged as a hard link, so removing it frees nothing. These 500
        // groups waste no space, while the single pair of real copies wastes 1024 bytes despite
        // its smaller files.
        link.isHardLink = true;
        groups.push_back(test::duplicateGroup(QStringLiteral("4096:") + name,
                                              {test::duplicateCopy(home + "/Links/a/" + name, 4096), link}));
    }
    auto model = loadedWith(groups);
    showPage(*model);
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* list = item("groupList");
    ASSERT_NE(list, nullptr);
    ASSERT_FALSE(page->shownGroupId().isEmpty());
    // False when no row is highlighted, and also when the highlighted row is cut off by the top or
    // bottom of the list.
    const auto shownRowInView = [&] {
        for (QQuickItem* row : shownItems("groupRow")) {
            if (!row->property("isSelected").toBool())
                continue;
            const QRectF inList = row->mapRectToItem(list, QRectF(0, 0, row->width(), row->height()));
            return inList.top() >= 0 && inList.bottom() <= list->height();
        }
        return false;
    };
    // Frames enough for the list to settle where it opens.
    QSignalSpy frames(window, &QQuickWindow::frameSwapped);
    ASSERT_TRUE(test::waitUntil([&] {
        // A still scene draws no frames by itself. Asking for one on each check keeps the count
        // moving; otherwise the wait for 12 could run out.
        window->update();
        return frames.size() >= 12;
    }));
    EXPECT_TRUE(shownRowInView()) << page->shownGroupId().toStdString() << " at row " << page->shownGroupRow()
                                  << ", list at " << list->property("contentY").toDouble();
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(DuplicateFinderPageTest, SelectAllTicksTheSmartChoiceAndCancelUnticksButNotWhileTheDialogIsOpen)
{
    pageDefaults().setValue(QStringLiteral("duplicates.viewMode"), QStringLiteral("files"));
    auto model = loadedWith(test::scanFixture(home));
    showPage(*model);
    ASSERT_FALSE(HasFatalFailure());

    // Sent as a real key, so the shortcut itself is tested together with the policy behind it.
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    // One copy of every group stays; the hard link is never ticked.
    EXPECT_EQ(untickedPerGroup(*model), (std::vector<int>{1, 1, 1, 2}));
    // Select all is the smart policy under another name, so the model has to remember it as such.
    EXPECT_EQ(model->selectedPolicy(), DuplicateFinderViewModel::SelectionPolicy::smart);
    EXPECT_EQ(textOf(item("removeCopies")), QStringLiteral("Remove 4 copies"));
    EXPECT_EQ(textOf(item("actionLead")), QStringLiteral(" selected · 4 copies"));

    // Escape unticks everything, and the button turns from a count into a disabled note.
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_TRUE(model->selectedItemIdentifiers().isEmpty());
    EXPECT_EQ(textOf(item("removeCopies")), QStringLiteral("Nothing selected"));
    EXPECT_FALSE(item("removeCopies")->isEnabled());
    EXPECT_FALSE(shown(item("deselectAll")));

    model->toggleItem(home + "/Downloads/IMG_2.jpg", QStringLiteral("4096:photo"));
    page->requestRemoval();
    ASSERT_TRUE(page->removal()->isPresented());
    EXPECT_FALSE(page->shortcutsEnabled());
    // Called on the page directly instead of by key, so the test shows that the page itself
    // refuses, and not merely that the open dialog took the key. Had either call worked, the count
    // would have changed from 1.
    page->selectAllShortcut();
    page->clearSelectionShortcut();
    EXPECT_EQ(model->selectedItemCount(), 1);

    // In the folders mode the shortcuts are off too.
    page->removal()->dismiss();
    page->setViewMode(ViewMode::Folders);
    // The tick made by hand must still be the only one: in this mode the smart choice would have
    // ticked four copies.
    page->selectAllShortcut();
    EXPECT_EQ(model->selectedItemCount(), 1);
}

// The group detail reads the ticks of its own group: a list of every tick of a large result,
// read there again copy by copy, held the window for over a minute.
TEST_F(DuplicateFinderPageTest, TheDetailHoldsOnlyItsGroupsTicksAndABandThereKeepsTheOtherGroupsTicks)
{
    pageDefaults().setValue(QStringLiteral("duplicates.viewMode"), QStringLiteral("files"));
    auto model = loadedWith(test::scanFixture(home));
    showPage(*model);
    ASSERT_FALSE(HasFatalFailure());
    // Ticks copies in three of the four groups, so there are ticks outside the song's group that
    // the detail could wrongly pick up.
    page->choosePolicy(int(DuplicateSelectionPolicy::smart));
    model->setSelectedGroupIdentifierText(QStringLiteral("3000:song"));
    // Lets queued updates reach the detail before its properties are read.
    QCoreApplication::processEvents();

    const QString music = home + "/Music/song.mp3";
    const QString desktop = home + "/Desktop/song.mp3";
    const QString downloads = home + "/Downloads/song.mp3";
    QQuickItem* detail = item("groupDetail");
    ASSERT_NE(detail, nullptr);
    // The Desktop's copy is the one to keep.
    EXPECT_EQ(detail->property("selection").toStringList(), (QStringList{music, downloads}));
    // What remains after taking out the song's two ticks is the photo and the report; they must
    // survive both changes below.
    const QSet<QString> otherTicks = model->selectedItemIdentifiers() - QSet<QString>({music, downloads});
    ASSERT_EQ(otherTicks.size(), 2);

    // Ticks the Desktop copy that smart had kept and leaves out the one in Downloads. That is
    // allowed, because one copy of the song still stays.
    page->applySelection({music, desktop});
    EXPECT_EQ(model->selectedItemIdentifiers(), otherTicks + QSet<QString>({music, desktop}));
    EXPECT_EQ(detail->property("selection").toStringList(), (QStringList{music, desktop}));

    // Every copy of the group given: its keeper stays.
    page->applySelection({music, desktop, downloads});
    // With all three given, the best by score is held back: the Desktop's 10 beats 20 for Music
    // and 30 for Downloads.
    EXPECT_EQ(model->selectedItemIdentifiers(), otherTicks + QSet<QString>({music, downloads}));
}

TEST_F(DuplicateFinderPageTest, PairsOfOneCopyAreCountedAndAPairOfSevenShowsFiveIconsAndTheRest)
{
    auto model = loadedWith(pairsFixture(home));
    showPage(*model);
    ASSERT_FALSE(HasFatalFailure());
    const QList<QQuickItem*> rows = shownItems("pairRow");
    // Two rows for five folder pairs: the seven and the recipes share several copies each, while
    // X, Y and Z share one each and go into the count of single copies.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(textOf(findVisualItem(rows[0], QStringLiteral("pairTitle"))),
              QStringLiteral("Downloads/Seven has copies of things in Documents/Seven"));
    // Five icons and "+2" account for the seven copies; the recipes' two fit without a remainder,
    // so that label stays hidden below.
    EXPECT_EQ(findVisualItems(rows[0], QStringLiteral("pairFileIcon")).size(), 5);
    EXPECT_EQ(textOf(findVisualItem(rows[0], QStringLiteral("pairMoreCopies"))), QStringLiteral("+2"));
    EXPECT_EQ(textOf(findVisualItem(rows[0], QStringLiteral("pairCopies"))), QStringLiteral("7 copies"));
    EXPECT_EQ(findVisualItems(rows[1], QStringLiteral("pairFileIcon")).size(), 2);
    EXPECT_FALSE(shown(findVisualItem(rows[1], QStringLiteral("pairMoreCopies"))));
    // Only the first row carries the note.
    EXPECT_TRUE(shown(findVisualItem(rows[0], QStringLiteral("pairNote"))));
    EXPECT_FALSE(shown(findVisualItem(rows[1], QStringLiteral("pairNote"))));
    EXPECT_EQ(textOf(item("singleCopies")), QStringLiteral("+ 3 single copies scattered elsewhere ·"));
    // Pairs are listed: the headline says the copies are grouped, and no note says otherwise.
    EXPECT_TRUE(textOf(item("foldersSentence")).startsWith(QStringLiteral("Most copies live in a few places. <span")));
    EXPECT_TRUE(textOf(item("foldersSentence")).contains(QStringLiteral(">Clean them in one go.</span>")));
    EXPECT_FALSE(shown(item("scatteredSentence")));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(DuplicateFinderPageTest, NewPairsReplaceTheRowsOnceWithTheTicksMadeWhileTheyWereWorkedOut)
{
    auto model = loadedWith(pairsFixture(home));
    showPage(*model);
    ASSERT_FALSE(HasFatalFailure());
    ValueRowsModel* rows = page->pairRows();
    ASSERT_EQ(rows->rowCount(), 2);
    // The spies tell the two ways of updating apart: a reset replaces all rows at once,
    // dataChanged rewrites a row in place. One reset and no rewriting is the expected course.
    QSignalSpy resets(rows, &QAbstractItemModel::modelReset);
    QSignalSpy changes(rows, &QAbstractItemModel::dataChanged);
    QSignalSpy listed(page, &DuplicateFinderPageModel::pairsChanged);

    // The soup ignored leaves the recipes a single copy; a tick before the new pairs are in
    // changes no row of the old ones.
    ASSERT_TRUE(shownUnderRules(
        *model, [&] { model->addIgnoreRule(makeGroupIgnoreRule(model->groups()[7], test::fixedNow)); }));
    // Confirms that the rule has taken effect: with the soup hidden, the stew has moved into its
    // position.
    ASSERT_EQ(model->groups()[7].id, QStringLiteral("1000:stew.pdf"));
    model->setSelection(QStringList{home + "/Downloads/Seven/a.pdf"}, true);
    EXPECT_EQ(changes.count(), 0);
    ASSERT_TRUE(test::waitUntil([&] { return listed.count() >= 1; }));
    // The wait ends at the first signal. Running the pending events before the count is checked
    // gives an unwanted second listing the chance to show up.
    QCoreApplication::processEvents();
    EXPECT_EQ(listed.count(), 1);
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(changes.count(), 0);
    using PairRole = DuplicateFinderPageModel::PairRole;
    ASSERT_EQ(rows->rowCount(), 1);
    EXPECT_EQ(rows->value(0, int(PairRole::title)).toString(),
              QStringLiteral("Downloads/Seven has copies of things in Documents/Seven"));
    // The role's numbers differ from Qt::CheckState: here 2 stands for partly ticked and 1 for
    // fully ticked.
    EXPECT_EQ(rows->value(0, int(PairRole::checkState)).toInt(), 2); // one of seven ticked
    // The stew is now the one copy its folders share, so it joins X, Y and Z: 3 + 1 = 4.
    EXPECT_EQ(page->singleCopyCount(), 4);
}

// The rows' texts and tick states are made on a worker from the ticks of the moment the pairs
// come in; a tick made while they are worked out still shows on its row.
TEST_F(DuplicateFinderPageTest, PairRowsMadeInTheBackgroundShowATickMadeMeanwhile)
{
    auto model = loadedWith(pairsFixture(home));
    showPage(*model);
    ASSERT_FALSE(HasFatalFailure());
    ValueRowsModel* rows = page->pairRows();
    QSignalSpy listed(page, &DuplicateFinderPageModel::pairsChanged);
    // Connected after the page: the page has sent its listing off when this ticks.
    const QMetaObject::Connection ticking =
        QObject::connect(model.get(), &DuplicateFinderViewModel::folderPairsChanged, model.get(),
                         [&] { model->setSelection(QStringList{home + "/Downloads/Seven/a.pdf"}, true); });

    ASSERT_TRUE(shownUnderRules(
        *model, [&] { model->addIgnoreRule(makeGroupIgnoreRule(model->groups()[7], test::fixedNow)); }));
    ASSERT_TRUE(test::waitUntil([&] { return listed.count() >= 1; }));
    // Taken off as soon as the listing is in, so that a later change of the pairs cannot tick the
    // copy again.
    QObject::disconnect(ticking);
    EXPECT_EQ(model->selectedItemIdentifiers(), QSet<QString>{home + "/Downloads/Seven/a.pdf"});
    using PairRole = DuplicateFinderPageModel::PairRole;
    ASSERT_EQ(rows->rowCount(), 1);
    // The rows were worked out from ticks taken before this one was made. A 2 shows that the page
    // brought the state up to date when the rows came in.
    EXPECT_EQ(rows->value(0, int(PairRole::checkState)).toInt(), 2); // one of seven ticked
}

TEST_F(DuplicateFinderPageTest, ATapAnywhereOnARowTogglesItButReviewAndTheMenuDoNot)
{
    auto model = loadedWith(pairsFixture(home));
    showPage(*model);
    ASSERT_FALSE(HasFatalFailure());
    // value() gives null for a missing row where indexing would run past the end, so the assertion
    // below can report it.
    QQuickItem* recipes = shownItems("pairRow").value(1);
    ASSERT_NE(recipes, nullptr);

    // The subtitle is neither a button nor a checkbox; a click on it reaches the row as a whole.
    click(findVisualItem(recipes, QStringLiteral("pairSubtitle")));
    const QSet<QString> recipeCopies{home + "/Downloads/Recipes/soup.pdf", home + "/Downloads/Recipes/stew.pdf"};
    EXPECT_EQ(model->selectedItemIdentifiers(), recipeCopies);
    const QString recipesId = recipes->property("pair").toMap().value("id").toString();
    using PairRole = DuplicateFinderPageModel::PairRole;
    // Ties position 1 of the row model to the row that was clicked, so that the tick state is read
    // from the same pair.
    ASSERT_EQ(page->pairRows()->value(1, int(PairRole::pairId)).toString(), recipesId);
    EXPECT_EQ(page->pairRows()->value(1, int(PairRole::checkState)).toInt(), 1);
    EXPECT_EQ(recipes->property("checkState").toInt(), 1);
    EXPECT_EQ(textOf(item("tickedBytes")) + textOf(item("actionLead")), QStringLiteral("2 KB selected · 2 copies"));

    // The right button is for the menu and must leave the ticks alone. Escape then puts the menu
    // away, so the next click reaches the row.
    click(recipes, Qt::RightButton);
    EXPECT_EQ(model->selectedItemIdentifiers(), recipeCopies);
    QTest::keyClick(window, Qt::Key_Escape);

    // Review hands over to the first group holding one of the pair's copies, on every category.
    model->setSelectedCategory(DuplicateFinderViewModel::Category::audio);
    // The audio filter set just before would hide the recipes, which are documents. Review
    // therefore has to go back to all categories, or the group it opens would not be in the list.
    click(findVisualItem(recipes, QStringLiteral("pairReview")));
    EXPECT_EQ(page->viewMode(), ViewMode::Files);
    EXPECT_EQ(model->selectedCategory(), DuplicateFinderViewModel::Category::all);
    EXPECT_EQ(model->selectedGroupIdentifier(), std::make_optional(QStringLiteral("1000:soup.pdf")));
    // Changing to the files must carry the ticks along, not start a new selection.
    EXPECT_EQ(model->selectedItemIdentifiers(), recipeCopies);
    ASSERT_TRUE(test::waitUntil([&] { return page->shownGroupId() == QStringLiteral("1000:soup.pdf"); }));

    // A second tap on a fully ticked pair unticks it.
    page->setViewMode(ViewMode::Folders);
    page->togglePair(recipesId);
    EXPECT_TRUE(model->selectedItemIdentifiers().isEmpty());
}

// What a click on a pair, a group or a copy does, Tab and Return or Space do too, with the outline.
TEST_F(DuplicateFinderPageTest, TabReachesEachRowAndCopyAndTheKeysPressThem)
{
    auto model = loadedWith(pairsFixture(home));
    showPage(*model);
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* recipes = shownItems("pairRow").value(1);
    ASSERT_NE(recipes, nullptr);
    QQuickItem* pair = findVisualItem(recipes, QStringLiteral("pairPointer"));
    // Tabbing to the item, instead of giving it focus by a call, also proves that it is in the tab
    // order.
    ASSERT_TRUE(tabTo(pair)) << "Tab reaches a pair";
    EXPECT_TRUE(keyboardOutlined(pair));
    QTest::keyClick(window, Qt::Key_Return);
    const QSet<QString> recipeCopies{home + "/Downloads/Recipes/soup.pdf", home + "/Downloads/Recipes/stew.pdf"};
    EXPECT_EQ(model->selectedItemIdentifiers(), recipeCopies);
    // Return ticked the pair and Space unticks it, so both keys are shown to press it. It also
    // leaves the selection empty for the checks on the copies.
    QTest::keyClick(window, Qt::Key_Space);
    EXPECT_TRUE(model->selectedItemIdentifiers().isEmpty()) << "a second press unticks it";

    // The link to the files, from the keyboard.
    QQuickItem* review = item("reviewOneByOneArea");
    ASSERT_TRUE(shown(review));
    ASSERT_TRUE(tabTo(review));
    EXPECT_TRUE(keyboardOutlined(review));
    QTest::keyClick(window, Qt::Key_Return);
    ASSERT_EQ(page->viewMode(), ViewMode::Files);

    // By file: a group row chooses its group, a copy's card ticks it.
    QList<QQuickItem*> groups;
    ASSERT_TRUE(test::waitUntil([&] {
        groups = shownItems("groupRow");
        return groups.size() >= 2;
    }));
    // Sorted by position on screen, since the order in which the items are found need not be top
    // to bottom. Index 1 is then the second row, whose group differs from that of the first.
    std::sort(groups.begin(), groups.end(), [](QQuickItem* a, QQuickItem* b) { return a->y() < b->y(); });
    QQuickItem* second = findVisualItem(groups[1], QStringLiteral("rowPointer"));
    const QString secondId = groups[1]->property("groupId").toString();
    ASSERT_TRUE(tabTo(second));
    EXPECT_TRUE(keyboardOutlined(second));
    QTest::keyClick(window, Qt::Key_Return);
    ASSERT_TRUE(test::waitUntil([&] { return page->shownGroupId() == secondId; }));

    QList<QQuickItem*> cards;
    ASSERT_TRUE(test::waitUntil([&] {
        cards = shownItems("cardPointer");
        // Cards that Tab skips are left out; tabTo could not reach them.
        cards.removeIf([](QQuickItem* card) { return !card->property("activeFocusOnTab").toBool(); });
        return !cards.isEmpty();
    }));
    // Any difference from this set will do, since which card comes first is not laid down here.
    const QSet<QString> before = model->selectedItemIdentifiers();
    ASSERT_TRUE(tabTo(cards.first()));
    EXPECT_TRUE(keyboardOutlined(cards.first()));
    QTest::keyClick(window, Qt::Key_Space);
    EXPECT_NE(model->selectedItemIdentifiers(), before) << "Space ticks or unticks the copy";
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(DuplicateFinderPageTest, TheIgnoreListTakesRulesBackInOrderAndReturnClosesIt)
{
    pageDefaults().setValue(QStringLiteral("duplicates.viewMode"), QStringLiteral("files"));
    auto model = loadedWith(test::scanFixture(home));
    showPage(*model);
    ASSERT_FALSE(HasFatalFailure());
    QObject* sheet = popup("ignoreListSheet");
    ASSERT_NE(sheet, nullptr);
    // Opened by a call, because the subject here is the sheet and not the menu that leads to it.
    QMetaObject::invokeMethod(sheet, "open");
    ASSERT_TRUE(test::waitUntil([&] { return sheet->property("opened").toBool(); }));
    EXPECT_TRUE(shown(inPopup(sheet, "ignoreListEmpty")));
    EXPECT_EQ(inPopup(sheet, "ignoreListEmpty")->property("title").toString(), QStringLiteral("Nothing is ignored"));
    EXPECT_EQ(inPopup(sheet, "ignoreListEmpty")->property("message").toString(),
              QStringLiteral("Use a duplicate group or copy's menu to add it here."));
    EXPECT_FALSE(inPopup(sheet, "clearIgnoreList")->isEnabled());
    EXPECT_EQ(textOf(inPopup(sheet, "ruleCount")), QStringLiteral("0 rules"));

    // A copy of the list, because each rule takes its group out of model->groups() and the
    // positions would shift: indexes 0, 1 and 2 of the live list would not name the first three
    // groups.
    const std::vector<DuplicateGroup> found = model->groups();
    for (const std::size_t position : {0u, 1u, 2u})
        model->addIgnoreRule(makeGroupIgnoreRule(found[position], test::fixedNow));
    ASSERT_TRUE(test::waitUntil([&] { return model->groupCount() == 1; }));
    // Remembers the order of the three rules, to tell later which one went.
    const QStringList before{model->ignoreRules()[0].displayName, model->ignoreRules()[1].displayName,
                             model->ignoreRules()[2].displayName};
    EXPECT_EQ(textOf(inPopup(sheet, "ruleCount")), QStringLiteral("3 rules"));
    EXPECT_EQ(page->ignoreListMenuTitle(), QStringLiteral("Ignore List (3)…"));

    QList<QQuickItem*> rows;
    ASSERT_TRUE(test::waitUntil([&] {
        rows = findVisualItems(sheet->property("contentItem").value<QQuickItem*>(), QStringLiteral("ignoreRuleRow"));
        return rows.size() == 3;
    }));
    // Rows may be found in another order than they are shown, and the middle one is to be clicked.
    std::sort(rows.begin(), rows.end(), [](QQuickItem* a, QQuickItem* b) { return a->y() < b->y(); });
    EXPECT_EQ(textOf(findVisualItem(rows[1], QStringLiteral("ruleKind"))), QStringLiteral("Group"));
    EXPECT_EQ(textOf(findVisualItem(rows[1], QStringLiteral("ruleDetail"))),
              QStringLiteral("All byte-identical copies"));
    // Removing the middle rule is the telling case: the first and third must remain, in that
    // order, which a mix-up of positions would break.
    click(findVisualItem(rows[1], QStringLiteral("ruleRemoveArea")));

    ASSERT_EQ(model->ignoreRules().size(), 2u);
    EXPECT_EQ(model->ignoreRules()[0].displayName, before[0]);
    EXPECT_EQ(model->ignoreRules()[1].displayName, before[2]);
    // The group the rule hid is back behind the sheet.
    EXPECT_TRUE(test::waitUntil([&] { return model->groupCount() == 2; }));
    EXPECT_EQ(textOf(inPopup(sheet, "ruleCount")), QStringLiteral("2 rules"));

    // Return has to close the sheet without pressing one of its buttons; the rule count below
    // shows that nothing else happened.
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_TRUE(test::waitUntil([&] { return !sheet->property("visible").toBool(); }));
    EXPECT_EQ(model->ignoreRules().size(), 2u);

    // Tab walks its controls round; Escape closes it. Opened again it starts on itself: Return
    // closes it rather than press "Clear Ignore List", which had the focus when it closed.
    const auto tab = [&](Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Returns the object name of the item that has the focus after the key, or an empty name
        // when there is none.
        QTest::keyClick(window, Qt::Key_Tab, modifiers);
        QCoreApplication::processEvents();
        return window->activeFocusItem() ? window->activeFocusItem()->objectName() : QString();
    };
    QMetaObject::invokeMethod(sheet, "open");
    ASSERT_TRUE(test::waitUntil([&] { return sheet->property("opened").toBool(); }));
    QStringList walked;
    // Four stops, namely Done, the two remove areas and Clear, so the fifth Tab must come round to
    // Done again.
    for (int n = 0; n < 5; ++n)
        walked << tab();
    EXPECT_EQ(walked.join(u' ').toStdString(),
              "ignoreListDone ruleRemoveArea ruleRemoveArea clearIgnoreList "
              "ignoreListDone");
    // Backwards from Done the walk wraps to Clear, which leaves the focus there when Escape closes
    // the sheet.
    EXPECT_EQ(tab(Qt::ShiftModifier), QStringLiteral("clearIgnoreList"));
    EXPECT_TRUE(test::QmlPageTest::keyboardOutlined(inPopup(sheet, "clearIgnoreList")));
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_TRUE(test::waitUntil([&] { return !sheet->property("visible").toBool(); }));
    QMetaObject::invokeMethod(sheet, "open");
    ASSERT_TRUE(test::waitUntil([&] { return sheet->property("opened").toBool(); }));
    // If the sheet still had its old focus, this key would empty the ignore list; two rules left
    // show that it did not.
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_TRUE(test::waitUntil([&] { return !sheet->property("visible").toBool(); }));
    EXPECT_EQ(model->ignoreRules().size(), 2u);
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(DuplicateFinderPageTest, TheIgnoreActionsTakeARowsGroupAndACopyBackWhole)
{
    pageDefaults().setValue(QStringLiteral("duplicates.viewMode"), QStringLiteral("files"));
    auto model = loadedWith(test::scanFixture(home));
    showPage(*model);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(test::waitUntil([&] { return model->filteredGroupsModel()->rows().size() >= 2; }));
    // One before the first row and one past the last: both give an empty record, so a row index
    // that has gone out of date does no harm.
    EXPECT_EQ(page->filteredGroup(-1), DuplicateGroupRecord());
    EXPECT_EQ(page->filteredGroup(int(model->filteredGroupsModel()->rows().size())), DuplicateGroupRecord());
    const DuplicateGroupRecord first = page->filteredGroup(0);
    const DuplicateGroupRecord second = page->filteredGroup(1);
    // Both hold the very same group, so the record handed to the page's actions is that of the
    // list's row.
    EXPECT_EQ(first.group(), model->filteredGroupsModel()->rows().at(0).group());
    ASSERT_GT(second.copyCount(), 0);
    const DuplicateCopyRecord copy = second.items().first();

    // The group goes first and the location second. With the newest in front, the location ends up
    // at index 0 and the group at index 1.
    page->ignoreGroup(first);
    page->ignoreLocation(copy);
    // The newest rule comes first.
    ASSERT_EQ(model->ignoreRules().size(), 2u);
    EXPECT_EQ(model->ignoreRules()[1].kind, DuplicateIgnoreKind::group);
    EXPECT_EQ(model->ignoreRules()[1].key, first.fullHash());
    EXPECT_EQ(model->ignoreRules()[1].displayName, first.displayName());
    // The expected rule is made from the same copy. Kind, key and name are compared but not the
    // time, which the page takes from its own clock.
    const DuplicateIgnoreRule location = makeLocationIgnoreRule(copy.item(), test::fixedNow);
    EXPECT_EQ(model->ignoreRules()[0].kind, location.kind);
    EXPECT_EQ(model->ignoreRules()[0].key, location.key);
    EXPECT_EQ(model->ignoreRules()[0].displayName, location.displayName);
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

// Real copies under the home folder, read again before they go, and a remover that moves
// nothing but reports what the test says.
class DuplicateFinderRemovalPageTest : public DuplicateFinderPageTest {
protected:
    DuplicateFinderViewModel::Environment removalEnvironment()
    {
        DuplicateFinderViewModel::Environment environment = this->environment();
        // The flag is ignored, since nothing is moved. The lambda captures the fixture, so the
        // fixture has to outlive each removal; the destructor sees to that.
        environment.makeRemover = [this](bool) -> DuplicateRemovalServices::Remover {
            return [this](const QList<UserSelectedFileItem>& items, const QList<AuthorizedScanRoot>&, RemovalMode) {
                // Runs on the removal's worker. The gate is loaded once, so the pointer that was
                // checked is also the one waited on.
                if (test::Gate* gate = removalGate.load())
                    gate->wait();
                UserSelectedFileTrashResult result;
                for (const UserSelectedFileItem& handed : items) {
                    // An id listed in leftInPlace is missing from the moved ones, which the page
                    // reports as a copy that could not be removed. Each of the others counts 1000
                    // bytes, the size of a recipe.
                    if (!leftInPlace.contains(handed.id)) {
                        result.movedItemIdentifiers.insert(handed.id);
                        result.trashedBytes += 1000;
                    }
                }
                return result;
            };
        };
        return environment;
    }

    DuplicateFileItem copyOf(const QString& relative, const QByteArray& contents)
    {
        // The file really exists with these contents, because a removal reads the copies again
        // before it hands them on.
        const QString path = DuplicateFinderHarness::dir.writeFile(QStringLiteral("home/") + relative, contents);
        return test::duplicateCopy(path, contents.size());
    }
    static DuplicateGroup groupOf(const QByteArray& contents, std::vector<DuplicateFileItem> copies)
    {
        // The key is built from the size and the SHA-256 of the contents, as in a real result, so
        // that the reading before removal can find the copies unchanged.
        return test::duplicateGroup(QString::number(contents.size()) + u':' + test::sha256Text(contents),
                                    std::move(copies));
    }

    std::unique_ptr<DuplicateFinderViewModel> recipes()
    {
        // Different seeds give different bytes at equal length, so soup and stew cannot pass for
        // copies of each other.
        const QByteArray soup = test::patternBytes(1000, 1);
        const QByteArray stew = test::patternBytes(1000, 2);
        return loadedWith(
            {groupOf(soup, {copyOf("Documents/Recipes/soup.pdf", soup), copyOf("Downloads/Recipes/soup.pdf", soup)}),
             groupOf(stew, {copyOf("Documents/Recipes/stew.pdf", stew), copyOf("Downloads/Recipes/stew.pdf", stew)})},
            removalEnvironment());
    }

    // Filled by a test before it confirms a removal, because the remover reads it on a worker.
    QSet<QString> leftInPlace;
    // Builds nothing in the background until told, when a test gives it to the page; the
    // engine goes first, at tear-down.
    QQmlIncubationController heldBuilding;
    // Where removals wait, when set; the destructor opens it before the rest goes.
    test::Gate removing;
    // Null means that removals run straight through. It is atomic because the test sets it on its
    // own thread while the worker reads it.
    std::atomic<test::Gate*> removalGate = nullptr;

public:
    ~DuplicateFinderRemovalPageTest() override
    {
        // The gate is opened first, or a worker waiting at it would keep waitForDone from
        // returning. Both happen in the destructor's body, while the members the remover uses are
        // still alive.
        removing.open();
        corvane::backgroundPool().waitForDone();
    }
};

TEST_F(DuplicateFinderRemovalPageTest, ARemovalToTheTrashEndsOnTheDonePageKeepingOneOfEach)
{
    auto model = recipes();
    showPage(*model);
    ASSERT_FALSE(HasFatalFailure());
    // A click on the row ticks the pair's two copies in Downloads; those in Documents stay.
    click(findVisualItem(shownItems("pairRow").value(0), QStringLiteral("pairTitle")));
    ASSERT_EQ(model->selectedItemCount(), 2);

    click(item("removeCopies"));
    ASSERT_TRUE(page->removal()->isPresented());
    LFRemoveDialog* dialog = page->removal()->dialog();
    EXPECT_EQ(dialog->title(), QStringLiteral("Remove 2 copies?"));
    // One icon for each copy to go, by its kind of file: two documents.
    EXPECT_EQ(dialog->content().illustration, LFRemoveIllustration::files({"pdf", "pdf"}));
    EXPECT_EQ(dialog->content().detail, QStringLiteral("One copy of everything stays"));
    dialog->confirm();

    ASSERT_TRUE(test::waitUntil([&] { return model->phase() == DuplicateFinderViewModel::Phase::completed; }));
    EXPECT_EQ(page->doneDetail(), QStringLiteral("· 2 copies moved to the Trash"));
    EXPECT_TRUE(page->hasDoneNote());
    EXPECT_EQ(page->doneNote(), QStringLiteral("kept one of each for you"));
    // Moving to the Trash records no free space, so the page has no before and after to show.
    EXPECT_FALSE(page->hasFreeBefore());
    ASSERT_TRUE(test::waitUntil([&] { return shown(item("doneTwins")); }));
    EXPECT_EQ(textOf(item("doneNote")), QStringLiteral("kept one of each for you"));
    // Nothing is left to review.
    EXPECT_FALSE(page->offersReviewRemaining());
    ASSERT_TRUE(test::waitUntil([&] { return shown(item("duplicateDonePage")); }));
    // An invalid QVariant is what an undefined QML property reads as: the done page has no second
    // button when there is nothing left to review.
    EXPECT_EQ(item("duplicateDonePage")->property("secondaryTitle"), QVariant());
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

// Real files moved to a Trash folder of the test: one file under two names, a photo copied once
// whose copy has a second name outside the home folder, and a note copied once. Every figure on
// the page counts only what removal frees, and the done page says what went.
TEST_F(DuplicateFinderPageTest, HardLinkedCopiesShowOnlyWhatRemovalFreesFromTheHeadlineToTheDonePage)
{
    pageDefaults().setValue(QStringLiteral("duplicates.viewMode"), QStringLiteral("files"));
    // The Trash lies in the same temporary folder as the home, so a plain rename can move files
    // there.
    const QString trash = DuplicateFinderHarness::dir.makeDirectory(QStringLiteral("Trash"));
    const QString outside = DuplicateFinderHarness::dir.filePath(QStringLiteral("elsewhere/p.jpg"));
    // Whole blocks, so the sizes on disk are the sizes written.
    const QByteArray song = test::patternBytes(25 * 4096, 1);
    const QByteArray photo = test::patternBytes(50 * 4096, 2);
    const QByteArray note = test::patternBytes(10 * 4096, 3);
    const auto write = [&](const QString& relative, const QByteArray& bytes) {
        DuplicateFinderHarness::dir.writeFile(QStringLiteral("home/") + relative, bytes);
    };
    const auto link = [](const QString& from, const QString& to) {
        // The folder has to exist first: link() creates the new name but not the folders above it.
        QDir().mkpath(QFileInfo(to).path());
        ASSERT_EQ(::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()), 0);
    };
    write("Music/r.mp3", song);
    link(home + "/Music/r.mp3", home + "/Music/Old/r.mp3");
    write("Pictures/p.jpg", photo);
    write("Downloads/p.jpg", photo);
    // From here on the Downloads photo has two names, one of which lies outside home, where the
    // scan does not look. Removing the one inside frees nothing.
    link(home + "/Downloads/p.jpg", outside);
    write("Documents/q.txt", note);
    write("Downloads/q.txt", note);
    // The copies as the scan records them: which file each is, and how many names it has.
    const auto found = [&](const QByteArray& contents, const QStringList& relatives) {
        std::vector<DuplicateFileItem> copies;
        // File numbers already seen in this group. The first name of a file counts as the copy and
        // a further one as a hard link: Music/r.mp3 is plain, Music/Old/r.mp3 is flagged.
        QSet<ino_t> met;
        for (const QString& relative : relatives) {
            struct stat info {};
            const QString path = home + u'/' + relative;
            EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0);
            // st_blocks counts units of 512 bytes. The figures checked below hold only where the
            // file takes exactly the space of its contents, so a file system that stores it
            // otherwise is reported here.
            EXPECT_EQ(info.st_blocks * 512, contents.size()) << "a file system that packs blocks";
            DuplicateFileItem copy = test::duplicateCopy(path, info.st_blocks * 512);
            copy.relativePath = relative;
            copy.authorizedRootIdentifier = personalFilesRootID;
            copy.modificationDate = FileTimestamp{info.st_mtim.tv_sec, static_cast<qint32>(info.st_mtim.tv_nsec)};
            copy.volumeIdentifier = QString::number(info.st_dev);
            copy.fileResourceIdentifier = QString::number(info.st_ino);
            // For the photo in Downloads this is 2 although the group holds a single name of that
            // file. The difference tells the page that another name lies elsewhere.
            copy.linkCount = static_cast<quint32>(info.st_nlink);
            copy.isHardLink = met.contains(info.st_ino);
            met.insert(info.st_ino);
            copies.push_back(std::move(copy));
        }
        return test::duplicateGroup(QString::number(contents.size()) + u':' + test::sha256Text(contents),
                                    std::move(copies));
    };
    DuplicateFinderViewModel::Environment environment = this->environment();
    environment.makeRemover = [trash](bool allowsFolders) -> DuplicateRemovalServices::Remover {
        // Shared ownership, because the remover returned below is a copyable function that has to
        // keep the service alive for as long as it may be called.
        auto service = std::make_shared<UserSelectedFileTrashService>(
            [trash](const RemovalTarget& target) -> std::optional<QString> {
                // The path's parts become the file name: Downloads/p.jpg turns into
                // Downloads_p.jpg, so files of the same name from different folders would not
                // collide in the one Trash folder.
                const QString destination = trash + u'/' + target.components.join(u'_');
                // A failed move is thrown, not returned, so the service cannot take the copy for
                // moved.
                if (!QFile::rename(target.path, destination))
                    throw std::runtime_error("could not move");
                return destination;
            },
            UserSelectedFileTrashService::hostRemovePermanently(), allowsFolders);
        return [service](const QList<UserSelectedFileItem>& items, const QList<AuthorizedScanRoot>& roots,
                         RemovalMode mode) { return service->remove(items, roots, mode); };
    };
    // What can be freed is 204,800 for the photo, by way of the copy without another name, plus
    // 40,960 for the note. That is 245,760 bytes, or 246 KB in units of 1000.
    auto model = loadedWith({found(photo, {"Pictures/p.jpg", "Downloads/p.jpg"}),
                             found(note, {"Documents/q.txt", "Downloads/q.txt"}),
                             found(song, {"Music/r.mp3", "Music/Old/r.mp3"})},
                            std::move(environment));
    showPage(*model);
    ASSERT_FALSE(HasFatalFailure());

    // The photo without another name and one of the notes; the song's two names free nothing.
    EXPECT_EQ(textOf(item("headlineBytes")), QStringLiteral("246 KB"));
    EXPECT_EQ(textOf(item("filesSummary")), QStringLiteral("in 2 extra copies across 3 groups"));
    QStringList wasted;
    for (QQuickItem* row : shownItems("rowWasted"))
        wasted.append(textOf(row));
    // The rows follow the size of the file, not the order given above nor the space wasted: photo,
    // song, note. The song stands in the middle although it frees nothing.
    EXPECT_EQ(wasted, (QStringList{"205 KB", "Zero KB", "41 KB"}));
    QStringList counts;
    for (QQuickItem* row : shownItems("rowCopies"))
        counts.append(textOf(row));
    EXPECT_EQ(counts, (QStringList{"2 copies", "2 names of one file", "2 copies"}));

    // The song's two names: said as such, and each card says where its tick would be why it has none.
    click(shownItems("groupRow").value(1));
    EXPECT_EQ(textOf(item("detailCopies")), QStringLiteral("2 names of one file \u00B7 "));
    EXPECT_EQ(textOf(item("detailEach")), QString());
    ASSERT_EQ(shownItems("copyCard").size(), 2);
    // Neither card of the song offers a button, not even the one that is not flagged as a hard
    // link, because removing either name leaves the file in place.
    for (QQuickItem* card : shownItems("copyCard")) {
        EXPECT_FALSE(shown(findVisualItem(card, QStringLiteral("removeButton"))));
        EXPECT_EQ(textOf(findVisualItem(card, QStringLiteral("tickReason"))),
                  QStringLiteral("Another name of a file that stays: removing it frees nothing"));
    }
    // The photo's copy in Downloads has its other name outside the home folder: its tick says so.
    click(shownItems("groupRow").value(0));
    QStringList reasons;
    // Only cards that show a reason are collected, so the list also proves that the photo in
    // Pictures has none. The last two parts of the path are enough to tell the cards apart.
    for (QQuickItem* card : shownItems("copyCard")) {
        QQuickItem* reason = findVisualItem(card, QStringLiteral("tickReason"));
        if (shown(reason))
            reasons.append(card->property("path").toString().section(u'/', -2) + ": " + textOf(reason));
    }
    EXPECT_EQ(reasons,
              QStringList{"Downloads/p.jpg: Its file has another name outside the scanned folders: removing "
                          "it frees nothing"});

    // Smart keeps the copies outside Downloads: the photo's copy there goes, its other name stays.
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(model->selectedItemIdentifiers(), (QSet<QString>{home + "/Downloads/p.jpg", home + "/Downloads/q.txt"}));
    // Two copies are ticked, but only the note's 40,960 bytes count: the photo's data stays on
    // disk under its name outside.
    EXPECT_EQ(textOf(item("tickedBytes")) + textOf(item("actionLead")), QStringLiteral("41 KB selected · 2 copies"));
    page->requestRemoval();
    ASSERT_TRUE(page->removal()->isPresented());
    LFRemoveDialog* dialog = page->removal()->dialog();
    EXPECT_EQ(dialog->title(), QStringLiteral("Remove 2 copies?"));
    // 10 × 4096, the same figure as in the bar; the dialog must not add the photo's 204,800.
    EXPECT_EQ(dialog->content().bytes, 40960);
    dialog->confirm();

    ASSERT_TRUE(test::waitUntil([&] { return model->phase() == DuplicateFinderViewModel::Phase::completed; }));
    EXPECT_EQ(page->doneDetail(), QStringLiteral("· 2 copies moved to the Trash"));
    ASSERT_TRUE(test::waitUntil([&] { return shown(item("duplicateDonePage")); }));
    EXPECT_EQ(item("duplicateDonePage")->property("freedBytes").toDouble(), 40960.0);
    // On disk: both ticked names went to the Trash; the photo lives on under its name outside, whole.
    for (const char* relative : {"/Downloads/p.jpg", "/Downloads/q.txt"})
        EXPECT_FALSE(QFileInfo::exists(home + QLatin1String(relative))) << relative;
    EXPECT_EQ(QDir(trash).entryList(QDir::Files), (QStringList{"Downloads_p.jpg", "Downloads_q.txt"}));
    struct stat info {};
    ASSERT_EQ(::lstat(QFile::encodeName(outside).constData(), &info), 0);
    // A rename keeps the file and its link count, so the two names are the one outside and the one
    // now in the Trash.
    EXPECT_EQ(info.st_nlink, 2u); // there and in the Trash
    QFile kept(outside);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), photo);
    for (const char* relative : {"/Pictures/p.jpg", "/Documents/q.txt", "/Music/r.mp3", "/Music/Old/r.mp3"})
        EXPECT_TRUE(QFileInfo::exists(home + QLatin1String(relative))) << relative;
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

// A list builds the rows just past its view in the background. One whose row goes while it is
// being built (a removal) is never finished, and the list later lets go of it by a row that is
// no longer there ("DelegateModel::cancel: index out range") when a scan resets the list. Here
// the background building waits for the test, so nothing is ever finished there.
TEST_F(DuplicateFinderRemovalPageTest, ARemovalAndTheScanAfterItLeaveNoRowHalfMade)
{
    // Set before showPage, so that the page is built with this controller from the start. It is
    // never told to build, so whatever is handed to it stays unfinished and can be counted.
    incubation = &heldBuilding;
    pageDefaults().setValue(QStringLiteral("duplicates.viewMode"), QStringLiteral("files"));
    std::vector<DuplicateGroup> groups;
    for (int n = 0; n < 17; ++n) {
        // Both length and seed change with n, so each of the 17 groups has contents and a size of
        // its own.
        const QByteArray bytes = test::patternBytes(1000 + n, n);
        const QString name = QStringLiteral("file%1.pdf").arg(n);
        groups.push_back(groupOf(bytes, {copyOf("Documents/" + name, bytes), copyOf("Downloads/" + name, bytes)}));
    }
    // The groups the second scan will find, far fewer than now, so the list has to let go of rows
    // when it resets.
    const std::vector<DuplicateGroup> rescanned(groups.begin(), groups.begin() + 4);
    auto model = loadedWith(groups, removalEnvironment());
    showPage(*model);
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* list = item("groupList");
    ASSERT_NE(list, nullptr);
    // The case needs rows beyond the view; if all 17 fitted, the test would prove nothing.
    ASSERT_LT(shownItems("groupRow").size(), 17) << "some rows lie past the view";

    // Frames enough for the list to start on the rows past its view, were it to.
    QSignalSpy frames(window, &QQuickWindow::frameSwapped);
    ASSERT_TRUE(test::waitUntil([&] {
        window->update();
        return frames.size() >= 12;
    }));
    // A row waiting here would be the half-made one that the removal and the next scan stumble
    // over.
    EXPECT_EQ(heldBuilding.incubatingObjectCount(), 0) << "no row is being built in the background";

    // One tick in each group: 17 copies go, and none of the groups has two left.
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(model->selectedItemCount(), 17);
    page->requestRemoval();
    page->removal()->dialog()->confirm();
    ASSERT_TRUE(test::waitUntil([&] { return model->phase() == DuplicateFinderViewModel::Phase::completed; }));
    // Sets what the harness's scan will return, so it has to be in place before startScan.
    scan.groups = rescanned;
    model->startScan({});
    ASSERT_TRUE(test::waitUntil([&] { return model->phase() == DuplicateFinderViewModel::Phase::loaded; }));
    ASSERT_TRUE(test::waitUntil([&] { return shownItems("groupRow").size() == 4; }));
    // The fault described above shows up as a warning and not as a wrong row, so this check
    // carries the test.
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(DuplicateFinderRemovalPageTest, ACopyLeftInPlaceIsNamedOnTheDonePageAndItsGroupCanBeReviewed)
{
    auto model = recipes();
    showPage(*model);
    ASSERT_FALSE(HasFatalFailure());
    const QString swapped = home + "/Downloads/Recipes/stew.pdf";
    // The remover will report the stew's copy as not moved while the soup's goes.
    leftInPlace = {swapped};
    model->setSelection(QStringList{home + "/Downloads/Recipes/soup.pdf", swapped}, true);
    page->requestRemoval();
    page->removal()->dialog()->confirm();

    ASSERT_TRUE(test::waitUntil([&] { return model->phase() == DuplicateFinderViewModel::Phase::completed; }));
    // Counts what went, not what was ticked: one of two.
    EXPECT_EQ(page->doneDetail(), QStringLiteral("· 1 copy moved to the Trash"));
    EXPECT_TRUE(page->hasDoneNote());
    EXPECT_EQ(page->doneNote(), QStringLiteral("1 couldn’t be removed"));
    ASSERT_TRUE(test::waitUntil([&] { return shown(item("doneTwins")); }));
    EXPECT_EQ(textOf(item("doneNote")), QStringLiteral("1 couldn’t be removed"));
    EXPECT_EQ(textOf(item("doneTitle")), QStringLiteral("All tidy."));

    ASSERT_TRUE(page->offersReviewRemaining());
    // The stew still has both its copies, so it is the one group that comes back; the soup is down
    // to a single copy.
    model->reviewRemaining();
    EXPECT_EQ(model->phase(), DuplicateFinderViewModel::Phase::loaded);
    EXPECT_EQ(model->groupCount(), 1);
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(DuplicateFinderRemovalPageTest, ARemovalThatLeftEveryCopyInPlaceSaysNothingWasRemoved)
{
    auto model = recipes();
    showPage(*model);
    ASSERT_FALSE(HasFatalFailure());
    const QString swapped = home + "/Downloads/Recipes/stew.pdf";
    leftInPlace = {swapped};
    model->setSelection(QStringList{swapped}, true);
    page->requestRemoval();
    page->removal()->dialog()->confirm();

    ASSERT_TRUE(test::waitUntil([&] { return model->phase() == DuplicateFinderViewModel::Phase::completed; }));
    ASSERT_TRUE(test::waitUntil([&] { return shown(item("doneTwins")); }));
    // The detail still names the number, zero, while the title drops "All tidy." for a sentence
    // that does not claim success.
    EXPECT_EQ(page->doneDetail(), QStringLiteral("· 0 copies moved to the Trash"));
    EXPECT_EQ(textOf(item("doneNote")), QStringLiteral("1 couldn’t be removed"));
    EXPECT_EQ(textOf(item("doneTitle")), QStringLiteral("Nothing was removed."));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(DuplicateFinderRemovalPageTest, WhileARemovalRunsTheResultsStayAndNothingChangesTheTicks)
{
    pageDefaults().setValue(QStringLiteral("duplicates.viewMode"), QStringLiteral("files"));
    auto model = recipes();
    showPage(*model);
    ASSERT_FALSE(HasFatalFailure());
    model->setSelection(QStringList{home + "/Downloads/Recipes/soup.pdf"}, true);
    // The gate has to be set before the removal is confirmed, or the worker could be through
    // before the page is looked at.
    removalGate = &removing;
    page->requestRemoval();
    page->removal()->dialog()->confirm();
    // At once, while the removal's worker is held: the page says the removal runs.
    EXPECT_EQ(model->phase(), DuplicateFinderViewModel::Phase::executing);
    EXPECT_EQ(textOf(item("removeCopies")), QStringLiteral("Removing…"));
    EXPECT_TRUE(textOf(item("actionNext")).startsWith(QStringLiteral("Removing the ticked copies")));

    // The page's phase is not the model's: it stays on "loaded" while the model is executing,
    // which keeps the results in view during the removal.
    EXPECT_EQ(page->phase(), QStringLiteral("loaded"));
    EXPECT_TRUE(shown(item("filesBody")));
    EXPECT_FALSE(page->shortcutsEnabled());
    // Had the keys worked, Escape would have cleared the tick and Ctrl+A ticked two copies. A
    // count of 1 shows that neither did.
    QTest::keyClick(window, Qt::Key_Escape);
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(model->selectedItemCount(), 1);
    EXPECT_FALSE(item("removeCopies")->isEnabled());
    EXPECT_FALSE(item("deselectAll")->isEnabled());

    // Lets the worker go on. The models are only expected to reach the end now, which shows that
    // the checks above ran in the middle of the removal.
    removing.open();
    EXPECT_TRUE(test::waitUntil([&] { return model->phase() == DuplicateFinderViewModel::Phase::completed; }));
}

TEST_F(DuplicateFinderRemovalPageTest, ACopyChangedAfterTheScanShowsTheAlertUntilItIsClosed)
{
    auto model = recipes();
    showPage(*model);
    ASSERT_FALSE(HasFatalFailure());
    model->setSelection(QStringList{home + "/Downloads/Recipes/soup.pdf"}, true);
    // The new contents have the old length of 1000 bytes, so comparing sizes alone would miss the
    // change. It is written after the model was loaded and before the removal is confirmed.
    DuplicateFinderHarness::dir.writeFile(QStringLiteral("home/Downloads/Recipes/soup.pdf"),
                                          test::patternBytes(1000, 9));
    page->requestRemoval();
    page->removal()->dialog()->confirm();

    QObject* alert = popup("filesChangedAlert");
    ASSERT_NE(alert, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return alert->property("opened").toBool(); }));
    EXPECT_EQ(alert->property("title").toString(), QStringLiteral("Files changed after scanning"));
    EXPECT_EQ(alert->property("message").toString(), model->safetyMessageText());
    // The removal was called off: the page goes back to the results, not to the done page.
    EXPECT_EQ(model->phase(), DuplicateFinderViewModel::Phase::loaded);

    click(inPopup(alert, "alertCancel"));
    // Closing the alert must clear the message in the model as well, or the alert would have cause
    // to open again.
    EXPECT_TRUE(test::waitUntil([&] { return !model->hasSafetyMessage(); }));
    EXPECT_EQ(model->phase(), DuplicateFinderViewModel::Phase::loaded);
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(DuplicateFinderRemovalPageTest, APermanentDeletionRecordsTheFreeSpaceBeforeItRuns)
{
    auto model = recipes();
    std::optional<qint64> freeSpace = 5'000'000;
    // Made without a window, with its services given by hand: the home folder, a reader of the
    // free space, and a function that takes paths and does nothing.
    DuplicateFinderPageModel pageModel({home, [&] { return freeSpace; }, [](const QStringList&) {}});
    pageModel.setViewModel(model.get());
    pageModel.setDefaults(&pageDefaults());
    model->setSelection(QStringList{home + "/Downloads/Recipes/soup.pdf"}, true);

    pageModel.requestRemoval();
    pageModel.removal()->dialog()->pick(QStringLiteral("deletePermanently"));
    pageModel.removal()->dialog()->confirm();
    // Changed as soon as confirm returns. A page that read the free space later than that would
    // record 1 and fail the check below.
    freeSpace = 1;
    ASSERT_TRUE(test::waitUntil([&] { return model->phase() == DuplicateFinderViewModel::Phase::completed; }));
    EXPECT_EQ(pageModel.doneDetail(), QStringLiteral("· 1 copy deleted for good"));
    EXPECT_TRUE(pageModel.hasFreeBefore());
    EXPECT_EQ(pageModel.freeBefore(), 5'000'000);
    {
        // The done page opened again, after another page was visited, keeps its before and after.
        DuplicateFinderPageModel revisited({home, [] { return std::optional<qint64>(); }, [](const QStringList&) {}});
        revisited.setViewModel(model.get());
        EXPECT_TRUE(revisited.hasFreeBefore());
        EXPECT_EQ(revisited.freeBefore(), 5'000'000);
    }

    // An unreadable volume goes ahead without before and after.
    model->reviewRemaining();
    // The earlier removal recorded a value, so this one also shows that a failed reading clears it
    // and does not leave the old number standing.
    freeSpace = std::nullopt;
    model->setSelection(QStringList{home + "/Downloads/Recipes/stew.pdf"}, true);
    pageModel.requestRemoval();
    pageModel.removal()->dialog()->pick(QStringLiteral("deletePermanently"));
    pageModel.removal()->dialog()->confirm();
    ASSERT_TRUE(test::waitUntil([&] { return model->phase() == DuplicateFinderViewModel::Phase::completed; }));
    EXPECT_FALSE(pageModel.hasFreeBefore());
}

// The results by folder and by file, a group open beside its list, as a user meets them at
// both window sizes: nothing off-screen, cut or covered, every control by keyboard.
// Both modes with more pairs and groups than fit, walked at one size, then again after the
// window was resized to the other: a resize moves the rows the lists made before it.
TEST_F(DuplicateFinderPageTest, PageWalkTheResultsByFolderAndByFileAtBothWindowSizes)
{
    std::vector<DuplicateGroup> groups = pairsFixture(home);
    // Eight albums of two photos add eight folder pairs and sixteen groups to the fixture's two
    // pairs and twelve groups, enough to run past the end of both lists.
    for (int pair = 0; pair < 8; ++pair) {
        const QString folder = QStringLiteral("Album %1").arg(pair);
        for (const QString& name : {QStringLiteral("one.jpg"), QStringLiteral("two.jpg")}) {
            groups.push_back(
                test::duplicateGroup(QStringLiteral("5000:%1/%2").arg(folder, name),
                                     {test::duplicateCopy(home + "/Pictures/" + folder + "/" + name, 5000),
                                      test::duplicateCopy(home + "/Downloads/" + folder + "/" + name, 5000)}));
        }
    }
    auto model = loadedWith(groups);
    QStringList faults;
    for (const ViewMode mode : {ViewMode::Folders, ViewMode::Files}) {
        // The page is loaded afresh for each mode, so what one walk left behind cannot hide a
        // fault in the next.
        showPage(*model);
        ASSERT_FALSE(HasFatalFailure());
        page->setViewMode(mode);
        QList<QSize> sizes = test::PageWalk::windowSizes();
        // The first size comes round again at the end, so each size is also walked in a window
        // that was resized to it from the other.
        sizes << sizes.first();
        for (qsizetype walked = 0; walked < sizes.size(); ++walked) {
            const QSize size = sizes[walked];
            window->resize(test::PageWalk::pageArea(size));
            // Which row to wait for depends on the mode, as the other mode's rows are not shown.
            ASSERT_TRUE(test::waitUntil(
                [&] { return !shownItems(mode == ViewMode::Files ? "groupRow" : "pairRow").isEmpty(); }));
            QCoreApplication::processEvents();
            test::PageWalk walk(*window, window->contentItem());
            walk.keepMenuCornerFree();
            // Faults are gathered over all sizes and modes and checked once at the end, so one run
            // names them all. The "-resized" suffix also keeps the two walks at the first size
            // apart.
            faults << walk.faults(
                QStringLiteral("duplicates-%1-%2x%3%4")
                    .arg(mode == ViewMode::Files ? QStringLiteral("by-file") : QStringLiteral("by-folder"))
                    .arg(size.width())
                    .arg(size.height())
                    .arg(walked > 0 ? QStringLiteral("-resized") : QString()));
        }
        EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// The page a removal that left one copy in place leaves, as a user meets it at both window sizes:
// the twins and their note, "Start over" and "Review what's left" whole, nothing cut or out of
// Tab's reach.
TEST_F(DuplicateFinderRemovalPageTest, PageWalkTheDonePageAtBothWindowSizes)
{
    const QString swapped = home + "/Downloads/Recipes/stew.pdf";
    leftInPlace = {swapped};
    QStringList faults;
    for (const QSize size : test::PageWalk::windowSizes()) {
        // Each size needs a removal of its own, since the one before has used up its result.
        // recipes() writes the four files again as well.
        auto model = recipes();
        showPage(*model);
        ASSERT_FALSE(HasFatalFailure());
        window->resize(test::PageWalk::pageArea(size));
        model->setSelection(QStringList{home + "/Downloads/Recipes/soup.pdf", swapped}, true);
        page->requestRemoval();
        page->removal()->dialog()->confirm();
        ASSERT_TRUE(test::waitUntil([&] { return model->phase() == DuplicateFinderViewModel::Phase::completed; }));
        // Besides being shown, the button row must have its `rise` at 1, so that the walk measures
        // the buttons in their final place and not on the way there.
        ASSERT_TRUE(test::waitUntil([&] {
            const QQuickItem* row = item("doneButtonsRow");
            return shown(item("duplicateDonePage")) && shown(item("doneTwins")) && row
                && row->property("rise").toReal() >= 1;
        }));
        ASSERT_TRUE(page->offersReviewRemaining());
        QCoreApplication::processEvents();
        test::PageWalk walk(*window, window->contentItem());
        walk.keepMenuCornerFree();
        faults << walk.faults(QStringLiteral("duplicates-done-%1x%2").arg(size.width()).arg(size.height()));
        // Takes the page down while the model, which is local to this round, is still alive.
        // Otherwise the QML would go on holding a model destroyed at the end of the round.
        engine.reset();
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

} // namespace
} // namespace corvane
