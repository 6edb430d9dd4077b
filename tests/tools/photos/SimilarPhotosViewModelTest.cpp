/*
 * Drives SimilarPhotosViewModel through scanning, ignoring, ticking and removing photos, and
 * checks both what it reports and what happens to real files in a temporary folder. The fixture
 * builds the model's environment from fakes and its own members, so a test sets those first, then
 * makes the model, starts a scan and waits for a phase while events are processed. Removals pass
 * through the real UserSelectedFileTrashService into a Trash inside the temporary folder. Gates
 * and atomic flags shared with the worker threads let a test stop a scan or removal at a known
 * point, look at the model, and let it go on.
 */
#include "tools/photos/SimilarPhotosViewModel.h"

#include "platform/concurrency/BackgroundPool.h"
#include "tools/photos/SimilarPhotoGroupListModel.h"
#include "tools/photos/SimilarPhotoIgnoring.h"
#include "tools/photos/UnavailablePhotoLibrary.h"

#include "access/AuthorizedScanRootBuiltIns.h"
#include "cleanup/removal/HostRemoval.h"
#include "cleanup/removal/RemovalTarget.h"
#include "cleanup/removal/UserSelectedFileTrashService.h"
#include "disk/DiskWorkCoordinator.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/fs/FreedesktopTrash.h"
#include "storage/fingerprints/ContentFingerprintCache.h"
#include "storage/owned/PerformanceCacheActivityCenter.h"
#include "support/FakePhotoLibrary.h"
#include "support/FutureWait.h"
#include "support/Gate.h"
#include "support/ImageFixtures.h"
#include "support/ItemModelCheck.h"
#include "support/TemporaryDirectory.h"
#include "support/TestConstants.h"
#include "support/WaitUntil.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>

#include <sys/stat.h>
#include <unistd.h>

namespace corvane {
namespace {

using test::waitUntil;
using Phase = SimilarPhotosViewModel::Phase;

// Compared word for word with photosLibraryNote() when access to the library is denied.
const QString libraryNote = QStringLiteral(
    "Your Photos library wasn't checked. Allow Corvane in System Settings › Privacy & Security › Photos.");
// Shown when a removal is called off before anything has moved. The tests that expect it also
// expect the model to be back at its loaded results with the ticks cleared.
const QString changedMessage = QStringLiteral(
    "One or more images changed after the scan. Nothing was moved. Rescan to review the current photos.");

// What a file is on disk: its identity and its bytes.
struct FileState {
    // The inode tells a file that was left alone from one that was deleted and written again with
    // the same bytes.
    ino_t inode = 0;
    QByteArray bytes;
    bool operator==(const FileState&) const = default;
};

// A path that can't be read gives the default state, inode 0 and no bytes, which doesn't match a
// state recorded while the file was there. The call to ::stat follows symbolic links, so a path
// through a linked folder describes the file at the far end.
FileState fileState(const QString& path)
{
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return {status.st_ino, file.readAll()};
}

// Space taken on disk rather than length. It uses ::lstat, so a link as the last component is
// measured itself and not its target. A failure gives -1, which can't be mistaken for an empty
// file.
qint64 allocatedBytes(const QString& path)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return -1;
    // st_blocks counts units of 512 bytes whatever the block size of the file system: 8 blocks are
    // 4096 bytes.
    return qint64(status.st_blocks) * 512;
}

// Makes a photo that lives in the library and has no file. Its id carries the "photos:" prefix
// while assetIdentifier stays bare, so a test ticks "photos:L2" and then finds "L2" in the list of
// deletions. Both sizes are the same number, which makes the expected byte totals easy to add up.
PhotoItem libraryPhoto(const QString& identifier, qint64 bytes)
{
    PhotoItem photo;
    photo.id = QStringLiteral("photos:") + identifier;
    photo.url = QUrl(QStringLiteral("photos-asset://library/") + identifier);
    photo.displayName = identifier + QStringLiteral(".heic");
    photo.relativePath = QStringLiteral("Photos Library");
    photo.authorizedRootIdentifier = photosLibraryRootIdentifier;
    photo.fileSize = bytes;
    photo.allocatedSize = bytes;
    photo.assetIdentifier = identifier;
    return photo;
}

// A view model over a fixture folder "Pictures", a fake photo library and a Trash of the
// fixture. Scans are either the application's own (the walk and detection over an in-memory
// fingerprint cache) or scripted: a walk that finds one stand-in and a detection that gives
// `scriptedGroups`.
class SimilarPhotosViewModelTest : public ::testing::Test {
protected:
    // Messages are compared as exact English text, so the default locale is fixed before a test
    // makes its model. The destructor puts the system locale back for tests that follow in the
    // same process.
    SimilarPhotosViewModelTest() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~SimilarPhotosViewModelTest() override
    {
        // A worker a failed check left waiting ends before what it uses goes.
        gate.open();
        secondGate.open();
        removalGate.open();
        // The lambdas in the environment capture this, and the members go as soon as this body
        // ends, so the pool has to be empty by then. The gates must be open first, because a
        // worker held at one would keep this call from returning.
        corvane::backgroundPool().waitForDone();
        QLocale::setDefault(QLocale::system());
    }

    // Reads the fixture's members as they are at the time of the call, so a test that swaps the
    // library for another must do so before makeModel. Without scripting, the walk, the detection
    // and the handing back of roots keep the defaults of Environment.
    SimilarPhotosViewModel::Environment environment(bool scripted)
    {
        SimilarPhotosViewModel::Environment environment;
        if (scripted) {
            environment.scan.prepare = [this](const QList<AuthorizedScanRoot>&,
                                              const PhotoCandidatePreparationService::ProgressHandler& progress,
                                              const std::stop_token&) {
                // Numbers the walks from 0 in the order they start. The number picks the gate and
                // is part of the progress text, so a test can tell which scan a report came from.
                const int call = preparations++;
                progress(5, QStringLiteral("first ") + QString::number(call));
                if (call == 0 && holdFirstWalk) {
                    // Raised after the first report and before the wait, so a test that sees it
                    // knows this walk has begun and is about to be held.
                    waiting = true;
                    gate.wait();
                }
                if (call == 1 && holdSecondWalk) {
                    secondWaiting = true;
                    secondGate.wait();
                }
                // Sent after the gate opens. For a scan that was replaced in the meantime, this is
                // the report the model has to drop.
                progress(7, QStringLiteral("late ") + QString::number(call));
                PhotoCandidatePreparationService::Preparation prepared;
                // One empty candidate stands for the whole walk, so photosFound() ends at 1
                // however many photos the scripted groups hold.
                prepared.candidates.resize(1);
                // One root per walk, so stoppedAccess rises by one for each scan that hands its
                // roots back.
                prepared.resolvedRoots = {ResolvedScanRoot{QUrl::fromLocalFile(folder), false, false, {}}};
                prepared.protectedLocationCount = 2;
                return prepared;
            };
            environment.scan.detect = [this](std::vector<SimilarPhotosService::CandidatePhoto>, int,
                                             const SimilarPhotosService::ProgressHandler& progress,
                                             const std::stop_token&) {
                progress(QStringLiteral("Comparing photos…"), 0.4);
                // Thrown after the walk has returned its roots, so a failure here shows whether
                // they are still handed back. The text of the exception is what the failed state
                // is expected to show.
                if (detectionFailure)
                    throw std::runtime_error(*detectionFailure);
                return scriptedGroups;
            };
            environment.scan.stopAccess = [this](const std::vector<ResolvedScanRoot>& roots) {
                stoppedAccess += int(roots.size());
            };
        }
        environment.scan.library = library;
        environment.scan.featurePrinting = printing;
        environment.scan.featurePrintCachePath = dir.filePath(QStringLiteral("caches/feature-prints.plist"));
        // A plain pointer into the fixture, like the addresses below. That works because a model
        // is local to the test body and goes before the members it points to.
        environment.fingerprintCache = cache.get();
        environment.removal.removeFiles = [this](const QList<UserSelectedFileItem>& items,
                                                 const QList<AuthorizedScanRoot>& roots, RemovalMode mode) {
            // Held before the service exists, so no file has been touched while a test looks at
            // the executing phase.
            if (holdRemoval) {
                removalWaiting = true;
                removalGate.wait();
            }
            // The service runs its own checks on real files. What the fixture replaces is the
            // destination: a move to the Trash ends in the temporary folder, after the duringMove
            // hook has run for that target.
            UserSelectedFileTrashService service(
                [this, trash = trash](const RemovalTarget& target) {
                    if (duringMove)
                        duringMove();
                    return moveTargetToTrash(target, *trash);
                },
                UserSelectedFileTrashService::hostRemovePermanently(), false);
            return service.remove(items, roots, mode);
        };
        environment.diskWork = &diskWork;
        environment.activityCenter = &center;
        environment.defaults = &defaults;
        // Time stands still, so rules made during a test all carry the same creation time.
        environment.now = [] { return test::fixedNow; };
        return environment;
    }

