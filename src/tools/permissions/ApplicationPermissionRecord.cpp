/*
 * Builds the record id from kind, client type and client identifier, and decides which records may
 * be passed to the reset tool.
 */
#include "tools/permissions/ApplicationPermissionRecord.h"

#include <algorithm>

namespace corvane {

QString ApplicationPermissionRecord::id() const
{
    return toString(kind) + QLatin1Char('|') + QString::number(clientType) + QLatin1Char('|') + clientIdentifier;
}

bool ApplicationPermissionRecord::canReset() const
{
    if (clientType != 0 || !bundleIdentifier || bundleIdentifier->trimmed().isEmpty())
        return false;
    if (bundleIdentifier->startsWith(QLatin1Char('-')))
        return false;
    // A tab, newline or NUL anywhere in the identifier is enough to refuse it.
    return std::none_of(bundleIdentifier->cbegin(), bundleIdentifier->cend(),
                        [](QChar character) { return character.category() == QChar::Other_Control; });
}

} // namespace corvane
