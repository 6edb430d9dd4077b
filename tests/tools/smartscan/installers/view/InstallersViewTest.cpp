#include "platform/concurrency/BackgroundPool.h"
#include "support/ManualAnimationClock.h"
#include "support/PageWalk.h"
#include "tools/smartscan/installers/InstallersTestSupport.h"
#include "tools/smartscan/installers/InstallersViewModel.h"
#include "tools/smartscan/installers/view/InstallersRemoveConfirmation.h"
#include "ui/QmlPageTest.h"
#include "ui/remove/LFRemovePresentation.h"

#include <QDir>
#include <QImage>
#include <QLocale>
#include <QSignalSpy>
#include <QSize>
#include <QStringList>
#include <QTimeZone>
#include <QtMath>
#include <QtQml/qqmlextensionplugin.h>

#include <atomic>
#include <future>
#include <mutex>

// A statically linked QML module is kept by the linker and registered only if its plugin class is
// referenced. Without these lines the page's imports could fail at load time.
Q_IMPORT_QML_PLUGIN(Corvane_UIPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_UI_RemovePlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_InstallersPlugin)

using namespace corvane;
using corvane::test::finishes;
using corvane::test::installer;
using corvane::test::ManualAnimationClock;

namespace {

using State = InstallersViewModel::State;

// Limits the wait for one state change, not for a whole test; see reaches().
constexpr int waitMs = test::installersWaitMs;
const QString home = test::installersHome();

// The last argument is the number of copies, which the page shows in the tag as "2 copies". Both
// files carry 2 because they belong to the same app.
const QList<InstallerFile> installedOnly{
    installer(QStringLiteral("Downloads/Inkwell-2.3.dmg"), 120'000'000, QStringLiteral("Inkwell"), 2),
    installer(QStringLiteral("Downloads/Old/Inkwell-2.3.dmg"), 100'000'000, QStringLiteral("Inkwell"), 2),
};
// One file with an app name and one without, so each of the two sections gets one row. The view
// model ticks only the named one by itself, so an untouched selection is 120,000,000 bytes and a
// removal leaves Desktop/Other.pkg behind.
const QList<InstallerFile> mixed{
    installer(QStringLiteral("Downloads/Inkwell-2.3.dmg"), 120'000'000, QStringLiteral("Inkwell")),
    installer(QStringLiteral("Desktop/Other.pkg"), 80'000'000),
};

// Owns what the view model's worker functions capture through `this`: the answers, the gates and
// the scan counter. The fixture must therefore outlive any background work, which TearDown()
// ensures by draining the pool.
class InstallersViewTest : public test::QmlPageTest {
protected:
    // The clock goes in before any page is loaded, so that animations run on test time from their
    // first frame.
    void SetUp() override
    {
        // A default-constructed QLocale is a copy of the current default, kept so TearDown() can
        // put it back. The expected texts, such as "Remove 120 MB", need the US English locale set
        // next.
        savedLocale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        clock.install();
    }

    void TearDown() override
    {
        // The order matters. The page refers to the view model by raw pointer, so it is torn down
        // first; the pool is drained after that because a running scan or removal still uses this
        // fixture's fields; the process-wide locale is restored last.
        QmlPageTest::TearDown();
        viewModel.reset();
        corvane::backgroundPool().waitForDone();
        clock.uninstall();
        QLocale::setDefault(savedLocale);
    }