    std::unique_ptr<SimilarPhotosViewModel> makeModel(bool scripted)
    {
        return std::make_unique<SimilarPhotosViewModel>(nullptr, nullptr, environment(scripted));
    }

    // A view model whose scripted scan of the folder found `groups`, loaded.
    std::unique_ptr<SimilarPhotosViewModel> loadedWith(std::vector<SimilarPhotoGroup> groups)
    {
        // Has to be set before the scan starts, because the scripted detection reads it on a
        // worker thread without a lock.
        scriptedGroups = std::move(groups);
        std::unique_ptr<SimilarPhotosViewModel> model = makeModel(true);
        model->startScan({root});
        // An EXPECT, since the ASSERT macros need a function that returns void. A scan that
        // doesn't load is recorded as a failure and the model is still returned.
        EXPECT_TRUE(waitUntil([&] { return model->phase() == Phase::loaded; }));
        return model;
    }

    // A picture file below the folder, as a scan makes its photo; the gradient runs the way asked.
    PhotoItem scannedPhoto(const QString& id, const QString& relativePath, bool darkerToTheRight = true)
    {
        const QString path = folder + u'/' + relativePath;
        QDir().mkpath(QFileInfo(path).path());
        // An existing file is kept, so asking for the same path twice doesn't change the inode or
        // bytes that earlier photos were made from.
        if (!QFileInfo::exists(path))
            test::writeImageFile(path, test::horizontalGradient(40, 30, darkerToTheRight), "bmp");
        return photoOfFile(id, relativePath);
    }

    // Fills a candidate from the file as it is now and passes it through the scan's own
    // fingerprint and item functions, so the removal checks have true values to compare with. A
    // file changed after this call no longer matches its photo, which some tests rely on.
    PhotoItem photoOfFile(const QString& id, const QString& relativePath)
    {
        const QString path = folder + u'/' + relativePath;
        SimilarPhotosService::CandidatePhoto candidate;
        candidate.url = QUrl::fromLocalFile(path);
        candidate.displayName = QFileInfo(path).fileName();
        candidate.relativePath = relativePath;
        candidate.authorizedRootIdentifier = root.id;
        candidate.fileSize = QFileInfo(path).size();
        candidate.allocatedSize = allocatedBytes(path);
        const std::optional<PhotoFingerprint> fingerprint =
            SimilarPhotosService::computePhotoFingerprint(candidate.url);
        // An unreadable picture fails the test here, with its path, and an empty fingerprint lets
        // the helper finish.
        EXPECT_TRUE(fingerprint.has_value()) << path.toStdString();
        PhotoItem photo = SimilarPhotosService::makePhotoItem(candidate, fingerprint.value_or(PhotoFingerprint{}));
        // Replaces the id with the short one a test uses for ticking and comparing.
        photo.id = id;
        return photo;
    }

    // A Freedesktop Trash keeps the removed items in its "files" folder, under their own names
    // unless one is already taken.
    QString trashedFile(const QString& name) const { return dir.filePath(QStringLiteral("Trash/files/") + name); }

    test::Gate gate;
    test::Gate secondGate;
    test::Gate removalGate;
    // Declared before folder, root, defaults and trash, whose initialisers use it. Members are
    // built in the order they are declared, so moving this line further down would break them.
    test::TemporaryDirectory dir;
    const QString folder = dir.makeDirectory(QStringLiteral("Pictures"));
    const AuthorizedScanRoot root =
        makeBuiltInScanRoot(QUuid::createUuid(), QStringLiteral("Pictures"), folder, test::fixedNow);
    UserDefaults defaults{dir.filePath(QStringLiteral("defaults.plist"))};
    PerformanceCacheActivityCenter center;
    DiskWorkCoordinator diskWork;
    std::unique_ptr<ContentFingerprintCache> cache = ContentFingerprintCache::inMemory();
    std::shared_ptr<test::FakePhotoLibrary> library = std::make_shared<test::FakePhotoLibrary>();
    std::shared_ptr<test::FakeFeaturePrinting> printing = std::make_shared<test::FakeFeaturePrinting>();
    std::shared_ptr<Trash> trash =
        std::make_shared<FreedesktopTrash>(QFile::encodeName(dir.filePath(QStringLiteral("Trash"))).toStdString());

    // This and detectionFailure are plain members that the worker reads, so they are written
    // before a scan begins. The flags and counters below are atomic because the test and the
    // worker use them at the same time.
    std::vector<SimilarPhotoGroup> scriptedGroups;
    std::optional<std::string> detectionFailure;
    std::atomic<bool> holdFirstWalk{false};
    std::atomic<bool> holdSecondWalk{false};
    std::atomic<int> preparations{0};
    std::atomic<bool> waiting{false};
    std::atomic<bool> secondWaiting{false};
    std::atomic<int> stoppedAccess{0};
    std::atomic<bool> holdRemoval{false};
    std::atomic<bool> removalWaiting{false};
    std::function<void()> duringMove; // on the removing thread, before each file goes
};

TEST_F(SimilarPhotosViewModelTest, AFolderScanWithoutPhotosStillLooksAtTheLibrary)
{
    struct Case {
        const char* name;
        PhotoLibraryAuthorizationStatus status;
        std::optional<QString> note;
        int requests;
    };
    // The denied library is asked once, stays denied and leaves a note. The unavailable one must
    // not be asked at all and leaves none, though both scans end as loaded.
    const Case cases[] = {
        {"denied, also when asked", PhotoLibraryAuthorizationStatus::denied, libraryNote, 1},
        // This host's case: nothing to ask and no settings to point at.
        {"unavailable", PhotoLibraryAuthorizationStatus::unavailable, std::nullopt, 0},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.name);
        // A new fake for each case starts its count of requests at zero, and it has to be in place
        // before makeModel copies the pointer.
        library = std::make_shared<test::FakePhotoLibrary>();
        library->status = example.status;
        library->statusAfterRequest = example.status;
        std::unique_ptr<SimilarPhotosViewModel> model = makeModel(false);

        model->startScan({root});
        // Read without waiting: startScan itself sets the opening state and takes the activity
        // token, before any worker has reported.
        EXPECT_EQ(model->state(), (SimilarPhotosState{SimilarPhotosState::Scanning{0.02, "Looking for photos…"}}));
        EXPECT_EQ(center.activeTokens().values(),
                  QList<PerformanceCacheFeature>{PerformanceCacheFeature::similarPhotos});
        ASSERT_TRUE(waitUntil([&] { return model->phase() == Phase::loaded; }));
        EXPECT_EQ(model->state(), (SimilarPhotosState{SimilarPhotosState::Loaded{}}));
        EXPECT_EQ(model->photosLibraryNote(), example.note);
        EXPECT_EQ(library->authorizationRequests(), example.requests);
        EXPECT_EQ(model->photosFound(), 0);
        EXPECT_EQ(model->cacheActivityMessage(), std::nullopt); // no fingerprint was looked up
        EXPECT_EQ(model->selectedGroupIdentifier(), std::nullopt);
        // The token and the disk turn may be given back slightly after the phase changes, so this
        // is waited for. It also makes sure the next case starts with nothing held.
        EXPECT_TRUE(waitUntil([&] { return center.activeTokenCount() == 0 && !diskWork.isOccupied(); }));
    }
}

