#pragma once

#include "tools/permissions/ApplicationPermissionClient.h"
#include "tools/permissions/ApplicationPermissionScanning.h"

#include <QList>
#include <QString>
#include <QUrl>

namespace corvane {

class SystemLocations;

// Reads the privacy databases, the user's first, and merges their grants into one record per
// kind and client. Keeps no state and holds nothing open between calls; any thread.
class TCCApplicationPermissionScanService final : public ApplicationPermissionScanning {
public:
    // Each URL is standardized.
    TCCApplicationPermissionScanService(QList<QUrl> databaseURLs, RegisteredApplicationLookup registeredApplicationURL);

    // The user's database under the home's "Library", then the system's.
    static QList<QUrl> standardDatabaseURLs(const QString& home, const SystemLocations& system);

    const QList<QUrl>& databaseURLs() const { return databaseURLs_; }

    // A database that is missing is skipped, but none at all is invalidDatabase; the first
    // database that fails ends the scan with its error and nothing gathered.
    QList<ApplicationPermissionRecord> scan(std::stop_token stop) const override;

    // Of two records with one id, the one to keep: `stored` (met first) when it is allowed, else
    // `incoming` when that is; of two limited ones the later change, a missing date counting as
    // the distant past and a tie keeping `stored`.
    static const ApplicationPermissionRecord& preferredRecord(const ApplicationPermissionRecord& stored,
                                                              const ApplicationPermissionRecord& incoming);

private:
    QList<QUrl> databaseURLs_;
    RegisteredApplicationLookup registeredApplicationURL_;
};

} // namespace corvane