    // A view model whose removal waits for the test when `gate` is set.
    void makeViewModel(QList<InstallerFile> listed)
    {
        // The page of an earlier case goes before the view model it shows.
        engine.reset();
        // Cleared with the engine so that nothing can reach the earlier page through an old
        // pointer before loadPage() sets a new one.
        window = nullptr;
        found = std::move(listed);
        InstallersViewModel::Environment environment;
        // Drops the callback it is given, so activating the application cannot start work on its
        // own and upset the scan counts.
        environment.observeActivation = [](QObject*, std::function<void()>) {};
        viewModel = std::make_unique<InstallersViewModel>(
            home,
            [this](const QString&) {
                // Counted before the gate, so a scan that is still held back already shows in
                // `scans`.
                ++scans;
                if (scanGate)
                    scanGate->wait();
                // Taken after the wait, never during it. A scan blocked on its gate would
                // otherwise also block a removal that needs the same mutex.
                const std::lock_guard lock(mutex);
                return found;
            },
            [this](const QList<TrashFind>& finds, LFRemovalMethod) -> std::optional<UserSelectedFileTrashResult> {
                // Holds the view model in State::cleaning until the test fulfils its promise. With
                // no gate set the removal answers at once.
                if (gate)
                    gate->wait();
                const std::lock_guard lock(mutex);
                // No result at all stands for a removal that could not be carried out, as opposed
                // to a result that lists failures.
                if (!outcome)
                    return std::nullopt;
                // Works on a copy, so `outcome` stays empty and the next removal is again filled
                // in from its own finds.
                UserSelectedFileTrashResult result = *outcome;
                // An outcome with neither moved ids nor failures means "everything asked for was
                // taken". For the default selection of `mixed` it becomes one id and 120,000,000
                // trashed bytes. An outcome that names either is returned as it stands.
                if (result.movedItemIdentifiers.isEmpty() && result.failures.isEmpty()) {
                    for (const TrashFind& find : finds) {
                        result.movedItemIdentifiers.insert(find.id);
                        result.trashedBytes += find.bytes;
                    }
                }
                return result;
            },
            [] { return false; }, environment);
    }

    // Needs makeViewModel() first, since the page gets the bare pointer. The final false leaves
    // motion on, so callers must advance the clock with settle() before they judge what is on
    // screen.
    void showPage()
    {
        loadPage(QStringLiteral("InstallersPage.qml"),
                 {{"state", "page"}, {"viewModel", QVariant::fromValue(viewModel.get())}}, false);
    }

    ::testing::AssertionResult reaches(State state)
    {
        // The spy is connected before the state is first read, so no change can slip by between
        // the check and the wait. Passing states are skipped, and each change starts a new wait of
        // waitMs. If the state already holds, this returns at once and so cannot tell a second
        // arrival from the first.
        QSignalSpy changes(viewModel.get(), &InstallersViewModel::stateChanged);
        while (viewModel->state() != state) {
            if (!changes.wait(waitMs))
                return ::testing::AssertionFailure() << "still " << int(viewModel->state());
        }
        return ::testing::AssertionSuccess();
    }

