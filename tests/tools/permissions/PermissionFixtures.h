#pragma once

#include "tools/permissions/ApplicationPermissionRecord.h"

#include <QList>
#include <QString>

#include <optional>

namespace corvane::test {

// One row of a fixture privacy database's `access` table; a missing value is stored as NULL.
struct TCCFixtureRow {
    QString service;
    std::optional<QString> client;
    qint64 clientType = 0;
    int authValue = 2;
    std::optional<qint64> lastModified;
};

// Writes a database at `path` whose `access` table holds the rows, in this order. Throws
// std::runtime_error when it cannot.
void writeTCCFixtureDatabase(const QString& path, const QList<TCCFixtureRow>& rows);

// A record of a bundle-identifier client, named after its identifier.
ApplicationPermissionRecord bundlePermission(ApplicationPermissionKind kind, const QString& bundleIdentifier,
                                             ApplicationPermissionGrant grant = ApplicationPermissionGrant::allowed);

} // namespace corvane::test
