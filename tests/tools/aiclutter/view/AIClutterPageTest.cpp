/*
 * Tests the AI Clutter page in two ways: through its page model alone, and as QML loaded in a
 * window. Both kinds of test share a harness that builds a real view model over injected functions
 * for scanning, removal, open tools, free space and time. A test sets the harness fields, starts a
 * scan or a clean, and waits in the event loop for the state it expects. Workers read the found
 * items and open tools under a mutex, and two gates can hold them mid-scan or mid-clean so that a
 * passing state can be looked at.
 */
#include "tools/aiclutter/view/AIClutterPageModel.h"

#include "platform/concurrency/BackgroundPool.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/fs/ItemAttributes.h"
#include "support/Gate.h"
#include "support/PageWalk.h"
#include "support/QuickItemSearch.h"
#include "support/TemporaryDirectory.h"
#include "tools/aiclutter/AIClutterKindListModel.h"
#include "tools/aiclutter/view/AIClutterArt.h"
#include "tools/aiclutter/view/AIClutterIdleTag.h"
#include "tools/aiclutter/view/AIToolIcons.h"
#include "ui/QmlPageTest.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QSize>
#include <QStringList>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <utility>

// Pulls the statically built QML module into the test binary; without a reference like this the
// linker may drop it, and a page that imports the module would not load.
Q_IMPORT_QML_PLUGIN(Corvane_UI_RemovePlugin)

namespace corvane {
namespace {

using State = AIClutterViewModel::State;
using Control = AIClutterItemListModel::Control;
using Role = AIClutterItemListModel::Role;

// Sizes are decimal, so 3 * MB is 3'000'000 bytes and shows as "3 MB".
constexpr qint64 MB = 1'000'000;

// Builds one scanned item whose id comes from tool, kind and key. The tests address items by that
// id, so two items of the same tool and kind need different keys.
AIClutterItem item(AITool tool, AIClutterKind kind, const QString& key, qint64 bytes, bool held = false)
{
    AIClutterItem made;
    made.id = aiClutterItemIdentifier(tool, kind, key);
    made.tool = tool;
    made.kind = kind;
    made.title = key;
    made.bytes = bytes;
    made.isHeldOpen = held;
    // Nowhere, so a clean finds it already gone; `planted` gives it a file to remove.
    made.urls = {QStringLiteral("/nonexistent/corvane-test/") + key};
    // One identity for the one path above; `planted` replaces the two together so that they keep
    // matching.
    made.locationIdentities = {FileIdentity{}};
    return made;
}

// The three items land in three different sums of the desk: logs are ticked after a scan, the held
// cache counts as open, and the model waits for the user's decision.
const AIClutterItem logs = item(AITool::claude, AIClutterKind::logs, QStringLiteral("Logs"), 1'200'000);
const AIClutterItem windsurfCache =
    item(AITool::windsurf, AIClutterKind::caches, QStringLiteral("Caches"), 3 * MB, true);
const AIClutterItem model = item(AITool::lmStudio, AIClutterKind::models, QStringLiteral("org/model"), 50 * MB);

// The AI Clutter page over a view model whose scans return what the test gives and whose
// cleans remove nothing on disk.
class AIClutterPageHarness {
protected:
    // The old default locale is copied in the initializer list, before the body replaces it. The
    // expected texts, such as "1.2 MB" with its point, depend on this locale.
    AIClutterPageHarness()
        : saved(QLocale())
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    // The order matters. A test that stopped early may leave a worker waiting at a gate, so both
    // gates open first, or the wait for the pool would not end. The pool must be empty before the
    // members go, because the injected functions reach them through `this`.
    ~AIClutterPageHarness()
    {
        scanning.open();
        cleaning.open();
        corvane::backgroundPool().waitForDone();
        QLocale::setDefault(saved);
    }

    // The returned view model keeps functions that capture the harness, so it must not outlive it.
    // It does not scan by itself: a test calls `scan` when its fields are ready.
    std::unique_ptr<AIClutterViewModel> makeViewModel()
    {
        AIClutterViewModel::Environment environment;
        environment.home = scratch.path();
        environment.openTools = [this] {
            std::lock_guard lock(mutex);
            return openTools;
        };
        // The gate comes before the lock, so a held scan does not keep the mutex and a test can
        // still change `found`. The scan returns the items as they are once it has passed the
        // gate, and is counted at that point too.
        environment.runScan = [this](const AIClutterScanner&, const AIClutterScanner::Progress&, std::stop_token stop) {
            if (test::Gate* gate = scanGate.load())
                gate->wait(stop);
            ++scans;
            std::lock_guard lock(mutex);
            return found;
        };
        // No application is started again after a clean, and none is reported as running, whatever
        // the machine has open.
        environment.reopenApplications = [](const QList<QUrl>&) {};
        environment.runningApplications = [] { return RunningApplicationInstances{}; };
        AIClutterCleaner cleaner;
        cleaner.home = scratch.path();
        // Removal succeeds without touching the file. This wait takes no stop token, unlike the
        // one for scans, so a held clean goes on once its gate opens.
        cleaner.remove = [this](const RemovalTarget&, LFRemovalMethod) {
            if (test::Gate* gate = cleanGate.load())
                gate->wait();
        };
        // The field is read at each call, and a clean does not change it, so the figures before
        // and after a clean come out equal.
        cleaner.freeSpace = [this](const QString&) { return freeSpace; };
        environment.cleaner = cleaner;
        return std::make_unique<AIClutterViewModel>(std::move(environment));
    }

