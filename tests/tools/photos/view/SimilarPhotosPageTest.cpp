/*
 * Drives the Similar Photos page from a scan through its results and a removal to the done page,
 * first as a bare page model and then as QML in a window. The harness hands the view model its own
 * functions for scanning, checking and removing, so a test fills `found`, starts a scan, waits for
 * a phase and then looks at texts, ticks or items. More than one page model can watch that view
 * model: the harness's `page` and, in the window tests, the one the loaded QML holds. Background
 * workers read the steering flags, so a flag is set before the step that reads it, and two gates
 * hold a scan or a removal still while its phase is examined.
 */
#include "tools/photos/view/SimilarPhotosPageModel.h"

#include "access/AuthorizedScanRootBuiltIns.h"
#include "cleanup/removal/HostRemoval.h"
#include "cleanup/removal/RemovalTarget.h"
#include "cleanup/removal/UserSelectedFileTrashService.h"
#include "disk/DiskWorkCoordinator.h"
#include "platform/concurrency/BackgroundPool.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/fs/FreedesktopTrash.h"
#include "storage/fingerprints/ContentFingerprintCache.h"
#include "storage/owned/PerformanceCacheActivityCenter.h"
#include "support/FakePhotoLibrary.h"
#include "support/Gate.h"
#include "support/ImageFixtures.h"
#include "support/PageWalk.h"
#include "support/QuickItemSearch.h"
#include "support/TemporaryDirectory.h"
#include "support/TestConstants.h"
#include "support/WaitUntil.h"
#include "tools/photos/SimilarPhotoGroupListModel.h"
#include "tools/photos/SimilarPhotosViewModel.h"
#include "ui/QmlPageTest.h"
#include "ui/remove/LFRemovePresentation.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMetaObject>
#include <QPointF>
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
#include <functional>

// A statically linked QML plugin needs a reference from the program: without one the linker can
// drop it, and the module's import then fails when the page loads.
Q_IMPORT_QML_PLUGIN(Corvane_UI_RemovePlugin)

namespace corvane {
namespace {

using test::waitUntil;
using Phase = SimilarPhotosViewModel::Phase;
using Policy = SimilarPhotosViewModel::SelectionPolicy;
using Filter = SimilarPhotoViews::Filter;

// Decimal, not 1024 based, so that sums of whole MB come out as round texts such as "4 MB
// selected".
constexpr qint64 MB = 1'000'000;

// The Similar Photos page over a view model whose scan finds `found` in a fixture folder and
// whose removal takes every ticked file as asked (none when `removesNothing`), without a Trash;
// or, with `onDisk`, checks and removes the files themselves, into a Trash of the fixture.
class SimilarPhotosPageHarness {
protected:
    // The tests compare whole texts with counts and sizes in them, so number formatting must not
    // depend on the locale of the machine that runs them.
    SimilarPhotosPageHarness() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~SimilarPhotosPageHarness()
    {
        // The order matters. A worker still waiting at a closed gate would never end, so both
        // gates open before the pool is waited for. The events the workers posted are then
        // delivered while the models still exist, since members are destroyed only after this
        // body.
        walkGate.open();
        removalGate.open();
        corvane::backgroundPool().waitForDone();
        QCoreApplication::processEvents();
        QLocale::setDefault(QLocale::system());
    }

    // A photo file of the folder, `seconds` after a fixed moment; ids are the file names.
    PhotoItem photo(const QString& name, qint64 seconds, qint64 bytes = MB)
    {
        // The file on disk holds 16 bytes whatever `bytes` says; the size the models see is the
        // one set on the item. Such a photo therefore suits only runs where checkFile is answered
        // by the harness, not those with `onDisk`, which need picture().
        const QString path = folder + u'/' + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(16, 'x'));
        PhotoItem made;
        made.id = name;
        made.url = QUrl::fromLocalFile(path);
        made.displayName = name;
        // The file lies directly in the folder, so its path relative to the root is just its name.
        made.relativePath = name;
        made.authorizedRootIdentifier = root.id;
        made.fileSize = bytes;
        made.allocatedSize = bytes;
        made.width = 4000;
        made.height = 3000;
        made.megapixels = 12;
        made.capturedDate = FileTimestamp{1'700'000'000 + seconds, 0};
        return made;
    }
    // `count` photos "<id>-1.jpg" …, `apart` seconds apart: a burst at 1, lookalikes at 600.
    SimilarPhotoGroup set(const QString& id, int count, qint64 apart)
    {
        // The photos of a set differ in name, capture time and size only, and both time and size
        // grow with the number. The tests rely on the last one being the best: of "a" with 3
        // photos, a-3.jpg is kept and a-1.jpg and a-2.jpg are ticked by the smart policy.
        SimilarPhotoGroup group;
        group.id = id;
        group.similarityScorePercentage = 90;
        // Each set a day after the one made before it.
        const qint64 start = nextSetStart += 86'400;
        // Numbers start at 1, so photo 2 of a set made with `apart` 600 is taken 1,200 seconds
        // after the set's start and counts 2 MB. The day between starts is far longer than any set
        // made here, so sets do not overlap in time.
        for (int index = 1; index <= count; ++index)
            group.items.push_back(
                photo(id + u'-' + QString::number(index) + QStringLiteral(".jpg"), start + index * apart, MB * index));
        return group;
    }

    // A picture file below the folder as a scan finds it, with its fingerprint.
    PhotoItem picture(const QString& id, const QString& relativePath)
    {
        // Unlike photo(), this goes through the service's own fingerprint and item functions with
        // the real size of a real image, because checkCurrentFile() looks at the file itself when
        // `onDisk` is set.
        const QString path = folder + u'/' + relativePath;
        QDir().mkpath(QFileInfo(path).path());
        test::writeImageFile(path, test::horizontalGradient(40, 30, true), "bmp");
        SimilarPhotosService::CandidatePhoto candidate;
        candidate.url = QUrl::fromLocalFile(path);
        candidate.displayName = QFileInfo(path).fileName();
        candidate.relativePath = relativePath;
        candidate.authorizedRootIdentifier = root.id;
        candidate.fileSize = QFileInfo(path).size();
        candidate.allocatedSize = candidate.fileSize;
        const std::optional<PhotoFingerprint> fingerprint =
            SimilarPhotosService::computePhotoFingerprint(candidate.url);
        // A function that returns a value cannot use ASSERT, so a missing fingerprint is recorded
        // as a failure and an empty one lets the function finish.
        EXPECT_TRUE(fingerprint.has_value()) << path.toStdString();
        PhotoItem photo = SimilarPhotosService::makePhotoItem(candidate, fingerprint.value_or(PhotoFingerprint{}));
        // Replaces the id the service gave the item by the short one the tests tick and compare,
        // such as "a" for A/a.bmp.
        photo.id = id;
        return photo;
    }
    // The folder below the fixture becomes a link to a copy of itself elsewhere.
    void swapForLink(const QString& relativeFolder)
    {
        // The old path must keep working through the link, so the files are copied before the
        // folder is removed, and the link can take the folder's name only once the folder is gone.
        // Only files directly in the folder are copied; subfolders would be lost. Call it after
        // the scan, so the items still carry the path as it was scanned.
        const QString original = folder + u'/' + relativeFolder;
        const QString copy = dir.makeDirectory(QStringLiteral("elsewhere/") + relativeFolder);
        for (const QString& name : QDir(original).entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(original + u'/' + name, copy + u'/' + name));
        ASSERT_TRUE(QDir(original).removeRecursively());
        ASSERT_TRUE(QFile::link(copy, original));
    }
    // FreedesktopTrash keeps the removed files in the "files" folder of its Trash directory, so a
    // first file of a name is found there under that name.
    QString trashed(const QString& name) const { return dir.filePath(QStringLiteral("Trash/files/") + name); }

