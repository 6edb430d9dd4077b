/*
 * Drives the whole Smart Scan page through its states and checks what a user sees and can do in
 * each. A test makes a view model whose scan is replaced by a callback that keeps the generation,
 * loads the page over it, then ends the scan with a report of its own. Animations run on a manual
 * clock, so settle must follow a change of state before items are looked up. Items are found by
 * object name, and clicks and keys go to the real window. Some tests also count the items made
 * along the way, to catch pages or rows that are built and thrown away.
 */
#include "disk/DiskWorkCoordinator.h"
#include "platform/concurrency/ManualClock.h"
#include "platform/foundation/SystemLocations.h"
#include "platform/foundation/UserDefaults.h"
#include "storage/UnavailableFileInventoryStore.h"
#include "support/FakeMaintenanceHelperManager.h"
#include "support/FakeTool.h"
#include "support/ManualAnimationClock.h"
#include "support/PageWalk.h"
#include "support/QuickItemSearch.h"
#include "support/TestConstants.h"
#include "tools/maintenance/PrivilegedMaintenanceExecutionService.h"
#include "tools/scanning/FakeScanService.h"
#include "tools/smartscan/SmartScanFixtures.h"
#include "tools/smartscan/SmartScanViewModel.h"
#include "tools/smartscan/screens/SmartCleanController.h"
#include "tools/smartscan/screens/SmartCleanFixOutcomes.h"
#include "tools/smartscan/screens/SmartScanResultFolder.h"
#include "tools/smartscan/screens/view/SmartScanPageModel.h"
#include "tools/tuneup/HostTuneUpSystem.h"
#include "tools/tuneup/SystemTuneUpExecutor.h"
#include "tools/tuneup/TuneUpModel.h"
#include "ui/QmlPageTest.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QQuickItem>
#include <QSize>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <initializer_list>
#include <vector>

// The plug-ins are imported once for this program, by the confirmation dialog's test.

using namespace corvane;
using namespace corvane::smartscan_fixtures;
using corvane::test::FakeScanService;
using corvane::test::ManualAnimationClock;

namespace {

using State = SmartScanViewModel::State;
using corvane::test::fixedNow;
using corvane::test::waitMs;

// Counts the items of one kind as they are made, those freed again at once included. A kind is
// told by properties its QML declares.
struct ItemsMade : QObject {
    // Installed on the application, the filter sees the events of the other objects in this thread
    // too, so items are counted wherever in the page they are made. Counting starts here: what
    // already exists is not included.
    explicit ItemsMade(std::initializer_list<const char*> declared)
        : properties(declared)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~ItemsMade() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded) {
            const QMetaObject* type = static_cast<QChildEvent*>(event)->child()->metaObject();
            // A type must declare all of the given names, so one that shares just some of them is
            // not counted. An empty list of names would match every object.
            if (std::all_of(properties.begin(), properties.end(),
                            [type](const char* name) { return type->indexOfProperty(name) >= 0; }))
                ++count;
        }
        // The event is passed on unchanged, so counting does not alter how the page is built.
        return QObject::eventFilter(watched, event);
    }
    // Holds just the pointers, so the names must outlive the counter, as the string literals used
    // in these tests do.
    std::vector<const char*> properties;
    int count = 0;
};

// Owns the clock, the view model and the latest scan generation. A test calls makeViewModel before
// it loads a page that needs one; the folder, orbit and icon tests do without.
class SmartScanViewTest : public test::QmlPageTest {
protected:
    void SetUp() override { clock.install(); }

    void TearDown() override
    {
        // The page goes first, since it holds a plain pointer to the view model. That is then
        // reset and freed, and the manual clock is taken out last, when nothing here animates any
        // more.
        QmlPageTest::TearDown();
        if (viewModel)
            viewModel->reset();
        viewModel.reset();
        clock.uninstall();
    }

    // Makes a fresh view model over the fixture's folder and defaults. When a test calls it again,
    // the engine has to be reset first, or the old page would be left pointing at the view model
    // that is freed here.
    void makeViewModel()
    {
        SmartScanViewModel::Environment environment = temporaryEnvironment(dir, diskWork, fixedNow);
        // Starting a scan calls this instead of scanning and leaves its generation in the fixture.
        // completeUnifiedScan is then given that generation, so the report belongs to the scan
        // under way.
        environment.unifiedRun = [this](SmartScanViewModel&, const std::shared_ptr<ScanService>&,
                                        const QUuid& generation) { this->generation = generation; };
        viewModel = std::make_unique<SmartScanViewModel>(
            nullptr, AuthorizedRootStore(defaults),
            std::make_shared<UnavailableFileInventoryStore>(QStringLiteral("test")), std::move(environment));
    }

