#pragma once

#include <QtGlobal>

#include <array>
#include <optional>

namespace corvane {

// The smallest size a file must have to be listed; stored as its byte count in decimal units.
enum class LargeFileMinimum { any, oneHundredMB, fiveHundredMB, oneGB, fiveGB };

inline constexpr std::array allLargeFileMinimums = {LargeFileMinimum::any, LargeFileMinimum::oneHundredMB,
                                                    LargeFileMinimum::fiveHundredMB, LargeFileMinimum::oneGB,
                                                    LargeFileMinimum::fiveGB};

qint64 storedValue(LargeFileMinimum minimum);
std::optional<LargeFileMinimum> largeFileMinimumFromStoredValue(qint64 bytes);

// How long ago a file must have been last used to be listed; stored as a number of days.
enum class FileAgeMinimum { any, sixMonths, oneYear, twoYears, threeYears };

inline constexpr std::array allFileAgeMinimums = {FileAgeMinimum::any, FileAgeMinimum::sixMonths,
                                                  FileAgeMinimum::oneYear, FileAgeMinimum::twoYears,
                                                  FileAgeMinimum::threeYears};

int storedValue(FileAgeMinimum minimum);
std::optional<FileAgeMinimum> fileAgeMinimumFromStoredValue(int days);

// The age in seconds a last-used date must reach; none for `any`.
std::optional<qint64> thresholdSeconds(FileAgeMinimum minimum);

} // namespace corvane