TEST_F(SimilarPhotosViewModelTest, ARescanOfUnchangedPhotosReusesEveryFingerprint)
{
    library->status = PhotoLibraryAuthorizationStatus::unavailable;
    // Called for the files it writes; the photos it returns aren't needed, because the real scan
    // finds the files itself. The three hold the same gradient, which is why one set of three is
    // expected.
    for (const QString& name : {QStringLiteral("Trip/a.bmp"), QStringLiteral("Trip/b.bmp"), QStringLiteral("c.bmp")})
        scannedPhoto(name, name);
    std::unique_ptr<SimilarPhotosViewModel> model = makeModel(false);
    // Attached before the first scan, so it follows the row changes of both scans, including the
    // replacement of old results by new ones.
    test::ItemModelCheck check(model->filteredGroupsModel());

    // The same model scans twice. The first round fills the in-memory cache with three
    // fingerprints, and the second must take the three from there and compute none.
    for (const QString& expected : {QStringLiteral("3 photos checked · 0 reused · 3 newly analyzed"),
                                    QStringLiteral("3 photos checked · 3 reused · 0 newly analyzed")}) {
        SCOPED_TRACE(expected.toStdString());
        model->startScan({root});
        // Starting a scan clears the message of the previous one; otherwise the second round would
        // still show the first round's counts here.
        EXPECT_EQ(model->cacheActivityMessage(), std::nullopt);
        ASSERT_TRUE(waitUntil([&] { return model->phase() == Phase::loaded; }));
        EXPECT_EQ(model->cacheActivityMessage(), expected);
        EXPECT_EQ(model->photosFound(), 3);
        ASSERT_EQ(model->groupCount(), 1);
        const SimilarPhotoGroup& group = model->groups().front();
        EXPECT_EQ(group.items.size(), 3U);
        EXPECT_EQ(model->selectedGroupIdentifier(), group.id);
        EXPECT_EQ(model->selectedPhotoIdentifier(), group.items.front().id);
        // One photo of a set is expected to stay, so a set of three saves the space of two.
        EXPECT_EQ(model->potentialSavings(), group.items[0].allocatedSize + group.items[1].allocatedSize);
        EXPECT_EQ(model->filteredGroupsModel()->rowCount(), 1);
        EXPECT_TRUE(waitUntil([&] { return center.activeTokenCount() == 0 && !diskWork.isOccupied(); }));
    }
    EXPECT_TRUE(check.failures().isEmpty()) << check.text();
}

TEST_F(SimilarPhotosViewModelTest, CancellingWhileTheTurnIsAwaitedHoldsNothing)
{
    // Takes the only turn at the disk, so the scan below has to queue for it and can't begin its
    // walk.
    std::optional<DiskWorkTurn> otherJob = diskWork.tryAcquire();
    ASSERT_TRUE(otherJob.has_value());
    std::unique_ptr<SimilarPhotosViewModel> model = makeModel(true);
    model->startScan({root});
    // The activity token is taken before the turn is granted, so a scan that is merely waiting
    // already holds something that cancelling must return.
    EXPECT_EQ(center.activeTokenCount(), 1);
    EXPECT_EQ(model->phase(), Phase::scanning);

    // The phase changes at once, while the token comes back later through the event loop. The
    // queue must be empty too, or the release below would hand the turn to a scan nobody wants.
    model->cancelScan();
    EXPECT_EQ(model->phase(), Phase::idle);
    ASSERT_TRUE(waitUntil([&] { return center.activeTokenCount() == 0; }));
    EXPECT_EQ(diskWork.waiterCount(), 0);
    otherJob->release();
    EXPECT_FALSE(diskWork.isOccupied());
    // Gives a late hand-over the chance to run, so that the zero walks below mean something.
    QCoreApplication::processEvents();
    EXPECT_EQ(preparations.load(), 0);
    EXPECT_EQ(model->phase(), Phase::idle);
}

TEST_F(SimilarPhotosViewModelTest, AfterTwoOverlappingScansOnlyTheSecondsTokenRemains)
{
    library->status = PhotoLibraryAuthorizationStatus::unavailable;
    scriptedGroups = {
        SimilarPhotoGroup{QStringLiteral("set"), 95, {scannedPhoto("a", "a.bmp"), scannedPhoto("b", "b.bmp")}}};
    // With both walks held, the test decides when each scan moves on, and can look at the moment
    // when both are alive.
    holdFirstWalk = true;
    holdSecondWalk = true;
    std::unique_ptr<SimilarPhotosViewModel> model = makeModel(true);
    QStringList shown;
    // Notes the file shown at each state change during scanning, so a report that was visible for
    // a moment is still found at the end.
    QObject::connect(model.get(), &SimilarPhotosViewModel::stateChanged, model.get(), [&] {
        if (model->phase() == Phase::scanning)
            shown.append(model->currentFile());
    });
    model->startScan({root});
    ASSERT_TRUE(waitUntil([&] { return waiting.load(); }));
    // The flag is raised on the worker, but the report reaches the model through the event loop,
    // so it is waited for separately before the 5 photos are checked.
    ASSERT_TRUE(waitUntil([&] { return shown.contains(QStringLiteral("first 0")); }));
    EXPECT_EQ(model->photosFound(), 5);
    // Remembered because a count of one later wouldn't say which of the two scans still holds its
    // token.
    const QList<QUuid> firstToken = center.activeTokens().keys();

    // Replaces the running scan: progress and the photo count go back to their opening values,
    // although the first worker is still stuck at its gate.
    model->startScan({root});
    EXPECT_EQ(model->state(), (SimilarPhotosState{SimilarPhotosState::Scanning{0.02, "Looking for photos…"}}));
    EXPECT_EQ(model->photosFound(), 0);
    EXPECT_EQ(center.activeTokenCount(), 2); // the first is still winding down
    gate.open();
    // The second walk begins only after the first scan has left the disk, and by then the first
    // token must be gone.
    ASSERT_TRUE(waitUntil([&] { return secondWaiting.load(); }));
    ASSERT_EQ(center.activeTokenCount(), 1);
    EXPECT_FALSE(firstToken.contains(center.activeTokens().keys().constFirst()));
    EXPECT_EQ(center.activeTokens().values(), QList<PerformanceCacheFeature>{PerformanceCacheFeature::similarPhotos});

    secondGate.open();
    ASSERT_TRUE(waitUntil([&] { return model->phase() == Phase::loaded; }));
    ASSERT_TRUE(waitUntil([&] { return center.activeTokenCount() == 0 && !diskWork.isOccupied(); }));
    EXPECT_EQ(preparations.load(), 2);
    // One root from each scan: the replaced one hands back its access as well as the one that
    // finished.
    EXPECT_EQ(stoppedAccess.load(), 2);
    // The replaced scan's late report never showed; the second one's did.
    EXPECT_FALSE(shown.contains(QStringLiteral("late 0")));
    EXPECT_TRUE(shown.contains(QStringLiteral("late 1")));
    EXPECT_EQ(model->protectedLocationCount(), 2);
    // The count now comes from the finished walk's single candidate and no longer from its last
    // progress report of 7.
    EXPECT_EQ(model->photosFound(), 1);
    EXPECT_EQ(model->groupCount(), 1);
}

