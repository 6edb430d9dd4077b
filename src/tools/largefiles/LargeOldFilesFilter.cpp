/*
 * Reads the payload of the active filter out of its variant and builds the filter's text id, which
 * its hash is made from as well.
 */
#include "tools/largefiles/LargeOldFilesFilter.h"

namespace corvane {

std::optional<InventoryFileKind> LargeOldFilesFilter::kindPayload() const
{
    if (const auto* kind = std::get_if<InventoryFileKind>(&value_))
        return *kind;
    return std::nullopt;
}

std::optional<LargeOldFileSizeBand> LargeOldFilesFilter::sizePayload() const
{
    if (const auto* band = std::get_if<LargeOldFileSizeBand>(&value_))
        return *band;
    return std::nullopt;
}

std::optional<LargeOldFileAccessBand> LargeOldFilesFilter::accessPayload() const
{
    if (const auto* band = std::get_if<LargeOldFileAccessBand>(&value_))
        return *band;
    return std::nullopt;
}

QString LargeOldFilesFilter::id() const
{
    // The case is the variant's index, so the payload of the matching branch is present and can be
    // dereferenced. That holds only while Case and the variant list their alternatives in the same
    // order.
    switch (filterCase()) {
    case Case::all:
        return QStringLiteral("all");
    case Case::selected:
        return QStringLiteral("selected");
    case Case::kind:
        return QStringLiteral("kind.") + toString(*kindPayload());
    case Case::size:
        return QStringLiteral("size.") + toString(*sizePayload());
    case Case::access:
        return QStringLiteral("access.") + toString(*accessPayload());
    }
    return {};
}

} // namespace corvane
