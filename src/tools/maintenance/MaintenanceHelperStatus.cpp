/*
 * Turns helper statuses into text and back through one table, so both directions agree on each
 * name.
 */
#include "tools/maintenance/MaintenanceHelperStatus.h"

#include "platform/foundation/EnumText.h"

namespace corvane {

namespace {

// A new status needs its row here, and changing a text also changes what the reverse lookup
// accepts, so text written earlier would no longer match.
constexpr auto maintenanceHelperStatusValues = enumTexts<MaintenanceHelperStatus>({
    {MaintenanceHelperStatus::notRegistered, u"notRegistered"},
    {MaintenanceHelperStatus::requiresApproval, u"requiresApproval"},
    {MaintenanceHelperStatus::enabled, u"enabled"},
    {MaintenanceHelperStatus::requiresInstallation, u"requiresInstallation"},
    {MaintenanceHelperStatus::notFound, u"notFound"},
    {MaintenanceHelperStatus::unavailable, u"unavailable"},
});

} // namespace

QString toString(MaintenanceHelperStatus status)
{
    return maintenanceHelperStatusValues.text(status);
}

std::optional<MaintenanceHelperStatus> maintenanceHelperStatusFromString(QStringView text)
{
    return maintenanceHelperStatusValues.value(text);
}

} // namespace corvane
