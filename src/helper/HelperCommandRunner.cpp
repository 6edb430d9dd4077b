#include "helper/HelperCommandRunner.h"

#include "helper/HelperCommandError.h"
#include "platform/foundation/StrictUtf8.h"
#include "platform/foundation/UniqueDescriptor.h"
#include "platform/foundation/UuidText.h"
#include "platform/process/ChildRunUntilDeadline.h"

#include <QFile>
#include <QUuid>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <utility>

namespace corvane {

namespace {

constexpr auto helperStopGrace = std::chrono::seconds(2);
// Far beyond any budget, small enough not to overflow the clock.
constexpr double helperLongestTimeLimitSeconds = 1.0e9;

// The run's error output: a new file in the private folder, opened once and used through
// that descriptor only, so nothing else can be put at its name between creating and writing.
class DiagnosticFile {
public:
    explicit DiagnosticFile(const QString& folder)
    {
        folder_.reset(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        struct stat status {};
        if (!folder_.isOpen() || ::fstat(folder_.get(), &status) < 0 || status.st_uid != ::geteuid()
            || (status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
            throw HelperCommandError::diagnosticUnavailable();
        }
        name_ = QFile::encodeName(QStringLiteral("lumenfold-helper-%1.stderr").arg(uuidText(QUuid::createUuid())));
        file_.reset(
            ::openat(folder_.get(), name_.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!file_.isOpen())
            throw HelperCommandError::diagnosticUnavailable();
    }

    DiagnosticFile(const DiagnosticFile&) = delete;
    DiagnosticFile& operator=(const DiagnosticFile&) = delete;

    // Discarded with the run whatever its end; failures change nothing for the caller.
    ~DiagnosticFile()
    {
        file_.reset();
        ::unlinkat(folder_.get(), name_.constData(), 0);
    }

    int descriptor() const { return file_.get(); }

    // The first bytes the tool wrote; empty when they cannot be read.
    QByteArray start(qsizetype limit) const
    {
        QByteArray bytes(limit, Qt::Uninitialized);
        qsizetype done = 0;
        while (done < limit) {
            const ssize_t count = ::pread(file_.get(), bytes.data() + done, static_cast<size_t>(limit - done), done);
            if (count < 0 && errno == EINTR)
                continue;
            if (count < 0)
                return {};
            if (count == 0)
                break;
            done += count;
        }
        bytes.truncate(done);
        return bytes;
    }

private:
    UniqueDescriptor folder_;
    QByteArray name_;
    UniqueDescriptor file_;
};

QString diagnosticDetail(const QByteArray& bytes)
{
    return strictUtf8Text(bytes).value_or(QString()).trimmed();
}

} // namespace

HelperRunResult HelperCommandRunning::runWithDeadline(const QString& executable, const QStringList& arguments,
                                                      HelperDeadline deadline)
{
    const std::chrono::duration<double> remaining = deadline - std::chrono::steady_clock::now();
    if (remaining.count() <= 0)
        throw HelperCommandError::timedOut(helperToolName(executable));
    return run(executable, arguments, remaining.count());
}

HelperCommandRunner::HelperCommandRunner(QString diagnosticFolder)
    : diagnosticFolder_(std::move(diagnosticFolder))
{
}

HelperRunResult HelperCommandRunner::run(const QString& executable, const QStringList& arguments,
                                         double timeLimitSeconds)
{
    // A NaN compares false and counts as no time at all.
    if (!(timeLimitSeconds > 0))
        timeLimitSeconds = 0;
    const double limit = std::min(timeLimitSeconds, helperLongestTimeLimitSeconds);
    const HelperDeadline deadline = std::chrono::steady_clock::now()
        + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(limit));

    const DiagnosticFile diagnostics(diagnosticFolder_);
    const std::optional<ChildTermination> termination =
        runChildUntilDeadline(executable, arguments, diagnostics.descriptor(), deadline, helperStopGrace);
    if (!termination)
        throw HelperCommandError::timedOut(helperToolName(executable));
    return HelperRunResult{termination->status, termination->exitedNormally,
                           diagnosticDetail(diagnostics.start(detailByteLimit))};
}

} // namespace corvane
