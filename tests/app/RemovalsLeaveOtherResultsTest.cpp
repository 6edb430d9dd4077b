/*
 * Proves that when one tool removes files, the results other tools already hold drop those files
 * and what they counted for them. A SharedHome plants one set of files on disk, builds each view
 * model on first use and reconnects the removal announcements as it does. A Keeper reads one
 * tool's kept result, a Remover carries out one tool's removal, and a table pairs them for a
 * single parameterised test. Order matters: files are planted before the keeper scans, and the
 * keeper scans before the remover acts, because a model that exists is returned as it is and not
 * scanned again.
 */
#include "app/shell/RemovalAnnouncements.h"

#include "platform/concurrency/BackgroundPool.h"
#include "tools/aiclutter/AIClutterViewModel.h"
#include "tools/leftovers/AppLeftoversViewModel.h"
#include "tools/uninstaller/AppUninstallerViewModel.h"

#include "access/AuthorizedScanRoot.h"
#include "access/AuthorizedScanRootBuiltIns.h"
#include "cleanup/removal/RemovalTarget.h"
#include "cleanup/removal/UserSelectedFileTrashService.h"
#include "disk/DiskWorkCoordinator.h"
#include "disk/FallbackDirectoryReader.h"
#include "disk/FileTimestamp.h"
#include "platform/concurrency/ManualClock.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/PathText.h"
#include "platform/foundation/SystemLocations.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/fs/FreedesktopTrash.h"
#include "storage/LiveFileInventoryStore.h"
#include "storage/UnavailableFileInventoryStore.h"
#include "storage/fingerprints/ContentFingerprintCache.h"
#include "storage/owned/PerformanceCacheActivityCenter.h"
#include "support/FakeCodeSignatures.h"
#include "support/FakeMaintenanceHelperManager.h"
#include "support/FakePhotoLibrary.h"
#include "support/FutureWait.h"
#include "support/ParameterNames.h"
#include "support/SteppingClock.h"
#include "support/TemporaryDirectory.h"
#include "support/TestConstants.h"
#include "support/WaitUntil.h"
#include "tools/applications/ApplicationSizeCache.h"
#include "tools/applications/ApplicationTrashMover.h"
#include "tools/applications/InstalledApplicationMetadataResolver.h"
#include "tools/developercleanup/DeveloperCleanupPreferencesStore.h"
#include "tools/developercleanup/StagingDeveloperFolderCleanupService.h"
#include "tools/duplicates/DuplicateContentReader.h"
#include "tools/duplicates/DuplicateFinderFixture.h"
#include "tools/duplicates/DuplicateFinderViewModel.h"
#include "tools/duplicates/DuplicateRemovalVerification.h"
#include "tools/health/MacHealthModel.h"
#include "tools/health/StartupAuditService.h"
#include "tools/junk/JunkCleanFixture.h"
#include "tools/junk/JunkCleanupViewModel.h"
#include "tools/largefiles/LargeOldFilesViewModel.h"
#include "tools/largefiles/LocalLargeOldFileTrashService.h"
#include "tools/largefiles/PersonalLargeFileScanService.h"
#include "tools/largefiles/PersonalScanPathRules.h"
#include "tools/leftovers/LeftoverRemoval.h"
#include "tools/photos/PhotoCandidatePreparationService.h"
#include "tools/photos/PhotoItem.h"
#include "tools/photos/SimilarPhotoGroup.h"
#include "tools/photos/SimilarPhotosService.h"
#include "tools/photos/SimilarPhotosViewModel.h"
#include "tools/scanning/DeveloperCleanupBreakdown.h"
#include "tools/scanning/FakeScanService.h"
#include "tools/screenshots/view/FakeScreenshotScanner.h"
#include "tools/screenshots/view/ScreenshotFinderViewModel.h"
#include "tools/smartscan/SmartScanViewModel.h"
#include "tools/smartscan/chatmedia/ChatMediaAge.h"
#include "tools/smartscan/chatmedia/ChatMediaScanner.h"
#include "tools/smartscan/installers/InstallersViewModel.h"
#include "tools/smartscan/screens/SmartCleanConfirmation.h"
#include "tools/smartscan/screens/SmartCleanDeveloperStep.h"
#include "tools/startup/BackgroundItemRemoving.h"
#include "tools/startup/BackgroundItemsViewModel.h"
#include "tools/startup/LegacyBackgroundItemScanService.h"
#include "tools/startup/LegacyLoginItemScanService.h"
#include "tools/startup/LoginItemsViewModel.h"
#include "tools/veviroduz/view/SpaceMapRemovalFixture.h"
#include "tools/veviroduz/view/VevirOduzToolViewModel.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {
namespace {

using test::waitUntil;

constexpr qint64 largeFileSize = 60'000'000; // above what Large & Old Files lists

// Streams the whole file through SHA-256 and throws when it cannot be read, so a missing fixture
// stops the test instead of giving the digest of nothing. The large files are sparse and read as
// zeros, which is why the two copies share one digest.
QString digestOf(const QString& path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        throw std::runtime_error("could not read " + path.toStdString());
    return QString::fromLatin1(hash.result().toHex());
}

// A Mac-shaped home in which every tool's kept result can hold the same files: junk that System
// Junk and Smart Scan find with the real junk engine, and large personal files that Large & Old
// Files finds with its real scan, that Duplicates groups as the detector would and that the Space
// Map's map holds. The tools are made on first use and wired to one another as the window wires
// them; each removes through its own remover, into the home's Trash or a folder of the test.
class SharedHome {
public:
    // Plants what many pairs have in common. Files that would disturb other pairs, such as
    // leftovers, applications and launch agents, are planted on demand by the methods further
    // down, and those have to run before the tool that should find them scans.
    SharedHome()
    {
        // The order is relied on: the cache comes first and the log last. smartScanRemover reports
        // just the first one as taken, and systemJunkRemover picks its items by the first and the
        // last path.
        junkFiles = {junk.oldFile(QStringLiteral("Library/Caches/com.example.app/blob.cache"), 64 * 1024),
                     junk.oldFile(QStringLiteral("Library/Logs/example.log"), 32 * 1024)};
        // Found by both junk tools, ticked by neither.
        keptJunk = junk.home.addFile(junk.root(QStringLiteral("Library/Logs/system.log")), 16 * 1024,
                                     test::HomeFixture::Allocation::Real);
        // Backdated by hand, because this file is made with addFile and not with oldFile.
        junk.home.setModificationTime(keptJunk, test::JunkCleanFixture::oldDate());
        // Two copies of one large file and a large file of its own.
        largeCopy = sparseFile(QStringLiteral("Downloads/big.iso"));
        // The same name as the copy in Downloads, so both cannot go to one trash folder under
        // their own name; intoTestTrash() numbers what it moves for that reason.
        keptCopy = sparseFile(QStringLiteral("Movies/big.iso"));
        largeSingle = sparseFile(QStringLiteral("Movies/trip.mov"));
        // An AI app's cache, which System Junk and Smart Scan find as an application cache too.
        // Two files, so that System Junk finds the folder as one group.
        aiCache = junk.oldFile(QStringLiteral("Library/Caches/com.openai.chat/Cache.db"), 1'200'000);
        junk.oldFile(QStringLiteral("Library/Caches/com.openai.chat/Cache.db-wal"), 64 * 1024);
        // The folder is what the developer finding names and what the Space Map ticks. Its one
        // file gives the finding its size of 24 * 1024 = 24576 bytes.
        developerCache = junk.home.addDirectory(QStringLiteral("Projects/shop/build"));
        junk.home.addFile(QStringLiteral("Projects/shop/build/index"), 24 * 1024, test::HomeFixture::Allocation::Real);
        installer =
            junk.home.addFile(QStringLiteral("Downloads/Setup.dmg"), 48 * 1024, test::HomeFixture::Allocation::Real);
        screenshot = junk.home.addFile(QStringLiteral("Desktop/Screenshot 2026-12-01 at 10.00.00.png"), 96 * 1024,
                                       test::HomeFixture::Allocation::Real);
    }

    // Ends most of the models by hand while the coordinators, clocks and stores they point to are
    // still alive. Relying on member destruction alone would tie their safety to the order of the
    // declarations, which runs backwards at destruction. The junk and Smart Scan models are left
    // to that member destruction.
    ~SharedHome()
    {
        macHealthModel.reset();
        backgroundItemsModel.reset();
        loginItemsModel.reset();
        // Goes before scanModel, because the step holds a plain pointer to it.
        developerStepModel.reset();
        uninstallerModel.reset();
        appLeftoversModel.reset();
        spaceMapModel.reset();
        screenshotsModel.reset();
        similarPhotosModel.reset();
        installersModel.reset();
        aiClutterModel.reset();
        largeOldModel.reset();
        duplicatesModel.reset();
        // Drains background work that models may have started, then delivers the events it posted,
        // while the planted home and the temporary folders still exist. Member destruction removes
        // those afterwards.
        corvane::backgroundPool().waitForDone();
        QCoreApplication::processEvents();
    }

    QString home() const { return junk.home.homePath(); }
    // Gives the path below the fixture's root, the form in which the Space Map names its nodes;
    // relativeToHome() strips the home instead. With the root "/t/r", the path "/t/r/a/b" becomes
    // "a/b", the extra one dropping the slash. The path has to lie below the root, as nothing here
    // checks it.
    QString relative(const QString& path) const { return path.mid(junk.home.rootPath().size() + 1); }

    // System Junk and Smart Scan, over the real junk engine.

    JunkCleanupViewModel& systemJunk()
    {
        // The pattern that the tools below share: build once, wire, scan, and wait until the
        // result is there. Later calls return the same model with its kept result, which is the
        // point of the fixture, since a second scan would hide whether an announcement had
        // arrived.
        if (!junkModel) {
            JunkCleanupViewModel::Environment environment;
            environment.defaults = &defaults;
            environment.diskWork = &junk.coordinator;
            // Scan and clean go to the same fixture engine, so an item the scan returns is one the
            // clean can check again on disk.
            environment.scan = [this](const std::optional<QString>& owner,
                                      const JunkCleanupService::ScanProgressHandler& progress,
                                      std::stop_token stop) { return junk.service().scan(owner, progress, stop); };
            environment.clean = [this](const QList<JunkCleanupItem>& items,
                                       const JunkCleanupService::CleanProgressHandler& progress,
                                       std::stop_token stop) { return junk.service().clean(items, progress, stop); };
            // An empty list of running applications, so what happens to run on the test machine
            // has no influence on the clean.
            environment.runningApplications = [] { return RunningApplicationInstances(); };
            environment.reopenApplications = [](const QList<QUrl>&) {};
            environment.ownBundleIdentifier = QStringLiteral("app.corvane.Corvane");
            junkModel = std::make_unique<JunkCleanupViewModel>(std::move(environment));
            // Connects the model before its scan starts, and reconnects the tools that were built
            // earlier so that they and this one hear of each other.
            wire();
            junkModel->startScan();
            // EXPECT and not ASSERT, because an ASSERT returns from the function without a value
            // and so does not compile in one that returns a reference.
            EXPECT_TRUE(waitUntil([&] { return junkModel->stateCase() == JunkCleanupViewModel::State::ready; }));
        }
        return *junkModel;
    }

    SmartScanViewModel& smartScan() { return smartScanShowing(Shows::report); }

    // The Developer Files page, over Smart Scan's single scan of the home: one finding whose part
    // is the developer cache folder.
    SmartScanViewModel& developerFiles() { return smartScanShowing(Shows::developerScan); }

