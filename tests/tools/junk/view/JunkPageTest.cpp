/*
 * Tests the junk cleanup page in three layers: the page model alone, the QML page loaded
 * offscreen, and the folder illustration with its icons in gallery pages. The harness supplies a
 * view model over fakes, whose found items, running apps and failures a test sets before it scans
 * or cleans. State then moves from idle through scanning and ready to cleaning and completed, or
 * to failed, and the tests wait for each state before they look at the page. The view tests finish
 * by requiring that QML logged no warnings. A view model has to exist before a page is loaded on
 * it, and has to outlive that page.
 */
#include "tools/junk/view/JunkCleanupPageModel.h"
#include "tools/junk/view/JunkResultsModel.h"

#include "JunkViewHarness.h"
#include "support/PageWalk.h"
#include "support/QuickItemSearch.h"
#include "ui/QmlPageTest.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSize>
#include <QStringList>
#include <QtQml/qqmlextensionplugin.h>

#include <functional>
#include <iostream>

#include <gtest/gtest.h>

// In a static build a QML module's plugin is linked in only when something refers to it; without
// these imports the pages could not find the module's types.
Q_IMPORT_QML_PLUGIN(Corvane_UI_RemovePlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_JunkPlugin)

namespace corvane {
namespace {

using namespace test;
using State = JunkCleanupViewModel::State;

const QString pageEditorApp = QStringLiteral("com.example.Editor");

// Three items in three categories, 350 bytes in all. A scan ticks the cache and the log but not
// the Trash, which is why the tests below expect 2 items, 2 categories and 100 + 200 = 300 bytes.
QList<JunkCleanupItem> someJunk()
{
    return {
        grouped(makeItem(QStringLiteral("a"), C::applicationCaches, 100), QStringLiteral("Alpha")),
        grouped(makeItem(QStringLiteral("b"), C::oldLogs, 200), QStringLiteral("Logs")),
        grouped(makeItem(QStringLiteral("t"), C::trash, 50), QStringLiteral("Trash")),
    };
}

// Drives the page model directly and loads no QML, so these tests cover its decisions without any
// page.
class JunkPageModelTest : public ::testing::Test, protected JunkViewHarness {};

TEST_F(JunkPageModelTest, AReviewCopiesTheTicksAndCancellingItCleansNothing)
{
    {
        std::lock_guard lock(mutex);
        running = {fakeInstance(pageEditorApp, true)};
    }
    // An ASSERT inside a helper returns from that helper only, so the macro is needed to stop the
    // test when the scan fails. The added item is held by the running editor.
    ASSERT_NO_FATAL_FAILURE(
        scan(someJunk() << grouped(heldBy(makeItem(QStringLiteral("e"), C::browserCaches, 60'000'000), pageEditorApp),
                                   QStringLiteral("Editor"))));
    JunkCleanupPageModel page;
    // The page model gets a plain pointer. It is a local of the test, so it is gone before the
    // harness lets go of the view model.
    page.setViewModel(viewModel.get());

    page.openReview();
    LFRemoveDialog* dialog = page.removal()->dialog();
    ASSERT_NE(dialog, nullptr);
    // Title, detail and bytes cover only what can be deleted without quitting an app. The editor's
    // 60,000,000 bytes are listed under the held apps instead and appear in the button's label.
    EXPECT_EQ(dialog->content().title, QStringLiteral("Clean 2 items?"));
    EXPECT_EQ(dialog->content().detail, QStringLiteral("From 2 categories"));
    EXPECT_EQ(dialog->content().bytes, 300);
    ASSERT_EQ(dialog->content().heldApps.size(), 1) << "held bytes above the pre-tick line";
    EXPECT_EQ(dialog->confirmLabel(), QStringLiteral("Quit 1 app and clean 60 MB"));
    EXPECT_TRUE(dialog->isMethodFixed());

    // A later change of what runs leaves the open review as it was.
    {
        std::lock_guard lock(mutex);
        running.clear();
    }
    // Tells the page that an app has ended. The dialog must keep its held app, because the review
    // works on a copy taken when it was opened.
    page.applicationTerminated();
    EXPECT_EQ(page.removal()->dialog()->content().heldApps.size(), 1);

    page.removal()->dismiss();
    EXPECT_FALSE(page.removal()->isPresented());
    EXPECT_TRUE(cleaned.isEmpty());
    // Dismissing throws the copy away but leaves the view model's own ticks in place, so the next
    // review starts from the same choice.
    EXPECT_TRUE(viewModel->selectedItemIdentifiers().contains(QStringLiteral("a")));
}

TEST_F(JunkPageModelTest, ConfirmingDeletesWhatWasTickedAndTheDonePageOffersWhatIsLeft)
{
    ASSERT_NO_FATAL_FAILURE(scan(someJunk()));
    JunkCleanupPageModel page;
    page.setViewModel(viewModel.get());
    EXPECT_EQ(page.phase(), QStringLiteral("ready"));
    EXPECT_TRUE(page.showsResults());

    page.openReview();
    EXPECT_EQ(page.removal()->dialog()->confirmLabel(), QStringLiteral("Delete 300 bytes"));
    page.removal()->dialog()->confirm();
    // Cleaning finishes later than confirm() returns, so the recorded deletions are read only
    // after the state has arrived.
    ASSERT_TRUE(becomes(*viewModel, State::completed));
    ASSERT_EQ(cleaned.size(), 1);
    // The Trash item was not ticked and must be missing here; it is also what makes the page offer
    // another review below.
    EXPECT_EQ(idsOf(cleaned.first()), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(page.phase(), QStringLiteral("completed"));
    EXPECT_EQ(page.doneDetail(), QStringLiteral("freed and available right away"));
    EXPECT_FALSE(page.hasDoneNote());
    EXPECT_TRUE(page.offersReviewRemaining()) << "Trash is left";
}

TEST_F(JunkPageModelTest, ACleanThatLeavesNoCategoryOffersStartOverOnly)
{
    // The only item of the only category, so a complete clean leaves nothing to review.
    ASSERT_NO_FATAL_FAILURE(scan({makeItem(QStringLiteral("a"), C::applicationCaches, 100)}));
    JunkCleanupPageModel page;
    page.setViewModel(viewModel.get());
    page.openReview();
    page.removal()->dialog()->confirm();
    ASSERT_TRUE(becomes(*viewModel, State::completed));
    EXPECT_FALSE(page.offersReviewRemaining());
}

// Counts the group rows the detail pane's list makes while it lives.
struct GroupRowsMade : QObject {
    // A filter on the application object sees the events of all objects in its thread, so rows are
    // counted without the page having to expose them.
    GroupRowsMade() { QCoreApplication::instance()->installEventFilter(this); }
    ~GroupRowsMade() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded) {
            const QObject* child = static_cast<QChildEvent*>(event)->child();
            // A row is recognised by its shape: a Column that declares a groupId property. Testing
            // the class by name avoids Qt's private headers.
            if (child->inherits("QQuickColumn") && child->metaObject()->indexOfProperty("groupId") >= 0)
                ++count;
        }
        // The base class returns false, so the event goes on to its receiver and counting does not
        // disturb the page.
        return QObject::eventFilter(watched, event);
    }
    int count = 0;
};

// The page itself, loaded offscreen.
class JunkPageViewTest : public test::QmlPageTest, protected JunkViewHarness {
protected:
    // Needs a view model, since the page receives it as an initial property. Motion is reduced
    // unless a test asks for it, so most tests need not wait for transitions.
    void load(bool reduceMotion = true)
    {
        loadPage(QStringLiteral("JunkPageGallery.qml"), {{"viewModel", QVariant::fromValue<QObject*>(viewModel.get())}},
                 reduceMotion);
    }

