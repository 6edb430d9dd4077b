/*
 * Converts scan modes to their texts and back through one table, and sets the size limit of each
 * mode.
 */
#include "tools/duplicates/DuplicateScanMode.h"

#include "platform/foundation/EnumText.h"

#include <QHash>

namespace corvane {

namespace {

constexpr auto duplicateScanModeTexts = enumTexts<DuplicateScanMode>({
    {DuplicateScanMode::recommended, u"recommended"},
    {DuplicateScanMode::deep, u"deep"},
});

} // namespace

QString toString(DuplicateScanMode mode)
{
    return duplicateScanModeTexts.text(mode);
}

std::optional<DuplicateScanMode> duplicateScanModeFromString(QStringView text)
{
    return duplicateScanModeTexts.value(text);
}

// A file of 500,000 bytes meets the limit of a deep scan, 1024, but not that of a recommended one,
// 1,000,000.
qint64 minimumFileSize(DuplicateScanMode mode)
{
    return mode == DuplicateScanMode::deep ? 1024 : 1'000'000;
}

size_t qHash(DuplicateScanMode mode, size_t seed) noexcept
{
    return ::qHash(static_cast<std::uint8_t>(mode), seed);
}

} // namespace corvane
