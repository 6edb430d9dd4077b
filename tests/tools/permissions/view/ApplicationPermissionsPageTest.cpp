/*
 * Tests the permissions page on two levels. The first group drives ApplicationPermissionsPageModel
 * over a real view model with fake scanner, revoker and access check, and compares roles and
 * texts. The second loads PermissionsPage.qml over the same kind of view model and uses mouse and
 * keyboard. Permissions holds all of that for one test: fakes are set up before a request, the
 * work runs on the background pool, and waitUntil follows the state. Gates hold a worker still
 * when a test needs to look at a state in between.
 */
#include "../PermissionFakes.h"
#include "../PermissionFixtures.h"
#include "platform/concurrency/BackgroundPool.h"

#include "platform/concurrency/ManualClock.h"
#include "platform/foundation/SystemLocations.h"
#include "support/FutureWait.h"
#include "support/Gate.h"
#include "support/HomeFixture.h"
#include "support/ItemModelCheck.h"
#include "support/ModelRows.h"
#include "support/PageWalk.h"
#include "support/TemporaryDirectory.h"
#include "support/WaitUntil.h"
#include "tools/permissions/ApplicationPermissionKind.h"
#include "tools/permissions/ApplicationPermissionRevokeError.h"
#include "tools/permissions/ApplicationPermissionScanError.h"
#include "tools/permissions/ApplicationPermissionsViewModel.h"
#include "tools/permissions/TCCApplicationPermissionResetService.h"
#include "tools/permissions/view/ApplicationPermissionsPageModel.h"
#include "tools/permissions/view/PermissionRowModels.h"
#include "ui/QmlPageTest.h"

#include <QCoreApplication>
#include <QHash>
#include <QQuickItem>
#include <QSize>
#include <QStringList>

#include <gtest/gtest.h>

namespace corvane {
namespace {

using Kind = ApplicationPermissionKind;
using State = ApplicationPermissionsViewModel::State;
using test::waitUntil;

// One fixed present for the page model, so day counts such as 90 and 91 give the same result on
// each run.
const QDateTime permissionsNow(QDate(2025, 6, 1), QTime(12, 0), Qt::UTC);

// Builds a bundle client with a readable name. Without an app path the application URL stays
// unset, and the row then says that the app was not found.
ApplicationPermissionRecord grant(Kind kind, const QString& identifier, const QString& name,
                                  const QString& appPath = QString())
{
    ApplicationPermissionRecord record = test::bundlePermission(kind, identifier);
    record.displayName = name;
    if (!appPath.isEmpty())
        record.applicationURL = QUrl::fromLocalFile(appPath);
    return record;
}

// The view model over fakes (or over the given take-back), and the host the page model reads
// dates and opens things through.
class Permissions {
public:
    // Given a take-back of its own, the view model uses that one, and setting revoker->next then
    // has no effect. Without one it uses the fake.
    explicit Permissions(std::shared_ptr<const ApplicationPermissionRevoking> takingBack = nullptr)
    {
        viewModel = std::make_unique<ApplicationPermissionsViewModel>(
            scanner, takingBack ? takingBack : revoker, access, std::make_shared<test::UnusedSettingsOpener>(),
            Clock::Duration::zero(), clock);
    }
    ~Permissions()
    {
        // Both gates open before the wait, because a worker still held at one would keep
        // waitForDone() from returning. The wait itself is needed since workers use the gates and
        // fakes of this object, which are destroyed once this body ends.
        reading.open();
        revoking.open();
        corvane::backgroundPool().waitForDone();
    }

    // Brings the view model to Ready with these records. The scanner's answer is set before the
    // scan is asked for, since the worker may run at once. Access must be granted, or the view
    // model goes to the gate and the wait fails. A failed ASSERT ends only this function, so
    // callers that depend on the result check HasFatalFailure().
    void read(const QList<ApplicationPermissionRecord>& records)
    {
        scanner->next = [records] { return records; };
        viewModel->requestScan();
        ASSERT_TRUE(waitUntil([&] { return viewModel->stateCase() == State::Ready; }));
    }

    // The functions in the returned environment point back to this object, so it has to outlive
    // the page model that uses them. The tests ensure this by declaring Permissions first.
    ApplicationPermissionsPageModel::Environment host()
    {
        ApplicationPermissionsPageModel::Environment environment;
        environment.now = [] { return permissionsNow; };
        environment.zone = QTimeZone::utc();
        environment.lastOpened = [this](const QUrl& url) -> std::optional<QDateTime> {
            // Counts the request before looking for an answer, so an app without a known date
            // counts as a read too.
            ++dateReads;
            if (auto found = lastOpened.constFind(url.toLocalFile()); found != lastOpened.cend())
                return *found;
            return std::nullopt;
        };
        environment.openPrivacySettings = [this] { ++settingsOpened; };
        environment.reveal = [this](const QStringList& paths) { revealed += paths; };
        return environment;
    }

