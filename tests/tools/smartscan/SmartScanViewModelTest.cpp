/*
 * Drives a SmartScanViewModel through folder choices, scan requests and scan events, and compares
 * the state it publishes with what is expected. The fixture holds the temporary folders, the
 * settings and the disk-work coordinator, and the view model is built over them. Scans run
 * asynchronously, so a test starts one, lets waitUntil run the event loop until a counter or a
 * state shows the next step, and then sends events or checks results. The disk-work turn is shared
 * between successive runs: tests watch it to see that one run lets go before the next begins, and
 * the fixture's destructor requires it to be free.
 */
#include "tools/smartscan/SmartScanViewModel.h"

#include "SmartScanFixtures.h"
#include "access/AuthorizedScanRootBuiltIns.h"
#include "access/Bookmark.h"
#include "access/MacPermissionService.h"
#include "disk/DiskWorkCoordinator.h"
#include "platform/foundation/UserDefaults.h"
#include "storage/UnavailableFileInventoryStore.h"
#include "support/TemporaryDirectory.h"
#include "support/TestConstants.h"
#include "support/WaitUntil.h"
#include "tools/developercleanup/DeveloperInventoryScanService.h"
#include "tools/developercleanup/TargetedDeveloperInventoryScanService.h"
#include "tools/scanning/FakeScanService.h"
#include "tools/smartscan/AuthorizedRootListModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace corvane;
using namespace corvane::smartscan_fixtures;
using test::FakeScanService;
using test::TemporaryDirectory;

namespace {

using State = SmartScanViewModel::State;
using ScanKind = SmartScanViewModel::ScanKind;
using Scope = TargetedDeveloperInventoryScanService::Scope;

using corvane::test::fixedNow;
using corvane::test::waitMs;

// Runs the GUI thread's queued calls until the condition holds.
using corvane::test::waitUntil;

// Stands in for the folder picker by answering with whatever future the test has installed. The
// default is a finished future holding no root, which is how a cancelled choice looks to the view
// model.
class FakePermissionService final : public PermissionService {
public:
    QFuture<std::optional<AuthorizedScanRoot>> chooseScanRoot() override { return answer(); }

    // Holds a function and not a future, so repeated choices each get a new future and a test can
    // install one that carries an exception.
    std::function<QFuture<std::optional<AuthorizedScanRoot>>()> answer = [] {
        return QtFuture::makeReadyFuture(std::optional<AuthorizedScanRoot>());
    };

    // The root is captured by value, so a temporary may be passed in. The same answer is given to
    // later choices until it is replaced.
    void choose(const AuthorizedScanRoot& root)
    {
        answer = [root] { return QtFuture::makeReadyFuture(std::optional<AuthorizedScanRoot>(root)); };
    }
};

// An empty bookmark falls back to the bytes of the name, so roots with different names also differ
// in bookmark: chosenRoot("Projects") carries the bytes "Projects". That is enough for list tests,
// but a scan that must really reach the folder needs data from createBookmarkData. The id is new
// on each call, so two calls with the same arguments do not compare equal; keep the value to
// compare with it later.
AuthorizedScanRoot chosenRoot(const QString& name, QByteArray bookmark = {})
{
    return AuthorizedScanRoot{QUuid::createUuid(), name, bookmark.isEmpty() ? name.toUtf8() : std::move(bookmark), true,
                              fixedNow};
}

// Keeps the order of the list, so comparing names checks the sorting as well as the members.
QStringList namesOf(const QList<AuthorizedScanRoot>& roots)
{
    QStringList names;
    for (const AuthorizedScanRoot& root : roots)
        names.append(root.displayName);
    return names;
}

// The same finding each time, so that equal progress compares equal.
const ScanFinding derivedDataFinding = finding(QStringLiteral("developer.xcode.derived-data.v1"), 10);

// Only the fraction varies, so comparing whole states tells which progress event is being shown.
ScanProgress progressAt(double fraction)
{
    return ScanProgress{fraction, QStringLiteral("Caches"), {derivedDataFinding}, 3};
}

// Must stay below derivedDataFinding, which it copies: constants in one file are initialised in
// the order they are written.
const ScanResult aResult{{derivedDataFinding}, reportDate};

// A view model over a home and an applications folder of a temporary folder, settings in a
// file of its own and a disk-work turn of its own.
class SmartScanViewModelTest : public ::testing::Test {
protected:
    // Both folders start empty, so a scan of them finds just what the test itself writes there.
    SmartScanViewModelTest()
    {
        dir.makeDirectory(QStringLiteral("home"));
        dir.makeDirectory(QStringLiteral("system/Applications"));
    }

    // The model is destroyed by hand because diskWork, a member, is still alive during this body.
    // Waiting afterwards runs the queued calls through which a dropped run may still have to
    // release its turn.
    ~SmartScanViewModelTest() override
    {
        // Every run gives its turn back before the turn goes away.
        model.reset();
        EXPECT_TRUE(waitUntil([this] { return !diskWork.isOccupied(); })) << "a run kept the disk-work turn";
    }