    // Both functions read or write the harness at the time of the call: moving `now` moves the
    // page's clock, and revealed paths are collected in a list instead of opening a file browser.
    AIClutterPageModel::Environment pageEnvironment()
    {
        return {[this] { return now; }, [this](const QStringList& paths) { revealed.append(paths); }};
    }

    // Waiting runs the event loop, so results that workers post to this thread can arrive. It
    // gives up after 10 seconds and returns false, which the callers assert on.
    [[nodiscard]] static bool becomes(const AIClutterViewModel& viewModel, State state)
    {
        return QTest::qWaitFor([&] { return viewModel.stateCase() == state; }, 10000);
    }

    // The items, each over one file of its own planted in a place AI tools fill, as scanned.
    QList<AIClutterItem> planted(QList<AIClutterItem> items) const
    {
        // The list was taken by value, so the caller's items, among them the shared constants,
        // keep their path that does not exist.
        for (AIClutterItem& made : items) {
            // An id may hold a slash, as the key "org/model" does, and a slash in the file name
            // would ask for a subfolder.
            QString name = made.id;
            name.replace(QLatin1Char('/'), QLatin1Char('_'));
            const QString path =
                scratch.writeFile(QStringLiteral("Library/Caches/com.openai.chat/") + name, QByteArray("scanned"));
            ItemAttributes attributes;
            // The identity is read from the file just written, so the item describes the very file
            // a clean will find at that path.
            EXPECT_EQ(readItemAttributes(QFile::encodeName(path).constData(), &attributes), 0);
            made.urls = {path};
            made.locationIdentities = {attributes.identity};
        }
        return items;
    }

    // A view model showing a scan of `items`, and its page.
    void showScan(const QList<AIClutterItem>& items)
    {
        // Written without the lock because the view model, whose workers read it, does not exist
        // yet.
        found = items;
        viewModel = makeViewModel();
        // The page is attached before the scan starts, so it sees the change to Ready and records
        // it. The defaults go in before the view model for the same reason.
        page = std::make_unique<AIClutterPageModel>(pageEnvironment());
        page->setDefaults(&pageDefaults);
        page->setViewModel(viewModel.get());
        // Checks the list model's signals and indexes on each change from here on, and aborts the
        // run when the model breaks the rules of QAbstractItemModel.
        shownTester = std::make_unique<QAbstractItemModelTester>(page->shownItems(),
                                                                 QAbstractItemModelTester::FailureReportingMode::Fatal);
        viewModel->scan();
        // A fatal assertion returns from the function it stands in, which is why this helper
        // returns void.
        ASSERT_TRUE(becomes(*viewModel, State::Ready));
    }

    // Reads a cell as a QML delegate would, through the role number. The rows are those of the
    // kind the page shows now, so call `focus` first.
    QVariant shownRole(int row, Role role) const
    {
        return page->shownItems()->data(page->shownItems()->index(row), int(role));
    }
    // Finds the row by its kind rather than by position, so the order of kinds does not matter to
    // the caller. Booleans come back as "true" or "false", and a kind without a row gives an empty
    // string.
    QString kindRowText(AIClutterKind kind, AIClutterKindListModel::Role role) const
    {
        const AIClutterKindListModel* kinds = viewModel->kindModel();
        for (int row = 0; row < kinds->rowCount(); ++row) {
            const QModelIndex index = kinds->index(row);
            // The cast relies on both enums numbering the kinds alike.
            if (kinds->data(index, int(AIClutterKindListModel::Role::kind)).value<AIClutterViewModel::Kind>()
                == static_cast<AIClutterViewModel::Kind>(kind))
                return kinds->data(index, int(role)).toString();
        }
        return {};
    }

