/*
 * Confirms a removal on four tool pages and records what the action bar shows while that removal
 * is still under way. A scenario sets up a small result, ticks something in it, starts the
 * removal, copies the bar into a ShownActionBar, and afterwards waits until the model has left its
 * removing state. The copy has to come before the removal is let go, or the bar could already show
 * the state after it. Two scenarios hold a background worker at a gate of their own, one relies on
 * its fixture to hold the removal, and one reads the bar straight after the confirmation. The test
 * at the end runs them in turn and compares the copies with the expected texts.
 */
#include "access/AuthorizedScanRootBuiltIns.h"
#include "cleanup/removal/RemovalTarget.h"
#include "cleanup/removal/UserSelectedFileTrashService.h"
#include "disk/DiskWorkCoordinator.h"
#include "platform/concurrency/BackgroundPool.h"
#include "platform/concurrency/ManualClock.h"
#include "platform/foundation/UserDefaults.h"
#include "storage/fingerprints/ContentFingerprintCache.h"
#include "storage/owned/PerformanceCacheActivityCenter.h"
#include "support/FakePhotoLibrary.h"
#include "support/Gate.h"
#include "support/TemporaryDirectory.h"
#include "support/TestConstants.h"
#include "support/WaitUntil.h"
#include "tools/duplicates/DuplicateFinderFixture.h"
#include "tools/duplicates/DuplicateTestSupport.h"
#include "tools/duplicates/view/DuplicateFinderPageModel.h"
#include "tools/largefiles/view/LargeOldFilesResultsModel.h"
#include "tools/largefiles/view/LargeOldResultsFixture.h"
#include "tools/photos/SimilarPhotosViewModel.h"
#include "tools/photos/view/SimilarPhotosPageModel.h"
#include "tools/screenshots/ScreenshotScanFixture.h"
#include "tools/screenshots/view/ScreenshotFinderPageModel.h"
#include "tools/screenshots/view/ScreenshotFinderViewModel.h"
#include "ui/remove/LFRemovePresentation.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace corvane {
namespace {

using test::waitUntil;

// What a page's action bar shows: the remove button's title and whether it takes a click, and
// the line under what is ticked.
struct ShownActionBar {
    QString button;
    bool enabled = false;
    // The pages name this line differently: it comes from actionNext() on Similar Photos and
    // Duplicates, hint() on Large & Old Files and selectionHint() on Screenshots.
    QString footer;
};

// Similar Photos over two sets of photo files whose fresh check waits at a gate, as a real one
// takes its time over every ticked photo and every keeper.
class PhotosRemovalHeld {
public:
    // The gate opens before the wait for the pool. If confirmed() ended early, a worker could
    // still be held in checking.wait(), and waitForDone() would not return. The wait also ends the
    // pool's work before the members that the callbacks reach through this are destroyed.
    ~PhotosRemovalHeld()
    {
        checking.open();
        corvane::backgroundPool().waitForDone();
    }