    // Whether the page comes to show the named item.
    [[nodiscard]] bool showsItem(const char* name)
    {
        // The item is looked up again on every poll, because a page change can destroy and
        // recreate it. isVisible() also takes hidden parents into account, so an item on a hidden
        // page does not count.
        return QTest::qWaitFor(
            [&] {
                const QQuickItem* found = test::findVisualItem(window->contentItem(), QString::fromLatin1(name));
                return found && found->isVisible();
            },
            10000);
    }

    [[nodiscard]] bool shows(const QString& text)
    {
        // The list is searched for an equal entry, so the text must match a whole label and not
        // just a part of it.
        return QTest::qWaitFor([&] { return textsIn(window->contentItem()).contains(text); }, 10000);
    }
    std::string shownTexts() const { return textsIn(window->contentItem()).join(QStringLiteral(" | ")).toStdString(); }

    static QStringList textsIn(QQuickItem* item) { return test::visibleTexts(item); }
};

// With motion, so every page change runs its transition: idle, scanning, results, cleaning,
// done and failed each show without one warning, binding loop or script error.
TEST_F(JunkPageViewTest, EveryStateShowsItsPageWithoutWarnings)
{
    {
        std::lock_guard lock(mutex);
        found = resultOf(someJunk());
    }
    // Made without a scan, so the page starts idle although the fake already has a result to give.
    viewModel = makeViewModel();
    ASSERT_NO_FATAL_FAILURE(load(false));
    EXPECT_TRUE(shows(QStringLiteral("Scan for junk"))) << shownTexts();
    // The remembered scan shows only on the folder's tag.
    QQuickItem* idlePage = test::findVisualItem(window->contentItem(), QStringLiteral("junkIdlePage"));
    ASSERT_NE(idlePage, nullptr);
    QObject* hero = idlePage->property("hero").value<QObject*>();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->property("folderValue").toString(), QStringLiteral("Not scanned"));
    EXPECT_TRUE(shows(QStringLiteral("never checked"))) << shownTexts();

