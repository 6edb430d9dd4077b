#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace corvane {

// Size bands of the results filter, by a record's size; stored as the case name.
enum class LargeOldFileSizeBand { small, medium, large };

inline constexpr std::array allLargeOldFileSizeBands = {LargeOldFileSizeBand::small, LargeOldFileSizeBand::medium,
                                                        LargeOldFileSizeBand::large};

QString toString(LargeOldFileSizeBand band);
std::optional<LargeOldFileSizeBand> largeOldFileSizeBandFromString(QStringView text);

// Below 1 GB, up to 3,999,999,999 bytes, from 4 GB.
bool contains(LargeOldFileSizeBand band, qint64 size);

// Access bands of the results filter, by how long ago a record was last used; stored as the
// case name. Six months are 180 days here.
enum class LargeOldFileAccessBand { sixMonthsAgo, oneMonthAgo, oneWeekAgo, lastWeek };

inline constexpr std::array allLargeOldFileAccessBands = {
    LargeOldFileAccessBand::sixMonthsAgo, LargeOldFileAccessBand::oneMonthAgo, LargeOldFileAccessBand::oneWeekAgo,
    LargeOldFileAccessBand::lastWeek};

QString toString(LargeOldFileAccessBand band);
std::optional<LargeOldFileAccessBand> largeOldFileAccessBandFromString(QStringView text);

// A date in the future counts as used today; no date is in no band.
bool contains(LargeOldFileAccessBand band, const std::optional<QDateTime>& lastUsed, const QDateTime& referenceDate);
// The same with both instants in milliseconds since 1970.
bool containsLastUse(LargeOldFileAccessBand band, std::optional<qint64> lastUsedMilliseconds,
                     qint64 referenceMilliseconds);

} // namespace corvane