    // Brings the page to rest: the animations move on by a second and a half without real waiting,
    // then items marked for later deletion are freed. Without the second step, pages that have
    // faded out could still be found by name.
    void settle()
    {
        clock.advance(1.5);
        // Deferred deletions normally wait for control to return to the event loop, which does not
        // happen inside a test body, so they are sent by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The scan ends with the report and the page settles on what it shows for it.
    void finishScanWith(const SmartScanReport& report)
    {
        viewModel->startSmartScan();
        viewModel->completeUnifiedScan(generation, report);
        settle();
        // A change that comes to rest can set off another, such as the desk that opens the review
        // once it is shown. The second round lets that one finish too.
        settle();
    }

    // Finds the first visible item of that name. During a change of pages the leaving and the
    // coming page can both hold one, and hidden ones are passed over; null means that nothing of
    // that name is on screen.
    QQuickItem* shown(const char* name) const
    {
        for (QQuickItem* item : test::findVisualItems(window->contentItem(), QString::fromLatin1(name))) {
            if (item->isVisible())
                return item;
        }
        return nullptr;
    }

    void keep(const QString& name) const
    {
        // Kept for a person to look at; the test never depends on it being written.
        window->grabWindow().save(QDir::temp().filePath(QStringLiteral("corvane-smartscan-%1.png").arg(name)));
    }

    ManualAnimationClock clock;
    DiskWorkCoordinator diskWork;
    std::unique_ptr<SmartScanViewModel> viewModel;
    QUuid generation;
};

TEST_F(SmartScanViewTest, EveryScreenLoadsWithoutWarnings)
{
    // Each case gives the steps that take a fresh view model to a state and the object name of the
    // item that must then be visible. The name also labels failures and the saved picture.
    const struct {
        const char* name;
        std::function<void(SmartScanViewModel&, const QUuid&)> reach;
        const char* shows;
    } cases[] = {
        {"start", [](SmartScanViewModel&, const QUuid&) {}, "smartScanStorageFooter"},
        {"scanning", [](SmartScanViewModel& vm, const QUuid&) { vm.startSmartScan(); }, "smartScanPlacesCard"},
        {"all-tidy",
         [this](SmartScanViewModel& vm, const QUuid&) {
             // A finished scan with no findings at all ends on the tidy screen and not on an empty
             // desk.
             vm.startSmartScan();
             vm.completeUnifiedScan(generation, reportWith({}));
         },
         "smartScanAllTidy"},
        {"review",
         [this](SmartScanViewModel& vm, const QUuid&) {
             vm.startSmartScan();
             vm.completeUnifiedScan(generation, reportWith({findingIn("System Junk", "junk.applicationCaches", 3000)}));
         },
         "smartScanDesk"},
        {"done",
         [this](SmartScanViewModel& vm, const QUuid&) {
             vm.startSmartScan();
             vm.completeUnifiedScan(generation, reportWith({findingIn("System Junk", "junk.applicationCaches", 3000)}));
             // The clean can be completed only from a review, so the state is checked before and
             // after. Both results are left empty, since the case is about reaching the screen and
             // not about its figures.
             vm.beginReview();
             ASSERT_EQ(vm.stateCase(), State::reviewing);
             vm.completeOptimization(std::nullopt, std::nullopt);
             ASSERT_EQ(vm.stateCase(), State::optimizationComplete);
         },
         "smartScanDone"},
        {"stopped",
         [this](SmartScanViewModel& vm, const QUuid&) {
             auto service = std::make_shared<FakeScanService>();
             vm.runDeveloperScan(service, QStringLiteral("Projects"));
             // The events may be sent only once the service has been asked to scan. Closing it
             // afterwards ends the stream, and the wait gives the view model time to take the
             // event in.
             ASSERT_TRUE(QTest::qWaitFor([&] { return service->scans == 1; }, waitMs));
             service->send(ScanEvent::cancelled(std::nullopt));
             service->close();
             ASSERT_TRUE(QTest::qWaitFor([&] { return vm.stateCase() == State::cancelled; }, waitMs));
         },
         "smartScanStopped"},
        {"failed",
         [this](SmartScanViewModel& vm, const QUuid&) {
             auto service = std::make_shared<FakeScanService>();
             vm.runDeveloperScan(service, QStringLiteral("Projects"));
             ASSERT_TRUE(QTest::qWaitFor([&] { return service->scans == 1; }, waitMs));
             // The text of this issue is what the failure panel shows as its message; the test of
             // that panel below reads it back.
             service->send(ScanEvent::failed(ScanIssue(QStringLiteral("The folder is gone.")), std::nullopt));
             service->close();
             ASSERT_TRUE(QTest::qWaitFor([&] { return vm.stateCase() == State::failed; }, waitMs));
         },
         "smartScanFailure"},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        // The page of the case before still points at its view model, so it goes before
        // makeViewModel replaces that one.
        engine.reset();
        makeViewModel();
        loadPage(QStringLiteral("SmartScanPage.qml"),
                 {{"state", "page"}, {"viewModel", QVariant::fromValue(viewModel.get())}}, false);
        if (HasFatalFailure())
            return;
        example.reach(*viewModel, generation);
        settle();
        settle();
        // A missing screen is noted but does not end the loop, so one run reports on the remaining
        // states as well.
        EXPECT_NE(shown(example.shows), nullptr);
        keep(QString::fromLatin1(example.name));
        EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
    }
}

// A clean that plans the two quick fixes Smart Scan runs here, over this host's own steps in a
// fixture home: the "Open With" rebuild fails (a file stands where the folder of entries would
// be), the preview reset clears its cache. The done screen says what became of each.
TEST_F(SmartScanViewTest, TheDoneScreenSaysWhatBecameOfEachPlannedQuickFix)
{
    const QString entries = dir.filePath(QStringLiteral("home/.local/share/applications"));
    const QString thumbnail = dir.filePath(QStringLiteral("home/.cache/thumbnails/normal/a.png"));
    // Both paths become plain files with their parent folders made. For the thumbnail that is the
    // normal case; for the entries it puts a file where a folder is expected.
    for (const QString& file : {entries, thumbnail}) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
        QFile made(file);
        ASSERT_TRUE(made.open(QIODevice::WriteOnly));
        made.write("kept");
    }
    // The tool refuses what is not a folder, as the real one does.
    test::makeFakeTool(dir, QStringLiteral("system/usr/bin/update-desktop-database"), "exit 1\n");
    HostTuneUpSystem::Places places;
    // Tools are looked up below the fixture's own system folder, so the fake
    // update-desktop-database runs and the host's real one is left alone.
    places.system = SystemLocations::underRoot(dir.filePath(QStringLiteral("system")));
    places.desktopEntries = entries;
    places.thumbnailCache = dir.filePath(QStringLiteral("home/.cache/thumbnails"));
    ManualClock tuneUpClock(fixedNow);
    TuneUpModel::Environment tuneUpEnvironment;
    tuneUpEnvironment.executor = std::make_shared<SystemTuneUpExecutor>(
        std::make_shared<HostTuneUpSystem>(places, &tuneUpClock),
        std::make_shared<PrivilegedMaintenanceExecutionService>(places.system), 1, &tuneUpClock);
    tuneUpEnvironment.helperManager = std::make_shared<test::FakeMaintenanceHelperManager>();
    tuneUpEnvironment.readMemory = [] { return TuneUpMemoryReading{}; };
    tuneUpEnvironment.clock = &tuneUpClock;
    TuneUpModel tuneUp(tuneUpEnvironment);
    // The order counts as well as the content: the done screen numbers its rows from it, with the
    // rebuild as quickFix0 and the preview reset as quickFix1.
    ASSERT_EQ(tuneUp.smartScanFixes(), (QList<TuneUpFix>{TuneUpFix::openWithList, TuneUpFix::quickLook}));

    SmartScanViewModel::Environment environment = temporaryEnvironment(dir, diskWork, fixedNow);
    environment.unifiedRun = [this](SmartScanViewModel&, const std::shared_ptr<ScanService>&, const QUuid& generation) {
        this->generation = generation;
    };
    // Nothing is moved on disk: each find is reported as moved, with its bytes added up. The
    // single find of 120 bytes thus gives a clean that succeeded, and the failed fix is the one
    // thing that went wrong.
    environment.trashFindRemover = [](const QList<TrashFind>& finds, LFRemovalMethod) {
        UserSelectedFileTrashResult result;
        for (const TrashFind& find : finds) {
            result.movedItemIdentifiers.insert(find.id);
            result.trashedBytes += find.bytes;
        }
        return std::optional(result);
    };
    viewModel = std::make_unique<SmartScanViewModel>(
        nullptr, AuthorizedRootStore(defaults), std::make_shared<UnavailableFileInventoryStore>(QStringLiteral("test")),
        std::move(environment));
    SmartScanReport report = reportWith({finding(QStringLiteral("trash.project-builds"), 120)});
    // The find carries the same rule and the same 120 bytes as the finding, so the finding's total
    // and its parts agree.
    report.trashFinds = {trashFind(QStringLiteral("a/build"), QStringLiteral("trash.project-builds"), 120)};
    viewModel->startSmartScan();
    viewModel->completeUnifiedScan(generation, report);
    viewModel->beginReview();
    ASSERT_EQ(viewModel->stateCase(), State::reviewing);