TEST_F(SimilarPhotosViewModelTest, AFailedStepShowsItsSentenceAndGivesEverythingBack)
{
    library->status = PhotoLibraryAuthorizationStatus::unavailable;
    // Must be set before the scan, and its text comes back unchanged as the message of the failed
    // state.
    detectionFailure = "The disk went away.";
    std::unique_ptr<SimilarPhotosViewModel> model = makeModel(true);
    model->startScan({root});
    ASSERT_TRUE(waitUntil([&] { return model->phase() == Phase::failed; }));
    EXPECT_EQ(model->state(), (SimilarPhotosState{SimilarPhotosState::Failed{"The disk went away."}}));
    EXPECT_TRUE(waitUntil([&] { return center.activeTokenCount() == 0 && !diskWork.isOccupied(); }));
    // The walk had already opened its root when the detection threw, so the failure path has to
    // hand it back.
    EXPECT_EQ(stoppedAccess.load(), 1);
    EXPECT_EQ(model->photosFound(), 1); // the walk was done
}

TEST_F(SimilarPhotosViewModelTest, TheSearchHidesSetsButNotTheSavings)
{
    // The folder is written TRIP and the query below is lower case. The photos of the other set
    // have the relative paths c.bmp and d.bmp, which don't contain it.
    PhotoItem inTrip = scannedPhoto("a", "Holiday/TRIP/a.bmp");
    const std::vector<SimilarPhotoGroup> groups = {
        SimilarPhotoGroup{QStringLiteral("trip"), 90, {inTrip, scannedPhoto("b", "b.bmp")}},
        SimilarPhotoGroup{QStringLiteral("other"), 90, {scannedPhoto("c", "c.bmp"), scannedPhoto("d", "d.bmp")}},
    };
    library->status = PhotoLibraryAuthorizationStatus::unavailable;
    std::unique_ptr<SimilarPhotosViewModel> model = loadedWith(groups);
    test::ItemModelCheck check(model->filteredGroupsModel());
    const qint64 savings = model->potentialSavings();
    EXPECT_GT(savings, 0);

    model->setSearchText(QStringLiteral("trip"));
    ASSERT_EQ(model->filteredGroups().size(), 1U);
    EXPECT_EQ(model->filteredGroups().front().id, QStringLiteral("trip"));
    // Savings and group count describe the whole result, so narrowing the list must not change
    // them. A search of nothing but spaces, further down, counts as no search.
    EXPECT_EQ(model->potentialSavings(), savings);
    EXPECT_EQ(model->groupCount(), 2);
    model->setSearchText(QStringLiteral("   "));
    EXPECT_EQ(model->filteredGroupsModel()->rowCount(), 2);
    EXPECT_TRUE(check.failures().isEmpty()) << check.text();
}

TEST_F(SimilarPhotosViewModelTest, OnlyANewIgnoreRuleClearsTheTicks)
{
    library->status = PhotoLibraryAuthorizationStatus::unavailable;
    const std::vector<SimilarPhotoGroup> groups = {
        SimilarPhotoGroup{QStringLiteral("trio"),
                          90,
                          {scannedPhoto("a", "a.bmp"), scannedPhoto("b", "b.bmp"), scannedPhoto("c", "c.bmp")}},
        SimilarPhotoGroup{QStringLiteral("pair"), 90, {scannedPhoto("d", "d.bmp"), scannedPhoto("e", "e.bmp")}},
    };
    std::unique_ptr<SimilarPhotosViewModel> model = loadedWith(groups);
    model->toggleSelection(QStringLiteral("a"), QStringLiteral("trio"));
    model->toggleSelection(QStringLiteral("d"), QStringLiteral("pair"));
    ASSERT_EQ(model->selectedItemCount(), 2);

    // Photo c isn't ticked, yet a new rule clears the ticks in both sets, including the pair it
    // has nothing to do with.
    model->ignorePhoto(QStringLiteral("c"));
    EXPECT_TRUE(model->selectedItemIdentifiers().isEmpty());
    EXPECT_EQ(model->ignoreRuleCount(), 1);
    // The rule is stored at once, not when the model goes away.
    EXPECT_TRUE(defaults.contains(QStringLiteral("SimilarPhotosIgnoreRules.v1")));
    EXPECT_EQ(model->groups().front().items.size(), 2U);

    model->toggleSelection(QStringLiteral("d"), QStringLiteral("pair"));
    // The spies are created after the new tick, so they count just what the repeated ignore below
    // causes.
    QSignalSpy selection(model.get(), &SimilarPhotosViewModel::selectionChanged);
    QSignalSpy rules(model.get(), &SimilarPhotosViewModel::ignoreRulesChanged);
    QSignalSpy groupsChanged(model.get(), &SimilarPhotosViewModel::groupsChanged);
    // The same file under a different id, as another scan would name it. The rule goes by the
    // file, so this is a duplicate and must change nothing: neither ticks, rules nor groups.
    PhotoItem sameFile = groups[0].items[2];
    sameFile.id = QStringLiteral("another scan's id");
    model->ignorePhoto(sameFile);
    EXPECT_EQ(model->selectedItemIdentifiers(), QSet<QString>{QStringLiteral("d")});
    EXPECT_EQ(selection.count() + rules.count() + groupsChanged.count(), 0);

    // The last photos of a set go one by one; taking the rules back shows it again, unscanned.
    model->ignorePhoto(QStringLiteral("b"));
    // The trio shrinks from three photos to two with c ignored and to one with b ignored. A single
    // photo has nothing to be similar to, so the set is no longer shown.
    EXPECT_EQ(model->groupCount(), 1);
    EXPECT_EQ(model->state(), (SimilarPhotosState{SimilarPhotosState::Loaded{{groups[1]}}}));
    model->clearIgnoreRules();
    // Ignored photos are hidden, not dropped, so clearing the rules brings back the full sets
    // without a scan. The stored entry is then removed rather than kept as an empty list.
    EXPECT_EQ(model->groups(), groups);
    EXPECT_FALSE(defaults.contains(QStringLiteral("SimilarPhotosIgnoreRules.v1")));

    model->ignoreGroup(QStringLiteral("pair"));
    EXPECT_EQ(model->groupCount(), 1);
    ASSERT_EQ(model->ignoreRuleCount(), 1);
    model->removeIgnoreRule(model->ignoreRules().front().id);
    EXPECT_EQ(model->groups(), groups);
}