    // Lets the phase cross-fade and the page's entrances end, and what they left go.
    void settle()
    {
        // Test time, not real time: 1.5 s of animation is played without sleeping.
        clock.advance(1.5);
        // Objects given to deleteLater() go only when such events are delivered, and no event loop
        // runs here to do it. Without this line, items of the previous phase could still be found
        // by name.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Leaves out hidden items, because a page can keep items loaded that the user does not see.
    // The result follows the order in which the items are found, and tests compare it as a whole
    // list, so an extra visible item fails them too.
    QStringList texts(const char* name) const
    {
        QStringList found;
        for (QQuickItem* item : test::findVisualItems(window->contentItem(), QString::fromLatin1(name))) {
            if (item->isVisible())
                found.append(item->property("text").toString());
        }
        return found;
    }

    // Gives the items themselves, for clicks and geometry. The pointers are good only as long as
    // the page keeps those items, so fetch them again after a phase change or a new loadPage().
    QList<QQuickItem*> shown(const char* name) const
    {
        QList<QQuickItem*> items = test::findVisualItems(window->contentItem(), QString::fromLatin1(name));
        items.removeIf([](QQuickItem* item) { return !item->isVisible(); });
        return items;
    }

    // Joins the visible captions with a bar, for example "first|second", so that one comparison
    // covers number, order and wording. No visible caption gives an empty string. Callers convert
    // to upper case first, which leaves letter case out of the check.
    QString headings() const { return texts("headingCaption").join(QLatin1Char('|')); }

    void click(QQuickItem* item)
    {
        // A fatal failure in a helper returns from the helper alone: the test goes on after a
        // click that found no item, though it is marked as failed.
        ASSERT_NE(item, nullptr);
        // The mouse event needs window coordinates, so the item's centre is mapped to the scene,
        // which also accounts for scrolling and parent offsets.
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
    }

    QLocale savedLocale;
    ManualAnimationClock clock;
    // Guards `found` and `outcome` while the worker functions read them off the main thread.
    std::mutex mutex;
    QList<InstallerFile> found;
    // Has three meanings: present but empty takes everything, present with content is returned
    // unchanged, and nullopt makes the removal fail as a whole.
    std::optional<UserSelectedFileTrashResult> outcome = UserSelectedFileTrashResult{};
    // Shared futures, so that several runs can wait on one promise. The promise lives in the test
    // body: if an assertion ends the test early, destroying it makes the future ready as well, and
    // draining the pool in TearDown() does not hang.
    std::optional<std::shared_future<void>> gate;
    std::optional<std::shared_future<void>> scanGate;
    // Atomic because worker threads increment it while tests read it. It is not reset by
    // makeViewModel(), so a test that builds several view models must compare differences.
    std::atomic<int> scans = 0;
    std::unique_ptr<InstallersViewModel> viewModel;
};

TEST_F(InstallersViewTest, EveryScreenLoadsWithoutWarnings)
{
    struct Case {
        const char* name;
        QList<InstallerFile> listed;
        State state;
    };
    // The state is where the case ends, not where it starts: each one passes through ready, and
    // "done" then goes on with a removal. An empty list also counts as ready.
    const QList<Case> cases{
        {"results", mixed, State::ready},
        {"empty", {}, State::ready},
        {"done", mixed, State::completed},
    };
    for (const Case& c : cases) {
        for (const char* appearance : {"light", "dark"}) {
            // Set before the page is loaded, so that the page starts in this appearance.
            defaults.setValue("appearance", QString::fromLatin1(appearance));
            makeViewModel(c.listed);
            showPage();
            // Assertions inside loadPage() cannot end this test by themselves; going on would use
            // a page that failed to load.
            if (HasFatalFailure())
                return;
            ASSERT_TRUE(reaches(State::ready)) << c.name;
            if (c.state == State::completed) {
                ASSERT_TRUE(finishes(viewModel->removeSelected(LFRemovalMethod::moveToTrash)));
                ASSERT_EQ(viewModel->state(), State::completed);
            }
            settle();
            const QImage image = window->grabWindow();
            ASSERT_FALSE(image.isNull());
            // Kept for a person to look at; the test never depends on it being written.
            image.save(QDir::temp().filePath(
                QStringLiteral("corvane-installers-%1-%2.png").arg(QLatin1String(c.name), QLatin1String(appearance))));
            EXPECT_TRUE(warnings_.isEmpty()) << c.name << " " << appearance << ": " << warnings_.text();
        }
    }
}

// One session through every state, with motion: scanning, ready, cleaning, done and ready
// again, without one warning, binding loop or script error.
TEST_F(InstallersViewTest, OneSessionThroughEveryStateWarnsOfNothing)
{
    makeViewModel(mixed);
    std::promise<void> scanOpen;
    // Must be in place before showPage(), because appearing on screen is what starts the scan.
    scanGate = scanOpen.get_future().share();
    std::promise<void> removalOpen;
    gate = removalOpen.get_future().share();
    showPage();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(viewModel->state(), State::scanning);
    settle();
    scanOpen.set_value();
    ASSERT_TRUE(reaches(State::ready));
    settle();
    EXPECT_EQ(headings().toUpper(), QStringLiteral("THE APP IS ALREADY HERE|YOUR CALL"));

    // Only the ticked Inkwell file goes, so one file remains for the review at the end. The state
    // is already cleaning when the call returns, and the gate keeps it there while the page
    // settles.
    QFuture<void> removal = viewModel->removeSelected(LFRemovalMethod::moveToTrash);
    ASSERT_EQ(viewModel->state(), State::cleaning);
    settle();
    removalOpen.set_value();
    ASSERT_TRUE(finishes(removal));
    ASSERT_EQ(viewModel->state(), State::completed);
    settle();
    // `found` still lists both files, so a list taken afresh from it would bring back the first
    // heading. The single heading checked below shows that the removed file stays gone.
    viewModel->reviewRemaining();
    ASSERT_TRUE(reaches(State::ready));
    settle();
    // The part that is left heads its first row, which was not first before.
    EXPECT_EQ(headings().toUpper(), QStringLiteral("YOUR CALL"));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(InstallersViewTest, TheFoundNoteAndItsClipKeepClearOfTheHeader)
{
    makeViewModel(mixed);
    showPage();
    ASSERT_TRUE(reaches(State::ready));
    settle();
    const QList<QQuickItem*> clips = shown("paperclip");
    const QList<QQuickItem*> subtitles = shown("toolHeaderSubtitle");
    ASSERT_EQ(clips.size(), 1);
    ASSERT_EQ(subtitles.size(), 1);
    // Both items have different parents, so their rectangles are compared in scene coordinates.
    // There y grows downwards, and touching edges still count as clear.
    const auto sceneRect = [](QQuickItem* of) { return of->mapRectToScene(QRectF(0, 0, of->width(), of->height())); };
    EXPECT_GE(sceneRect(clips[0]).top(), sceneRect(subtitles[0]).bottom());
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(InstallersViewTest, ComingOnScreenIdleScansAndSaysWhereItLooks)
{
    makeViewModel(mixed);
    std::promise<void> open;
    scanGate = open.get_future().share();
    showPage();
    // Nothing in the test calls scan(); the page does so when it appears with an idle view model.
    EXPECT_EQ(viewModel->state(), State::scanning);
    settle();
    EXPECT_EQ(texts("installersScanningText"),
              QStringList{QStringLiteral("Looking in Downloads, Desktop and Documents\u2026")});
    // The header is absent during a scan, not merely hidden, hence the null check instead of a
    // visibility check.
    EXPECT_EQ(item("installersHeader"), nullptr);
    open.set_value();
    ASSERT_TRUE(reaches(State::ready));
    settle();
    EXPECT_EQ(scans, 1);
    EXPECT_TRUE(texts("installersScanningText").isEmpty());
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(InstallersViewTest, ResultsShowOnlyTheSectionsThatHaveRowsAndTheirTags)
{
    struct Case {
        const char* name;
        QList<InstallerFile> listed;
        const char* headings;
        QStringList tags;
    };
    // The tag adds a number of copies only when there is more than one: `installedOnly` gives "2
    // copies" on each row, while the Inkwell file of `mixed` has no such suffix.
    const QList<Case> cases{
        {"installed only",
         installedOnly,
         "THE APP IS ALREADY HERE",
         {QStringLiteral("Inkwell is installed \u00B7 2 copies"),
          QStringLiteral("Inkwell is installed \u00B7 2 copies")}},
        {"missing only",
         {installer(QStringLiteral("Desktop/Other.pkg"), 80'000'000)},
         "YOUR CALL",
         {QStringLiteral("Not installed")}},
        {"both",
         mixed,
         "THE APP IS ALREADY HERE|YOUR CALL",
         {QStringLiteral("Inkwell is installed"), QStringLiteral("Not installed")}},
    };
    for (const Case& c : cases) {
        makeViewModel(c.listed);
        showPage();
        ASSERT_TRUE(reaches(State::ready)) << c.name;
        settle();
        EXPECT_EQ(headings().toUpper(), QString::fromLatin1(c.headings)) << c.name;
        EXPECT_EQ(texts("installerTag"), c.tags) << c.name;
        EXPECT_TRUE(warnings_.isEmpty()) << c.name << ": " << warnings_.text();
    }
}

// Enough installers, found and not, that the list scrolls, as a user meets them at both window
// sizes: the list shows its scroll bar, every control by keyboard.
TEST_F(InstallersViewTest, PageWalkALongListAtBothWindowSizes)
{
    // Eighteen files with falling sizes: the Inkwell ones run from 120 MB down to 112 MB and the
    // others from 80 MB down to 72 MB, so no two sizes are equal.
    QList<InstallerFile> many;
    for (int n = 0; n < 9; ++n) {
        many << installer(QStringLiteral("Downloads/Inkwell-2.%1.dmg").arg(n), 120'000'000 - n * 1'000'000,
                          QStringLiteral("Inkwell"));
        many << installer(QStringLiteral("Desktop/Other-%1.pkg").arg(n), 80'000'000 - n * 1'000'000);
    }
    // Collected over both sizes and checked after the loop, so a fault at the first size does not
    // hide those at the second.
    QStringList faults;
    for (const QSize size : test::PageWalk::windowSizes()) {
        makeViewModel(many);
        // Loads the page directly instead of through showPage() because the last argument, true,
        // reduces motion here.
        loadPage(QStringLiteral("InstallersPage.qml"),
                 {{"state", "page"}, {"viewModel", QVariant::fromValue(viewModel.get())}}, true);
        ASSERT_FALSE(HasFatalFailure());
        window->resize(test::PageWalk::pageArea(size));
        ASSERT_TRUE(reaches(State::ready));
        settle();
        test::PageWalk walk(*window, window->contentItem());
        walk.keepMenuCornerFree();
        faults << walk.faults(QStringLiteral("installers-results-%1x%2").arg(size.width()).arg(size.height()));
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(InstallersViewTest, WhileCleaningRowsAndStartOverDoNothing)
{
    makeViewModel(mixed);
    std::promise<void> open;
    gate = open.get_future().share();
    showPage();
    ASSERT_TRUE(reaches(State::ready));
    settle();
    // Taken before the removal starts, to compare with the selection after the clicks.
    const QSet<QString> ticked = viewModel->selected();
    QFuture<void> removal = viewModel->removeSelected(LFRemovalMethod::moveToTrash);
    ASSERT_EQ(viewModel->state(), State::cleaning);
    settle();

    const QList<QQuickItem*> rows = shown("installerRow");
    ASSERT_EQ(rows.size(), 2);
    // A row can be toggled by its surface or by its tick, so both ways are tried, on different
    // rows. Two toggles of one row would cancel out and prove nothing.
    click(rows.last());
    click(test::findVisualItem(rows.first(), QStringLiteral("installerTick")));
    EXPECT_EQ(viewModel->selected(), ticked);
    QQuickItem* startOver = item("installersStartOver");
    ASSERT_NE(startOver, nullptr);
    EXPECT_FALSE(startOver->isEnabled());
    const int scansBefore = scans;
    click(startOver);
    EXPECT_EQ(scans, scansBefore);
    EXPECT_EQ(texts("installersRemoving").size(), 1);

    open.set_value();
    ASSERT_TRUE(finishes(removal));
    EXPECT_EQ(viewModel->state(), State::completed);
}

TEST_F(InstallersViewTest, ARowClickTicksAndTheActionBarFollows)
{
    makeViewModel(mixed);
    showPage();
    ASSERT_TRUE(reaches(State::ready));
    settle();
    QQuickItem* bar = item("installersActionBar");
    ASSERT_NE(bar, nullptr);
    // Nobody has clicked yet: the 120 MB come from the file that the view model ticked by itself.
    EXPECT_EQ(bar->property("buttonTitle").toString(), QStringLiteral("Remove 120 MB"));

    const QList<QQuickItem*> rows = shown("installerRow");
    ASSERT_EQ(rows.size(), 2);
    // The first row starts ticked, so this click empties the selection.
    click(rows.first());
    EXPECT_TRUE(viewModel->selected().isEmpty());
    EXPECT_EQ(bar->property("buttonTitle").toString(), QStringLiteral("Remove"));
    EXPECT_TRUE(bar->property("isDisabled").toBool());
    EXPECT_EQ(bar->property("selection").toString(), QStringLiteral("<b>Zero KB selected \u00B7 0 installers</b>"));
    // With nothing ticked the note is undefined rather than an empty text, which arrives here as
    // an invalid QVariant.
    EXPECT_FALSE(item("installersTotal")->property("note").isValid());

    // The tick lies inside the row, which reacts to clicks too. If both handled this one, the two
    // toggles would cancel and the selection would stay empty.
    click(test::findVisualItem(rows.last(), QStringLiteral("installerTick")));
    EXPECT_EQ(viewModel->selected(), QSet<QString>{QStringLiteral("Desktop/Other.pkg")});
    EXPECT_EQ(item("installersTotal")->property("note").toString(), QStringLiteral("80 MB in one click"));
}

TEST_F(InstallersViewTest, TheRemoveDialogAsksForWhatIsTicked)
{
    makeViewModel(mixed);
    // No page is loaded in this test, so the scan has to be started by hand.
    viewModel->scan();
    ASSERT_TRUE(reaches(State::ready));
    // The content is a snapshot of the current selection. It is built again after the toggle
    // below, where one ticked file becomes two and the title changes from a file name to a count.
    LFRemoveDialog::Content one = InstallersRemoveConfirmation::content(*viewModel);
    EXPECT_EQ(one.title, QStringLiteral("Remove Inkwell-2.3.dmg?"));
    // Where the ticked ones lie, never a folder that holds none of them.
    EXPECT_EQ(one.detail, QStringLiteral("From Downloads"));
    EXPECT_EQ(one.bytes, 120'000'000);
    EXPECT_EQ(one.trashDetail, QStringLiteral("Put them back from the Trash if you need one again."));
    EXPECT_EQ(one.illustration, LFRemoveIllustration::files({QString(), QString(), QString()}));
    EXPECT_EQ(one.defaultMethod, LFRemovalMethod::moveToTrash);
    EXPECT_TRUE(one.heldApps.isEmpty());
    viewModel->toggle(QStringLiteral("Desktop/Other.pkg"));
    EXPECT_EQ(InstallersRemoveConfirmation::content(*viewModel).title, QStringLiteral("Remove 2 installers?"));
    EXPECT_EQ(InstallersRemoveConfirmation::content(*viewModel).detail, QStringLiteral("From Downloads and Desktop"));

    // Confirming closes the dialog and starts the removal with the chosen method.
    InstallersRemoveConfirmation confirmation;
    confirmation.setViewModel(viewModel.get());
    confirmation.present();
    ASSERT_TRUE(confirmation.confirmsRemoval());
    // Picks the method that is not the default, so that the permanent flag checked at the end can
    // only come from this choice.
    confirmation.presentation()->dialog()->pick(QStringLiteral("deletePermanently"));
    confirmation.presentation()->dialog()->confirm();
    EXPECT_FALSE(confirmation.confirmsRemoval());
    EXPECT_EQ(viewModel->state(), State::cleaning);
    ASSERT_TRUE(reaches(State::completed));
    EXPECT_TRUE(viewModel->lastRemovalWasPermanent());
}

TEST_F(InstallersViewTest, ARemovalThatTookNothingShowsItsSentenceUntilDismissed)
{
    makeViewModel(mixed);
    // Makes the removal function return nullopt. The view model then goes back to ready with an
    // error message instead of reaching completed.
    outcome.reset();
    showPage();
    ASSERT_TRUE(reaches(State::ready));
    settle();
    ASSERT_TRUE(finishes(viewModel->removeSelected(LFRemovalMethod::moveToTrash)));
    settle();
    EXPECT_EQ(viewModel->state(), State::ready);
    QQuickItem* message = item("alertMessage");
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->isVisible());
    EXPECT_EQ(message->property("text").toString(),
              QStringLiteral("Corvane couldn\u2019t move these installers. Nothing was removed."));
    QQuickItem* back = item("alertConfirm");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->property("text").toString(), QStringLiteral("Back to installers"));
    // The alert has a single way out, so its cancel button exists but stays hidden.
    EXPECT_FALSE(item("alertCancel")->isVisible());
    click(back);
    settle();
    EXPECT_FALSE(viewModel->hasCleanupErrorMessage());
    EXPECT_EQ(viewModel->installers(), mixed);
}

TEST_F(InstallersViewTest, TheDoneScreenOffersTheRestOnlyWhenSomethingIsLeftAndLeavingKeepsIt)
{
    // Ticking the second file as well leaves nothing over: 2 installers are removed and the review
    // button is hidden. Without it 1 is removed, 1 remains and the button shows.
    for (const bool takesEverything : {true, false}) {
        makeViewModel(mixed);
        showPage();
        ASSERT_TRUE(reaches(State::ready));
        if (takesEverything)
            viewModel->toggle(QStringLiteral("Desktop/Other.pkg"));
        ASSERT_TRUE(finishes(viewModel->removeSelected(LFRemovalMethod::moveToTrash)));
        ASSERT_EQ(viewModel->state(), State::completed);
        settle();
        QQuickItem* review = item("doneSecondaryButton");
        ASSERT_NE(review, nullptr);
        EXPECT_EQ(review->isVisible(), !takesEverything) << takesEverything;
        EXPECT_EQ(
            texts("doneDetail"),
            QStringList{
                takesEverything
                    ? QStringLiteral("  2 installers moved to the Trash. Empty the Trash to get the space back.")
                    : QStringLiteral("  1 installer moved to the Trash. Empty the Trash to get the space back.")});

        // Away and back: the done screen again, without a scan.
        const int scansBefore = scans;
        // Hides and shows the loaded page again; neither the page nor the view model is rebuilt.
        window->setProperty("pageShown", false);
        window->setProperty("pageShown", true);
        settle();
        EXPECT_EQ(scans, scansBefore);
        EXPECT_NE(item("installersDone"), nullptr);
    }
}

// The page a removal of one of two installers leaves, as a user meets it at both window sizes:
// the art, "Start over" and "Review what's left" whole, nothing cut or out of Tab's reach.
TEST_F(InstallersViewTest, PageWalkTheDonePageAtBothWindowSizes)
{
    QStringList faults;
    for (const QSize size : test::PageWalk::windowSizes()) {
        makeViewModel(mixed);
        showPage();
        ASSERT_FALSE(HasFatalFailure());
        window->resize(test::PageWalk::pageArea(size));
        ASSERT_TRUE(reaches(State::ready));
        ASSERT_TRUE(finishes(viewModel->removeSelected(LFRemovalMethod::moveToTrash)));
        ASSERT_EQ(viewModel->state(), State::completed);
        // Once its rows have risen into place.
        for (int step = 0;
             step < 10 && !(item("doneButtonsRow") && item("doneButtonsRow")->property("rise").toReal() >= 1); ++step)
            settle();
        // The loop above stops after ten rounds, 15 s of animation time, even if the row never
        // rose. These checks turn that case into a failure before the page is walked.
        ASSERT_NE(item("installersDone"), nullptr);
        ASSERT_GE(item("doneButtonsRow")->property("rise").toReal(), 1);
        ASSERT_TRUE(item("doneSecondaryButton")->isVisible());
        test::PageWalk walk(*window, window->contentItem());
        walk.keepMenuCornerFree();
        faults << walk.faults(QStringLiteral("installers-done-%1x%2").arg(size.width()).arg(size.height()));
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(InstallersViewTest, ComingBackWhileReadyStartsNoScan)
{
    makeViewModel(mixed);
    showPage();
    ASSERT_TRUE(reaches(State::ready));
    EXPECT_EQ(scans, 1);
    window->setProperty("pageShown", false);
    window->setProperty("pageShown", true);
    settle();
    // A scan started by the return would run on the pool. Draining it first means that such a scan
    // has been counted before the number is compared.
    corvane::backgroundPool().waitForDone();
    EXPECT_EQ(scans, 1);
    EXPECT_EQ(viewModel->state(), State::ready);
    EXPECT_EQ(shown("installerRow").size(), 2);
}

TEST_F(InstallersViewTest, ThePictureWithMotionReducedShowsItsEndAtOnce)
{
    // The clock is never advanced in this test: with motion reduced, the values of the last step
    // must be there straight after loading. They are the same end values that the played timeline
    // reaches in the next test.
    loadPage(QStringLiteral("InstallersPage.qml"), {{"state", "folder"}, {"removedBytes", 1'200'000'000.0}}, true);
    QQuickItem* folder = item("installersDoneFolder");
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->property("step").toInt(), 5);
    EXPECT_FALSE(folder->property("timelineRunning").toBool());
    EXPECT_DOUBLE_EQ(folder->property("tileX").toDouble(), 156);
    EXPECT_DOUBLE_EQ(folder->property("tileY").toDouble(), -125);
    EXPECT_DOUBLE_EQ(item("installersPackage")->opacity(), 0);
    EXPECT_DOUBLE_EQ(item("installersCheck")->opacity(), 1);
    const QList<QQuickItem*> vivuvars = shown("installersVivuvar");
    ASSERT_EQ(vivuvars.size(), 2);
    EXPECT_TRUE(vivuvars[0]->isVisible() && vivuvars[1]->isVisible());
    EXPECT_EQ(folder->property("accessibilityLabel").toString(), QStringLiteral("1.2 GB of installers removed"));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(InstallersViewTest, ThePicturePlaysItsTimelineOrHoldsAGivenStep)
{
    loadPage(QStringLiteral("InstallersPage.qml"), {{"state", "folder"}, {"removedBytes", 0.0}}, false);
    QQuickItem* folder = item("installersDoneFolder");
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->property("accessibilityLabel").toString(), QStringLiteral("Zero KB of installers removed"));
    EXPECT_EQ(folder->property("step").toInt(), 0);
    EXPECT_EQ(folder->property("mood").toString(), QStringLiteral("asleep"));
    // The first move comes after 0.35 s, the last after 2.01 s of waits.
    clock.advance(0.4);
    // Time adds up over the calls: 0.4 s is just past the first wait of 0.35 s, 1.0 s gives step
    // 3, and 2.1 s is past the 2.01 s after which the last step comes.
    EXPECT_EQ(folder->property("step").toInt(), 1);
    EXPECT_EQ(folder->property("mood").toString(), QStringLiteral("awake"));
    clock.advance(0.6);
    EXPECT_EQ(folder->property("step").toInt(), 3);
    clock.advance(1.1);
    EXPECT_EQ(folder->property("step").toInt(), 5);
    // The last step has begun but its movement has not ended; this second lets it finish.
    clock.advance(1.0);
    EXPECT_FALSE(folder->property("timelineRunning").toBool());
    // Compared with a tolerance, since a played animation need not land exactly on its end value
    // as the reduced one does.
    EXPECT_NEAR(folder->property("tileX").toDouble(), 156, 0.5);
    EXPECT_NEAR(folder->property("tileY").toDouble(), -125, 0.5);
    EXPECT_NEAR(item("installersPackage")->opacity(), 0, 0.01);
    EXPECT_NEAR(item("installersCheck")->opacity(), 1, 0.01);
    EXPECT_DOUBLE_EQ(folder->property("wave").toDouble(), 0);

    loadPage(QStringLiteral("InstallersPage.qml"), {{"state", "folder"}, {"shownStep", 3}}, false);
    // The second loadPage() replaced the page, so the earlier pointer must not be used any more.
    folder = item("installersDoneFolder");
    ASSERT_NE(folder, nullptr);
    // Longer than the whole timeline, so a step that was not held would have reached 5 by now. At
    // step 3 the tile is already at its final x, while the package is still shown and the check is
    // not.
    clock.advance(3);
    EXPECT_EQ(folder->property("step").toInt(), 3);
    EXPECT_DOUBLE_EQ(folder->property("tileX").toDouble(), 156);
    EXPECT_DOUBLE_EQ(folder->property("lidAngle").toDouble(), -20);
    EXPECT_EQ(folder->property("mood").toString(), QStringLiteral("awake"));
    EXPECT_DOUBLE_EQ(item("installersCheck")->opacity(), 0);
    EXPECT_DOUBLE_EQ(item("installersPackage")->opacity(), 1);
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

} // namespace
