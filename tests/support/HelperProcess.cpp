/*
 * Starts the maintenance helper as a separate process, talks to it over its Unix socket and
 * collects its log from standard error. The constructor returns once the helper has announced that
 * it listens, or gives up early without throwing, so a test checks for that before connecting.
 * Each connect() makes a new connection, whose descriptor is then passed to ask, receive or
 * wasClosedWithoutReply. stopAndReadLog ends the helper and returns the whole log, including what
 * the constructor read.
 */
#include "support/HelperProcess.h"

#include "platform/ipc/UnixSockets.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace corvane::test {

namespace {

// Limits the start, each single wait for output and the wait for the helper to end, not their sum.
constexpr int helperStartMilliseconds = 30'000;
constexpr auto helperReplyWait = std::chrono::seconds(60);

} // namespace

HelperProcess::HelperProcess(const QString& root, const QString& socketPath, const QString& clientExecutable,
                             const QStringList& options)
    : socketPath_(socketPath)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The log lines are part of what is checked; keep them on standard error.
    environment.insert(QStringLiteral("QT_FORCE_STDERR_LOGGING"), QStringLiteral("1"));
    // Rules inherited from the developer's environment could silence log lines, among them the one
    // the constructor waits for.
    environment.remove(QStringLiteral("QT_LOGGING_RULES"));
    process_.setProcessEnvironment(environment);
    // waitForReadyRead watches the current read channel, which is standard output by default.
    // Without this line, log output would not wake the loop below.
    process_.setReadChannel(QProcess::StandardError);
    process_.start(QStringLiteral(CORVANE_MAINTENANCE_HELPER),
                   QStringList{QStringLiteral("--test-root"), root, QStringLiteral("--listen"), socketPath,
                               QStringLiteral("--client-executable"), clientExecutable}
                       + options);
    if (!process_.waitForStarted(helperStartMilliseconds))
        return;
    // It says so once its socket listens.
    while (!log_.contains(QStringLiteral("Listening for clients"))) {
        // Also returns false when the helper exits, so one that fails at startup ends the loop
        // without waiting out the limit.
        if (!process_.waitForReadyRead(helperStartMilliseconds))
            return;
        // Collected in log_ and searched as a whole, because the announcement may be split between
        // two reads, such as "Listening for" and " clients".
        log_ += QString::fromUtf8(process_.readAllStandardError());
    }
    listening_ = true;
}

// Does nothing when stopAndReadLog has already ended the helper. Otherwise it kills and then
// waits, since QProcess should not be destroyed while its process runs.
HelperProcess::~HelperProcess()
{
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(helperStartMilliseconds);
    }
}

UniqueDescriptor HelperProcess::connect() const
{
    UniqueDescriptor socket;
    connectUnixSocket(socketPath_, &socket);
    return socket;
}

std::optional<MaintenanceReply> HelperProcess::ask(int socket, MaintenanceRequest request,
                                                   const std::optional<QByteArray>& data)
{
    // One deadline covers sending and receiving together, so a slow send leaves less time for the
    // reply.
    const auto deadline = std::chrono::steady_clock::now() + helperReplyWait;
    if (sendMessageFrame(socket, MaintenanceRequestMessage{request, data}.toJson(), deadline) != 0)
        return std::nullopt;
    // A closed connection, a failure and a timeout all become std::nullopt here. A test that must
    // tell them apart uses receive, which keeps the status.
    const MessageFrameReceipt receipt = receiveMessageFrame(socket, deadline);
    if (receipt.status != MessageFrameReceipt::Status::message)
        return std::nullopt;
    return MaintenanceReply::fromJson(receipt.message);
}

MessageFrameReceipt HelperProcess::receive(int socket)
{
    return receiveMessageFrame(socket, std::chrono::steady_clock::now() + helperReplyWait);
}

bool HelperProcess::wasClosedWithoutReply(int socket)
{
    // Takes one frame off the socket if there is one. A reply makes the result false and is then
    // gone, so this belongs at the end of an exchange.
    const MessageFrameReceipt receipt = receive(socket);
    // Unread bytes left behind make the kernel report a reset rather than an orderly end.
    return receipt.status == MessageFrameReceipt::Status::closed
        || (receipt.status == MessageFrameReceipt::Status::failed && receipt.error == ECONNRESET);
}

QStringList HelperProcess::stopAndReadLog()
{
    // Asks for an orderly end rather than killing, so the helper can still write its last lines,
    // which are read after it has finished.
    process_.terminate();
    process_.waitForFinished(helperStartMilliseconds);
    log_ += QString::fromUtf8(process_.readAllStandardError());
    return log_.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString testProgramPath()
{
    // Qt expects the application object to exist before this is called.
    return QCoreApplication::applicationFilePath();
}

std::optional<std::string> whyTheHelperServesNoOne()
{
    struct stat program {};
    if (::stat(QFile::encodeName(testProgramPath()).constData(), &program) != 0) {
        // The text of errno is taken before ADD_FAILURE runs, which could change it.
        const std::string reason = std::string("the test program cannot be examined: ") + std::strerror(errno);
        // Failing to examine the program fails the test as well, while the permission case below
        // just returns its reason and leaves the choice to the caller.
        ADD_FAILURE() << reason;
        return reason;
    }
    // Either write bit is enough: mode 0775 gives the reason because the group may write, and 0755
    // passes.
    if ((program.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return "the test program is writable by its group or others, so the helper would serve no one";
    return std::nullopt;
}

} // namespace corvane::test