    // Where scans and cleans wait, when set; declared first, so they outlive the workers.
    test::Gate scanning;
    test::Gate cleaning;
    // Atomic because the test thread sets them while workers read them. Null means nothing waits.
    std::atomic<test::Gate*> scanGate = nullptr;
    std::atomic<test::Gate*> cleanGate = nullptr;
    QLocale saved;
    test::TemporaryDirectory scratch;
    // Built from a path inside `scratch`, so it must be declared after it. Each test starts with
    // its own defaults file.
    UserDefaults pageDefaults{scratch.filePath("page-defaults.plist")};
    // Guards `found` and `openTools`. A test takes it to change them once a view model exists.
    std::mutex mutex;
    QList<AIClutterItem> found;
    QSet<AITool> openTools;
    // Counts scans that passed the gate, which lets a test prove that no further scan ran.
    std::atomic<int> scans = 0;
    // An empty optional means the free space cannot be read, which differs from 0 bytes free.
    std::optional<qint64> freeSpace = 7 * MB;
    // A fixed moment in UTC, so recorded dates and "just now" do not depend on the real clock or
    // time zone.
    QDateTime now = QDateTime(QDate(2026, 3, 2), QTime(10, 0), Qt::UTC);
    QStringList revealed;
    // The page holds a plain pointer to the view model and the tester watches the page's list.
    // Members are destroyed in reverse order, so the tester goes first, then the page, then the
    // view model.
    std::unique_ptr<AIClutterViewModel> viewModel;
    std::unique_ptr<AIClutterPageModel> page;
    std::unique_ptr<QAbstractItemModelTester> shownTester;
};

class AIClutterPageTest : public ::testing::Test, protected AIClutterPageHarness {};

TEST_F(AIClutterPageTest, TheDeskSumsWhatIsTickedOpenAndUndecided)
{
    showScan({logs, windsurfCache, model});

    // The part that rebuilds itself is logs plus caches, 1.2 + 3 = 4.2 MB. The held cache counts
    // here although it is not ticked, while the 50 MB model does not.
    EXPECT_EQ(page->foundCaption(), QStringLiteral("in 3 AI tools \u00B7 4.2 MB of it rebuilds itself"));
    EXPECT_EQ(page->foundNote(), QStringLiteral("1.2 MB in one click"));
    EXPECT_EQ(page->tickedBytes(), 1'200'000);
    EXPECT_EQ(page->toolIsOpenBytes(), 3 * MB);
    EXPECT_EQ(page->yourCallBytes(), 50 * MB);
    EXPECT_EQ(page->actionSizeText() + page->actionCountText(), QStringLiteral("1.2 MB selected \u00B7 1 item"));

    // Ticking the open cache to clean once Windsurf quits moves it to Ticked.
    viewModel->toggleQuit(windsurfCache.id);
    // The 3 MB leave the open sum as they join the ticked one: 1'200'000 + 3'000'000 = 4'200'000.
    // The undecided 50 MB stay as they were.
    EXPECT_EQ(page->tickedBytes(), 4'200'000);
    EXPECT_EQ(page->toolIsOpenBytes(), 0);
    EXPECT_EQ(page->yourCallBytes(), 50 * MB);
    EXPECT_EQ(page->foundNote(), QStringLiteral("4.2 MB in one click"));
    EXPECT_EQ(page->actionSizeText() + page->actionCountText(), QStringLiteral("4.2 MB selected \u00B7 2 items"));
    EXPECT_EQ(page->cleanTitle(), QStringLiteral("Clean 4.2 MB"));

    // Nothing ticked: no note, and nothing to clean.
    viewModel->toggleQuit(windsurfCache.id);
    // The second `toggleQuit` above took back the first, so unticking the logs leaves both ticked
    // sums at 0.
    viewModel->toggle(logs.id);
    EXPECT_FALSE(page->hasFoundNote());
    EXPECT_EQ(page->actionSizeText() + page->actionCountText(), QStringLiteral("Zero KB selected \u00B7 0 items"));
    EXPECT_EQ(page->cleanTitle(), QStringLiteral("Clean"));
    // With nothing ticked the request must be ignored, not answered with a dialog about 0 items.
    page->requestRemoval();
    EXPECT_FALSE(page->removal()->isPresented());
}

TEST_F(AIClutterPageTest, HeldItemsShowALockOrACheckboxWithTheirTagAndNote)
{
    // A held cache of a tool the page does not offer to quit. Beside Windsurf's it shows the two
    // ways a held row can look.
    const AIClutterItem claudeCodeCache =
        item(AITool::claudeCode, AIClutterKind::caches, QStringLiteral("Code caches"), 2 * MB, true);
    showScan({logs, windsurfCache, claudeCodeCache});

    // Every cache is held: the kind has a lock, not a checkbox.
    EXPECT_FALSE(viewModel->hasSelectableItems(AIClutterKind::caches));
    // The view model knows this as well, but the page draws from the list's role, so both are
    // checked.
    EXPECT_EQ(kindRowText(AIClutterKind::caches, AIClutterKindListModel::Role::hasSelectableItems),
              QStringLiteral("false"));
    EXPECT_EQ(kindRowText(AIClutterKind::caches, AIClutterKindListModel::Role::sectionTitle),
              QStringLiteral("Rebuilds itself"));

    // From here `shownItems` lists the caches alone: the 3 MB one in row 0 and the 2 MB one in row
    // 1.
    page->focus(AIClutterViewModel::Kind::Caches);
    ASSERT_EQ(page->shownItems()->rowCount(), 2);
    const struct {
        int row;
        QString id;
        Control control;
        QString label;
        QString note;
    } rows[] = {
        {0, windsurfCache.id, Control::QuitCheckbox, QStringLiteral("Quit Windsurf and clean Caches"), QString()},
        {1, claudeCodeCache.id, Control::Lock, QString(), QStringLiteral("Quit Claude Code, then it unlocks here")},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(shownRole(row.row, Role::itemId).toString(), row.id);
        EXPECT_EQ(shownRole(row.row, Role::control).value<Control>(), row.control) << row.row;
        EXPECT_EQ(shownRole(row.row, Role::controlLabel).toString(), row.label) << row.row;
        EXPECT_EQ(shownRole(row.row, Role::heldNote).toString(), row.note) << row.row;
    }
    // Quit-ticking swaps the tag and changes neither the note nor the pane's ticked figure.
    viewModel->toggleQuit(windsurfCache.id);
    EXPECT_TRUE(shownRole(0, Role::isQuitTicked).toBool());
    // The pane counts plain ticks and leaves out the quit tick, so it stays at zero, while the
    // total is 3 + 2 = 5 MB. The desk's ticked sum does count quit ticks, as the test above shows.
    EXPECT_EQ(page->shownTickedText(), QStringLiteral("Zero KB"));
    EXPECT_EQ(page->shownTotalText(), QStringLiteral("of 5 MB ticked"));

    page->focus(AIClutterViewModel::Kind::Logs);
    ASSERT_EQ(page->shownItems()->rowCount(), 1);
    EXPECT_EQ(shownRole(0, Role::control).value<Control>(), Control::IncludeCheckbox);
    EXPECT_EQ(shownRole(0, Role::controlLabel).toString(), QStringLiteral("Include Claude Logs"));
    EXPECT_EQ(page->shownTickedText(), QStringLiteral("1.2 MB"));

    // The path makes the whole trip: from the item through the row's role, back into the page, and
    // out through the injected reveal function.
    page->reveal(shownRole(0, Role::path).toString());
    EXPECT_EQ(revealed, QStringList{logs.urls.first()});
}

TEST_F(AIClutterPageTest, ThePermanentCleanShowsTheReceiptAndReviewReturnsToTheFirstKindLeft)
{
    freeSpace = std::nullopt; // neither figure can be read
    // Of the two only the logs are ticked, so the clean empties their kind and leaves the model
    // for the review.
    showScan(planted({logs, model}));
    page->focus(AIClutterViewModel::Kind::Logs);

    page->requestRemoval();
    ASSERT_TRUE(page->removal()->isPresented());
    // The dialog belongs to the removal object and is there once a removal has been requested, so
    // `isPresented` is asserted first.
    LFRemoveDialog* dialog = page->removal()->dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->content().title, QStringLiteral("Remove 1 item?"));
    EXPECT_EQ(dialog->content().detail, QStringLiteral("From 1 AI tool"));
    EXPECT_EQ(dialog->content().bytes, 1'200'000);
    EXPECT_TRUE(dialog->content().heldApps.isEmpty());
    // The dialog offers no Trash: it can only delete.
    EXPECT_TRUE(dialog->isMethodFixed());
    EXPECT_EQ(dialog->effectiveMethod(), LFRemovalMethod::deletePermanently);