    // The model is declared before the page that gets its address, so the page is destroyed first.
    ShownActionBar confirmed()
    {
        SimilarPhotosViewModel::Environment environment;
        // The one blank candidate carries no data. What the scan finds comes from detect alone,
        // which ignores the candidates it is given.
        environment.scan.prepare = [](const QList<AuthorizedScanRoot>&,
                                      const PhotoCandidatePreparationService::ProgressHandler&,
                                      const std::stop_token&) {
            PhotoCandidatePreparationService::Preparation prepared;
            prepared.candidates.resize(1);
            return prepared;
        };
        // Captures this and not a copy of found, because found is filled further down, just before
        // the scan starts.
        environment.scan.detect = [this](std::vector<SimilarPhotosService::CandidatePhoto>, int,
                                         const SimilarPhotosService::ProgressHandler&,
                                         const std::stop_token&) { return found; };
        environment.scan.stopAccess = [](const std::vector<ResolvedScanRoot>&) {};
        environment.scan.library = std::make_shared<test::FakePhotoLibrary>();
        environment.scan.featurePrinting = std::make_shared<test::FakeFeaturePrinting>();
        environment.fingerprintCache = cache.get();
        // Holds the checking thread until the gate opens. The gate is opened by the thread that
        // calls confirm(), so the check has to run on another one or confirm() would be stuck
        // here.
        environment.removal.checkFile = [this](const PhotoItem& photo) {
            checking.wait();
            // The number hashed from the id is the same whenever the same photo is checked, and
            // differs between photos unless two hashes collide. The size is the one the photo was
            // found with.
            return std::make_optional(
                SimilarPhotosService::CheckedFile{1, quint64(qHash(photo.id)), photo.fileSize, {}});
        };
        // Hands back a default result and touches no file, so the removal can come to its end
        // while the photos stay on disk.
        environment.removal.removeFiles = [](const QList<UserSelectedFileItem>&, const QList<AuthorizedScanRoot>&,
                                             RemovalMode) { return UserSelectedFileTrashResult{}; };
        environment.diskWork = &diskWork;
        environment.activityCenter = &center;
        environment.defaults = &defaults;
        environment.now = [] { return test::fixedNow; };
        found = {set(QStringLiteral("a"), 3), set(QStringLiteral("b"), 2)};

        SimilarPhotosViewModel model(nullptr, nullptr, std::move(environment));
        SimilarPhotosPageModel page;
        page.setViewModel(&model);
        page.setAuthorizedRoots({root});
        page.startScan();
        EXPECT_TRUE(waitUntil([&] { return model.phase() == SimilarPhotosViewModel::Phase::loaded; }));
        // Three ticks out of five photos fit one keeper left in each group: (3 - 1) + (2 - 1) = 3.
        model.applySelectionPolicy(SimilarPhotosViewModel::SelectionPolicy::smartly);
        EXPECT_EQ(page.tickedCount(), 3);

        page.presentRemoval();
        // A missing dialog is recorded as a failure here and stepped over by the condition below.
        // ASSERT_NE would not compile in this method, since it returns without a value.
        EXPECT_NE(page.presentation()->dialog(), nullptr);
        if (page.presentation()->dialog())
            page.presentation()->dialog()->confirm();
        // All three values are asked of the page while the check is still held, and kept in a
        // local so that opening the gate cannot change them.
        const ShownActionBar shown{page.removeButtonTitle(), page.removalAllowed(), page.actionNext()};
        checking.open();
        // Model and page are locals, so the method stays here until the removal has ended and no
        // longer needs them.
        EXPECT_TRUE(waitUntil([&] { return model.phase() != SimilarPhotosViewModel::Phase::executing; }));
        return shown;
    }

private:
    // Writes count small files and returns the group that describes them. The sizes in the items
    // are made up and do not match the 16 bytes on disk: for "a" and 3, the items a-1.jpg to
    // a-3.jpg claim 1, 2 and 3 million bytes.
    SimilarPhotoGroup set(const QString& id, int count)
    {
        SimilarPhotoGroup group;
        group.id = id;
        group.similarityScorePercentage = 90;
        // Counting from 1 keeps the first claimed size from being 0.
        for (int index = 1; index <= count; ++index) {
            const QString name = id + u'-' + QString::number(index) + QStringLiteral(".jpg");
            const QString path = folder + u'/' + name;
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            // The file is closed, and its buffer written out, when it goes out of scope at the end
            // of this pass.
            file.write(QByteArray(16, 'x'));
            PhotoItem photo;
            photo.id = name;
            photo.url = QUrl::fromLocalFile(path);
            photo.displayName = name;
            photo.relativePath = name;
            // The same root is handed to the page in confirmed(), so the photos belong to a folder
            // the page was given.
            photo.authorizedRootIdentifier = root.id;
            photo.fileSize = 1'000'000 * index;
            photo.allocatedSize = photo.fileSize;
            photo.width = 4000;
            photo.height = 3000;
            photo.megapixels = 12;
            group.items.push_back(photo);
        }
        return group;
    }

