/*
 * Builds map items in memory from a relative path and a byte count, for tests that need no real
 * files. The file helper goes through the general one, so both follow the same rules for id, name
 * and URL.
 */
#pragma once

#include "tools/veviroduz/VevirOduzItem.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace corvane::test {

inline const QString spaceMapTestHome = QStringLiteral("/fixture/Users/tester");

// An item of the map below the test home; `relativePath` is "/"-joined from the scan root.
inline VevirOduzItem spaceMapItem(const QString& relativePath, qint64 bytes,
                                  VevirOduzItemKind kind = VevirOduzItemKind::directory,
                                  std::optional<AppRoute> handoff = std::nullopt)
{
    VevirOduzItem item;
    item.id = relativePath;
    item.relativePath = relativePath;
    // "Users/tester/opt" gives "opt"; without a slash lastIndexOf() returns -1, so the whole name
    // is kept.
    item.displayName = relativePath.mid(relativePath.lastIndexOf(QLatin1Char('/')) + 1);
    const QString path = QStringLiteral("/") + relativePath;
    // Directory URLs end in a slash: "usr" becomes "/usr/".
    item.url = QUrl::fromLocalFile(kind == VevirOduzItemKind::directory ? path + QLatin1Char('/') : path);
    item.kind = kind;
    item.logicalSize = bytes;
    item.allocatedSize = bytes;
    item.handoff = handoff;
    item.safetyDetail = QStringLiteral("Safety of ") + item.displayName;
    return item;
}

inline VevirOduzItem spaceMapFile(const QString& relativePath, qint64 bytes)
{
    return spaceMapItem(relativePath, bytes, VevirOduzItemKind::file);
}

} // namespace corvane::test