    enum class Shows { report, developerScan };
    // The argument counts only while no model exists: whichever of smartScan() and
    // developerFiles() runs first in a home decides what the one model shows. A test that needs
    // the developer scan therefore has to ask for it before anything else asks for Smart Scan.
    SmartScanViewModel& smartScanShowing(Shows shows)
    {
        if (!scanModel) {
            SmartScanViewModel::Environment environment;
            environment.diskWork = &junk.coordinator;
            environment.paths = appPaths();
            environment.system = SystemLocations::underRoot(junk.home.rootPath());
            // Runs no modules at all. It keeps the generation of the scan that was started, which
            // completeUnifiedScan() below needs in order to hand in the report made here as the
            // outcome of that scan.
            environment.unifiedRun = [this](SmartScanViewModel&, const std::shared_ptr<ScanService>&,
                                            const QUuid& generation) { scanGeneration = generation; };
            environment.runningApplications = [] { return RunningApplicationInstances(); };
            // Cleans through the same engine that produced the report's junk items, without
            // progress reporting.
            environment.junkClean = [this](const QList<JunkCleanupItem>& items) {
                return junk.service().clean(items, {});
            };
            // Ignores the scan service it is handed and uses leftoverService(), so the removal
            // judges the places under the same view of installed software as the scan that found
            // them.
            environment.leftoverRemover = [this](const QList<OwnedApplicationItem>& items,
                                                 const QList<AppLeftoverFinding>& findings, RemovalMode mode,
                                                 const ApplicationLeftoverScanService&, const QString& libraryRoot,
                                                 std::stop_token stop) {
                LeftoverRemovalEnvironment removal;
                // The same coordinator that App Leftovers uses, so the two tools that remove
                // leftovers take turns on one disk queue.
                removal.diskWork = &leftoversDiskWork;
                return removeAppLeftovers(items, findings, mode, leftoverService(), libraryRoot, std::move(stop),
                                          removal);
            };
            scanModel = std::make_unique<SmartScanViewModel>(
                nullptr, AuthorizedRootStore(defaults),
                std::make_shared<UnavailableFileInventoryStore>(QStringLiteral("test")), std::move(environment));
            wire();
            // The unified scan's junk module, the real engine's result, with the findings made of it.
            const JunkCleanupScanResult found = junk.service().scan(std::nullopt, {});
            QList<ScanFinding> findings = scanModel->junkFindings(found);
            SmartScanReport report;
            // Its look for what can go to the Trash, whose installer finds are those the Installers
            // page lists: one finding covers the finds of its rule.
            for (const InstallerFile& file : installersFound()) {
                report.trashFinds.append(file.find);
                // Installer finds are gathered by rule identifier. The first find of a rule
                // appends a finding, and further finds of that rule add their bytes to it and
                // raise its item count, so two files of 48 KiB under one rule add 96 KiB and two
                // items to a single finding.
                const auto grouped = std::find_if(findings.begin(), findings.end(), [&](const ScanFinding& finding) {
                    return finding.ruleIdentifier == file.find.ruleIdentifier;
                });
                // The search is repeated for each file, since emplaceBack may move the list's
                // storage and would leave an older iterator dangling.
                ScanFinding& finding = grouped != findings.end() ? *grouped : findings.emplaceBack();
                finding.name = QStringLiteral("Installers");
                finding.category = QStringLiteral("Trash");
                finding.ruleIdentifier = file.find.ruleIdentifier;
                finding.bytes += file.find.bytes;
                ++finding.itemCount;
            }
            // Telegram's old media and the leftovers of gone apps, as their modules find them.
            if (!chatMedia.isEmpty())
                findings += ChatMediaScanner{home(), QDateTime::currentDateTimeUtc()}.scan();
            // Filled by leftover(), which has to have run before this model is first built.
            // Without it the report holds no leftovers and the scan for them is skipped.
            if (!leftoverPlace.isEmpty()) {
                report.leftovers = leftoverService().scanLeftovers().findings;
                for (const AppLeftoverFinding& leftover : std::as_const(report.leftovers))
                    findings.append(SmartScanViewModel::leftoverFinding(leftover));
            }
            // The cleanup module gets the assembled findings, and the byte total that
            // smartScanKeeper reads is summed from the cleanup findings of this report.
            report.cleanup = SmartScanModuleResult<CleanupScanResult>::completed(
                {ScanResult{std::move(findings), QDateTime::currentDateTimeUtc()}, {}});
            report.performance = SmartScanModuleResult<PerformanceAssessment>::unavailable(QStringLiteral("none"));
            report.generatedAt = QDateTime::currentDateTimeUtc();
            // Kept next to the findings made of it: the keeper looks up files in these items,
            // while the sizes come from the findings.
            report.junk = found;
            // Takes another way out of the block: the report built above is not used, and the
            // model is filled through a developer scan that the fake scan service plays.
            if (shows == Shows::developerScan) {
                DeveloperCleanupBreakdown part;
                // The part is identified by its path below the home, here "Projects/shop/build".
                // developerFilesKeeper puts the home in front of the prefix again to compare it
                // with a removed path.
                part.id = relativeToHome(developerCache);
                part.displayName = QStringLiteral("build");
                part.relativePathPrefix = part.id;
                part.bytes = QFileInfo(developerCache + QStringLiteral("/index")).size();
                part.itemCount = 1;
                ScanFinding finding;
                finding.name = QStringLiteral("Swift build output");
                finding.category = QStringLiteral("Project Builds");
                finding.bytes = part.bytes;
                finding.itemCount = 1;
                finding.ruleIdentifier = QStringLiteral("developer.swiftpm.build.v1");
                finding.breakdowns = {part};
                // A second finding of the same size for a folder that no pair touches. Both
                // together count 2 * 24576 = 49152 bytes, so losing the first alone leaves 24576,
                // and a result that was simply emptied can be told from one that lost a part.
                ScanFinding kept = finding;
                kept.ruleIdentifier = QStringLiteral("developer.xcode.derived-data.v1");
                kept.breakdowns.first().relativePathPrefix = QStringLiteral("Library/Developer/Xcode/DerivedData");
                kept.breakdowns.first().id = kept.breakdowns.first().relativePathPrefix;
                scanModel->runDeveloperScan(developerScan, QStringLiteral("Home"));
                // The fake service has to have been asked for its scan before it is sent events;
                // the events then go to that scan.
                EXPECT_TRUE(waitUntil([&] { return developerScan->scans == 1; }));
                developerScan->send(ScanEvent::completed(ScanResult{{finding, kept}, QDateTime::currentDateTimeUtc()}));
                developerScan->close();
                EXPECT_TRUE(waitUntil([&] { return scanModel->state().current() == SmartScanState::Case::completed; }));
                return *scanModel;
            }
            scanModel->startSmartScan();
            // Has to follow startSmartScan(), which hands unifiedRun the generation passed here.
            // The state is asserted without waiting, since the report is delivered in this very
            // call.
            scanModel->completeUnifiedScan(scanGeneration, report);
            EXPECT_EQ(scanModel->stateCase(), SmartScanViewModel::State::scanComplete);
        }
        return *scanModel;
    }

    // Strips the home and the slash after it, so "Projects/shop/build" is left of the developer
    // cache's path. The path has to lie inside the home.
    QString relativeToHome(const QString& path) const { return path.mid(home().size() + 1); }

    // Finds the report wherever the model keeps it. Once beginReview() has been called, as the
    // Smart Scan removers do, the state holds a plan with the report in it; before that the state
    // holds the report itself. With neither of them the last line would follow a null pointer, so
    // the model must have completed a scan.
    const SmartScanReport& smartScanReport()
    {
        SmartScanViewModel& model = smartScan();
        if (const SmartScanPlan* plan = model.state().plan())
            return plan->report;
        return *model.state().report();
    }

    // Both the Installers page and the Smart Scan report take their finds from here, which is why
    // a file removed by one can be found by its path in the other.
    QList<InstallerFile> installersFound() const
    {
        return InstallersViewModel::scanDownloadedInstallers(home(), SystemLocations::underRoot(junk.home.rootPath()));
    }

    // Installers, over its real look and its real remover, into the home's Trash.

    InstallersViewModel& installers()
    {
        if (!installersModel) {
            // The scan ignores the home it is passed and looks through installersFound(); the
            // removal is the page's own static function, so the file really leaves Downloads.
            installersModel = std::make_unique<InstallersViewModel>(
                home(), [this](const QString&) { return installersFound(); },
                InstallersViewModel::Clean(&InstallersViewModel::removeInstallerFinds), [] { return true; });
            wire();
            installersModel->scan();
            EXPECT_TRUE(waitUntil([&] { return installersModel->state() == InstallersViewModel::State::ready; }));
        }
        return *installersModel;
    }

    // AI Clutter, over its real scan and cleaner, with no AI tool open.

    AIClutterViewModel& aiClutter()
    {
        if (!aiClutterModel) {
            AIClutterViewModel::Environment environment;
            environment.home = home();
            // A place in the test's own temporary folder where nothing is planted, so that no
            // temporary files of the machine are listed or cleaned.
            environment.claudeTemp = dir.filePath(QStringLiteral("claude"));
            // No tool counts as open, so the outcome does not depend on the machine the test runs
            // on.
            environment.openTools = [] { return QSet<AITool>(); };
            environment.runningApplications = [] { return RunningApplicationInstances(); };
            environment.reopenApplications = [](const QList<QUrl>&) {};
            environment.now = [] { return QDateTime::currentDateTimeUtc(); };
            aiClutterModel = std::make_unique<AIClutterViewModel>(std::move(environment));
            wire();
            aiClutterModel->scan();
            EXPECT_TRUE(waitUntil([&] { return aiClutterModel->stateCase() == AIClutterViewModel::State::Ready; }));
        }
        return *aiClutterModel;
    }

    // Screenshots, over a scan that finds the planted screenshot, and its real remover.

    ScreenshotFinderViewModel& screenshots()
    {
        if (!screenshotsModel) {
            ScreenshotFinderEnvironment environment;
            // Moves into the numbered trash folder of the test. A failed move throws there, so a
            // destination is returned only for a file that has really moved.
            environment.moveToTrash = [this](const RemovalTarget& target) {
                return std::optional<QString>(intoTestTrash(target.path));
            };
            screenshotsModel = std::make_unique<ScreenshotFinderViewModel>(screenshotScanner, nullptr, environment);
            wire();
            const AuthorizedScanRoot root = largeOldRoots().constFirst();
            // The fake scanner finds nothing by itself. The scan is started first, then the
            // planted screenshot is sent as an upsert and the scan as completed, and the model
            // turns these into its loaded phase.
            screenshotsModel->startScan({root});
            ScreenshotItem found;
            found.relativePath = relativeToHome(screenshot);
            // The identifier joins the root's identifier, in upper case and without braces, with a
            // colon and the path below the home, so it ends in ":Desktop/" and the file name. It
            // is built from the same root that is passed to startScan().
            found.id = root.id.toString(QUuid::WithoutBraces).toUpper() + u':' + found.relativePath;
            found.url = QUrl::fromLocalFile(screenshot);
            found.authorizedRootIdentifier = root.id;
            found.displayName = QFileInfo(screenshot).fileName();
            found.logicalSize = QFileInfo(screenshot).size();
            // The logical size serves as the allocated one, which gives the item a size that does
            // not depend on the file system's blocks.
            found.allocatedSize = found.logicalSize;
            found.confidence = ScreenshotConfidence::confirmed;
            screenshotScanner->send(ScreenshotScanEvent::Upsert{{found}});
            screenshotScanner->send(ScreenshotScanEvent::Completed{});
            EXPECT_TRUE(
                waitUntil([&] { return screenshotsModel->phase() == ScreenshotFinderViewModel::Phase::loaded; }));
        }
        return *screenshotsModel;
    }

    // Similar Photos, over a detection that finds the two copies of the large file alike.

    SimilarPhotosViewModel& similarPhotos()
    {
        if (!similarPhotosModel) {
            const AuthorizedScanRoot root = largeOldRoots().constFirst();
            SimilarPhotosViewModel::Environment environment;
            environment.scan.prepare = [this](const QList<AuthorizedScanRoot>&,
                                              const PhotoCandidatePreparationService::ProgressHandler&,
                                              const std::stop_token&) {
                PhotoCandidatePreparationService::Preparation prepared;
                // One blank candidate, so that the preparation does not come back empty. The
                // detection below ignores what it is given and names its photos itself.
                prepared.candidates.resize(1);
                prepared.resolvedRoots = {ResolvedScanRoot{QUrl::fromLocalFile(home()), false, false, {}}};
                return prepared;
            };
            // The root is captured by copy because the environment moves into the model and
            // outlives this block. The set returned holds the two copies of the large file, each
            // under its path as identifier.
            environment.scan.detect = [this, root](std::vector<SimilarPhotosService::CandidatePhoto>, int,
                                                   const SimilarPhotosService::ProgressHandler&,
                                                   const std::stop_token&) {
                std::vector<PhotoItem> photos;
                for (const QString& path : {largeCopy, keptCopy}) {
                    PhotoItem& photo = photos.emplace_back();
                    photo.id = path;
                    photo.url = QUrl::fromLocalFile(path);
                    photo.displayName = QFileInfo(path).fileName();
                    photo.relativePath = relativeToHome(path);
                    photo.authorizedRootIdentifier = root.id;
                    // Recorded at detection. The check before removal compares the file's size on
                    // disk with this number.
                    photo.fileSize = QFileInfo(path).size();
                    photo.allocatedSize = photo.fileSize;
                }
                return std::vector<SimilarPhotoGroup>{SimilarPhotoGroup{QStringLiteral("set"), 95, photos}};
            };
            environment.scan.stopAccess = [](const std::vector<ResolvedScanRoot>&) {};
            environment.scan.library = std::make_shared<test::FakePhotoLibrary>();
            environment.scan.featurePrinting = std::make_shared<test::FakeFeaturePrinting>();
            environment.scan.featurePrintCachePath = dir.filePath(QStringLiteral("caches/feature-prints.plist"));
            environment.fingerprintCache = photoFingerprints.get();
            // The copies are no images: the check before removal is of the file alone.
            environment.removal.checkFile =
                [](const PhotoItem& photo) -> std::optional<SimilarPhotosService::CheckedFile> {
                struct stat status {};
                // A file that is gone, or whose size differs from what detection recorded, gives
                // no answer. Otherwise the device, inode, size and modification time are those of
                // the file as it is now, to the nanosecond.
                if (::stat(QFile::encodeName(photo.url.toLocalFile()).constData(), &status) != 0
                    || qint64(status.st_size) != photo.fileSize)
                    return std::nullopt;
                return SimilarPhotosService::CheckedFile{
                    quint64(status.st_dev), quint64(status.st_ino), qint64(status.st_size),
                    FileTimestamp{qint64(status.st_mtim.tv_sec), qint32(status.st_mtim.tv_nsec)}};
            };
            environment.removal.removeFiles = [this](const QList<UserSelectedFileItem>& items,
                                                     const QList<AuthorizedScanRoot>& roots, RemovalMode mode) {
                // Made afresh for each removal. The last argument is the permission to remove
                // folders, which duplicates() passes on as allowsFolders; photos are single files,
                // so it is false here.
                UserSelectedFileTrashService service(
                    [this](const RemovalTarget& target) { return std::optional<QString>(intoTestTrash(target.path)); },
                    UserSelectedFileTrashService::hostRemovePermanently(), false);
                return service.remove(items, roots, mode);
            };
            environment.diskWork = &photosDiskWork;
            environment.activityCenter = &activity;
            environment.defaults = &defaults;
            environment.paths = appPaths();
            environment.now = [] { return test::fixedNow; };
            similarPhotosModel = std::make_unique<SimilarPhotosViewModel>(nullptr, nullptr, std::move(environment));
            wire();
            similarPhotosModel->startScan({root});
            EXPECT_TRUE(
                waitUntil([&] { return similarPhotosModel->phase() == SimilarPhotosViewModel::Phase::loaded; }));
        }
        return *similarPhotosModel;
    }

    // App Leftovers, over its real scan of the home's Library, in which no software is installed,
    // and its real removal into the home's Trash.

    ApplicationLeftoverScanService leftoverService() const
    {
        // Starts from the standard service for this home and replaces the questions about
        // installed software with answers of "none". A planted application's Library places
        // therefore count as leftovers too, which appLeftoversOfInstalledAppRemover relies on.
        ApplicationLeftoverScanService service = ApplicationLeftoverScanService::standard(home());
        service.installedApplicationSnapshot = [](bool, const ApplicationDiscoveryProgress&, std::stop_token) {
            return InstalledApplicationIdentitySnapshot();
        };
        service.registeredApplicationURL = [](const QString&) { return std::optional<QString>(); };
        service.readApplicationGroups = {};
        return service;
    }

