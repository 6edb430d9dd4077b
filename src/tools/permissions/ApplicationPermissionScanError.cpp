/*
 * Turns the reason a read failed into the sentence the page shows as its failure message.
 */
#include "tools/permissions/ApplicationPermissionScanError.h"

namespace corvane {

QString ApplicationPermissionScanError::description() const
{
    switch (case_) {
    case Case::fullDiskAccessRequired:
        return QStringLiteral("Full Disk Access is required to read macOS application permission records.");
    case Case::invalidDatabase:
        return QStringLiteral("The macOS permission database could not be opened safely.");
    case Case::queryFailed:
        return QStringLiteral("The macOS permission records could not be read.");
    }
    // A case added without a sentence above would show up as an empty message.
    return {};
}

} // namespace corvane
