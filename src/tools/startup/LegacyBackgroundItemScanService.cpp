/*
 * Turns folders of launchd property lists and systemd service units into records sorted by display
 * name. A scan walks the locations in order, lists the candidate files of each folder and reads,
 * parses and judges them one at a time; a file that fails a step gives no record and the scan goes
 * on. The application lookup and the item status come from two functions given at construction,
 * which the standard instance binds to the host. Scanning is const and keeps nothing between
 * calls.
 */
#include "tools/startup/LegacyBackgroundItemScanService.h"

#include "cleanup/StandardizedPath.h"
#include "platform/apps/ApplicationBundle.h"
#include "platform/apps/ApplicationLocator.h"
#include "platform/apps/EnclosingApplication.h"
#include "platform/concurrency/StopToken.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/PathText.h"
#include "platform/foundation/StandardCompare.h"
#include "platform/foundation/SystemLocations.h"
#include "platform/fs/BulkDirectoryListing.h"
#include "platform/fs/RegularFileReading.h"
#include "platform/ipc/BackgroundItemLabel.h"
#include "platform/ipc/BackgroundItemRemovability.h"
#include "tools/startup/BackgroundItemJob.h"
#include "tools/startup/BackgroundItemScanError.h"
#include "tools/startup/SystemdUnitStates.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <string>
#include <utility>