    // Declared first, so it outlives the worker that waits at it.
    test::Gate checking;
    // The order matters: folder is made inside dir, root is built from folder, and defaults takes
    // its path from dir.
    test::TemporaryDirectory dir;
    const QString folder = dir.makeDirectory(QStringLiteral("Pictures"));
    const AuthorizedScanRoot root =
        makeBuiltInScanRoot(QUuid::createUuid(), QStringLiteral("Pictures"), folder, test::fixedNow);
    // Read by the detect callback during the scan, so it is filled before startScan() and left
    // alone afterwards.
    std::vector<SimilarPhotoGroup> found;
    UserDefaults defaults{dir.filePath(QStringLiteral("defaults.plist"))};
    PerformanceCacheActivityCenter center;
    DiskWorkCoordinator diskWork;
    std::unique_ptr<ContentFingerprintCache> cache = ContentFingerprintCache::inMemory();
};

// Duplicates over two copies of a song, the ticked one removed by a remover that takes nothing.
class DuplicatesRemovalHeld : protected test::DuplicateFinderHarness {
public:
    // No gate holds this removal. The bar is read directly after confirm() returns; a wait or a
    // turn of the event loop in between could let the removal finish first.
    ShownActionBar confirmed()
    {
        // The harness supplies the rest of the environment, and the remover alone is replaced.
        // this-> is needed because the local variable hides the method of the same name, even in
        // its own initialiser.
        DuplicateFinderViewModel::Environment environment = this->environment();
        environment.makeRemover = [](bool) -> DuplicateRemovalServices::Remover {
            return [](const QList<UserSelectedFileItem>&, const QList<AuthorizedScanRoot>&, RemovalMode) {
                return UserSelectedFileTrashResult{};
            };
        };
        // The environment is moved into the model here, so a later change to the local would not
        // reach it.
        auto model = loadedWith({test::duplicateGroup(QStringLiteral("12:song"),
                                                      {test::duplicateCopy(home + QStringLiteral("/Music/a.mp3")),
                                                       test::duplicateCopy(home + QStringLiteral("/Desktop/a.mp3"))})},
                                std::move(environment));
        DuplicateFinderPageModel page;
        page.setViewModel(model.get());
        model->toggleItem(home + QStringLiteral("/Desktop/a.mp3"), model->groups()[0].id);
        EXPECT_EQ(page.tickedCount(), 1);

        page.requestRemoval();
        EXPECT_NE(page.removal()->dialog(), nullptr);
        if (page.removal()->dialog())
            page.removal()->dialog()->confirm();
        const ShownActionBar shown{page.removeButtonTitle(), page.removalAllowed(), page.actionNext()};
        // Keeps model and page alive until the removal has ended, as both are destroyed on return.
        EXPECT_TRUE(waitUntil([&] { return model->phase() != DuplicateFinderViewModel::Phase::executing; }));
        return shown;
    }
};

// Large & Old Files over one old film, its removal held by the Trash.
ShownActionBar largeOldFilesConfirmed()
{
    test::LargeOldResultsFixture fixture;
    // The id "old" is the one clickTile() is given below.
    fixture.load({test::openedDaysAgo(QStringLiteral("old"), 900)});
    LargeOldFilesResultsModel results;
    results.setViewModel(fixture.model.get());
    results.clickTile(QStringLiteral("old"), false);
    EXPECT_EQ(results.tickedCount(), 1);

    // The fixture starts the removal itself, without a dialog. letRemovalEnd() has to follow the
    // reading of the bar, or the wait below would run out.
    fixture.startHeldRemoval();
    const ShownActionBar shown{results.removeTitle(), results.removalAllowed(), results.hint()};
    fixture.letRemovalEnd();
    EXPECT_TRUE(waitUntil([&] { return !fixture.model->isMovingToTrash(); }));
    return shown;
}

// Screenshots over one capture on the Desktop, moved by a Trash that holds it at a gate and then
// keeps it where it is.
class ScreenshotsRemovalHeld : protected test::ScreenshotScanTest {
public:
    // Opens the gate first for the same reason as PhotosRemovalHeld does: a worker held in
    // moveToTrash would keep waitForDone() from returning. The base class, with the home folder in
    // it, is destroyed after this body has run.
    ~ScreenshotsRemovalHeld() override
    {
        moving.open();
        corvane::backgroundPool().waitForDone();
    }

