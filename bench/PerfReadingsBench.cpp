// Times the Performance monitor's application counters on this machine: starts <n> processes of
// as many fixture application bundles, then times pairs of counter readings (the two a
// measurement takes) and prints the median pair, to set beside `ps -e -o pid,rss,cputime`.
// With --hold it keeps the processes running until its standard input ends, so the peer can
// be timed over the same process table.
#include "tools/performance/LocalPerformanceMonitorService.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

extern char** environ;

namespace {

// A bundle whose executable is a copy of sleep, so the process's own executable lies in it.
bool makeBenchBundle(const QString& folder, int index, const QString& sleepProgram, QString& executable)
{
    const QString name = QStringLiteral("App%1").arg(index);
    const QString bundle = folder + QLatin1Char('/') + name + QStringLiteral(".app");
    if (!QDir().mkpath(bundle + QStringLiteral("/Contents/MacOS")))
        return false;
    QFile info(bundle + QStringLiteral("/Contents/Info.plist"));
    if (!info.open(QIODevice::WriteOnly))
        return false;
    info.write(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n"
        "<key>CFBundleIdentifier</key><string>com.example.bench"
        + QByteArray::number(index) + "</string>\n<key>CFBundleName</key><string>" + name.toUtf8()
        + "</string>\n<key>CFBundleExecutable</key><string>" + name.toUtf8() + "</string>\n</dict></plist>\n");
    executable = bundle + QStringLiteral("/Contents/MacOS/") + name;
    return QFile::copy(sleepProgram, executable);
}

double medianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? std::atoi(argv[1]) : 0;
    const bool hold = argc > 2 && std::strcmp(argv[2], "--hold") == 0;
    if (count < 1) {
        std::fprintf(stderr, "usage: %s <n> [--hold]\n", argv[0]);
        return 2;
    }
    const QString sleepProgram = QStandardPaths::findExecutable(QStringLiteral("sleep"));
    QTemporaryDir folder;
    if (sleepProgram.isEmpty() || !folder.isValid()) {
        std::fprintf(stderr, "no sleep program or temporary folder\n");
        return 1;
    }

    std::vector<pid_t> started;
    for (int index = 0; index < count; ++index) {
        QString executable;
        if (!makeBenchBundle(folder.path(), index, sleepProgram, executable)) {
            std::fprintf(stderr, "could not make bundle %d\n", index);
            break;
        }
        const QByteArray path = QFile::encodeName(executable);
        char infinity[] = "infinity";
        char* arguments[] = {const_cast<char*>(path.constData()), infinity, nullptr};
        pid_t child = 0;
        if (::posix_spawn(&child, path.constData(), nullptr, nullptr, arguments, environ) != 0) {
            std::fprintf(stderr, "could not start bundle %d\n", index);
            break;
        }
        started.push_back(child);
    }

    corvane::LocalPerformanceMonitorService monitor;
    qsizetype counted = 0;
    std::vector<double> pairs;
    // The first pair also waits for the processes to have replaced themselves with their program.
    for (int round = 0; round < 11; ++round) {
        const auto start = std::chrono::steady_clock::now();
        const corvane::PerformanceApplicationCounters first = monitor.readApplicationCounters();
        const corvane::PerformanceApplicationCounters second = monitor.readApplicationCounters();
        if (round > 0)
            pairs.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        counted = std::min(first.size(), second.size());
    }
    std::printf("apps=%lld readings_ms=%.3f\n", static_cast<long long>(counted), medianOf(pairs));
    std::fflush(stdout);

    if (hold) {
        std::string line;
        while (std::getline(std::cin, line)) {}
    }
    for (const pid_t child : started) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    return 0;
}