    // Wired as the window wires it.
    auto planned = std::make_shared<QList<TuneUpFix>>();
    SmartCleanController::Environment cleanEnvironment;
    cleanEnvironment.quickFixes.runnableCount = [&tuneUp] { return tuneUp.smartScanFixes().size(); };
    cleanEnvironment.quickFixes.run = [&tuneUp, planned] {
        *planned = tuneUp.smartScanFixes();
        return tuneUp.run(*planned);
    };
    cleanEnvironment.quickFixes.outcomes = [&tuneUp, planned] { return smartCleanFixOutcomes(*planned, tuneUp); };
    // Given as an empty callback so that the end of the clean opens no application on the machine
    // that runs the test.
    cleanEnvironment.reopenApplications = [](const QList<QUrl>&) {};
    SmartCleanController controller(*viewModel, std::move(cleanEnvironment));
    loadPage(QStringLiteral("SmartScanPage.qml"),
             {{"state", "page"},
              {"viewModel", QVariant::fromValue(viewModel.get())},
              {"tuneUp", QVariant::fromValue<QObject*>(&tuneUp)}},
             true);
    ASSERT_FALSE(HasFatalFailure());
    // A confirmation has to be prepared before it can be confirmed. The assertion between the two
    // stops the test if there was nothing to clean.
    controller.prepareCleanConfirmation();
    ASSERT_TRUE(controller.cleanToConfirm());
    controller.confirmClean(LFRemovalMethod::moveToTrash);
    // The fixes start a real process and finish later, so this waits on the event loop in real
    // time; the manual clock would not help.
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewModel->stateCase() == State::optimizationComplete; }, waitMs));

    EXPECT_TRUE(QFileInfo(entries).isFile()) << "the failed rebuild changed nothing";
    EXPECT_FALSE(QFileInfo::exists(thumbnail)) << "the previews were reset";
    EXPECT_TRUE(QFileInfo(QFileInfo(thumbnail).path()).isDir()) << "their folders stay";
    settle();
    settle();
    QQuickItem* done = shown("smartScanDone");
    ASSERT_NE(done, nullptr);
    // The failure is counted beside the freed space instead of replacing it: the clean itself
    // worked, and one of the two fixes did not.
    EXPECT_EQ(done->property("detail").toString(),
              QStringLiteral("freed and available right away \u00B7 1 fix didn\u2019t work"));
    QQuickItem* list = shown("smartScanQuickFixes");
    ASSERT_NE(list, nullptr);
    const struct {
        const char* row;
        const char* title;
        // The failed row's status joins a fixed opening with the reason, and the 1 in it is the
        // exit status of the fake tool made above. The row that worked says what happens next.
        const char* status;
    } rows[] = {
        {"quickFix0", "Rebuild the \u201COpen With\u201D list",
         "Didn\u2019t work: update-desktop-database stopped with status 1."},
        {"quickFix1", "Reset Quick Look previews", "Previews rebuild as you browse"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.row);
        QQuickItem* line = test::findVisualItem(list, QString::fromLatin1(row.row));
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(test::findVisualItem(line, QStringLiteral("quickFixTitle"))->property("text").toString(),
                  QString::fromUtf8(row.title));
        QQuickItem* status = test::findVisualItem(line, QStringLiteral("quickFixStatus"));
        EXPECT_EQ(status->property("text").toString(), QString::fromUtf8(row.status));
        // The reason can be long, so this makes sure that it is shown whole and not cut short with
        // an ellipsis.
        EXPECT_FALSE(status->property("truncated").toBool());
    }
    EXPECT_EQ(test::findVisualItem(list, QStringLiteral("quickFix2")), nullptr) << "only the planned fixes";
    // The pill still counts the fix that did its work, and opens the Tune-up page.
    EXPECT_TRUE(test::visibleTexts(done).contains(QStringLiteral("1 fix")));
    keep(QStringLiteral("done-with-a-failed-fix"));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(SmartScanViewTest, AllTidyShowsTheCheckupsCentredAndOpensTheirTools)
{
    makeViewModel();
    loadPage(QStringLiteral("SmartScanPage.qml"),
             {{"state", "page"}, {"viewModel", QVariant::fromValue(viewModel.get())}}, true);
    ASSERT_FALSE(HasFatalFailure());
    SmartScanReport report = reportWith({});
    // Two health issues and an empty list of updates. The issues share one pill, which shows the
    // first and counts the others, hence "+ 1 more"; the empty list makes no pill at all.
    report.checkups = {{QStringLiteral("Firewall is off"), QStringLiteral("FileVault is off")}, QStringList{}};
    finishScanWith(report);
    QQuickItem* checkups = shown("allTidyCheckups");
    ASSERT_NE(checkups, nullptr);
    EXPECT_FALSE(test::findVisualItem(checkups, QStringLiteral("checkupsCaption"))->isVisible())
        << "the screen's own caption heads the pills";
    EXPECT_EQ(test::findVisualItem(checkups, QStringLiteral("updatesPill")), nullptr) << "no app has an update";
    QQuickItem* health = test::findVisualItem(checkups, QStringLiteral("healthPill"));
    ASSERT_NE(health, nullptr);
    EXPECT_EQ(health->property("text").toString(), QStringLiteral("Firewall is off + 1 more"));
    QMetaObject::invokeMethod(health, "clicked");
    EXPECT_EQ(window->property("openedRoute").toString(), QStringLiteral("macHealth"));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(SmartScanViewTest, TheDeskShowsTheCheckupPillsBesideTheirCaption)
{
    makeViewModel();
    loadPage(QStringLiteral("SmartScanPage.qml"),
             {{"state", "page"}, {"viewModel", QVariant::fromValue(viewModel.get())}}, true);
    ASSERT_FALSE(HasFatalFailure());
    SmartScanReport report = reportWith({findingIn("System Junk", "junk.applicationCaches", 3'000'000)});
    // One issue and one app with an update, so both pills appear and neither needs to count
    // further entries.
    report.checkups = {{QStringLiteral("Firewall is off")}, QStringList{QStringLiteral("Vellum")}};
    finishScanWith(report);
    ASSERT_EQ(viewModel->stateCase(), State::reviewing);
    QQuickItem* desk = shown("smartScanDesk");
    ASSERT_NE(desk, nullptr);
    QQuickItem* caption = test::findVisualItem(desk, QStringLiteral("checkupsCaption"));
    ASSERT_NE(caption, nullptr);
    EXPECT_TRUE(caption->isVisible());
    QQuickItem* health = test::findVisualItem(desk, QStringLiteral("healthPill"));
    QQuickItem* updates = test::findVisualItem(desk, QStringLiteral("updatesPill"));
    ASSERT_NE(health, nullptr) << "a caption over no pills";
    ASSERT_NE(updates, nullptr);
    EXPECT_EQ(health->property("text").toString(), QStringLiteral("Firewall is off"));
    EXPECT_EQ(updates->property("text").toString(), QStringLiteral("Vellum has an update"));
    // This rectangle hides the fixture's window for the rest of the test, which is why the lines
    // after it write this->window.
    const QRectF window = QRectF(QPointF(), this->window->size());
    // Being visible is not enough, because an item pushed past the edge also counts as visible.
    // The pill's whole rectangle must lie within the window.
    EXPECT_TRUE(window.contains(health->mapRectToScene(health->boundingRect())));
    QMetaObject::invokeMethod(updates, "clicked");
    EXPECT_EQ(this->window->property("openedRoute").toString(), QStringLiteral("appUpdater"));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(SmartScanViewTest, AFailedScansPanelNamesTheIssueAndTriesTheLastKindOfScanAgain)
{
    makeViewModel();
    loadPage(QStringLiteral("SmartScanPage.qml"),
             {{"state", "page"}, {"viewModel", QVariant::fromValue(viewModel.get())}}, true);
    ASSERT_FALSE(HasFatalFailure());
    // A developer scan is used on purpose: it differs from the scan that startSmartScan begins, so
    // a retry that forgot the kind would show up in the last check.
    auto service = std::make_shared<FakeScanService>();
    viewModel->runDeveloperScan(service, QStringLiteral("Projects"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return service->scans == 1; }, waitMs));
    service->send(ScanEvent::failed(ScanIssue(QStringLiteral("The folder is gone.")), std::nullopt));
    service->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewModel->stateCase() == State::failed; }, waitMs));
    settle();
    QQuickItem* panel = shown("smartScanFailure");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->property("title").toString(), QStringLiteral("Smart Scan could not continue"));
    EXPECT_EQ(panel->property("message").toString(), QStringLiteral("The folder is gone."));
    // Stands for a press of the panel's button. The view model starts again at once, so the state
    // is read without waiting, and the kind shows that it is the developer scan once more.
    QMetaObject::invokeMethod(panel, "retry");
    EXPECT_EQ(viewModel->stateCase(), State::preparing);
    EXPECT_EQ(viewModel->scanKind(), SmartScanViewModel::ScanKind::developerCleanup);
}

