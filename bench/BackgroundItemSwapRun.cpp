// Swaps a background item's folder for a symbolic link to where the folder went, at a random
// moment while the maintenance helper removes the item, and checks after every removal whether
// the item's job runs. The helper runs in-process as its test mode does: under a fake root, with
// fake job managers that keep each job's state in a file (launchctl for a launch agent, systemctl
// for a unit of the user's manager).
//
//   corvane-background-item-swap-run [tries of each kind, 60]
//
// Prints one line per kind, "kind=<launchAgent|userUnit> tries=<n> removed=<n> refused=<n>
// running_after_refusal=<n> stopped_after_refusal=<n> running_after_removal=<n>", and ends with
// "left_stopped=<n>", the refusals that left their job stopped. Everything stays inside a
// temporary folder.

#include "helper/HelperCommandRunner.h"
#include "helper/PrivilegedLegacyBackgroundItemRemovalService.h"
#include "helper/SharedItemAuthorization.h"
#include "support/HelperTestRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>

#include <unistd.h>

namespace {

using Service = corvane::PrivilegedLegacyBackgroundItemRemovalService;

struct SwapKind {
    const char* name;
    bool unit;
};

struct SwapTally {
    int removed = 0;
    int refused = 0;
    int runningAfterRefusal = 0;
    int runningAfterRemoval = 0;
};

// A manager whose jobs run while "<root>/jobs/<job>" exists.
QByteArray fakeManager(bool unit)
{
    if (unit)
        return "job=@ROOT@/jobs/agent.service\n"
               "case \" $* \" in\n"
               "  *' is-enabled '*) test -e \"$job\" ;;\n"
               "  *' disable '*) rm -f \"$job\" ;;\n"
               "  *' enable '*) touch \"$job\" ;;\n"
               "  *) exit 0 ;;\n"
               "esac\n";
    return "job=@ROOT@/jobs/com.example.agent\n"
           "case \"$1\" in\n"
           "  print) test -e \"$job\" ;;\n"
           "  bootout) rm -f \"$job\" ;;\n"
           "  bootstrap) test -r \"$3\" && touch \"$job\" ;;\n"
           "  *) exit 0 ;;\n"
           "esac\n";
}

} // namespace

int main(int argc, char** argv)
{
    const int tries = argc > 1 ? std::atoi(argv[1]) : 60;
    if (tries < 1) {
        std::fprintf(stderr, "usage: %s [tries of each kind]\n", argv[0]);
        return 2;
    }
    const corvane::test::HelperTestRoot root;
    const QString home = root.clientHome();
    if (home.isEmpty()) {
        std::fprintf(stderr, "this user has no password entry\n");
        return 1;
    }
    corvane::HelperCommandRunner runner(root.runtimeFolder());
    const corvane::SystemLocations locations = corvane::SystemLocations::underRoot(root.path());
    const corvane::FixedSharedItemAuthorization allowed(true);
    QDir().mkpath(root.filePath(QStringLiteral("jobs")));

    std::mt19937 random(20240601);
    int leftStopped = 0;
    for (const SwapKind kind : {SwapKind{"launchAgent", false}, SwapKind{"userUnit", true}}) {
        root.tool(kind.unit ? QStringLiteral("/usr/bin/systemctl") : QStringLiteral("/bin/launchctl"),
                  fakeManager(kind.unit));
        const QString folder =
            home + (kind.unit ? QStringLiteral("/.config/systemd/user") : QStringLiteral("/Library/LaunchAgents"));
        const QString moved = folder + QStringLiteral(".moved");
        const QString name = kind.unit ? QStringLiteral("agent.service") : QStringLiteral("agent.plist");
        const QString job =
            root.filePath(QStringLiteral("jobs/")
                          + (kind.unit ? QStringLiteral("agent.service") : QStringLiteral("com.example.agent")));
        const QString token =
            kind.unit ? QStringLiteral("userAgent|agent.service") : QStringLiteral("userAgent|com.example.agent");

        // How long one removal takes here, so the swaps fall across the whole of one.
        std::chrono::microseconds removalTime{0};
        SwapTally tally;
        for (int attempt = -1; attempt < tries; ++attempt) {
            QFile::remove(folder);
            QDir(folder).removeRecursively();
            QDir(moved).removeRecursively();
            if (kind.unit)
                corvane::test::HelperTestRoot::writeItemFile(folder, name, "[Service]\nExecStart=/usr/bin/true\n");
            else
                corvane::test::HelperTestRoot::writeLaunchItem(folder, name, QStringLiteral("com.example.agent"));
            QFile(job).open(QIODevice::WriteOnly);

            std::thread swapper;
            corvane::BackgroundItemRemovalHost host;
            host.systemOwner = ::geteuid();
            host.authority = &allowed;
            const auto delay = std::chrono::microseconds(
                removalTime.count() > 0 ? std::uniform_int_distribution<long>(0, removalTime.count())(random) : 0);
            if (attempt >= 0) {
                host.afterScan = [&] {
                    swapper = std::thread([&, delay] {
                        std::this_thread::sleep_for(delay);
                        ::rename(QFile::encodeName(folder).constData(), QFile::encodeName(moved).constData());
                        ::symlink(QFile::encodeName(moved).constData(), QFile::encodeName(folder).constData());
                    });
                };
            }
            const Service service(corvane::MaintenanceClientProcess{::geteuid(), ::getpid(), 1},
                                  Service::defaultArchiveBaseDirectory(locations), runner, locations, host);
            const auto start = std::chrono::steady_clock::now();
            bool removed = false;
            try {
                service.remove({token});
                removed = true;
            } catch (...) {
            }
            if (swapper.joinable())
                swapper.join();
            if (attempt < 0) {
                removalTime =
                    std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
                continue;
            }
            const bool running = QFileInfo::exists(job);
            if (removed) {
                ++tally.removed;
                tally.runningAfterRemoval += running ? 1 : 0;
            } else {
                ++tally.refused;
                tally.runningAfterRefusal += running ? 1 : 0;
            }
        }
        leftStopped += tally.refused - tally.runningAfterRefusal;
        std::printf(
            "kind=%s tries=%d removed=%d refused=%d running_after_refusal=%d stopped_after_refusal=%d "
            "running_after_removal=%d removal_us=%lld\n",
            kind.name, tries, tally.removed, tally.refused, tally.runningAfterRefusal,
            tally.refused - tally.runningAfterRefusal, tally.runningAfterRemoval,
            static_cast<long long>(removalTime.count()));
    }
    std::printf("left_stopped=%d\n", leftStopped);
    return leftStopped == 0 ? 0 : 1;
}
