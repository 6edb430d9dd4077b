#pragma once

#include "tools/largefiles/InventoryFileKind.h"
#include "tools/largefiles/LargeOldFileBands.h"

#include <QHashFunctions>
#include <QString>

#include <optional>
#include <variant>

namespace corvane {

// The one active filter of the results page: everything, the ticked records, or one kind,
// size band or access band.
class LargeOldFilesFilter {
public:
    enum class Case { all, selected, kind, size, access };

    static LargeOldFilesFilter all() { return LargeOldFilesFilter(AllRecords{}); }
    static LargeOldFilesFilter selected() { return LargeOldFilesFilter(SelectedRecords{}); }
    static LargeOldFilesFilter kind(InventoryFileKind kind) { return LargeOldFilesFilter(kind); }
    static LargeOldFilesFilter size(LargeOldFileSizeBand band) { return LargeOldFilesFilter(band); }
    static LargeOldFilesFilter access(LargeOldFileAccessBand band) { return LargeOldFilesFilter(band); }

    LargeOldFilesFilter() = default; // all

    Case filterCase() const { return Case(value_.index()); }

    // The payload of the matching case; none for another case.
    std::optional<InventoryFileKind> kindPayload() const;
    std::optional<LargeOldFileSizeBand> sizePayload() const;
    std::optional<LargeOldFileAccessBand> accessPayload() const;

    // "all", "selected", or "kind.", "size." or "access." followed by the payload's stored value.
    QString id() const;

    bool operator==(const LargeOldFilesFilter&) const = default;

private:
    struct AllRecords {
        bool operator==(const AllRecords&) const = default;
    };
    struct SelectedRecords {
        bool operator==(const SelectedRecords&) const = default;
    };
    // In the order of Case.
    using Value =
        std::variant<AllRecords, SelectedRecords, InventoryFileKind, LargeOldFileSizeBand, LargeOldFileAccessBand>;

    explicit LargeOldFilesFilter(Value value)
        : value_(value)
    {
    }

    Value value_;
};

inline size_t qHash(const LargeOldFilesFilter& filter, size_t seed = 0) noexcept
{
    return ::qHash(filter.id(), seed);
}

} // namespace corvane
