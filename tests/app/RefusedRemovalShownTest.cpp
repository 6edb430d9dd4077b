/*
 * Checks that four tool pages tell the user why a removal was refused when it cannot be recorded.
 * Each run plants its items in a test home, brings a view model to its loaded state, ticks one
 * item, asks for its removal and returns the text the page then shows. It also checks that the
 * item is still on disk. Three runs meet the refusal through the installed journal, while the
 * Duplicates run throws the same error from its own remover. The test at the end expects the same
 * sentence from all of them.
 */
#include "access/AuthorizedScanRootBuiltIns.h"
#include "cleanup/removal/HostRemoval.h"
#include "cleanup/removal/RemovalTarget.h"
#include "cleanup/removal/RemovalsUnrecordableError.h"
#include "cleanup/removal/UnavailableRemovalJournal.h"
#include "cleanup/removal/UserSelectedFileTrashService.h"
#include "platform/concurrency/BackgroundPool.h"
#include "platform/concurrency/ManualClock.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/fs/ItemAttributes.h"
#include "support/FutureWait.h"
#include "support/HomeFixture.h"
#include "support/TemporaryDirectory.h"
#include "support/WaitUntil.h"
#include "tools/aiclutter/AIClutterItem.h"
#include "tools/aiclutter/AIClutterViewModel.h"
#include "tools/aiclutter/view/AIClutterPageModel.h"
#include "tools/duplicates/DuplicateFinderFixture.h"
#include "tools/duplicates/DuplicateTestSupport.h"
#include "tools/duplicates/view/DuplicateFinderPageModel.h"
#include "tools/junk/JunkCleanFixture.h"
#include "tools/junk/JunkCleanupViewModel.h"
#include "tools/junk/view/JunkCleanupPageModel.h"
#include "tools/screenshots/ScreenshotScanFixture.h"
#include "tools/screenshots/view/ScreenshotFinderPageModel.h"
#include "tools/screenshots/view/ScreenshotFinderViewModel.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <sys/stat.h>

