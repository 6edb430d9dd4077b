// Times a whole Smart Scan of a home folder with the production modules, headless. First each
// module runs alone, one after the other ("module=<key> seconds=<s>"), then the unified scan runs
// them side by side in one disk-work turn; the last line is
// "findings=<n> bytes=<n> seconds=<s>" of the unified scan. The developer scan records nothing
// (its inventory store is unavailable); the update check asks the network only about the
// applications it finds in "/Applications" and the home's "Applications".

#include "access/AuthorizedRootStore.h"
#include "access/AuthorizedScanRootBuiltIns.h"
#include "disk/FallbackDirectoryReader.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/SystemLocations.h"
#include "platform/foundation/UserDefaults.h"
#include "storage/UnavailableFileInventoryStore.h"
#include "tools/developercleanup/TargetedDeveloperInventoryScanService.h"
#include "tools/health/MacHealthModel.h"
#include "tools/junk/JunkCleanupService.h"
#include "tools/leftovers/ApplicationLeftoverScanService.h"
#include "tools/smartscan/SmartScanViewModel.h"
#include "tools/smartscan/chatmedia/ChatMediaScanner.h"
#include "tools/smartscan/trashfinds/TrashFindsScanner.h"
#include "tools/updates/InstalledAppUpdateCheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <functional>

using namespace corvane;

namespace {

double secondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void printModule(const char* key, double seconds)
{
    std::printf("module=%s seconds=%.6f\n", key, seconds);
    std::fflush(stdout);
}

// The check ends through the GUI thread, so the wait runs its events rather than blocking it.
void waitWithEvents(const QFuture<void>& future)
{
    QEventLoop loop;
    QFutureWatcher<void> watcher;
    QObject::connect(&watcher, &QFutureWatcher<void>::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(future);
    if (!future.isFinished())
        loop.exec();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <home>\n", argv[0]);
        return 2;
    }
    // Every engine reads the home folder from the environment, as the application does.
    const QByteArray home = QDir(QString::fromLocal8Bit(argv[1])).absolutePath().toLocal8Bit();
    qputenv("HOME", home);
    QCoreApplication application(argc, argv);
    const AppPaths paths = AppPaths::fromEnvironment();
    const QString homePath = QDir::cleanPath(paths.home());
    const auto inventory = std::make_shared<UnavailableFileInventoryStore>(QStringLiteral("bench"));
    const QDateTime now = QDateTime::currentDateTimeUtc();

    printModule("developer", secondsOf([&] {
                    TargetedDeveloperInventoryScanService service(
                        makeHomeRoot(paths, now), inventory, makeStandardDirectoryReader(),
                        TargetedDeveloperInventoryScanService::Scope::alongsideSystemJunk);
                    ScanEventStream stream = service.scan();
                    while (stream.next()) {}
                }));
    printModule("junk", secondsOf([] { JunkCleanupService().scan(std::nullopt, {}); }));
    printModule("leftovers", secondsOf([&] { ApplicationLeftoverScanService::standard(homePath).scanLeftovers(); }));
    printModule("trashFinds", secondsOf([&] {
                    TrashFindsScanner scanner;
                    scanner.home = homePath;
                    scanner.now = now;
                    scanner.scan();
                }));
    printModule("chatMedia", secondsOf([&] {
                    ChatMediaScanner scanner;
                    scanner.home = homePath;
                    scanner.now = now;
                    scanner.scan();
                }));
    MacHealthModel health;
    printModule("health", secondsOf([&] {
                    waitWithEvents(health.refreshIfStale(SmartScanViewModel::healthCheckMaximumAgeSeconds));
                }));
    printModule("updates", secondsOf([&] {
                    checkInstalledAppUpdates(
                        InstalledAppUpdateSources::standard(SystemLocations::production(), homePath),
                        InstalledAppUpdateCheckSettings::current(), {});
                }));

    QTemporaryDir settings;
    UserDefaults defaults(settings.filePath(QStringLiteral("defaults.plist")));
    SmartScanViewModel::Environment environment;
    environment.paths = paths;
    SmartScanViewModel viewModel(nullptr, AuthorizedRootStore(defaults), inventory, std::move(environment));
    viewModel.setMacHealth(&health);
    QEventLoop loop;
    QObject::connect(&viewModel, &SmartScanViewModel::stateChanged, &loop, [&] {
        const SmartScanViewModel::State state = viewModel.stateCase();
        if (state == SmartScanViewModel::State::scanComplete || state == SmartScanViewModel::State::cancelled)
            loop.quit();
    });
    const double seconds = secondsOf([&] {
        viewModel.startSmartScan();
        loop.exec();
    });

    long long findings = 0;
    long long bytes = 0;
    if (const SmartScanReport* report = viewModel.state().report()) {
        for (const ScanFinding& finding : report->cleanupFindings()) {
            ++findings;
            bytes += finding.bytes;
        }
    }
    std::printf("findings=%lld bytes=%lld seconds=%.6f\n", findings, bytes, seconds);
    return 0;
}