TEST_F(SimilarPhotosViewModelTest, TheScreensReadAShownSetItsKeeperAndTheIgnoreListAsValues)
{
    library->status = PhotoLibraryAuthorizationStatus::unavailable;
    std::vector<SimilarPhotoGroup> groups = {
        SimilarPhotoGroup{QStringLiteral("trio"),
                          90,
                          {scannedPhoto("a", "a.bmp"), scannedPhoto("b", "b.bmp"), scannedPhoto("c", "c.bmp")}},
        SimilarPhotoGroup{QStringLiteral("pair"), 80, {scannedPhoto("d", "d.bmp"), scannedPhoto("e", "e.bmp")}},
    };
    // Changes the record and not the file. The three pictures are otherwise alike, so this one
    // byte makes b the photo to keep.
    groups[0].items[1].fileSize += 1;
    // Passed as a copy, so groups still holds the expected values for the checks below.
    std::unique_ptr<SimilarPhotosViewModel> model = loadedWith(groups);

    const SimilarPhotoGroup trio = model->groupValue(QStringLiteral("trio")).group();
    EXPECT_EQ(trio.id, QStringLiteral("trio"));
    EXPECT_EQ(trio.similarityScorePercentage, 90);
    ASSERT_EQ(trio.items.size(), 3U);
    EXPECT_EQ(trio.items[2].url, groups[0].items[2].url);
    EXPECT_EQ(model->bestPhotoValue(QStringLiteral("trio")).value<SimilarPhotoRecord>().id(), QStringLiteral("b"));

    // A set the ignore list hides, or none at all, reads as nothing.
    test::ItemModelCheck ruleRows(model->ignoreRuleRows());
    model->ignoreGroup(QStringLiteral("pair"));
    model->ignorePhoto(QStringLiteral("c"));
    // A hidden set gives a default record and an unknown id gives a null value, so a screen still
    // asking for a set that has gone gets an empty answer.
    EXPECT_EQ(model->groupValue(QStringLiteral("pair")), SimilarSetRecord());
    EXPECT_TRUE(model->bestPhotoValue(QStringLiteral("pair")).isNull());
    EXPECT_TRUE(model->bestPhotoValue(QStringLiteral("nothing")).isNull());

    // The list, newest first, with ids that take a rule off it.
    using Role = SimilarPhotosViewModel::IgnoreRuleRole;
    // The same rows object is used before and after a rule is removed, so the row count below also
    // shows that it follows the model.
    const ValueRowsModel* rules = model->ignoreRuleRows();
    const auto rule = [rules](int row, Role role) { return rules->value(row, int(role)).toString(); };
    ASSERT_EQ(rules->rowCount(), 2);
    // Both rules have the same creation time under the fixed clock, so their order comes from when
    // they were added: the photo ignored last is on top.
    EXPECT_EQ(rule(0, Role::kind), QStringLiteral("location"));
    EXPECT_EQ(rule(0, Role::displayName), groups[0].items[2].displayName);
    EXPECT_EQ(rule(1, Role::kind), QStringLiteral("group"));
    EXPECT_EQ(rule(1, Role::detail), QStringLiteral("2 similar images"));
    // Takes the id as the text a row offers, which is the form a screen has at hand. Removing the
    // group rule shows the pair again while the rule for c remains.
    model->removeIgnoreRule(rule(1, Role::ruleId));
    EXPECT_EQ(model->ignoreRuleCount(), 1);
    EXPECT_EQ(rules->rowCount(), 1);
    EXPECT_TRUE(ruleRows.failures().isEmpty()) << ruleRows.text();
    EXPECT_EQ(model->groupValue(QStringLiteral("pair")).id(), QStringLiteral("pair"));
}

TEST_F(SimilarPhotosViewModelTest, StoredIgnoreRulesAreReadNewestFirstAndBadOnesLeftAlone)
{
    const auto ruleMadeAt = [](const char* name, const QDateTime& when) {
        PhotoItem photo;
        photo.url = QUrl::fromLocalFile(QStringLiteral("/p/") + QString::fromLatin1(name));
        photo.displayName = QString::fromLatin1(name);
        return makeSimilarPhotoLocationRule(photo, when);
    };
    // Stored with the older rule first, two days before the newer one, so the reversed order
    // expected below shows that reading sorts them.
    const SimilarPhotoIgnoreRule older = ruleMadeAt("older.jpg", test::fixedNow.addDays(-2));
    const SimilarPhotoIgnoreRule newer = ruleMadeAt("newer.jpg", test::fixedNow);
    defaults.setValue(QStringLiteral("SimilarPhotosIgnoreRules.v1"), encodeSimilarPhotoIgnoreRules({older, newer}));
    // Each model made here reads the stored rules when it is created; no scan is needed.
    EXPECT_EQ(makeModel(true)->ignoreRules(), (std::vector<SimilarPhotoIgnoreRule>{newer, older}));

    // Valid JSON whose single entry lacks most of its keys, so decoding fails as a whole and the
    // model starts with no rules.
    const QByteArray bad = R"([{"id":"not all keys"}])";
    defaults.setValue(QStringLiteral("SimilarPhotosIgnoreRules.v1"), bad);
    EXPECT_TRUE(makeModel(true)->ignoreRules().empty());
    // The bytes must be exactly as before: opening a model on rules it can't read must not
    // overwrite them with an empty list.
    EXPECT_EQ(defaults.dataValue(QStringLiteral("SimilarPhotosIgnoreRules.v1")), bad);
}