    AppLeftoversViewModel& appLeftovers()
    {
        if (!appLeftoversModel) {
            AppLeftoversEnvironment environment;
            environment.diskWork = &leftoversDiskWork;
            // Removes with the service that the model passes in, which is the one it scanned with,
            // on the disk coordinator that belongs to leftovers.
            environment.remove = [this](const QList<OwnedApplicationItem>& items,
                                        const QList<AppLeftoverFinding>& findings, RemovalMode mode,
                                        const ApplicationLeftoverScanService& service, const QString& libraryRoot,
                                        std::stop_token stop) {
                LeftoverRemovalEnvironment removal;
                removal.diskWork = &leftoversDiskWork;
                return removeAppLeftovers(items, findings, mode, service, libraryRoot, std::move(stop), removal);
            };
            const ApplicationLeftoverScanService service = leftoverService();
            // The library root is taken from the service itself, so the folder that is scanned and
            // the folder that removal is confined to cannot drift apart.
            appLeftoversModel = std::make_unique<AppLeftoversViewModel>(DistributionEdition::direct, nullptr, service,
                                                                        service.libraryRoot, std::move(environment));
            wire();
            appLeftoversModel->startScan();
            EXPECT_TRUE(waitUntil([&] { return appLeftoversModel->stateKind() == AppLeftoversState::Kind::ready; }));
        }
        return *appLeftoversModel;
    }

    // App Uninstaller, over the applications folder of the disk, its real inspection and its real
    // removal into the home's Trash.

    AppUninstallerViewModel& uninstaller()
    {
        if (!uninstallerModel) {
            AppUninstallerEnvironment environment = uninstallerEnvironment(uninstallerDiskWork);
            // Replaces the cache without a store that uninstallerEnvironment() sets. This one
            // writes to the test's defaults, from which rememberedTotal() reads the sizes back as
            // a new launch would.
            environment.sizeCache = std::make_shared<ApplicationSizeCache>(&defaults);
            // Both the applications folder of the disk, where the viewer goes, and the one in the
            // home, where the player goes, are listed, each with its related data in the Library.
            InstalledApplicationInventoryService inventory =
                InstalledApplicationInventoryService::make({junk.home.applicationsPath(), homeApplications()},
                                                           junk.home.libraryPath(), RelatedDataScope::withLibraryData);
            inventory.metadataResolver = InstalledApplicationMetadataResolver(environment.signatures);
            uninstallerModel = std::make_unique<AppUninstallerViewModel>(DistributionEdition::direct, inventory,
                                                                         nullptr, applicationTrashMove(),
                                                                         ListReload::never, std::move(environment));
            wire();
            // Two waits, because the list is ready before its sizes are. A keeper that read the
            // rows after the first alone could take a total that was still being measured as its
            // starting value.
            EXPECT_TRUE(test::finishesThroughEventLoop(uninstallerModel->loadInstalledApplications()));
            EXPECT_TRUE(test::finishesThroughEventLoop(uninstallerModel->sizeMeasurementFinished()));
        }
        return *uninstallerModel;
    }

    // The uninstaller reviewing the installed application, its recommended places ticked.
    AppUninstallerViewModel& uninstallerReviewing()
    {
        AppUninstallerViewModel& model = uninstaller();
        // A review that is ready is kept and not started again. Inspecting the disk anew would
        // show the right places even if no announcement had arrived.
        if (model.stateKind() != AppUninstallerState::Kind::ready) {
            // viewer() plants the application if needed, but the list was loaded just above, so a
            // test that needs it listed has to plant it earlier.
            EXPECT_TRUE(test::finishesThroughEventLoop(model.reviewApplication(viewer())));
            EXPECT_EQ(model.stateKind(), AppUninstallerState::Kind::ready) << model.failureMessage().toStdString();
        }
        return model;
    }

    // Smart Scan's developer step of its clean, over the real folder cleanup of the home.

    SmartCleanDeveloperStep& developerStep()
    {
        if (!developerStepModel) {
            developerPreferences = std::make_unique<DeveloperCleanupPreferencesStore>(defaults);
            SmartCleanDeveloperStep::Environment environment;
            // Builds Smart Scan if it does not exist yet. The step keeps the pointer, so the model
            // has to outlive it.
            environment.scan = &smartScan();
            // The preferences are owned by the fixture and created just before, because the step
            // too is given a plain pointer to them.
            environment.preferences = developerPreferences.get();
            environment.makeFolderCleaner = StagingDeveloperFolderCleanupService::factory();
            // Below the cache folder that appPaths() names, and so outside the planted home: a
            // folder on its way out is not found in the home by another scan.
            environment.stagingRoot = dir.filePath(QStringLiteral("cache/Removing"));
            // An answer that is present but empty: it is known what runs, and nothing does.
            environment.runningBundleIdentifiers = [] { return std::optional<QSet<QString>>(QSet<QString>()); };
            // Each root resolves to the planted home without asking for access, which is why
            // releaseRoot below has nothing to give back.
            environment.resolveRoot = [this](const AuthorizedScanRoot&) {
                ResolvedScanRoot resolved;
                resolved.url = QUrl::fromLocalFile(home());
                return resolved;
            };
            environment.releaseRoot = [](const ResolvedScanRoot&) {};
            // No wire() follows, because the set of tools connected there has no entry for this
            // step, just for the scan model it works on.
            developerStepModel = std::make_unique<SmartCleanDeveloperStep>(std::move(environment));
        }
        return *developerStepModel;
    }

    // The real read of the home's launch agent folders, every item in them enabled.
    std::shared_ptr<const LegacyBackgroundItemScanService> startupItemScanner() const
    {
        return std::make_shared<LegacyBackgroundItemScanService>(
            LegacyBackgroundItemScanService::defaultLocations(home(), SystemLocations::underRoot(junk.home.rootPath())),
            [](const QString&) { return std::optional<QUrl>(); },
            [](const QUrl&) { return std::optional<BackgroundItemStatus>(BackgroundItemStatus::enabled); });
    }

    // The maintenance helper as it removes the items of the tokens it is handed: their files.
    class HelperRemoval final : public BackgroundItemRemoving {
    public:
        // Shares the scanner with the list it serves, so both derive a record's removal token in
        // the same way.
        explicit HelperRemoval(std::shared_ptr<const LegacyBackgroundItemScanService> scanner)
            : scanner_(std::move(scanner))
        {
        }

        QStringList removeItems(const QStringList& tokens) const override
        {
            // Reads the folders again on each call and matches the records found now with the
            // tokens. A token without a matching record removes nothing.
            QStringList removed;
            for (const BackgroundItemRecord& record : scanner_->scan(std::stop_token())) {
                // The token is compared first, so unlink runs for a requested item alone. A token
                // is reported back just when its file was really unlinked; one that failed is
                // missing from the answer and not raised as an error.
                if (tokens.contains(record.removalToken()) && ::unlink(pathBytes(record.id()).constData()) == 0)
                    removed.append(record.removalToken());
            }
            return removed;
        }

    private:
        std::shared_ptr<const LegacyBackgroundItemScanService> scanner_;
    };

    // Startup Items' helpers, over its real read of the home's launch agent folders; whatever
    // another tool took is forgotten without a rescan.

    BackgroundItemsViewModel& backgroundItems()
    {
        if (!backgroundItemsModel) {
            const std::shared_ptr<const LegacyBackgroundItemScanService> scanner = startupItemScanner();
            // The same scanner lists the items and resolves the tokens in the removal. The helper
            // manager reports the helper as enabled, so a removal can go through it.
            backgroundItemsModel = std::make_unique<BackgroundItemsViewModel>(
                scanner, std::make_shared<HelperRemoval>(scanner),
                std::make_shared<test::FakeMaintenanceHelperManager>(MaintenanceHelperStatus::enabled));
            wire();
            EXPECT_TRUE(test::finishesThroughEventLoop(backgroundItemsModel->scan()));
            EXPECT_EQ(backgroundItemsModel->stateCase(), StartupItemListViewModel::State::Ready)
                << backgroundItemsModel->failureMessage().toStdString();
        }
        return *backgroundItemsModel;
    }

    // Mac Health's startup audit over the same read, after one full check; whatever another tool
    // took is forgotten without a new check.
    MacHealthModel& macHealth()
    {
        if (!macHealthModel) {
            MacHealthModel::Services services;
            // No security checks, so the full check touches nothing of the machine and what it
            // finds comes from the startup audit alone.
            services.security = [](const QDateTime&) { return QList<SecurityCheck>(); };
            // The audit is built once and kept inside the callback, with signatures from a fake.
            services.startup =
                [audit = StartupAuditService(startupItemScanner(), std::make_shared<test::FakeCodeSignatures>())] {
                    return audit.run();
                };
            macHealthModel =
                std::make_unique<MacHealthModel>(std::move(services), DistributionEdition::direct, macHealthClock);
            wire();
            EXPECT_TRUE(test::finishesThroughEventLoop(macHealthModel->runFullCheck()));
            // A valid time shows that the check ran to its end; an empty list of findings would
            // not tell it from one that had not run.
            EXPECT_TRUE(macHealthModel->lastCheckedAt().isValid());
        }
        return *macHealthModel;
    }

    // Startup Items' apps that open at login: the installed application, and the autostart entry
    // of a program of its own.
    LoginItemsViewModel& loginItems()
    {
        if (!loginItemsModel) {
            // Planted here and not in the constructor, so that the entry exists just in homes
            // whose login items are asked for.
            autostartEntry = junk.home.addFile(
                QStringLiteral(".config/autostart/notes.desktop"),
                QByteArrayLiteral("[Desktop Entry]\nType=Application\nName=Notes\nExec=/usr/bin/notes\n"));
            // Names both paths whether or not the files still exist, and viewer() returns its path
            // after the bundle has gone too. The answer itself thus holds no sign of a removal.
            auto scanner = std::make_shared<LegacyLoginItemScanService>([this] {
                return QList<QUrl>{QUrl::fromLocalFile(viewer()), QUrl::fromLocalFile(autostartEntry)};
            });
            loginItemsModel = std::make_unique<LoginItemsViewModel>(scanner, nullptr);
            wire();
            EXPECT_TRUE(test::finishesThroughEventLoop(loginItemsModel->scan()));
            // The application and the autostart entry. After the application is removed the entry
            // should remain, so the count goes from 2 to 1 and not to nothing.
            EXPECT_EQ(loginItemsModel->recordCount(), 2) << loginItemsModel->failureMessage().toStdString();
        }
        return *loginItemsModel;
    }

    // Large & Old Files, over its real personal scan and remover.

    LargeOldFilesViewModel& largeOldFiles()
    {
        if (!largeOldModel) {
            LargeOldFilesEnvironment environment;
            environment.makeScanService = [this](const AuthorizedScanRoot& root,
                                                 const QList<AuthorizedScanRoot>& extras,
                                                 const std::shared_ptr<FileInventoryStore>& inventory) {
                // A deque, because adding at its end leaves the addresses of earlier clocks valid,
                // and each service keeps a pointer to its own. The size is read before the new
                // clock goes in: the first scan starts at the fixed time, the second 60 seconds
                // later, the third 120.
                clocks.emplace_back(test::fixedNow.addSecs(60 * qint64(clocks.size())));
                return std::make_shared<PersonalLargeFileScanService>(
                    root, extras, std::chrono::seconds(3), inventory, QStringList{}, personalScanMinimumFileSize,
                    makeStandardDirectoryReader(), nullptr,
                    PersonalLargeFileScanService::Environment{&clocks.back(), {}, home(), {}});
            };
            environment.diskWork = &largeOldDiskWork;
            environment.paths = appPaths();
            environment.system = SystemLocations::underRoot(junk.home.rootPath());
            // Moves into the test's trash folder. The path comes from the target that the service
            // has prepared.
            auto trash = std::make_shared<LocalLargeOldFileTrashService>(
                [this](const RemovalTarget& target) { return std::optional<QString>(intoTestTrash(target.path)); });
            largeOldModel = std::make_unique<LargeOldFilesViewModel>(
                inventory, [] { return test::fixedNow; }, trash, environment);
            wire();
            largeOldModel->startPersonalScan();
            // Waits for the coordinator as well as for the records, so that the removal that
            // follows finds the disk free. The records must not be empty either, since a scan that
            // found nothing could not show that a file left.
            EXPECT_TRUE(waitUntil([&] {
                return !largeOldModel->isScanningPersonalFiles() && !largeOldDiskWork.isOccupied()
                    && !largeOldModel->records().isEmpty();
            }));
        }
        return *largeOldModel;
    }

    // Made from the same paths and the same fixed time on each call, so the roots given to a
    // removal match those of the scan. Screenshots and Similar Photos use its first root too.
    QList<AuthorizedScanRoot> largeOldRoots() const { return {makePersonalFilesRoot(appPaths(), test::fixedNow)}; }

    // Duplicates, over the copies as the detector groups them, checked and removed for real.

    DuplicateFinderViewModel& duplicates()
    {
        if (!duplicatesModel) {
            // The group's key is the size, a colon and the digest, so it starts with "60000000:".
            // The digest is that of the real contents because the check before a removal reads the
            // file. The scan is scripted and compares nothing else in the home.
            duplicateScan.groups = {test::duplicateGroup(QString::number(largeFileSize) + u':' + digestOf(largeCopy),
                                                         {copyAsFound(largeCopy), copyAsFound(keptCopy)})};
            DuplicateFinderViewModel::Environment environment;
            environment.scan = duplicateScan.services();
            // Reads the copy from disk again before it goes, so a removal here depends on the file
            // and not just on the scripted group.
            environment.scan.checkCopy = [](const DuplicateFileItem& copy, const QString& expected) {
                return checkDuplicateCopy(FileSystemDuplicateContentReader(), copy, expected);
            };
            environment.makeRemover = [this](bool allowsFolders) -> DuplicateRemovalServices::Remover {
                // Shared, because the callback returned below keeps the service alive for as long
                // as the model holds the callback.
                auto service = std::make_shared<UserSelectedFileTrashService>(
                    [this](const RemovalTarget& target) { return std::optional<QString>(intoTestTrash(target.path)); },
                    UserSelectedFileTrashService::hostRemovePermanently(), allowsFolders);
                return [service](const QList<UserSelectedFileItem>& items, const QList<AuthorizedScanRoot>& roots,
                                 RemovalMode mode) { return service->remove(items, roots, mode); };
            };
            environment.diskWork = &duplicatesDiskWork;
            environment.activityCenter = &activity;
            environment.defaults = &defaults;
            environment.paths = appPaths();
            environment.now = [] { return test::fixedNow; };
            duplicatesModel = std::make_unique<DuplicateFinderViewModel>(std::move(environment));
            wire();
            duplicatesModel->startScan({});
            EXPECT_TRUE(waitUntil([&] { return duplicatesModel->phase() == DuplicateFinderViewModel::Phase::loaded; }));
            // Clears the ticks that the scan may have set. duplicatesRemover toggles the copies it
            // wants, and toggling one already ticked would untick it.
            duplicatesModel->applySelectionPolicy(DuplicateFinderViewModel::SelectionPolicy::deselectAll);
        }
        return *duplicatesModel;
    }

