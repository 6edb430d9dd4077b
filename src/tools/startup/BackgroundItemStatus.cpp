/*
 * Translates a status to and from its text through one compile-time table, and maps service
 * management's numbers to the same enum by a separate switch.
 */
#include "tools/startup/BackgroundItemStatus.h"

#include "platform/foundation/EnumText.h"

namespace corvane {

namespace {

constexpr auto backgroundItemStatusTexts = enumTexts<BackgroundItemStatus>({
    {BackgroundItemStatus::enabled, u"enabled"},
    {BackgroundItemStatus::disabled, u"disabled"},
    {BackgroundItemStatus::approvalRequired, u"approvalRequired"},
    {BackgroundItemStatus::unavailable, u"unavailable"},
});

} // namespace

QString toString(BackgroundItemStatus status)
{
    return backgroundItemStatusTexts.text(status);
}

std::optional<BackgroundItemStatus> backgroundItemStatusFromString(QStringView text)
{
    return backgroundItemStatusTexts.value(text);
}

BackgroundItemStatus backgroundItemStatusFromServiceManagement(int status)
{
    // The numbers do not follow the enum's order: 0 means disabled here, while the enum's first
    // case is enabled. A plain cast would swap the two.
    switch (status) {
    case 0:
        return BackgroundItemStatus::disabled;
    case 1:
        return BackgroundItemStatus::enabled;
    case 2:
        return BackgroundItemStatus::approvalRequired;
    default:
        return BackgroundItemStatus::unavailable;
    }
}

} // namespace corvane