TEST_F(SimilarPhotosViewModelTest, PoliciesTickWithinTheirSets)
{
    library->status = PhotoLibraryAuthorizationStatus::unavailable;
    PhotoItem best = scannedPhoto("b", "b.bmp");
    // Far more than the 40×30 pixels of the real picture, so b is clearly the best of its trio
    // even though it isn't first.
    best.megapixels = 50;
    const std::vector<SimilarPhotoGroup> groups = {
        SimilarPhotoGroup{QStringLiteral("trio"), 90, {scannedPhoto("a", "a.bmp"), best, scannedPhoto("c", "c.bmp")}},
        SimilarPhotoGroup{QStringLiteral("pair"), 90, {scannedPhoto("d", "d.bmp"), scannedPhoto("e", "e.bmp")}},
    };
    std::unique_ptr<SimilarPhotosViewModel> model = loadedWith(groups);
    // Everything but the photo to keep: b stays in the trio, and in the pair of equal pictures the
    // first one, d, stays.
    const QSet<QString> smartTicks{QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("e")};

    model->applySelectionPolicy(SimilarPhotosSelectionPolicy::smartly);
    EXPECT_EQ(model->selectedItemIdentifiers(), smartTicks);
    EXPECT_EQ(model->selectedBytes(),
              groups[0].items[0].allocatedSize + groups[0].items[2].allocatedSize + groups[1].items[1].allocatedSize);
    // With a set given, the policy changes that set alone, so the ticks of the trio survive.
    // Without one, as at the end of this test, it applies to both sets.
    model->applySelectionPolicy(SimilarPhotosSelectionPolicy::deselectAll, QStringLiteral("pair"));
    EXPECT_EQ(model->selectedItemIdentifiers(), (QSet<QString>{QStringLiteral("a"), QStringLiteral("c")}));
    // The set is full but for its best photo: ticking that is refused.
    model->toggleSelection(QStringLiteral("b"), QStringLiteral("trio"));
    EXPECT_EQ(model->selectedItemCount(), 2);
    // Asks for the whole trio and one photo of the pair. The best photo b is left out so that the
    // trio keeps one, while d is accepted because e stays.
    model->setSelection(
        QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
    EXPECT_EQ(model->selectedItemIdentifiers(),
              (QSet<QString>{QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("d")}));
    model->applySelectionPolicy(SimilarPhotosSelectionPolicy::deselectAll);
    EXPECT_TRUE(model->selectedItemIdentifiers().isEmpty());
    EXPECT_EQ(model->selectedPolicy(), SimilarPhotosSelectionPolicy::deselectAll);
    EXPECT_EQ(model->selectedBytes(), 0);
}

TEST_F(SimilarPhotosViewModelTest, APhotoReachedThroughALinkedFolderIsLeftAloneAndCounted)
{
    library->status = PhotoLibraryAuthorizationStatus::unavailable;
    // One folder per photo, so that a single one can be swapped for a link without touching the
    // others.
    const std::vector<SimilarPhotoGroup> groups = {
        SimilarPhotoGroup{QStringLiteral("set"),
                          95,
                          {scannedPhoto("a", "A/a.bmp"), scannedPhoto("b", "B/b.bmp"), scannedPhoto("c", "C/c.bmp")}}};
    const QString linkReason = QStringLiteral("its location contains a symbolic link");
    {
        // Every ticked photo left in place: the done page says so rather than "0 photos moved".
        std::unique_ptr<SimilarPhotosViewModel> model = loadedWith(groups);
        model->toggleSelection(QStringLiteral("a"), QStringLiteral("set"));
        // The link will lead to a file with the same bytes as the scanned one. It is therefore the
        // link in the path that keeps the photo in place, as the reported reason says, and not a
        // change of content.
        const QString copy = dir.makeDirectory(QStringLiteral("elsewhere/only/A"));
        ASSERT_TRUE(QFile::copy(folder + QStringLiteral("/A/a.bmp"), copy + QStringLiteral("/a.bmp")));
        ASSERT_TRUE(QFile::rename(folder + QStringLiteral("/A"), dir.filePath(QStringLiteral("saved-A"))));
        ASSERT_TRUE(QFile::link(copy, folder + QStringLiteral("/A")));
        // Recorded before the removal, so the comparison afterwards shows that the file behind the
        // link is still the same one.
        const FileState copied = fileState(copy + QStringLiteral("/a.bmp"));

        ASSERT_TRUE(test::finishesThroughEventLoop(model->removeSelected(false)));
        // Nothing moved, no bytes freed, one photo left in place and the reason for it.
        EXPECT_EQ(model->state(), (SimilarPhotosState{SimilarPhotosState::Completed{0, 0, 1, {linkReason}}}));
        EXPECT_EQ(model->completedLeftInPlaceCount(), 1);
        EXPECT_EQ(fileState(copy + QStringLiteral("/a.bmp")), copied);
        // QFile::remove takes away the link and not the folder it leads to. The real folder is
        // then put back, so the second part starts from the files the groups were made from.
        ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/A")));
        ASSERT_TRUE(QFile::rename(dir.filePath(QStringLiteral("saved-A")), folder + QStringLiteral("/A")));
    }
    std::unique_ptr<SimilarPhotosViewModel> model = loadedWith(groups);
    model->toggleSelection(QStringLiteral("a"), QStringLiteral("set"));
    model->toggleSelection(QStringLiteral("b"), QStringLiteral("set"));
    // Folder A becomes a link to a copy of itself elsewhere.
    const QString copy = dir.makeDirectory(QStringLiteral("elsewhere/A"));
    // The copy is made before the original folder is deleted, since it is the only source of these
    // bytes.
    ASSERT_TRUE(QFile::copy(folder + QStringLiteral("/A/a.bmp"), copy + QStringLiteral("/a.bmp")));
    ASSERT_TRUE(QDir(folder + QStringLiteral("/A")).removeRecursively());
    ASSERT_TRUE(QFile::link(copy, folder + QStringLiteral("/A")));
    const FileState copied = fileState(copy + QStringLiteral("/a.bmp"));
    const FileState kept = fileState(folder + QStringLiteral("/C/c.bmp"));
    // Measured now, because b.bmp will be in the Trash by the time the total is compared.
    const qint64 bBytes = allocatedBytes(folder + QStringLiteral("/B/b.bmp"));

    ASSERT_TRUE(test::finishesThroughEventLoop(model->removeSelected(false)));
    // One linked photo doesn't stop the rest: b moves and counts with its bytes, while a is
    // counted as left in place.
    EXPECT_EQ(model->state(), (SimilarPhotosState{SimilarPhotosState::Completed{1, bBytes, 1, {linkReason}}}));
    EXPECT_EQ(model->completedLeftInPlaceCount(), 1);
    EXPECT_FALSE(model->lastRemovalWasPermanent());
    EXPECT_EQ(fileState(copy + QStringLiteral("/a.bmp")), copied);
    // Nothing may be added to or taken from the linked folder, which the state of a single file
    // wouldn't show.
    EXPECT_EQ(QDir(copy).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{QStringLiteral("a.bmp")});
    EXPECT_EQ(fileState(folder + QStringLiteral("/C/c.bmp")), kept);
    EXPECT_TRUE(QFileInfo::exists(trashedFile(QStringLiteral("b.bmp"))));
    EXPECT_FALSE(QFileInfo::exists(trashedFile(QStringLiteral("a.bmp"))));
    // The photo left alone stays listed and ticked.
    ASSERT_EQ(model->groupCount(), 1);
    // Photo b is gone from the set, and a and c remain.
    EXPECT_EQ(model->groups().front().items.size(), 2U);
    EXPECT_EQ(model->selectedItemIdentifiers(), QSet<QString>{QStringLiteral("a")});
}

TEST_F(SimilarPhotosViewModelTest, ThePhotoThatStaysMustBeAnotherFileThanTheTickedOnes)
{
    library->status = PhotoLibraryAuthorizationStatus::unavailable;
    const PhotoItem original = scannedPhoto("x", "x.bmp");
    // Gives the file a second name: x.bmp and y.bmp share one inode, so they look like two photos
    // but are a single copy of the picture.
    ASSERT_EQ(::link(QFile::encodeName(folder + QStringLiteral("/x.bmp")).constData(),
                     QFile::encodeName(folder + QStringLiteral("/y.bmp")).constData()),
              0);
    const PhotoItem hardLink = photoOfFile(QStringLiteral("y"), QStringLiteral("y.bmp"));
    const PhotoItem other = scannedPhoto("z", "z.bmp");

    struct Case {
        const char* name;
        std::vector<PhotoItem> photos;
        bool moved;
    };
    // The order matters, because the second row really deletes x.bmp. In the first row the
    // unticked photo is y, the same file under another name, so nothing separate would stay and
    // the removal is called off. In the second, z is a file of its own and x may go.
    const Case cases[] = {
        {"only the same file stays", {original, hardLink}, false},
        {"the next photo stays", {original, hardLink, other}, true},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.name);
        std::unique_ptr<SimilarPhotosViewModel> model =
            loadedWith({SimilarPhotoGroup{QStringLiteral("set"), 99, example.photos}});
        model->toggleSelection(QStringLiteral("x"), QStringLiteral("set"));
        // Read through x, but equally valid for y, since both names lead to the same inode. That
        // is why it can be compared with y.bmp even after x.bmp has been deleted.
        const FileState before = fileState(folder + QStringLiteral("/x.bmp"));

        ASSERT_TRUE(test::finishesThroughEventLoop(model->removeSelected(true)));
        // Remembers the method that was asked for, and holds in the first row too, where nothing
        // was removed.
        EXPECT_TRUE(model->lastRemovalWasPermanent());
        EXPECT_EQ(QFileInfo::exists(folder + QStringLiteral("/x.bmp")), !example.moved);
        EXPECT_EQ(fileState(folder + QStringLiteral("/y.bmp")), before);
        if (example.moved) {
            EXPECT_EQ(model->phase(), Phase::completed);
            EXPECT_EQ(model->completedItemCount(), 1);
        } else {
            EXPECT_EQ(model->state(), (SimilarPhotosState{SimilarPhotosState::Loaded{model->groups()}}));
            EXPECT_EQ(model->safetyMessage(), changedMessage);
            EXPECT_TRUE(model->selectedItemIdentifiers().isEmpty());
            EXPECT_EQ(model->groupCount(), 1);
        }
    }
}

