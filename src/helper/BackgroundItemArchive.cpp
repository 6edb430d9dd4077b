// The archive that keeps a copy of every removed item: one folder per request inside a base folder
// only the helper's user may open, two files per item; and, for a refused item whose job was
// stopped, the copy of its checked bytes the job is loaded again from.
#include "helper/PrivilegedLegacyBackgroundItemRemovalService.h"

#include "helper/LegacyBackgroundItemRemovalError.h"
#include "platform/foundation/JsonCoding.h"
#include "platform/foundation/UuidText.h"
#include "platform/process/ProcessPosixError.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace corvane {

namespace {

constexpr int archiveFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
// At most one per run: a request stops at its first refused item.
constexpr char loadingCopyName[] = "job-to-load.plist";

// The folder the helper's user owns and no one else may enter.
bool isPrivateArchiveFolder(int folder)
{
    struct stat status {};
    return ::fstat(folder, &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::geteuid()
        && (status.st_mode & 07777) == 0700;
}

// Opens the folder from "/" one component at a time, never through a link, making each missing
// one 0700. A link or a file on the way is archiveUnavailable; a folder that cannot be made is the
// system's error.
UniqueDescriptor openOrMakeArchiveBase(const QString& path)
{
    UniqueDescriptor current(::open("/", archiveFolderFlags));
    if (!current.isOpen())
        throw LegacyBackgroundItemRemovalError::archiveUnavailable();
    QString walked;
    for (const QString& component : QDir::cleanPath(path).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        walked += QLatin1Char('/') + component;
        const QByteArray name = QFile::encodeName(component);
        int next = ::openat(current.get(), name.constData(), archiveFolderFlags);
        if (next < 0 && errno == ENOENT) {
            if (::mkdirat(current.get(), name.constData(), 0700) != 0 && errno != EEXIST)
                throw ProcessPosixError(errno, QStringLiteral("Creating \"%1\"").arg(walked));
            next = ::openat(current.get(), name.constData(), archiveFolderFlags);
        }
        if (next < 0)
            throw LegacyBackgroundItemRemovalError::archiveUnavailable();
        current.reset(next);
    }
    return current;
}

// Writes a new file of the run folder in full under a temporary name, then links it to its name,
// which must be free: under its name a file is complete or absent.
void writeArchiveFile(const PrivilegedLegacyBackgroundItemRemovalService::ArchiveRun& run, const QByteArray& name,
                      const QByteArray& contents)
{
    const QByteArray temporary = "." + name + ".partial";
    const int folder = run.folder.get();
    const UniqueDescriptor file(
        ::openat(folder, temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    const QString action = QStringLiteral("Writing \"%1/%2\"").arg(run.path, QFile::decodeName(name));
    if (!file.isOpen())
        throw ProcessPosixError(errno, action);
    int error = 0;
    qsizetype written = 0;
    while (error == 0 && written < contents.size()) {
        const ssize_t count = ::write(file.get(), contents.constData() + written, size_t(contents.size() - written));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            error = errno;
        else
            written += count;
    }
    if (error == 0
        && (::fsync(file.get()) != 0 || ::fchmod(file.get(), 0600) != 0
            || ::fchown(file.get(), ::geteuid(), gid_t(-1)) != 0
            || ::linkat(folder, temporary.constData(), folder, name.constData(), 0) != 0))
        error = errno;
    ::unlinkat(folder, temporary.constData(), 0);
    if (error != 0)
        throw ProcessPosixError(error, action);
}

// The record beside each archived copy; members in this order, dates as seconds since 2001.
QByteArray archiveMetadataJson(const PrivilegedLegacyBackgroundItemRemovalService::Candidate& candidate,
                               std::uint32_t clientUserIdentifier)
{
    OrderedJsonObject record;
    record.insert(QStringLiteral("label"), candidate.label);
    record.insert(QStringLiteral("token"), candidate.token());
    record.insert(QStringLiteral("originalPath"), candidate.path);
    record.insert(QStringLiteral("clientUserIdentifier"), qint64(clientUserIdentifier));
    record.insert(QStringLiteral("removedAt"), encodeDate(QDateTime::currentDateTimeUtc()));
    return record.toJson();
}

} // namespace

PrivilegedLegacyBackgroundItemRemovalService::ArchiveRun
PrivilegedLegacyBackgroundItemRemovalService::prepareArchiveRun() const
{
    const UniqueDescriptor base = openOrMakeArchiveBase(archiveBaseDirectory_);
    if (!isPrivateArchiveFolder(base.get()))
        throw LegacyBackgroundItemRemovalError::archiveUnavailable();
    const QString name = uuidText(QUuid::createUuid());
    const QByteArray encoded = QFile::encodeName(name);
    const QString path = QDir::cleanPath(archiveBaseDirectory_) + QLatin1Char('/') + name;
    if (::mkdirat(base.get(), encoded.constData(), 0700) != 0)
        throw ProcessPosixError(errno, QStringLiteral("Creating \"%1\"").arg(path));
    ArchiveRun run{path, UniqueDescriptor(::openat(base.get(), encoded.constData(), archiveFolderFlags))};
    if (!run.folder.isOpen() || !isPrivateArchiveFolder(run.folder.get()))
        throw LegacyBackgroundItemRemovalError::archiveUnavailable();
    return run;
}

void PrivilegedLegacyBackgroundItemRemovalService::discardArchiveRunIfEmpty(const ArchiveRun& run)
{
    const UniqueDescriptor base(::openat(run.folder.get(), "..", archiveFolderFlags));
    const QByteArray name = QFile::encodeName(QFileInfo(run.path).fileName());
    struct stat named {};
    struct stat opened {};
    if (!base.isOpen() || ::fstatat(base.get(), name.constData(), &named, AT_SYMLINK_NOFOLLOW) != 0
        || ::fstat(run.folder.get(), &opened) != 0 || named.st_dev != opened.st_dev || named.st_ino != opened.st_ino)
        return;
    // Removing a folder removes only an empty one: a run that kept a copy keeps its folder.
    ::unlinkat(base.get(), name.constData(), AT_REMOVEDIR);
}

void PrivilegedLegacyBackgroundItemRemovalService::archiveItem(const Candidate& candidate, const ArchiveRun& run,
                                                               ArchivedItem* archived) const
{
    const QByteArray base = QFile::encodeName(QUuid::createUuid().toString(QUuid::WithoutBraces).toLower());
    const QByteArray record = archiveMetadataJson(candidate, client_.userIdentifier);
    writeArchiveFile(run, base + ".plist", candidate.data);
    archived->plistName = base + ".plist";
    writeArchiveFile(run, base + ".json", record);
    archived->recordName = base + ".json";
}

QString PrivilegedLegacyBackgroundItemRemovalService::writeLoadingCopy(const Candidate& candidate,
                                                                       const ArchiveRun& run)
{
    writeArchiveFile(run, loadingCopyName, candidate.data);
    return run.path + QLatin1Char('/') + QLatin1String(loadingCopyName);
}

void PrivilegedLegacyBackgroundItemRemovalService::discardLoadingCopy(const ArchiveRun& run)
{
    ::unlinkat(run.folder.get(), loadingCopyName, 0);
}

void PrivilegedLegacyBackgroundItemRemovalService::discardArchivedItem(const ArchiveRun& run,
                                                                       const ArchivedItem& archived)
{
    // Failures leave a copy behind, which harms nothing.
    for (const QByteArray& name : {archived.plistName, archived.recordName}) {
        if (!name.isEmpty())
            ::unlinkat(run.folder.get(), name.constData(), 0);
    }
}

} // namespace corvane
