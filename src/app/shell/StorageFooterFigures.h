#pragma once

#include <QString>

#include <optional>

namespace corvane {

struct StorageCapacitySnapshot;

// What the sidebar's storage footer shows of a free-space reading: the free space as a number
// and a unit ("48.2", "GB"), and how full the volume is, from 0 to 1.
struct StorageFooterFigures {
    QString number;
    QString unit; // empty when the text does not split in two
    double usedFraction = 0;

    // "…" and an empty bar without a reading; a bar stays empty for a volume of no size.
    static StorageFooterFigures from(const std::optional<StorageCapacitySnapshot>& storage);

    bool operator==(const StorageFooterFigures&) const = default;
};

} // namespace corvane
