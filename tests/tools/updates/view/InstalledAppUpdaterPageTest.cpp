/*
 * Drives the updates page from the view model up to the screen. The first tests put a page model
 * over a view model and read its properties and rows; the later ones load UpdatesPage.qml and
 * click, press keys and read items. Both stand on Updater, whose scanner and opener are test
 * doubles: a test sets what a scan returns, starts it, and can hold the work at a gate to look at
 * a state halfway. Results reach the GUI thread through the event loop, so a test must wait for
 * them before it reads them. The view tests also expect that loading and using the page records no
 * warnings.
 */
#include "../UpdaterFakes.h"

#include "platform/concurrency/BackgroundPool.h"
#include "platform/foundation/AppError.h"
#include "support/FutureWait.h"
#include "support/Gate.h"
#include "support/ItemModelCheck.h"
#include "support/ModelRows.h"
#include "support/PageWalk.h"
#include "support/TestConstants.h"
#include "support/WaitUntil.h"
#include "tools/updates/InstalledAppUpdaterError.h"
#include "tools/updates/InstalledAppUpdaterViewModel.h"
#include "tools/updates/view/InstalledAppUpdaterPageModel.h"
#include "tools/updates/view/UpdateCardRows.h"
#include "ui/MinuteTick.h"
#include "ui/QmlPageTest.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QSignalSpy>
#include <QSize>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>

namespace corvane {
namespace {

using Source = InstalledAppUpdateSource;
using State = InstalledAppUpdaterViewModel::State;
using test::candidate;
using test::finishesThroughEventLoop;
using test::fixedNow;
using test::resultOf;
using test::waitUntil;

// The view model over a steered scanner and a recording opener.
class Updater {
public:
    // The view model is declared after the scanner and the opener, so both exist when they are
    // passed here. Moving it above them would pass pointers that are not built yet.
    Updater()
        : viewModel(std::make_unique<InstalledAppUpdaterViewModel>(scanner, opener))
    {
    }
    // The order matters. Opening the gate lets a held worker go on, then the view model goes, and
    // last the pool is drained, so that no worker reaches the gate or the doubles after they are
    // destroyed. Draining first could wait forever for an opening that is still held.
    ~Updater()
    {
        gate.open();
        viewModel.reset();
        corvane::backgroundPool().waitForDone();
    }

    // Runs a whole scan and returns once the view model is ready. A failed ASSERT leaves just this
    // function, so callers wrap the call in ASSERT_NO_FATAL_FAILURE or look at HasFatalFailure
    // afterwards.
    void scanTo(const InstalledAppUpdateScanResult& result)
    {
        // The result is captured by value because the body stays set on the scanner after this
        // call, when the caller's own result may be gone.
        scanner->body = [result](const auto&, std::stop_token) { return result; };
        ASSERT_TRUE(finishesThroughEventLoop(viewModel->scan()));
        ASSERT_EQ(viewModel->stateCase(), State::ready);
    }
    // A scan that reports once and then waits at the gate.
    void scanReporting(InstalledAppUpdateScanProgress report)
    {
        // The report is sent before the wait, so a test can see its figures while the scan is
        // still running. The body uses the gate through this, which is one reason why the
        // destructor drains the pool before the members go.
        scanner->body = [this, report](const InstalledAppUpdateScanning::Progress& progress, std::stop_token stop) {
            progress(report);
            (void)gate.wait(stop);
            // A scan of this kind ends as cancelled, whether the gate was opened or a stop was
            // requested. The return below is not reached; it gives the lambda its return type,
            // which would otherwise be deduced as void.
            throw CancellationError();
            return InstalledAppUpdateScanResult();
        };
        (void)viewModel->scan();
    }

    // A still clock and UTC make ages and dates the same on every machine. Each call builds a new
    // environment, so a test can replace the clock in its own.
    static InstalledAppUpdaterPageModel::Environment host()
    {
        InstalledAppUpdaterPageModel::Environment environment;
        environment.now = [] { return fixedNow; };
        environment.zone = QTimeZone::utc();
        return environment;
    }