    // Confirming closes the dialog at once, while the clean goes on in the background; hence the
    // plain check first and the wait after it.
    dialog->confirm();
    EXPECT_FALSE(page->removal()->isPresented());
    ASSERT_TRUE(becomes(*viewModel, State::Completed));
    EXPECT_EQ(page->phase(), QStringLiteral("Completed"));
    EXPECT_EQ(viewModel->removalMethod(), AIClutterViewModel::RemovalMethod::DeletePermanently);
    EXPECT_EQ(page->receiptDetail(), QStringLiteral("freed and available right away"));
    // Absent figures stay absent, never 0.
    EXPECT_FALSE(page->showsFreeBefore());
    EXPECT_FALSE(page->showsFreeAfter());
    EXPECT_TRUE(page->offersReviewRemaining());

    viewModel->reviewRemaining();
    EXPECT_EQ(page->phase(), QStringLiteral("Ready"));
    // The focus still names Logs, which has no items left, so the page shows Models instead. The
    // chosen kind and the shown kind are two values, and the fallback does not overwrite the
    // choice.
    EXPECT_EQ(page->shownKind(), AIClutterViewModel::Kind::Models);
    EXPECT_EQ(page->focusedKind(), AIClutterViewModel::Kind::Logs);
}

TEST_F(AIClutterPageTest, ThePermanentCleanShowsTheFreeSpaceTheReceiptHolds)
{
    showScan(planted({logs}));
    page->requestRemoval();
    page->removal()->dialog()->confirm();
    ASSERT_TRUE(becomes(*viewModel, State::Completed));
    EXPECT_TRUE(page->showsFreeBefore());
    EXPECT_TRUE(page->showsFreeAfter());
    // Both figures are 7 MB because the injected reading is constant; the test is about the
    // figures being present, not about their difference.
    EXPECT_EQ(viewModel->freeBefore(), 7 * MB);
    EXPECT_EQ(viewModel->freeAfter(), 7 * MB);
    // Nothing left: only "Start over".
    EXPECT_FALSE(page->offersReviewRemaining());
}

TEST_F(AIClutterPageTest, EveryChangeToReadyRecordsTheLastScanButOpeningThePageDoesNot)
{
    const QString dateKey = QLatin1String(AIClutterFolder::kLastScanDateKey);
    const QString bytesKey = QLatin1String(AIClutterFolder::kLastScanBytesKey);

    // A result already shown when the page opens writes nothing.
    found = {logs, model};
    viewModel = makeViewModel();
    viewModel->scan();
    ASSERT_TRUE(becomes(*viewModel, State::Ready));
    // The page is made after the scan has ended, so it meets a result instead of seeing the change
    // to Ready.
    page = std::make_unique<AIClutterPageModel>(pageEnvironment());
    page->setDefaults(&pageDefaults);
    page->setViewModel(viewModel.get());
    EXPECT_FALSE(pageDefaults.contains(dateKey));
    EXPECT_FALSE(pageDefaults.contains(bytesKey));
    EXPECT_EQ(page->idleTag(), QStringLiteral("never checked"));

    // A scan that finds nothing records 0 bytes and the moment.
    {
        // A view model exists now and its workers may read the list, so the change is made under
        // the lock.
        std::lock_guard lock(mutex);
        found = {};
    }
    viewModel->scan();
    ASSERT_TRUE(becomes(*viewModel, State::Ready));
    EXPECT_EQ(viewModel->itemCount(), 0);
    // An empty result is recorded too, and replaces what an earlier scan left.
    EXPECT_EQ(pageDefaults.doubleValue(bytesKey), 0.0);
    EXPECT_EQ(pageDefaults.dateValue(dateKey), now);

    {
        std::lock_guard lock(mutex);
        found = {logs, model};
    }
    // Moved on by a minute so that the second record can be told from the first.
    now = now.addSecs(60);
    viewModel->scan();
    ASSERT_TRUE(becomes(*viewModel, State::Ready));
    // All found bytes count, ticked or not: 1'200'000 + 50'000'000 = 51'200'000.
    EXPECT_EQ(pageDefaults.doubleValue(bytesKey), double(51'200'000));
    EXPECT_EQ(pageDefaults.dateValue(dateKey), now);
    viewModel->startOver();
    // The tag measures age against the page's clock, which still stands at the recorded moment.
    EXPECT_EQ(page->idleTag(), QStringLiteral("51.2 MB \u00B7 just now"));
}

TEST_F(AIClutterPageTest, AQuitApplicationUnlocksTheItemsItsToolHeld)
{
    openTools = {AITool::windsurf};
    showScan({logs, windsurfCache});
    // The baseline is taken after the first scan, so the comparison below counts only what the
    // terminated application causes.
    const int scansBefore = scans;

    // Windsurf is still open: nothing to look at again.
    page->applicationTerminated();
    // A scan wrongly started would run in the pool and report through the event loop; both are
    // drained so that it would be counted before the check.
    corvane::backgroundPool().waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(scans, scansBefore);

    // The same id with the hold lifted, so the page meets a known item that has changed, not a new
    // one.
    AIClutterItem freed = windsurfCache;
    freed.isHeldOpen = false;
    {
        std::lock_guard lock(mutex);
        // The tool closing and its cache being free change under one lock, as one event.
        openTools = {};
        found = {logs, freed};
    }
    page->applicationTerminated();
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewModel->heldOpenBytes() == 0; }, 10000));
    // A cache rebuilds itself, so once free it is ticked.
    EXPECT_TRUE(viewModel->selected().contains(windsurfCache.id));
    // The logs' 1.2 MB and the freed 3 MB, with no click in between.
    EXPECT_EQ(page->tickedBytes(), 4'200'000);
}