namespace corvane {

namespace {

const QString& serviceSuffix()
{
    static const QString suffix = QStringLiteral(".service");
    return suffix;
}

// The regular files of a folder that may describe an item of its format, hidden ones left out;
// none when the folder cannot be listed. A linked folder is read where it points.
std::optional<QStringList> listItemFiles(const QString& folder, BackgroundItemFormat format)
{
    // Resolves links first, so the listing opens the real directory; the result is empty for a
    // folder that does not exist or a link that leads nowhere.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty())
        return std::nullopt;
    BulkDirectoryListing listing{};
    std::int32_t error = 0;
    // A failure here returns no list at all, which differs from an empty list: the scan counts an
    // empty folder as readable and a failed one not.
    if (listDirectoryKinds(QFile::encodeName(canonical).constData(), &listing, &error) != 0)
        return std::nullopt;
    QStringList names;
    for (std::int64_t index = 0; index < listing.count; ++index) {
        const BulkDirectoryEntry& entry = listing.entries[index];
        const QString name = pathText(QByteArrayView(entry.name, entry.nameLength));
        if (name.startsWith(QLatin1Char('.')))
            continue;
        if (format == BackgroundItemFormat::launchdPropertyList) {
            // The extension is compared in lower case, so "Agent.PLIST" is taken, while ".service"
            // below has to match exactly.
            if (QFileInfo(name).suffix().toLower() != QLatin1String("plist"))
                continue;
        } else if (!name.endsWith(serviceSuffix()) || name.contains(QLatin1Char('@'))) {
            // Templates ("name@.service") start only through an instance.
            continue;
        }
        // Links and anything else are skipped before they are read.
        if (entry.kind == BulkEntryKindRegularFile)
            names.append(name);
    }
    // Every skip in the loop is a continue, so a successful listing always gets here; a return
    // added inside the loop would leak the entries.
    freeDirectoryListing(&listing);
    return names;
}

// The whole file, read without following a final link; none when it cannot be or is too large.
std::optional<QByteArray> readItemFile(const QString& path)
{
    std::string bytes;
    const auto limit = static_cast<std::size_t>(LegacyBackgroundItemScanService::fileSizeLimit);
    // Asking for one byte more than the limit tells a full file from a cut one: a file of exactly
    // 1048576 bytes passes, a longer one yields 1048577 and is refused instead of being parsed in
    // part.
    if (readRegularFileStart(pathBytes(path).constData(), limit + 1, &bytes) != 0 || bytes.size() > limit)
        return std::nullopt;
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// The name of an item that belongs to no application: a daemon's file name, else the last
// dot-separated piece of its label (a unit's without ".service") with dashes as spaces.
QString unownedItemName(const QString& fileName, const QString& label, BackgroundItemKind kind,
                        BackgroundItemFormat format)
{
    if (kind == BackgroundItemKind::systemDaemon)
        return shownPathText(fileName);
    // The suffix has to go before the split, or the last piece would be "service". For a unit,
    // "com.example.sync-agent.service" becomes "com.example.sync-agent", then "sync-agent", then
    // "sync agent". Empty pieces are skipped, so "com.example." gives "example", and a label of
    // dots alone stays as it is.
    QString name = label;
    if (format == BackgroundItemFormat::systemdUnit && name.endsWith(serviceSuffix()))
        name.chop(serviceSuffix().size());
    const QStringList pieces = name.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    if (!pieces.isEmpty())
        name = pieces.last();
    return shownPathText(name.replace(QLatin1Char('-'), QLatin1Char(' ')));
}

// Tries the bundle's display name, then its bundle name, and takes an empty one as missing. The
// last resort, also for a bundle that cannot be opened, is the path's last component with its
// extension.
QString applicationDisplayName(const QString& applicationPath)
{
    if (const std::optional<ApplicationBundle> bundle = ApplicationBundle::open(applicationPath)) {
        if (const QString display = bundle->info.displayName(); !display.isEmpty())
            return display;
        if (const QString name = bundle->info.bundleName(); !name.isEmpty())
            return name;
    }
    return shownPathText(QFileInfo(applicationPath).fileName());
}

} // namespace

// Both functions are called without a test for being set, and calling an empty std::function
// throws, so callers have to supply both.
LegacyBackgroundItemScanService::LegacyBackgroundItemScanService(QList<BackgroundItemLocation> locations,
                                                                 RegisteredApplicationURL registeredApplicationURL,
                                                                 StatusResolver statusResolver)
    : locations_(std::move(locations))
    , registeredApplicationURL_(std::move(registeredApplicationURL))
    , statusResolver_(std::move(statusResolver))
{
}

LegacyBackgroundItemScanService LegacyBackgroundItemScanService::standard()
{
    // The home folder is read from the environment here, so an instance keeps the folders it was
    // built with.
    return LegacyBackgroundItemScanService(
        defaultLocations(AppPaths::fromEnvironment().home(), SystemLocations::production()),
        [](const QString& bundleIdentifier) -> std::optional<QUrl> {
            if (const std::optional<QString> path = ApplicationLocator::standard().bundlePath(bundleIdentifier))
                return QUrl::fromLocalFile(*path);
            return std::nullopt;
        },
        hostStatus(SystemdUnitStates::standard()));
}

// Keeps the order of backgroundItemFolders, which shows in the result: records with equal names
// stay in the order their folders were read.
QList<BackgroundItemLocation> LegacyBackgroundItemScanService::defaultLocations(const QString& home,
                                                                                const SystemLocations& system)
{
    QList<BackgroundItemLocation> locations;
    for (const BackgroundItemFolder& folder : backgroundItemFolders(home, system))
        locations.append({QUrl::fromLocalFile(folder.path), folder.kind, folder.format});
    return locations;
}

LegacyBackgroundItemScanService::StatusResolver LegacyBackgroundItemScanService::hostStatus(SystemdUnitStates units)
{
    // The function owns the unit states, so it can outlive this call. For a property list it
    // answers with a status, not with none, because readItem drops an item that has no status.
    return [units = std::move(units)](const QUrl& fileURL) -> std::optional<BackgroundItemStatus> {
        const QString path = fileURL.toLocalFile();
        if (!path.endsWith(serviceSuffix()))
            return BackgroundItemStatus::unavailable;
        return units.status(path);
    };
}

QList<BackgroundItemRecord> LegacyBackgroundItemScanService::scan(std::stop_token stop) const
{
    if (locations_.isEmpty())
        throw BackgroundItemScanError::noReadableLocations();
    // Counts folders, not records: if two folders can be listed and both are empty, the result is
    // an empty list; if none can be listed, the scan throws.
    int readable = 0;
    QList<BackgroundItemRecord> records;
    for (const BackgroundItemLocation& location : locations_) {
        throwIfStopped(stop);
        // Drops a trailing slash, so readItem can join folder and name with one separator. Links
        // are not resolved here, so the removal check in readItem still sees the path as it was
        // configured.
        const QString folder = QDir::cleanPath(location.directoryURL.toLocalFile());
        if (!QFileInfo::exists(folder))
            continue;
        const std::optional<QStringList> names = listItemFiles(folder, location.format);
        if (!names)
            continue;
        ++readable;
        for (const QString& name : *names) {
            // Checked before each file as well as each folder, so a stop in a crowded folder takes
            // effect before the next read. It leaves by exception and the records gathered so far
            // are dropped.
            throwIfStopped(stop);
            if (std::optional<BackgroundItemRecord> record = readItem(folder, name, location))
                records.append(std::move(*record));
        }
    }
    if (readable == 0)
        throw BackgroundItemScanError::noReadableLocations();
    // Stable, so equal names keep the order they were found in.
    std::stable_sort(records.begin(), records.end(), [](const BackgroundItemRecord& a, const BackgroundItemRecord& b) {
        return standardCompare(a.displayName, b.displayName) < 0;
    });
    return records;
}

// Gives no record when the file cannot be read or parsed, when its label is blank or reserved, or
// when the resolver has no status for it. A label or path that cannot be removed still gives a
// record, with the reason filled in.
std::optional<BackgroundItemRecord>
LegacyBackgroundItemScanService::readItem(const QString& folder, const QString& name,
                                          const BackgroundItemLocation& location) const
{
    const QString path = folder + QLatin1Char('/') + name;
    const std::optional<QByteArray> bytes = readItemFile(path);
    if (!bytes)
        return std::nullopt;
    const std::optional<BackgroundItemJob> job = location.format == BackgroundItemFormat::launchdPropertyList
        ? BackgroundItemJob::fromPropertyList(*bytes)
        : BackgroundItemJob::fromServiceUnit(name, *bytes);
    if (!job)
        return std::nullopt;
    // Apple's items and the product's own are never listed. Any other label the helper refuses
    // still starts its item, so the item is listed without being offered for removal.
    const QString trimmed = job->label.trimmed();
    // The trimmed copy serves this test alone. The record and both refusal checks use the label
    // exactly as the job holds it, surrounding spaces included.
    if (trimmed.isEmpty() || isReservedLabel(trimmed))
        return std::nullopt;

    BackgroundItemRecord record;
    // Holds the unit's file as well when the item is a unit. The status and the removal check
    // below take the path as listed, not this standardized one.
    record.plistURL = QUrl::fromLocalFile(standardizedPath(path));
    record.label = job->label;
    record.notRemovableReason = BackgroundItemRecord::labelRefusal(job->label);
    record.kind = location.kind;
    record.executablePath = job->executable;
    record.applicationURL = owningApplication(*job);
    if (record.applicationURL) {
        const std::optional<ApplicationBundle> bundle = ApplicationBundle::open(record.applicationURL->toLocalFile());
        if (bundle && !bundle->info.bundleIdentifier().isEmpty())
            record.bundleIdentifier = bundle->info.bundleIdentifier();
    }
    // The identifier read from the application found on disk comes first; the one the item's file
    // claims is used only when there is no application or its bundle gives none.
    if (!record.bundleIdentifier && !job->associatedBundleIdentifiers.isEmpty())
        record.bundleIdentifier = job->associatedBundleIdentifiers.first();
    record.displayName = record.applicationURL ? applicationDisplayName(record.applicationURL->toLocalFile())
                                               : unownedItemName(name, job->label, location.kind, location.format);
    // Asked even for an item its own file disables, so a file without a status is left out either
    // way.
    const std::optional<BackgroundItemStatus> status = statusResolver_(QUrl::fromLocalFile(path));
    if (!status)
        return std::nullopt;
    record.isDisabledByItsFile = job->disabled;
    // The file's own switch wins over the resolver: a disabled property list whose status is
    // unavailable is recorded as disabled.
    record.status = job->disabled ? BackgroundItemStatus::disabled : *status;
    // A folder reached through a link is refused before the helper stops anything.
    if (record.notRemovableReason.isEmpty())
        record.notRemovableReason = backgroundItemRemovalRefusal(job->label, path).value_or(QString());
    return record;
}

// The first match wins: the executable, then the arguments in order, then the associated
// identifiers. A job that runs an interpreter from /usr/bin can thus be matched through an
// argument naming a script inside an application.
std::optional<QUrl> LegacyBackgroundItemScanService::owningApplication(const BackgroundItemJob& job) const
{
    QStringList candidates;
    if (job.executable)
        candidates.append(*job.executable);
    candidates.append(job.arguments);
    for (const QString& candidate : std::as_const(candidates)) {
        // Options such as "--quiet" and relative paths name no place on disk to search from.
        if (!candidate.startsWith(QLatin1Char('/')))
            continue;
        const std::optional<QString> application = enclosingApplicationPath(candidate);
        // An application that has since been deleted does not count, and the search goes on with
        // the next candidate.
        if (application && QFileInfo::exists(*application))
            return QUrl::fromLocalFile(*application);
    }
    for (const QString& identifier : job.associatedBundleIdentifiers) {
        if (const std::optional<QUrl> registered = registeredApplicationURL_(identifier))
            return QUrl::fromLocalFile(standardizedPath(*registered));
    }
    return std::nullopt;
}

} // namespace corvane