namespace corvane {
namespace {

using test::waitUntil;

// Used for the journal, for the error thrown in the Duplicates run and for the expected sentence,
// so one comparison serves every page.
const QString databaseReason = QStringLiteral("Opening the database failed: database or disk is full.");

FileIdentity identityOfItem(const QString& path)
{
    ItemAttributes attributes;
    // A fatal assertion is allowed only in functions returning void, so a failure is recorded here
    // and the function goes on with whatever the attributes hold.
    EXPECT_EQ(readItemAttributes(QFile::encodeName(path).constData(), &attributes), 0) << path.toStdString();
    return attributes.identity;
}

// AI Clutter over one cache file, removed through the host's removal.
QString aiClutterShown()
{
    test::HomeFixture home;
    const QString cache = home.addFile(QStringLiteral("Library/Caches/claude-cli-nodejs/blob.bin"), "cached");
    AIClutterItem item;
    item.id = aiClutterItemIdentifier(AITool::claudeCode, AIClutterKind::caches, QStringLiteral("blob"));
    item.tool = AITool::claudeCode;
    item.kind = AIClutterKind::caches;
    item.title = QStringLiteral("blob");
    // A size set for the item, not measured: the file itself holds six bytes.
    item.bytes = 4096;
    item.urls = {cache};
    // Read from the planted file, so the item refers to what is really on disk.
    item.locationIdentities = {identityOfItem(cache)};

    AIClutterViewModel::Environment environment;
    environment.home = home.homePath();
    environment.openTools = [] { return QSet<AITool>{}; };
    // The scan returns the prepared item at once and captures it by value, so it does not depend
    // on the local variable.
    environment.runScan = [item](const AIClutterScanner&, const AIClutterScanner::Progress&, std::stop_token) {
        return QList<AIClutterItem>{item};
    };
    environment.reopenApplications = [](const QList<QUrl>&) {};
    environment.runningApplications = [] { return RunningApplicationInstances{}; };
    AIClutterCleaner cleaner;
    cleaner.home = home.homePath();
    // This is the part under test: the real removal through the host, which consults the journal.
    // The environment's other functions give fixed answers.
    cleaner.remove = AIClutterCleaner::fileManagerRemove(makeHomeTrash());
    cleaner.freeSpace = [](const QString&) { return std::optional<qint64>(500); };
    environment.cleaner = cleaner;
    AIClutterViewModel viewModel(environment);
    // Declared after the view model it points to, so it is destroyed first.
    AIClutterPageModel page;
    page.setViewModel(&viewModel);

    viewModel.scan();
    EXPECT_TRUE(waitUntil([&] { return viewModel.stateCase() == AIClutterViewModel::State::Ready; }));
    // Toggling an item that the scan had already ticked would untick it, and nothing would then be
    // removed.
    if (!viewModel.selected().contains(item.id))
        viewModel.toggle(item.id);
    // The clean finishes through the event loop, so the loop has to run while the test waits for
    // it.
    EXPECT_TRUE(test::finishesThroughEventLoop(viewModel.clean(LFRemovalMethod::moveToTrash)));
    // A refused removal still ends as Completed, so the reason has to be read from the receipt and
    // not from an error state.
    EXPECT_EQ(viewModel.stateCase(), AIClutterViewModel::State::Completed);
    EXPECT_TRUE(QFile::exists(cache));
    return page.receiptDetail();
}

// System Junk over one old entry of the Trash, deleted by the junk service's own removal.
QString systemJunkShown()
{
    test::JunkCleanFixture fixture;
    fixture.oldFile(fixture.home.homePath() + QStringLiteral("/.local/share/Trash/files/old folder/part.bin"));
    QSet<QString> seen;
    qint64 inspected = 0;
    // The service lists the Trash itself, so the item is one it produced and not one built by
    // hand. constFirst needs a non-empty list, so the planted entry has to be found.
    const JunkCleanupItem entry =
        fixture.service()
            .trashItems(fixture.home.homePath() + QStringLiteral("/.local/share/Trash/files"), seen, inspected)
            .constFirst();
    test::TemporaryDirectory folder;
    // The settings file lies in a temporary folder, so the run neither reads nor changes anyone's
    // real settings.
    UserDefaults defaults(folder.filePath(QStringLiteral("defaults.plist")));

    JunkCleanupViewModel::Environment environment;
    environment.defaults = &defaults;
    environment.diskWork = &fixture.coordinator;
    environment.scan = [entry](const std::optional<QString>&, const JunkCleanupService::ScanProgressHandler&,
                               std::stop_token) {
        JunkCleanupScanResult result;
        // The count and the bytes are filled in to agree with the single entry in the list.
        result.items = {entry};
        result.itemCount = 1;
        result.reclaimableBytes = entry.allocatedSize;
        return result;
    };
    // Unlike the scan, this calls the real service, which must meet the refusal by itself.
    environment.clean = [&fixture](const QList<JunkCleanupItem>& items,
                                   const JunkCleanupService::CleanProgressHandler& progress,
                                   std::stop_token stop) { return fixture.service().clean(items, progress, stop); };
    environment.runningApplications = [] { return RunningApplicationInstances{}; };
    environment.reopenApplications = [](const QList<QUrl>&) {};
    environment.ownBundleIdentifier = QStringLiteral("app.corvane.Corvane");
    JunkCleanupViewModel viewModel(environment);
    JunkCleanupPageModel page;
    page.setViewModel(&viewModel);

    viewModel.startScan();
    EXPECT_TRUE(waitUntil([&] { return viewModel.stateCase() == JunkCleanupViewModel::State::ready; }));
    if (!viewModel.selectedItemIdentifiers().contains(entry.id))
        viewModel.toggleItem(entry.id);
    viewModel.clean({entry});
    EXPECT_TRUE(waitUntil([&] { return viewModel.stateCase() == JunkCleanupViewModel::State::completed; }));
    // The entry is the folder, so its inner file is checked: a folder emptied but left standing
    // would fail.
    EXPECT_TRUE(QFile::exists(entry.url + QStringLiteral("/part.bin")));
    // The property is looked up by name at run time. A renamed property would give an empty string
    // here and fail the caller's check, not the build.
    return page.property("doneDetail").toString();
}

// Duplicates over two copies of a file, the ticked one moved by a remover whose Trash refuses.
class DuplicatesRun : protected test::DuplicateFinderHarness {
public:
    // Skips scanning by loading a ready group into the model, ticks the Desktop copy and leaves
    // the Music copy unticked, as the one to keep.
    QString shown()
    {
        const QByteArray contents = "the same song";
        dir.writeFile(QStringLiteral("home/Music/a.mp3"), contents);
        dir.writeFile(QStringLiteral("home/Desktop/a.mp3"), contents);
        // The qualifier is needed: the local variable already hides the method of the same name
        // within its own initializer.
        DuplicateFinderViewModel::Environment environment = this->environment();
        environment.makeRemover = [](bool allowsFolders) -> DuplicateRemovalServices::Remover {
            // Both the move and the permanent deletion throw before touching anything. The move's
            // return type is spelled out because a lambda that only throws would be deduced to
            // return void.
            auto service = std::make_shared<UserSelectedFileTrashService>(
                [](const RemovalTarget&) -> std::optional<QString> { throw RemovalsUnrecordableError(databaseReason); },
                [](const RemovalTarget&) { throw RemovalsUnrecordableError(databaseReason); }, allowsFolders);
            // The shared pointer is captured by value, which keeps the service alive for as long
            // as the remover is.
            return [service](const QList<UserSelectedFileItem>& items, const QList<AuthorizedScanRoot>& roots,
                             RemovalMode mode) { return service->remove(items, roots, mode); };
        };
        // Size, colon and hash of the contents: the 13 bytes here give a key starting with 13: and
        // then the SHA-256 text.
        const QString key = QString::number(contents.size()) + u':' + test::sha256Text(contents);
        auto model =
            loadedWith({test::duplicateGroup(
                           key, {copyAt(QStringLiteral("Music/a.mp3")), copyAt(QStringLiteral("Desktop/a.mp3"))})},
                       std::move(environment));
        DuplicateFinderPageModel page;
        page.setViewModel(model.get());
        model->toggleItem(home + QStringLiteral("/Desktop/a.mp3"), model->groups()[0].id);
        // Confirms that the toggle hit the item, since an identifier that matched nothing would
        // leave no removal to refuse.
        EXPECT_EQ(model->selectedItemCount(), 1);
        EXPECT_TRUE(test::finishesThroughEventLoop(model->removeSelected(false)));
        EXPECT_TRUE(QFile::exists(home + QStringLiteral("/Desktop/a.mp3")));
        return page.property("doneDetail").toString();
    }

private:
    // Describes a planted copy with the values the disk reports for it, so the file has to be
    // written before this is called.
    DuplicateFileItem copyAt(const QString& relative) const
    {
        const QString path = home + u'/' + relative;
        struct stat info {};
        EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
        // st_blocks counts units of 512 bytes, so 8 blocks are 4096 bytes allocated, even though
        // the logical size is only 13.
        DuplicateFileItem item = test::duplicateCopy(path, static_cast<qint64>(info.st_blocks) * 512);
        item.logicalSize = info.st_size;
        item.relativePath = relative;
        item.authorizedRootIdentifier = personalFilesRootID;
        // Nanoseconds are kept beside the seconds, so the time is not rounded.
        item.modificationDate = FileTimestamp{info.st_mtim.tv_sec, static_cast<qint32>(info.st_mtim.tv_nsec)};
        item.volumeIdentifier = QString::number(info.st_dev);
        item.fileResourceIdentifier = QString::number(info.st_ino);
        item.linkCount = static_cast<quint32>(info.st_nlink);
        return item;
    }
};

// Screenshots over one capture on the Desktop, moved by the host's Trash move.
class ScreenshotsRun : protected test::ScreenshotScanTest {
public:
    // The scan moment's sleep on the clock ends before the clock goes.
    ~ScreenshotsRun() override { corvane::backgroundPool().waitForDone(); }