    // Builds a view model and makes it the fixture's current one, destroying the one before, so a
    // reference from an earlier call must not be used again. Settings, permissions, inventory and
    // the disk-work turn are shared by successive models, which lets a test prepare the settings
    // first. A test passes unifiedRun to catch what a smart scan hands over.
    SmartScanViewModel& make(SmartScanViewModel::UnifiedRun unifiedRun = {})
    {
        SmartScanViewModel::Environment environment = temporaryEnvironment(dir, diskWork, fixedNow);
        environment.unifiedRun = std::move(unifiedRun);
        model = std::make_unique<SmartScanViewModel>(permissions, AuthorizedRootStore(defaults), inventory,
                                                     std::move(environment));
        // Connected after construction, so anything the constructor sets is not recorded. Only the
        // case is kept, not the progress or result that goes with it.
        QObject::connect(model.get(), &SmartScanViewModel::stateChanged,
                         [this] { published.push_back(model->stateCase()); });
        return *model;
    }

    // Built anew on each call from the same path and time, so it can be compared field by field
    // with the root the view model makes for itself.
    AuthorizedScanRoot homeRoot() const
    {
        return makeHomeRoot(AppPaths(AppPaths::Locations{dir.filePath(QStringLiteral("home")), {}, {}, {}, {}}),
                            fixedNow);
    }

    // Starts a developer scan with the fake and waits until the service has been asked to scan.
    void startRunning(const std::shared_ptr<FakeScanService>& service, const QString& name = QStringLiteral("Projects"))
    {
        model->runDeveloperScan(service, name);
        // The service is asked only once the run has the disk-work turn, which takes some passes
        // of the event loop. A failed ASSERT here leaves this helper but not the test that called
        // it.
        ASSERT_TRUE(waitUntil([&] { return service->scans == 1; }));
    }

    // True once the generation, the service and the task have all been let go. It says nothing
    // about the disk-work turn, which tests wait for separately.
    bool scanHasEnded() const { return !model->scanGeneration() && !model->activeService() && !model->hasScanTask(); }