    // The gate holds the scan until it is opened. Without it the scan could end before the test
    // has seen the scanning page. The clean below is held in the same way.
    scanGate = &scanning;
    viewModel->startScan();
    ASSERT_TRUE(becomes(*viewModel, State::scanning));
    EXPECT_TRUE(showsItem("junkScanningHero"));
    scanning.open();
    ASSERT_TRUE(becomes(*viewModel, State::ready));
    // The button counts ticked bytes only, 100 + 200, while "in 3 files" includes the unticked
    // Trash item. The texts hold non-ASCII characters, so they are read as UTF-8.
    for (const char* text : {"Rebuilds itself", "Your call", "User Cache Files", "Older than 30 days",
                             "Clean 300 bytes", "Start over", "in 3 files \u00B7 nothing personal"})
        EXPECT_TRUE(shows(QString::fromUtf8(text))) << text << ": " << shownTexts();

    cleanGate = &cleaning;
    viewModel->clean(viewModel->selectionSnapshot().items);
    ASSERT_TRUE(becomes(*viewModel, State::cleaning));
    EXPECT_TRUE(showsItem("junkCleaningHero"));
    cleaning.open();
    ASSERT_TRUE(becomes(*viewModel, State::completed));
    // Everything ticked was cleaned, but the Trash item remains, so the done page offers a further
    // review.
    EXPECT_TRUE(shows(QStringLiteral("Review what\u2019s left"))) << shownTexts();
    EXPECT_TRUE(shows(QStringLiteral("300 bytes freed"))) << shownTexts();

    viewModel->startOver();
    {
        std::lock_guard lock(mutex);
        found = {};
    }
    // The scan gate was opened earlier and is not closed again, so this scan runs through to its
    // empty result.
    viewModel->startScan();
    ASSERT_TRUE(becomes(*viewModel, State::ready));
    EXPECT_TRUE(shows(QStringLiteral("No supported junk found"))) << shownTexts();
    EXPECT_TRUE(shows(QStringLiteral("Corvane did not find old files that satisfy its conservative cleanup rules.")));

    {
        std::lock_guard lock(mutex);
        failure = QStringLiteral("The disk went away.");
    }
    // Scans straight from the empty result without starting over, and the failure must replace
    // that page.
    viewModel->startScan();
    ASSERT_TRUE(becomes(*viewModel, State::failed));
    EXPECT_TRUE(shows(QStringLiteral("Junk scan could not finish"))) << shownTexts();
    EXPECT_TRUE(shows(QStringLiteral("Try Again"))) << shownTexts();
    EXPECT_TRUE(shows(QStringLiteral("Caches \u00B7 Logs \u00B7 Crash reports \u00B7 App parts"))) << shownTexts();
    EXPECT_TRUE(warnings_.text().empty()) << warnings_.text();
}