    // The Space Map, over a map of the home's large files and junk, showing `shownFolder`.

    VevirOduzToolViewModel& spaceMap()
    {
        if (!spaceMapModel) {
            volumes->volume.displayName = QStringLiteral("Data");
            // The volume is mounted at the fixture's root and not at the home, so node paths start
            // from there. That is why relative() and not relativeToHome() names what the map
            // shows.
            volumes->volume.mountURL = QUrl::fromLocalFile(junk.home.rootPath());
            volumes->volume.scanURL = volumes->volume.mountURL;
            VevirOduzToolViewModel::Environment environment;
            environment.makeScanner = [this] { return scanner; };
            environment.volumeProvider = volumes;
            environment.directoryReader = reader;
            environment.fullDiskAccessChecker = access;
            environment.settingsOpener = settings;
            environment.snapshotStore = &snapshots;
            environment.mapCache = &mapCache;
            environment.activityCenter = &activity;
            environment.clock = &spaceMapClock;
            environment.homeFolder = home();
            environment.diskWork = &spaceMapDiskWork;
            environment.runningApplications = [] { return RunningApplicationInstances(); };
            // A ticked application is reviewed by an uninstaller of its own over the same disk.
            environment.makeAppReview = [this] {
                // Gets no inventory of applications, since it reviews just what was ticked in the
                // map. It shares the map's disk coordinator and moves to the same Trash as the App
                // Uninstaller.
                return std::make_shared<AppUninstallerViewModel>(DistributionEdition::direct, std::nullopt, nullptr,
                                                                 applicationTrashMove(), ListReload::never,
                                                                 uninstallerEnvironment(spaceMapDiskWork));
            };
            spaceMapModel = std::make_unique<VevirOduzToolViewModel>(spaceMapInventory, DistributionEdition::direct,
                                                                     std::move(environment));
            wire();
            // The map measures each file it holds as the disk's walk would.
            QList<std::pair<QString, quint64>> nodes;
            // keptCacheSibling() plants its file here if the test has not. It leaves the cache
            // folder with something in it once the removed cache is gone, so the folder's count
            // falls without the folder vanishing.
            for (const QString& path : {largeCopy, keptCopy, largeSingle, junkFiles.at(0), keptCacheSibling(),
                                        installer, aiCache, developerCache, screenshot})
                nodes.append({relative(path), quint64(QFileInfo(path).size())});
            // What some pairs plant: a gone app's data, an installed application and a place of it,
            // Telegram's media and a project's derived data.
            for (const QString& path : {leftoverPlace, leftoverCaches, viewerBundle, chatMedia, derivedData}) {
                // An empty path means that this pair did not plant the place. The rest get a flat
                // 64 KiB, enough for the count to fall when they go. What is planted after this
                // point is missing from the map, as it is built once.
                if (!path.isEmpty())
                    nodes.append({relative(path), quint64(64 * 1024)});
            }
            const VevirOduzMapHandle map = test::spaceMapOfFolders(nodes);
            spaceMapModel->startScan();
            // The events go to the scan just started. The map is published in the cache first,
            // because the snapshot event carries nothing but its identifier and the model has to
            // find the map under it. The completion comes last.
            VevirOduzScanEventQueue& events = scanner->last();
            events.publishMap(mapCache, map.scanIdentifier(), map);
            events.send(VevirOduzScanEvent::snapshot(map.scanIdentifier()));
            VevirOduzScanResult result;
            result.scanIdentifier = map.scanIdentifier();
            result.volume = volumes->volume;
            result.completedAt = spaceMapClock.now();
            events.send(VevirOduzScanEvent::completed(result));
            // The folder's entries load separately from the scan, so a completed state alone does
            // not mean that there is something to read.
            EXPECT_TRUE(waitUntil([&] {
                return spaceMapModel->stateCase() == VevirOduzToolViewModel::State::completed
                    && !spaceMapModel->isLoadingDirectory();
            }));
        }
        return *spaceMapModel;
    }

    // Opens a folder and waits for its entries. The ASSERT leaves just this helper, not the test
    // that called it, so a caller goes on even after a timeout.
    void showInSpaceMap(const QString& folder)
    {
        spaceMap().openDirectory(relative(folder));
        ASSERT_TRUE(waitUntil([&] { return !spaceMap().isLoadingDirectory(); }));
    }

    // The data an app that is gone left in two places of the Library, which makes it a leftover that
    // may be removed.
    QStringList leftover()
    {
        // Plants once; later calls give back the same paths. Application Support comes first in
        // the returned list, and spaceMapKeeper opens the folder around the first path, so it
        // looks for the other place through the counted size alone.
        if (leftoverPlace.isEmpty()) {
            junk.home.addFile(QStringLiteral("Library/Application Support/com.acme.gone/state.json"), 3000,
                              test::HomeFixture::Allocation::Real);
            junk.home.addFile(QStringLiteral("Library/Caches/com.acme.gone/cache.db"), 5000,
                              test::HomeFixture::Allocation::Real);
            leftoverPlace = junk.home.libraryPath(QStringLiteral("Application Support/com.acme.gone"));
            leftoverCaches = junk.home.libraryPath(QStringLiteral("Caches/com.acme.gone"));
        }
        return {leftoverPlace, leftoverCaches};
    }

    // An installed application with its caches in the Library.
    QString viewer()
    {
        // The caches and preferences both carry the bundle identifier in their names, which is how
        // uninstallerSizesKeeper ties a Library path to this application. An empty member means
        // nothing is planted yet.
        if (viewerBundle.isEmpty()) {
            viewerBundle = junk.home.addApplication(
                {.name = QStringLiteral("Viewer"), .bundleIdentifier = QStringLiteral("com.example.viewer")});
            junk.home.addFile(QStringLiteral("Library/Caches/com.example.viewer/data"), 9000,
                              test::HomeFixture::Allocation::Real);
            junk.home.addFile(QStringLiteral("Library/Preferences/com.example.viewer.plist"), 3000,
                              test::HomeFixture::Allocation::Real);
            viewerCaches = junk.home.libraryPath(QStringLiteral("Caches/com.example.viewer"));
            viewerPreferences = junk.home.libraryPath(QStringLiteral("Preferences/com.example.viewer.plist"));
        }
        return viewerBundle;
    }

    // An old file in the viewer's caches, which System Junk finds.
    QString viewerJunkCache()
    {
        // Plants the application first, so that the old file lies in the caches of something
        // installed and adds to its measured size beside the 9000 bytes of fresh data.
        viewer();
        if (viewerOldCache.isEmpty())
            viewerOldCache = junk.oldFile(QStringLiteral("Library/Caches/com.example.viewer/old.cache"), 64 * 1024);
        return viewerOldCache;
    }

    QString homeApplications() const { return home() + QStringLiteral("/Applications"); }

    // An application in the home's Applications folder with a large film inside its bundle,
    // which Large & Old Files finds.
    QString playerFilm()
    {
        // The bundle goes into the home's folder and not the disk's, because the personal scan
        // covers the home. The uninstaller is given both folders, so it lists this application as
        // well.
        if (playerIntro.isEmpty()) {
            junk.home.addApplication({.name = QStringLiteral("Player"),
                                      .bundleIdentifier = QStringLiteral("com.example.player"),
                                      .parentFolder = homeApplications()});
            playerIntro = junk.home.addFile(QStringLiteral("Applications/Player.app/Contents/Resources/intro.mov"));
            // Allocated, not sparse: the bundle's measured size counts blocks.
            const int descriptor = ::open(QFile::encodeName(playerIntro).constData(), O_WRONLY | O_CLOEXEC);
            // posix_fallocate returns an error number and leaves errno alone, so zero is success.
            // The && skips it when the open failed. All 60,000,000 bytes are reserved and not just
            // declared.
            const bool allocated = descriptor >= 0 && ::posix_fallocate(descriptor, 0, largeFileSize) == 0;
            // Closed before the throw, so a failed allocation does not leak the descriptor.
            if (descriptor >= 0)
                ::close(descriptor);
            if (!allocated)
                throw std::runtime_error("could not allocate " + playerIntro.toStdString());
        }
        return playerIntro;
    }

    // The total each listed application's row shows, by bundle path.
    QHash<QString, qint64> uninstallerRowTotals()
    {
        // Adds the application and its related data for each row. The bundle path is the key,
        // since the keeper matches removed files by their place inside or outside that bundle.
        QHash<QString, qint64> totals;
        for (const InstalledApplicationSummary& summary : uninstaller().installedApplications())
            totals.insert(summary.id(), summary.applicationSize + summary.relatedDataSize);
        return totals;
    }

    // The total a relaunch would show for an application before measuring it.
    std::optional<qint64> rememberedTotal(const InstalledApplicationDescriptor& application)
    {
        // Opens a new cache over the same defaults and not the one the model holds, so it sees
        // what was stored and not what is just in memory. No stored entry gives no answer, which
        // is different from a total of zero.
        const std::optional<InstalledApplicationSummary> cached =
            ApplicationSizeCache(&defaults).cachedSummary(application);
        if (!cached)
            return std::nullopt;
        return cached->applicationSize + cached->relatedDataSize;
    }

    // Telegram's media, old enough and large enough for Smart Scan's chat-media finding.
    QString telegramMedia()
    {
        // Both file times are set 40 days back from the real clock and not from the fixed test
        // time, because Smart Scan's chat-media scan in smartScanShowing() measures age against
        // the current date.
        if (chatMedia.isEmpty()) {
            const QString relativePath = QStringLiteral(
                "Library/Group Containers/6N38VWS5BX.ru.keepcoder.Telegram/"
                "stable/account-1/postbox/media/telegram-cloud-1");
            chatMedia = junk.home.addFile(relativePath, 1'200'000, test::HomeFixture::Allocation::Real);
            const QDateTime old = QDateTime::currentDateTimeUtc().addDays(-40);
            junk.home.setTimes(relativePath, old, old);
        }
        return chatMedia;
    }

    // A project's Xcode derived data, which Smart Scan's developer step cleans as a folder.
    QString xcodeDerivedData()
    {
        // The folder goes as a whole, and its one file of 24 KiB matches the size that
        // developerStepRemover puts into its confirmation.
        if (derivedData.isEmpty()) {
            derivedData =
                junk.home.addDirectory(QStringLiteral("Library/Developer/Xcode/DerivedData/App-abcdefghijklmnop"));
            junk.home.addFile(QStringLiteral("Library/Developer/Xcode/DerivedData/App-abcdefghijklmnop/Build/a.o"),
                              24 * 1024, test::HomeFixture::Allocation::Real);
        }
        return derivedData;
    }

    // The data of an app that is gone, under a name that is not UTF-8 ("café" in Latin-1): its
    // caches and its launch agent, which App Leftovers finds as one leftover and Startup Items
    // lists as a helper; another helper stays.
    QStringList byteNamedLeftover()
    {
        if (byteNamedAgent.isEmpty()) {
            // The name holds the single byte E9 for its last letter. Turned into text and back
            // carelessly it would name another file, so a path that survives the scan, the removal
            // and the announcement shows that the bytes were kept.
            const QString name = test::latin1Name(u"com.acme.caf\u00E9");
            junk.home.addFile(QStringLiteral("Library/Caches/") + name + QStringLiteral("/cache.db"), 5000,
                              test::HomeFixture::Allocation::Real);
            byteNamedCaches = junk.home.libraryPath(QStringLiteral("Caches/") + name);
            byteNamedAgent = junk.home.addLaunchAgent(name, {QStringLiteral("/opt/acme/caf")});
            // Leaves one helper behind, so the list goes from two to one and an emptied list can
            // be told from a correct one.
            keptLaunchAgent();
        }
        return {byteNamedCaches, byteNamedAgent};
    }

    // The installed application's launch agent, among the places the uninstaller removes with it.
    QString viewerLaunchAgent()
    {
        if (viewerAgent.isEmpty()) {
            // Its program lies inside the viewer's bundle, which viewer() plants on the way if it
            // is not there yet.
            viewerAgent = junk.home.addLaunchAgent(QStringLiteral("com.example.viewer"),
                                                   {viewer() + QStringLiteral("/Contents/MacOS/Viewer")});
            keptLaunchAgent();
        }
        return viewerAgent;
    }

    // A launch agent whose program is gone, which System Junk finds as a broken login item.
    QString brokenLaunchAgent()
    {
        if (brokenAgent.isEmpty()) {
            // The path points into an application that nothing here plants, and the missing
            // program is what makes the agent a broken one.
            brokenAgent = junk.home.addLaunchAgent(QStringLiteral("com.example.gone-helper"),
                                                   {junk.home.path(QStringLiteral("Applications/Gone.app/helper"))});
            keptLaunchAgent();
        }
        return brokenAgent;
    }

    // A helper of software that stays, whose program is there.
    QString keptLaunchAgent()
    {
        if (keptAgent.isEmpty()) {
            const QString program =
                junk.home.addFile(QStringLiteral("bin/sync-helper"), QByteArrayLiteral("#!/bin/sh\n"));
            // The execute bit goes with the file, so this agent has a real program and is not of
            // the kind that brokenLaunchAgent() plants.
            QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            keptAgent = junk.home.addLaunchAgent(QStringLiteral("org.example.sync"), {program});
        }
        return keptAgent;
    }

    // Planted on demand, but the pair test calls it before any scan, so that both junk results and
    // the map know it. It shares its folder with the first junk file, which is the one that gets
    // removed.
    QString keptCacheSibling()
    {
        if (keptCache.isEmpty())
            keptCache = junk.oldFile(QStringLiteral("Library/Caches/com.example.app/keep.cache"), 8 * 1024);
        return keptCache;
    }