QStringList textsIn(QQuickItem* item)
{
    return test::visibleTexts(item);
}

// The page itself, loaded offscreen in each of its states.
class AIClutterPageViewTest : public test::QmlPageTest, protected AIClutterPageHarness {
protected:
    // The page goes first, since its pictures draw through the shared art. The shared pointer is
    // cleared next, before the `art` member it points to is destroyed.
    void TearDown() override
    {
        QmlPageTest::TearDown();
        AIClutterArt::setSharedInstance(nullptr);
    }

    // The view model must exist before this call and outlive the loaded page, which gets it as a
    // plain pointer. Motion is reduced by default, so that tests about content need not wait for
    // transitions.
    void load(bool reduceMotion = true)
    {
        AIClutterArt::setSharedInstance(&art);
        loadPage(QStringLiteral("AIClutterPageGallery.qml"),
                 {{"viewModel", QVariant::fromValue<QObject*>(viewModel.get())},
                  {"defaults", QVariant::fromValue<QObject*>(&pageDefaults)}},
                 reduceMotion);
    }

    // The named item, once the page shows it.
    QQuickItem* shownItem(const char* name)
    {
        QQuickItem* found = nullptr;
        const bool shown = QTest::qWaitFor(
            [&] {
                found = test::findVisualItem(window->contentItem(), QString::fromLatin1(name));
                return found && found->isVisible();
            },
            10000);
        return shown ? found : nullptr;
    }

    // Whether the page comes to show the text, in a visible item.
    [[nodiscard]] bool shows(const QString& text)
    {
        return QTest::qWaitFor([&] { return textsIn(window->contentItem()).contains(text); }, 10000);
    }
    std::string shownTexts() const { return textsIn(window->contentItem()).join(QStringLiteral(" | ")).toStdString(); }

