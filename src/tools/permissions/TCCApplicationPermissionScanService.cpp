/*
 * Gathers permission records from a list of database files and merges those with the same id. Each
 * file that exists is read in list order, and a hash from id to list index finds the record
 * already kept, which preferredRecord weighs against the new one. The merged list is sorted by
 * kind and then by name. Errors and stops leave as exceptions, so a partial list is never
 * returned.
 */
#include "tools/permissions/TCCApplicationPermissionScanService.h"

#include "cleanup/StandardizedPath.h"
#include "platform/concurrency/StopToken.h"
#include "platform/foundation/StandardCompare.h"
#include "platform/foundation/SystemLocations.h"
#include "tools/permissions/ApplicationPermissionScanError.h"
#include "tools/permissions/TCCPermissionDatabaseReader.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <utility>

namespace corvane {

namespace {

const QString& tccDatabaseInLibrary()
{
    static const QString relative = QStringLiteral("Application Support/com.apple.TCC/TCC.db");
    return relative;
}

} // namespace

TCCApplicationPermissionScanService::TCCApplicationPermissionScanService(
    QList<QUrl> databaseURLs, RegisteredApplicationLookup registeredApplicationURL)
    : registeredApplicationURL_(std::move(registeredApplicationURL))
{
    for (const QUrl& url : databaseURLs)
        databaseURLs_.append(QUrl::fromLocalFile(standardizedPath(url)));
}

QList<QUrl> TCCApplicationPermissionScanService::standardDatabaseURLs(const QString& home,
                                                                      const SystemLocations& system)
{
    // The order matters to scan: the record met first wins a tie in preferredRecord and sets the
    // place of its id in the list.
    return {QUrl::fromLocalFile(home + QStringLiteral("/Library/") + tccDatabaseInLibrary()),
            QUrl::fromLocalFile(system.library() + QLatin1Char('/') + tccDatabaseInLibrary())};
}

const ApplicationPermissionRecord&
TCCApplicationPermissionScanService::preferredRecord(const ApplicationPermissionRecord& stored,
                                                     const ApplicationPermissionRecord& incoming)
{
    // An allowed grant outranks any date, so dates are compared only when neither record is
    // allowed. With both allowed, the stored one stays even if the incoming change is later.
    if (stored.grant == ApplicationPermissionGrant::allowed)
        return stored;
    if (incoming.grant == ApplicationPermissionGrant::allowed)
        return incoming;
    if (!incoming.lastModified)
        return stored;
    if (!stored.lastModified)
        return incoming;
    return *stored.lastModified >= *incoming.lastModified ? stored : incoming;
}

QList<ApplicationPermissionRecord> TCCApplicationPermissionScanService::scan(std::stop_token stop) const
{
    QList<ApplicationPermissionRecord> records; // in the order their ids were first met
    QHash<QString, qsizetype> indexOfID;
    bool anyDatabase = false;
    for (const QUrl& url : databaseURLs_) {
        throwIfStopped(stop);
        const QString path = url.toLocalFile();
        if (!QFileInfo::exists(path))
            continue;
        anyDatabase = true;
        for (ApplicationPermissionRecord& record : readTCCPermissionDatabase(path, registeredApplicationURL_, stop)) {
            // The id is taken before the record is moved into the list, since a moved-from record
            // could no longer give it.
            const QString id = record.id();
            const auto found = indexOfID.constFind(id);
            if (found == indexOfID.cend()) {
                // The size before the append is the index the new record will get. Indexes stay
                // valid while the list grows, and nothing is removed or sorted until all files are
                // read.
                indexOfID.insert(id, records.size());
                records.append(std::move(record));
            } else if (&preferredRecord(records[*found], record) == &record) {
                // preferredRecord returns one of its two arguments by reference, so comparing
                // addresses tells which one won. The winner takes the old one's slot: a limited
                // record at index 3 that meets an allowed one of the same id is replaced at index
                // 3, and the hash needs no change.
                records[*found] = std::move(record);
            }
        }
    }
    // A file that exists but holds no matching rows still counts, so the result is then an empty
    // list and not an error.
    if (!anyDatabase)
        throw ApplicationPermissionScanError(ApplicationPermissionScanError::Case::invalidDatabase);
    // Sorting must wait until the merge is over, because it makes the stored indexes meaningless.
    // Being stable, it keeps records of equal kind and name in the order they were first met.
    std::stable_sort(records.begin(), records.end(),
                     [](const ApplicationPermissionRecord& a, const ApplicationPermissionRecord& b) {
                         if (a.kind != b.kind)
                             return a.kind < b.kind;
                         return standardCompare(a.displayName, b.displayName) < 0;
                     });
    return records;
}

} // namespace corvane