// A move between sections builds the page of the new section only: no content page is made for
// a move and torn down again at once (hidden, then freed later).
TEST_F(SmartScanViewTest, AMoveBetweenSectionsMakesNoContentPageOnlyToTearItDown)
{
    makeViewModel();
    loadPage(QStringLiteral("SmartScanPage.qml"),
             {{"state", "page"}, {"viewModel", QVariant::fromValue(viewModel.get())}}, false);
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* view = shown("smartScanView");
    ASSERT_NE(view, nullptr);
    auto* page = view->property("page").value<SmartScanPageModel*>();
    ASSERT_NE(page, nullptr);
    QStringList moves;
    QString last = page->section();
    // The check runs inside the signal, at the moment of the change. A page that was made and
    // hidden by mistake still exists then, while after settle it would already be freed. Having
    // the page model as context ends the connection when that goes.
    QObject::connect(viewModel.get(), &SmartScanViewModel::stateChanged, page, [&] {
        // Several states belong to one section, so a change of state that stays in the section is
        // no move and is not recorded.
        if (page->section() == last)
            return;
        last = page->section();
        qsizetype tornDown = 0;
        // A content page that is hidden at this moment is one being torn down, so it counts as
        // one; the visible page counts as zero.
        for (const QQuickItem* made : test::findVisualItems(window->contentItem(), QStringLiteral("smartScanContent")))
            tornDown += made->isVisible() ? 0 : 1;
        moves.append(last + QStringLiteral(":") + QString::number(tornDown));
    });

    viewModel->startSmartScan();
    settle();
    viewModel->completeUnifiedScan(generation, reportWith({findingIn("System Junk", "junk.applicationCaches", 3000)}));
    settle();
    settle();
    ASSERT_EQ(viewModel->stateCase(), State::reviewing);
    viewModel->reset();
    settle();
    // Each entry joins the new section with the number of pages torn down in that move. The three
    // moves are from the start to the scan, on to the content and back, and a needless page would
    // turn a 0 into a 1.
    EXPECT_EQ(moves, QStringList({QStringLiteral("scan:0"), QStringLiteral("content:0"), QStringLiteral("start:0")}));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(SmartScanViewTest, TheFolderSaysWhatItShowsAndADoneSceneIsNotReplayed)
{
    loadPage(QStringLiteral("SmartScanPage.qml"),
             {{"state", "folder"}, {"folderPhase", "idle"}, {"idleTag", "Last scan today"}}, false);
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* folder = shown("vivuvarFolder");
    ASSERT_NE(folder, nullptr);
    // The label joins the folder's name and the tag under it, so a screen reader hears the same
    // status that is drawn.
    EXPECT_EQ(folder->property("accessibilityLabel").toString(), QStringLiteral("Smart Scan folder, Last scan today"));

    window->setProperty("folderPhase", QStringLiteral("done"));
    // A negative size cannot be shown as freed space, so the note falls back to "all tidy" in
    // place of a figure.
    window->setProperty("freedBytes", -5);
    settle();
    QQuickItem* note = shown("doneNote");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->property("text").toString(), QStringLiteral("all tidy"));
    QQuickItem* scene = shown("vivuvarScene_done");
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->property("burst").toBool());

    window->setProperty("freedBytes", 2'000'000);
    settle();
    // The pointer is compared, not just the name: the scene must be the very same item. A new one
    // would start its burst again just because the figure changed.
    EXPECT_EQ(shown("vivuvarScene_done"), scene) << "a new size redraws the same scene";
    EXPECT_EQ(note->property("text").toString(), QStringLiteral("2 MB freed"));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(SmartScanViewTest, TheDonePageOpenedAgainDrawsItsFolder)
{
    makeViewModel();
    // In this state the page switches between routes, so the Smart Scan page can be left and
    // opened again while its view model stays finished.
    loadPage(QStringLiteral("SmartScanPage.qml"),
             {{"state", "routes"}, {"viewModel", QVariant::fromValue(viewModel.get())}}, false);
    ASSERT_FALSE(HasFatalFailure());
    viewModel->startSmartScan();
    viewModel->completeUnifiedScan(generation, reportWith({findingIn("System Junk", "junk.applicationCaches", 3000)}));
    viewModel->beginReview();
    viewModel->completeOptimization(std::nullopt, std::nullopt);
    ASSERT_EQ(viewModel->stateCase(), State::optimizationComplete);
    settle();
    settle();
    ASSERT_NE(shown("smartScanDone"), nullptr);
    EXPECT_NE(shown("vivuvarScene_done"), nullptr) << "the first time";

    // Another page, then this one again: built whole inside the page change, which nests the
    // folder's scene deeper than when the scan ended on screen.
    for (const char* route : {"status", "smartScan", "status", "smartScan"}) {
        window->setProperty("route", QString::fromLatin1(route));
        settle();
        settle();
    }
    ASSERT_NE(shown("smartScanDone"), nullptr);
    QQuickItem* scene = shown("vivuvarScene_done");
    ASSERT_NE(scene, nullptr) << "opened again";
    // The scene could exist and still be empty, so the folder is looked for inside it as well.
    EXPECT_NE(test::findVisualItem(scene, QStringLiteral("vivuvarLivingFolder")), nullptr);
    keep(QStringLiteral("done-opened-again"));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

// Every page of the scan has its own scene: the standard folder is drawn for none of them, not
// even for a moment as a page is torn down.
TEST_F(SmartScanViewTest, NoPageDrawsTheStandardFolderInPlaceOfItsScene)
{
    makeViewModel();
    loadPage(QStringLiteral("SmartScanPage.qml"),
             {{"state", "page"}, {"viewModel", QVariant::fromValue(viewModel.get())}}, false);
    ASSERT_FALSE(HasFatalFailure());
    // These properties together pick out the standard folder. The counter starts after the page
    // has loaded and before the scan, so it covers the pages of the scan and the way back to the
    // start, even if a folder lives for just a moment.
    ItemsMade standardFolders({"papers", "isFilling", "fillRise"});
    viewModel->startSmartScan();
    settle();
    viewModel->completeUnifiedScan(generation, reportWith({findingIn("System Junk", "junk.applicationCaches", 3000)}));
    settle();
    settle();
    ASSERT_EQ(viewModel->stateCase(), State::reviewing);
    // The desk has already begun the review by itself, as the state above shows, so the clean can
    // be completed without a call to beginReview.
    viewModel->completeOptimization(std::nullopt, std::nullopt);
    settle();
    settle();
    ASSERT_NE(shown("smartScanDone"), nullptr);
    viewModel->reset();
    settle();
    settle();
    ASSERT_NE(shown("smartScanStartPage"), nullptr);
    EXPECT_EQ(standardFolders.count, 0);
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

// A clean's end passes through the verification to the done screen: the verifying page, fading
// as the done page comes, keeps its own screen rather than building the done screen too.
TEST_F(SmartScanViewTest, APageLeavingKeepsItsScreenAndTheDoneScreenIsBuiltOnce)
{
    makeViewModel();
    loadPage(QStringLiteral("SmartScanPage.qml"),
             {{"state", "page"}, {"viewModel", QVariant::fromValue(viewModel.get())}}, false);
    ASSERT_FALSE(HasFatalFailure());
    finishScanWith(reportWith({findingIn("System Junk", "junk.applicationCaches", 3000)}));
    ASSERT_EQ(viewModel->stateCase(), State::reviewing);

    // Started once the desk is up, so it counts just the screens made from the end of the clean
    // onwards. These two properties together tell a done screen from other items.
    ItemsMade doneScreens({"freeSpaceAccessory", "primaryAction"});
    viewModel->completeOptimization(std::nullopt, std::nullopt);
    settle();
    settle();
    ASSERT_NE(shown("smartScanDone"), nullptr);
    // One is the done page's own screen. A second would have been built by the page that is fading
    // out, had it followed the new state.
    EXPECT_EQ(doneScreens.count, 1);
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(SmartScanViewTest, WithMotionReducedTheOrbitsDotRestsRightOfTheHammer)
{
    loadPage(QStringLiteral("SmartScanPage.qml"), {{"state", "orbit"}}, true);
    ASSERT_FALSE(HasFatalFailure());
    settle();
    QQuickItem* orbit = shown("orbit");
    QQuickItem* dot = shown("orbitDot");
    ASSERT_NE(orbit, nullptr);
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(orbit->rotation(), 0);
    // The centre is mapped into the orbit's own coordinates, so a rotation left on the orbit would
    // not be seen here; it is checked separately above.
    const QPointF centre = dot->mapToItem(orbit, QPointF(dot->width() / 2, dot->height() / 2));
    // The orbit's centre is at 90, 90 and its radius is 61.2. Resting to the right means adding
    // the whole radius to x, 151.2, and leaving y as it is.
    EXPECT_NEAR(centre.x(), 90 + 61.2, 0.01);
    EXPECT_NEAR(centre.y(), 90, 0.01);
    EXPECT_NEAR(dot->width(), 18, 0.01);
}

// Passes null on, so it can be wrapped around shown(): if the outer item is missing the result is
// null, and the lookup itself does not crash.
QQuickItem* inside(QQuickItem* from, const char* name)
{
    return from ? test::findVisualItem(from, QString::fromLatin1(name)) : nullptr;
}

// Sends a real click to the middle of the item, so whatever lies on top there receives it, as it
// would for a user. The assertion on a null item ends this helper alone; the test goes on with its
// failure recorded.
void click(QQuickWindow* window, QQuickItem* item)
{
    ASSERT_NE(item, nullptr);
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
}

TEST_F(SmartScanViewTest, TheDeskShowsTheReviewAndItsTicksMoveTheTotalTheBarAndTheLegend)
{
    makeViewModel();
    loadPage(QStringLiteral("SmartScanPage.qml"),
             {{"state", "page"}, {"viewModel", QVariant::fromValue(viewModel.get())}}, false);
    ASSERT_FALSE(HasFatalFailure());
    viewModel->startSmartScan();
    // The two junk findings add up to 4 MB and are ticked from the start. The two of moderate
    // risk, 2 MB and 5 MB, are not. That makes 4 MB of 11 MB, the numbers checked below.
    viewModel->completeUnifiedScan(
        generation,
        reportWith({findingIn("System Junk", "junk.applicationCaches", 3'000'000),
                    findingIn("System Junk", "junk.oldLogs", 1'000'000),
                    findingIn("Installers", "trash.installers", 2'000'000, CleanupRisk::moderate),
                    findingIn("Project Builds", "trash.builds", 5'000'000, CleanupRisk::moderate)}));
    settle();
    settle();
    EXPECT_EQ(viewModel->stateCase(), State::reviewing) << "the desk opens the review";
    QQuickItem* desk = shown("smartScanDesk");
    ASSERT_NE(desk, nullptr);
    QObject* deskModel = desk->property("model").value<QObject*>();
    ASSERT_NE(deskModel, nullptr);

    EXPECT_NE(shown("rebuildsCaption"), nullptr);
    EXPECT_NE(shown("yourThingsCaption"), nullptr);
    QQuickItem* junkRow = shown("folderRow_System Junk");
    ASSERT_NE(junkRow, nullptr);
    ASSERT_NE(shown("folderRow_Installers"), nullptr);
    ASSERT_NE(shown("folderRow_Project Builds"), nullptr);
    // Places that rebuild themselves stand above the user's own things. Project Builds is the
    // larger at 5 MB against 4 MB, so size alone would put it first.
    EXPECT_LT(junkRow->mapToScene({}).y(), shown("folderRow_Project Builds")->mapToScene({}).y());
    QQuickItem* ticked = shown("deskLegendAmount_ticked");
    QQuickItem* capsule = shown("deskTickedCapsule");
    ASSERT_NE(ticked, nullptr);
    ASSERT_NE(capsule, nullptr);
    EXPECT_EQ(ticked->property("text").toString(), QStringLiteral("4 MB"));
    // The capsule takes the share of the bar that is ticked, 4 of 11: a bar 220 wide would fill to
    // 80. Half a point is allowed for rounding.
    EXPECT_NEAR(capsule->width(), shown("deskTickedBar")->width() * 4 / 11, 0.5);
    EXPECT_EQ(inside(junkRow, "folderRowSize")->property("text").toString(), QStringLiteral("4 MB"));
    EXPECT_NE(shown("deskStickyNote"), nullptr);
    keep(QStringLiteral("desk"));

    // The folder's checkbox covers both junk findings, so one click empties the plan and moves
    // their 4 MB to the part not ticked, which rises from 7 MB to 11 MB.
    click(window, inside(junkRow, "folderRowCheckbox"));
    settle();
    EXPECT_TRUE(viewModel->state().plan()->selectedCleanupRuleIdentifiers.isEmpty());
    EXPECT_EQ(ticked->property("text").toString(), QStringLiteral("Zero KB"));
    EXPECT_EQ(shown("deskLegendAmount_notTicked")->property("text").toString(), QStringLiteral("11 MB"));
    EXPECT_EQ(capsule->width(), 0);
    // The note was there while something was ticked and goes when nothing is.
    EXPECT_EQ(shown("deskStickyNote"), nullptr);

    // A tap on a row focuses it; a second leaves it focused.
    QQuickItem* installersRow = shown("folderRow_Installers");
    click(window, inside(installersRow, "folderRowSummary"));
    click(window, inside(installersRow, "folderRowSummary"));
    settle();
    EXPECT_EQ(deskModel->property("focusedFolderId").toString(), QStringLiteral("Installers"));
    EXPECT_EQ(inside(installersRow, "folderRowFocusFill")->opacity(), 1);
    EXPECT_EQ(inside(junkRow, "folderRowFocusFill")->opacity(), 0);

    // An opened finding lies over the desk until Escape.
    QMetaObject::invokeMethod(deskModel, "openFinding", Q_ARG(QString, QStringLiteral("junk.oldLogs")));
    settle();
    EXPECT_NE(shown("deskOpenedLayer"), nullptr);
    // The desk underneath is switched off while the finding is open, so clicks and Tab cannot
    // reach it through the layer. Closing must switch it on again, which is checked after Escape.
    EXPECT_FALSE(shown("deskArea")->isEnabled());
    QTest::keyClick(window, Qt::Key_Escape);
    settle();
    EXPECT_FALSE(deskModel->property("hasOpenedFinding").toBool());
    EXPECT_EQ(shown("deskOpenedLayer"), nullptr);
    EXPECT_TRUE(shown("deskArea")->isEnabled());
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(SmartScanViewTest, ALongFolderListBuildsOnlyTheRowsNearTheViewAndScrollsToTheLast)
{
    makeViewModel();
    loadPage(QStringLiteral("SmartScanPage.qml"),
             {{"state", "page"}, {"viewModel", QVariant::fromValue(viewModel.get())}}, true);
    ASSERT_FALSE(HasFatalFailure());
    constexpr int placeCount = 60;
    QList<ScanFinding> findings;
    // The numbers are padded to two digits, and each size is one byte below the one before. Both
    // by name and by size, "Place 00" comes first and "Place 59" last.
    for (int index = 0; index < placeCount; ++index)
        findings.append(findingIn(QStringLiteral("Place %1").arg(index, 2, 10, QLatin1Char('0')),
                                  QStringLiteral("rule.%1").arg(index), 1'000'000 - index));
    // Counting starts before the scan ends, so rows that are made during the first layout and
    // freed again are included as well.
    ItemsMade made({"checkboxLabel", "isChosenInOwnTool"});
    finishScanWith(reportWith(findings));
    ASSERT_EQ(viewModel->stateCase(), State::reviewing);
    // Not a row for every place before the list is first laid out, to release most again.
    EXPECT_GT(made.count, 0);
    // A bound far below the 60 places and not an exact number, since how many rows fit depends on
    // the height of the list.
    EXPECT_LT(made.count, 25);
    const auto builtRows = [this] {
        return test::findVisualItems(window->contentItem(), QStringLiteral("folderRowHitArea")).size();
    };
    EXPECT_GT(builtRows(), 0);
    EXPECT_LT(builtRows(), 25);
    // Rows ever made against rows there now: if the two are equal, none was built just to be
    // released.
    EXPECT_EQ(made.count, builtRows()) << "no row is made for a room the list does not keep";
    EXPECT_NE(shown("folderRow_Place 00"), nullptr);
    EXPECT_EQ(shown("folderRow_Place 59"), nullptr);
    EXPECT_NE(shown("deskFolderScrollBar"), nullptr) << "the places below are there";

    QQuickItem* list = shown("deskFolderList");
    ASSERT_NE(list, nullptr);
    // The largest offset that still fills the view is the height of the content less that of the
    // list, so this brings the last row to the lower edge.
    list->setProperty("contentY", list->property("contentHeight").toReal() - list->height());
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown("folderRow_Place 59") != nullptr; }, waitMs));
    // Scrolling must not pile rows up: those that left the view are given back while the new ones
    // are made.
    EXPECT_LT(builtRows(), 25);
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(SmartScanViewTest, AReviewWithoutFindingsShowsTheEmptyDesk)
{
    makeViewModel();
    SmartScanReport report = reportWith({});
    // The cleanup part of the scan did not finish, so having no findings is not the same as being
    // tidy. A review can begin on this report although it is empty.
    report.cleanup = SmartScanModuleResult<CleanupScanResult>::unavailable(QStringLiteral("Cleanup stopped."));
    viewModel->startSmartScan();
    viewModel->completeUnifiedScan(generation, report);
    viewModel->beginReview();
    ASSERT_EQ(viewModel->stateCase(), State::reviewing);
    // The page is loaded after the state was reached, so it has to build itself straight onto a
    // review and not by passing through the scan.
    loadPage(QStringLiteral("SmartScanPage.qml"),
             {{"state", "page"}, {"viewModel", QVariant::fromValue(viewModel.get())}}, true);
    ASSERT_FALSE(HasFatalFailure());
    settle();
    ASSERT_NE(shown("smartScanDesk"), nullptr);
    EXPECT_EQ(shown("toolHeaderSubtitle")->property("text").toString(),
              QStringLiteral("Finished \u00B7 0 places on your Mac"));
    EXPECT_NE(shown("rebuildsCaption"), nullptr);
    // With no findings the caption of the user's own things is left out, while the one above it
    // stays.
    EXPECT_EQ(shown("yourThingsCaption"), nullptr);
    EXPECT_EQ(shown("deskTickedCapsule"), nullptr) << "only the grey capsule";
    EXPECT_NE(shown("deskRestCapsule"), nullptr);
    EXPECT_EQ(shown("deskNotInspected"), nullptr);
    // No folder with findings can have the focus, so the pane beside the list shows Tune-up.
    EXPECT_NE(shown("deskTuneUpPane"), nullptr);
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(SmartScanViewTest, TheDesksSlotsAreHandedTheDeskAndTheFocusedFolder)
{
    makeViewModel();
    SmartScanReport report = reportWith(
        {findingIn("System Junk", "junk.oldLogs", 100), findingIn("Xcode", "xcode.cache", 50, CleanupRisk::moderate)});
    report.checkups.healthIssues = {QStringLiteral("Firewall is off")};
    // The same findings again, now with the names of two places that the scan could not inspect.
    // The desk lists them in one line, joined by a comma.
    report.cleanup = SmartScanModuleResult<CleanupScanResult>::completed(
        {ScanResult{report.cleanupFindings(), reportDate}, {QStringLiteral("A"), QStringLiteral("B")}});
    viewModel->startSmartScan();
    viewModel->completeUnifiedScan(generation, report);
    viewModel->beginReview();
    loadPage(QStringLiteral("SmartScanPage.qml"),
             {{"state", "slots"}, {"viewModel", QVariant::fromValue(viewModel.get())}}, true);
    ASSERT_FALSE(HasFatalFailure());
    settle();
    QQuickItem* desk = shown("smartScanDesk");
    ASSERT_NE(desk, nullptr);
    QObject* deskModel = desk->property("model").value<QObject*>();

    for (const char* name : {"paneStandIn", "checkupsStandIn", "cleanBarStandIn"}) {
        SCOPED_TRACE(name);
        QQuickItem* standIn = shown(name);
        ASSERT_NE(standIn, nullptr);
        // What fills a slot is handed the desk itself, and it must be the very item on screen. A
        // width above zero shows that the slot also gave it room.
        EXPECT_EQ(standIn->property("desk").value<QQuickItem*>(), desk);
        EXPECT_GT(standIn->width(), 0);
    }
    // Nothing has been clicked yet, so this is the folder that the desk focuses by itself.
    EXPECT_EQ(shown("paneStandIn")->property("folderId").toString(), QStringLiteral("System Junk"));
    ASSERT_NE(shown("deskNotInspectedText"), nullptr);
    EXPECT_EQ(shown("deskNotInspectedText")->property("text").toString(), QStringLiteral("Not inspected: A, B"));
    // The slots for Tune-up and for an opened finding stay empty until one of them is asked for.
    EXPECT_EQ(shown("tuneUpPaneStandIn"), nullptr);
    EXPECT_EQ(shown("findingPanelStandIn"), nullptr);

    click(window, shown("folderRow_Xcode"));
    settle();
    EXPECT_EQ(shown("paneStandIn")->property("folderId").toString(), QStringLiteral("Xcode"));

    QMetaObject::invokeMethod(deskModel, "openFinding", Q_ARG(QString, QStringLiteral("xcode.cache")));
    settle();
    QQuickItem* panel = shown("findingPanelStandIn");
    ASSERT_NE(panel, nullptr);
    // The panel keeps 24 points free on either side and stops growing at 880. A window 900 wide
    // gives 852, and from 928 upwards it stays at 880.
    EXPECT_EQ(panel->width(), std::min(window->width() - 48.0, 880.0));
    click(window, shown("deskBackdrop"));
    settle();
    EXPECT_FALSE(deskModel->property("hasOpenedFinding").toBool()) << "a tap on the backdrop closes it";

    // Tune-up has a folder id like the places do, but its own slot: focusing it takes the folder
    // pane away and puts the Tune-up pane there.
    QMetaObject::invokeMethod(deskModel, "focusFolder", Q_ARG(QString, SmartScanResultFolder::tuneUpFolderID()));
    settle();
    EXPECT_EQ(shown("paneStandIn"), nullptr);
    EXPECT_NE(shown("tuneUpPaneStandIn"), nullptr);
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(SmartScanViewTest, PlaceIconsCastNoShadowInTheDarkAndFolderBacksKeepTheirCorners)
{
    for (const char* appearance : {"light", "dark"}) {
        SCOPED_TRACE(appearance);
        // The appearance is written to the defaults before the page is loaded, so that the page
        // starts with it.
        defaults.setValue("appearance", QString::fromLatin1(appearance));
        loadPage(QStringLiteral("SmartScanPage.qml"), {{"state", "icons"}, {"iconSize", 20}}, true);
        ASSERT_FALSE(HasFatalFailure());
        QQuickItem* icon = shown("placeIcon");
        ASSERT_NE(icon, nullptr);
        const bool light = QByteArray(appearance) == "light";
        EXPECT_EQ(icon->property("castsShadow").toBool(), light);
        // Checks the item as well as the property: in the dark the shadow must not be on screen,
        // and in the light it must.
        EXPECT_EQ(shown("placeIconShadow") != nullptr, light);
        EXPECT_EQ(inside(icon, "placeIconPaperLine")->height(), 1);

        QQuickItem* back = shown("folderBack");
        ASSERT_NE(back, nullptr);
        EXPECT_DOUBLE_EQ(back->property("cornerSize").toDouble(), 10) << "the width alone sets the corners";
        EXPECT_DOUBLE_EQ(back->property("tabWidth").toDouble(), 46);
        EXPECT_DOUBLE_EQ(back->property("tabHeight").toDouble(), 8);
        // The body begins at 3.2 and is 16.8 high, so it ends at 20. The tab is 8 high and thus
        // reaches below the top of the body.
        EXPECT_DOUBLE_EQ(back->property("bodyTop").toDouble(), 3.2);
        EXPECT_DOUBLE_EQ(back->property("bodyHeight").toDouble(), 16.8);
        EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
    }

    // Half the icon size as before and a back with no width. The paper line was 1 point high at
    // size 20, and scaling it down with the icon would leave half a point.
    loadPage(QStringLiteral("SmartScanPage.qml"), {{"state", "icons"}, {"iconSize", 10}, {"backWidth", 0}}, true);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(inside(shown("placeIcon"), "placeIconPaperLine")->height(), 1) << "never thinner than a point";
    EXPECT_EQ(shown("folderBack"), nullptr) << "an empty rectangle draws nothing";
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

} // namespace

TEST_F(SmartScanViewTest, AFindingRowOpensFromItsChevronWithTheScrollBarBesideIt)
{
    makeViewModel();
    loadPage(QStringLiteral("SmartScanPage.qml"),
             {{"state", "page"}, {"viewModel", QVariant::fromValue(viewModel.get())}}, true);
    ASSERT_FALSE(HasFatalFailure());
    // Enough findings in one folder for its list to scroll.
    QList<ScanFinding> findings;
    // Twelve findings of the same size in the same folder, so the row looked for below is one of
    // many and the list is longer than its pane.
    for (const char* category :
         {"applicationCaches", "browserCaches", "developerCaches", "systemCaches", "oldLogs", "crashReports",
          "systemLogs", "trash", "brokenLoginItems", "languageFiles", "xcodeArchives", "xcodeDerivedData"})
        findings.append(findingIn("System Junk", QStringLiteral("junk.") + QLatin1String(category), 1'000'000));
    finishScanWith(reportWith(findings));
    ASSERT_EQ(viewModel->stateCase(), State::reviewing);
    click(window, shown("folderRow_System Junk"));
    settle();
    QQuickItem* row = shown("finding-junk.applicationCaches");
    ASSERT_NE(row, nullptr);
    QQuickItem* chevron = inside(row, "findingChevron");
    QQuickItem* scrollBar = shown("paneFindingsScrollBar");
    ASSERT_NE(chevron, nullptr);
    ASSERT_NE(scrollBar, nullptr);
    // Row and scroll bar have different parents, so their edges can be compared only after both
    // are brought into the coordinates of the scene.
    const auto sceneRect = [](QQuickItem* of) { return of->mapRectToScene(QRectF(0, 0, of->width(), of->height())); };
    // The bar begins where the row ends or further right, so it cannot lie over the chevron at the
    // row's end.
    EXPECT_GE(sceneRect(scrollBar).left(), sceneRect(row).right());

    // Pointed at, the list shows its bar; a click on the chevron opens the finding.
    QTest::mouseMove(window, sceneRect(chevron).center().toPoint());
    settle();
    // This is a mouse click and not a call of the signal: a scroll bar lying over the chevron
    // would take the click, and the panel would not open.
    click(window, chevron);
    settle();
    QQuickItem* panel = shown("deskFindingPanelSlot");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(inside(panel, "panelCaption")->property("text").toString(), QStringLiteral("System Junk \u00B7 inside"));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(SmartScanViewTest, TheFolderPaneShowsEachFocusedFolderFromTheTopInTheSameList)
{
    makeViewModel();
    loadPage(QStringLiteral("SmartScanPage.qml"),
             {{"state", "page"}, {"viewModel", QVariant::fromValue(viewModel.get())}}, true);
    ASSERT_FALSE(HasFatalFailure());
    // Enough findings in each folder for its list to scroll.
    QList<ScanFinding> findings;
    // Sizes fall by one byte per step, so in either folder rule-0 belongs at the top and rule-13
    // at the bottom. System Junk is the larger folder.
    for (int index = 0; index < 14; ++index) {
        findings.append(findingIn("System Junk", QStringLiteral("junk.rule-%1").arg(index), 2'000'000 - index));
        findings.append(findingIn("Xcode", QStringLiteral("xcode.rule-%1").arg(index), 1'000'000 - index));
    }
    finishScanWith(reportWith(findings));
    ASSERT_EQ(viewModel->stateCase(), State::reviewing);
    // A guarded pointer turns null if the list is destroyed. A new list at the same address could
    // therefore not pass for the old one in the comparison below.
    QPointer<QQuickItem> list = shown("paneFindings");
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->property("contentHeight").toReal(), list->height()) << "the list scrolls";
    // Scrolled to the end first, since a list that was still at its top would pass the later check
    // without having moved.
    list->setProperty("contentY", list->property("contentHeight").toReal() - list->height());
    settle();
    ASSERT_FALSE(list->property("atYBeginning").toBool());

    click(window, shown("folderRow_Xcode"));
    settle();
    EXPECT_EQ(shown("paneTitle")->property("text").toString(), QStringLiteral("Xcode"));
    EXPECT_EQ(shown("paneFindings"), list.data()) << "the pane is not built again";
    EXPECT_TRUE(list->property("atYBeginning").toBool()) << "another folder starts at its top";
    EXPECT_NE(shown("finding-xcode.rule-0"), nullptr);
    // The last junk row was in view before the click, so its absence shows that the list now holds
    // the other folder's rows.
    EXPECT_EQ(shown("finding-junk.rule-13"), nullptr);
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

// The desk from the keyboard: Tab reaches a folder row and a finding that opens inside, with
// the outline, Return presses them as a click does, and the opened finding keeps Tab on its own
// controls until Escape gives the desk the keys back.
TEST_F(SmartScanViewTest, TabReachesTheDesksRowsAndTheOpenedFindingKeepsIt)
{
    makeViewModel();
    loadPage(QStringLiteral("SmartScanPage.qml"),
             {{"state", "page"}, {"viewModel", QVariant::fromValue(viewModel.get())}}, true);
    ASSERT_FALSE(HasFatalFailure());
    // Without an active window no item has the active focus, and keys and outlines could not be
    // tested, so the test stops here if the system does not activate it.
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    finishScanWith(reportWith({findingIn("System Junk", "junk.applicationCaches", 3'000'000),
                               findingIn("Installers", "trash.installers", 2'000'000)}));
    ASSERT_EQ(viewModel->stateCase(), State::reviewing);
    QQuickItem* desk = shown("smartScanDesk");
    ASSERT_NE(desk, nullptr);
    QObject* deskModel = desk->property("model").value<QObject*>();
    ASSERT_NE(deskModel, nullptr);

    QQuickItem* installers = inside(shown("folderRow_Installers"), "folderRowHitArea");
    ASSERT_NE(installers, nullptr);
    ASSERT_TRUE(tabTo(installers));
    EXPECT_TRUE(keyboardOutlined(installers));
    QTest::keyClick(window, Qt::Key_Return);
    settle();
    EXPECT_EQ(deskModel->property("focusedFolderId").toString(), QStringLiteral("Installers"));

    QQuickItem* junk = inside(shown("folderRow_System Junk"), "folderRowHitArea");
    ASSERT_TRUE(tabTo(junk, 80, true)) << "Shift+Tab goes back to it";
    // Space presses the row just as Return did on the row before.
    QTest::keyClick(window, Qt::Key_Space);
    settle();
    EXPECT_EQ(deskModel->property("focusedFolderId").toString(), QStringLiteral("System Junk"));

    QQuickItem* finding = inside(shown("finding-junk.applicationCaches"), "findingRowHitArea");
    ASSERT_NE(finding, nullptr);
    ASSERT_TRUE(tabTo(finding));
    EXPECT_TRUE(keyboardOutlined(finding));
    QTest::keyClick(window, Qt::Key_Return);
    settle();
    QQuickItem* panel = shown("deskFindingPanelSlot");
    ASSERT_NE(panel, nullptr);
    // Climbs from the focused item through its parents, so focus on a control deep inside the
    // panel counts. With nothing focused the loop does not run and the answer is no.
    const auto inPanel = [&] {
        for (QQuickItem* at = window->activeFocusItem(); at; at = at->parentItem()) {
            if (at == panel)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(inPanel()) << "the opened finding takes the focus";
    for (int n = 0; n < 30; ++n) {
        // Two steps forward and one back, over and over. Thirty presses make 20 forward and 10
        // back, so the focus can meet the edge of the panel from both directions.
        QTest::keyClick(window, n % 3 == 2 ? Qt::Key_Backtab : Qt::Key_Tab);
        // A change of focus may be queued and queue another in turn, so the events are worked
        // through twice before the check.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_TRUE(inPanel()) << n;
    }
    QTest::keyClick(window, Qt::Key_Escape);
    settle();
    EXPECT_FALSE(deskModel->property("hasOpenedFinding").toBool());
    EXPECT_TRUE(desk->hasActiveFocus()) << "the desk has the keys again";
    // The same row as before is reached again, so opening and closing the finding left it in place
    // and within reach of Tab.
    EXPECT_TRUE(tabTo(finding));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(SmartScanViewTest, TheDeskFocusesAFolderOpensAFindingAndSearchesItsParts)
{
    makeViewModel();
    loadPage(QStringLiteral("SmartScanPage.qml"),
             {{"state", "page"}, {"viewModel", QVariant::fromValue(viewModel.get())}}, true);
    ASSERT_FALSE(HasFatalFailure());
    const QString builds = QStringLiteral("trash.builds");
    // Project Builds has 600 bytes, which are the 300, 200 and 100 of the three finds set below.
    // Installers is given a route to a tool of its own, which makes it a folder that is chosen
    // there.
    SmartScanReport report =
        reportWith({findingIn("System Junk", "junk.applicationCaches", 3'000'000),
                    findingIn("Project Builds", "trash.builds", 600),
                    findingIn("Installers", "trash.installers", 2'000'000, CleanupRisk::low, AppRoute::appInstallers)});
    report.trashFinds = {trashFind(QStringLiteral("alpha/build"), builds, 300),
                         trashFind(QStringLiteral("beta/build"), builds, 200),
                         trashFind(QStringLiteral("gamma/build"), builds, 100)};
    finishScanWith(report);
    ASSERT_EQ(viewModel->stateCase(), State::reviewing);
    QQuickItem* desk = shown("smartScanDesk");
    ASSERT_NE(desk, nullptr);
    // Fetches the model from the desk item when it is needed, without keeping a pointer to it
    // across the steps.
    const auto deskModel = [](QQuickItem* item) { return item->property("model").value<QObject*>(); };

    // A folder chosen in its own tool: its total, and the open-to-choose row.
    click(window, shown("folderRow_Installers"));
    settle();
    EXPECT_EQ(shown("paneCaption")->property("text").toString(), QStringLiteral("chosen in its own tool"));
    EXPECT_EQ(shown("paneAmount")->property("text").toString(), QStringLiteral("2 MB"));
    QQuickItem* openToChoose = shown("openToChoose");
    ASSERT_NE(openToChoose, nullptr);
    QMetaObject::invokeMethod(openToChoose, "clicked");
    EXPECT_EQ(window->property("openedRoute").toString(), QStringLiteral("appInstallers"));

    click(window, shown("folderRow_Project Builds"));
    settle();
    QQuickItem* row = shown("finding-trash.builds");
    ASSERT_NE(row, nullptr);
    click(window, inside(row, "findingRowHitArea"));
    settle();
    QQuickItem* panel = shown("deskFindingPanelSlot");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(inside(panel, "panelCaption")->property("text").toString(),
              QStringLiteral("Project Builds \u00B7 inside"));
    // The name search also returns ticks that are hidden, so they are filtered here. One is
    // expected for each of the three finds.
    QList<QQuickItem*> ticks;
    for (QQuickItem* tick : test::findVisualItems(panel, QStringLiteral("partTick"))) {
        if (tick->isVisible())
            ticks.append(tick);
    }
    EXPECT_EQ(ticks.size(), 3);
    QQuickItem* parts = inside(panel, "insideParts");
    ASSERT_NE(parts, nullptr);
    EXPECT_EQ(parts->property("count").toInt(), 3);
    // The query is trimmed and upper and lower case are treated alike, so " BETA " leaves
    // beta/build alone.
    inside(panel, "insideSearch")->setProperty("text", QStringLiteral(" BETA "));
    settle();
    EXPECT_EQ(parts->property("count").toInt(), 1);
    // The desk keeps the text exactly as it was typed, spaces included; the trimming is a matter
    // of the search.
    EXPECT_EQ(deskModel(desk)->property("insideQuery").toString(), QStringLiteral(" BETA "))
        << "the search is the desk's";
    keep(QStringLiteral("desk-panel"));

    click(window, inside(panel, "panelDone"));
    settle();
    settle();
    EXPECT_EQ(shown("deskFindingPanelSlot"), nullptr);
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

// The page a user meets at each step, in the page area of the window at its default size and at
// its smallest: nothing off-screen, cut or covered, every control by keyboard.
TEST_F(SmartScanViewTest, PageWalkTheReviewAndTheDonePageWithFiveQuickFixes)
{
    using Kind = SmartCleanFixOutcome::Kind;
    // Five outcomes with the four kinds among them: done, failed, skipped and not run. The last
    // has no detail text, so the walk also meets a row without one.
    const QList<SmartCleanFixOutcome> fixes{
        {QStringLiteral("Rebuild the \u201COpen With\u201D list"), Kind::done, QStringLiteral("Rebuilt")},
        {QStringLiteral("Reset Quick Look previews"), Kind::done, QStringLiteral("Previews rebuild as you browse")},
        {QStringLiteral("Flush the DNS cache"), Kind::failed, QStringLiteral("resolvectl stopped with status 1.")},
        {QStringLiteral("Restart the Dock"), Kind::skipped, QStringLiteral("it was not running.")},
        {QStringLiteral("Thin Time Machine snapshots"), Kind::notRun, QString()},
    };
    QList<ScanFinding> eightPlaces;
    const char* places[] = {"System Junk",    "Installers", "Project Builds", "Developer Tools",
                            "Browser Caches", "Logs",       "Trash",          "Diagnostics"};
    qint64 bytes = 9'000'000;
    for (const char* place : places)
        eightPlaces.append(
            findingIn(QString::fromLatin1(place), QStringLiteral("junk.applicationCaches"), bytes -= 500'000));
    // The two fullest pages of the scan: a desk with eight places and a done page with five fixes.
    // They are the likeliest to run out of room in the smallest window.
    const struct {
        const char* name;
        std::function<void(SmartScanViewModel&)> reach;
        const char* shows;
    } cases[] = {
        {"review-eight-places",
         [&](SmartScanViewModel& vm) {
             vm.startSmartScan();
             vm.completeUnifiedScan(generation, reportWith(eightPlaces));
         },
         "smartScanDesk"},
        {"done-five-quick-fixes",
         [&](SmartScanViewModel& vm) {
             vm.startSmartScan();
             vm.completeUnifiedScan(generation, reportWith({findingIn("System Junk", "junk.applicationCaches", 3000)}));
             vm.beginReview();
             // The fixes are passed in as finished outcomes, so no Tune-up model or controller is
             // needed to fill the done page.
             vm.completeOptimization(std::nullopt, std::nullopt, fixes);
         },
         "smartScanQuickFixes"},
    };
    // Faults from both pages and all sizes are gathered and reported together, so one bad size
    // does not hide the others.
    QStringList faults;
    for (const QSize size : test::PageWalk::windowSizes()) {
        for (const auto& example : cases) {
            SCOPED_TRACE(example.name);
            engine.reset();
            makeViewModel();
            loadPage(QStringLiteral("SmartScanPage.qml"),
                     {{"state", "page"}, {"viewModel", QVariant::fromValue(viewModel.get())}}, true);
            ASSERT_FALSE(HasFatalFailure());
            // The size is set before the steps are run, so the page is laid out for it from the
            // start. What is set is the area left for the page, not the whole window.
            window->resize(test::PageWalk::pageArea(size));
            example.reach(*viewModel);
            settle();
            settle();
            ASSERT_NE(shown(example.shows), nullptr);
            test::PageWalk walk(*window, window->contentItem());
            // This has to be said before the faults are collected, because it is part of what the
            // walk looks for.
            walk.keepMenuCornerFree();
            faults << walk.faults(QStringLiteral("smartscan-%1-%2x%3")
                                      .arg(QLatin1String(example.name))
                                      .arg(size.width())
                                      .arg(size.height()));
            EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
            // The view model is brought back to its start while the page is still there; the next
            // round then drops the page before it makes a new one.
            viewModel->reset();
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}