    // Declared first and so destroyed last: the planted home outlives the models and stores below.
    // The next member is initialised from it, so the two cannot change places.
    test::JunkCleanFixture junk;
    test::ScopedHome scopedHome{junk.home.homePath()};
    test::TemporaryDirectory dir;
    // Stored in the test's own folder, so the temporary folder has to be declared above it.
    // Several tools share these defaults, and the uninstaller's remembered sizes are read from
    // them.
    UserDefaults defaults{dir.filePath(QStringLiteral("defaults.plist"))};
    QStringList junkFiles; // what the junk tools remove
    QString keptJunk;
    QString keptCache; // beside a removed cache, found by both junk tools
    QString largeCopy; // removed by the large-file tools
    QString keptCopy;
    QString largeSingle;
    QString aiCache;
    QString developerCache; // a project's build output, a part of a developer finding
    QString installer; // found by Installers and by Smart Scan's look for what can go to the Trash
    QString screenshot; // found by Screenshots
    QString leftoverPlace; // planted on demand, as are the six below
    QString leftoverCaches;
    QString viewerBundle;
    QString viewerCaches;
    QString viewerPreferences;
    QString viewerOldCache;
    QString playerIntro;
    // The row totals as they stood when uninstallerSizesKeeper scanned. Its later reads compare
    // against these to tell whether a row has moved.
    QHash<QString, qint64> uninstallerTotalsAtScan;
    QString chatMedia;
    QString derivedData;
    QString byteNamedCaches;
    QString byteNamedAgent;
    QString viewerAgent;
    QString brokenAgent;
    QString keptAgent;
    QString autostartEntry; // planted with the login items
    // Set by the unifiedRun callback and handed back with the report, so the report belongs to the
    // scan that was started.
    QUuid scanGeneration;

private:
    // Just the home is the planted one. Data, cache and temporary files go to the test's other
    // folder, so what the tools write for themselves does not turn up among the files they scan.
    AppPaths appPaths() const
    {
        return AppPaths(AppPaths::Locations{home(),
                                            dir.filePath(QStringLiteral("data")),
                                            dir.filePath(QStringLiteral("cache")),
                                            {},
                                            dir.filePath(QStringLiteral("tmp"))});
    }

    // Growing an empty file with resize gives it its full logical size with few or no blocks
    // behind it, so several files of 60 MB cost almost no disk space. Code that counts blocks sees
    // next to nothing in them, which is why largeOldKeeper adds up logical sizes.
    QString sparseFile(const QString& relativeToHome) const
    {
        const QString path = junk.home.addFile(relativeToHome);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(largeFileSize))
            throw std::runtime_error("could not size " + path.toStdString());
        return path;
    }

    // Describes the copy from a fresh stat, as a detector would have seen it. Size, time, device,
    // inode and link count have to be those of the real file, since the copy is checked on disk
    // again before it is removed.
    DuplicateFileItem copyAsFound(const QString& path) const
    {
        struct stat info {};
        if (::stat(QFile::encodeName(path).constData(), &info) != 0)
            throw std::runtime_error("no copy at " + path.toStdString());
        // st_blocks counts units of 512 bytes whatever the file system's own block size is, so 8
        // blocks are 4096 bytes. For the sparse copies this comes out far below their logical
        // size.
        DuplicateFileItem copy = test::duplicateCopy(path, static_cast<qint64>(info.st_blocks) * 512);
        copy.logicalSize = info.st_size;
        copy.relativePath = path.mid(home().size() + 1);
        copy.authorizedRootIdentifier = personalFilesRootID;
        copy.modificationDate = FileTimestamp{info.st_mtim.tv_sec, static_cast<qint32>(info.st_mtim.tv_nsec)};
        copy.volumeIdentifier = QString::number(info.st_dev);
        copy.fileResourceIdentifier = QString::number(info.st_ino);
        copy.linkCount = static_cast<quint32>(info.st_nlink);
        return copy;
    }

    // How the uninstallers here move to the home's Trash.
    SafeApplicationUninstallExecutor::MoveToTrash applicationTrashMove() const
    {
        // Each call makes a new mover, but all of them use the Trash folder below the planted
        // home. The returned callback shares ownership of its mover and keeps it alive.
        auto mover = std::make_shared<ApplicationTrashMover>(
            std::make_shared<FreedesktopTrash>(
                QFile::encodeName(home() + QStringLiteral("/.local/share/Trash")).toStdString()),
            SystemLocations::underRoot(junk.home.rootPath()));
        return [mover](const ApplicationFileCandidate& candidate) { return mover->moveItemToTrash(candidate); };
    }

    // What the App Uninstaller and the Space Map's own review have in common. They differ in the
    // disk coordinator, which the caller passes in and which has to outlive the environment, as
    // its address is kept.
    AppUninstallerEnvironment uninstallerEnvironment(DiskWorkCoordinator& diskWork)
    {
        AppUninstallerEnvironment environment;
        environment.clock = &uninstallerClock;
        environment.lastUse = std::make_shared<test::SpaceMapNeverOpened>();
        // A cache without a store, so the Space Map's review remembers no sizes. uninstaller()
        // replaces it with one that does.
        environment.sizeCache = std::make_shared<ApplicationSizeCache>(nullptr);
        environment.system = SystemLocations::underRoot(junk.home.rootPath());
        environment.home = home();
        environment.coordinator = &diskWork;
        environment.runningApplications = [] { return RunningApplicationInstances(); };
        environment.signatures = std::make_shared<test::FakeCodeSignatures>();
        return environment;
    }

    QString intoTestTrash(const QString& path)
    {
        QDir().mkpath(dir.filePath(QStringLiteral("trash")));
        // The running number keeps equal names apart: both large copies are called big.iso and
        // would become 1-big.iso and 2-big.iso. QFile::rename does not overwrite an existing file,
        // so a clash would fail the move.
        const QString destination =
            dir.filePath(QStringLiteral("trash/%1-%2").arg(++trashed).arg(QFileInfo(path).fileName()));
        // A failed move is thrown and not returned as a path, so the remover cannot take the file
        // for removed and announce it.
        if (!QFile::rename(path, destination))
            throw std::runtime_error("could not move");
        return destination;
    }

    // Runs after each tool is built, because the tools are passed as plain pointers and one that
    // does not exist yet is passed as null. A tool missing from the latest call would neither
    // announce its removals nor hear of others.
    void wire()
    {
        RemovalTools tools;
        tools.smartScan = scanModel.get();
        tools.junk = junkModel.get();
        tools.largeOldFiles = largeOldModel.get();
        // Worked out when it is called, so the roots are those that largeOldRoots() gives at the
        // time of the announcement.
        tools.largeOldFilesRoots = [this] { return largeOldRoots(); };
        tools.duplicates = duplicatesModel.get();
        tools.spaceMap = spaceMapModel.get();
        tools.installers = installersModel.get();
        tools.aiClutter = aiClutterModel.get();
        tools.screenshots = screenshotsModel.get();
        tools.similarPhotos = similarPhotosModel.get();
        tools.appLeftovers = appLeftoversModel.get();
        tools.appUninstaller = uninstallerModel.get();
        tools.backgroundItems = backgroundItemsModel.get();
        tools.loginItems = loginItemsModel.get();
        tools.macHealth = macHealthModel.get();
        // Replacing the context destroys the old one, and with it the connections bound to it.
        // Without that, the tools wired earlier would hear each announcement once for every call
        // of wire().
        context = std::make_unique<QObject>();
        connectRemovals(tools, context.get());
    }

    std::unique_ptr<QObject> context;
    int trashed = 0;
    PerformanceCacheActivityCenter activity;
    std::shared_ptr<LiveFileInventoryStore> inventory = LiveFileInventoryStore::openIsolated();
    std::deque<test::SteppingClock> clocks;
    // Tools get coordinators of their own where possible, so waiting until one is free concerns
    // that tool's work and not a scan that another has running.
    DiskWorkCoordinator largeOldDiskWork;
    DiskWorkCoordinator duplicatesDiskWork;
    DiskWorkCoordinator spaceMapDiskWork;
    test::ScriptedDuplicateScan duplicateScan;
    std::shared_ptr<test::FakeScanService> developerScan = std::make_shared<test::FakeScanService>();
    ManualClock spaceMapClock{test::fixedNow};
    VevirOduzTransientMapCache mapCache;
    test::TemporaryDirectory maps;
    VevirOduzSnapshotStore snapshots{{maps.filePath(QStringLiteral("maps")), std::nullopt}};
    std::shared_ptr<test::SpaceMapViewInventory> spaceMapInventory = std::make_shared<test::SpaceMapViewInventory>();
    std::shared_ptr<test::SpaceMapViewScanner> scanner = std::make_shared<test::SpaceMapViewScanner>();
    std::shared_ptr<test::SpaceMapViewVolumes> volumes = std::make_shared<test::SpaceMapViewVolumes>();
    std::shared_ptr<test::ScriptedDirectoryReader> reader = std::make_shared<test::ScriptedDirectoryReader>();
    std::shared_ptr<test::SpaceMapViewAccess> access = std::make_shared<test::SpaceMapViewAccess>();
    std::shared_ptr<test::SpaceMapViewSettings> settings = std::make_shared<test::SpaceMapViewSettings>();
    std::unique_ptr<JunkCleanupViewModel> junkModel;
    std::unique_ptr<SmartScanViewModel> scanModel;
    std::unique_ptr<LargeOldFilesViewModel> largeOldModel;
    std::unique_ptr<DuplicateFinderViewModel> duplicatesModel;
    std::unique_ptr<VevirOduzToolViewModel> spaceMapModel;
    std::unique_ptr<InstallersViewModel> installersModel;
    std::unique_ptr<AIClutterViewModel> aiClutterModel;
    std::shared_ptr<FakeScreenshotScanner> screenshotScanner = std::make_shared<FakeScreenshotScanner>();
    std::unique_ptr<ScreenshotFinderViewModel> screenshotsModel;
    // Kept in memory, so no fingerprint from an earlier run can answer for a file of this home.
    std::unique_ptr<ContentFingerprintCache> photoFingerprints = ContentFingerprintCache::inMemory();
    DiskWorkCoordinator photosDiskWork;
    std::unique_ptr<SimilarPhotosViewModel> similarPhotosModel;
    DiskWorkCoordinator leftoversDiskWork;
    std::unique_ptr<AppLeftoversViewModel> appLeftoversModel;
    ManualClock uninstallerClock{test::fixedNow};
    DiskWorkCoordinator uninstallerDiskWork;
    std::unique_ptr<AppUninstallerViewModel> uninstallerModel;
    std::unique_ptr<DeveloperCleanupPreferencesStore> developerPreferences;
    std::unique_ptr<SmartCleanDeveloperStep> developerStepModel;
    std::unique_ptr<BackgroundItemsViewModel> backgroundItemsModel;
    std::unique_ptr<LoginItemsViewModel> loginItemsModel;
    ManualClock macHealthClock{test::fixedNow};
    std::unique_ptr<MacHealthModel> macHealthModel;
};

// What one tool's kept result lists of the given files, and every byte it counts.
struct Keeper {
    // Builds the tool and lets it finish its scan. The paths are passed because the Space Map has
    // to open the folder in which the files lie; the other keepers ignore them.
    std::function<void(SharedHome&, const QStringList& removed)> scan; // ready to be read
    // Gives back those of the removed paths that the kept result still holds. It has to read the
    // existing result and not look at the disk, where the files are gone anyway.
    std::function<QStringList(SharedHome&, const QStringList& removed)> listed;
    // Has to fall when a removed file leaves the result. Bytes are not required: some keepers
    // count groups, items or rows instead.
    std::function<qint64(SharedHome&)> counted;
};

// One removing tool: the files it takes, and its removal of them.
struct Remover {
    // Plants what the pair needs and names it, so it has to run before the keeper scans. It may
    // name fewer files than the removal takes.
    std::function<QStringList(SharedHome&)> takes;
    // Returns once the removal has ended. It uses ASSERT, which leaves just this function, so the
    // test itself checks afterwards that the files are gone.
    std::function<void(SharedHome&, const QStringList& paths)> remove;
};

// Keeps the paths that the predicate accepts, in their given order, so an empty result means that
// none of them is listed.
QStringList among(const QStringList& paths, const std::function<bool(const QString&)>& listed)
{
    QStringList found;
    for (const QString& path : paths) {
        if (listed(path))
            found.append(path);
    }
    return found;
}

// An item can be a file or a folder that holds the path. The slash is added before comparing, so
// "/h/a" covers "/h/a/x" but not "/h/ab".
bool junkListed(const QList<JunkCleanupItem>& items, const QString& path)
{
    return std::any_of(items.cbegin(), items.cend(), [&](const JunkCleanupItem& item) {
        return path == item.url || path.startsWith(item.url + QLatin1Char('/'));
    });
}

// The same rule of a path or a folder above it, applied to the places of each finding. A finding
// counts as holding the path as soon as one of its places does.
bool leftoverListed(const QList<AppLeftoverFinding>& findings, const QString& path)
{
    return std::any_of(findings.cbegin(), findings.cend(), [&](const AppLeftoverFinding& finding) {
        return std::any_of(finding.items.cbegin(), finding.items.cend(), [&](const OwnedApplicationItem& item) {
            return path == item.candidate.url || path.startsWith(item.candidate.url + QLatin1Char('/'));
        });
    });
}

const Keeper smartScanKeeper{[](SharedHome& home, const QStringList&) { home.smartScan(); },
                             [](SharedHome& home, const QStringList& removed) {
                                 const SmartScanReport& report = home.smartScanReport();
                                 return among(removed, [&](const QString& path) {
                                     // A removed file may sit in three parts of the report: the
                                     // junk items, the finds for the Trash and the leftovers. All
                                     // three are searched, so a file cleared from one but left in
                                     // another still counts as listed.
                                     return (report.junk && junkListed(report.junk->items, path))
                                         || std::any_of(report.trashFinds.cbegin(), report.trashFinds.cend(),
                                                        [&](const TrashFind& find) { return find.url == path; })
                                         || leftoverListed(report.leftovers, path);
                                 });
                             },
                             [](SharedHome& home) {
                                 qint64 bytes = 0;
                                 // Adds up the findings and not the items searched above, so a
                                 // removal that drops the item but leaves the finding's bytes as
                                 // they were fails the count.
                                 for (const ScanFinding& finding : home.smartScanReport().cleanupFindings())
                                     bytes += finding.bytes;
                                 return bytes;
                             }};

const Keeper systemJunkKeeper{
    [](SharedHome& home, const QStringList&) { home.systemJunk(); },
    [](SharedHome& home, const QStringList& removed) {
        // Without a result nothing is listed. The test's first check, that the files are listed
        // before the removal, keeps a tool that never had a result from passing.
        const std::optional<JunkCleanupScanResult>& result = home.systemJunk().result();
        return among(removed, [&](const QString& path) { return result && junkListed(result->items, path); });
    },
    [](SharedHome& home) { return home.systemJunk().resultBytes(); }};