    // Declared first because defaults takes its path from it; members are built in this order and
    // destroyed in the reverse one, so the folder outlives what uses it.
    TemporaryDirectory dir;
    UserDefaults defaults{dir.filePath(QStringLiteral("defaults.plist"))};
    DiskWorkCoordinator diskWork;
    // Shared with the view model, so a test can change the answer after make().
    std::shared_ptr<FakePermissionService> permissions = std::make_shared<FakePermissionService>();
    // Cannot keep records, which is why a developer scan that really walks a folder ends here with
    // a limited result and not a plain completed one.
    std::shared_ptr<FileInventoryStore> inventory =
        std::make_shared<UnavailableFileInventoryStore>(QStringLiteral("test"));
    std::unique_ptr<SmartScanViewModel> model;
    // The state cases in the order they were announced. make() does not empty it, so a test that
    // builds several models has to clear it between them.
    std::vector<State> published;
};

TEST_F(SmartScanViewModelTest, StartsIdleWithNothingRunningAndNothingPending)
{
    SmartScanViewModel& vm = make();
    EXPECT_EQ(vm.state(), SmartScanState::idle());
    EXPECT_EQ(vm.property("state").value<State>(), State::idle);
    EXPECT_EQ(vm.scanOrigin().authorizedFolder, QStringLiteral("Your Mac"));
    // property() looks the name up at run time and gives an invalid value when there is none, so a
    // renamed property fails here although the accessor above would still compile.
    EXPECT_EQ(vm.property("scanOriginName").toString(), QStringLiteral("Your Mac"));
    EXPECT_EQ(vm.scanKind(), ScanKind::developerCleanup);
    EXPECT_EQ(vm.property("scanKind").value<ScanKind>(), ScanKind::developerCleanup);
    EXPECT_EQ(vm.activeService(), nullptr);
    EXPECT_FALSE(vm.activeRoot());
    EXPECT_FALSE(vm.hasScanTask());
    EXPECT_FALSE(vm.scanGeneration());
    EXPECT_FALSE(vm.pendingJunkReceipt());
    EXPECT_EQ(vm.pendingFolderFreedBytes(), 0);
    EXPECT_FALSE(vm.pendingTrashResult());
    EXPECT_EQ(vm.pendingLeftovers(), SmartScanViewModel::PendingLeftovers{});
    EXPECT_EQ(vm.liveModuleCount(), 0);
    EXPECT_TRUE(vm.leftOutCategories().isEmpty());
    EXPECT_NE(vm.junkService(), nullptr);
    EXPECT_EQ(vm.macHealth(), nullptr);
    EXPECT_EQ(vm.permissionService(), permissions);
    EXPECT_EQ(vm.inventoryStore(), inventory);
    // Lists of roots are saved under this key. With another text, lists already saved under this
    // one would no longer be found.
    EXPECT_EQ(vm.rootStore().key(), QStringLiteral("permissions.authorizedScanRoots.v1"));
}

// Each case prepares the settings and then builds a new view model. Stored roots keep their stored
// order, and the built-ins that are missing follow, Applications before User Home.
TEST_F(SmartScanViewModelTest, TheStoredRootsComeFirstAndTheMissingBuiltInsAfterThemUnsaved)
{
    const AuthorizedScanRoot projects = chosenRoot(QStringLiteral("Projects"));
    AuthorizedScanRoot storedHome = chosenRoot(QStringLiteral("My Home"));
    // Takes the built-in's id but keeps another name and bookmark, so the cases show that a
    // built-in counts as present by its id: with "My Home" stored, no "User Home" is added.
    storedHome.id = homeRootID;
    const AuthorizedScanRoot storedApplications{applicationsRootID, QStringLiteral("Apps"), "apps", false, fixedNow};

    const struct {
        const char* name;
        // Without a value the key is absent altogether, which is different from a stored empty
        // list.
        std::optional<QByteArray> stored;
        QStringList expected;
    } cases[] = {
        {"nothing stored", std::nullopt, {QStringLiteral("Applications"), QStringLiteral("User Home")}},
        {"neither built-in",
         encodeAuthorizedScanRoots({projects}),
         {QStringLiteral("Projects"), QStringLiteral("Applications"), QStringLiteral("User Home")}},
        {"a home root already",
         encodeAuthorizedScanRoots({storedHome, projects}),
         {QStringLiteral("My Home"), QStringLiteral("Projects"), QStringLiteral("Applications")}},
        {"both built-ins already",
         encodeAuthorizedScanRoots({storedHome, storedApplications}),
         {QStringLiteral("My Home"), QStringLiteral("Apps")}},
        {"a list that cannot be read",
         QByteArray("[{\"id\": 1}]"),
         {QStringLiteral("Applications"), QStringLiteral("User Home")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The settings outlive the loop's view models, so the key has to be set or removed for
        // each case; otherwise the list of the case before would still be there.
        if (c.stored)
            defaults.setValue(AuthorizedRootStore::defaultKey(), *c.stored);
        else
            defaults.removeValue(AuthorizedRootStore::defaultKey());

        SmartScanViewModel& vm = make();
        EXPECT_EQ(namesOf(vm.authorizedRoots()), c.expected);
        for (const AuthorizedScanRoot& root : vm.authorizedRoots()) {
            // The id alone would also match a stored root such as "Apps", which carries the
            // built-in's id but its own name and bookmark. The name picks out the ones the view
            // model added itself.
            if (root.id == applicationsRootID && root.displayName == QStringLiteral("Applications")) {
                EXPECT_EQ(
                    root,
                    makeApplicationsRoot(SystemLocations::underRoot(dir.filePath(QStringLiteral("system"))), fixedNow));
            }
            if (root.id == homeRootID && root.displayName == QStringLiteral("User Home")) {
                EXPECT_EQ(root, homeRoot());
                // The equality above would also hold if both bookmarks were empty; this rules that
                // out.
                EXPECT_FALSE(root.bookmarkData.isEmpty());
            }
        }
        // Published, not saved.
        EXPECT_EQ(defaults.dataValue(AuthorizedRootStore::defaultKey()), c.stored);
        // The list model and the plain list are two ways to the same roots and must agree.
        EXPECT_EQ(vm.authorizedRootModel()->roots(), vm.authorizedRoots());
    }
}

TEST_F(SmartScanViewModelTest, TheRootListIsAModelWithNamedRoles)
{
    SmartScanViewModel& vm = make();
    AuthorizedRootListModel* roots = vm.property("authorizedRoots").value<AuthorizedRootListModel*>();
    ASSERT_EQ(roots, vm.authorizedRootModel());
    // Stays attached to the model for the rest of the test, so the insertion made by the folder
    // choice below is checked for consistent row signals too. In this mode an inconsistency aborts
    // the program.
    QAbstractItemModelTester tester(roots, QAbstractItemModelTester::FailureReportingMode::Fatal);

    const QHash<int, QByteArray> names = roots->roleNames();
    // Looks up the number of a role by its name, so the test does not depend on how roles are
    // numbered. The fallback is -1 because the usual default, 0, is Qt::DisplayRole and would hide
    // a missing name.
    const auto role = [&](const QByteArray& name) { return names.key(name, -1); };
    ASSERT_EQ(roots->rowCount(), 2);
    // With nothing stored the rows are Applications and then User Home, so home is row 1.
    const QModelIndex home = roots->index(1);
    EXPECT_EQ(home.data(role("id")).toString(), QStringLiteral("00000000-0000-0000-0000-000000000002"));
    EXPECT_EQ(home.data(role("displayName")).toString(), QStringLiteral("User Home"));
    EXPECT_EQ(home.data(role("requiresSecurityScopedAccess")).toBool(), false);
    EXPECT_EQ(home.data(role("addedAt")).toDateTime(), fixedNow);

    permissions->choose(chosenRoot(QStringLiteral("Documents")));
    QFuture<std::optional<AuthorizedScanRoot>> choice = vm.chooseFolder();
    ASSERT_TRUE(waitUntil([&] { return choice.isFinished(); }));
    EXPECT_EQ(roots->rowCount(), 3);
    // Documents sorts between the two built-ins, so it takes row 1 and User Home moves to row 2.
    EXPECT_EQ(roots->index(1).data(role("displayName")).toString(), QStringLiteral("Documents"));
    EXPECT_EQ(roots->index(1).data(role("requiresSecurityScopedAccess")).toBool(), true);
}

TEST_F(SmartScanViewModelTest, AFolderWithTheHomeBookmarkReplacesTheHomeRootAndHomeScansUseAFreshOne)
{
    SmartScanViewModel& vm = make();
    QSignalSpy rootsChanged(&vm, &SmartScanViewModel::authorizedRootsChanged);
    // Shares only its bookmark with the home root; the id and the name differ. The replacement
    // below therefore rests on the bookmark.
    const AuthorizedScanRoot chosen = chosenRoot(QStringLiteral("Home Folder"), homeRoot().bookmarkData);
    permissions->choose(chosen);

    QFuture<std::optional<AuthorizedScanRoot>> choice = vm.chooseFolder();
    ASSERT_TRUE(waitUntil([&] { return choice.isFinished(); }));
    EXPECT_EQ(choice.result(), chosen);
    EXPECT_EQ(namesOf(vm.authorizedRoots()),
              (QStringList{QStringLiteral("Applications"), QStringLiteral("Home Folder")}));
    // Taking out the old home root and adding the new one is announced as a single change.
    EXPECT_EQ(rootsChanged.count(), 1);
    AuthorizedRootStore store(defaults);
    // A separate store over the same settings reads back what was saved. The choice saves the
    // whole list, so Applications, until now only published, is stored along with the new folder.
    EXPECT_EQ(store.load(), vm.authorizedRoots());

    vm.startHomeDeveloperScan();
    ASSERT_TRUE(vm.activeRoot());
    // By now no listed root equals homeRoot(), since "Home Folder" took its place, so the root of
    // this scan must have been made for the occasion.
    EXPECT_EQ(*vm.activeRoot(), homeRoot());
    EXPECT_EQ(vm.scanOrigin().authorizedFolder, QStringLiteral("User Home"));
    const auto* service = dynamic_cast<const TargetedDeveloperInventoryScanService*>(vm.activeService().get());
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->root(), homeRoot());
    // The fresh root is used for this scan only.
    EXPECT_EQ(namesOf(vm.authorizedRoots()),
              (QStringList{QStringLiteral("Applications"), QStringLiteral("Home Folder")}));
    EXPECT_EQ(store.load(), vm.authorizedRoots());
}

TEST_F(SmartScanViewModelTest, ChosenFoldersAreSortedByNameAsTheFileManagerDoes)
{
    SmartScanViewModel& vm = make();
    // The names arrive unsorted and differ in case and in number length. Comparing plain character
    // codes would put "apps" after "User Home" and "Folder 10" before "Folder 2"; the expected
    // order ignores case and reads digits as numbers. The built-ins are sorted in among the chosen
    // folders.
    for (const QString& name : {QStringLiteral("Folder 10"), QStringLiteral("apps"), QStringLiteral("Documents"),
                                QStringLiteral("Folder 2")}) {
        permissions->choose(chosenRoot(name));
        QFuture<std::optional<AuthorizedScanRoot>> choice = vm.chooseFolder();
        ASSERT_TRUE(waitUntil([&] { return choice.isFinished(); }));
    }
    const QStringList expected{QStringLiteral("Applications"), QStringLiteral("apps"),
                               QStringLiteral("Documents"),    QStringLiteral("Folder 2"),
                               QStringLiteral("Folder 10"),    QStringLiteral("User Home")};
    EXPECT_EQ(namesOf(vm.authorizedRoots()), expected);
    // The sorted order is also the one saved.
    EXPECT_EQ(namesOf(AuthorizedRootStore(defaults).load()), expected);
}

TEST_F(SmartScanViewModelTest, ACancelledOrFailedChoiceChangesNothing)
{
    SmartScanViewModel& vm = make();
    const QList<AuthorizedScanRoot> before = vm.authorizedRoots();

    QFuture<std::optional<AuthorizedScanRoot>> cancelled = vm.chooseFolder();
    ASSERT_TRUE(waitUntil([&] { return cancelled.isFinished(); }));
    EXPECT_EQ(cancelled.result(), std::nullopt);

    // A failed choice is a finished future that holds an exception, unlike a cancelled one, which
    // holds an empty result.
    permissions->answer = [] {
        return QtFuture::makeExceptionalFuture<std::optional<AuthorizedScanRoot>>(
            std::make_exception_ptr(BookmarkCreationError(QStringLiteral("/gone"), QStringLiteral("No such file"))));
    };
    QFuture<std::optional<AuthorizedScanRoot>> failed = vm.chooseFolder();
    ASSERT_TRUE(waitUntil([&] { return failed.isFinished(); }));
    // Waiting on a failed future rethrows its exception, so this shows that the caller of
    // chooseFolder() can tell a failure from a cancelled choice.
    EXPECT_THROW(failed.waitForFinished(), BookmarkCreationError);

    EXPECT_EQ(vm.authorizedRoots(), before);
    // The key must still be absent: not even the built-in roots may be saved when no folder was
    // added.
    EXPECT_FALSE(defaults.contains(AuthorizedRootStore::defaultKey()));
}

TEST_F(SmartScanViewModelTest, AHomeScanIsTargetedAndAnyOtherFolderGetsTheFullScan)
{
    dir.writeFile(QStringLiteral("home/.npm/_cacache/content-v2/blob"), QByteArray("npm"));
    dir.writeFile(QStringLiteral("Projects/.cache/pip/http/wheel"), QByteArray("pip"));
    // This folder is really walked, so it needs a bookmark made from its path and not the name
    // bytes that chosenRoot() falls back to.
    const AuthorizedScanRoot projects =
        chosenRoot(QStringLiteral("Projects"), createBookmarkData(dir.filePath(QStringLiteral("Projects")), false));
    SmartScanViewModel& vm = make();

    vm.startDeveloperScan(homeRoot());
    // The service is in place as soon as the start call returns. This plain pointer does not keep
    // it alive, and the view model lets go of it when the scan ends, so the checks on it come
    // before the wait.
    const auto* targeted = dynamic_cast<const TargetedDeveloperInventoryScanService*>(vm.activeService().get());
    ASSERT_NE(targeted, nullptr);
    EXPECT_EQ(targeted->root(), homeRoot());
    EXPECT_EQ(targeted->scope(), Scope::developerCleanup);
    EXPECT_EQ(targeted->inventoryStore(), inventory);
    EXPECT_NE(targeted->directoryReader(), nullptr);
    EXPECT_EQ(vm.scanKind(), ScanKind::developerCleanup);
    EXPECT_EQ(vm.scanOrigin().authorizedFolder, QStringLiteral("User Home"));

    // The home folder's catalogue places are walked; the fixture's store cannot keep the records.
    ASSERT_TRUE(waitUntil([&] { return scanHasEnded(); }));
    const LimitedScanResult* home = vm.state().limitedResult();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->inaccessibleLocations,
              QStringList{QStringLiteral("The cleanup inventory could not be fully saved")});
    // The finding is reported even though its records could not be saved: a store that keeps
    // nothing limits the result but does not empty it.
    ASSERT_EQ(home->result.findings.size(), 1);
    EXPECT_EQ(home->result.findings.at(0).name, QStringLiteral("Package Download Caches"));

    vm.startDeveloperScan(projects);
    const auto* full = dynamic_cast<const DeveloperInventoryScanService*>(vm.activeService().get());
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->root(), projects);
    EXPECT_EQ(full->minimumPersistedFileSize(), 50'000'000);
    EXPECT_EQ(full->inventoryStore(), inventory);
    EXPECT_EQ(vm.activeRoot(), projects);
    EXPECT_EQ(vm.scanOrigin().authorizedFolder, QStringLiteral("Projects"));