    SimilarPhotosViewModel::Environment environment()
    {
        SimilarPhotosViewModel::Environment environment;
        // The functions below capture `this` and run later, so they read the flags and `found` at
        // the time of the call. A test can therefore change them between two scans or removals
        // without making a new view model.
        environment.scan.prepare = [this](const QList<AuthorizedScanRoot>&,
                                          const PhotoCandidatePreparationService::ProgressHandler& progress,
                                          const std::stop_token& stop) {
            // 240 candidates put the bar at 0.05.
            progress(240, folder);
            // The wait takes the stop token too, so that a cancelled scan need not depend on the
            // gate being opened.
            if (holdWalk)
                walkGate.wait(stop);
            // One blank candidate is enough: detect ignores what it is given and answers with a
            // copy of `found`.
            PhotoCandidatePreparationService::Preparation prepared;
            prepared.candidates.resize(1);
            return prepared;
        };
        environment.scan.detect = [this](std::vector<SimilarPhotosService::CandidatePhoto>, int,
                                         const SimilarPhotosService::ProgressHandler&,
                                         const std::stop_token&) { return found; };
        environment.scan.stopAccess = [](const std::vector<ResolvedScanRoot>&) {};
        environment.scan.library = library;
        // The library and the feature printing are fakes, so no scan here reaches a real photo
        // library.
        environment.scan.featurePrinting = std::make_shared<test::FakeFeaturePrinting>();
        environment.fingerprintCache = cache.get();
        // Every file as scanned, each a file of its own.
        environment.removal.checkFile = [this](const PhotoItem& photo) {
            // With `onDisk` the real check runs, which is what notices that a folder has become a
            // link since the scan.
            if (onDisk)
                return SimilarPhotosService::checkCurrentFile(photo);
            // The size is repeated from the item, since the file on disk has only 16 bytes, and
            // the hash of the id gives each photo a number of its own so that two photos do not
            // pass for one file.
            return std::make_optional(
                SimilarPhotosService::CheckedFile{1, quint64(qHash(photo.id)), photo.fileSize, {}});
        };
        environment.removal.removeFiles = [this](const QList<UserSelectedFileItem>& items,
                                                 const QList<AuthorizedScanRoot>& roots, RemovalMode mode) {
            if (onDisk) {
                // The service is made anew for each removal and moves files into the fixture's
                // Trash, never the user's. The lambda holds its own reference to that Trash, so it
                // does not depend on the harness member while it runs.
                UserSelectedFileTrashService service(
                    [trash = trash](const RemovalTarget& target) { return moveTargetToTrash(target, *trash); },
                    UserSelectedFileTrashService::hostRemovePermanently(), false);
                return service.remove(items, roots, mode);
            }
            // This wait has no stop token: a removal held here goes on only when removalGate
            // opens, which the destructor does at the latest.
            if (holdRemoval)
                removalGate.wait();
            // Recorded before the result is returned, so a test that has waited for the completed
            // phase can read which method reached the removal.
            removedPermanently = mode == RemovalMode::deletePermanently;
            UserSelectedFileTrashResult result;
            if (!removesNothing) {
                // Every item counts 1 MB here, whatever size its photo was given, so
                // `trashedBytes` is a count of files in MB and not the sum shown while selecting.
                // With `removesNothing` the result stays empty, which reads as every ticked photo
                // having stayed.
                for (const UserSelectedFileItem& item : items) {
                    result.movedItemIdentifiers.insert(item.id);
                    result.trashedBytes += MB;
                }
            }
            return result;
        };
        environment.diskWork = &diskWork;
        environment.activityCenter = &center;
        environment.defaults = &defaults;
        environment.now = [] { return test::fixedNow; };
        return environment;
    }

    // The view model and its page, before any scan.
    void makeModels()
    {
        // The view model comes first because the page only borrows it through a raw pointer; the
        // members are declared in the same order, so the page is destroyed before it.
        viewModel = std::make_unique<SimilarPhotosViewModel>(nullptr, nullptr, environment());
        // The lambda reads `freeSpace` when asked, not now, so a test may change the value after
        // the models are made.
        page =
            std::make_unique<SimilarPhotosPageModel>(SimilarPhotosPageModel::Environment{[this] { return freeSpace; }});
        page->setViewModel(viewModel.get());
        page->setAuthorizedRoots({root});
        // Watches the list of sets through every later scan, filter, sort and removal, and aborts
        // the run at the first signal or index that breaks the rules of item models.
        tester = std::make_unique<QAbstractItemModelTester>(page->visibleSets(),
                                                            QAbstractItemModelTester::FailureReportingMode::Fatal);
    }
    // The results of a scan that found `groups`.
    void showScan(std::vector<SimilarPhotoGroup> groups)
    {
        // Filled before the scan starts, as detect copies it while the scan runs.
        found = std::move(groups);
        // Models are kept across scans, so a second call tests a new scan in the same page, with
        // its filter and earlier choices still in place. It also uses the models that load() may
        // have made already.
        if (!viewModel)
            makeModels();
        // The scan starts from the harness's own page even when a QML page is loaded; both watch
        // the same view model, so the window shows the results too.
        page->startScan();
        // A failed ASSERT leaves only this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE
        // to stop the test as well.
        ASSERT_TRUE(waitUntil([&] { return viewModel->phase() == Phase::loaded; }));
    }
    [[nodiscard]] ::testing::AssertionResult becomes(Phase phase)
    {
        // A phase is polled for, since scans and removals finish on other threads. On a timeout
        // the message gives the phase reached and both texts of the view model, which tell a
        // failed scan from one that is still running.
        if (waitUntil([&] { return viewModel->phase() == phase; }))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
            << "phase " << int(viewModel->phase()) << ", failure \"" << viewModel->failureMessage().toStdString()
            << "\", safety \"" << viewModel->safetyMessageText().toStdString() << '"';
    }
    // The ids in the order of the page's rows, after filter and search, and not in the order of
    // the scan.
    QStringList visibleIds() const
    {
        QStringList ids;
        const SimilarPhotoGroupListModel* sets = page->visibleSets();
        for (int row = 0; row < sets->rowCount(); ++row)
            ids << sets->data(sets->index(row), int(SimilarPhotoGroupListModel::Role::groupId)).toString();
        return ids;
    }
    QSet<QString> ticks() const { return viewModel->selectedItemIdentifiers(); }
    // Answers the dialog `on` shows.
    static void confirm(const SimilarPhotosPageModel& on, LFRemovalMethod method)
    {
        // The dialog exists only after presentRemoval() has been called on the same page model;
        // with two page models about, pass the one that presented it.
        LFRemoveDialog* dialog = on.presentation()->dialog();
        ASSERT_NE(dialog, nullptr);
        // Only a permanent deletion is picked, as moving to the Trash is what the dialog starts
        // with.
        if (method == LFRemovalMethod::deletePermanently)
            dialog->pick(toString(method));
        dialog->confirm();
    }