const Keeper largeOldKeeper{[](SharedHome& home, const QStringList&) { home.largeOldFiles(); },
                            [](SharedHome& home, const QStringList& removed) {
                                const QList<FileInventoryRecord>& records = home.largeOldFiles().records();
                                return among(removed, [&](const QString& path) {
                                    return std::any_of(
                                        records.cbegin(), records.cend(), [&](const FileInventoryRecord& record) {
                                            // Records hold paths below the home, so the home is
                                            // put in front before comparing with the absolute path
                                            // of the removed file.
                                            return home.home() + QLatin1Char('/') + record.relativePath == path;
                                        });
                                });
                            },
                            [](SharedHome& home) {
                                qint64 bytes = 0;
                                for (const FileInventoryRecord& record : home.largeOldFiles().records())
                                    bytes += record.logicalSize;
                                return bytes;
                            }};

const Keeper duplicatesKeeper{
    [](SharedHome& home, const QStringList&) { home.duplicates(); },
    [](SharedHome& home, const QStringList& removed) {
        const std::vector<DuplicateGroup>& groups = home.duplicates().groups();
        return among(removed, [&](const QString& path) {
            return std::any_of(groups.cbegin(), groups.cend(), [&](const DuplicateGroup& group) {
                // The copy's address is held as raw bytes, so the path is encoded for the
                // comparison and not the other way round.
                return std::any_of(group.items.cbegin(), group.items.cend(),
                                   [&](const DuplicateFileItem& copy) { return copy.url == QFile::encodeName(path); });
            });
        });
    },
    // A group with one copy left wastes nothing: what was counted goes with the removed copy.
    [](SharedHome& home) { return qint64(home.duplicates().groupCount()); }};

// The Space Map shows the folder of the first file to go, whose size counts every file mapped in it.
const Keeper spaceMapKeeper{
    [](SharedHome& home, const QStringList& removed) { home.showInSpaceMap(QFileInfo(removed.constFirst()).path()); },
    [](SharedHome& home, const QStringList& removed) {
        const QList<VevirOduzItem>& shown = home.spaceMap().entries();
        // The same folder that the scan opened, worked out from the same first path. For the two
        // leftover places this is Application Support, so the one in Caches is not looked up by
        // name.
        const QString folder = QFileInfo(removed.constFirst()).path();
        return among(removed, [&](const QString& path) {
            if (QFileInfo(path).path() != folder)
                return false; // not in the folder shown: its sizes tell

            // A folder's address ends with a "/".
            return std::any_of(shown.cbegin(), shown.cend(), [&](const VevirOduzItem& item) {
                // cleanPath drops the trailing slash, so "/t/build/" equals "/t/build", and
                // folders and files can be compared alike.
                return QDir::cleanPath(item.url.toLocalFile()) == path;
            });
        });
    },
    [](SharedHome& home) { return home.spaceMap().currentFolderBytes(); }};

const Remover systemJunkRemover{
    [](SharedHome& home) { return home.junkFiles; },
    [](SharedHome& home, const QStringList& paths) {
        JunkCleanupViewModel& junk = home.systemJunk();
        // Starts from what is ticked, so an item that the tool found but left unticked, such as
        // the kept system log, cannot be cleaned here.
        QList<JunkCleanupItem> ticked = junk.selectionSnapshot().items;
        ticked.removeIf([&](const JunkCleanupItem& item) {
            // Looks at the first and the last path alone. That covers the lists passed here, which
            // hold two paths or one; with one path both tests are the same. A path in the middle
            // of a longer list would not be cleaned.
            return !junkListed({item}, paths.constFirst()) && !junkListed({item}, paths.constLast());
        });
        // If nothing was ticked for these paths, the clean would do nothing and the failure would
        // surface later as a file still on disk.
        ASSERT_FALSE(ticked.isEmpty());
        junk.clean(ticked);
        ASSERT_TRUE(waitUntil([&] { return junk.stateCase() == JunkCleanupViewModel::State::completed; }));
    }};

// Smart Scan's clean takes every ticked cache and old log, the planted ones among them.
const Remover smartScanRemover{[](SharedHome& home) { return QStringList{home.junkFiles.constFirst()}; },
                               [](SharedHome& home, const QStringList&) {
                                   SmartScanViewModel& scan = home.smartScan();
                                   // The review has to begin before the clean, as it turns the
                                   // report into the plan that the clean works from. The paths are
                                   // not used: what is ticked by default goes.
                                   scan.beginReview();
                                   ASSERT_TRUE(test::finishesThroughEventLoop(scan.cleanJunk({})));
                                   // The future can end while events are still posted. Running
                                   // them here delivers announcements that wait in the queue.
                                   QCoreApplication::processEvents();
                               }};

const Remover largeOldRemover{
    [](SharedHome& home) { return QStringList{home.largeCopy}; },
    [](SharedHome& home, const QStringList& paths) {
        LargeOldFilesViewModel& model = home.largeOldFiles();
        QList<FileInventoryRecord> chosen;
        for (const FileInventoryRecord& record : model.records()) {
            if (paths.contains(home.home() + QLatin1Char('/') + record.relativePath))
                chosen.append(record);
        }
        // Each path has to have a record. Otherwise the move would take fewer files, and the pair
        // would fail for a reason that has nothing to do with announcements.
        ASSERT_EQ(chosen.size(), paths.size());
        model.setSelection(chosen, true);
        // The roots are those that the scan used; largeOldRoots() makes them from the same inputs.
        ASSERT_TRUE(test::finishesThroughEventLoop(model.moveSelectedToTrash(home.largeOldRoots(), false)));
        QCoreApplication::processEvents();
    }};

const Remover duplicatesRemover{[](SharedHome& home) { return QStringList{home.largeCopy}; },
                                [](SharedHome& home, const QStringList& paths) {
                                    DuplicateFinderViewModel& model = home.duplicates();
                                    for (const DuplicateGroup& group : model.groups()) {
                                        for (const DuplicateFileItem& copy : group.items) {
                                            // Addresses are bytes here and are decoded for the
                                            // comparison. Toggling ticks the copy, because
                                            // duplicates() cleared the selection after its scan.
                                            if (paths.contains(QFile::decodeName(copy.url)))
                                                model.toggleItem(copy.id, group.id);
                                        }
                                    }
                                    // Confirms the assumption behind the toggling: as many copies
                                    // are ticked as there are paths, with the other copy of the
                                    // group left alone.
                                    ASSERT_EQ(model.selectedItemCount(), paths.size());
                                    ASSERT_TRUE(test::finishesThroughEventLoop(model.removeSelected(false)));
                                    QCoreApplication::processEvents();
                                }};

const Remover spaceMapRemover{[](SharedHome& home) { return QStringList{home.largeCopy}; },
                              [](SharedHome& home, const QStringList& paths) {
                                  VevirOduzToolViewModel& model = home.spaceMap();
                                  // The folder has to be open before something in it can be
                                  // ticked, so the paths of one call have to share a folder. Items
                                  // are named by their path below the fixture's root.
                                  home.showInSpaceMap(QFileInfo(paths.constFirst()).path());
                                  for (const QString& path : paths)
                                      model.toggleItem(home.relative(path));
                                  ASSERT_EQ(model.selectedCount(), paths.size());
                                  const QFuture<void> move = model.moveSelectedItems(false, true);
                                  // The future and the model's own flag are both awaited, so the
                                  // model has finished its part when the caller goes on to read
                                  // other tools.
                                  ASSERT_TRUE(waitUntil([&] { return move.isFinished() && !model.isMovingItems(); }));
                              }};

const Keeper aiClutterKeeper{
    [](SharedHome& home, const QStringList&) { home.aiClutter(); },
    [](SharedHome& home, const QStringList& removed) {
        const std::optional<AIClutterResult>& result = home.aiClutter().result();
        // An item can stand for several places, so a path is listed when it is one of them or lies
        // below one. The AI cache file is found through its folder in this way.
        return among(removed, [&](const QString& path) {
            return result && std::any_of(result->items.cbegin(), result->items.cend(), [&](const AIClutterItem& item) {
                       return std::any_of(item.urls.cbegin(), item.urls.cend(), [&](const QString& url) {
                           return path == url || path.startsWith(url + QLatin1Char('/'));
                       });
                   });
        });
    },
    [](SharedHome& home) { return home.aiClutter().result() ? home.aiClutter().result()->items.size() : 0; }};

const Remover aiClutterRemover{
    [](SharedHome& home) { return QStringList{home.aiCache}; },
    [](SharedHome& home, const QStringList& paths) {
        AIClutterViewModel& model = home.aiClutter();
        // The loop below follows the optional result, so it has to be there; the ASSERT stops the
        // removal before it is used.
        ASSERT_TRUE(model.result());
        for (const AIClutterItem& item : model.result()->items) {
            const bool chosen = std::any_of(item.urls.cbegin(), item.urls.cend(), [&](const QString& url) {
                return paths.constFirst() == url || paths.constFirst().startsWith(url + QLatin1Char('/'));
            });
            // Toggles just where the present tick differs from the wanted one. Chosen items end up
            // ticked and the others unticked, whatever the scan had ticked by itself.
            if (chosen != model.selected().contains(item.id))
                model.toggle(item.id);
        }
        ASSERT_TRUE(test::finishesThroughEventLoop(model.clean(LFRemovalMethod::moveToTrash)));
        // The state is polled after the future, since the two need not change in the same turn of
        // the event loop.
        ASSERT_TRUE(waitUntil([&] { return model.stateCase() == AIClutterViewModel::State::Completed; }));
    }};

// Only the AI app's cache goes, whichever junk tool cleans it.
const Remover systemJunkAICacheRemover{
    [](SharedHome& home) { return QStringList{home.aiCache}; },
    [](SharedHome& home, const QStringList& paths) { systemJunkRemover.remove(home, paths); }};

const Keeper developerFilesKeeper{
    [](SharedHome& home, const QStringList&) { home.developerFiles(); },
    [](SharedHome& home, const QStringList& removed) {
        // This keeper has to be the first to ask for Smart Scan in its home, because the developer
        // scan is shown just when the model is built for it. If the model is in another state
        // there is no completed result, and nothing is listed.
        const ScanResult* result = home.developerFiles().state().completedResult();
        return among(removed, [&](const QString& path) {
            return result
                && std::any_of(result->findings.cbegin(), result->findings.cend(), [&](const ScanFinding& finding) {
                       return std::any_of(finding.breakdowns.cbegin(), finding.breakdowns.cend(),
                                          [&](const DeveloperCleanupBreakdown& part) {
                                              // Parts carry their path below the home.
                                              // "Projects/shop/build" with the home in front
                                              // equals the folder that the Space Map removed.
                                              return home.home() + QLatin1Char('/') + part.relativePathPrefix == path;
                                          });
                   });
        });
    },
    [](SharedHome& home) {
        qint64 bytes = 0;
        // The total covers the finding for the folder no pair touches as well, so it should stay
        // above zero after the removal.
        if (const ScanResult* result = home.developerFiles().state().completedResult()) {
            for (const ScanFinding& finding : result->findings)
                bytes += finding.bytes;
        }
        return bytes;
    }};

const Remover spaceMapFolderRemover{
    [](SharedHome& home) { return QStringList{home.developerCache}; },
    [](SharedHome& home, const QStringList& paths) { spaceMapRemover.remove(home, paths); }};

const Remover installersRemover{
    [](SharedHome& home) { return QStringList{home.installer}; },
    [](SharedHome& home, const QStringList& paths) {
        InstallersViewModel& model = home.installers();
        for (const InstallerFile& file : model.installers()) {
            // The find's own path is compared with the removed one, and the toggle goes by the
            // file's identifier.
            if (paths.contains(file.find.url))
                model.toggle(file.id());
        }
        ASSERT_TRUE(test::finishesThroughEventLoop(model.removeSelected(LFRemovalMethod::moveToTrash)));
        // The state is checked directly once the future has ended. The events run after that are
        // for the other tools, which may still have an announcement waiting.
        ASSERT_EQ(model.state(), InstallersViewModel::State::completed);
        QCoreApplication::processEvents();
    }};

const Keeper screenshotsKeeper{[](SharedHome& home, const QStringList&) { home.screenshots(); },
                               [](SharedHome& home, const QStringList& removed) {
                                   const QList<ScreenshotItem>& items = home.screenshots().items();
                                   return among(removed, [&](const QString& path) {
                                       // The item's address is a URL and is turned into a local
                                       // path first, since a removed file is named by its plain
                                       // path.
                                       return std::any_of(
                                           items.cbegin(), items.cend(),
                                           [&](const ScreenshotItem& item) { return item.url.toLocalFile() == path; });
                                   });
                               },
                               [](SharedHome& home) { return home.screenshots().totalPotentialBytes(); }};

const Remover screenshotsRemover{
    [](SharedHome& home) { return QStringList{home.screenshot}; },
    [](SharedHome& home, const QStringList& paths) {
        ScreenshotFinderViewModel& model = home.screenshots();
        for (const ScreenshotItem& item : model.items()) {
            if (paths.contains(item.url.toLocalFile()))
                model.toggleSelection(item.id);
        }
        // Makes sure that the toggling ticked the screenshot and did not untick it.
        ASSERT_EQ(model.selectedCount(), paths.size());
        model.removeSelected(false);
        // No future is waited for here; the model's phase is what tells that the removal has
        // ended.
        ASSERT_TRUE(waitUntil([&] { return model.phase() == ScreenshotFinderViewModel::Phase::completed; }));
    }};

const Keeper similarPhotosKeeper{
    [](SharedHome& home, const QStringList&) { home.similarPhotos(); },
    [](SharedHome& home, const QStringList& removed) {
        const std::vector<SimilarPhotoGroup>& groups = home.similarPhotos().groups();
        return among(removed, [&](const QString& path) {
            // Looks for the photo in each remaining set. A set that is dropped as a whole takes
            // the second copy with it, although that file is still on disk.
            return std::any_of(groups.cbegin(), groups.cend(), [&](const SimilarPhotoGroup& group) {
                return std::any_of(group.items.cbegin(), group.items.cend(),
                                   [&](const PhotoItem& photo) { return photo.url.toLocalFile() == path; });
            });
        });
    },
    // A set with one photo left is no set: it goes with the removed photo.
    [](SharedHome& home) { return qint64(home.similarPhotos().groups().size()); }};