    // A chosen folder is walked whole.
    ASSERT_TRUE(waitUntil([&] { return scanHasEnded(); }));
    const LimitedScanResult* chosen = vm.state().limitedResult();
    ASSERT_NE(chosen, nullptr);
    ASSERT_EQ(chosen->result.findings.size(), 1);
    // The prefix is relative to the chosen folder, so Projects/.cache/pip/http/wheel is found
    // under ".cache/pip". value(0) gives an empty default when there is no breakdown, so that case
    // fails the comparison instead of reading past the end.
    EXPECT_EQ(chosen->result.findings.at(0).breakdowns.value(0).relativePathPrefix, QStringLiteral(".cache/pip"));
}

// The callback takes the place of the real unified run. It records what it is handed and does no
// work, so the view model stays in the preparing state and can be examined there.
TEST_F(SmartScanViewModelTest, ASmartScanHandsTheTargetedHomeScanToTheUnifiedRun)
{
    std::shared_ptr<ScanService> handed;
    QUuid handedGeneration;
    SmartScanViewModel& vm =
        make([&](SmartScanViewModel& viewModel, const std::shared_ptr<ScanService>& service, const QUuid& generation) {
            // model is read when the callback runs, which is after make() has assigned it.
            EXPECT_EQ(&viewModel, model.get());
            handed = service;
            handedGeneration = generation;
        });

    vm.startSmartScan();
    const auto* service = dynamic_cast<const TargetedDeveloperInventoryScanService*>(handed.get());
    ASSERT_NE(service, nullptr);
    // A developer scan started directly on the home folder has the scope developerCleanup; the
    // same kind of service gets this other scope as part of a smart scan.
    EXPECT_EQ(service->scope(), Scope::alongsideSystemJunk);
    EXPECT_EQ(service->root(), homeRoot());
    EXPECT_EQ(service->inventoryStore(), inventory);
    EXPECT_EQ(vm.activeService(), handed);
    // The generation handed over is the one the view model holds for the current run.
    EXPECT_EQ(vm.scanGeneration(), handedGeneration);
    EXPECT_EQ(vm.activeRoot(), homeRoot());
    EXPECT_EQ(vm.scanKind(), ScanKind::smartScan);
    EXPECT_EQ(vm.scanOrigin().authorizedFolder, QStringLiteral("User Home"));
    EXPECT_EQ(vm.stateCase(), State::preparing);
}