TEST_F(SimilarPhotosViewModelTest, AMixedRemovalWithAChangedFileTouchesNothing)
{
    library->status = PhotoLibraryAuthorizationStatus::unavailable;
    // The fake takes accepted deletions out of its assets, so the count of two below shows that no
    // deletion got through.
    library->deletionRemovesAssets = true;
    library->assets = {PhotoLibraryAsset{QStringLiteral("L1")}, PhotoLibraryAsset{QStringLiteral("L2")}};
    const std::vector<SimilarPhotoGroup> groups = {
        SimilarPhotoGroup{QStringLiteral("files"), 90, {scannedPhoto("a", "a.bmp"), scannedPhoto("b", "b.bmp")}},
        SimilarPhotoGroup{QStringLiteral("library"), 90, {libraryPhoto("L1", 3000), libraryPhoto("L2", 4000)}},
    };
    std::unique_ptr<SimilarPhotosViewModel> model = loadedWith(groups);
    // The policy names what is kept. L2 with 4000 bytes stays and L1 with 3000 is ticked; the two
    // files are equally large, so the first one stays and b is ticked.
    model->applySelectionPolicy(SimilarPhotosSelectionPolicy::largest);
    ASSERT_EQ(model->selectedItemIdentifiers(), (QSet<QString>{QStringLiteral("b"), QStringLiteral("photos:L1")}));
    // Same size, other pixels.
    test::writeImageFile(folder + QStringLiteral("/b.bmp"), test::horizontalGradient(40, 30, false), "bmp");
    // The picture was rewritten with the same dimensions, so its length gives nothing away.
    // Recorded after the rewrite, this state shows that the removal left the new content alone.
    const FileState changed = fileState(folder + QStringLiteral("/b.bmp"));

    ASSERT_TRUE(test::finishesThroughEventLoop(model->removeSelected(false)));
    // The files have to be checked before the library is asked, because a deletion there couldn't
    // be undone when a file turns out to have changed.
    EXPECT_TRUE(library->deletions().isEmpty());
    EXPECT_EQ(library->assets.size(), 2U);
    EXPECT_EQ(fileState(folder + QStringLiteral("/b.bmp")), changed);
    EXPECT_EQ(model->state(), (SimilarPhotosState{SimilarPhotosState::Loaded{groups}}));
    EXPECT_EQ(model->safetyMessage(), changedMessage);
    EXPECT_TRUE(model->selectedItemIdentifiers().isEmpty());
    // The ticks that came from the policy are gone, so the policy is no longer shown as chosen.
    EXPECT_EQ(model->selectedPolicy(), std::nullopt);
}

TEST_F(SimilarPhotosViewModelTest, AMixedRemovalCountsFilesAndLibraryPhotos)
{
    library->status = PhotoLibraryAuthorizationStatus::unavailable;
    library->deletionRemovesAssets = true;
    library->assets = {PhotoLibraryAsset{QStringLiteral("L1")}, PhotoLibraryAsset{QStringLiteral("L2")},
                       PhotoLibraryAsset{QStringLiteral("L3")}};
    const std::vector<SimilarPhotoGroup> groups = {
        SimilarPhotoGroup{QStringLiteral("files"), 90, {scannedPhoto("a", "a.bmp"), scannedPhoto("b", "b.bmp")}},
        SimilarPhotoGroup{QStringLiteral("library"),
                          90,
                          {libraryPhoto("L1", 3000), libraryPhoto("L2", 4000), libraryPhoto("L3", 5000)}},
    };
    std::unique_ptr<SimilarPhotosViewModel> model = loadedWith(groups);
    model->toggleSelection(QStringLiteral("a"), QStringLiteral("files"));
    model->toggleSelection(QStringLiteral("photos:L2"), QStringLiteral("library"));
    // Taken before the removal, while the file can still be measured at its old place.
    const qint64 fileBytes = allocatedBytes(folder + QStringLiteral("/a.bmp"));

    ASSERT_TRUE(test::finishesThroughEventLoop(model->removeSelected(false)));
    // One file and one library photo make 2 items, and the bytes are the file's space on disk plus
    // the 4000 of L2.
    EXPECT_EQ(model->state(), (SimilarPhotosState{SimilarPhotosState::Completed{2, fileBytes + 4000}}));
    // A single request with the bare identifier, without the "photos:" prefix used for ticking.
    EXPECT_EQ(library->deletions(), QList<QStringList>{{QStringLiteral("L2")}});
    EXPECT_EQ(model->safetyMessage(), std::nullopt);
    // The pair is gone for good; the library set keeps two.
    const std::vector<SimilarPhotoGroup> left = {
        SimilarPhotoGroup{QStringLiteral("library"), 90, {libraryPhoto("L1", 3000), libraryPhoto("L3", 5000)}}};
    EXPECT_EQ(model->groups(), left);
    // Removed photos leave the detected sets as well, unlike ignored ones. Otherwise clearing the
    // rules below, which shows the detected sets again, would bring back photos that no longer
    // exist.
    EXPECT_EQ(model->allDetectedGroups(), left);
    EXPECT_TRUE(model->selectedItemIdentifiers().isEmpty());
    model->clearIgnoreRules();
    EXPECT_EQ(model->groups(), left);
}

TEST_F(SimilarPhotosViewModelTest, ALibraryRemovalThatPhotosRefusesCompletesWithNothing)
{
    library->status = PhotoLibraryAuthorizationStatus::unavailable;
    // Makes the fake turn the deletion down, as Photos does when the request isn't carried out.
    library->refusal = QStringLiteral("The operation couldn’t be completed.");
    library->assets = {PhotoLibraryAsset{QStringLiteral("L1")}, PhotoLibraryAsset{QStringLiteral("L2")}};
    std::unique_ptr<SimilarPhotosViewModel> model = loadedWith(
        {SimilarPhotoGroup{QStringLiteral("library"), 90, {libraryPhoto("L1", 3000), libraryPhoto("L2", 4000)}}});
    model->toggleSelection(QStringLiteral("photos:L1"), QStringLiteral("library"));

    ASSERT_TRUE(test::finishesThroughEventLoop(model->removeSelected(false)));
    // The refusal still ends on the done page: nothing removed, no bytes, one photo left in place.
    // The explanation is in the safety message and not in the list of reasons.
    EXPECT_EQ(model->state(), (SimilarPhotosState{SimilarPhotosState::Completed{0, 0, 1}}));
    EXPECT_EQ(model->safetyMessage(),
              QStringLiteral("Photos didn't remove the selected photos. Nothing was changed in your library."));
    EXPECT_EQ(model->groupCount(), 1);
}