// A clean that removed nothing says so and why, not that nothing was freed and is available.
TEST_F(JunkPageViewTest, ACleanThatRemovesNothingShowsWhyEachItemWasLeftAlone)
{
    ASSERT_NO_FATAL_FAILURE(scan(someJunk()));
    const QString why = QStringLiteral("The file changed after the scan.");
    {
        std::lock_guard lock(mutex);
        // The fake reports this outcome for item "a" in place of a deletion: skipped, with 0 bytes
        // freed and the reason.
        leftAlone.insert(QStringLiteral("a"), {QStringLiteral("a"), JunkCleanupOutcomeDisposition::skipped, 0, why});
    }
    // Takes only the first ticked item, "a", so the whole clean consists of the one item that is
    // left alone.
    viewModel->clean(viewModel->selectionSnapshot().items.first(1));
    ASSERT_TRUE(becomes(*viewModel, State::completed));
    // The page is loaded after the clean has ended, so it has to show the done page from the start
    // and not only through a transition.
    ASSERT_NO_FATAL_FAILURE(load());
    ASSERT_TRUE(showsItem("junkDone"));
    EXPECT_TRUE(shows(QStringLiteral("Nothing was removed."))) << shownTexts();
    EXPECT_TRUE(shows(QStringLiteral("1 item was left alone: ") + why)) << shownTexts();
    for (const QString& text : textsIn(window->contentItem()))
        EXPECT_FALSE(text.contains(QLatin1String("available right away"))) << shownTexts();
    // The freed line holds only why; the folder art keeps its own tag.
    const QQuickItem* freed = test::findVisualItem(window->contentItem(), QStringLiteral("doneFreedBytes"));
    ASSERT_NE(freed, nullptr);
    // With 0 bytes freed the line for the amount must be hidden; it still exists, so its
    // visibility is checked and not its absence.
    EXPECT_FALSE(freed->isVisible());
    EXPECT_TRUE(warnings_.text().empty()) << warnings_.text();
}

// The page a clean of part of the junk leaves, as a user meets it at both window sizes: the art,
// its rings, "Start over" and "Review what's left" whole, nothing cut or out of Tab's reach.
TEST_F(JunkPageViewTest, PageWalkTheDonePageAtBothWindowSizes)
{
    // Faults are gathered over both sizes and checked once at the end, so a fault at the first
    // size does not keep the second from being walked.
    QStringList faults;
    for (const QSize size : test::PageWalk::windowSizes()) {
        ASSERT_NO_FATAL_FAILURE(scan(someJunk()));
        // Cleans one of the two ticked items. The log and the Trash item stay behind, so "Review
        // what's left" is on the page to be walked.
        viewModel->clean(viewModel->selectionSnapshot().items.first(1));
        ASSERT_TRUE(becomes(*viewModel, State::completed));
        ASSERT_NO_FATAL_FAILURE(load());
        window->resize(test::PageWalk::pageArea(size));
        ASSERT_TRUE(showsItem("junkDone"));
        // Once its rows have risen into place.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const QQuickItem* row = test::findVisualItem(window->contentItem(), QStringLiteral("doneButtonsRow"));
                return row && row->property("rise").toReal() >= 1;
            },
            10000));
        // Lets outstanding layout work finish, so the walk measures final positions.
        QCoreApplication::processEvents();
        test::PageWalk walk(*window, window->contentItem());
        walk.keepMenuCornerFree();
        faults << walk.faults(QStringLiteral("junk-done-%1x%2").arg(size.width()).arg(size.height()));
        // The engine goes first, because its page still points at the view model; the next round
        // builds both again.
        engine.reset();
        viewModel.reset();
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(warnings_.text().empty()) << warnings_.text();
}

