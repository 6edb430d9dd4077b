/*
 * Maps scan statuses to their stored texts and back through one table, so both directions agree. A
 * new status needs its entry there, or it has no text to be stored under.
 */
#include "storage/InventoryScanStatus.h"

#include "platform/foundation/EnumText.h"

namespace corvane {

namespace {

constexpr auto statusTexts = enumTexts<InventoryScanStatus>({
    {InventoryScanStatus::scanning, u"scanning"},
    {InventoryScanStatus::completed, u"completed"},
    {InventoryScanStatus::limited, u"limited"},
    {InventoryScanStatus::partial, u"partial"},
});

} // namespace

QString toString(InventoryScanStatus status)
{
    return statusTexts.text(status);
}

std::optional<InventoryScanStatus> inventoryScanStatusFromString(QStringView text)
{
    return statusTexts.value(text);
}

} // namespace corvane