    // Where reads and take-backs wait, when the test asks; declared first, so they outlive the workers.
    test::Gate reading;
    test::Gate revoking;
    ManualClock clock;
    std::shared_ptr<test::FakePermissionScanner> scanner = std::make_shared<test::FakePermissionScanner>();
    std::shared_ptr<test::FakePermissionRevoker> revoker = std::make_shared<test::FakePermissionRevoker>();
    std::shared_ptr<test::SwitchedFullDiskAccess> access = std::make_shared<test::SwitchedFullDiskAccess>();
    std::unique_ptr<ApplicationPermissionsViewModel> viewModel;
    QHash<QString, QDateTime> lastOpened; // by app path
    int dateReads = 0;
    int settingsOpened = 0;
    QStringList revealed;
};

// Collects one role of all rows as text, top to bottom, so a whole column fits in one comparison.
// Booleans come out as "true" and "false" and numbers as digits.
QStringList permissionColumn(QAbstractItemModel* model, const char* role)
{
    QStringList values;
    for (const QVariant& row : test::modelRows(*model))
        values.append(row.toMap().value(QString::fromLatin1(role)).toString());
    return values;
}

TEST(ApplicationPermissionsPageModelTest, AllElevenTilesInTheirOrderCountTheirAppsAndShowFourIcons)
{
    Permissions permissions;
    QList<ApplicationPermissionRecord> records;
    for (int i = 1; i <= 7; ++i)
        records << grant(Kind::camera, QStringLiteral("com.app%1").arg(i), QStringLiteral("App %1").arg(i));
    records << grant(Kind::microphone, QStringLiteral("com.app1"), QStringLiteral("App 1"));
    permissions.read(records);
    ApplicationPermissionsPageModel page(permissions.host());
    // The check is attached before the view model, so it also sees the signals the model sends
    // when it is first filled.
    test::ItemModelCheck tilesCheck(page.tiles());
    page.setViewModel(permissions.viewModel.get());

    EXPECT_EQ(permissionColumn(page.tiles(), "kind"),
              QStringList({"screenRecording", "accessibility", "fullDiskAccess", "camera", "microphone", "automation",
                           "photos", "desktopFolder", "documentsFolder", "downloadsFolder", "networkVolumes"}));
    // Index 3 is Camera with seven apps and index 4 is Microphone with one. com.app1 counts under
    // both, because tiles count grants of their own kind.
    EXPECT_EQ(permissionColumn(page.tiles(), "count"),
              QStringList({"0", "0", "0", "7", "1", "0", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(permissionColumn(page.tiles(), "statusWord"),
              QStringList({"No apps", "No apps", "No apps", "Sensitive", "Sensitive", "No apps", "No apps", "No apps",
                           "No apps", "No apps", "No apps"}));
    const QVariantMap camera = test::modelRows(*page.tiles()).at(3).toMap();
    EXPECT_EQ(camera.value("accessibilityLabel").toString(), QStringLiteral("Camera, 7 apps"));
    QStringList iconIds;
    for (const QVariant& icon : camera.value("icons").toList())
        iconIds << icon.toMap().value("id").toString();
    // Seven apps hold the grant, yet the tile lists only the first four icons, in the order of the
    // records.
    EXPECT_EQ(iconIds,
              QStringList({"camera|0|com.app1", "camera|0|com.app2", "camera|0|com.app3", "camera|0|com.app4"}));
    // No Accessibility grant: the read chose Camera, the first kind with one.
    EXPECT_EQ(permissionColumn(page.tiles(), "isSelected").indexOf(QStringLiteral("true")), 3);
    EXPECT_EQ(page.kindTitle(), QStringLiteral("Camera"));
    EXPECT_TRUE(page.kindIsSensitive());

    // Kinds are chosen by their text form, and a kind that no app holds can be chosen as well.
    page.chooseKind(QStringLiteral("automation"));
    EXPECT_EQ(permissionColumn(page.tiles(), "isSelected").indexOf(QStringLiteral("true")), 5);
    EXPECT_EQ(page.kindTitle(), QStringLiteral("Automation"));
    EXPECT_EQ(page.kindDetail(), QStringLiteral("Allows apps to control other apps and use their functionality."));
    EXPECT_EQ(page.kindSymbol(), QStringLiteral("gearshape.2"));
    EXPECT_EQ(page.shownCount(), 0);
    EXPECT_EQ(page.emptyListText(), QStringLiteral("No apps have this permission."));
    // Three blanks count as a search, so the empty list now blames the search and no longer says
    // that no app has the permission.
    permissions.viewModel->setSearchText(QStringLiteral("   "));
    EXPECT_EQ(page.emptyListText(), QStringLiteral("No apps match your search."));
    EXPECT_TRUE(tilesCheck.failures().isEmpty()) << tilesCheck.text();
}

TEST(ApplicationPermissionsPageModelTest, RowsSayWhereTheirAppIsAndRarelyOpenedAppsAreCounted)
{
    Permissions permissions;
    ApplicationPermissionRecord limited = grant(Kind::camera, QStringLiteral("com.lost"), QStringLiteral("Lost"));
    limited.grant = ApplicationPermissionGrant::limited;
    // Only this record has a change date, so it alone fills the "since" column.
    limited.lastModified = QDateTime(QDate(2024, 3, 14), QTime(12, 0));
    ApplicationPermissionRecord path =
        grant(Kind::camera, QStringLiteral("/usr/local/bin/tool"), QStringLiteral("tool"));
    path.clientType = 1;
    path.bundleIdentifier.reset();
    // One app on each side of the limit. 91 days before 1 June 2025 is 2 March and 90 days before
    // is 3 March, so both read "Last opened in March", yet only the first is rare. The third app
    // has no date here.
    permissions.lastOpened.insert(QStringLiteral("/Applications/Old.app"), permissionsNow.addDays(-91));
    permissions.lastOpened.insert(QStringLiteral("/Applications/Edge.app"), permissionsNow.addDays(-90));
    permissions.read({
        grant(Kind::camera, QStringLiteral("com.old"), QStringLiteral("Old"), QStringLiteral("/Applications/Old.app")),
        grant(Kind::camera, QStringLiteral("com.edge"), QStringLiteral("Edge"),
              QStringLiteral("/Applications/Edge.app")),
        grant(Kind::camera, QStringLiteral("com.fresh"), QStringLiteral("Fresh"),
              QStringLiteral("/Applications/Fresh.app")),
        limited,
        path,
    });
    ApplicationPermissionsPageModel page(permissions.host());
    test::ItemModelCheck rowsCheck(page.rows());
    page.setViewModel(permissions.viewModel.get());

    // The records went in as Old, Edge, Fresh, Lost, tool; the rows come out by name.
    EXPECT_EQ(permissionColumn(page.rows(), "displayName"), QStringList({"Edge", "Fresh", "Lost", "Old", "tool"}));
    // Fresh has an app but no date and full access, so its identifier fills the line. Lost and
    // tool have no app URL, and Lost adds its limited access.
    EXPECT_EQ(permissionColumn(page.rows(), "subtitle"),
              QStringList({"Last opened in March", "com.fresh", "App not found \u00B7 limited access",
                           "Last opened in March", "App not found"}));
    EXPECT_EQ(permissionColumn(page.rows(), "sinceText"), QStringList({"", "", "Since Mar 2024", "", ""}));
    // Only the last row, the path client without a bundle identifier, cannot be reset.
    EXPECT_EQ(permissionColumn(page.rows(), "canReset"), QStringList({"true", "true", "true", "true", "false"}));
    EXPECT_EQ(permissionColumn(page.rows(), "tooltip").last(),
              QStringLiteral("This entry isn\u2019t tied to an app Corvane can reset. Change it in System Settings "
                             "\u203A Privacy & Security."));
    EXPECT_EQ(permissionColumn(page.rows(), "applicationPath").first(), QStringLiteral("/Applications/Edge.app"));

    // 91 days ago is rarely; exactly 90 is not; no app never counts.
    EXPECT_EQ(page.rarelyOpenedCount(), 1);
    EXPECT_EQ(page.rarelyOpenedNote(), QStringLiteral("1 you rarely open"));
    // One date read per shown app, and none for a tick.
    EXPECT_EQ(permissions.dateReads, 3);
    // Old is at index 3 among the sorted rows. The number of date reads stays at 3 after the tick,
    // for Edge, Fresh and Old, so a tick must not rebuild what was read from disk.
    permissions.viewModel->toggleSelectionOf(QStringLiteral("camera|0|com.old"));
    EXPECT_EQ(permissions.dateReads, 3);
    EXPECT_EQ(permissionColumn(page.rows(), "isSelected"), QStringList({"false", "false", "false", "true", "false"}));

    // A search that hides the old app takes the note away.
    permissions.viewModel->setSearchText(QStringLiteral("edge"));
    // The count follows the rows on show and not all records of the kind, so it returns to 1 once
    // the search is cleared.
    EXPECT_EQ(page.rarelyOpenedCount(), 0);
    EXPECT_EQ(permissionColumn(page.rows(), "displayName"), QStringList({"Edge"}));
    permissions.viewModel->setSearchText(QString());
    EXPECT_EQ(page.rarelyOpenedCount(), 1);
    EXPECT_TRUE(rowsCheck.failures().isEmpty()) << rowsCheck.text();
}

TEST(ApplicationPermissionsPageModelTest, TheButtonAndTheAlertCountEveryTickedGrant)
{
    Permissions permissions;
    // One app with two kinds gives two records with different ids, so each can be ticked for
    // itself.
    const ApplicationPermissionRecord camera = grant(Kind::camera, QStringLiteral("com.a"), QStringLiteral("A"));
    const ApplicationPermissionRecord photos = grant(Kind::photos, QStringLiteral("com.a"), QStringLiteral("A"));
    permissions.read({camera, photos});
    ApplicationPermissionsPageModel page(permissions.host());
    page.setViewModel(permissions.viewModel.get());
    EXPECT_EQ(page.takeAwayTitle(), QStringLiteral("Pick apps to take access away"));
    permissions.viewModel->toggleSelectionOf(camera.id());
    EXPECT_EQ(page.takeAwayTitle(), QStringLiteral("Take away 1 permission"));
    EXPECT_EQ(page.revokeAlertTitle(), QStringLiteral("Take away 1 permission?"));
    // Ticks under another kind still count.
    page.chooseKind(QStringLiteral("photos"));
    // The camera tick survives the change of kind, so the count reaches 2 although only the photos
    // row is on show.
    permissions.viewModel->toggleSelectionOf(photos.id());
    EXPECT_EQ(page.selectedCount(), 2);
    EXPECT_EQ(page.takeAwayTitle(), QStringLiteral("Take away 2 permissions"));
    EXPECT_EQ(page.revokeAlertTitle(), QStringLiteral("Take away 2 permissions?"));

    // Taking them back keeps the results' phase throughout; closing the card keeps its words.
    permissions.viewModel->requestRevoke();
    // Checked without waiting: the take-back is already marked as running when requestRevoke()
    // returns. The phase stays "Ready", so the page keeps the results up and does not change
    // screens.
    EXPECT_EQ(page.phase(), QStringLiteral("Ready"));
    EXPECT_TRUE(page.isRevoking());
    ASSERT_TRUE(waitUntil([&] { return page.isDone(); }));
    EXPECT_EQ(page.phase(), QStringLiteral("Ready"));
    EXPECT_EQ(page.doneCount(), 2);
    EXPECT_EQ(page.doneSentence(),
              QStringLiteral("Reset 2 permissions. The apps can ask again when they need access."));
    // Closing the card ends the done state, but the count stays at 2, so the sentence does not
    // jump to 0 while the card goes away. Both grants were taken, which leaves no records.
    permissions.viewModel->acknowledgeCompletion();
    EXPECT_FALSE(page.isDone());
    EXPECT_EQ(page.doneCount(), 2);
    EXPECT_FALSE(page.hasRecords());

    // The page model opens and reveals nothing itself; both calls go to the functions of the
    // environment, which only take note here.
    page.openPrivacySettings();
    page.reveal(QStringLiteral("/Applications/A.app"));
    EXPECT_EQ(permissions.settingsOpened, 1);
    EXPECT_EQ(permissions.revealed, QStringList({"/Applications/A.app"}));
}

TEST(ApplicationPermissionsPageModelTest, ComingBackToTheGateReadsOnlyOnceAccessIsThere)
{
    Permissions permissions;
    ApplicationPermissionsPageModel page(permissions.host());
    page.setViewModel(permissions.viewModel.get());
    EXPECT_EQ(page.phase(), QStringLiteral("Idle"));
    // Outside the gate nothing is asked.
    ASSERT_TRUE(test::finishesThroughEventLoop(page.applicationBecameActive()));
    // In the idle state, becoming active must not even ask for access.
    EXPECT_EQ(permissions.access->asked, 0);

    // Without access the request ends at the gate straight away, so the phase can be compared
    // without waiting.
    permissions.access->granted = false;
    permissions.viewModel->requestScan();
    EXPECT_EQ(page.phase(), QStringLiteral("NeedsFullDiskAccess"));
    // "Check again" and coming back while access is still missing stay on the gate, unread.
    permissions.viewModel->requestScan();
    ASSERT_TRUE(test::finishesThroughEventLoop(page.applicationBecameActive()));
    EXPECT_EQ(page.phase(), QStringLiteral("NeedsFullDiskAccess"));
    // The scanner is not touched while access is missing.
    EXPECT_EQ(permissions.scanner->scans, 0);
    // Three questions in all: the first request, the second request, and coming back to the app.
    EXPECT_EQ(permissions.access->asked, 3);

    permissions.access->granted = true;
    // The answer is set before the page becomes active, because that call now starts the read.
    permissions.scanner->next = [] {
        return QList<ApplicationPermissionRecord>{grant(Kind::camera, QStringLiteral("com.a"), QStringLiteral("A"))};
    };
    ASSERT_TRUE(test::finishesThroughEventLoop(page.applicationBecameActive()));
    // The future only covers the page's reaction to becoming active. The read goes on in the
    // background, so its end is waited for separately.
    ASSERT_TRUE(waitUntil([&] { return permissions.viewModel->stateCase() == State::Ready; }));
    EXPECT_EQ(permissions.scanner->scans, 1);
    EXPECT_TRUE(page.hasRecords());
}

// The page itself, loaded offscreen over the view model in each state.
class ApplicationPermissionsViewTest : public test::QmlPageTest {
protected:
    // Loads the page over the view model of the given Permissions. The page refers to that view
    // model, so loops reset the engine while Permissions is still alive. Loading can fail fatally
    // inside this helper, which is why callers check HasFatalFailure() next. Motion is reduced
    // unless a test asks otherwise.
    void loadOver(Permissions& permissions, bool reduceMotion = true)
    {
        loadPage(QStringLiteral("PermissionsPage.qml"),
                 {{QStringLiteral("viewModel"), QVariant::fromValue(permissions.viewModel.get())}}, reduceMotion);
    }
    // The item once it is on screen.
    QQuickItem* shown(const char* name)
    {
        // Polls, since an item may be created or become visible only after more events have run.
        // The comparison with null comes first so that isVisible() is not called on an item that
        // does not exist yet.
        QQuickItem* found = nullptr;
        (void)waitUntil([&] { return (found = item(name)) != nullptr && found->isVisible(); });
        return found;
    }
    void click(QQuickItem* target)
    {
        // Mouse events are sent to the window, so the middle of the item is first turned into
        // scene coordinates. What receives the click is whatever lies on top at that point.
        const QPointF middle = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, middle.toPoint());
    }
    // The common set of the page tests. The first record, com.a under Camera, is the one tests
    // tick. com.b stays unticked beside it, Microphone holds a second grant of the first app, and
    // the path client is a row that cannot be ticked.
    QList<ApplicationPermissionRecord> someGrants() const
    {
        ApplicationPermissionRecord path = grant(Kind::camera, QStringLiteral("/usr/bin/tool"), QStringLiteral("tool"));
        path.clientType = 1;
        path.bundleIdentifier.reset();
        return {
            grant(Kind::camera, QStringLiteral("com.a"), QStringLiteral("A"), QStringLiteral("/Applications/A.app")),
            grant(Kind::camera, QStringLiteral("com.b"), QStringLiteral("B")),
            grant(Kind::microphone, QStringLiteral("com.a"), QStringLiteral("A")), path};
    }
};

TEST_F(ApplicationPermissionsViewTest, EveryScreenLoadsWithoutWarnings)
{
    // A screen is a way to bring the view model to a state and the object name of the item that
    // must then be on show.
    struct Screen {
        const char* label;
        std::function<void(Permissions&)> reach;
        const char* shown;
    };
    // Declared before the table because its functions refer to this list. It has to stay alive
    // until the loops are done.
    const QList<ApplicationPermissionRecord> grants = someGrants();
    const Screen screens[] = {
        {"idle", [](Permissions&) {}, "permissionsIdlePage"},
        {"scanning",
         [](Permissions& p) {
             // The worker waits at the gate, so the page stays in its scanning state for as long
             // as the test looks at it. The destructor of Permissions opens the gate again.
             p.scanner->next = [&p] {
                 p.reading.wait();
                 return QList<ApplicationPermissionRecord>{};
             };
             p.viewModel->requestScan();
         },
         "permissionsScanningHero"},
        {"gate",
         [](Permissions& p) {
             p.access->granted = false;
             p.viewModel->requestScan();
         },
         "permissionsGate"},
        {"failed",
         [](Permissions& p) {
             p.scanner->next = []() -> QList<ApplicationPermissionRecord> {
                 throw ApplicationPermissionScanError(ApplicationPermissionScanError::Case::invalidDatabase);
             };
             p.viewModel->requestScan();
             // An ASSERT inside this function leaves only the function itself. The loop below
             // checks HasFatalFailure() so that it does not go on with a state that was not
             // reached.
             ASSERT_TRUE(waitUntil([&] { return p.viewModel->stateCase() == State::Failed; }));
         },
         "permissionsFailed"},
        {"ready", [&](Permissions& p) { p.read(grants); }, "permissionsBody"},
        {"empty", [](Permissions& p) { p.read({}); }, "permissionsAllClear"},
        {"revoking",
         [&](Permissions& p) {
             p.read(grants);
             // The take-back waits at its gate, so the progress row does not vanish before it is
             // seen.
             p.revoker->next = [&p](const auto&) { p.revoking.wait(); };
             p.viewModel->toggleSelectionOf(grants.first().id());
             p.viewModel->requestRevoke();
         },
         "revokingProgress"},
        {"completed",
         [&](Permissions& p) {
             p.read(grants);
             p.viewModel->toggleSelectionOf(grants.first().id());
             p.viewModel->requestRevoke();
             ASSERT_TRUE(waitUntil([&] { return p.viewModel->stateCase() == State::Completed; }));
         },
         "permissionsDoneCard"},
        {"revokeFailed",
         [&](Permissions& p) {
             p.read(grants);
             // The error is thrown on the worker and must arrive as a state of the view model, not
             // as an exception in the test.
             p.revoker->next = [](const auto&) { throw ApplicationPermissionRevokeError::toolMissing(); };
             p.viewModel->toggleSelectionOf(grants.first().id());
             p.viewModel->requestRevoke();
             ASSERT_TRUE(waitUntil([&] { return p.viewModel->stateCase() == State::RevokeFailed; }));
         },
         "revokeFailedContent"},
    };
    // Each screen is loaded with reduced and with full motion, since bindings used only by
    // animations could warn in one of the two alone.
    for (bool reduced : {true, false}) {
        for (const Screen& screen : screens) {
            SCOPED_TRACE(std::string(screen.label) + (reduced ? " reduced" : " motion"));
            // A new set for each screen, so no state, tick or fake answer carries over from the
            // one before.
            Permissions permissions;
            screen.reach(permissions);
            if (HasFatalFailure())
                return;
            loadOver(permissions, reduced);
            if (HasFatalFailure())
                return;
            EXPECT_NE(shown(screen.shown), nullptr);
            // Grabbing the window renders it, so warnings that come up only while drawing are
            // counted too. The picture is kept in the temporary folder for a person to look at; no
            // check compares it.
            const QImage image = window->grabWindow();
            image.save(QDir::temp().filePath(
                QStringLiteral("corvane-permissions-page-%1-%2.png")
                    .arg(QLatin1String(screen.label), reduced ? QStringLiteral("reduced") : QStringLiteral("motion"))));
            EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
            // The page has to go before the Permissions object of this round, whose view model it
            // is bound to.
            engine.reset();
        }
    }
}

// Every kind of permission held by a few apps, as a user meets the results at both window
// sizes: both columns of cards clear of the scroll bar, every control by keyboard.
TEST_F(ApplicationPermissionsViewTest, PageWalkTheResultsOfEveryKindAtBothWindowSizes)
{
    // Three apps for each of the eleven kinds make 33 grants, so no tile is empty.
    QList<ApplicationPermissionRecord> grants;
    for (const Kind kind : allApplicationPermissionKinds()) {
        for (int app = 0; app < 3; ++app)
            grants << grant(kind, QStringLiteral("com.app%1").arg(app), QStringLiteral("App %1").arg(app));
    }
    QStringList faults;
    for (const QSize size : test::PageWalk::windowSizes()) {
        Permissions permissions;
        permissions.read(grants);
        loadOver(permissions);
        ASSERT_FALSE(HasFatalFailure());
        // The size is set after loading. The events processed below let the layout catch up before
        // the walk measures it.
        window->resize(test::PageWalk::pageArea(size));
        ASSERT_NE(shown("permissionsBody"), nullptr);
        QCoreApplication::processEvents();
        test::PageWalk walk(*window, window->contentItem());
        walk.keepMenuCornerFree();
        // Faults are gathered with the window size in their name and checked once at the end, so a
        // fault at one size does not hide those at the other.
        faults << walk.faults(QStringLiteral("permissions-results-%1x%2").arg(size.width()).arg(size.height()));
        engine.reset();
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

// The card a take-back leaves over the results, after many apps with long names lost their
// access and after a take-back that failed, walked at both window sizes: the card whole over the
// page, Tab held on its button.
TEST_F(ApplicationPermissionsViewTest, PageWalkTheDoneCardOfATakeBackAtBothWindowSizes)
{
    // Sixteen apps with long names, of which twelve are ticked below. Four rows are left under the
    // card after success, and all sixteen after a failure.
    QList<ApplicationPermissionRecord> grants;
    for (int app = 0; app < 16; ++app)
        grants << grant(Kind::camera, QStringLiteral("com.northwind.video-conference-studio%1").arg(app),
                        QStringLiteral("Northwind Video Conference and Screen Recording Studio %1").arg(app));
    // Both outcomes use the same card. The last field names the content that tells them apart, so
    // the walk cannot run over the wrong one.
    const struct {
        const char* label;
        bool fails;
        State ends;
        const char* shown;
    } cards[] = {{"done", false, State::Completed, "doneSentence"},
                 {"failed", true, State::RevokeFailed, "revokeFailedContent"}};
    QStringList faults;
    for (const auto& card : cards) {
        for (const QSize size : test::PageWalk::windowSizes()) {
            Permissions permissions;
            // The fake's default answer succeeds, so only the failing card replaces it.
            if (card.fails)
                permissions.revoker->next = [](const auto&) {
                    throw ApplicationPermissionRevokeError::resetFailed(
                        QStringLiteral("kTCCServiceCamera"), QStringLiteral("com.northwind.video-conference-studio7"));
                };
            permissions.read(grants);
            for (int app = 0; app < 12; ++app)
                permissions.viewModel->toggleSelectionOf(grants[app].id());
            permissions.viewModel->requestRevoke();
            // The take-back is over before the page loads, so the card is there from the start and
            // the walk does not meet the progress row.
            ASSERT_TRUE(waitUntil([&] { return permissions.viewModel->stateCase() == card.ends; })) << card.label;
            loadOver(permissions);
            ASSERT_FALSE(HasFatalFailure());
            window->resize(test::PageWalk::pageArea(size));
            ASSERT_NE(shown("permissionsDoneCard"), nullptr);
            // The card being visible is not enough, because it serves success and failure alike;
            // its content has to match the case.
            ASSERT_NE(shown(card.shown), nullptr) << card.label;
            QCoreApplication::processEvents();
            test::PageWalk walk(*window, window->contentItem());
            walk.keepMenuCornerFree();
            faults << walk.faults(QStringLiteral("permissions-%1-%2x%3")
                                      .arg(QLatin1String(card.label))
                                      .arg(size.width())
                                      .arg(size.height()));
            engine.reset();
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(ApplicationPermissionsViewTest, TakingAwayAsksThenDisablesTheListAndTheDoneCardCloses)
{
    Permissions permissions;
    const QList<ApplicationPermissionRecord> grants = someGrants();
    permissions.read(grants);
    loadOver(permissions);
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* button = shown("takeAwayButton");
    ASSERT_NE(button, nullptr);
    // With nothing ticked the button is both disabled and faded, and it invites the user to pick
    // apps.
    EXPECT_FALSE(button->isEnabled());
    EXPECT_DOUBLE_EQ(button->opacity(), 0.45);
    EXPECT_EQ(item("takeAwayTitle")->property("text").toString(), QStringLiteral("Pick apps to take access away"));

    // A click on a row ticks it; the path client's row cannot be ticked.
    QQuickItem* row = shown("row-camera|0|com.a");
    ASSERT_NE(row, nullptr);
    click(row);
    click(shown("row-camera|1|/usr/bin/tool"));
    // Two rows were clicked but only one id is selected, so the click on the path client had no
    // effect.
    EXPECT_EQ(permissions.viewModel->selectedRecordIDs(), QSet<QString>{grants.first().id()});
    EXPECT_TRUE(button->isEnabled());
    EXPECT_DOUBLE_EQ(button->opacity(), 1);
    EXPECT_EQ(item("takeAwayTitle")->property("text").toString(), QStringLiteral("Take away 1 permission"));

    // Set before the button is pressed. The take-back then stays at the gate, which gives the
    // checks on the locked list a state that does not move on.
    permissions.revoker->next = [&](const auto&) { permissions.revoking.wait(); };
    click(button);
    QObject* alert = window->findChild<QObject*>(QStringLiteral("revokeAlert"));
    ASSERT_NE(alert, nullptr);
    // The click only opens the question. Nothing may be taken away until the alert is confirmed.
    ASSERT_TRUE(waitUntil([&] { return alert->property("opened").toBool(); }));
    EXPECT_TRUE(item("page")->property("confirmsRevoke").toBool());
    EXPECT_EQ(alert->property("title").toString(), QStringLiteral("Take away 1 permission?"));
    // The alert's own members are called by name in place of a click on its button: confirmed
    // starts the take-back and close puts the alert away.
    QMetaObject::invokeMethod(alert, "confirmed");
    QMetaObject::invokeMethod(alert, "close");
    ASSERT_TRUE(waitUntil([&] { return permissions.viewModel->stateCase() == State::Revoking; }));

    // While taking back: every row still, Start over disabled, the progress row instead of the button.
    EXPECT_NE(shown("revokingProgress"), nullptr);
    // The pointer from before is still in use: the button is hidden while the work runs, not
    // destroyed.
    EXPECT_FALSE(button->isVisible());
    EXPECT_TRUE(test::visibleTexts(window->contentItem()).contains(QStringLiteral("Taking away\u2026")));
    for (QQuickItem* each : test::findVisualItems(window->contentItem(), QStringLiteral("row-camera|0|com.b")))
        EXPECT_FALSE(each->property("clickable").toBool());
    // The ticked row is locked as well, so the selection cannot change under a running take-back.
    EXPECT_FALSE(row->property("clickable").toBool());
    EXPECT_TRUE(row->property("isSelected").toBool()) << "the tick stays";
    EXPECT_FALSE(item("permissionsStartOver")->isEnabled());

    // Lets the worker finish; the card follows once the view model reaches its completed state.
    permissions.revoking.open();
    QQuickItem* card = shown("permissionsDoneCard");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(item("doneSentence")->property("text").toString(),
              QStringLiteral("Reset 1 permission. The apps can ask again when they need access."));
    // The note counts what this take-back did, one grant, and not the records still in the list.
    EXPECT_EQ(item("doneNote")->property("text").toString(), QStringLiteral("1 taken back"));

    // Escape closes the card; the results stay.
    QTest::keyClick(window, Qt::Key_Escape);
    // Back to Ready without a new read: closing the card only acknowledges the result.
    ASSERT_TRUE(waitUntil([&] { return permissions.viewModel->stateCase() == State::Ready; }));
    EXPECT_NE(shown("permissionsBody"), nullptr);
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

// This computer has no reset tool: the take-back fails, the results stay as they were, ticks
// and all, and a card over them says that nothing could be taken away, and why.
TEST_F(ApplicationPermissionsViewTest, AFailedTakeBackKeepsTheResultsAndSaysWhy)
{
    // An empty folder serves as the root, so the real reset service looks for tccutil there and
    // finds none. No command can run on the machine the test uses.
    const test::TemporaryDirectory withoutTool;
    Permissions permissions(
        std::make_shared<TCCApplicationPermissionResetService>(SystemLocations::underRoot(withoutTool.path())));
    const QList<ApplicationPermissionRecord> grants = someGrants();
    permissions.read(grants);
    loadOver(permissions);
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* row = shown("row-camera|0|com.a");
    ASSERT_NE(row, nullptr);
    click(row);
    // Stops here when the click did not tick the row, because the button would then stay disabled
    // and the alert would not open.
    ASSERT_EQ(permissions.viewModel->selectedRecordIDs(), QSet<QString>{grants.first().id()});
    click(shown("takeAwayButton"));
    QObject* alert = window->findChild<QObject*>(QStringLiteral("revokeAlert"));
    ASSERT_NE(alert, nullptr);
    ASSERT_TRUE(waitUntil([&] { return alert->property("opened").toBool(); }));
    QMetaObject::invokeMethod(alert, "confirmed");
    QMetaObject::invokeMethod(alert, "close");
    ASSERT_TRUE(waitUntil([&] { return permissions.viewModel->stateCase() == State::RevokeFailed; }));

    QQuickItem* card = shown("permissionsDoneCard");
    ASSERT_NE(card, nullptr);
    EXPECT_NE(shown("revokeFailedContent"), nullptr);
    EXPECT_EQ(item("revokeFailedTitle")->property("text").toString(),
              QStringLiteral("Access couldn\u2019t be taken away"));
    // The reason is the reset service's own sentence, passed unchanged through the view model to
    // the card.
    EXPECT_EQ(item("revokeFailedMessage")->property("text").toString(),
              QStringLiteral("The macOS tool that resets permissions, tccutil, isn\u2019t on this computer."));
    EXPECT_EQ(item("revokeFailedAdvice")->property("text").toString(),
              QStringLiteral("The list is as it was, with your choices still ticked."));
    // Success and failure share the card, so the parts that speak of success must be hidden.
    EXPECT_FALSE(item("doneSentence")->isVisible());
    EXPECT_FALSE(item("doneFolder")->isVisible());
    // Under the card, the results as they were, never the failure screen of a read.
    EXPECT_EQ(item("permissionsFailed"), nullptr);
    EXPECT_TRUE(item("permissionsBody")->isVisible());
    // Compares complete records, not just their number, so a changed grant or date would show up
    // too.
    EXPECT_EQ(permissions.viewModel->records(), grants);
    // Asks the same row item that was clicked before the take-back, so the list still has it in
    // place.
    EXPECT_TRUE(row->property("isSelected").toBool());

    // "Done" has the focus, so Return presses it.
    ASSERT_TRUE(waitUntil([&] { return item("doneButton")->hasActiveFocus(); }));
    QTest::keyClick(window, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return permissions.viewModel->stateCase() == State::Ready; }));
    EXPECT_EQ(permissions.viewModel->records(), grants);
    // Closing the card after a failure keeps the tick, so the user can try again without picking
    // the apps once more.
    EXPECT_EQ(permissions.viewModel->selectedRecordIDs(), QSet<QString>{grants.first().id()});
    EXPECT_TRUE(item("takeAwayButton")->isEnabled()) << "ready to try again";
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(ApplicationPermissionsViewTest, TheDoneButtonAndTheBackdropCloseTheCardToo)
{
    for (const char* closer : {"doneButton", "doneBackdrop"}) {
        SCOPED_TRACE(closer);
        Permissions permissions;
        const QList<ApplicationPermissionRecord> grants = someGrants();
        permissions.read(grants);
        // The take-back is driven through the view model, without button or alert, because only
        // the closing of the card is tested here.
        permissions.viewModel->toggleSelectionOf(grants.first().id());
        permissions.viewModel->requestRevoke();
        ASSERT_TRUE(waitUntil([&] { return permissions.viewModel->stateCase() == State::Completed; }));
        loadOver(permissions);
        ASSERT_FALSE(HasFatalFailure());
        QQuickItem* target = shown(closer);
        ASSERT_NE(target, nullptr);
        // The backdrop cannot go through click(), since the card lies over its middle and would
        // take the press.
        if (QString::fromLatin1(closer) == QLatin1String("doneBackdrop")) {
            // A corner of the backdrop, away from the card.
            QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(10, window->height() - 10));
        } else {
            click(target);
        }
        EXPECT_TRUE(waitUntil([&] { return permissions.viewModel->stateCase() == State::Ready; }));
        EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
        // Removes the page while this round's view model is still there, and gives the next closer
        // a fresh load.
        engine.reset();
    }
}

// From the keyboard: Tab reaches each row that can be ticked, with the outline, and passes over
// the one that cannot; Space and Return tick; the done card keeps Tab on its own button.
TEST_F(ApplicationPermissionsViewTest, TabReachesTheRowsThatTickAndTheDoneCardKeepsIt)
{
    Permissions permissions;
    const QList<ApplicationPermissionRecord> grants = someGrants();
    permissions.read(grants);
    loadOver(permissions);
    ASSERT_FALSE(HasFatalFailure());
    // Key presses reach an item with active focus only when its window is active, so the test
    // waits for that before it uses Tab.
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // Finds the part of a row that takes the keyboard focus, which is an item inside the row and
    // not the row itself. Gives null when the row did not appear.
    const auto pointerOf = [&](const char* row) {
        QQuickItem* shownRow = shown(row);
        return shownRow ? test::findVisualItem(shownRow, QStringLiteral("rowPointer")) : nullptr;
    };
    struct Case {
        const char* row;
        Qt::Key key;
        bool reached;
    };
    // One ticking row is tried with Space and the other with Return, so both keys are covered. The
    // path client must not be a Tab stop at all.
    const Case cases[] = {
        {"row-camera|0|com.a", Qt::Key_Space, true},
        {"row-camera|0|com.b", Qt::Key_Return, true},
        {"row-camera|1|/usr/bin/tool", Qt::Key_Return, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        QQuickItem* pointer = pointerOf(c.row);
        ASSERT_NE(pointer, nullptr);
        EXPECT_EQ(pointer->property("activeFocusOnTab").toBool(), c.reached);
        // The rest of the round presses a key on the focused row, and this row cannot get the
        // focus.
        if (!c.reached)
            continue;
        ASSERT_TRUE(tabTo(pointer));
        EXPECT_TRUE(keyboardOutlined(pointer));
        QTest::keyClick(window, c.key);
    }
    // Compares the whole set, so a key that ticked a row twice, or ticked a neighbour, would fail.
    EXPECT_EQ(permissions.viewModel->selectedRecordIDs(), (QSet<QString>{grants[0].id(), grants[1].id()}));

    permissions.viewModel->requestRevoke();
    ASSERT_TRUE(waitUntil([&] { return permissions.viewModel->stateCase() == State::Completed; }));
    QQuickItem* done = shown("doneButton");
    ASSERT_NE(done, nullptr);
    // Lets the card take the focus before the first Tab is sent.
    QCoreApplication::processEvents();
    // Several presses in a row: a single one could stay on the button by chance while a later one
    // slips to the list behind the card.
    for (int n = 0; n < 4; ++n) {
        QTest::keyClick(window, Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_TRUE(done->hasActiveFocus()) << "Tab stays on the card's button " << n;
    }
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return permissions.viewModel->stateCase() == State::Ready; }));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(ApplicationPermissionsViewTest, TheRarelyOpenedNoteMakesRoomInTheTitleRowAndGoesWithTheSearch)
{
    // An app last opened 91 days ago: its executable read then, written long before.
    test::HomeFixture home;
    const QString old = home.addApplication({QStringLiteral("Old"), QStringLiteral("com.old")});
    // The real time is used here, because this page is loaded without the fixed host of the model
    // tests and judges the app by the times of its files.
    const QDateTime now = QDateTime::currentDateTime();
    // 91 days is one day past the limit of 90, so the seconds that pass while the test runs make
    // no difference.
    home.setTimes(old + QStringLiteral("/Contents/MacOS/Old"), now.addDays(-91), now.addDays(-400));
    Permissions permissions;
    // The second grant has no app, so it cannot count as rarely opened and the note stays at one.
    permissions.read({grant(Kind::camera, QStringLiteral("com.old"), QStringLiteral("Old"), old),
                      grant(Kind::camera, QStringLiteral("com.new"), QStringLiteral("New"))});
    loadOver(permissions);
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* titleRow = shown("listTitleRow");
    ASSERT_NE(titleRow, nullptr);
    QQuickItem* note = shown("rarelyOpenedNote");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->property("text").toString(), QStringLiteral("1 you rarely open"));
    // The title row reserves space on its right only while the note is there: 70 now, and 0 once
    // the note is gone.
    EXPECT_DOUBLE_EQ(titleRow->property("rightPadding").toDouble(), 70);

    // A search that hides the old app takes the note and its room away.
    permissions.viewModel->setSearchText(QStringLiteral("new"));
    // The note is removed from the page and not merely hidden, so the wait is for the item to be
    // gone.
    EXPECT_TRUE(waitUntil([&] { return item("rarelyOpenedNote") == nullptr; }));
    EXPECT_DOUBLE_EQ(titleRow->property("rightPadding").toDouble(), 0);

    // Searching for only spaces among no grant of the kind says so.
    permissions.viewModel->setSelectedKindName(QStringLiteral("photos"));
    permissions.viewModel->setSearchText(QStringLiteral("  "));
    QQuickItem* empty = shown("listEmpty");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->property("text").toString(), QStringLiteral("No apps match your search."));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(ApplicationPermissionsViewTest, AFailedReadRetriesAndTheGateChecksAgain)
{
    Permissions permissions;
    // The first read fails on its worker, which puts the failure panel on show before the page is
    // loaded.
    permissions.scanner->next = []() -> QList<ApplicationPermissionRecord> {
        throw ApplicationPermissionScanError(ApplicationPermissionScanError::Case::invalidDatabase);
    };
    permissions.viewModel->requestScan();
    ASSERT_TRUE(waitUntil([&] { return permissions.viewModel->stateCase() == State::Failed; }));
    loadOver(permissions);
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* panel = shown("permissionsFailed");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->property("title").toString(), QStringLiteral("Application permissions could not be reviewed"));
    EXPECT_EQ(panel->property("message").toString(),
              QStringLiteral("The macOS permission database could not be opened safely."));

    // Try Again reads again; without access it lands on the gate, whose "Check again" reads once granted.
    permissions.access->granted = false;
    // Emits what the panel's button would. Access was withdrawn just above, so the retry ends at
    // the gate and does not reach the scanner.
    QMetaObject::invokeMethod(panel, "retry");
    QQuickItem* checkAgain = shown("gateCheckAgain");
    ASSERT_NE(checkAgain, nullptr);
    click(checkAgain);
    EXPECT_EQ(permissions.viewModel->stateCase(), State::NeedsFullDiskAccess);
    // Still the one failed read from the start: neither the retry nor the check at the gate read
    // anything.
    EXPECT_EQ(permissions.scanner->scans, 1);
    permissions.access->granted = true;
    // Both the access and the new answer are in place before the click, because that click starts
    // the read.
    permissions.scanner->next = [] { return QList<ApplicationPermissionRecord>{}; };
    click(checkAgain);
    ASSERT_TRUE(waitUntil([&] { return permissions.viewModel->stateCase() == State::Ready; }));
    // A read that finds no grants is a success with a screen of its own, kept apart from the
    // failure panel and the gate.
    EXPECT_NE(shown("permissionsAllClear"), nullptr);
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

} // namespace
} // namespace corvane