const Remover similarPhotosRemover{[](SharedHome& home) { return QStringList{home.largeCopy}; },
                                   [](SharedHome& home, const QStringList& paths) {
                                       SimilarPhotosViewModel& model = home.similarPhotos();
                                       for (const SimilarPhotoGroup& group : model.groups()) {
                                           for (const PhotoItem& photo : group.items) {
                                               // The planted copy is matched by its local path, and
                                               // the toggle names the photo and its set, as the
                                               // selection is kept per set.
                                               if (paths.contains(photo.url.toLocalFile()))
                                                   model.toggleSelection(photo.id, group.id);
                                           }
                                       }
                                       ASSERT_TRUE(test::finishesThroughEventLoop(model.removeSelected(false)));
                                       // The safety message is printed on failure, because a
                                       // refused check ends the removal in another phase and the
                                       // message tells which.
                                       ASSERT_EQ(model.phase(), SimilarPhotosViewModel::Phase::completed)
                                           << model.safetyMessage().value_or(QString()).toStdString();
                                   }};

const Remover spaceMapScreenshotRemover{
    [](SharedHome& home) { return QStringList{home.screenshot}; },
    [](SharedHome& home, const QStringList& paths) { spaceMapRemover.remove(home, paths); }};

const Keeper appLeftoversKeeper{[](SharedHome& home, const QStringList&) { home.appLeftovers(); },
                                [](SharedHome& home, const QStringList& removed) {
                                    return among(removed, [&](const QString& path) {
                                        // The kept leftovers are read anew for each path, so the
                                        // answer follows an announcement that arrives between two
                                        // reads.
                                        return leftoverListed(home.appLeftovers().leftovers(), path);
                                    });
                                },
                                [](SharedHome& home) { return home.appLeftovers().totalBytes(); }};

// App Leftovers removes the findings that hold the places.
void removeThroughAppLeftovers(SharedHome& home, const QStringList& paths)
{
    AppLeftoversViewModel& model = home.appLeftovers();
    // Walks the findings and not the paths, so a finding is toggled once however many of the paths
    // it holds. The two places of leftover() belong to one finding; toggling once per path would
    // tick it and then untick it.
    for (const AppLeftoverFinding& finding : model.leftovers()) {
        if (std::any_of(paths.cbegin(), paths.cend(),
                        [&](const QString& path) { return leftoverListed({finding}, path); }))
            model.toggleFinding(finding);
    }
    // With nothing ticked the removal would have nothing to do, and the test would wait for
    // changes that cannot come.
    ASSERT_FALSE(model.selectedItemIdentifiers().isEmpty());
    ASSERT_TRUE(test::finishesThroughEventLoop(model.removeSelectedItems(false)));
    ASSERT_EQ(model.stateKind(), AppLeftoversState::Kind::completed) << model.cleanupErrorMessageText().toStdString();
}

const Remover appLeftoversRemover{[](SharedHome& home) { return home.leftover(); }, &removeThroughAppLeftovers};

// The places of an installed application that App Leftovers judged gone when it looked, before
// the application came.
const Remover appLeftoversOfInstalledAppRemover{[](SharedHome& home) {
                                                    // The application is planted before the keeper's
                                                    // tool scans, so the uninstaller knows it. App
                                                    // Leftovers still judges its places to be leftovers,
                                                    // because leftoverService() reports no installed
                                                    // software at all.
                                                    home.viewer();
                                                    return QStringList{home.viewerCaches, home.viewerPreferences};
                                                },
                                                &removeThroughAppLeftovers};

// Smart Scan's clean removes the leftovers its report holds.
const Remover smartScanLeftoversRemover{[](SharedHome& home) { return home.leftover(); },
                                        [](SharedHome& home, const QStringList&) {
                                            SmartScanViewModel& scan = home.smartScan();
                                            // Begins the review first, since the loop below reads
                                            // the findings from the plan, which is missing before
                                            // that.
                                            scan.beginReview();
                                            QSet<QString> leftovers;
                                            for (const ScanFinding& finding :
                                                 scan.state().plan()->report.cleanupFindings()) {
                                                // The leftover's rule identifier ends in the name of
                                                // the app that is gone, which picks this one finding
                                                // and leaves other leftovers alone.
                                                if (finding.ruleIdentifier.endsWith(QStringLiteral("com.acme.gone")))
                                                    leftovers.insert(finding.ruleIdentifier);
                                            }
                                            ASSERT_FALSE(leftovers.isEmpty());
                                            scan.setSelection(leftovers, true);
                                            const QFuture<qint64> removal = scan.removeLeftovers(false);
                                            ASSERT_TRUE(test::finishesThroughEventLoop(removal));
                                            // Zero would mean that the removal ended without
                                            // taking anything, even though its future finished.
                                            ASSERT_GT(removal.result(), 0);
                                            QCoreApplication::processEvents();
                                        }};

// The installed applications the uninstaller lists.
const Keeper uninstallerListKeeper{
    [](SharedHome& home, const QStringList&) { home.uninstaller(); },
    [](SharedHome& home, const QStringList& removed) {
        // The list is keyed by bundle path, so this keeper suits removals that take the bundle
        // itself. Files inside the application are judged by uninstallerSizesKeeper.
        const QList<InstalledApplicationSummary>& listed = home.uninstaller().installedApplications();
        return among(removed, [&](const QString& path) {
            return std::any_of(listed.cbegin(), listed.cend(),
                               [&](const InstalledApplicationSummary& summary) { return summary.id() == path; });
        });
    },
    [](SharedHome& home) { return qint64(home.uninstaller().installedApplicationCount()); }};

// The places of the application under review, with their bytes and ticks.
const Keeper uninstallerReviewKeeper{
    [](SharedHome& home, const QStringList&) { home.uninstallerReviewing(); },
    [](SharedHome& home, const QStringList& removed) {
        // Reads uninstaller() and not uninstallerReviewing(), which would start a new review if
        // the old one had ended and so list the places afresh.
        const AppUninstallerViewModel& model = home.uninstaller();
        const QList<OwnedApplicationItem>& items = model.state().footprint.items;
        return among(removed, [&](const QString& path) {
            // A review that is no longer ready holds nothing. When the application itself is
            // removed, ending its review satisfies the check just as dropping the place does.
            return model.stateKind() == AppUninstallerState::Kind::ready
                && std::any_of(items.cbegin(), items.cend(),
                               [&](const OwnedApplicationItem& item) { return item.candidate.url == path; });
        });
    },
    [](SharedHome& home) {
        const AppUninstallerViewModel& model = home.uninstaller();
        // Adds the footprint and the ticked bytes, so both have a share in the count. A ticked
        // place of 12288 bytes is counted in each, and the sum falls by 24576 when it goes.
        return model.state().footprint.allocatedSize + model.selectedBytes();
    }};

const Remover uninstallerRemover{
    [](SharedHome& home) { return QStringList{home.viewer()}; },
    [](SharedHome& home, const QStringList&) {
        AppUninstallerViewModel& model = home.uninstallerReviewing();
        // The review comes with its recommended places ticked, and these go along with the bundle,
        // although the pair checks just the bundle's path.
        ASSERT_TRUE(test::finishesThroughEventLoop(model.removeSelectedItems(RemovalMode::moveToTrash)));
        ASSERT_EQ(model.stateKind(), AppUninstallerState::Kind::completed) << model.failureMessage().toStdString();
    }};

// The Space Map's removal of a ticked application, through an uninstaller of its own.
const Remover spaceMapApplicationRemover{
    [](SharedHome& home) { return QStringList{home.viewer()}; },
    [](SharedHome& home, const QStringList& paths) {
        VevirOduzToolViewModel& model = home.spaceMap();
        home.showInSpaceMap(QFileInfo(paths.constFirst()).path());
        model.toggleItem(home.relative(paths.constFirst()));
        // Ticking an application starts a review of it in the background. The move has to wait for
        // that review, as it decides what goes with the bundle.
        ASSERT_TRUE(waitUntil([&] { return !model.isCheckingSelectedApps(); }));
        // One application under review shows that the bundle was taken for an application and not
        // for a plain folder.
        ASSERT_EQ(model.selectedApps().size(), 1);
        const QFuture<void> move = model.moveSelectedItems(false, true);
        ASSERT_TRUE(waitUntil([&] { return move.isFinished() && !model.isMovingItems(); }));
        // The move can end without having removed the application, and the model then keeps the
        // reason, which is printed here.
        ASSERT_FALSE(model.operationError()) << model.operationError().value_or(QString()).toStdString();
    }};

// Smart Scan's clean deletes Telegram's old media.
const Remover chatMediaRemover{[](SharedHome& home) { return QStringList{home.telegramMedia()}; },
                               [](SharedHome& home, const QStringList&) {
                                   SmartScanViewModel& scan = home.smartScan();
                                   scan.beginReview();
                                   QSet<QString> media;
                                   for (const ScanFinding& finding : scan.state().plan()->report.cleanupFindings()) {
                                       // The age is read from the rule identifier and is present
                                       // just for chat-media findings, so this test sorts them out
                                       // of the plan without naming a rule.
                                       if (chatMediaAgeFromRuleIdentifier(finding.ruleIdentifier))
                                           media.insert(finding.ruleIdentifier);
                                   }
                                   ASSERT_FALSE(media.isEmpty());
                                   scan.setSelection(media, true);
                                   const QFuture<std::optional<ChatMediaCleaner::Receipt>> clean =
                                       scan.cleanChatMedia();
                                   ASSERT_TRUE(test::finishesThroughEventLoop(clean));
                                   // The result is optional, so it has to be present before the
                                   // next line reads its count.
                                   ASSERT_TRUE(clean.result());
                                   // telegramMedia() plants exactly one file.
                                   ASSERT_EQ(clean.result()->removedCount, 1);
                                   QCoreApplication::processEvents();
                               }};

// Smart Scan's clean takes a project's derived data through its developer step.
const Remover developerStepRemover{
    [](SharedHome& home) { return QStringList{home.xcodeDerivedData()}; },
    [](SharedHome& home, const QStringList& paths) {
        const QString rule = QStringLiteral("developer.xcode.derived-data.v1");
        const QString prefix = home.relativeToHome(paths.constFirst());
        // Put together by hand in place of the screen that would normally ask for it, with one
        // rule and one part of it. The part is named by its path below the home, as developer
        // parts are elsewhere.
        SmartCleanConfirmation confirmation;
        confirmation.developerRules = {rule};
        confirmation.developerBreakdowns = {{rule,
                                             {DeveloperCleanupBreakdown{prefix, QStringLiteral("App"), prefix,
                                                                        24 * 1024, 1, std::nullopt, QString()}}}};
        // Builds Smart Scan's report before the step runs. The step would build it as well, since
        // it takes a pointer to that model.
        home.smartScan();
        const QFuture<SmartCleanController::DeveloperOutcome> ended =
            home.developerStep().run(confirmation, [](qint64) {});
        // The outcome holds the failure text, if there is one, so the future has to end before it
        // is read.
        ASSERT_TRUE(test::finishesThroughEventLoop(ended));
        ASSERT_FALSE(ended.result().failure) << ended.result().failure.value_or(QString()).toStdString();
    }};

// The helpers Startup Items lists, and how many it counts as starting.
const Keeper backgroundItemsKeeper{[](SharedHome& home, const QStringList&) { home.backgroundItems(); },
                                   [](SharedHome& home, const QStringList& removed) {
                                       const QList<BackgroundItemRecord>& records = home.backgroundItems().records();
                                       return among(removed, [&](const QString& path) {
                                           // A record's identifier is the path of its agent file,
                                           // which allows a direct comparison, also for the name
                                           // that is not UTF-8.
                                           return std::any_of(
                                               records.cbegin(), records.cend(),
                                               [&](const BackgroundItemRecord& record) { return record.id() == path; });
                                       });
                                   },
                                   [](SharedHome& home) { return qint64(home.backgroundItems().recordCount()); }};

// The apps and entries Startup Items says open at login.
const Keeper loginItemsKeeper{[](SharedHome& home, const QStringList&) { home.loginItems(); },
                              [](SharedHome& home, const QStringList& removed) {
                                  const QList<LoginItemRecord>& records = home.loginItems().records();
                                  return among(removed, [&](const QString& path) {
                                      // Applications and autostart entries are both identified by
                                      // path, so one comparison serves the removed bundle and
                                      // leaves the entry listed.
                                      return std::any_of(
                                          records.cbegin(), records.cend(),
                                          [&](const LoginItemRecord& record) { return record.id() == path; });
                                  });
                              },
                              [](SharedHome& home) { return qint64(home.loginItems().recordCount()); }};

// App Leftovers deletes a gone app's caches and launch agent, named by bytes that are not UTF-8.
const Remover byteNamedLeftoverRemover{[](SharedHome& home) { return home.byteNamedLeftover(); },
                                       &removeThroughAppLeftovers};

// The uninstaller removes the application with its launch agent.
const Remover uninstallerLaunchAgentRemover{
    [](SharedHome& home) { return QStringList{home.viewerLaunchAgent()}; },
    [](SharedHome& home, const QStringList& paths) {
        AppUninstallerViewModel& model = home.uninstallerReviewing();
        for (const OwnedApplicationItem& item : model.state().footprint.items) {
            // Ticks the agent just if the review has not done so already, because a toggle would
            // otherwise take it out of the removal.
            if (paths.contains(item.candidate.url) && !model.selectedItemIdentifiers().contains(item.candidate.id))
                model.toggleItem(item.candidate.id);
        }
        ASSERT_TRUE(test::finishesThroughEventLoop(model.removeSelectedItems(RemovalMode::moveToTrash)));
        // The failure text says why a removal stopped in another state.
        ASSERT_EQ(model.stateKind(), AppUninstallerState::Kind::completed) << model.failureMessage().toStdString();
    }};

// System Junk cleans a launch agent whose program is gone, a broken login item.
const Remover brokenLoginItemRemover{
    [](SharedHome& home) { return QStringList{home.brokenLaunchAgent()}; },
    [](SharedHome& home, const QStringList& paths) {
        JunkCleanupViewModel& junk = home.systemJunk();
        ASSERT_TRUE(junk.result());
        QList<JunkCleanupItem> broken = junk.result()->items;
        // Keeps the items that hold the agent's path, taken from all results and not from the
        // ticked ones as in systemJunkRemover.
        broken.removeIf([&](const JunkCleanupItem& item) { return !junkListed({item}, paths.constFirst()); });
        ASSERT_FALSE(broken.isEmpty());
        // Not ticked on its own: the user ticks it.
        for (const JunkCleanupItem& item : std::as_const(broken)) {
            // The selection is read again for each item, since every toggle changes it. An item
            // already ticked is left as it is.
            if (!junk.selectionSnapshot().items.contains(item))
                junk.toggleItem(item);
        }
        junk.clean(broken);
        ASSERT_TRUE(waitUntil([&] { return junk.stateCase() == JunkCleanupViewModel::State::completed; }))
            << int(junk.stateCase()) << " " << junk.failureMessage().toStdString();
    }};