    // Where scans and openings wait, when the test asks; declared first, so it outlives the workers.
    test::Gate gate;
    // A test may set a new body between two scans, and the next scan then behaves differently
    // under the same view model.
    std::shared_ptr<test::SteeredScanner> scanner = std::make_shared<test::SteeredScanner>();
    // Keeps what it was asked to open, so tests can check the hand-off without starting an
    // application. Its whileOpening hook runs during an opening and is where a test can hold it.
    std::shared_ptr<test::RecordingOpener> opener = std::make_shared<test::RecordingOpener>();
    std::unique_ptr<InstalledAppUpdaterViewModel> viewModel;
};

// Takes the candidate by value and hands it back, so a size can be given in the middle of a list
// of candidates.
InstalledAppUpdateCandidate sized(InstalledAppUpdateCandidate made, std::optional<qint64> size)
{
    made.downloadSize = size;
    return made;
}

// Returns one role from each row, in row order, so a single comparison checks both the content and
// the sorting. A role name that the rows lack gives empty strings and no error.
QStringList cardColumn(QAbstractItemModel* model, const char* role)
{
    QStringList values;
    for (const QVariant& row : test::modelRows(*model))
        values.append(row.toMap().value(QString::fromLatin1(role)).toString());
    return values;
}

// The IDs come in the order of the fan's own model, so a test can compare them with the order of
// the cards.
QStringList fanIDs(const InstalledAppUpdaterPageModel& page)
{
    QStringList ids;
    for (const QVariant& icon : test::modelRows(*page.fanIcons()))
        ids.append(icon.toMap().value(QStringLiteral("candidateID")).toString());
    return ids;
}

TEST(InstalledAppUpdaterPageModelTest, TheCheckingViewShowsNoFigureBeforeTheFirstReport)
{
    struct Case {
        InstalledAppUpdateScanProgress report;
        const char* detail;
        double fraction;
    };
    const Case cases[] = {
        {{17, 42}, "of 42 apps checked for updates", 17.0 / 42.0},
        {{0, 0}, "of 0 apps checked for updates", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.detail);
        Updater updater;
        // The page model is declared after the updater and so is destroyed first, while the view
        // model it was given still exists.
        InstalledAppUpdaterPageModel page(Updater::host());
        page.setViewModel(updater.viewModel.get());
        updater.scanReporting(c.report);
        // The report has not crossed to the GUI thread yet.
        EXPECT_EQ(page.phase(), QStringLiteral("scanning"));
        // Nothing between the start of the scan and these checks runs the event loop. Even if the
        // worker has already reported, the figures cannot have arrived, which makes the state
        // before the first report certain and not a matter of timing.
        EXPECT_FALSE(page.hasFoundCount());
        EXPECT_FALSE(page.hasFraction());
        EXPECT_EQ(page.checkingDetail(), QStringLiteral("reading installed versions and update sources"));

        // Waiting runs the event loop, which delivers the report. The scan is still held at the
        // gate, so the figures below cannot be replaced by a result.
        ASSERT_TRUE(waitUntil([&] { return page.hasFoundCount(); }));
        EXPECT_EQ(page.foundCount(), c.report.checked);
        EXPECT_EQ(page.checkingDetail(), QString::fromUtf8(c.detail));
        // For the report {0, 0} the fraction is known and equals 0, unlike the missing fraction
        // checked before the report arrived.
        EXPECT_TRUE(page.hasFraction());
        EXPECT_DOUBLE_EQ(page.fraction(), c.fraction);
    }
}

TEST(InstalledAppUpdaterPageModelTest, TheStartTagSaysTheCheckAgeAgainAsTheMinutesPass)
{
    Updater updater;
    QDateTime now = fixedNow;
    InstalledAppUpdaterPageModel::Environment host = Updater::host();
    // The clock reads the local variable by reference, so the test can move time forward later.
    // The variable is declared before the page model and outlives it.
    host.now = [&now] { return now; };
    InstalledAppUpdaterPageModel page(std::move(host));
    page.setViewModel(updater.viewModel.get());
    // Sets the time of the last check directly, without a scan, as if the apps had been checked
    // elsewhere.
    updater.viewModel->noteChecked(fixedNow);
    EXPECT_EQ(page.idleTag(), QStringLiteral("checked just now"));

    // Created after the check was noted, so it counts just the signal that the passing minute
    // causes.
    QSignalSpy retold(&page, &InstalledAppUpdaterPageModel::lastCheckedAtChanged);
    now = fixedNow.addSecs(14 * 60);
    // Emitting the shared tick by hand stands in for a minute passing. The time of the check has
    // not changed, but its signal must be sent again, or the tag on screen would keep its old age:
    // 14 * 60 seconds later it reads 14 minutes.
    Q_EMIT MinuteTick::shared().minutePassed();
    EXPECT_EQ(retold.count(), 1);
    EXPECT_EQ(page.idleTag(), QStringLiteral("checked 14 minutes ago"));
}

TEST(InstalledAppUpdaterPageModelTest, TheBannerCountsEveryCandidateWhileTheSearchNarrowsTheCardsAndTheFan)
{
    Updater updater;
    InstalledAppUpdaterPageModel page(Updater::host());
    // Attached before the view model is set, so it watches the card model through the scan, the
    // sorting and the searches. Its findings are read near the end of the test.
    test::ItemModelCheck cardsCheck(page.cards());
    page.setViewModel(updater.viewModel.get());
    EXPECT_EQ(page.subtitle(), QStringLiteral("Newer versions of the apps you already have"));
    EXPECT_EQ(page.allClearMessage(), QStringLiteral("No update results are available."));

    // The names are out of order so that sorting shows. Two go through the App Store and four
    // through their own updaters; the known sizes add up to 400 + 100 = 500 MB, and the candidates
    // without a size add nothing.
    InstalledAppUpdateScanResult result = resultOf({
        sized(candidate(QStringLiteral("Foxtrot"), Source::vivuvar), 400'000'000),
        sized(candidate(QStringLiteral("Alpha"), Source::appStore), 100'000'000),
        candidate(QStringLiteral("Echo"), Source::vivuvar),
        candidate(QStringLiteral("Bravo"), Source::appStore),
        candidate(QStringLiteral("Delta"), Source::vivuvar),
        candidate(QStringLiteral("Charlie"), Source::vivuvar),
    });
    // These counts are set by hand and are independent of the six candidates: the header speaks of
    // the 40 apps inspected, while the banner speaks of the 6 updates found.
    result.inspectedApplicationCount = 40;
    result.checkedSourceCount = 9;
    result.failedSourceCount = 1;
    result.checkedAt = fixedNow.addDays(-3);
    ASSERT_NO_FATAL_FAILURE(updater.scanTo(result));

    EXPECT_EQ(page.subtitle(), QStringLiteral("Checked 40 apps \u00B7 3 days ago"));
    EXPECT_EQ(page.unreachableSourcesLine(),
              QStringLiteral("1 update source couldn\u2019t be reached, so a few apps may be missing."));
    EXPECT_EQ(page.bannerTitleLead() + page.bannerTitleAccent(), QStringLiteral("6 apps have something new"));
    const QString detail = QStringLiteral(
        "2 through the App Store, 4 through the app\u2019s own updater \u00B7 500 MB "
        "to download");
    EXPECT_EQ(page.bannerDetail(), detail);
    EXPECT_EQ(page.updateAllTitle(), QStringLiteral("Update all 6"));
    // No dates: recently used falls back to the names; the fan shows the first three cards.
    EXPECT_EQ(cardColumn(page.cards(), "displayName"),
              QStringList({"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot"}));
    EXPECT_EQ(fanIDs(page),
              QStringList({"/Applications/Alpha.app", "/Applications/Bravo.app", "/Applications/Charlie.app"}));
    // Largest first: Foxtrot at 400 MB, then Alpha at 100 MB. Candidates without a size come after
    // them, beginning with Bravo. The fan follows the new order too.
    updater.viewModel->setSort(InstalledAppUpdaterSort::updateSize);
    EXPECT_EQ(cardColumn(page.cards(), "displayName").mid(0, 3), QStringList({"Foxtrot", "Alpha", "Bravo"}));
    EXPECT_EQ(fanIDs(page).first(), QStringLiteral("/Applications/Foxtrot.app"));

    // A search for nothing empties the cards and the fan; the banner still counts them all.
    updater.viewModel->setSearchText(QStringLiteral("zzz"));
    EXPECT_EQ(page.cards()->rowCount(), 0);
    EXPECT_EQ(page.fanIcons()->rowCount(), 0);
    // This depends on the result and not on the search. If it followed the cards, the banner would
    // vanish while typing.
    EXPECT_TRUE(page.hasCandidates());
    EXPECT_EQ(page.bannerTitleLead(), QStringLiteral("6 apps have "));
    EXPECT_EQ(page.bannerDetail(), detail);
    EXPECT_EQ(page.noMatchText(), QStringLiteral("No apps match your search."));
    updater.viewModel->setSearchText(QStringLiteral("  echo "));
    // The search text was "  echo ", so outer spaces and letter case must not count.
    EXPECT_EQ(cardColumn(page.cards(), "displayName"), QStringList({"Echo"}));
    EXPECT_EQ(page.noMatchText(), QString());
    EXPECT_TRUE(cardsCheck.failures().isEmpty()) << cardsCheck.text();

    // The order control offers three of the four orders.
    QStringList titles;
    QList<int> values;
    // The options are plain ints, and the same int goes back into sortTitle. The test keeps titles
    // and values side by side, so it would notice a title given to the wrong order.
    for (int sort : page.sortOptions()) {
        titles << page.sortTitle(sort);
        values << sort;
    }
    EXPECT_EQ(titles, QStringList({"Recently used", "Name", "Size"}));
    EXPECT_EQ(
        values,
        QList<int>({int(InstalledAppUpdaterViewModel::Sort::lastOpened), int(InstalledAppUpdaterViewModel::Sort::name),
                    int(InstalledAppUpdaterViewModel::Sort::updateSize)}));
}

TEST(InstalledAppUpdaterPageModelTest, EachCardSaysWhatItsCandidateHolds)
{
    Updater updater;
    InstalledAppUpdaterPageModel page(Updater::host());
    page.setViewModel(updater.viewModel.get());
    // Sketchpad has the gaps and Ledger the plain values. Both are 3 GB, so the note has to be
    // settled by their order in the result, where Sketchpad comes first.
    InstalledAppUpdateCandidate sketchpad = candidate(QStringLiteral("Sketchpad"), Source::vivuvar);
    sketchpad.application.version.reset();
    // Marks without words: the summary has to say that there are no notes, while the full text
    // keeps them as they came.
    sketchpad.releaseNotes = QStringLiteral("\u2022\n - \n\n*");
    sketchpad.lastOpenedDate = fixedNow.addDays(-1);
    sketchpad.releaseDate = QDateTime(QDate(2025, 5, 20), QTime(12, 0), Qt::UTC);
    sketchpad.downloadSize = 3'000'000'000;
    InstalledAppUpdateCandidate ledger = candidate(QStringLiteral("Ledger"), Source::appStore);
    ledger.releaseNotes = QStringLiteral("<img src=https://example.com/x.png>new");
    ledger.downloadSize = 3'000'000'000;
    // March 2 lies about three months before fixedNow, so the line names the month, "opened in
    // Mar", where yesterday's date gives "used yesterday".
    ledger.lastOpenedDate = QDateTime(QDate(2025, 3, 2), QTime(12, 0), Qt::UTC);
    ASSERT_NO_FATAL_FAILURE(updater.scanTo(resultOf({sketchpad, ledger})));

    // Yesterday's app first; the note stays with the first of the two largest, in result order.
    const QVariantMap first = test::modelRow(*page.cards(), 0);
    const QVariantMap second = test::modelRow(*page.cards(), 1);
    EXPECT_EQ(first.value("displayName").toString(), QStringLiteral("Sketchpad"));
    EXPECT_EQ(first.value("sourceLine").toString(), QStringLiteral("Own updater \u00B7 used yesterday"));
    EXPECT_EQ(first.value("installedVersion").toString(), QStringLiteral("Unknown"));
    EXPECT_EQ(first.value("availableVersion").toString(), QStringLiteral("2.0"));
    EXPECT_EQ(first.value("sizeText").toString(), QStringLiteral("3 GB"));
    EXPECT_EQ(first.value("notesSummary").toString(),
              QStringLiteral("No release notes were published for this version."));
    EXPECT_EQ(first.value("notesText").toString(), QStringLiteral("\u2022\n - \n\n*"));
    EXPECT_EQ(first.value("notesTitle").toString(), QStringLiteral("What\u2019s new in 2.0"));
    EXPECT_EQ(first.value("releasedText").toString(), QStringLiteral("Released May 20, 2025"));
    EXPECT_EQ(first.value("handOffTitle").toString(), QStringLiteral("Open updater"));
    EXPECT_EQ(first.value("handOffHelp").toString(),
              QStringLiteral("Open Sketchpad so its updater can install the new version"));
    // The card gives the bundle path as a file URL, while the candidate's ID stays a plain path.
    EXPECT_EQ(first.value("applicationURL").toString(), QStringLiteral("file:///Applications/Sketchpad.app"));
    EXPECT_EQ(first.value("note").toString(), QStringLiteral("big one, use Wi\u2011Fi"));

    EXPECT_EQ(second.value("sourceLine").toString(), QStringLiteral("App Store \u00B7 opened in Mar"));
    EXPECT_EQ(second.value("notesSummary").toString(), QStringLiteral("<img src=https://example.com/x.png>new"));
    EXPECT_EQ(second.value("handOffSymbol").toString(), QStringLiteral("arrow.up.forward.app"));
    EXPECT_EQ(second.value("handOffHelp").toString(), QStringLiteral("Update in the App Store"));
    // Ledger was given no release date, so its card has an empty text and not a made-up date.
    EXPECT_TRUE(second.value("releasedText").toString().isEmpty());
    EXPECT_TRUE(second.value("note").toString().isEmpty());

    // Hidden by the search, the winner keeps the note to itself.
    updater.viewModel->setSearchText(QStringLiteral("ledger"));
    // The winner is picked from the whole result. Picked from the visible cards, Ledger with its 3
    // GB would gain the note as soon as the search hid Sketchpad.
    EXPECT_TRUE(test::modelRow(*page.cards(), 0).value("note").toString().isEmpty());
}

TEST(InstalledAppUpdaterPageModelTest, TheAlertsSayWhereTheUpdatesGoAndTheResultsStayThroughTheHandOff)
{
    Updater updater;
    InstalledAppUpdaterPageModel page(Updater::host());
    page.setViewModel(updater.viewModel.get());
    const InstalledAppUpdateCandidate store = candidate(QStringLiteral("Ledger"), Source::appStore);
    const InstalledAppUpdateCandidate own = candidate(QStringLiteral("Sketchpad"), Source::vivuvar);
    ASSERT_NO_FATAL_FAILURE(updater.scanTo(resultOf({store, own})));
    // One update for each route, so the title counts 2 while the message has a sentence for 1 app
    // in each.
    EXPECT_EQ(page.confirmationTitle(), QStringLiteral("Update all 2 apps?"));
    EXPECT_EQ(page.confirmationMessage(),
              QStringLiteral("The App Store opens on its Updates page for 1 app. 1 app opens and shows its own update "
                             "window. Running apps may ask to quit first. Your settings and files stay as they are."));

    // A store card opens its store page and the state stays.
    page.update(store.id());
    EXPECT_EQ(updater.opener->storePages, QStringList({store.id()}));
    EXPECT_EQ(updater.viewModel->stateCase(), State::ready);
    // An own-updater card opens its application; the page stays on its results throughout.
    updater.opener->whileOpening = [&](int) { updater.gate.wait(); };
    page.update(own.id());
    // The opener is held at the gate, so this state lasts until the test ends it. The phase stays
    // "ready" and keeps the results in place; these two flags are what tells that a hand-off is
    // running.
    EXPECT_TRUE(page.isOpeningUpdaters());
    EXPECT_TRUE(page.isBusy());
    EXPECT_EQ(page.phase(), QStringLiteral("ready"));
    updater.gate.open();
    ASSERT_TRUE(waitUntil([&] { return page.isCompleted(); }));
    EXPECT_EQ(page.phase(), QStringLiteral("ready"));
    // Only the app whose card was used was started; the store candidate from the same result is
    // not in the list.
    EXPECT_EQ(updater.opener->started(), QStringList({own.id()}));
    EXPECT_EQ(page.handOffMessage(),
              QStringLiteral("Opened 1 update. If an app doesn\u2019t show its update window, choose Check for "
                             "Updates in its menu."));
    // A candidate no longer in the result is left alone.
    updater.viewModel->acknowledge();
    // The ID matches no candidate in the result, so the state must stay ready and the list of
    // opened store pages must keep its single entry from before.
    page.update(QStringLiteral("/Applications/Gone.app"));
    EXPECT_EQ(updater.viewModel->stateCase(), State::ready);
    EXPECT_EQ(updater.opener->storePages.size(), 1);
}

// The page itself, loaded offscreen over the view model in each state.
class InstalledAppUpdaterViewTest : public test::QmlPageTest {
protected:
    // Reduced motion is the default, so tests need not sit through animations; the test of all
    // faces asks for both settings. Callers look at HasFatalFailure afterwards, before they touch
    // the window.
    void loadOver(Updater& updater, bool reduceMotion = true)
    {
        loadPage(QStringLiteral("UpdatesPage.qml"),
                 {{QStringLiteral("viewModel"), QVariant::fromValue(updater.viewModel.get())}}, reduceMotion);
    }
    // The item once it is on screen.
    QQuickItem* shown(const char* name)
    {
        // The item is looked up again on each try, because the page may create it after the wait
        // has begun.
        QQuickItem* found = nullptr;
        (void)waitUntil([&] { return (found = item(name)) != nullptr && found->isVisible(); });
        return found;
    }
    // A popup is a QObject and not an item of the visual tree, so it is found by object name among
    // the window's children and not with item().
    QObject* popup(const char* name) const { return window->findChild<QObject*>(QString::fromLatin1(name)); }
    // The button of an alert, which lives in the window's overlay.
    QQuickItem* alertButton(QObject* alert, const char* name) const
    {
        // The search starts at the alert's own content, because a search through the page's items
        // would not get there. Without content the answer is null, which click() then reports as a
        // failure.
        auto* content = alert->property("contentItem").value<QQuickItem*>();
        return content ? test::findVisualItem(content, QString::fromLatin1(name)) : nullptr;
    }
    // Sends a mouse click to the window at the middle of the item, in scene coordinates, and does
    // not call the control directly. An item covered by something else would therefore not get the
    // click.
    void click(QQuickItem* target)
    {
        ASSERT_NE(target, nullptr);
        const QPointF middle = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, middle.toPoint());
    }
    // The smallest result that uses both routes. Sketchpad's 1.5 GB is over the limit for the
    // big-download note, and its two bulleted lines fill the summary.
    static QList<InstalledAppUpdateCandidate> storeAndOwn()
    {
        InstalledAppUpdateCandidate own = candidate(QStringLiteral("Sketchpad"), Source::vivuvar);
        own.downloadSize = 1'500'000'000;
        own.releaseNotes = QStringLiteral("\u2022 Faster sync\n- Fixed a crash");
        return {candidate(QStringLiteral("Ledger"), Source::appStore), own};
    }
};

TEST_F(InstalledAppUpdaterViewTest, EveryFaceLoadsWithoutWarnings)
{
    // The function brings the view model into a state before the page is loaded, and the object
    // name is the item that shows the page has followed it.
    struct Face {
        const char* label;
        std::function<void(Updater&)> reach;
        const char* shown;
    };
    // The ready and completed faces look for the same banner, since the results stay in place
    // after a hand-off.
    const Face faces[] = {
        {"idle", [](Updater&) {}, "updatesIdlePage"},
        {"checking",
         [](Updater& u) {
             u.scanReporting({3, 8});
         },
         "updatesCheckingHero"},
        {"failed",
         [](Updater& u) {
             // The return type is written out because the body does nothing but throw, and would
             // otherwise be deduced as void.
             u.scanner->body = [](const auto&, std::stop_token) -> InstalledAppUpdateScanResult {
                 throw InstalledAppUpdaterError(InstalledAppUpdaterError::Case::metadataUnavailable);
             };
             ASSERT_TRUE(finishesThroughEventLoop(u.viewModel->scan()));
         },
         "updatesFailed"},
        {"ready",
         [](Updater& u) {
             InstalledAppUpdateScanResult result = resultOf(storeAndOwn());
             result.failedSourceCount = 2;
             u.scanTo(result);
         },
         "updatesBanner"},
        {"allClear", [](Updater& u) { u.scanTo(resultOf({})); }, "updatesAllClear"},
        {"opening",
         [](Updater& u) {
             // The opening is held at the gate and the returned future is left alone, since it
             // could not finish here. The updater's destructor opens the gate at the end of the
             // loop step.
             u.scanTo(resultOf(storeAndOwn()));
             u.opener->whileOpening = [&u](int) { u.gate.wait(); };
             (void)u.viewModel->updateAll();
         },
         "openingUpdaters"},
        {"completed",
         [](Updater& u) {
             u.scanTo(resultOf(storeAndOwn()));
             ASSERT_TRUE(finishesThroughEventLoop(u.viewModel->updateAll()));
         },
         "updatesBanner"},
    };
    // Seven faces at two motion settings make 14 loads, each over a new updater, so no state
    // carries over from one to the next.
    for (bool reduced : {true, false}) {
        for (const Face& face : faces) {
            SCOPED_TRACE(std::string(face.label) + (reduced ? " reduced" : " motion"));
            Updater updater;
            face.reach(updater);
            // An ASSERT inside the function above leaves just that function, so the failure has to
            // be picked up here, before a page is loaded over a half-prepared state.
            if (HasFatalFailure())
                return;
            loadOver(updater, reduced);
            if (HasFatalFailure())
                return;
            EXPECT_NE(shown(face.shown), nullptr);
            // Grabbing the window draws a frame, so warnings that come up while drawing are
            // recorded before the check below. The picture goes to the temporary folder under the
            // names of the face and the setting.
            const QImage image = window->grabWindow();
            image.save(QDir::temp().filePath(
                QStringLiteral("corvane-updates-page-%1-%2.png")
                    .arg(QLatin1String(face.label), reduced ? QStringLiteral("reduced") : QStringLiteral("motion"))));
            EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
            // The engine goes before the updater of this step does, so the page is gone while its
            // view model still exists.
            engine.reset();
        }
    }
}

TEST_F(InstalledAppUpdaterViewTest, UpdateAllAsksThenOpensTheUpdatersAndOKReturnsToTheResults)
{
    Updater updater;
    ASSERT_NO_FATAL_FAILURE(updater.scanTo(resultOf(storeAndOwn())));
    loadOver(updater);
    ASSERT_FALSE(HasFatalFailure());
    // Kept as a pointer so the later checks can tell whether the page still has the same item or
    // has built a new one.
    QQuickItem* results = shown("updatesResults");
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(item("bannerTitleLead")->property("text").toString(), QStringLiteral("2 apps have "));
    EXPECT_EQ(item("bannerTitleAccent")->property("text").toString(), QStringLiteral("something new"));
    // The names count from 0, so fanIcon1 is the second icon, one for each of the two candidates.
    EXPECT_EQ(test::findVisualItems(item("iconFan"), QStringLiteral("fanIcon1")).size(), 1);
    // No source failed in this result, so the line about unreachable sources has to stay hidden.
    EXPECT_FALSE(item("unreachableSources")->isVisible());
    EXPECT_TRUE(item("updatesSearch")->isVisible());
    QQuickItem* updateAll = shown("updateAllButton");
    ASSERT_NE(updateAll, nullptr);
    EXPECT_EQ(updateAll->property("text").toString(), QStringLiteral("Update all 2"));

    click(updateAll);
    QObject* confirm = popup("updateAllAlert");
    ASSERT_NE(confirm, nullptr);
    // The alert reports itself as opened once its opening has finished, so the wait comes before
    // reading or clicking it.
    ASSERT_TRUE(waitUntil([&] { return confirm->property("opened").toBool(); }));
    EXPECT_TRUE(item("page")->property("confirmsUpdateAll").toBool());
    EXPECT_EQ(confirm->property("title").toString(), QStringLiteral("Update all 2 apps?"));
    EXPECT_EQ(updater.opener->updatesPageRequests, 0) << "nothing is handed off before the answer";

    // "Update All": the store's page, then the application, while the banner says so.
    updater.opener->whileOpening = [&](int) { updater.gate.wait(); };
    click(alertButton(confirm, "alertConfirm"));
    ASSERT_TRUE(waitUntil([&] { return updater.viewModel->stateCase() == State::openingUpdaters; }));
    // The App Store is asked for its Updates page once for all of its candidates, and no single
    // store page is involved.
    EXPECT_EQ(updater.opener->updatesPageRequests, 1);
    EXPECT_NE(shown("openingUpdaters"), nullptr);
    // While the updaters open, the button is hidden and "Start over" is disabled, so the results
    // cannot be thrown away in the middle of the hand-off.
    EXPECT_FALSE(updateAll->isVisible());
    EXPECT_FALSE(item("updatesStartOver")->isEnabled());
    EXPECT_EQ(item("updatesResults"), results) << "the results stay in place";

    updater.gate.open();
    QObject* report = popup("handOffAlert");
    ASSERT_NE(report, nullptr);
    ASSERT_TRUE(waitUntil([&] { return report->property("opened").toBool(); }));
    EXPECT_EQ(updater.viewModel->stateCase(), State::completed);
    // The message counts both routes: the one app in the App Store and the one with its own
    // updater make 2.
    EXPECT_EQ(report->property("message").toString(),
              QStringLiteral("Opened 2 updates. If an app doesn\u2019t show its update window, choose Check for "
                             "Updates in its menu."));
    // The report has nothing to decline, so the cancel button that the other alert shows stays
    // hidden here.
    EXPECT_FALSE(alertButton(report, "alertCancel")->isVisible());
    click(alertButton(report, "alertConfirm"));
    // Closing the report has to acknowledge the hand-off as well. Until then the view model stays
    // completed; afterwards "Update all" is offered again.
    ASSERT_TRUE(waitUntil([&] { return updater.viewModel->stateCase() == State::ready; }));
    EXPECT_TRUE(updateAll->isVisible());
    EXPECT_EQ(item("updatesResults"), results);
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

// The hand-off report over the results after "Update all" of many apps with long names, one of
// them a big download, one that would not open and a source that could not be reached, walked at
// both window sizes: the report and the results under it whole, Tab held on the report.
TEST_F(InstalledAppUpdaterViewTest, PageWalkTheHandOffReportAtBothWindowSizes)
{
    QList<InstalledAppUpdateCandidate> candidates;
    // Of the twelve, numbers 0, 3, 6 and 9 go through the App Store and the other eight through
    // their own updaters. Number 1 is the big download, and the long names, versions and notes are
    // there to strain the layout.
    for (int n = 0; n < 12; ++n) {
        InstalledAppUpdateCandidate made =
            candidate(QStringLiteral("Northwind Studio Pro for Photographers and Designers %1").arg(n),
                      n % 3 == 0 ? Source::appStore : Source::vivuvar);
        made.availableVersion = QStringLiteral("2026.12.4 (build 20261204.1187)");
        made.releaseNotes = QStringLiteral(
            "\u2022 A much faster library that opens catalogues of any size at once\n"
            "- Fixed a crash when exporting very long panoramas to shared folders");
        if (n == 1)
            made.downloadSize = 4'200'000'000;
        candidates << made;
    }
    QStringList faults;
    // Each size gets its own updater and its own page, so the second walk does not begin with a
    // hand-off that is already acknowledged.
    for (const QSize size : test::PageWalk::windowSizes()) {
        Updater updater;
        InstalledAppUpdateScanResult result = resultOf(candidates);
        result.failedSourceCount = 1;
        ASSERT_NO_FATAL_FAILURE(updater.scanTo(result));
        // Number 2 uses its own updater, so the opener is really asked for it and fails. A store
        // candidate in its place would not be opened as an application.
        updater.opener->unopenable = {candidates[2].application.bundleURL};
        loadOver(updater);
        ASSERT_FALSE(HasFatalFailure());
        window->resize(test::PageWalk::pageArea(size));
        ASSERT_NE(shown("updatesResults"), nullptr);
        ASSERT_TRUE(item("unreachableSources")->isVisible());
        (void)updater.viewModel->updateAll();
        QObject* report = popup("handOffAlert");
        ASSERT_NE(report, nullptr);
        ASSERT_TRUE(waitUntil([&] { return report->property("opened").toBool(); }));
        // Lets work that is still pending after the opening, such as layout, finish before the
        // walk looks at the positions of the items.
        QCoreApplication::processEvents();
        test::PageWalk walk(*window, window->contentItem());
        walk.keepMenuCornerFree();
        // Faults from both sizes are gathered and reported together after the loop, each walk
        // under a name such as updates-handed-off-WxH with the numbers filled in.
        faults << walk.faults(QStringLiteral("updates-handed-off-%1x%2").arg(size.width()).arg(size.height()));
        engine.reset();
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(InstalledAppUpdaterViewTest, ACardsUpdaterReportsOneAndEscapeAcknowledgesToo)
{
    Updater updater;
    ASSERT_NO_FATAL_FAILURE(updater.scanTo(resultOf(storeAndOwn())));
    loadOver(updater);
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* card = shown("card-/Applications/Sketchpad.app");
    ASSERT_NE(card, nullptr);
    // At 1.5 GB, Sketchpad is the one candidate here with a size over the limit.
    EXPECT_TRUE(test::findVisualItem(card, QStringLiteral("bigOneNote"))->isVisible());
    click(test::findVisualItem(card, QStringLiteral("handOffButton")));
    QObject* report = popup("handOffAlert");
    ASSERT_TRUE(waitUntil([&] { return report->property("opened").toBool(); }));
    // One card hands off one app, although the result holds two candidates, so the message says 1.
    EXPECT_EQ(report->property("message").toString(),
              QStringLiteral("Opened 1 update. If an app doesn\u2019t show its update window, choose Check for "
                             "Updates in its menu."));
    QTest::keyClick(window, Qt::Key_Escape);
    // Escape must do more than close the alert: the view model also has to go back from completed
    // to ready, as it does after the button.
    ASSERT_TRUE(waitUntil([&] { return updater.viewModel->stateCase() == State::ready; }));
    EXPECT_FALSE(report->property("opened").toBool());
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(InstalledAppUpdaterViewTest, TheFanLosesIconsAsTheSearchNarrowsWithoutAWarning)
{
    Updater updater;
    ASSERT_NO_FATAL_FAILURE(updater.scanTo(resultOf(storeAndOwn())));
    loadOver(updater);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(shown("updatesBanner"), nullptr);
    ASSERT_EQ(test::findVisualItems(item("iconFan"), QStringLiteral("fanIcon1")).size(), 1);

    // Each step removes or brings back a fan icon; a removed one lives on briefly with index -1.
    for (const char* search : {"Ledger", "", "zzz", "Sketchpad", ""}) {
        // The steps leave 1, 2, 0, 1 and 2 candidates in turn. The first icon is therefore
        // expected at each step but "zzz", and an empty search brings both back.
        SCOPED_TRACE(search);
        updater.viewModel->setSearchText(QString::fromLatin1(search));
        // Removed icons are deleted later through a posted event, which processEvents alone need
        // not deliver. Sending it here clears them away, so that the count below does not include
        // icons on their way out.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        EXPECT_EQ(test::findVisualItems(item("iconFan"), QStringLiteral("fanIcon0")).size(),
                  QByteArray(search) == "zzz" ? 0 : 1);
        // Where no card is left, a sentence says why.
        QQuickItem* noMatch = item("updatesNoMatch");
        ASSERT_NE(noMatch, nullptr);
        // The sentence has to go away again with the next search that finds something, not just
        // appear for "zzz".
        EXPECT_EQ(noMatch->isVisible(), QByteArray(search) == "zzz");
        if (QByteArray(search) == "zzz") {
            EXPECT_EQ(noMatch->property("text").toString(), QStringLiteral("No apps match your search."));
        }
    }
    EXPECT_EQ(test::findVisualItems(item("iconFan"), QStringLiteral("fanIcon1")).size(), 1);
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(InstalledAppUpdaterViewTest, TheAllClearPanelSaysWhenASourceCouldNotBeReached)
{
    Updater updater;
    // No updates, but one failed source: the panel may still speak of the sources it checked, and
    // must add that apps may be missing.
    InstalledAppUpdateScanResult nothing = resultOf({});
    nothing.inspectedApplicationCount = 4;
    nothing.checkedSourceCount = 3;
    nothing.failedSourceCount = 1;
    ASSERT_NO_FATAL_FAILURE(updater.scanTo(nothing));
    loadOver(updater);
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* allClear = shown("updatesAllClear");
    ASSERT_NE(allClear, nullptr);
    // The list is searched for the whole sentence as one text, so a panel that split it into two
    // items would fail. The texts that were found are printed on failure.
    EXPECT_TRUE(test::visibleTexts(allClear).contains(
        QStringLiteral("Checked 3 update sources across 4 installed apps. 1 update source couldn\u2019t be reached, "
                       "so a few apps may be missing.")))
        << test::visibleTexts(allClear).join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

// With no source to ask, nothing told whether an app is up to date, and the panel says so.
TEST_F(InstalledAppUpdaterViewTest, TheAllClearPanelClaimsUpToDateOnlyWhenASourceTold)
{
    Updater updater;
    InstalledAppUpdateScanResult nothing = resultOf({});
    nothing.inspectedApplicationCount = 2;
    // Zero sources is what matters here. An empty list of updates then says nothing about whether
    // the two apps are up to date.
    nothing.checkedSourceCount = 0;
    ASSERT_NO_FATAL_FAILURE(updater.scanTo(nothing));
    loadOver(updater);
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* allClear = shown("updatesAllClear");
    ASSERT_NE(allClear, nullptr);
    const QStringList texts = test::visibleTexts(allClear);
    const QString joined = texts.join(QLatin1Char('|'));
    // Stops the test before first() is called on an empty list.
    ASSERT_FALSE(texts.isEmpty());
    // The headline runs into its serif accent in one text.
    EXPECT_TRUE(texts.first().startsWith(QStringLiteral("No update source <span"))) << joined.toStdString();
    EXPECT_TRUE(texts.first().contains(QStringLiteral(">could tell.</span>"))) << joined.toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("None of the 2 installed apps names an update source to check.")))
        << joined.toStdString();
    // The claim is looked for in two parts, because the markup around the accent could stand
    // between "Every app is" and "up to date" and hide the full sentence from the search.
    EXPECT_FALSE(joined.contains(QStringLiteral("up to date"))) << joined.toStdString();
    EXPECT_FALSE(joined.contains(QStringLiteral("Every app is"))) << joined.toStdString();
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(InstalledAppUpdaterViewTest, TabWalksThePagesControlsAndReturnPressesUpdateAll)
{
    Updater updater;
    ASSERT_NO_FATAL_FAILURE(updater.scanTo(resultOf(storeAndOwn())));
    loadOver(updater);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(shown("updateAllButton"), nullptr);
    // The window has to be active, because keyboard focus is read from it after each key press.
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));

    // Every stop is a control on screen, and the walk comes round to where it began.
    QList<QQuickItem*> stops;
    // The limit of 40 ends the loop if focus never returns to its first stop. The size check below
    // then fails in place of a test that hangs.
    for (int n = 0; n < 40; ++n) {
        QTest::keyClick(window, Qt::Key_Tab);
        QQuickItem* focused = window->activeFocusItem();
        ASSERT_NE(focused, nullptr);
        ASSERT_TRUE(focused->isVisible() && focused->isEnabled());
        // Coming back to the first stop closes the round, and that stop is not added a second
        // time.
        if (!stops.isEmpty() && focused == stops.first())
            break;
        stops << focused;
    }
    ASSERT_GE(stops.size(), 4);
    ASSERT_LT(stops.size(), 40) << "Tab never came round";
    // Looks for the item itself among the stops, so the object name has to belong to the control
    // that takes focus and not to something around it.
    const auto named = [&](const char* name) {
        return std::find(stops.cbegin(), stops.cend(), item(name)) != stops.cend();
    };
    EXPECT_TRUE(named("updateAllButton"));
    EXPECT_TRUE(named("updatesStartOver"));
    // Shift+Tab goes back over the same stops.
    QQuickItem* here = window->activeFocusItem();
    // One step forward and one back must end where they began; a control reached in one direction
    // alone would break this.
    QTest::keyClick(window, Qt::Key_Tab);
    QTest::keyClick(window, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(window->activeFocusItem(), here);

    // Return on "Update all" asks, as a click does.
    for (qsizetype n = 0; n < stops.size() && window->activeFocusItem() != item("updateAllButton"); ++n)
        QTest::keyClick(window, Qt::Key_Tab);
    // The walk to the button takes at most one full round, so a button that cannot be reached
    // shows up here as a failure.
    ASSERT_EQ(window->activeFocusItem(), item("updateAllButton"));
    QTest::keyClick(window, Qt::Key_Return);
    QObject* confirm = popup("updateAllAlert");
    ASSERT_NE(confirm, nullptr);
    ASSERT_TRUE(waitUntil([&] { return confirm->property("opened").toBool(); }));
    // Escape answers no. The alert closes, and the check below makes sure that the App Store was
    // not asked for anything.
    QTest::keyClick(window, Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !confirm->property("opened").toBool(); }));
    EXPECT_EQ(updater.opener->updatesPageRequests, 0);
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(InstalledAppUpdaterViewTest, StopStartOverAndTryAgainCallTheViewModel)
{
    Updater updater;
    loadOver(updater);
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* idle = shown("updatesIdlePage");
    ASSERT_NE(idle, nullptr);
    // No check has been made with this view model, so the start page must carry the tag for that
    // case.
    EXPECT_TRUE(test::visibleTexts(window->contentItem()).contains(QStringLiteral("never checked")));

    // Checking, then "Stop".
    updater.scanReporting({17, 42});
    QQuickItem* checking = shown("updatesCheckingHero");
    ASSERT_NE(checking, nullptr);
    // The hero can be on screen before the report arrives, so the test waits for the figure itself
    // before it reads the texts that depend on it.
    ASSERT_TRUE(waitUntil([&] { return checking->property("foundCount").toInt() == 17; }));
    EXPECT_EQ(checking->property("detail").toString(), QStringLiteral("of 42 apps checked for updates"));
    EXPECT_NEAR(checking->property("fraction").toDouble(), 0.405, 0.001);
    // The gate is still closed, so the scan can end here just by being stopped. The state is read
    // right after the click, without a wait, so it must be idle at once.
    click(shown("columnStopButton"));
    EXPECT_EQ(updater.viewModel->stateCase(), State::idle);

    // A failed scan's panel tries again.
    updater.scanner->body = [](const auto&, std::stop_token) -> InstalledAppUpdateScanResult {
        throw InstalledAppUpdaterError(InstalledAppUpdaterError::Case::metadataUnavailable);
    };
    // A failed scan finishes too, so this waits for its end and does not claim that it went well.
    ASSERT_TRUE(finishesThroughEventLoop(updater.viewModel->scan()));
    QQuickItem* failed = shown("updatesFailed");
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->property("title").toString(), QStringLiteral("Application updates could not be checked"));
    EXPECT_EQ(failed->property("message").toString(),
              QStringLiteral("Corvane could not reach any trusted update metadata source."));
    // Set before the click, because "Try again" runs the same scanner. One checked source without
    // a failure is enough for the panel to speak of a real check.
    updater.scanner->body = [](const auto&, std::stop_token) {
        InstalledAppUpdateScanResult nothing = resultOf({});
        nothing.checkedSourceCount = 1;
        nothing.inspectedApplicationCount = 57;
        return nothing;
    };
    click(test::findVisualItem(failed, QStringLiteral("tryAgain")));
    ASSERT_TRUE(waitUntil([&] { return updater.viewModel->stateCase() == State::ready; }));

    // All clear, then "Start over" back to the start page.
    QQuickItem* allClear = shown("updatesAllClear");
    ASSERT_NE(allClear, nullptr);
    EXPECT_TRUE(
        test::visibleTexts(allClear).contains(QStringLiteral("Checked 1 update source across 57 installed apps.")));
    // With nothing to list there is nothing to search or sort, so both controls are hidden.
    EXPECT_FALSE(item("updatesSearch")->isVisible());
    EXPECT_FALSE(item("updatesSort")->isVisible());
    click(test::findVisualItem(allClear, QStringLiteral("allClearAction")));
    // "Start over" drops the result at once, without a wait, and the start page comes back.
    EXPECT_EQ(updater.viewModel->stateCase(), State::idle);
    EXPECT_NE(shown("updatesIdlePage"), nullptr);
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

} // namespace
} // namespace corvane