    ShownActionBar confirmed()
    {
        home.addFile(QStringLiteral("Desktop/capture 1.png"), QByteArray(4096, 'a'));
        ScreenshotFinderEnvironment environment;
        environment.clock = &clock;
        environment.moveToTrash = [this](const RemovalTarget&) -> std::optional<QString> {
            moving.wait();
            return std::nullopt;
        };
        ScreenshotFinderViewModel model(makeService(), nullptr, environment);
        ScreenshotFinderPageModel page;
        page.setViewModel(&model);
        const QUuid rootID = QUuid::createUuid();
        model.startScan({makeBuiltInScanRoot(rootID, QStringLiteral("Home"), home.homePath(), test::fixedNow)});
        EXPECT_TRUE(waitUntil([&] { return model.phase() == ScreenshotFinderViewModel::Phase::loaded; }));
        // A capture's id is its root's UUID without braces and in upper case, a colon, and the
        // path below the root. toString() writes lower case, hence toUpper(). An id that matched
        // nothing would show up in the count below.
        model.setSelection({rootID.toString(QUuid::WithoutBraces).toUpper() + QStringLiteral(":Desktop/capture 1.png")},
                           true);
        EXPECT_EQ(page.selectedCount(), 1);

        page.openRemoveDialog();
        EXPECT_NE(page.removal()->dialog(), nullptr);
        if (page.removal()->dialog())
            page.removal()->dialog()->confirm();
        // The page starts the removal on the next turn, once the dialog has closed.
        QCoreApplication::processEvents();
        // The move cannot have finished yet, because the gate is still closed.
        const ShownActionBar shown{page.removeButtonTitle(), page.removalAllowed(), page.selectionHint()};
        moving.open();
        EXPECT_TRUE(waitUntil([&] { return model.phase() != ScreenshotFinderViewModel::Phase::moving; }));
        return shown;
    }

private:
    // GoogleTest declares this pure virtual, so the class needs a body before it can be created by
    // hand. GoogleTest does not run this object, so SetUp() and TearDown() are not called for it
    // either.
    void TestBody() override {}
    // Declared first, so it outlives the worker that waits at it.
    test::Gate moving;
    // Never advanced here, so time stands still for the model.
    ManualClock clock;
};

// From the moment a removal is confirmed, before it reports how far it is, each page's remove
// button says it is removing and takes no click, and its action bar no longer asks for a choice.
TEST(RemovingStateShown, EachPageSaysItIsRemovingTheMomentItIsConfirmed)
{
    // Fixes the default locale, so the texts compared below do not depend on the machine's
    // settings. The checks that follow are EXPECT ones, so a failure does not skip the reset at
    // the end, which later tests in the same process need.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    struct Page {
        const char* name;
        std::function<ShownActionBar()> confirmed; // confirms the page's removal; its action bar then
        const char* footer;
    };
    // The temporary objects live until their return statement ends. For the two with a gate this
    // means that the pool is idle again before the next page starts.
    const Page pages[] = {
        {"Similar Photos", [] { return PhotosRemovalHeld().confirmed(); },
         "Removing the ticked photos\u2026 The results follow once they are gone."},
        {"Duplicates", [] { return DuplicatesRemovalHeld().confirmed(); },
         "Removing the ticked copies\u2026 The results follow once they are gone."},
        {"Large & Old Files", largeOldFilesConfirmed,
         "Removing the ticked files\u2026 The results follow once they are gone."},
        {"Screenshots", [] { return ScreenshotsRemovalHeld().confirmed(); },
         "Removing the ticked screenshots\u2026 The results follow once they are gone."},
    };
    for (const Page& page : pages) {
        // Names the page in failures raised inside confirmed() too, not just in those of the three
        // checks below.
        SCOPED_TRACE(page.name);
        const ShownActionBar shown = page.confirmed();
        // toStdString() gives UTF-8. The title ends in the single character U+2026, so three full
        // stops would not match.
        EXPECT_EQ(shown.button.toStdString(), "Removing\u2026");
        EXPECT_FALSE(shown.enabled);
        EXPECT_EQ(shown.footer.toStdString(), page.footer);
    }
    QLocale::setDefault(QLocale::system());
}

} // namespace
} // namespace corvane