    QString shown()
    {
        const QString capture = home.addFile(QStringLiteral("Desktop/capture 1.png"), QByteArray(4096, 'a'));
        ScreenshotFinderEnvironment environment;
        environment.clock = &clock;
        ScreenshotFinderViewModel model(makeService(), nullptr, environment);
        ScreenshotFinderPageModel page;
        page.setViewModel(&model);
        const QUuid rootID = QUuid::createUuid();
        model.startScan({makeBuiltInScanRoot(rootID, QStringLiteral("Home"), home.homePath(), test::fixedNow)});
        EXPECT_TRUE(waitUntil([&] { return model.phase() == ScreenshotFinderViewModel::Phase::loaded; }));
        EXPECT_EQ(model.items().size(), 1);
        // An item is identified by its root's identifier and relative path, joined by a colon. Qt
        // writes UUIDs in lower case, so the text is raised to upper case to match; otherwise the
        // selection would name no item.
        model.setSelection({rootID.toString(QUuid::WithoutBraces).toUpper() + QStringLiteral(":Desktop/capture 1.png")},
                           true);
        model.removeSelected(false);
        // Waits for the move to end in whichever phase follows, so the text returned below is what
        // decides the test.
        EXPECT_TRUE(waitUntil([&] { return model.phase() != ScreenshotFinderViewModel::Phase::moving; }));
        EXPECT_TRUE(QFile::exists(capture));
        return page.doneDetail();
    }

private:
    // GoogleTest leaves this pure virtual. The empty body lets the fixture be created as an
    // ordinary object, outside a test of its own.
    void TestBody() override {}
    ManualClock clock;
};

// Each page whose removal nothing can record shows why, in the words of the refusal, on the
// page that asked; the items stay where they were.
TEST(RefusedRemovalShown, EachPageShowsTheRefusalsSentence)
{
    struct Page {
        const char* name;
        std::function<QString()> shown; // runs the page's removal; what the page then shows
    };
    const Page pages[] = {
        {"AI Clutter", aiClutterShown},
        {"System Junk", systemJunkShown},
        {"Duplicates", [] { return DuplicatesRun().shown(); }},
        {"Screenshots", [] { return ScreenshotsRun().shown(); }},
    };
    installRemovalJournal(std::make_shared<UnavailableRemovalJournal>(databaseReason));
    struct Uninstall {
        ~Uninstall()
        {
            // Background work is finished before the journal goes, so no removal still running can
            // find it gone halfway.
            corvane::backgroundPool().waitForDone();
            installRemovalJournal(nullptr);
        }
    } uninstall;
    const QString sentence = RemovalsUnrecordableError(databaseReason).description();

    for (const Page& page : pages) {
        SCOPED_TRACE(page.name);
        const QString shown = page.shown();
        // The page may put other words around the sentence, so it is searched for and not compared
        // with the whole text.
        EXPECT_TRUE(shown.contains(sentence)) << shown.toStdString();
        // Said once, however many items it stopped.
        EXPECT_EQ(shown.count(sentence), 1) << shown.toStdString();
    }
}

} // namespace
} // namespace corvane