// Startup Items removes a ticked helper through the maintenance helper.
const Remover startupItemsRemover{[](SharedHome& home) { return QStringList{home.brokenLaunchAgent()}; },
                                  [](SharedHome& home, const QStringList& paths) {
                                      BackgroundItemsViewModel& model = home.backgroundItems();
                                      for (const QString& path : paths)
                                          model.toggleSelectionOf(path);
                                      // The number has to match the paths: an unknown path would
                                      // tick nothing, and a second toggle of the same one would
                                      // untick it.
                                      ASSERT_EQ(model.selectedRecords().size(), paths.size());
                                      ASSERT_TRUE(test::finishesThroughEventLoop(model.removeSelected()));
                                      ASSERT_EQ(model.stateCase(), StartupItemListViewModel::State::Completed)
                                          << model.failureMessage().toStdString();
                                  }};

// The items Mac Health's startup audit says start with the computer, and how many.
const Keeper macHealthKeeper{
    [](SharedHome& home, const QStringList&) { home.macHealth(); },
    [](SharedHome& home, const QStringList& removed) {
        const QList<StartupFinding>& findings = home.macHealth().startupFindings();
        return among(removed, [&](const QString& path) {
            // A finding is identified by the path of the startup item, the same path that Startup
            // Items and App Leftovers remove.
            return std::any_of(findings.cbegin(), findings.cend(),
                               [&](const StartupFinding& finding) { return finding.id() == path; });
        });
    },
    [](SharedHome& home) {
        MacHealthModel& health = home.macHealth();
        // Counts the findings together with the rows of the model that shows them. With one row
        // for each finding, two findings count 4, and losing one brings the count to 2.
        return qint64(health.startupFindings().size() + health.startupFindingRows()->rowCount());
    }};

// The sizes the uninstaller's rows show, and remember for the next launch, of the applications
// whose bundle or Library places hold the files: a row still holds a file while neither its
// shown nor its remembered total has moved since it was measured.
const Keeper uninstallerSizesKeeper{
    [](SharedHome& home, const QStringList&) { home.uninstallerTotalsAtScan = home.uninstallerRowTotals(); },
    [](SharedHome& home, const QStringList& removed) {
        const QString library = home.home() + QStringLiteral("/Library/");
        const QHash<QString, qint64> shown = home.uninstallerRowTotals();
        return among(removed, [&](const QString& path) {
            for (const InstalledApplicationSummary& summary : home.uninstaller().installedApplications()) {
                // A file belongs to an application when it lies in its bundle, or in the Library
                // under a name that begins with its identifier.
                // "/Library/Caches/com.example.viewer/old.cache" matches, and so does
                // "com.example.viewer.plist", because the end of the name is left open.
                const bool holds = path.startsWith(summary.id() + QLatin1Char('/'))
                    || (path.startsWith(library)
                        && path.contains(QLatin1Char('/') + summary.application.bundleIdentifier));
                // An application that was not listed at the scan gets -1, which no measured total
                // equals, so it cannot count as unchanged.
                const qint64 atScan = home.uninstallerTotalsAtScan.value(summary.id(), -1);
                // Either total still at its old value keeps the file listed, so both have to move.
                // A remembered total that was dropped altogether compares unequal and counts as
                // moved.
                if (holds
                    && (shown.value(summary.id()) == atScan || home.rememberedTotal(summary.application) == atScan))
                    return true;
            }
            return false;
        });
    },
    [](SharedHome& home) {
        qint64 total = 0;
        // Covers all listed applications, so one row has to fall without another rising by as
        // much.
        for (const qint64 row : home.uninstallerRowTotals())
            total += row;
        return total;
    }};

const Remover systemJunkViewerCacheRemover{
    [](SharedHome& home) { return QStringList{home.viewerJunkCache()}; },
    [](SharedHome& home, const QStringList& paths) { systemJunkRemover.remove(home, paths); }};

const Remover smartScanViewerCacheRemover{
    [](SharedHome& home) { return QStringList{home.viewerJunkCache()}; },
    [](SharedHome& home, const QStringList& paths) { smartScanRemover.remove(home, paths); }};

// A film inside a bundle in the home's Applications folder, which Large & Old Files lists.
const Remover largeOldPlayerFilmRemover{
    [](SharedHome& home) { return QStringList{home.playerFilm()}; },
    [](SharedHome& home, const QStringList& paths) { largeOldRemover.remove(home, paths); }};

// One pair: the tool whose kept result held the files, and the tool that removed them.
struct RemovalPair {
    // Read by people in failures and turned into the test's name by parameterName(), so two rows
    // should not come out alike.
    const char* name;
    // Keeper and remover are constants at file level that several rows share, so plain pointers
    // stay valid for all tests. Neither holds any state; what a run changes lives in its
    // SharedHome.
    const Keeper* keeper;
    const Remover* remover;
};

// Without this, a failing parameter would be printed as the raw bytes of its three pointers.
// GoogleTest finds the function because it lies in the namespace of the type.
void PrintTo(const RemovalPair& pair, std::ostream* out)
{
    *out << pair.name;
}

// A row reads as the tool that kept a result, followed by the tool that removed. Many combinations
// have a partner the other way round, because an announcement has to work in both directions. A
// new row needs a remover whose files the keeper really finds, or the test stops at its first
// check.
const RemovalPair removalPairs[] = {
    {"Smart Scan after System Junk", &smartScanKeeper, &systemJunkRemover},
    {"System Junk after Smart Scan", &systemJunkKeeper, &smartScanRemover},
    {"Large & Old Files after Duplicates", &largeOldKeeper, &duplicatesRemover},
    {"Large & Old Files after Space Map", &largeOldKeeper, &spaceMapRemover},
    {"Duplicates after Large & Old Files", &duplicatesKeeper, &largeOldRemover},
    {"Duplicates after Space Map", &duplicatesKeeper, &spaceMapRemover},
    {"Space Map after System Junk", &spaceMapKeeper, &systemJunkRemover},
    {"Space Map after Smart Scan", &spaceMapKeeper, &smartScanRemover},
    {"Space Map after Large & Old Files", &spaceMapKeeper, &largeOldRemover},
    {"Space Map after Duplicates", &spaceMapKeeper, &duplicatesRemover},
    {"Smart Scan after Installers", &smartScanKeeper, &installersRemover},
    {"Space Map after Installers", &spaceMapKeeper, &installersRemover},
    {"Smart Scan after AI Clutter", &smartScanKeeper, &aiClutterRemover},
    {"System Junk after AI Clutter", &systemJunkKeeper, &aiClutterRemover},
    {"AI Clutter after System Junk", &aiClutterKeeper, &systemJunkAICacheRemover},
    {"Space Map after AI Clutter", &spaceMapKeeper, &aiClutterRemover},
    {"Developer Files after Space Map", &developerFilesKeeper, &spaceMapFolderRemover},
    {"Screenshots after Space Map", &screenshotsKeeper, &spaceMapScreenshotRemover},
    {"Space Map after Screenshots", &spaceMapKeeper, &screenshotsRemover},
    {"Similar Photos after Duplicates", &similarPhotosKeeper, &duplicatesRemover},
    {"Duplicates after Similar Photos", &duplicatesKeeper, &similarPhotosRemover},
    {"Space Map after App Leftovers", &spaceMapKeeper, &appLeftoversRemover},
    {"Smart Scan after App Leftovers", &smartScanKeeper, &appLeftoversRemover},
    {"App Leftovers after Smart Scan", &appLeftoversKeeper, &smartScanLeftoversRemover},
    {"Space Map after App Uninstaller", &spaceMapKeeper, &uninstallerRemover},
    {"App Uninstaller after Space Map", &uninstallerListKeeper, &spaceMapApplicationRemover},
    {"App Uninstaller review after Space Map", &uninstallerReviewKeeper, &spaceMapApplicationRemover},
    {"App Uninstaller review after App Leftovers", &uninstallerReviewKeeper, &appLeftoversOfInstalledAppRemover},
    {"App Uninstaller sizes after System Junk", &uninstallerSizesKeeper, &systemJunkViewerCacheRemover},
    {"App Uninstaller sizes after Smart Scan", &uninstallerSizesKeeper, &smartScanViewerCacheRemover},
    {"App Uninstaller sizes after App Leftovers", &uninstallerSizesKeeper, &appLeftoversOfInstalledAppRemover},
    {"App Uninstaller sizes after Large & Old Files", &uninstallerSizesKeeper, &largeOldPlayerFilmRemover},
    {"Space Map after Smart Scan chat media", &spaceMapKeeper, &chatMediaRemover},
    {"Space Map after Smart Scan developer step", &spaceMapKeeper, &developerStepRemover},
    {"Startup Items after App Leftovers", &backgroundItemsKeeper, &byteNamedLeftoverRemover},
    {"Startup Items after App Uninstaller", &backgroundItemsKeeper, &uninstallerLaunchAgentRemover},
    {"Startup Items after System Junk", &backgroundItemsKeeper, &brokenLoginItemRemover},
    {"Startup Items login apps after App Uninstaller", &loginItemsKeeper, &uninstallerRemover},
    {"Startup Items login apps after Space Map", &loginItemsKeeper, &spaceMapApplicationRemover},
    {"Mac Health after App Leftovers", &macHealthKeeper, &byteNamedLeftoverRemover},
    {"Mac Health after App Uninstaller", &macHealthKeeper, &uninstallerLaunchAgentRemover},
    {"Mac Health after System Junk", &macHealthKeeper, &brokenLoginItemRemover},
    {"Mac Health after Startup Items", &macHealthKeeper, &startupItemsRemover},
};

// Holds nothing itself. Each run makes its own SharedHome, so the files that one pair removes are
// there again for the next.
class RemovalsLeaveOtherResults : public ::testing::TestWithParam<RemovalPair> {};

TEST_P(RemovalsLeaveOtherResults, WhatOneToolRemovedLeavesTheOthersKeptResultAndItsCount)
{
    const RemovalPair& pair = GetParam();
    SharedHome home;
    // Planted before anything scans, so the cache that goes leaves a neighbour behind in each
    // result, and the count falls without having to reach zero.
    home.keptCacheSibling();
    // Comes before the scan because it may plant the files it names. The other way round, the
    // keeper would not know them.
    const QStringList removed = pair.remover->takes(home);
    pair.keeper->scan(home, removed);
    // Without this check a pair would pass for the wrong reason: files that were never listed are
    // not listed afterwards either.
    ASSERT_FALSE(pair.keeper->listed(home, removed).isEmpty()) << "the keeper found the files to go";
    const qint64 countedBefore = pair.keeper->counted(home);

    pair.remover->remove(home, removed);
    // The disk is checked before the results, so a removal that failed is reported as such and not
    // as a missing announcement.
    for (const QString& path : removed)
        ASSERT_FALSE(QFileInfo::exists(path)) << path.toStdString();

    // Polled, because an announcement may reach the other tool through the event loop after the
    // removal has ended.
    EXPECT_TRUE(waitUntil([&] { return pair.keeper->listed(home, removed).isEmpty(); }))
        << pair.keeper->listed(home, removed).join(u' ').toStdString();
    // What went is no longer counted; what stayed still is.
    EXPECT_TRUE(waitUntil([&] { return pair.keeper->counted(home) < countedBefore; }))
        << pair.keeper->counted(home) << " of " << countedBefore;
    // A total may reach zero, as for Duplicates when its single group goes. Below zero would mean
    // that the same bytes were taken off twice.
    EXPECT_GE(pair.keeper->counted(home), 0);
}

// A removal is announced only by what it truly took: a file left in place stays in every result.
TEST(RemovalsLeaveOtherResultsAlone, AFileAJunkCleanLeftInPlaceStaysInSmartScansReport)
{
    SharedHome home;
    home.keptCacheSibling();
    const QString changed = home.junkFiles.constFirst();
    // Both tools scan before the file changes, so each of them still holds it as it was.
    home.smartScan();
    home.systemJunk();
    // Written to after both scans: the clean's fresh check leaves it, and its folder is not emptied.
    {
        QFile file(changed);
        ASSERT_TRUE(file.open(QIODevice::Append));
        // Seven bytes more change the size and the modification time. The block ends the file
        // object, which flushes the bytes to disk before the clean looks.
        ASSERT_EQ(file.write("changed"), 7);
    }

    // The helper still finds the item ticked, as the kept result does not know of the change, and
    // the clean ends normally although it left the file.
    systemJunkRemover.remove(home, {changed});

    ASSERT_TRUE(QFileInfo::exists(changed));
    // Gives a wrong announcement its chance to arrive. Without it the next check could pass just
    // because nothing had been delivered yet.
    QCoreApplication::processEvents();
    EXPECT_EQ(smartScanKeeper.listed(home, {changed}), QStringList{changed});
}

// The total the uninstaller's row shows after another tool cleaned an application's cache is
// the one its review adds up, without a refresh.
TEST(RemovalsLeaveOtherResultsAlone, AnApplicationsRowAgreesWithItsReviewAfterSystemJunkCleanedItsCache)
{
    SharedHome home;
    // Planted before the uninstaller measures, so the first total includes the 64 KiB that are
    // about to go.
    const QString cache = home.viewerJunkCache();
    const QString viewer = home.viewer();
    const qint64 before = home.uninstallerRowTotals().value(viewer);

    systemJunkViewerCacheRemover.remove(home, {cache});

    // Waits for the row to fall by itself. The review is opened after that, because an inspection
    // of the application might correct the row and hide a missing announcement.
    ASSERT_TRUE(waitUntil([&] { return home.uninstallerRowTotals().value(viewer) < before; }));
    AppUninstallerViewModel& model = home.uninstallerReviewing();
    ASSERT_EQ(model.stateKind(), AppUninstallerState::Kind::ready);
    // The review has read the disk just now, so its footprint is the true size. The row was
    // adjusted by the announcement alone, and agreement shows that it took off exactly what the
    // clean freed.
    EXPECT_EQ(home.uninstallerRowTotals().value(viewer), model.state().footprint.allocatedSize);
}

INSTANTIATE_TEST_SUITE_P(Pairs, RemovalsLeaveOtherResults, ::testing::ValuesIn(removalPairs),
                         [](const ::testing::TestParamInfo<RemovalPair>& info) {
                             // The pairs' names hold spaces and an ampersand, which GoogleTest
                             // does not accept in a test name, so they are converted first.
                             return test::parameterName(info.param.name);
                         });

} // namespace
} // namespace corvane
