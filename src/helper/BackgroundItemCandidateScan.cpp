// The launchd and systemd folders of the client user and the scan for files that may be removed.
#include "helper/PrivilegedLegacyBackgroundItemRemovalService.h"

#include "helper/LegacyBackgroundItemRemovalError.h"
#include "platform/foundation/PropertyList.h"
#include "platform/fs/BulkDirectoryListing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVariantMap>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace corvane {

namespace {

// The names in a folder that may hold an item of its format, hidden ones left out; empty when
// the folder cannot be listed. A linked folder is read where it points: the deletion walks the
// path again without following links.
QStringList candidateFileNames(const QString& folder, BackgroundItemFormat format)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty())
        return {};
    BulkDirectoryListing listing{};
    std::int32_t error = 0;
    if (listDirectoryKinds(QFile::encodeName(canonical).constData(), &listing, &error) != 0)
        return {};
    QStringList names;
    for (std::int64_t index = 0; index < listing.count; ++index) {
        const BulkDirectoryEntry& entry = listing.entries[index];
        const QString name = QFile::decodeName(QByteArray(entry.name, entry.nameLength));
        if (name.startsWith(QLatin1Char('.')) || entry.kind != BulkEntryKindRegularFile)
            continue;
        const bool fits = format == BackgroundItemFormat::launchdPropertyList
            ? QFileInfo(name).suffix().toLower() == QLatin1String("plist")
            // Templates ("name@.service") start only through an instance.
            : name.endsWith(QLatin1String(".service")) && !name.contains(QLatin1Char('@'));
        if (fits)
            names.append(name);
    }
    freeDirectoryListing(&listing);
    return names;
}

// The whole regular file of that owner, opened without following a final link, reading at most
// one byte past the limit; none otherwise.
std::optional<QByteArray> readOwnedItemFile(const QString& path, std::uint32_t owner, qint64 limit)
{
    const int descriptor =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return std::nullopt;
    const UniqueDescriptor file(descriptor);
    struct stat status {};
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != owner
        || status.st_size > limit)
        return std::nullopt;
    QByteArray bytes;
    char chunk[16384];
    while (bytes.size() <= limit) {
        const ssize_t count = ::read(file.get(), chunk, sizeof chunk);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return std::nullopt;
        if (count == 0)
            return bytes;
        bytes.append(chunk, count);
    }
    return std::nullopt;
}

} // namespace

QString PrivilegedLegacyBackgroundItemRemovalService::defaultArchiveBaseDirectory(const SystemLocations& locations)
{
    return locations.path(u"/var/lib/corvane-maintenance-helper/Background Item Backups");
}

QList<PrivilegedLegacyBackgroundItemRemovalService::Location>
PrivilegedLegacyBackgroundItemRemovalService::locations() const
{
    const QString home = locations_.path(QDir::cleanPath(account().home));
    const QString userDomain = QStringLiteral("gui/") + QString::number(client_.userIdentifier);
    QList<Location> result;
    for (const BackgroundItemFolder& folder : backgroundItemFolders(home, locations_)) {
        Location location;
        location.directory = QDir::cleanPath(folder.path);
        location.kind = folder.kind;
        location.format = folder.format;
        location.expectedOwner = folder.kind == LocationKind::userAgent ? client_.userIdentifier : host_.systemOwner;
        location.launchDomain = folder.kind == LocationKind::systemDaemon ? QStringLiteral("system") : userDomain;
        result.append(location);
    }
    return result;
}

PrivilegedLegacyBackgroundItemRemovalService::CandidateScan
PrivilegedLegacyBackgroundItemRemovalService::scanCandidates() const
{
    CandidateScan scan;
    for (const Location& location : locations()) {
        for (const QString& name : candidateFileNames(location.directory, location.format)) {
            std::optional<Candidate> candidate = makeCandidate(name, location);
            if (!candidate)
                continue;
            // A label found twice can't name one item: neither file is offered.
            const QString key = candidateKey(candidate->kind, candidate->label);
            if (scan.ambiguousKeys.contains(key))
                continue;
            if (scan.candidates.remove(key) > 0) {
                scan.ambiguousKeys.insert(key);
                continue;
            }
            scan.candidates.insert(key, std::move(*candidate));
        }
    }
    return scan;
}

std::optional<PrivilegedLegacyBackgroundItemRemovalService::Candidate>
PrivilegedLegacyBackgroundItemRemovalService::makeCandidate(const QString& name, const Location& location) const
{
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String(".") || name == QLatin1String(".."))
        return std::nullopt;
    const QString path = location.directory + QLatin1Char('/') + name;
    const std::optional<QByteArray> bytes = readOwnedItemFile(path, location.expectedOwner, fileSizeLimit);
    if (!bytes)
        return std::nullopt;
    QString label = name;
    if (location.format == BackgroundItemFormat::launchdPropertyList) {
        const std::optional<QVariant> root = parsePropertyList(*bytes);
        if (!root || root->typeId() != QMetaType::QVariantMap)
            return std::nullopt;
        const QVariant value = root->toMap().value(QStringLiteral("Label"));
        if (value.typeId() != QMetaType::QString)
            return std::nullopt;
        label = value.toString();
    }
    if (!isAllowedLabel(label))
        return std::nullopt;
    return Candidate{path,  label, location.kind, location.format, location.launchDomain, location.expectedOwner,
                     *bytes};
}

} // namespace corvane