    // No application is ever found and the badges are fixed, so the page looks the same whatever
    // is installed. The art is built from the icons, so the icons are declared first.
    AIToolIcons icons{[](const QString&) { return std::nullopt; }, [](const QString&) { return QImage(); }};
    AIClutterArt art{icons, [] { return QList<AIToolMarks::Badge>(3, AIToolMarks::Badge{QStringLiteral("AI"), {}}); }};
};

// With motion, so every page change runs its transition: idle, scanning, ready, cleaning and
// done each show without one warning, binding loop or script error.
TEST_F(AIClutterPageViewTest, EveryStateShowsItsPageWithoutWarnings)
{
    found = planted({logs, model});
    viewModel = makeViewModel();
    // Loaded before the first scan, so that the idle page shows too and later changes happen on a
    // living page.
    ASSERT_NO_FATAL_FAILURE(load(false));
    EXPECT_TRUE(shows(QStringLiteral("Scan for AI clutter"))) << shownTexts();

    // Set before the scan starts; otherwise the scan could end before the scanning page was looked
    // at.
    scanGate = &scanning;
    viewModel->scan();
    ASSERT_TRUE(becomes(*viewModel, State::Scanning));
    EXPECT_NE(shownItem("aiClutterScanningHero"), nullptr) << shownTexts();
    scanning.open();
    ASSERT_TRUE(becomes(*viewModel, State::Ready));
    for (const char* text :
         {"Logs", "Local models", "Rebuilds itself", "Your call", "Claude \u00B7 Logs", "Clean 1.2 MB"})
        EXPECT_TRUE(shows(QString::fromUtf8(text))) << text << ": " << shownTexts();
    // Its dialog only deletes for good, so the action bar offers no choice of the Trash.
    EXPECT_TRUE(
        shows(QStringLiteral("Deleted right away, so the space is free now. Caches and logs come back on "
                             "their own; sessions and models don\u2019t.")))
        << shownTexts();
    // The texts are joined so that the phrase is also found inside a longer label.
    EXPECT_FALSE(textsIn(window->contentItem()).join(u' ').contains(QStringLiteral("Move to Trash")));

    // The clean takes the only ticked item: its kind leaves the desk as the done page comes.
    cleanGate = &cleaning;
    // Called on the view model directly, so the dialog plays no part here.
    viewModel->clean(LFRemovalMethod::deletePermanently);
    ASSERT_TRUE(becomes(*viewModel, State::Cleaning));
    EXPECT_NE(shownItem("deskDetailPane"), nullptr);
    cleaning.open();
    ASSERT_TRUE(becomes(*viewModel, State::Completed));
    EXPECT_TRUE(shows(QStringLiteral("Review what\u2019s left"))) << shownTexts();

    viewModel->startOver();
    {
        std::lock_guard lock(mutex);
        found = {};
    }
    // The scan gate is still set but already open, so this scan passes without waiting.
    viewModel->scan();
    ASSERT_TRUE(becomes(*viewModel, State::Ready));
    EXPECT_TRUE(shows(QStringLiteral("No AI clutter found"))) << shownTexts();
    EXPECT_TRUE(shows(QStringLiteral("Start over"))) << shownTexts();
    // The empty result has no page header.
    EXPECT_FALSE(
        textsIn(window->contentItem()).contains(QStringLiteral("Caches \u00B7 Sessions \u00B7 Models \u00B7 Logs")));
    // Checked last, because the warnings of every page and transition above add up in it.
    EXPECT_TRUE(warnings_.text().empty()) << warnings_.text();
}

// The page a clean of the ticked item leaves, as a user meets it at both window sizes: the art,
// its rings, "Start over" and "Review what's left" whole, nothing cut or out of Tab's reach.
TEST_F(AIClutterPageViewTest, PageWalkTheDonePageAtBothWindowSizes)
{
    // Collected over both sizes and reported together, so a failure at the first size does not
    // hide those at the second.
    QStringList faults;
    for (const QSize size : test::PageWalk::windowSizes()) {
        {
            std::lock_guard lock(mutex);
            found = planted({logs, model});
        }
        viewModel = makeViewModel();
        viewModel->scan();
        ASSERT_TRUE(becomes(*viewModel, State::Ready));
        viewModel->clean(LFRemovalMethod::deletePermanently);
        ASSERT_TRUE(becomes(*viewModel, State::Completed));
        // The clean has already ended, so the page opens straight on its done state.
        ASSERT_NO_FATAL_FAILURE(load());
        window->resize(test::PageWalk::pageArea(size));
        ASSERT_NE(shownItem("aiClutterDone"), nullptr) << shownTexts();
        // Once its rows have risen into place.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const QQuickItem* row = test::findVisualItem(window->contentItem(), QStringLiteral("doneButtonsRow"));
                return row && row->property("rise").toReal() >= 1;
            },
            10000));
        QCoreApplication::processEvents();
        test::PageWalk walk(*window, window->contentItem());
        walk.keepMenuCornerFree();
        faults << walk.faults(QStringLiteral("aiclutter-done-%1x%2").arg(size.width()).arg(size.height()));
        // The engine goes first, since its page still refers to the view model. The next size then
        // starts with a fresh pair.
        engine.reset();
        viewModel.reset();
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(warnings_.text().empty()) << warnings_.text();
}