TEST_F(SmartScanViewModelTest, ASmartScanOfAnEmptyHomeEndsWithAnEmptyReport)
{
    // The production modules over the temporary home, but for the junk scan, which reads the
    // real home's Library.
    SmartScanViewModel::Environment environment = temporaryEnvironment(dir, diskWork, fixedNow);
    // Ignores both arguments and returns at once with no findings, so the report depends on the
    // temporary folders and not on the machine the test runs on.
    environment.junkScan = [](const auto&, std::stop_token) { return JunkCleanupScanResult({}, 0, 0, fixedNow); };
    model = std::make_unique<SmartScanViewModel>(permissions, AuthorizedRootStore(defaults), inventory,
                                                 std::move(environment));
    SmartScanViewModel& vm = *model;
    vm.startSmartScan();
    EXPECT_EQ(vm.stateCase(), State::preparing);
    // A smart scan ends in scanComplete, a different case from the completed that ends a developer
    // scan. The ASSERT also protects the next line, which dereferences the report.
    ASSERT_TRUE(waitUntil([&] { return vm.stateCase() == State::scanComplete; }));
    const SmartScanReport& report = *vm.state().report();
    ASSERT_TRUE(report.cleanup.isCompleted());
    EXPECT_TRUE(report.cleanupFindings().isEmpty());
    EXPECT_TRUE(report.trashFinds.isEmpty());
    // The update check looks in the temporary application folders, which hold nothing to ask about.
    EXPECT_EQ(report.checkups.appsWithUpdates, QStringList());
    EXPECT_TRUE(scanHasEnded());
}

