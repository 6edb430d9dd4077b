#pragma once

#include "tools/veviroduz/VevirOduzItem.h"
#include "tools/veviroduz/view/SpaceMapTone.h"

#include <QString>
#include <QtGlobal>

#include <optional>
#include <span>
#include <vector>

namespace corvane {

// One drawn share of a folder: an item, or the "Other" slice that gathers what did not fit.
struct SpaceMapSlice {
    QString id; // the item's id; "other" for the remainder
    QString title;
    qint64 bytes = 0;
    SpaceMapTone color;
    std::optional<VevirOduzItem> item; // none only on the remainder

    static constexpr const char* otherID = "other";

    // The folder's items of at least one byte, largest first (equal sizes keep their order),
    // at most `limit` of them, then "Other" with the rest when the rest is above 0 bytes.
    static std::vector<SpaceMapSlice> slices(std::span<const VevirOduzItem> items, int limit);

    // The kinds folders without a kind of their own take by their position.
    static std::span<const LFFolderKind> rotation();
};

} // namespace corvane
