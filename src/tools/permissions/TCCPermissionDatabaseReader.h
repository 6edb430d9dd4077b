#pragma once

#include "tools/permissions/ApplicationPermissionClient.h"
#include "tools/permissions/ApplicationPermissionRecord.h"

#include <QList>
#include <QString>

#include <stop_token>

namespace corvane {

// The records of one privacy database file, in row order. The file is opened read-only through
// SQLite's own interface, so nothing is written and no journal is made, and closed before the
// call returns. Throws ApplicationPermissionScanError: fullDiskAccessRequired when the system
// refuses the open, invalidDatabase when it fails otherwise, queryFailed for a query that cannot
// run or a row of another shape (no partial result); CancellationError once `stop` is requested.
QList<ApplicationPermissionRecord>
readTCCPermissionDatabase(const QString& path, const RegisteredApplicationLookup& registered, std::stop_token stop);

} // namespace corvane