TEST_F(SmartScanViewModelTest, StartScanRepeatsTheLastKindOfScan)
{
    // Counts the runs without doing them, so a smart scan stays open until something else replaces
    // or resets it.
    int unifiedRuns = 0;
    SmartScanViewModel& vm =
        make([&](SmartScanViewModel&, const std::shared_ptr<ScanService>&, const QUuid&) { ++unifiedRuns; });
    const AuthorizedScanRoot projects = chosenRoot(QStringLiteral("Projects"));

    // Before any scan: the home folder's developer scan.
    vm.startScan();
    EXPECT_EQ(vm.scanKind(), ScanKind::developerCleanup);
    EXPECT_EQ(vm.activeRoot(), homeRoot());

    // Repeating a developer scan keeps its folder as well as its kind: startScan() goes back to
    // Projects and not to the home folder. Nobody waits for these scans; each start replaces the
    // one before.
    vm.startDeveloperScan(projects);
    vm.startScan();
    EXPECT_EQ(vm.activeRoot(), projects);
    EXPECT_NE(dynamic_cast<const DeveloperInventoryScanService*>(vm.activeService().get()), nullptr);

    vm.startSmartScan();
    vm.startScan();
    // One run comes from startSmartScan() and the second from the startScan() that repeats it.
    EXPECT_EQ(unifiedRuns, 2);
    EXPECT_EQ(vm.scanKind(), ScanKind::smartScan);
    vm.reset();
}

