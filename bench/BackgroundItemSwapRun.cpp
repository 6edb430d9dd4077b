// Removes a background item again and again through the maintenance helper, each removal after a
// pause of 0 to 60 ms, while another thread keeps exchanging the item's folder with a symbolic link to another folder
// (renameat2 with RENAME_EXCHANGE, every 1 to 60 ms, for the whole run), and checks after every removal what its job
// runs. The other folder holds a file of the same name and label with other bytes. The helper runs in-process as its
// test mode does: under a fake root, with fake job managers that keep the bytes each job was loaded from in a file
// (launchctl, handed a path, for a launch agent; systemctl, which finds a unit by its name in its folder, for a unit of
// the user's manager).
//
//   corvane-background-item-swap-run [removals of each kind, 300]
//
// Prints one line per kind, "kind=<launchAgent|userUnit> removals=<n> exchanges=<n> removed=<n>
// refused=<n> running=<n> loaded_again=<n> stopped_and_said=<n> stopped=<n>
// loaded_from_elsewhere=<n> running_after_removal=<n>", where after a refusal "running" counts
// jobs never stopped, "loaded_again" jobs stopped and loaded again from the bytes the scan read,
// "stopped_and_said" jobs stopped by a refusal that says so, "stopped" jobs stopped by a refusal
// that does not, and "loaded_from_elsewhere" jobs loaded again from other bytes; it ends
// with "stopped=<n> loaded_from_elsewhere=<n>", both 0 or the run exits 1. Everything stays
// inside a temporary folder.

#include "helper/BackgroundItemJobLeftStopped.h"
#include "helper/HelperCommandRunner.h"
#include "helper/PrivilegedLegacyBackgroundItemRemovalService.h"
#include "helper/SharedItemAuthorization.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UniqueDescriptor.h"
#include "support/HelperTestRoot.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVariantMap>

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <thread>

