#include "storage/InventoryScanStatus.h"

#include <array>
#include <utility>

namespace corvane {

namespace {

constexpr std::array<std::pair<InventoryScanStatus, const char16_t*>, 4> statusTexts{{
    {InventoryScanStatus::scanning, u"scanning"},
    {InventoryScanStatus::completed, u"completed"},
    {InventoryScanStatus::limited, u"limited"},
    {InventoryScanStatus::partial, u"partial"},
}};

} // namespace

QString toString(InventoryScanStatus status)
{
    for (const auto& [value, text] : statusTexts) {
        if (value == status)
            return QString::fromUtf16(text);
    }
    return {};
}

std::optional<InventoryScanStatus> inventoryScanStatusFromString(QStringView text)
{
    for (const auto& [value, statusText] : statusTexts) {
        if (text == QStringView(statusText))
            return value;
    }
    return std::nullopt;
}

} // namespace corvane
