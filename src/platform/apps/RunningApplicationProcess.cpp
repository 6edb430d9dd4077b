#include "platform/apps/RunningApplicationProcess.h"

#include "platform/apps/ReadWithoutAccessTime.h"
#include "platform/apps/ResolvedPathText.h"
#include "platform/apps/RunningApplicationDiscovery.h"
#include "platform/foundation/PathText.h"
#include "platform/system/ProcessTable.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>

namespace corvane {
namespace {

// Whether the process running `executable` is the interpreter the script's "#!" line asks for:
// without this, any program given the script's path as an argument (a pager, an editor) would
// pass for the application.
bool isInterpreterOf(const QString& script, const QString& executable)
{
    // The script is the application's own executable, whose access time tells when it was
    // last used: reading its first line here must not count as a use.
    constexpr qint64 longestFirstLine = 4095;
    const std::optional<QByteArray> start = readFileWithoutAccessTime(script, longestFirstLine);
    if (!start)
        return false;
    const qsizetype newline = start->indexOf('\n');
    const QByteArray firstLine = start->left(newline >= 0 ? newline : longestFirstLine);
    if (!firstLine.startsWith("#!"))
        return false;
    const QList<QByteArray> words = firstLine.mid(2).simplified().split(' ');
    const QString interpreter = pathText(words.value(0));
    if (interpreter.isEmpty())
        return false;
    if (resolvedPathText(interpreter) == executable)
        return true;
    // "#!/usr/bin/env name": env has replaced itself with the program it found on the path.
    if (QFileInfo(interpreter).fileName() != QLatin1String("env"))
        return false;
    for (qsizetype index = 1; index < words.size(); ++index) {
        const QByteArray& word = words.at(index);
        if (word.startsWith('-') || word.contains('='))
            continue;
        const QString program = pathText(word);
        if (program.contains(QLatin1Char('/')))
            return resolvedPathText(program) == executable;
        const QStringList folders = pathText(qgetenv("PATH")).split(QLatin1Char(':'), Qt::SkipEmptyParts);
        return std::any_of(folders.cbegin(), folders.cend(), [&](const QString& folder) {
            return resolvedPathText(QDir(folder).filePath(program)) == executable;
        });
    }
    return false;
}

// What /proc tells about a process that decides whether it is an application instance of ours.
struct ProcessFacts {
    qint64 parent = 0;
    bool ownedByCurrentUser = false;
    QString bundlePath;
};

std::optional<ProcessFacts> readProcessFacts(qint64 processIdentifier)
{
    const std::optional<ProcessRecord> record = readProcessRecord(processIdentifier);
    if (!record)
        return std::nullopt;
    ProcessFacts facts;
    facts.parent = record->parentProcessIdentifier;
    // The real and effective user both have to be ours: a set-user-ID program started by us
    // runs with someone else's rights and is not ours to stop.
    const qint64 me = static_cast<qint64>(::getuid());
    facts.ownedByCurrentUser = record->realUserIdentifier == me && record->effectiveUserIdentifier == me;
    if (!facts.ownedByCurrentUser)
        return facts;

    const ProcessBundle found = bundleOfProcess(record->executablePath, record->arguments);
    if (found.bundlePath.isEmpty())
        return facts;
    if (found.scriptPath.isEmpty()) {
        facts.bundlePath = QDir::cleanPath(found.bundlePath);
    } else if (isInterpreterOf(found.scriptPath, record->executablePath)) {
        // The kernel shows a binary's path resolved; a script's path is as it was given.
        facts.bundlePath = resolvedPathText(found.bundlePath);
    }
    return facts;
}

bool hasExited(int pidDescriptor)
{
    pollfd entry{pidDescriptor, POLLIN, 0};
    int rc = 0;
    do {
        rc = ::poll(&entry, 1, 0);
    } while (rc < 0 && errno == EINTR);
    return rc != 0;
}

} // namespace

std::shared_ptr<RunningApplicationProcess> RunningApplicationProcess::open(qint64 processIdentifier)
{
    if (processIdentifier <= 0 || processIdentifier == static_cast<qint64>(::getpid()))
        return nullptr;
    const int descriptor = static_cast<int>(::syscall(SYS_pidfd_open, static_cast<pid_t>(processIdentifier), 0));
    if (descriptor < 0)
        return nullptr;
    std::shared_ptr<RunningApplicationProcess> process(new RunningApplicationProcess);
    process->pidDescriptor_ = descriptor;
    process->processIdentifier_ = processIdentifier;

    const std::optional<ProcessFacts> facts = readProcessFacts(processIdentifier);
    if (!facts || !facts->ownedByCurrentUser || facts->bundlePath.isEmpty())
        return nullptr;
    // The facts were read by number; they belong to the pidfd's process only if it still runs now.
    if (hasExited(descriptor))
        return nullptr;
    const std::optional<RunningApplicationFacts> application = readRunningApplicationFacts(facts->bundlePath);
    if (!application)
        return nullptr;

    process->parentProcessIdentifier_ = facts->parent;
    process->bundlePath_ = facts->bundlePath;
    process->bundleIdentifier_ = application->bundleIdentifier;
    process->localizedName_ = application->localizedName;
    process->activationPolicy_ = application->activationPolicy;
    return process;
}

RunningApplicationProcess::~RunningApplicationProcess()
{
    if (pidDescriptor_ >= 0)
        ::close(pidDescriptor_);
}

bool RunningApplicationProcess::isTerminated() const
{
    return hasExited(pidDescriptor_);
}

bool RunningApplicationProcess::terminate()
{
    // The process may have started another program since it was found.
    const std::optional<ProcessFacts> facts = readProcessFacts(processIdentifier_);
    if (!facts || !facts->ownedByCurrentUser || facts->bundlePath != bundlePath_ || hasExited(pidDescriptor_))
        return false;
    return ::syscall(SYS_pidfd_send_signal, pidDescriptor_, SIGTERM, nullptr, 0) == 0;
}

RunningApplicationInstances listRunningApplicationProcesses()
{
    QList<std::shared_ptr<RunningApplicationProcess>> processes;
    QHash<qint64, QString> bundleByProcess;
    for (const qint64 identifier : listProcessIdentifiers()) {
        if (auto process = RunningApplicationProcess::open(identifier)) {
            bundleByProcess.insert(identifier, *process->bundlePath());
            processes.append(std::move(process));
        }
    }
    RunningApplicationInstances instances;
    for (const auto& process : processes) {
        const auto parent = bundleByProcess.constFind(process->parentProcessIdentifier());
        if (parent != bundleByProcess.constEnd() && *parent == *process->bundlePath())
            continue;
        instances.append(process);
    }
    return instances;
}

RunningApplicationInstances runningInstancesWithBundleIdentifier(const QString& bundleIdentifier)
{
    RunningApplicationInstances matching;
    for (const RunningApplicationInstancePtr& instance : listRunningApplicationProcesses()) {
        if (instance->bundleIdentifier() == bundleIdentifier)
            matching.append(instance);
    }
    return matching;
}

RunningApplicationInstances runningInstancesOfBundle(const QString& bundlePath)
{
    const QString wanted = resolvedPathText(bundlePath);
    RunningApplicationInstances matching;
    for (const RunningApplicationInstancePtr& instance : listRunningApplicationProcesses()) {
        if (instance->bundlePath() == wanted)
            matching.append(instance);
    }
    return matching;
}

} // namespace corvane
