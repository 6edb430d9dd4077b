#include "platform/apps/RunningApplicationProcess.h"

#include "platform/apps/InfoPlist.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>

namespace corvane {
namespace {

const QString kProcRoot = QStringLiteral("/proc");

QString processFolder(qint64 processIdentifier)
{
    return kProcRoot + QLatin1Char('/') + QString::number(processIdentifier);
}

std::optional<QByteArray> readWholeFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// The bundle whose Contents/MacOS folder directly holds the file; empty when there is none.
QString bundleHoldingExecutable(const QString& path)
{
    static const QString marker = QStringLiteral(".app/Contents/MacOS/");
    if (!path.startsWith(QLatin1Char('/')))
        return {};
    const qsizetype at = path.lastIndexOf(marker);
    if (at <= 0)
        return {};
    const QString rest = path.mid(at + marker.size());
    if (rest.isEmpty() || rest.contains(QLatin1Char('/')))
        return {};
    const QString bundle = path.left(at + 4);
    if (bundle.endsWith(QLatin1String("/.app")))
        return {};
    return QDir::cleanPath(bundle);
}

QString canonicalOr(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? path : canonical;
}

// Whether the process running `executable` is the interpreter the script's "#!" line asks for:
// without this, any program given the script's path as an argument (a pager, an editor) would
// pass for the application.
bool isInterpreterOf(const QString& script, const QString& executable)
{
    QFile file(script);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray firstLine = file.readLine(4096);
    if (!firstLine.startsWith("#!"))
        return false;
    const QList<QByteArray> words = firstLine.mid(2).simplified().split(' ');
    const QString interpreter = QFile::decodeName(words.value(0));
    if (interpreter.isEmpty())
        return false;
    if (canonicalOr(interpreter) == executable)
        return true;
    // "#!/usr/bin/env name": env has replaced itself with the program it found on the path.
    if (QFileInfo(interpreter).fileName() != QLatin1String("env"))
        return false;
    for (qsizetype index = 1; index < words.size(); ++index) {
        const QByteArray& word = words.at(index);
        if (word.startsWith('-') || word.contains('='))
            continue;
        const QString program = QFile::decodeName(word);
        if (program.contains(QLatin1Char('/')))
            return canonicalOr(program) == executable;
        const QStringList folders = QString::fromLocal8Bit(qgetenv("PATH")).split(QLatin1Char(':'), Qt::SkipEmptyParts);
        return std::any_of(folders.cbegin(), folders.cend(), [&](const QString& folder) {
            return canonicalOr(QDir(folder).filePath(program)) == executable;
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

// The real and effective user both have to be ours: a set-user-ID program started by us
// runs with someone else's rights and is not ours to stop.
bool ownedByCurrentUser(const QByteArray& status, qint64* parent)
{
    bool owned = false;
    for (const QByteArray& line : status.split('\n')) {
        if (line.startsWith("PPid:")) {
            *parent = line.mid(5).trimmed().toLongLong();
        } else if (line.startsWith("Uid:")) {
            const QList<QByteArray> ids = line.mid(4).simplified().split(' ');
            const qint64 me = static_cast<qint64>(::getuid());
            owned = ids.size() >= 2 && ids.at(0).toLongLong() == me && ids.at(1).toLongLong() == me;
        }
    }
    return owned;
}

// A script started through its "#!" line shows the interpreter as its executable and names
// itself as the interpreter's first argument that is no option.
QString scriptBundle(const QByteArray& cmdline, const QString& executable)
{
    QList<QByteArray> parts = cmdline.split('\0');
    for (qsizetype index = 1; index < parts.size(); ++index) {
        const QByteArray& part = parts.at(index);
        if (part.isEmpty() || part.startsWith('-'))
            continue;
        const QString script = QFile::decodeName(part);
        const QString bundle = bundleHoldingExecutable(script);
        if (bundle.isEmpty() || !isInterpreterOf(script, executable))
            return {};
        // The kernel shows a binary's path resolved; a script's path is as it was given.
        return canonicalOr(bundle);
    }
    return {};
}

std::optional<ProcessFacts> readProcessFacts(qint64 processIdentifier)
{
    const QString folder = processFolder(processIdentifier);
    const std::optional<QByteArray> status = readWholeFile(folder + QStringLiteral("/status"));
    if (!status)
        return std::nullopt;
    ProcessFacts facts;
    facts.ownedByCurrentUser = ownedByCurrentUser(*status, &facts.parent);
    if (!facts.ownedByCurrentUser)
        return facts;

    QString executable = QFileInfo(folder + QStringLiteral("/exe")).symLinkTarget();
    const QString deletedMark = QStringLiteral(" (deleted)");
    if (executable.endsWith(deletedMark))
        executable.chop(deletedMark.size());
    facts.bundlePath = bundleHoldingExecutable(executable);
    if (facts.bundlePath.isEmpty()) {
        if (const std::optional<QByteArray> cmdline = readWholeFile(folder + QStringLiteral("/cmdline")))
            facts.bundlePath = scriptBundle(*cmdline, executable);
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

std::optional<QString> nonEmpty(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    return text;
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
    const std::optional<InfoPlist> info = InfoPlist::readFromBundle(facts->bundlePath);
    if (!info)
        return nullptr;

    process->parentProcessIdentifier_ = facts->parent;
    process->bundlePath_ = facts->bundlePath;
    process->bundleIdentifier_ = nonEmpty(info->bundleIdentifier());
    process->localizedName_ = info->displayName();
    if (process->localizedName_.isEmpty())
        process->localizedName_ = info->bundleName();
    if (process->localizedName_.isEmpty())
        process->localizedName_ = QFileInfo(facts->bundlePath).completeBaseName();
    process->activationPolicy_ = activationPolicyOf(*info);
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
    QList<qint64> identifiers;
    for (const QString& name : QDir(kProcRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool ok = false;
        const qint64 identifier = name.toLongLong(&ok);
        if (ok && identifier > 0)
            identifiers.append(identifier);
    }
    std::sort(identifiers.begin(), identifiers.end());

    QList<std::shared_ptr<RunningApplicationProcess>> processes;
    QHash<qint64, QString> bundleByProcess;
    for (const qint64 identifier : identifiers) {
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
    const QString canonical = QFileInfo(bundlePath).canonicalFilePath();
    const QString wanted = canonical.isEmpty() ? QDir::cleanPath(bundlePath) : canonical;
    RunningApplicationInstances matching;
    for (const RunningApplicationInstancePtr& instance : listRunningApplicationProcesses()) {
        if (instance->bundlePath() == wanted)
            matching.append(instance);
    }
    return matching;
}

} // namespace corvane