// A kind with more groups than its pane shows, as a user meets it at both window sizes: the pane
// scrolls with its bar shown, and the bar covers no size or button of the groups beside it.
TEST_F(JunkPageViewTest, PageWalkAPaneOfManyGroupsAtBothWindowSizes)
{
    QList<JunkCleanupItem> many;
    // Sixteen groups in one category all land in the same pane. Each size is one byte larger than
    // the last, from 41,000,000 to 41,000,015, so no two groups tie.
    for (int n = 0; n < 16; ++n)
        many << grouped(makeItem(QStringLiteral("cache%1").arg(n), C::applicationCaches, 41'000'000 + n),
                        QStringLiteral("App %1").arg(n));
    QStringList faults;
    for (const QSize size : test::PageWalk::windowSizes()) {
        ASSERT_NO_FATAL_FAILURE(scan(many));
        ASSERT_NO_FATAL_FAILURE(load());
        window->resize(test::PageWalk::pageArea(size));
        ASSERT_TRUE(showsItem("junkGroupList"));
        QCoreApplication::processEvents();
        test::PageWalk walk(*window, window->contentItem());
        walk.keepMenuCornerFree();
        faults << walk.faults(QStringLiteral("junk-groups-%1x%2").arg(size.width()).arg(size.height()));
        engine.reset();
        viewModel.reset();
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(warnings_.text().empty()) << warnings_.text();
}

// A group an open app holds shows the app it quits while that is ticked, else its "Open" tag;
// a group nothing holds shows neither, and a tag follows its tick.
TEST_F(JunkPageViewTest, AHeldGroupTagsTheAppItQuitsOrThatItIsOpenAndOthersShowNoTag)
{
    {
        std::lock_guard lock(mutex);
        running = {fakeInstance(pageEditorApp, true)};
    }
    // The held group shares its category with "Alpha", so one pane shows both rows and they can be
    // compared without changing the page.
    ASSERT_NO_FATAL_FAILURE(scan(
        someJunk() << grouped(heldBy(makeItem(QStringLiteral("e"), C::applicationCaches, 60'000'000), pageEditorApp),
                              QStringLiteral("Editor"))));
    ASSERT_NO_FATAL_FAILURE(load());
    const QString held = groupIdOf(QStringLiteral("Editor"));
    const QString free = groupIdOf(QStringLiteral("Alpha"));
    // An empty id means that no group has this name; the row lookups below would then search for a
    // name that matches nothing.
    ASSERT_FALSE(held.isEmpty());
    ASSERT_FALSE(free.isEmpty());
    ASSERT_TRUE(showsItem(qPrintable(QStringLiteral("junkGroup-") + held)));

    // The tags a group's row shows now.
    const auto shownTags = [this](const QString& group) {
        QStringList shown;
        QQuickItem* row = test::findVisualItem(window->contentItem(), QStringLiteral("junkGroup-") + group);
        // A missing row gives a marker instead of an empty list, which would look the same as a
        // row without tags.
        if (row == nullptr)
            return QStringList{QStringLiteral("no row")};
        for (const QString& tag : {QStringLiteral("junkQuitsTag"), QStringLiteral("junkOpenTag")}) {
            for (const QQuickItem* item : test::findVisualItems(row, tag)) {
                if (item->isVisible())
                    shown << tag;
            }
        }
        return shown;
    };
    struct Case {
        const char* what;
        std::function<void()> change;
        QStringList heldTags;
    };
    // The steps build on each other and must run in this order: the first checks the state after
    // the scan, the second toggles the quit off, and the third toggles it on again.
    const Case cases[] = {
        {"a large held group is ticked to quit its app", [] {}, {QStringLiteral("junkQuitsTag")}},
        {"its quit unticked", [&] { viewModel->toggleQuit(held); }, {QStringLiteral("junkOpenTag")}},
        {"its quit ticked again", [&] { viewModel->toggleQuit(held); }, {QStringLiteral("junkQuitsTag")}},
    };
    for (const Case& step : cases) {
        step.change();
        // The row follows the view model with some delay, so its tags are read again until they
        // match. The group that nothing holds is checked once the held row has settled.
        EXPECT_TRUE(QTest::qWaitFor([&] { return shownTags(held) == step.heldTags; }, 10000))
            << step.what << ": " << shownTags(held).join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(shownTags(free), QStringList()) << step.what;
    }
    EXPECT_TRUE(warnings_.text().empty()) << warnings_.text();
}

// A move between phases builds the page of the new phase only: no results or empty page is made
// for a move and torn down again at once (hidden, then freed later).
TEST_F(JunkPageViewTest, AMoveBetweenPhasesMakesNoResultPageOnlyToTearItDown)
{
    {
        std::lock_guard lock(mutex);
        found = resultOf(someJunk());
    }
    viewModel = makeViewModel();
    ASSERT_NO_FATAL_FAILURE(load());
    QQuickItem* view = test::findVisualItem(window->contentItem(), QStringLiteral("junkCleanupView"));
    ASSERT_NE(view, nullptr);
    // The QML view owns its page model, so the test fetches it from the view's property; a missing
    // property or another type gives null.
    auto* page = view->property("page").value<JunkCleanupPageModel*>();
    ASSERT_NE(page, nullptr);
    QStringList moves;
    QString last = page->phase();
    QObject::connect(page, &JunkCleanupPageModel::stateChanged, page, [&] {
        // The signal can also come without a change of phase; only real moves are recorded.
        if (page->phase() == last)
            return;
        last = page->phase();
        qsizetype tornDown = 0;
        for (const char* name : {"junkResults", "junkEmpty"}) {
            // A page that is torn down is hidden first and freed later, so at the moment of the
            // signal it is still in the tree. A hidden one counts as torn down, a visible one is
            // the page in use.
            for (const QQuickItem* made : test::findVisualItems(window->contentItem(), QString::fromLatin1(name)))
                tornDown += made->isVisible() ? 0 : 1;
        }
        moves.append(last + QStringLiteral(":") + QString::number(tornDown));
    });

    viewModel->startScan();
    ASSERT_TRUE(becomes(*viewModel, State::ready));
    viewModel->clean(viewModel->selectionSnapshot().items);
    ASSERT_TRUE(becomes(*viewModel, State::completed));
    // Each entry is the phase and the number of hidden pages at that moment, so "ready:0" means
    // none was left over. The signal records every phase, including one too short for polling to
    // notice.
    EXPECT_EQ(moves,
              QStringList({QStringLiteral("scanning:0"), QStringLiteral("ready:0"), QStringLiteral("cleaning:0"),
                           QStringLiteral("completed:0")}));
}

TEST_F(JunkPageViewTest, AHandedOverFolderIsTakenThenScannedAndShownWithItsGroupOpen)
{
    QList<JunkCleanupItem> items;
    for (const char* name : {"one", "two", "three"})
        items.append(grouped(
            makeItem(QString::fromUtf8(name), C::oldLogs, 10, QStringLiteral("/h/Logs/") + QString::fromUtf8(name)),
            QString::fromUtf8(name)));
    // Gives the page a second category with more bytes, so the log texts below cannot show up
    // merely because logs are the only kind found.
    items.append(grouped(makeItem(QStringLiteral("cache"), C::applicationCaches, 500), QStringLiteral("Cache")));
    {
        std::lock_guard lock(mutex);
        found = resultOf(items);
    }
    viewModel = makeViewModel();
    ASSERT_NO_FATAL_FAILURE(load());
    // Only the folder is handed over and the test never starts a scan, so reaching the ready state
    // shows that the page started one itself.
    window->setProperty("focusFolder", QUrl::fromLocalFile(QStringLiteral("/h/Logs/two")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->property("takenFocus").toInt() == 1; }, 10000));
    ASSERT_TRUE(becomes(*viewModel, State::ready));
    // The log category is shown, with its group's files listed.
    EXPECT_TRUE(shows(QStringLiteral("Older than 30 days"))) << shownTexts();
    EXPECT_TRUE(shows(QStringLiteral("/h/Logs/two/two"))) << shownTexts();
    // Only the group of the handed-over folder is opened; its neighbour "one" belongs to the same
    // category but its file stays unlisted.
    EXPECT_FALSE(textsIn(window->contentItem()).contains(QStringLiteral("/h/Logs/one/one")));
    // The focus is used up once it has been shown, so a later scan does not jump back to this
    // folder.
    EXPECT_TRUE(viewModel->pendingFocus().isEmpty());
    EXPECT_TRUE(warnings_.text().empty()) << warnings_.text();
}

