/*
 * Turns the minimum size and age choices into their stored numbers by table lookup, and back by
 * searching the choices for the number; a number that no choice has gives none.
 */
#include "tools/largefiles/LargeOldFileThresholds.h"

namespace corvane {

namespace {

// Indexed by the enum's value, so both tables must keep the order of their enums.
constexpr std::array<qint64, 5> kMinimumBytes = {0, 100'000'000, 500'000'000, 1'000'000'000, 5'000'000'000};
constexpr std::array<int, 5> kMinimumDays = {0, 180, 365, 730, 1095};

} // namespace

qint64 storedValue(LargeFileMinimum minimum)
{
    return kMinimumBytes[size_t(minimum)];
}

std::optional<LargeFileMinimum> largeFileMinimumFromStoredValue(qint64 bytes)
{
    for (LargeFileMinimum minimum : allLargeFileMinimums) {
        if (storedValue(minimum) == bytes)
            return minimum;
    }
    return std::nullopt;
}

int storedValue(FileAgeMinimum minimum)
{
    return kMinimumDays[size_t(minimum)];
}

std::optional<FileAgeMinimum> fileAgeMinimumFromStoredValue(int days)
{
    for (FileAgeMinimum minimum : allFileAgeMinimums) {
        if (storedValue(minimum) == days)
            return minimum;
    }
    return std::nullopt;
}

std::optional<qint64> thresholdSeconds(FileAgeMinimum minimum)
{
    // No threshold is not the same as 0 seconds: the query drops undated records as soon as there
    // is one.
    if (minimum == FileAgeMinimum::any)
        return std::nullopt;
    return qint64(storedValue(minimum)) * 86400;
}

} // namespace corvane