namespace {

using Service = corvane::PrivilegedLegacyBackgroundItemRemovalService;

struct SwapKind {
    const char* name;
    bool unit;
};

struct SwapTally {
    int removed = 0;
    int refused = 0;
    int running = 0;
    int loadedAgain = 0;
    int stoppedAndSaid = 0;
    int stopped = 0;
    int loadedFromElsewhere = 0;
    int runningAfterRemoval = 0;
};

// A manager whose job runs while "<root>/jobs/job" exists, holding the bytes it was loaded from;
// stopping a job takes it 10 ms, and each load adds a line to "<root>/jobs/loads".
QByteArray fakeManager(bool unit, const QString& folder)
{
    if (unit)
        return "job=@ROOT@/jobs/job\n"
               "case \" $* \" in\n"
               "  *' is-enabled '*) test -e \"$job\" ;;\n"
               "  *' disable '*) sleep 0.01; rm -f \"$job\" ;;\n"
               "  *' enable '*) echo >> @ROOT@/jobs/loads; cp '"
            + QFile::encodeName(folder)
            + "/agent.service' \"$job\" ;;\n"
              "  *) exit 0 ;;\n"
              "esac\n";
    return "job=@ROOT@/jobs/job\n"
           "case \"$1\" in\n"
           "  print) test -e \"$job\" ;;\n"
           "  bootout) sleep 0.01; rm -f \"$job\" ;;\n"
           "  bootstrap) echo >> @ROOT@/jobs/loads; cp \"$3\" \"$job\" ;;\n"
           "  *) exit 0 ;;\n"
           "esac\n";
}

QByteArray itemBytes(bool unit, const char* program)
{
    if (unit)
        return QByteArray("[Service]\nExecStart=") + program + "\n";
    return corvane::binaryPropertyList(QVariantMap{{QStringLiteral("Label"), QStringLiteral("com.example.agent")},
                                                   {QStringLiteral("Program"), QString::fromLatin1(program)}});
}

bool writeAll(int folder, const char* name, const QByteArray& bytes)
{
    const corvane::UniqueDescriptor file(
        ::openat(folder, name, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644));
    return file.isOpen() && ::write(file.get(), bytes.constData(), size_t(bytes.size())) == bytes.size();
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

int main(int argc, char** argv)
{
    const int removals = argc > 1 ? std::atoi(argv[1]) : 300;
    if (removals < 1) {
        std::fprintf(stderr, "usage: %s [removals of each kind]\n", argv[0]);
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
    corvane::BackgroundItemRemovalHost host;
    host.systemOwner = ::geteuid();
    host.authority = &allowed;
    QDir().mkpath(root.filePath(QStringLiteral("jobs")));
    const QString job = root.filePath(QStringLiteral("jobs/job"));

    std::mt19937 random(20240601);
    int stopped = 0;
    int loadedFromElsewhere = 0;
    for (const SwapKind kind : {SwapKind{"launchAgent", false}, SwapKind{"userUnit", true}}) {
        const QString folder =
            home + (kind.unit ? QStringLiteral("/.config/systemd/user") : QStringLiteral("/Library/LaunchAgents"));
        const QString link = folder + QStringLiteral(".link");
        const QString elsewhere = root.filePath(QStringLiteral("elsewhere-") + QString::fromLatin1(kind.name));
        const char* name = kind.unit ? "agent.service" : "agent.plist";
        const QString token =
            kind.unit ? QStringLiteral("userAgent|agent.service") : QStringLiteral("userAgent|com.example.agent");
        const QByteArray bytes = itemBytes(kind.unit, "/usr/bin/true");
        root.tool(kind.unit ? QStringLiteral("/usr/bin/systemctl") : QStringLiteral("/bin/launchctl"),
                  fakeManager(kind.unit, folder));
        QDir().mkpath(folder);
        QDir().mkpath(elsewhere);
        // The folder is written through this descriptor wherever the exchanges have put it.
        const corvane::UniqueDescriptor real(
            ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        const corvane::UniqueDescriptor other(
            ::open(QFile::encodeName(elsewhere).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!real.isOpen() || !other.isOpen() || !writeAll(other.get(), name, itemBytes(kind.unit, "/usr/bin/other"))
            || ::symlink(QFile::encodeName(elsewhere).constData(), QFile::encodeName(link).constData()) != 0) {
            std::fprintf(stderr, "could not set up %s: %s\n", kind.name, std::strerror(errno));
            return 1;
        }

        std::atomic<bool> done{false};
        std::atomic<int> exchanges{0};
        std::atomic<int> exchangeError{0};
        std::thread exchanger([&] {
            std::mt19937 pause(random());
            std::uniform_int_distribution<int> milliseconds(1, 60);
            const QByteArray from = QFile::encodeName(folder);
            const QByteArray to = QFile::encodeName(link);
            while (!done.load()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds(pause)));
                if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) != 0) {
                    exchangeError = errno;
                    return;
                }
                ++exchanges;
            }
            // The folder back under its own name.
            if (exchanges.load() % 2 != 0)
                ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE);
        });

        SwapTally tally;
        // Each removal starts at a moment of its own between two exchanges, whichever way round
        // they have put the folder: a removal refused at once would otherwise come round far
        // more often than one that runs.
        std::uniform_int_distribution<int> startPause(0, 60);
        const QString loadCount = root.filePath(QStringLiteral("jobs/loads"));
        qint64 loadsBefore = QFileInfo(loadCount).size();
        for (int attempt = 0; attempt < removals && exchangeError.load() == 0; ++attempt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(startPause(random)));
            // The item in place and its job running from it.
            QFile running(job);
            if (!writeAll(real.get(), name, bytes) || !running.open(QIODevice::WriteOnly | QIODevice::Truncate)
                || running.write(bytes) != bytes.size()) {
                std::fprintf(stderr, "could not put the item back: %s\n", std::strerror(errno));
                return 1;
            }
            running.close();
            const Service service(corvane::MaintenanceClientProcess{::geteuid(), ::getpid(), 1},
                                  Service::defaultArchiveBaseDirectory(locations), runner, locations, host);
            bool removed = false;
            bool said = false;
            try {
                service.remove({token});
                removed = true;
            } catch (const corvane::BackgroundItemJobLeftStopped&) {
                said = true;
            } catch (...) {
            }
            const bool runs = QFile::exists(job);
            const qint64 loads = QFileInfo(loadCount).size();
            const bool loadedAgain = loads > loadsBefore;
            loadsBefore = loads;
            if (removed) {
                ++tally.removed;
                tally.runningAfterRemoval += runs ? 1 : 0;
                continue;
            }
            ++tally.refused;
            if (!runs)
                ++(said ? tally.stoppedAndSaid : tally.stopped);
            else if (fileBytes(job) == bytes)
                ++(loadedAgain ? tally.loadedAgain : tally.running);
            else
                ++tally.loadedFromElsewhere;
        }
        done = true;
        exchanger.join();
        if (exchangeError.load() != 0) {
            std::fprintf(stderr, "could not exchange %s with a link: %s\n", kind.name,
                         std::strerror(exchangeError.load()));
            return 1;
        }
        stopped += tally.stopped;
        loadedFromElsewhere += tally.loadedFromElsewhere;
        std::printf(
            "kind=%s removals=%d exchanges=%d removed=%d refused=%d running=%d loaded_again=%d "
            "stopped_and_said=%d stopped=%d loaded_from_elsewhere=%d running_after_removal=%d\n",
            kind.name, removals, exchanges.load(), tally.removed, tally.refused, tally.running, tally.loadedAgain,
            tally.stoppedAndSaid, tally.stopped, tally.loadedFromElsewhere, tally.runningAfterRemoval);
    }
    std::printf("stopped=%d loaded_from_elsewhere=%d\n", stopped, loadedFromElsewhere);
    return stopped == 0 && loadedFromElsewhere == 0 ? 0 : 1;
}