TEST_F(JunkPageViewTest, AThousandGroupsLoadWithoutWarningsAndATickAnswersAtOnce)
{
    QList<JunkCleanupItem> items;
    for (int i = 0; i < 1000; ++i)
        items.append(grouped(makeItem(QStringLiteral("i%1").arg(i), C::applicationCaches, 1000 + i),
                             QStringLiteral("group%1").arg(i)));
    ASSERT_NO_FATAL_FAILURE(scan(items));
    // Installed before the page is loaded, because the list makes its first rows during loading.
    GroupRowsMade made;
    ASSERT_NO_FATAL_FAILURE(load());
    ASSERT_TRUE(shows(QStringLiteral("User Cache Files"))) << shownTexts();
    // The group list makes the rows it shows, not one for each of the thousand groups.
    EXPECT_GT(made.count, 0);
    // A generous bound: it allows for rows made beyond the visible ones, yet a list that built a
    // row for every group would reach 1,000.
    EXPECT_LT(made.count, 100);
    // The time from a tick to the page drawn again, for the notes; no limit is asserted.
    QElapsedTimer timer;
    timer.start();
    constexpr int ticks = 20;
    for (int i = 0; i < ticks; ++i) {
        viewModel->toggleItem(QStringLiteral("i%1").arg(i));
        // Handles the work that the tick caused inside the measured time, so the figure covers the
        // page's reaction and not just the model's.
        QCoreApplication::processEvents();
    }
    std::cout << "[ junk tick ] " << double(timer.nsecsElapsed()) / 1e6 / ticks << " ms per tick over 1,000 groups\n";
    // All 1,000 items start out ticked and every tick hits a different one, so 20 toggles leave
    // 980.
    EXPECT_EQ(viewModel->selectedItemCount(), 1000 - ticks);
    EXPECT_TRUE(warnings_.text().empty()) << warnings_.text();
}