// A kind with more items than its pane shows, as a user meets it at both window sizes: the pane
// scrolls with its bar shown, and the bar covers no size or button of the rows beside it.
TEST_F(AIClutterPageViewTest, PageWalkKindsThatScrollAtBothWindowSizes)
{
    QList<AIClutterItem> many;
    for (int index = 0; index < 14; ++index) {
        const QString name = QStringLiteral("org/model-%1").arg(index);
        // Qualified, because the fixture has a member `item` that finds QML items by name and
        // hides the free function.
        many.append(corvane::item(AITool::lmStudio, AIClutterKind::models, name, (10 + index) * MB + 850'000));
        many.append(corvane::item(AITool::claudeCode, AIClutterKind::sessions, QStringLiteral("Session %1").arg(index),
                                  3 * MB + 400'000 + index));
    }
    QStringList faults;
    for (const QSize size : test::PageWalk::windowSizes()) {
        {
            std::lock_guard lock(mutex);
            found = many;
        }
        viewModel = makeViewModel();
        viewModel->scan();
        ASSERT_TRUE(becomes(*viewModel, State::Ready));
        ASSERT_NO_FATAL_FAILURE(load());
        window->resize(test::PageWalk::pageArea(size));
        // The gallery makes its own page model, so the harness's `page` stays null in the loaded
        // tests. The one in use is read from the QML item.
        auto* shownPage = item("aiClutterView")->property("page").value<AIClutterPageModel*>();
        ASSERT_NE(shownPage, nullptr);
        for (const auto& [kind, name] : {std::pair{AIClutterViewModel::Kind::Models, "models"},
                                         std::pair{AIClutterViewModel::Kind::Sessions, "sessions"}}) {
            // One loaded window serves both kinds, so the second walk also covers a pane that was
            // filled before.
            shownPage->focus(kind);
            ASSERT_NE(shownItem("paneItems"), nullptr) << shownTexts();
            QCoreApplication::processEvents();
            test::PageWalk walk(*window, window->contentItem());
            walk.keepMenuCornerFree();
            faults << walk.faults(
                QStringLiteral("aiclutter-%1-%2x%3").arg(QLatin1String(name)).arg(size.width()).arg(size.height()));
        }
        engine.reset();
        viewModel.reset();
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(warnings_.text().empty()) << warnings_.text();
}

// A move between phases builds the page of the new phase only: no desk or empty page is made
// for a move and torn down again at once (hidden, then freed later).
TEST_F(AIClutterPageViewTest, AMoveBetweenPhasesMakesNoDeskOnlyToTearItDown)
{
    found = planted({logs, model});
    viewModel = makeViewModel();
    ASSERT_NO_FATAL_FAILURE(load());
    auto* page = item("aiClutterView")->property("page").value<AIClutterPageModel*>();
    ASSERT_NE(page, nullptr);
    // A page that was made and dropped stays in the item tree, hidden, until it is freed later.
    // Counting hidden desks and empty pages at the moment of a move therefore reveals needless
    // ones.
    const auto tornDown = [&] {
        qsizetype hidden = 0;
        for (const char* name : {"aiClutterDesk", "aiClutterEmpty"}) {
            const QList<QQuickItem*> made = test::findVisualItems(window->contentItem(), QString::fromLatin1(name));
            hidden +=
                std::count_if(made.cbegin(), made.cend(), [](const QQuickItem* made) { return !made->isVisible(); });
        }
        return hidden;
    };
    QStringList moves;
    QString last = page->phase();
    QObject::connect(page, &AIClutterPageModel::stateChanged, page, [&] {
        // The signal also comes for changes that keep the phase, and those are not moves.
        if (page->phase() == last)
            return;
        last = page->phase();
        moves.append(last + QStringLiteral(":") + QString::number(tornDown()));
    });

    viewModel->scan();
    ASSERT_TRUE(becomes(*viewModel, State::Ready));
    viewModel->clean(LFRemovalMethod::deletePermanently);
    ASSERT_TRUE(becomes(*viewModel, State::Completed));
    // The desk gone once it faded out, so the next move starts from the done page alone.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return test::findVisualItems(window->contentItem(), QStringLiteral("aiClutterDesk")).isEmpty(); },
        10000));
    viewModel->startOver();
    // Each entry is the new phase and the hidden pages counted at that moment. Cleaning has no
    // entry because the phase does not change when the clean starts. Idle is there without a wait,
    // so `startOver` moves at once.
    EXPECT_EQ(moves,
              QStringList({QStringLiteral("Scanning:0"), QStringLiteral("Ready:0"), QStringLiteral("Completed:0"),
                           QStringLiteral("Idle:0")}));
}

// The desk keeps one pane for every kind: a kind chosen after another one scrolled shows its
// items from the top, in the same pane.
TEST_F(AIClutterPageViewTest, AnotherKindShowsItsItemsFromTheTop)
{
    QList<AIClutterItem> many;
    for (int index = 0; index < 30; ++index) {
        many.append(corvane::item(AITool::lmStudio, AIClutterKind::models, QStringLiteral("org/model-%1").arg(index),
                                  (10 + index) * MB));
        many.append(corvane::item(AITool::claudeCode, AIClutterKind::sessions, QStringLiteral("Session %1").arg(index),
                                  3 * MB + index));
    }
    found = many;
    viewModel = makeViewModel();
    viewModel->scan();
    ASSERT_TRUE(becomes(*viewModel, State::Ready));
    ASSERT_NO_FATAL_FAILURE(load());
    auto* page = item("aiClutterView")->property("page").value<AIClutterPageModel*>();
    ASSERT_NE(page, nullptr);
    page->focus(AIClutterViewModel::Kind::Models);
    QCoreApplication::processEvents();
    QQuickItem* pane = shownItem("deskDetailPane");
    ASSERT_NE(pane, nullptr);
    QQuickItem* list = test::findVisualItem(pane, QStringLiteral("paneItems"));
    ASSERT_NE(list, nullptr);
    // The lowest scroll position: the height of all rows less the visible height. The check that
    // follows makes sure there is a real distance to come back from.
    const qreal bottom = list->property("contentHeight").toReal() - list->height();
    ASSERT_GT(bottom, 100) << "the models scroll";
    list->setProperty("contentY", bottom);

    page->focus(AIClutterViewModel::Kind::Sessions);
    QCoreApplication::processEvents();
    // The same pointer as before proves the pane was reused, not built again at its top.
    EXPECT_EQ(shownItem("deskDetailPane"), pane);
    // The top of a Qt Quick list view is its `originY`, which need not be 0.
    EXPECT_EQ(list->property("contentY").toReal(), list->property("originY").toReal()) << "from the top";
    EXPECT_TRUE(shows(QStringLiteral("Claude Code \u00B7 Session 29"))) << shownTexts();
    EXPECT_TRUE(warnings_.text().empty()) << warnings_.text();
}

// Kinds of more or fewer items take the pane's rows in place rather than through a reset, so the
// pane keeps the rows it made, and each shows the kind's own items.
TEST_F(AIClutterPageViewTest, AnotherKindRefillsThePanesRows)
{
    QList<AIClutterItem> many;
    for (int index = 0; index < 30; ++index)
        many.append(corvane::item(AITool::lmStudio, AIClutterKind::models, QStringLiteral("org/model-%1").arg(index),
                                  (10 + index) * MB));
    for (int index = 0; index < 3; ++index)
        many.append(corvane::item(AITool::claudeCode, AIClutterKind::sessions, QStringLiteral("Session %1").arg(index),
                                  3 * MB + index));
    found = many;
    viewModel = makeViewModel();
    viewModel->scan();
    ASSERT_TRUE(becomes(*viewModel, State::Ready));
    ASSERT_NO_FATAL_FAILURE(load());
    auto* page = item("aiClutterView")->property("page").value<AIClutterPageModel*>();
    ASSERT_NE(page, nullptr);
    // Attached before the first `focus`, so each change of kind below is watched.
    QSignalSpy resets(page->shownItems(), &QAbstractItemModel::modelReset);
    // The rows go from 30 to 3 and back to 30, which covers both removing and adding rows. Each
    // `shown` text names the largest item of its kind.
    const struct {
        AIClutterViewModel::Kind kind;
        int rows;
        QString shown;
    } picks[] = {
        {AIClutterViewModel::Kind::Models, 30, QStringLiteral("LM Studio \u00B7 org/model-29")},
        {AIClutterViewModel::Kind::Sessions, 3, QStringLiteral("Claude Code \u00B7 Session 2")},
        {AIClutterViewModel::Kind::Models, 30, QStringLiteral("LM Studio \u00B7 org/model-29")},
    };
    for (const auto& pick : picks) {
        page->focus(pick.kind);
        QCoreApplication::processEvents();
        EXPECT_EQ(page->shownItems()->rowCount(), pick.rows);
        EXPECT_TRUE(shows(pick.shown)) << shownTexts();
    }
    EXPECT_EQ(resets.count(), 0);
    EXPECT_TRUE(warnings_.text().empty()) << warnings_.text();
}

TEST_F(AIClutterPageViewTest, APaneWhosePageIsGoneShowsItsEmptyFormWithoutErrors)
{
    found = {logs, model};
    viewModel = makeViewModel();
    ASSERT_NO_FATAL_FAILURE(load());
    viewModel->scan();
    ASSERT_TRUE(becomes(*viewModel, State::Ready));
    QQuickItem* pane = shownItem("deskDetailPane");
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(shows(QStringLiteral("Claude \u00B7 Logs"))) << shownTexts();

    // As when the desk that made it goes away after a clean.
    ASSERT_TRUE(pane->setProperty("page", QVariant::fromValue<AIClutterPageModel*>(nullptr)));
    ASSERT_TRUE(pane->setProperty("viewModel", QVariant::fromValue<AIClutterViewModel*>(nullptr)));
    QCoreApplication::processEvents();
    QQuickItem* header = test::findVisualItem(pane, QStringLiteral("paneHeader"));
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->property("title").toString(), QString());
    QQuickItem* items = test::findVisualItem(pane, QStringLiteral("paneItems"));
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->property("count").toInt(), 0);
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

} // namespace
} // namespace corvane
