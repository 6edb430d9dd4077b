/*
 * Writes shell scripts that stand in for real programs, and reads back the lines they send through
 * a named pipe. A test creates the FakeToolSignal first, puts its path into the script body,
 * starts the tool, and calls waitForLine to learn how far it got. Bytes that arrive beyond the
 * requested line stay in pending_ for the next call. System call failures become
 * std::runtime_error with the text of errno.
 */
#include "support/FakeTool.h"

#include "support/TemporaryDirectory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace corvane::test {

namespace {

// Puts the text of the current errno at the end, as in "could not create /x/tool: Permission
// denied", so it has to be called while errno still belongs to the failed call.
std::runtime_error failure(const QString& what, const QString& path)
{
    return std::runtime_error((what + QStringLiteral(" ") + path + QStringLiteral(": ")).toStdString()
                              + std::strerror(errno));
}

} // namespace

QString makeFakeTool(const QString& directory, const QString& relativePath, const QByteArray& body)
{
    const QString path = QDir(directory).absoluteFilePath(relativePath);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        throw std::runtime_error("could not create the folder of " + path.toStdString());
    QByteArray script = QByteArrayLiteral("#!/bin/sh\n") + body;
    // The script ends in a newline whether or not the body does: "exit 0" becomes "#!/bin/sh", a
    // newline, "exit 0" and a newline. An empty body needs no second one.
    if (!script.endsWith('\n'))
        script.append('\n');

    // Close-on-exec keeps a child spawned meanwhile by another thread from holding the file open for
    // writing, which would make executing it fail with "Text file busy".
    const QByteArray encoded = QFile::encodeName(path);
    const int descriptor = ::open(encoded.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0755);
    if (descriptor < 0)
        throw failure(QStringLiteral("could not create"), path);
    // A single write may take fewer bytes than asked, so the loop goes on from where the last one
    // stopped.
    qsizetype written = 0;
    while (written < script.size()) {
        const ssize_t count = ::write(descriptor, script.constData() + written, script.size() - written);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            ::close(descriptor);
            throw failure(QStringLiteral("could not write"), path);
        }
        written += count;
    }
    // The mode given to open is filtered by the umask; the tool must be executable whatever it is.
    if (::fchmod(descriptor, 0755) < 0 || ::close(descriptor) < 0)
        throw failure(QStringLiteral("could not finish"), path);
    return path;
}

QString makeFakeTool(const TemporaryDirectory& directory, const QString& relativePath, const QByteArray& body)
{
    return makeFakeTool(directory.path(), relativePath, body);
}

FakeToolSignal::FakeToolSignal(QString path)
    : path_(std::move(path))
{
    const QByteArray encoded = QFile::encodeName(path_);
    // Fails when something already exists at the path, so each signal needs a path of its own.
    if (::mkfifo(encoded.constData(), 0600) < 0)
        throw failure(QStringLiteral("could not make the named pipe"), path_);
    // The read end has to be opened first: a non-blocking open for writing fails with ENXIO while
    // a named pipe has no reader. O_NONBLOCK lets this open return although nobody is writing yet.
    readDescriptor_ = ::open(encoded.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // Our own writer keeps the pipe from reporting hang-up between the tool's writes.
    writeDescriptor_ = readDescriptor_ < 0 ? -1 : ::open(encoded.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (readDescriptor_ < 0 || writeDescriptor_ < 0) {
        // A constructor that throws gets no destructor call, so the read end is closed here. That
        // close may change errno, which failure() reads, hence the saved copy.
        const int error = errno;
        if (readDescriptor_ >= 0)
            ::close(readDescriptor_);
        errno = error;
        throw failure(QStringLiteral("could not open the named pipe"), path_);
    }
}

FakeToolSignal::~FakeToolSignal()
{
    ::close(writeDescriptor_);
    ::close(readDescriptor_);
}

std::optional<QByteArray> FakeToolSignal::waitForLine(int timeoutMilliseconds)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    // Looks in pending_ before checking the time, so a line already received is returned even with
    // a timeout of 0. If one read brings "one" and "two" on separate lines, the first call returns
    // "one" and the next returns "two" without polling.
    for (;;) {
        const qsizetype newline = pending_.indexOf('\n');
        if (newline >= 0) {
            QByteArray line = pending_.left(newline);
            pending_.remove(0, newline + 1);
            return line;
        }
        // Worked out anew each round, so a tool that sends a line in pieces cannot stretch the
        // wait beyond the deadline. An unfinished line stays in pending_ when the time runs out.
        const auto remaining = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (remaining.count() <= 0)
            return std::nullopt;
        pollfd watched{readDescriptor_, POLLIN, 0};
        const int ready = ::poll(&watched, 1, static_cast<int>(remaining.count()));
        if (ready < 0 && errno != EINTR)
            throw failure(QStringLiteral("could not wait on"), path_);
        // A timeout or an interrupting signal goes back to the top, where the deadline decides.
        if (ready <= 0)
            continue;
        char buffer[4096];
        const ssize_t count = ::read(readDescriptor_, buffer, sizeof buffer);
        if (count > 0)
            pending_.append(buffer, count);
    }
}

} // namespace corvane::test