// The folder illustration in its three phases.
class PaperBallsFolderTest : public test::QmlPageTest {
protected:
    QQuickItem* find(const char* name) const
    {
        return test::findVisualItem(window->contentItem(), QString::fromLatin1(name));
    }
    // Read afresh on every call, as the label changes with the phase. It needs a loaded page that
    // has the illustration.
    QString label() const { return find("paperBalls")->property("accessibilityLabel").toString(); }
    // The scene of the phase before is gone once this returns.
    void setPhase(int phase)
    {
        window->setProperty("phase", phase);
        // processEvents() alone does not free objects waiting in deleteLater(), so their deletion
        // is sent first; otherwise find() could still return an item of the old scene.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    // The numbers that the gallery's phase property takes; they have to agree with the QML.
    static constexpr int idle = 0, scanning = 1, done = 2;
};

TEST_F(PaperBallsFolderTest, CategoryTilesScaleTheirCornerAndSymbolButNotTheirShadow)
{
    ASSERT_NO_FATAL_FAILURE(loadPage(QStringLiteral("JunkIconGallery.qml"), {}, true));
    struct Case {
        const char* icon;
        double radius, glyph;
        const char* symbol;
    };
    // Both sizes follow the same ratios: the corner is 0.24 of the side (32 gives 7.68, 44 gives
    // 10.56) and the symbol 0.42 (13.44 and 18.48). The shadow's radius and offset are the same
    // for both.
    for (const Case& c : {Case{"icon32", 7.68, 13.44, "gearshape.2"}, Case{"icon44", 10.56, 18.48, "trash"}}) {
        QQuickItem* icon = find(c.icon);
        ASSERT_NE(icon, nullptr) << c.icon;
        QQuickItem* tile = test::findVisualItem(icon, QStringLiteral("tile"));
        QQuickItem* shadow = test::findVisualItem(icon, QStringLiteral("tileShadow"));
        QQuickItem* symbol = test::findVisualItem(icon, QStringLiteral("tileSymbol"));
        ASSERT_TRUE(tile && shadow && symbol) << c.icon;
        EXPECT_NEAR(tile->property("radius").toDouble(), c.radius, 1e-9) << c.icon;
        EXPECT_NEAR(symbol->property("pointSize").toDouble(), c.glyph, 1e-9) << c.icon;
        EXPECT_EQ(symbol->property("name").toString(), QString::fromLatin1(c.symbol));
        EXPECT_EQ(shadow->property("radius").toDouble(), 4.0) << c.icon;
        EXPECT_EQ(shadow->property("offsetY").toDouble(), 3.0) << c.icon;
    }
    // The large size: the number and the unit after the last space, apart.
    QQuickItem* size = find("sizeText");
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(test::findVisualItem(size, QStringLiteral("sizeFigureNumber"))->property("text").toString(),
              QStringLiteral("1.23"));
    // The unit keeps the space in front of it, so the two parts put together give the full text
    // "1.23 GB".
    EXPECT_EQ(test::findVisualItem(size, QStringLiteral("sizeFigureUnit"))->property("text").toString(),
              QStringLiteral(" GB"));

    QQuickItem* dot = find("lookFirstDot");
    ASSERT_NE(dot, nullptr);
    QQuickItem* text = test::findVisualItem(dot, QStringLiteral("safetyText"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->property("text").toString(), QStringLiteral("Look first"));
    EXPECT_TRUE(warnings_.text().empty()) << warnings_.text();
}

TEST_F(PaperBallsFolderTest, EachPhaseHasItsSceneLabelAndMotion)
{
    ASSERT_NO_FATAL_FAILURE(loadPage(QStringLiteral("PaperBallsGallery.qml"), {}, false));
    EXPECT_EQ(label(), QStringLiteral("System Junk folder"));
    ASSERT_NE(find("card2"), nullptr);
    // Idle cards start 0.55 apart, beginning at 0, so they do not sway in step. While scanning the
    // step is 0.3 and the first card waits too, since the ball starts at 0.
    EXPECT_EQ(find("card0")->property("swayDelay").toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(find("card1")->property("swayDelay").toDouble(), 0.55);
    EXPECT_DOUBLE_EQ(find("card2")->property("swayDelay").toDouble(), 1.1);
    EXPECT_EQ(test::findVisualItems(window->contentItem(), QStringLiteral("sleepZ")).size(), 2);
    window->setProperty("idleTag", QStringLiteral("2 GB \u00B7 just now"));
    // The tag is added to the spoken label after a comma; without a tag the label is the plain
    // name checked above.
    EXPECT_EQ(label(), QStringLiteral("System Junk folder, 2 GB \u00B7 just now"));

    setPhase(scanning);
    EXPECT_EQ(label(), QStringLiteral("Looking for junk"));
    EXPECT_DOUBLE_EQ(find("card0")->property("swayDelay").toDouble(), 0.3);
    EXPECT_DOUBLE_EQ(find("card1")->property("swayDelay").toDouble(), 0.6);
    EXPECT_DOUBLE_EQ(find("card2")->property("swayDelay").toDouble(), 0.9);
    EXPECT_EQ(find("scanBall")->property("swayDelay").toDouble(), 0.0);
    EXPECT_TRUE(test::findVisualItems(window->contentItem(), QStringLiteral("sleepZ")).isEmpty());

    // Done tosses once; a new count changes the note only; done again after idle tosses again.
    window->setProperty("freedBytes", 2'000'000);
    setPhase(done);
    QQuickItem* scene = find("paperBallsDone");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(label(), QStringLiteral("2 MB freed"));
    // The toss runs from below 1 to exactly 1, where it stays, so 1.0 marks its end.
    ASSERT_TRUE(QTest::qWaitFor([&] { return scene->property("toss").toDouble() == 1.0; }, 5000));
    window->setProperty("freedBytes", 3'000'000);
    // The same pointer proves that the new amount did not rebuild the scene, which would have
    // started the toss again.
    EXPECT_EQ(find("paperBallsDone"), scene);
    EXPECT_EQ(scene->property("toss").toDouble(), 1.0);
    EXPECT_EQ(find("doneNote")->property("text").toString(), QStringLiteral("3 MB freed"));
    // Leaving the done phase destroys its scene, so the earlier pointer must not be used from here
    // on.
    setPhase(idle);
    setPhase(done);
    QQuickItem* again = find("paperBallsDone");
    ASSERT_NE(again, nullptr);
    EXPECT_LT(again->property("toss").toDouble(), 1.0) << "a fresh scene starts before its toss";
    ASSERT_TRUE(QTest::qWaitFor([&] { return again->property("toss").toDouble() == 1.0; }, 5000));
    EXPECT_TRUE(warnings_.text().empty()) << warnings_.text();
}

TEST_F(PaperBallsFolderTest, WithMotionReducedNothingMovesAndTheTossIsOver)
{
    ASSERT_NO_FATAL_FAILURE(
        loadPage(QStringLiteral("PaperBallsGallery.qml"), {{"idleTag", QStringLiteral("never checked")}}, true));
    EXPECT_TRUE(test::findVisualItems(window->contentItem(), QStringLiteral("sleepZ")).isEmpty());
    // A delay of -1 stands for no sway at all, as opposed to 0, which starts at once.
    EXPECT_EQ(find("card1")->property("swayDelay").toDouble(), -1.0);
    EXPECT_NE(find("idleTag"), nullptr);
    setPhase(done);
    // Read without waiting: with motion reduced the scene has to be created in its final position.
    EXPECT_EQ(find("paperBallsDone")->property("toss").toDouble(), 1.0);
    // No freed amount was set in this test, so the note shows the wording for zero.
    EXPECT_EQ(find("doneNote")->property("text").toString(), QStringLiteral("Zero KB freed"));
    EXPECT_TRUE(warnings_.text().empty()) << warnings_.text();
}

} // namespace
} // namespace corvane