    // Declared first, so they outlive the workers that wait at them.
    test::Gate walkGate;
    // Holds a removal in its executing phase while `holdRemoval` is set. Once opened it lets later
    // removals through as well.
    test::Gate removalGate;
    std::atomic<bool> holdWalk{false};
    std::atomic<bool> holdRemoval{false};
    std::atomic<bool> removesNothing{false};
    std::atomic<bool> removedPermanently{false};
    std::atomic<bool> onDisk{false};
    test::TemporaryDirectory dir;
    // The order of these members is needed: the folder is made in `dir`, the root names the
    // folder, and the Trash and the defaults file lie in `dir` too. Being declared first, `dir` is
    // also destroyed after all that use it.
    const QString folder = dir.makeDirectory(QStringLiteral("Pictures"));
    const AuthorizedScanRoot root =
        makeBuiltInScanRoot(QUuid::createUuid(), QStringLiteral("Pictures"), folder, test::fixedNow);
    std::shared_ptr<Trash> trash =
        std::make_shared<FreedesktopTrash>(QFile::encodeName(dir.filePath(QStringLiteral("Trash"))).toStdString());
    UserDefaults defaults{dir.filePath(QStringLiteral("defaults.plist"))};
    PerformanceCacheActivityCenter center;
    DiskWorkCoordinator diskWork;
    // Kept in memory and owned here; the view model is handed the bare pointer, so the cache must
    // outlive it.
    std::unique_ptr<ContentFingerprintCache> cache = ContentFingerprintCache::inMemory();
    // The library starts out unavailable and stays so after a request, so the scans of most tests
    // concern the folder alone. A test that wants another answer changes this same object before
    // it scans.
    std::shared_ptr<test::FakePhotoLibrary> library = [] {
        auto made = std::make_shared<test::FakePhotoLibrary>();
        made->status = PhotoLibraryAuthorizationStatus::unavailable;
        made->statusAfterRequest = PhotoLibraryAuthorizationStatus::unavailable;
        return made;
    }();
    std::vector<SimilarPhotoGroup> found;
    // Seconds added to the fixed moment in photo(). It grows by 86,400 with each set and is never
    // set back, so sets made for a later scan do not share a day with earlier ones.
    qint64 nextSetStart = 0;
    // What the harness's page reads as the free space of the disk; 7 MB is a value the tests can
    // recognise in the before and after of the done page.
    std::optional<qint64> freeSpace = 7 * MB;
    std::unique_ptr<SimilarPhotosViewModel> viewModel;
    std::unique_ptr<SimilarPhotosPageModel> page;
    // Declared last, so it is destroyed before the page whose list it watches.
    std::unique_ptr<QAbstractItemModelTester> tester;
};

// These tests make no window: they read the page model directly, which also lets them look at
// states the view passes through too fast.
class SimilarPhotosPageModelTest : public ::testing::Test, protected SimilarPhotosPageHarness {};

TEST_F(SimilarPhotosPageModelTest, TheSetFilterHidesSetsWithoutTouchingTheViewModelsChoice)
{
    ASSERT_NO_FATAL_FAILURE(showScan({set(QStringLiteral("a"), 3, 600), set(QStringLiteral("b"), 2, 600)}));
    EXPECT_EQ(page->foundCountsText(), QStringLiteral("5 photos in 2 sets"));

    // No burst at all: nothing shows, while FOUND still counts every photo.
    page->setSetFilter(Filter::bursts);
    // Both sets have their photos 600 seconds apart, so neither is a burst. With no row left the
    // page must answer with an empty set and not with the one the view model still has chosen.
    EXPECT_TRUE(visibleIds().isEmpty());
    EXPECT_EQ(page->shownSetId(), QString());
    EXPECT_EQ(page->shownSet(), SimilarSetRecord());
    EXPECT_EQ(page->totalPhotosCount(), 5);
    EXPECT_EQ(page->foundCountsText(), QStringLiteral("5 photos in 2 sets"));

    // A burst arrives; the set the view model chose is filtered out, so the detail shows the
    // first visible set and the choice stays.
    ASSERT_NO_FATAL_FAILURE(showScan(
        {set(QStringLiteral("a"), 3, 600), set(QStringLiteral("burst"), 3, 1), set(QStringLiteral("b"), 2, 600)}));
    EXPECT_EQ(page->setFilter(), Filter::bursts); // a new scan keeps the filter
    // The view model may choose a set that the page's filter hides, because the filter belongs to
    // the page while search belongs to the view model.
    viewModel->focus(QStringLiteral("b"));
    EXPECT_EQ(visibleIds(), QStringList{QStringLiteral("burst")});
    EXPECT_EQ(page->shownSetId(), QStringLiteral("burst"));
    EXPECT_EQ(page->shownSet().id(), QStringLiteral("burst"));
    EXPECT_EQ(page->shownBestId(), QStringLiteral("burst-3.jpg"));
    EXPECT_EQ(viewModel->selectedGroupIdentifierText(), QStringLiteral("b"));

    page->setSetFilter(Filter::all);
    // The hidden choice was kept and not replaced, so lifting the filter brings back "b" and not
    // the first row.
    EXPECT_EQ(page->shownSetId(), QStringLiteral("b"));
    // A search that hides the chosen set has the view model choose a listed one.
    viewModel->setSearchText(QStringLiteral("a-1"));
    EXPECT_EQ(viewModel->selectedGroupIdentifierText(), QStringLiteral("a"));
}

TEST_F(SimilarPhotosPageModelTest, PillsCountTheFilteredSetsWhicheverPillIsOn)
{
    std::vector<SimilarPhotoGroup> sets;
    for (int index = 0; index < 7; ++index)
        sets.push_back(set(QStringLiteral("s%1").arg(index), 2, index < 2 ? 1 : 600));
    // Two of the seven sets have photos a second apart and five have them 600 apart, which gives
    // 7, 2 and 5. The counts must not move with the filter, or the pill that is on would bring the
    // others to zero.
    ASSERT_NO_FATAL_FAILURE(showScan(sets));
    QAbstractItemModelTester tester(page->pills(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    using PillRole = SimilarPhotosPageModel::PillRole;
    for (const Filter filter : {Filter::all, Filter::bursts, Filter::lookalikes}) {
        page->setSetFilter(filter);
        QList<int> counts;
        for (int row = 0; row < page->pills()->rowCount(); ++row)
            counts << page->pills()->value(row, int(PillRole::count)).toInt();
        EXPECT_EQ(counts, QList<int>({7, 2, 5})) << int(filter);
    }
    QStringList titles;
    for (int row = 0; row < page->pills()->rowCount(); ++row)
        titles << page->pills()->value(row, int(PillRole::title)).toString();
    EXPECT_EQ(titles, QStringList({"All sets", "Bursts", "Lookalikes"}));
}

// The detail and the rows read the ticks of one set at a time: a list of every tick of a large
// result, read there again photo by photo, held the window for half a minute.
TEST_F(SimilarPhotosPageModelTest, TheShownSetHoldsOnlyItsOwnTicksAndABandThereKeepsTheOtherSetsTicks)
{
    ASSERT_NO_FATAL_FAILURE(showScan({set(QStringLiteral("a"), 3, 600), set(QStringLiteral("b"), 2, 600)}));
    viewModel->applySelectionPolicy(Policy::smartly);
    ASSERT_EQ(ticks(), QSet<QString>({"a-1.jpg", "a-2.jpg", "b-1.jpg"}));
    viewModel->focus(QStringLiteral("a"));
    ASSERT_EQ(page->shownSetId(), QStringLiteral("a"));
    EXPECT_EQ(page->shownSetSelection(), (QStringList{QStringLiteral("a-1.jpg"), QStringLiteral("a-2.jpg")}));
    // The count for a set that is not shown comes from the set itself, so a row can show its ticks
    // without the detail being on it.
    EXPECT_EQ(page->tickedCountIn(viewModel->groupValue(QStringLiteral("b"))), 1);

    // The list replaces the ticks of the shown set only: a-1.jpg loses its tick because it is not
    // in the list, while b-1.jpg keeps its own although it is not in the list either.
    page->applySetSelection({QStringLiteral("a-2.jpg")});
    EXPECT_EQ(ticks(), QSet<QString>({"a-2.jpg", "b-1.jpg"}));
    EXPECT_EQ(page->shownSetSelection(), QStringList{QStringLiteral("a-2.jpg")});

    // A band over the whole set still leaves its best photo unticked.
    page->applySetSelection({QStringLiteral("a-0.jpg"), QStringLiteral("a-1.jpg"), QStringLiteral("a-2.jpg")});
    EXPECT_EQ(ticks(), QSet<QString>({"a-1.jpg", "a-2.jpg", "b-1.jpg"}));
}

// The detail works its grid out anew from the shown set and its ticks: it is told of them only as
// they change, not of a tick in another set, a new order or another set ignored.
TEST_F(SimilarPhotosPageModelTest, TheShownSetAndItsTicksAreToldOnlyAsTheyChange)
{
    ASSERT_NO_FATAL_FAILURE(showScan(
        {set(QStringLiteral("a"), 3, 600), set(QStringLiteral("b"), 2, 600), set(QStringLiteral("c"), 2, 600)}));
    viewModel->focus(QStringLiteral("a"));
    ASSERT_EQ(page->shownSetId(), QStringLiteral("a"));
    // The spies start only after the set is chosen, so the signals of the scan and of that choice
    // are not counted.
    QSignalSpy value(page.get(), &SimilarPhotosPageModel::shownSetValueChanged);
    QSignalSpy selection(page.get(), &SimilarPhotosPageModel::shownSetSelectionChanged);

    // These three changes each make the view model report something, yet leave both the shown set
    // and its ticks as they were, so neither signal may fire.
    viewModel->toggleSelection(QStringLiteral("b-2.jpg"), QStringLiteral("b"));
    viewModel->setSortOptionValue(SimilarPhotosViewModel::SortOption::name);
    viewModel->ignoreGroup(QStringLiteral("c"));
    ASSERT_EQ(page->shownSetId(), QStringLiteral("a"));
    EXPECT_EQ(value.count(), 0);
    EXPECT_EQ(selection.count(), 0);

    viewModel->toggleSelection(QStringLiteral("a-2.jpg"), QStringLiteral("a"));
    EXPECT_EQ(selection.count(), 1);
    EXPECT_EQ(page->shownSetSelection(), QStringList{QStringLiteral("a-2.jpg")});
    // Both signals fire for a change of set here, the second because the shown ticks go from
    // a-2.jpg to none.
    viewModel->focus(QStringLiteral("b"));
    EXPECT_EQ(value.count(), 1);
    EXPECT_EQ(page->shownSet().id(), QStringLiteral("b"));
    EXPECT_EQ(selection.count(), 2);
    EXPECT_TRUE(page->shownSetSelection().isEmpty());
}

TEST_F(SimilarPhotosPageModelTest, TheAutoSelectPhraseFollowsTheLastPolicyAlsoFromARowMenu)
{
    ASSERT_NO_FATAL_FAILURE(showScan({set(QStringLiteral("a"), 3, 600), set(QStringLiteral("b"), 2, 600)}));
    EXPECT_EQ(page->policyPhrase(), QStringLiteral("none"));
    EXPECT_EQ(page->ignoreListItemTitle(), QStringLiteral("Ignore List (0)\u2026"));

    viewModel->applySelectionPolicy(Policy::smartly);
    EXPECT_EQ(page->policyPhrase(), QStringLiteral("keep the sharpest"));
    // Kept to compare with later, when the policy has been undone and applied again on set "a"
    // alone.
    const QSet<QString> everyTick = ticks();
    ASSERT_EQ(everyTick, QSet<QString>({"a-1.jpg", "a-2.jpg", "b-1.jpg"}));

    // "Keep all" on one set unticks that set only.
    viewModel->applySelectionPolicy(Policy::deselectAll, QStringLiteral("a"));
    EXPECT_EQ(ticks(), QSet<QString>({"b-1.jpg"}));
    // The phrase names the last policy applied and is not worked out from the ticks: it reads
    // "none" although b-1.jpg is still ticked.
    EXPECT_EQ(page->policyPhrase(), QStringLiteral("none"));
    viewModel->applySelectionPolicy(Policy::smartly, QStringLiteral("a"));
    EXPECT_EQ(ticks(), everyTick);
    EXPECT_EQ(page->policyPhrase(), QStringLiteral("keep the sharpest"));

    EXPECT_EQ(page->tickedCount(), 3);
    // The sizes are 1 and 2 MB for a-1.jpg and a-2.jpg and 1 MB for b-1.jpg, which makes 4 MB for
    // 3 photos.
    EXPECT_EQ(page->selectedBytesText() + page->selectionLine(), QStringLiteral("4 MB selected \u00B7 3 photos"));
    EXPECT_EQ(page->removeButtonTitle(), QStringLiteral("Remove 3 photos"));
    EXPECT_EQ(page->tickedCountIn(viewModel->groupValue(QStringLiteral("a"))), 2);

    // An ignored set leaves the results as well as entering the list, so of 5 photos in 2 sets
    // only the 3 of "a" are still counted.
    viewModel->ignoreGroup(QStringLiteral("b"));
    EXPECT_EQ(page->ignoreListItemTitle(), QStringLiteral("Ignore List (1)\u2026"));
    EXPECT_EQ(page->foundCountsText(), QStringLiteral("3 photos in 1 set"));
}

TEST_F(SimilarPhotosPageModelTest, KeepInsteadMovesTheTickFromThePhotoToTheKeeperItReplaces)
{
    // `photo` is the one to keep from now on and `keeper` the one it replaces. In the first case
    // a-1.jpg loses its tick and a-3.jpg gets one, so {a-1, a-2} becomes {a-2, a-3}; ticks the
    // call does not name stay.
    struct Case {
        const char* name;
        QSet<QString> before;
        QString photo;
        QString keeper;
        QSet<QString> after;
    };
    const Case cases[] = {
        {"ticked photo, unticked keeper", {"a-1.jpg", "a-2.jpg"}, "a-1.jpg", "a-3.jpg", {"a-2.jpg", "a-3.jpg"}},
        {"unticked photo", {"a-1.jpg"}, "a-2.jpg", "a-3.jpg", {"a-1.jpg", "a-3.jpg"}},
        // Ticking the keeper would leave the set without an unticked photo: refused.
        {"the keeper is the last unticked", {"a-1.jpg", "a-2.jpg"}, "a-3.jpg", "a-3.jpg", {"a-1.jpg", "a-2.jpg"}},
        {"no keeper", {"a-1.jpg"}, "a-1.jpg", "", {}},
    };
    ASSERT_NO_FATAL_FAILURE(showScan({set(QStringLiteral("a"), 3, 600)}));
    for (const Case& example : cases) {
        SCOPED_TRACE(example.name);
        // Replaces the whole selection, so no case depends on what the one before it left.
        viewModel->setSelection(QStringList(example.before.cbegin(), example.before.cend()));
        ASSERT_EQ(ticks(), example.before);
        page->keepInstead(example.photo, example.keeper, QStringLiteral("a"));
        EXPECT_EQ(ticks(), example.after);
    }
}

TEST_F(SimilarPhotosPageModelTest, WhileRemovingTheResultsStayAndTheShortcutsAreOff)
{
    ASSERT_NO_FATAL_FAILURE(showScan({set(QStringLiteral("a"), 3, 1), set(QStringLiteral("b"), 4, 600)}));
    EXPECT_EQ(page->phaseName(), QStringLiteral("loaded"));
    EXPECT_TRUE(page->selectionShortcutsEnabled());
    // Two of the three photos of "a" and two of the four of "b" are ticked: after the removal one
    // set is too small to remain and the other is not, which the end of the test needs.
    viewModel->setSelection(QStringList({"b-2.jpg", "a-1.jpg", "b-1.jpg", "a-2.jpg"}));
    ASSERT_EQ(viewModel->selectedItemCount(), 4);

    page->presentRemoval();
    ASSERT_TRUE(page->confirmsMove());
    EXPECT_FALSE(page->selectionShortcutsEnabled());
    const LFRemoveDialog::Content& content = page->presentation()->dialog()->content();
    EXPECT_EQ(content.title, QStringLiteral("Remove 4 photos?"));
    EXPECT_EQ(content.detail, QStringLiteral("At least one photo from every set stays"));
    EXPECT_EQ(content.trashDetail, QStringLiteral("Put them back any time until you empty the Trash."));
    EXPECT_EQ(content.bytes, viewModel->selectedBytes());
    // The picture shows three files at most here, though four photos are going.
    EXPECT_EQ(content.illustration, LFRemoveIllustration::files({"jpg", "jpg", "jpg"}));
    EXPECT_EQ(content.defaultMethod, LFRemovalMethod::moveToTrash);

    // Set before the answer, because the removal reads the flag as it starts; set later, the
    // removal could be over before the executing phase is seen.
    holdRemoval = true;
    ASSERT_NO_FATAL_FAILURE(confirm(*page, LFRemovalMethod::moveToTrash));
    EXPECT_FALSE(page->confirmsMove());
    ASSERT_TRUE(becomes(Phase::executing));
    // One phase with the results: the page does not change its content.
    EXPECT_EQ(page->phaseName(), QStringLiteral("loaded"));
    EXPECT_FALSE(page->selectionShortcutsEnabled());
    EXPECT_TRUE(page->isExecuting());
    // A second answer cannot start while this one runs.
    page->presentRemoval();
    // The request is dropped and not put off: no dialog is up now, and none has to be dismissed
    // when the removal ends.
    EXPECT_FALSE(page->confirmsMove());
    removalGate.open();
    ASSERT_TRUE(becomes(Phase::completed));
    EXPECT_FALSE(removedPermanently);
    EXPECT_EQ(page->doneDetail(), QStringLiteral("\u00B7 4 photos moved to the Trash"));
    EXPECT_TRUE(page->hasDoneNote());
    EXPECT_EQ(page->doneNote(), QStringLiteral("kept the sharpest ones"));
    EXPECT_FALSE(page->hasDoneFreeBefore());
    // The burst is down to one photo and goes; the other set keeps two.
    EXPECT_TRUE(page->offersReviewRemaining());
    // Going back needs no new scan: the view model takes the removed photos out of the sets it
    // has, and "b" remains with b-3.jpg and b-4.jpg.
    viewModel->returnToResults();
    EXPECT_EQ(viewModel->phase(), Phase::loaded);
    EXPECT_EQ(visibleIds(), QStringList{QStringLiteral("b")});
}

TEST_F(SimilarPhotosPageModelTest, APermanentDeletionShowsTheFreeSpaceBeforeAndATrashMoveAfterItDoesNot)
{
    ASSERT_NO_FATAL_FAILURE(showScan({set(QStringLiteral("a"), 3, 600)}));
    viewModel->applySelectionPolicy(Policy::smartly);
    ASSERT_EQ(viewModel->selectedItemCount(), 2);
    page->presentRemoval();
    ASSERT_NO_FATAL_FAILURE(confirm(*page, LFRemovalMethod::deletePermanently));
    ASSERT_TRUE(becomes(Phase::completed));
    EXPECT_TRUE(removedPermanently);
    EXPECT_EQ(page->doneDetail(), QStringLiteral("\u00B7 2 photos deleted for good"));
    EXPECT_TRUE(page->hasDoneFreeBefore());
    // This is the value the harness reports as free, noted for the deletion; the done page sets it
    // against the space free afterwards.
    EXPECT_EQ(page->doneFreeBefore(), 7 * MB);
    {
        // The done page opened again, after another page was visited, keeps its before and after.
        SimilarPhotosPageModel revisited(SimilarPhotosPageModel::Environment{[] { return std::optional<qint64>(); }});
        // This page model's own environment knows no free space, so the 7 MB it reports must come
        // by way of the view model they share.
        revisited.setViewModel(viewModel.get());
        EXPECT_TRUE(revisited.hasDoneFreeBefore());
        EXPECT_EQ(revisited.doneFreeBefore(), 7 * MB);
    }
    // A set of one photo is no set: nothing is left to review.
    EXPECT_FALSE(page->offersReviewRemaining());

    // The next removal goes to the Trash and takes nothing: the earlier free space goes with it.
    viewModel->startOver();
    ASSERT_NO_FATAL_FAILURE(showScan({set(QStringLiteral("c"), 3, 600)}));
    viewModel->applySelectionPolicy(Policy::smartly);
    // The removal reads this flag when it runs, so it affects the second one only; the first has
    // already taken its photos.
    removesNothing = true;
    page->presentRemoval();
    ASSERT_NO_FATAL_FAILURE(confirm(*page, LFRemovalMethod::moveToTrash));
    ASSERT_TRUE(becomes(Phase::completed));
    EXPECT_EQ(page->doneDetail(), QStringLiteral("\u00B7 0 photos moved to the Trash"));
    // Both ticked photos are still there, and the page says so.
    EXPECT_TRUE(page->hasDoneNote());
    EXPECT_EQ(page->doneNote(), QStringLiteral("2 couldn\u2019t be removed"));
    EXPECT_FALSE(page->hasDoneFreeBefore());
    // Not just hidden: the value itself is gone, so the 7 MB of the earlier deletion cannot turn
    // up beside a later one.
    EXPECT_FALSE(page->freeBefore().has_value());
}

// The page itself, loaded offscreen.
class SimilarPhotosPageViewTest : public test::QmlPageTest, protected SimilarPhotosPageHarness {
protected:
    void load(bool reduceMotion = true)
    {
        // A test may have scanned with showScan() before it loads the page; the models are then
        // kept, and the page opens on those results.
        if (!viewModel)
            makeModels();
        // The QML page is given the view model and the roots but not the harness's `page`, so a
        // filter or dialog set on one page model does not show on the other. Use `shownPage` for
        // what the window is to show.
        loadPage(QStringLiteral("SimilarPhotosPageGallery.qml"),
                 {{"viewModel", QVariant::fromValue<QObject*>(viewModel.get())},
                  {"authorizedRoots", QVariant::fromValue(QList<AuthorizedScanRoot>{root})}},
                 reduceMotion);
        // After a failed load there may be no item to ask, and reading its property would crash
        // instead of reporting the failure.
        if (!HasFatalFailure())
            shownPage =
                qobject_cast<SimilarPhotosPageModel*>(item("similarPhotosView")->property("page").value<QObject*>());
    }
    QQuickItem* item(const QString& name) const { return test::findVisualItem(window->contentItem(), name); }
    // The named item that shows, once one does; a page on its way out may hold another.
    QQuickItem* shownItem(const char* name)
    {
        QQuickItem* found = nullptr;
        const bool shown = waitUntil([&] {
            // Cleared on each poll, as an item found earlier may have been hidden or freed since.
            // If several of the name show, the last one found is returned.
            found = nullptr;
            for (QQuickItem* candidate : test::findVisualItems(window->contentItem(), QString::fromLatin1(name))) {
                if (isShown(candidate))
                    found = candidate;
            }
            return found != nullptr;
        });
        return shown ? found : nullptr;
    }
    // The named pages made and hidden but not yet freed: a page torn down as it was made.
    qsizetype tornDownPages(const QString& name) const
    {
        const QList<QQuickItem*> pages = test::findVisualItems(window->contentItem(), name);
        return std::count_if(pages.cbegin(), pages.cend(), [](const QQuickItem* page) { return !page->isVisible(); });
    }
    static bool isShown(const QQuickItem* item)
    {
        // The opacity of an item is its own and says nothing of its parents, so the way up to the
        // root is walked: a page faded out by an ancestor does not count as shown. A null item is
        // not shown either, so the result of a search can be passed in directly.
        for (const QQuickItem* at = item; at; at = at->parentItem()) {
            if (!at->isVisible() || at->opacity() <= 0)
                return false;
        }
        return item != nullptr;
    }
    [[nodiscard]] bool shows(const QString& text)
    {
        return waitUntil([&] { return test::visibleTexts(window->contentItem()).contains(text); });
    }
    std::string shownTexts() const
    {
        return test::visibleTexts(window->contentItem()).join(QStringLiteral(" | ")).toStdString();
    }

    // Belongs to the loaded page: after engine.reset() it must not be used until load() has set it
    // anew.
    SimilarPhotosPageModel* shownPage = nullptr;
};

// With motion, so every phase change runs its transition: idle, scanning, results, executing,
// done and failed each show without one warning, binding loop or script error.
TEST_F(SimilarPhotosPageViewTest, EveryPhaseShowsItsPageWithoutWarnings)
{
    ASSERT_NO_FATAL_FAILURE(load(false));
    EXPECT_TRUE(shows(QStringLiteral("Scan for similar photos"))) << shownTexts();

    found = {set(QStringLiteral("a"), 3, 600), set(QStringLiteral("b"), 2, 1)};
    // Set before the scan starts, so that the scanning page stays up long enough to be looked at.
    holdWalk = true;
    shownPage->startScan();
    ASSERT_TRUE(becomes(Phase::scanning));
    EXPECT_TRUE(shows(QStringLiteral("photos found \u00B7 looking through your folders"))) << shownTexts();
    EXPECT_NE(shownItem("similarPhotosScanningHero"), nullptr);
    walkGate.open();
    ASSERT_TRUE(becomes(Phase::loaded));
    for (const char* text : {"FOUND", "5 photos in 2 sets", "All sets", "Bursts", "Lookalikes", "Auto-select:", "none",
                             "Nothing selected", "Next, choose Move to Trash or Delete permanently."})
        EXPECT_TRUE(shows(QString::fromUtf8(text))) << text << ": " << shownTexts();

    viewModel->applySelectionPolicy(Policy::smartly);
    EXPECT_TRUE(shows(QStringLiteral("Remove 3 photos"))) << shownTexts();
    EXPECT_TRUE(shows(QStringLiteral("keep the sharpest"))) << shownTexts();
    QQuickItem* results = shownItem("similarPhotosResults");
    ASSERT_NE(results, nullptr);
    holdRemoval = true;
    shownPage->presentRemoval();
    ASSERT_NO_FATAL_FAILURE(confirm(*shownPage, LFRemovalMethod::moveToTrash));
    // With the removal held at its gate, the phase cannot move on while the results are compared.
    ASSERT_TRUE(becomes(Phase::executing));
    // The very same results stay while the removal runs.
    EXPECT_EQ(shownItem("similarPhotosResults"), results);
    // The page keeps its results during a removal, so the button is still there and has to be off
    // to prevent a second one.
    EXPECT_FALSE(shownItem("removeButton")->isEnabled());
    removalGate.open();
    ASSERT_TRUE(becomes(Phase::completed));
    QQuickItem* done = shownItem("similarPhotosDone");
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->property("detail").toString(), QStringLiteral("\u00B7 3 photos moved to the Trash"));
    EXPECT_EQ(done->property("note").toString(), QStringLiteral("kept the sharpest ones"));
    EXPECT_TRUE(done->property("freeBefore").isNull());
    // Every set is down to one photo: nothing to review.
    EXPECT_FALSE(test::visibleTexts(window->contentItem()).contains(QStringLiteral("Review what\u2019s left")));

    viewModel->startOver();
    found = {};
    // `holdWalk` is still set, but the gate was opened above and stays open, so this scan runs
    // straight through.
    shownPage->startScan();
    ASSERT_TRUE(becomes(Phase::loaded));
    EXPECT_TRUE(shows(QStringLiteral("No similar photos"))) << shownTexts();
    // Without sets the toolbar has only the ellipsis menu and "Start over".
    QQuickItem* toolbar = shownItem("resultsToolbar");
    ASSERT_NE(toolbar, nullptr);
    EXPECT_FALSE(isShown(test::findVisualItem(toolbar, QStringLiteral("autoSelectButton"))));
    EXPECT_TRUE(isShown(test::findVisualItem(toolbar, QStringLiteral("ellipsisButton"))));
    EXPECT_TRUE(isShown(test::findVisualItem(toolbar, QStringLiteral("startOverButton"))));
    EXPECT_TRUE(warnings_.text().empty()) << warnings_.text();
}

// The page a removal that kept the sharpest of each set leaves, as a user meets it at both
// window sizes: the fan, its note and "Start over" whole, nothing cut or out of Tab's reach.
TEST_F(SimilarPhotosPageViewTest, PageWalkTheDonePageAtBothWindowSizes)
{
    QStringList faults;
    for (const QSize size : test::PageWalk::windowSizes()) {
        // Each size gets a freshly loaded page, while the view model lives on from one round to
        // the next.
        ASSERT_NO_FATAL_FAILURE(load());
        window->resize(test::PageWalk::pageArea(size));
        found = {set(QStringLiteral("a"), 3, 600), set(QStringLiteral("b"), 2, 1)};
        shownPage->startScan();
        ASSERT_TRUE(becomes(Phase::loaded));
        viewModel->applySelectionPolicy(Policy::smartly);
        shownPage->presentRemoval();
        ASSERT_NO_FATAL_FAILURE(confirm(*shownPage, LFRemovalMethod::moveToTrash));
        ASSERT_TRUE(becomes(Phase::completed));
        ASSERT_NE(shownItem("similarPhotosDone"), nullptr);
        // Once its rows have risen into place.
        ASSERT_TRUE(waitUntil([&] {
            const QQuickItem* row = item(QStringLiteral("doneButtonsRow"));
            return row && row->property("rise").toReal() >= 1;
        }));
        // Lets what the last step of the animation posted be handled, so the walk measures the
        // final layout.
        QCoreApplication::processEvents();
        test::PageWalk walk(*window, window->contentItem());
        walk.keepMenuCornerFree();
        faults << walk.faults(QStringLiteral("similar-photos-done-%1x%2").arg(size.width()).arg(size.height()));
        // The page goes before the view model starts over, so the walked page does not follow it
        // back to idle; the next round then loads its page from an idle view model.
        engine.reset();
        viewModel->startOver();
        ASSERT_TRUE(becomes(Phase::idle));
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(warnings_.text().empty()) << warnings_.text();
}

// The menus of the toolbar and of each set row are made when they first open: the list makes a
// row for every set it shows.
TEST_F(SimilarPhotosPageViewTest, TheResultsMenusAreMadeWhenTheyFirstOpen)
{
    ASSERT_NO_FATAL_FAILURE(load());
    found = {set(QStringLiteral("a"), 3, 600), set(QStringLiteral("b"), 2, 1)};
    shownPage->startScan();
    ASSERT_TRUE(becomes(Phase::loaded));
    QQuickItem* row = shownItem("setRow-a");
    ASSERT_NE(row, nullptr);
    // A list's rows need not be children of the page: the menus are looked for beside every item.
    const std::function<QObject*(QQuickItem*, const QString&)> menuIn = [&](QQuickItem* at, const QString& name) {
        // A menu is an object but not a visual item, so it is missing from childItems() and has to
        // be asked for among the direct object children of each item on the way down.
        if (auto* menu = at->findChild<QObject*>(name, Qt::FindDirectChildrenOnly))
            return menu;
        for (QQuickItem* child : at->childItems()) {
            if (QObject* menu = menuIn(child, name))
                return menu;
        }
        // The cast gives this return the same type as the others, which a lambda without a
        // declared return type needs.
        return static_cast<QObject*>(nullptr);
    };
    for (const char* menu : {"autoSelectMenu", "ellipsisMenu", "setRowMenu", "keeperMenu", "tileMenu"})
        EXPECT_EQ(menuIn(window->contentItem(), QString::fromLatin1(menu)), nullptr) << menu;

    // keeperMenu and tileMenu are only checked to be absent above; these cases open the other
    // three, each by the click a user would make.
    struct Case {
        const char* target;
        Qt::MouseButton button;
        const char* menu;
        const char* entry; // one of its own entries, if any
    };
    const Case cases[] = {{"setRow-a", Qt::RightButton, "setRowMenu", "ignoreSet"},
                          {"autoSelectArea", Qt::LeftButton, "autoSelectMenu", nullptr},
                          {"ellipsisArea", Qt::LeftButton, "ellipsisMenu", "ignoreListItem"}};
    for (const Case& c : cases) {
        QQuickItem* target = shownItem(c.target);
        ASSERT_NE(target, nullptr) << c.target;
        // The click goes to the middle of the target in window coordinates, so the item must be on
        // screen and not covered.
        QTest::mouseClick(window, c.button, Qt::NoModifier,
                          target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
        QObject* menu = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            menu = menuIn(window->contentItem(), QString::fromLatin1(c.menu));
            return menu && menu->property("opened").toBool();
        })) << c.menu;
        EXPECT_GT(menu->property("count").toInt(), 1) << c.menu;
        if (c.entry) {
            EXPECT_NE(menu->findChild<QQuickItem*>(QString::fromLatin1(c.entry)), nullptr) << c.entry;
        }
        // Closed and waited for before the next case, so that its click meets the page and not an
        // open menu.
        QMetaObject::invokeMethod(menu, "close");
        ASSERT_TRUE(waitUntil([&] { return !menu->property("visible").toBool(); })) << c.menu;
    }
    EXPECT_TRUE(warnings_.text().empty()) << warnings_.text();
}

// A move between phases builds the page of the new phase only: no results page is made for a
// move and torn down again at once (hidden, then freed later).
TEST_F(SimilarPhotosPageViewTest, AMoveBetweenPhasesMakesNoResultsPageOnlyToTearItDown)
{
    ASSERT_NO_FATAL_FAILURE(load());
    QStringList moves;
    QString last = shownPage->phaseName();
    // `changed` also fires for other reasons, so only a new phase name is noted, together with how
    // many hidden results pages exist at that very moment. Looking later would miss them, as they
    // are freed soon after.
    QObject::connect(shownPage, &SimilarPhotosPageModel::changed, shownPage, [&] {
        if (shownPage->phaseName() == last)
            return;
        last = shownPage->phaseName();
        moves.append(last + QStringLiteral(":")
                     + QString::number(tornDownPages(QStringLiteral("similarPhotosResults"))));
    });

    found = {set(QStringLiteral("a"), 3, 600)};
    shownPage->startScan();
    ASSERT_TRUE(becomes(Phase::loaded));
    viewModel->applySelectionPolicy(Policy::smartly);
    shownPage->presentRemoval();
    ASSERT_NO_FATAL_FAILURE(confirm(*shownPage, LFRemovalMethod::moveToTrash));
    ASSERT_TRUE(becomes(Phase::completed));
    viewModel->startOver();
    // The removal adds no entry between "loaded" and "completed", because executing goes by the
    // name "loaded".
    EXPECT_EQ(moves,
              QStringList({QStringLiteral("scanning:0"), QStringLiteral("loaded:0"), QStringLiteral("completed:0"),
                           QStringLiteral("idle:0")}));
}

// Ticked photos whose folder became a link after the scan stay where they are, and the done page
// says how many, on the folder that stands in for its note, whether one photo went or none did;
// when none did it does not say "All tidy.". When every ticked photo went, the note says the
// sharpest were kept.
TEST_F(SimilarPhotosPageViewTest, TheDonePageNoteSaysHowManyTickedPhotosStayedOrThatTheSharpestWereKept)
{
    // From here on files are really checked and moved, so every photo of this test has to come
    // from picture().
    onDisk = true;
    ASSERT_NO_FATAL_FAILURE(load());
    const struct {
        const char* name;
        QStringList ticked;
        const char* detail;
        const char* note;
        QStringList trashed;
        const char* title;
    } cases[] = {
        {"every ticked photo stays",
         {"a"},
         "\u00B7 0 photos moved to the Trash \u00B7 its location contains a symbolic link",
         "1 couldn\u2019t be removed",
         {},
         "Nothing was removed."},
        {"one goes, one stays",
         {"a", "b"},
         "\u00B7 1 photo moved to the Trash \u00B7 its location contains a symbolic link",
         "1 couldn\u2019t be removed",
         {"b.bmp"},
         "All tidy."},
        {"all the ticked photos go",
         {"b"},
         "\u00B7 1 photo moved to the Trash",
         "kept the sharpest ones",
         {"b.bmp"},
         "All tidy."},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        // Gives each case folders of its own, since the one before has left links and removed
        // files behind. The first five characters, with the space replaced, make "every", "one-g"
        // and "all-t"; a new case needs a different start.
        const QString run = QString::fromLatin1(example.name).left(5).replace(u' ', u'-');
        std::vector<SimilarPhotoGroup> groups{
            SimilarPhotoGroup{QStringLiteral("s"),
                              95,
                              {picture(QStringLiteral("a"), run + QStringLiteral("/A/a.bmp")),
                               picture(QStringLiteral("b"), run + QStringLiteral("/B/b.bmp")),
                               picture(QStringLiteral("c"), run + QStringLiteral("/C/c.bmp"))}}};
        ASSERT_NO_FATAL_FAILURE(showScan(groups));
        viewModel->setSelection(example.ticked);
        ASSERT_EQ(ticks(), QSet<QString>(example.ticked.cbegin(), example.ticked.cend()));
        // After the scan and the ticking, so the link is what changed since; "a" is now reached
        // only through it, while "b" and "c" still lie in real folders.
        ASSERT_NO_FATAL_FAILURE(swapForLink(run + QStringLiteral("/A")));
        const QString linkedA = folder + u'/' + run + QStringLiteral("/A/a.bmp");
        const QString keeper = folder + u'/' + run + QStringLiteral("/C/c.bmp");
        // Read before the removal, to prove afterwards that the photo nobody ticked has the same
        // bytes and not merely the same name.
        const QByteArray keptBytes = [&] {
            QFile file(keeper);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();

        shownPage->presentRemoval();
        ASSERT_NO_FATAL_FAILURE(confirm(*shownPage, LFRemovalMethod::moveToTrash));
        ASSERT_TRUE(becomes(Phase::completed));

        EXPECT_TRUE(QFileInfo(folder + u'/' + run + QStringLiteral("/A")).isSymLink());
        EXPECT_TRUE(QFileInfo::exists(linkedA)) << "reached through a link: left alone";
        EXPECT_FALSE(QFileInfo::exists(trashed(QStringLiteral("a.bmp"))));
        // A photo must be in exactly one of the two places: in the Trash if it went, in its folder
        // if it did not.
        for (const QString& name : {QStringLiteral("b.bmp")}) {
            const bool went = example.trashed.contains(name);
            EXPECT_EQ(QFileInfo::exists(trashed(name)), went) << name.toStdString();
            EXPECT_EQ(QFileInfo::exists(folder + u'/' + run + QStringLiteral("/B/") + name), !went);
        }
        QFile kept(keeper);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), keptBytes);

        QQuickItem* done = shownItem("similarPhotosDone");
        ASSERT_NE(done, nullptr);
        EXPECT_EQ(done->property("detail").toString(), QString::fromUtf8(example.detail));
        EXPECT_EQ(test::findVisualItem(done, QStringLiteral("doneTitle"))->property("text").toString(),
                  QString::fromUtf8(example.title));
        QQuickItem* note = nullptr;
        // More than one item bears this name, so the one that really shows is picked before its
        // text is compared.
        for (QQuickItem* candidate : test::findVisualItems(done, QStringLiteral("noteText"))) {
            if (isShown(candidate))
                note = candidate;
        }
        ASSERT_NE(note, nullptr) << shownTexts();
        EXPECT_EQ(note->property("text").toString(), QString::fromUtf8(example.note));
        EXPECT_TRUE(shows(QString::fromUtf8(example.note))) << shownTexts();
        viewModel->startOver();
        ASSERT_TRUE(becomes(Phase::idle));
    }
    EXPECT_TRUE(warnings_.text().empty()) << warnings_.text();
}

// The ignore list is a sheet: Tab stays on its buttons, and Escape or Return closes it as "Done".
TEST_F(SimilarPhotosPageViewTest, TheIgnoreListSheetClosesOnEscapeOrReturnAsDoneDoes)
{
    ASSERT_NO_FATAL_FAILURE(load());
    window->requestActivate();
    // Key events and active focus need an active window; without this wait the first Tab could be
    // lost.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // The sheet is not a visual child of the view, so it is looked up as an object and not with
    // item().
    QObject* sheet = item("similarPhotosView")->findChild<QObject*>(QStringLiteral("ignoreListSheet"));
    ASSERT_NE(sheet, nullptr);
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        SCOPED_TRACE(key == Qt::Key_Escape ? "Escape" : "Return");
        shownPage->setShowsIgnoreList(true);
        ASSERT_TRUE(waitUntil([&] { return sheet->property("opened").toBool(); }));
        // Nothing is ignored, so "Clear Ignore List" is off: Tab comes round to "Done" alone.
        for (int n = 0; n < 3; ++n) {
            QTest::keyClick(window, Qt::Key_Tab);
            QCoreApplication::processEvents();
            EXPECT_EQ(window->activeFocusItem(), item("doneButton")) << n;
        }
        EXPECT_TRUE(keyboardOutlined(item("doneButton")));
        QTest::keyClick(window, key);
        EXPECT_TRUE(waitUntil([&] { return !sheet->property("visible").toBool(); }));
        // The key must clear the model's flag too, not just hide the sheet, or page and model
        // would disagree on whether it is open.
        EXPECT_FALSE(shownPage->showsIgnoreList());
    }
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(SimilarPhotosPageViewTest, TheSplitSizesItsListAndShowsNoSetsWhereTheFilterLeavesNone)
{
    ASSERT_NO_FATAL_FAILURE(load());
    ASSERT_NO_FATAL_FAILURE(showScan({set(QStringLiteral("a"), 3, 600), set(QStringLiteral("b"), 2, 600)}));
    QQuickItem* split = shownItem("resultsSplit");
    QQuickItem* column = shownItem("setListColumn");
    ASSERT_NE(split, nullptr);
    ASSERT_NE(column, nullptr);
    // The split is the window less 40 points either side.
    for (const auto& [container, list] : {std::pair{700.0, 230.0}, std::pair{850.0, 255.0}}) {
        // 780 points of window give a split of 700 and 930 give 850. The list takes 30 percent of
        // the wider one, 255, but keeps 230 in the narrower, where 30 percent would be just 210.
        window->setWidth(int(container) + 80);
        EXPECT_TRUE(waitUntil([&] { return split->width() == container; })) << split->width();
        EXPECT_EQ(column->width(), list) << container;
    }
    EXPECT_NE(shownItem("setDetail"), nullptr);

    // The filter is set on the page in the window; the harness's own page would not change what is
    // shown.
    shownPage->setSetFilter(Filter::bursts);
    EXPECT_TRUE(shows(QStringLiteral("No sets here"))) << shownTexts();
    EXPECT_TRUE(shows(QStringLiteral("Pick another filter to see more photos."))) << shownTexts();
    // The count of what was found stays, so the empty list reads as a matter of the filter and not
    // of the scan.
    EXPECT_TRUE(shows(QStringLiteral("5 photos in 2 sets"))) << shownTexts();
    EXPECT_TRUE(warnings_.text().empty()) << warnings_.text();
}

// A page opened again on results whose chosen set lies far down its list shows that set's row.
TEST_F(SimilarPhotosPageViewTest, TheListOpensWithTheShownSetsRowInView)
{
    // Forty sets, "s00" to "s39", are more than the list can show at once, so the last row is out
    // of view unless the list scrolls to it.
    std::vector<SimilarPhotoGroup> sets;
    for (int n = 0; n < 40; ++n)
        sets.push_back(set(QStringLiteral("s%1").arg(n, 2, 10, QLatin1Char('0')), 2, 600));
    ASSERT_NO_FATAL_FAILURE(showScan(sets));
    const QString last = page->visibleSets()
                             ->data(page->visibleSets()->index(39), int(SimilarPhotoGroupListModel::Role::groupId))
                             .toString();
    // The id is read from the last row and not assumed, since the order of the rows is the view
    // model's. It is chosen before the page is loaded, because the opening position is what is
    // tested.
    viewModel->setSelectedGroupIdentifierText(last);
    ASSERT_EQ(page->shownSetRow(), 39);
    ASSERT_NO_FATAL_FAILURE(load());
    QQuickItem* list = shownItem("setList");
    ASSERT_NE(list, nullptr);
    const auto rowInView = [&] {
        // A list makes items only for rows near its view, so a missing row counts as out of view.
        // The row must fit wholly: its top edge not above the list and its bottom edge not below
        // it.
        const QQuickItem* row = item(QStringLiteral("setRow-") + last);
        if (!row || !row->isVisible())
            return false;
        const QRectF inList = row->mapRectToItem(list, QRectF(0, 0, row->width(), row->height()));
        return inList.top() >= 0 && inList.bottom() <= list->height();
    };
    QSignalSpy frames(window, &QQuickWindow::frameSwapped);
    ASSERT_TRUE(waitUntil([&] {
        // A window with nothing to redraw may swap no frames, so each poll asks for one. After
        // twelve the position must have settled, as the row is checked once and not waited for.
        window->update();
        return frames.size() >= 12;
    }));
    EXPECT_TRUE(rowInView()) << "list at " << list->property("contentY").toDouble();
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(SimilarPhotosPageViewTest, TheLibraryNoteAndTheSafetyAlertShowOverThePage)
{
    // Changed before the scan on the library object the environment shares. Both answers are
    // denied, so it makes no difference whether the scan asks for access.
    library->status = PhotoLibraryAuthorizationStatus::denied;
    library->statusAfterRequest = PhotoLibraryAuthorizationStatus::denied;
    ASSERT_NO_FATAL_FAILURE(load());
    ASSERT_NO_FATAL_FAILURE(showScan({set(QStringLiteral("a"), 3, 600)}));
    QQuickItem* note = shownItem("photosLibraryNote");
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(shows(viewModel->photosLibraryNote().value_or(QString()))) << shownTexts();
    // It stays on the idle page, until the view model clears it.
    viewModel->startOver();
    EXPECT_TRUE(shows(QStringLiteral("Scan for similar photos"))) << shownTexts();
    // The same item is checked, and not one looked up again, so the note must survive the change
    // from the results to the idle page.
    EXPECT_TRUE(isShown(note));

    viewModel->setSafetyMessageText(QStringLiteral("One or more images changed after the scan."));
    QObject* alert = window->findChild<QObject*>(QStringLiteral("safetyAlert"));
    ASSERT_NE(alert, nullptr);
    ASSERT_TRUE(waitUntil([&] { return alert->property("opened").toBool(); }));
    EXPECT_EQ(alert->property("title").toString(), QStringLiteral("Photos changed after scanning"));
    QMetaObject::invokeMethod(alert, "close");
    // Closing the alert has to clear the message in the view model.
    EXPECT_TRUE(waitUntil([&] { return !viewModel->hasSafetyMessage(); }));
    EXPECT_TRUE(warnings_.text().empty()) << warnings_.text();
}

} // namespace
} // namespace corvane