// Each case runs a whole scan with a new view model and a new fake: preparing, one progress event,
// then a closing event whose content must arrive unchanged in the final state.
TEST_F(SmartScanViewModelTest, ADeveloperScanTurnsEachEventIntoTheStateUntilItsStreamEnds)
{
    const ScanIssue issue(QStringLiteral("The folder went away."));
    const struct {
        const char* name;
        ScanEvent closing;
        SmartScanState expected;
    } cases[] = {
        {"completed", ScanEvent::completed(aResult), SmartScanState::completed(aResult)},
        {"completed with limits", ScanEvent::completedLimited(aResult, {QStringLiteral("/locked")}),
         SmartScanState::completedLimited(aResult, {QStringLiteral("/locked")})},
        {"cancelled", ScanEvent::cancelled(aResult), SmartScanState::cancelled(aResult)},
        {"failed", ScanEvent::failed(issue, std::nullopt), SmartScanState::failed(issue, std::nullopt)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SmartScanViewModel& vm = make();
        QSignalSpy origin(&vm, &SmartScanViewModel::scanOriginChanged);
        auto service = std::make_shared<FakeScanService>();
        startRunning(service);
        EXPECT_EQ(vm.stateCase(), State::preparing);
        EXPECT_EQ(vm.scanOrigin().authorizedFolder, QStringLiteral("Projects"));
        EXPECT_EQ(origin.count(), 1);
        // The run keeps the turn for as long as the scan lasts, and the check after the closing
        // event sees it given back.
        EXPECT_TRUE(diskWork.isOccupied());

        ASSERT_TRUE(service->send(ScanEvent::progress(progressAt(0.4))));
        ASSERT_TRUE(waitUntil([&] { return vm.stateCase() == State::scanning; }));
        EXPECT_EQ(vm.state(), SmartScanState::scanning(progressAt(0.4)));

        ASSERT_TRUE(service->send(c.closing));
        ASSERT_TRUE(waitUntil([&] { return scanHasEnded(); }));
        EXPECT_EQ(vm.state(), c.expected);
        EXPECT_TRUE(waitUntil([&] { return !diskWork.isOccupied(); }));
        // Exactly three cases are announced, for instance preparing, scanning and failed. The cast
        // relies on State numbering its cases as the state's own current() does.
        EXPECT_EQ(published,
                  (std::vector<State>{State::preparing, State::scanning, static_cast<State>(c.expected.current())}));
        // The record belongs to the fixture, so without this the next case would find these three
        // entries ahead of its own.
        published.clear();
    }
}

TEST_F(SmartScanViewModelTest, AScanWaitsInLineForTheDiskWorkTurn)
{
    SmartScanViewModel& vm = make();
    // The test takes the turn itself, so the scan has to queue behind it.
    diskWork.acquire();
    auto service = std::make_shared<FakeScanService>();
    vm.runDeveloperScan(service, QStringLiteral("Projects"));
    ASSERT_TRUE(waitUntil([&] { return diskWork.waiterCount() == 1; }));
    // The state already says preparing while the run waits, but the service has not been asked to
    // scan.
    EXPECT_EQ(service->scans, 0);
    EXPECT_EQ(vm.stateCase(), State::preparing);

    diskWork.release();
    ASSERT_TRUE(waitUntil([&] { return service->scans == 1; }));
    service->send(ScanEvent::completed(aResult));
    ASSERT_TRUE(waitUntil([&] { return scanHasEnded(); }));
    EXPECT_EQ(vm.state(), SmartScanState::completed(aResult));
}

TEST_F(SmartScanViewModelTest, ResetWhileWaitingForTheTurnGoesIdleWithoutCancellingOrTakingTheTurn)
{
    SmartScanViewModel& vm = make();
    diskWork.acquire();
    auto service = std::make_shared<FakeScanService>();
    vm.runDeveloperScan(service, QStringLiteral("Projects"));
    // Resetting before the run has joined the queue would test a different moment, so the test
    // waits for it to be a waiter first.
    ASSERT_TRUE(waitUntil([&] { return diskWork.waiterCount() == 1; }));

    vm.reset();
    EXPECT_EQ(vm.state(), SmartScanState::idle());
    EXPECT_TRUE(scanHasEnded());
    // The waiter is gone when reset() returns, without a pass of the event loop.
    EXPECT_EQ(diskWork.waiterCount(), 0);
    // The service is asked to stop, from a later turn.
    EXPECT_EQ(service->cancels, 0);
    ASSERT_TRUE(waitUntil([&] { return service->cancels == 1; }));

    // Were the dropped run still in the queue, this release would pass the turn on to it. Running
    // the queued events gives any such leftover its chance to show before the turn is found free
    // and the service unasked.
    diskWork.release();
    QCoreApplication::processEvents();
    EXPECT_FALSE(diskWork.isOccupied());
    EXPECT_EQ(service->scans, 0);
    EXPECT_EQ(vm.state(), SmartScanState::idle());
    // No cancelled state is announced on the way to idle.
    EXPECT_EQ(published, (std::vector<State>{State::preparing, State::idle}));
}

TEST_F(SmartScanViewModelTest, ANewScanDropsTheOldOneWhichGivesItsTurnBackBeforeTheNewOneStarts)
{
    SmartScanViewModel& vm = make();
    auto first = std::make_shared<FakeScanService>();
    startRunning(first, QStringLiteral("First"));
    first->send(ScanEvent::progress(progressAt(0.2)));
    // The first scan must be showing progress before it is replaced, since the point below is what
    // stays on display.
    ASSERT_TRUE(waitUntil([&] { return vm.stateCase() == State::scanning; }));

    auto second = std::make_shared<FakeScanService>();
    vm.runDeveloperScan(second, QStringLiteral("Second"));
    // A running scan is not shown as starting again; its progress stays until the new scan's comes.
    const SmartScanState shown = SmartScanState::scanning(progressAt(0.2));
    EXPECT_EQ(vm.state(), shown);
    EXPECT_EQ(vm.scanOrigin().authorizedFolder, QStringLiteral("Second"));
    // The old scan still holds the turn; the new one waits for it.
    EXPECT_TRUE(diskWork.isOccupied());
    EXPECT_EQ(second->scans, 0);
    // Comes from the replaced scan and must not be shown: the display still stands at 0.2 when it
    // is compared again further down.
    first->send(ScanEvent::progress(progressAt(0.9)));

    ASSERT_TRUE(waitUntil([&] { return second->scans == 1; }));
    EXPECT_TRUE(diskWork.isOccupied());
    // The second run has moved from the queue to holding the turn, so the turn is occupied and
    // nobody waits.
    EXPECT_EQ(diskWork.waiterCount(), 0);
    ASSERT_TRUE(waitUntil([&] { return first->cancels == 1; }));
    // Even a final result from the replaced service is ignored; taking it would end the second
    // scan with the first one's findings.
    first->send(ScanEvent::completed(aResult));
    QCoreApplication::processEvents();
    EXPECT_EQ(vm.state(), shown);

    second->send(ScanEvent::progress(progressAt(0.5)));
    ASSERT_TRUE(waitUntil([&] { return vm.state() == SmartScanState::scanning(progressAt(0.5)); }));
    second->send(ScanEvent::completed(aResult));
    ASSERT_TRUE(waitUntil([&] { return scanHasEnded(); }));
    EXPECT_EQ(vm.state(), SmartScanState::completed(aResult));
    EXPECT_TRUE(waitUntil([&] { return !diskWork.isOccupied(); }));
}

// Follows four progress values: 0.3 is shown and then paused, 0.6 arrives during the pause and is
// dropped, resuming shows 0.3 again, and 0.8 is the next one shown.
TEST_F(SmartScanViewModelTest, PauseAndResumeShowAtOnceAndReachTheServiceLater)
{
    SmartScanViewModel& vm = make();
    // Nothing running: nothing happens.
    vm.pause();
    vm.resume();
    EXPECT_EQ(vm.state(), SmartScanState::idle());
    EXPECT_TRUE(published.empty());

    auto service = std::make_shared<FakeScanService>();
    startRunning(service);
    service->send(ScanEvent::progress(progressAt(0.3)));
    ASSERT_TRUE(waitUntil([&] { return vm.stateCase() == State::scanning; }));

    vm.pause();
    EXPECT_EQ(vm.state(), SmartScanState::paused(progressAt(0.3)));
    // The display changes within the call, while the service hears of the pause on a later pass of
    // the event loop.
    EXPECT_EQ(service->pauses, 0);
    ASSERT_TRUE(waitUntil([&] { return service->pauses == 1; }));
    // Progress sent while paused is not shown.
    service->send(ScanEvent::progress(progressAt(0.6)));

    vm.resume();
    EXPECT_EQ(vm.state(), SmartScanState::scanning(progressAt(0.3)));
    // Waiting for the service to have resumed keeps 0.8 from being sent while the scan still
    // counts as paused.
    ASSERT_TRUE(waitUntil([&] { return service->resumes == 1; }));
    service->send(ScanEvent::progress(progressAt(0.8)));
    ASSERT_TRUE(waitUntil([&] { return vm.state() == SmartScanState::scanning(progressAt(0.8)); }));
    vm.reset();
}

// No one calls resume() here, so the result has to find its own way out of the pause.
TEST_F(SmartScanViewModelTest, AResultThatCameWhilePausedEndsTheScanWhenTheStreamCloses)
{
    SmartScanViewModel& vm = make();
    auto service = std::make_shared<FakeScanService>();
    startRunning(service);
    service->send(ScanEvent::progress(progressAt(0.3)));
    ASSERT_TRUE(waitUntil([&] { return vm.stateCase() == State::scanning; }));
    vm.pause();

    service->send(ScanEvent::completed(aResult));
    // The end of the stream is what lets a result that arrived during the pause finish the scan.
    service->close();
    ASSERT_TRUE(waitUntil([&] { return scanHasEnded(); }));
    EXPECT_EQ(vm.state(), SmartScanState::completed(aResult));
    // The state passes through scanning between paused and completed, although the scan was never
    // resumed.
    EXPECT_EQ(
        published,
        (std::vector<State>{State::preparing, State::scanning, State::paused, State::scanning, State::completed}));
}

TEST_F(SmartScanViewModelTest, AViewModelThatGoesAwayEndsItsRunAndGivesTheTurnBack)
{
    make();
    auto service = std::make_shared<FakeScanService>();
    startRunning(service);
    // The fake has sent no closing event and its stream is still open, so destroying the view
    // model is the only thing that can end this run.
    model.reset();
    EXPECT_TRUE(waitUntil([&] { return !diskWork.isOccupied(); }));
}

} // namespace