TEST_F(SimilarPhotosViewModelTest, VanishedTickedPhotosAreDroppedAndTheResultsComeBackSayingSo)
{
    library->status = PhotoLibraryAuthorizationStatus::unavailable;
    const std::vector<SimilarPhotoGroup> groups = {
        SimilarPhotoGroup{QStringLiteral("pair"), 90, {scannedPhoto("a", "a.bmp"), scannedPhoto("b", "b.bmp")}},
        SimilarPhotoGroup{QStringLiteral("trio"),
                          90,
                          {scannedPhoto("c", "c.bmp"), scannedPhoto("d", "d.bmp"), scannedPhoto("e", "e.bmp")}},
    };
    std::unique_ptr<SimilarPhotosViewModel> model = loadedWith(groups);
    model->toggleSelection(QStringLiteral("a"), QStringLiteral("pair"));
    // Deleted after the scan, so the model still lists and ticks a photo that no longer has a
    // file.
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/a.bmp")));
    QSignalSpy states(model.get(), &SimilarPhotosViewModel::stateChanged);

    ASSERT_TRUE(test::finishesThroughEventLoop(model->removeSelected(true)));
    // Without a.bmp, b has no partner and the pair is hidden. As nothing was left to remove, the
    // model returns to its results and not to a done page.
    EXPECT_EQ(model->state(), (SimilarPhotosState{SimilarPhotosState::Loaded{{groups[1]}}}));
    // The removal showed at once, then the results came back saying why nothing went.
    ASSERT_GE(states.count(), 2);
    EXPECT_TRUE(model->safetyMessage().has_value());
    EXPECT_TRUE(model->selectedItemIdentifiers().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/b.bmp")));
    // The detected sets still hold it: applying the rules shows it again.
    model->clearIgnoreRules();
    // The comparison includes the vanished photo. Unlike a photo the removal took away itself,
    // this one was just dropped from the shown sets.
    EXPECT_EQ(model->groups(), groups);
}

TEST_F(SimilarPhotosViewModelTest, TheDonePageCountsTickedPhotosFoundGoneAndThoseLeftAloneInTheirSet)
{
    library->status = PhotoLibraryAuthorizationStatus::unavailable;
    // Each set leads to a different outcome for its ticked photo: already gone, removed as asked,
    // or kept because its partner has disappeared.
    std::unique_ptr<SimilarPhotosViewModel> model = loadedWith({
        SimilarPhotoGroup{QStringLiteral("gone"), 90, {scannedPhoto("a", "a.bmp"), scannedPhoto("b", "b.bmp")}},
        SimilarPhotoGroup{QStringLiteral("trio"),
                          90,
                          {scannedPhoto("c", "c.bmp"), scannedPhoto("d", "d.bmp"), scannedPhoto("e", "e.bmp")}},
        SimilarPhotoGroup{QStringLiteral("alone"), 90, {scannedPhoto("f", "f.bmp"), scannedPhoto("g", "g.bmp")}},
    });
    model->toggleSelection(QStringLiteral("a"), QStringLiteral("gone"));
    model->toggleSelection(QStringLiteral("c"), QStringLiteral("trio"));
    model->toggleSelection(QStringLiteral("f"), QStringLiteral("alone"));
    ASSERT_EQ(model->selectedItemCount(), 3);
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/a.bmp")));
    // Here the unticked photo vanishes, so f is the last one of its set and must not be removed
    // although it is ticked.
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/g.bmp")));

    ASSERT_TRUE(test::finishesThroughEventLoop(model->removeSelected(true)));
    EXPECT_EQ(model->phase(), Phase::completed);
    // The three ticked photos add up: c was removed, a was found gone and f was left as the last
    // of its set. The count of photos left in place is separate and stays 0.
    EXPECT_EQ(model->completedItemCount(), 1);
    EXPECT_EQ(model->completedGoneCount(), 1);
    EXPECT_EQ(model->completedLoneCount(), 1);
    EXPECT_EQ(model->completedLeftInPlaceCount(), 0);
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/f.bmp")));
}

// Held at its second file, the removal says how many of the ticked photos went; the line goes
// with it.
TEST_F(SimilarPhotosViewModelTest, ARemovalHeldAtAPhotoSaysHowManyOfTheTickedPhotosWent)
{
    library->status = PhotoLibraryAuthorizationStatus::unavailable;
    std::unique_ptr<SimilarPhotosViewModel> model =
        loadedWith({SimilarPhotoGroup{QStringLiteral("four"),
                                      90,
                                      {scannedPhoto("a", "a.bmp"), scannedPhoto("b", "b.bmp"),
                                       scannedPhoto("c", "c.bmp"), scannedPhoto("d", "d.bmp")}}});
    // Leaves a unticked, so the set keeps a photo and the three others may all go.
    for (const char* id : {"b", "c", "d"})
        model->toggleSelection(QString::fromLatin1(id), QStringLiteral("four"));
    test::Gate release;
    std::atomic<int> moves = 0;
    std::atomic<bool> holding = false;
    duringMove = [&] {
        // The hook runs before a file is moved. At the second call one file has gone and the next
        // is waiting, which is the "1 of 3" expected below.
        if (++moves == 2) {
            holding = true;
            release.wait();
        }
    };

    // Moves to the Trash, the route on which the hook is called.
    QFuture<void> removal = model->removeSelected(false);
    ASSERT_TRUE(waitUntil([&] { return holding.load(); }));
    // The count comes from the worker and reaches the model through the event loop, so the line
    // may appear a little after the hold begins.
    EXPECT_TRUE(waitUntil([&] {
        return model->removalProgressLine() == QStringLiteral("Removing 1 of 3 photos\u2026");
    })) << model->removalProgressLine().toStdString();
    EXPECT_EQ(model->phase(), Phase::executing);
    release.open();
    ASSERT_TRUE(test::finishesThroughEventLoop(removal));
    EXPECT_EQ(model->state(), (SimilarPhotosState{SimilarPhotosState::Completed{3, model->vaultedBytes()}}));
    EXPECT_TRUE(model->removalProgressLine().isEmpty());
}

TEST_F(SimilarPhotosViewModelTest, StartingOverWaitsUntilTheRemovalIsDone)
{
    library->status = PhotoLibraryAuthorizationStatus::unavailable;
    std::unique_ptr<SimilarPhotosViewModel> model = loadedWith(
        {SimilarPhotoGroup{QStringLiteral("pair"), 90, {scannedPhoto("a", "a.bmp"), scannedPhoto("b", "b.bmp")}}});
    model->setSearchText(QStringLiteral("a.bmp"));
    model->toggleSelection(QStringLiteral("a"), QStringLiteral("pair"));
    // Set before the removal starts, since the worker reads it as soon as it reaches the files.
    holdRemoval = true;
    QFuture<void> removal = model->removeSelected(false);
    // At once, before the worker has looked for photos gone since the scan.
    EXPECT_EQ(model->phase(), Phase::executing);
    // A second confirm takes nothing: the first removal's method stays.
    model->removeSelected(true);
    EXPECT_FALSE(model->lastRemovalWasPermanent());
    ASSERT_TRUE(waitUntil([&] { return removalWaiting.load(); }));
    EXPECT_EQ(model->phase(), Phase::executing);

    // Must do nothing while files are being removed: the phase stays, and so does the search text,
    // which a real start over would clear.
    model->startOver();
    EXPECT_EQ(model->phase(), Phase::executing);
    EXPECT_EQ(model->searchText(), QStringLiteral("a.bmp"));
    removalGate.open();
    ASSERT_TRUE(test::finishesThroughEventLoop(removal));
    EXPECT_EQ(model->state(), (SimilarPhotosState{SimilarPhotosState::Completed{1, model->vaultedBytes()}}));
    // The line above compares the total with the model's own number, so this makes sure it isn't
    // simply zero on both sides.
    EXPECT_GT(model->vaultedBytes(), 0);

    // The same call after the removal has finished takes effect and clears the search and the
    // results.
    model->startOver();
    EXPECT_EQ(model->phase(), Phase::idle);
    EXPECT_TRUE(model->searchText().isEmpty());
    EXPECT_EQ(model->groupCount(), 0);
}

} // namespace
} // namespace corvane
