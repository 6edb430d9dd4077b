/*
 * Sorts a size or a last-use time into the bands of the results filter and turns each band into
 * its stored text and back. One table per enum serves both directions, so a text that was written
 * reads back as the same band. The bands of a set meet without gap or overlap, because each upper
 * limit is exclusive and is also the next band's lower limit. The date overload only converts to
 * milliseconds and hands over, which keeps the day limits in one place.
 */
#include "tools/largefiles/LargeOldFileBands.h"

#include "platform/foundation/EnumText.h"
#include "tools/largefiles/LargeOldRecordValues.h"

#include <algorithm>

namespace corvane {

namespace {

constexpr auto kSizeBandTexts = enumTexts<LargeOldFileSizeBand>({
    {LargeOldFileSizeBand::small, u"small"},
    {LargeOldFileSizeBand::medium, u"medium"},
    {LargeOldFileSizeBand::large, u"large"},
});

constexpr auto kAccessBandTexts = enumTexts<LargeOldFileAccessBand>({
    {LargeOldFileAccessBand::sixMonthsAgo, u"sixMonthsAgo"},
    {LargeOldFileAccessBand::oneMonthAgo, u"oneMonthAgo"},
    {LargeOldFileAccessBand::oneWeekAgo, u"oneWeekAgo"},
    {LargeOldFileAccessBand::lastWeek, u"lastWeek"},
});

} // namespace

QString toString(LargeOldFileSizeBand band)
{
    return kSizeBandTexts.text(band);
}

std::optional<LargeOldFileSizeBand> largeOldFileSizeBandFromString(QStringView text)
{
    return kSizeBandTexts.value(text);
}

bool contains(LargeOldFileSizeBand band, qint64 size)
{
    switch (band) {
    // There is no lower limit, so a negative size would count as small too.
    case LargeOldFileSizeBand::small:
        return size < 1'000'000'000;
    case LargeOldFileSizeBand::medium:
        return size >= 1'000'000'000 && size < 4'000'000'000;
    case LargeOldFileSizeBand::large:
        return size >= 4'000'000'000;
    }
    return false;
}

QString toString(LargeOldFileAccessBand band)
{
    return kAccessBandTexts.text(band);
}

std::optional<LargeOldFileAccessBand> largeOldFileAccessBandFromString(QStringView text)
{
    return kAccessBandTexts.value(text);
}

bool contains(LargeOldFileAccessBand band, const std::optional<QDateTime>& lastUsed, const QDateTime& referenceDate)
{
    if (!lastUsed)
        return false;
    return containsLastUse(band, lastUsed->toMSecsSinceEpoch(), referenceDate.toMSecsSinceEpoch());
}

bool containsLastUse(LargeOldFileAccessBand band, std::optional<qint64> lastUsedMilliseconds,
                     qint64 referenceMilliseconds)
{
    if (!lastUsedMilliseconds)
        return false;
    // A last use after the reference date gives a negative age, which the clamp makes 0 days and
    // so lastWeek. Days keep their fraction: 29.5 is still below 30 and stays in oneWeekAgo.
    const double days =
        std::max(largeOldAgeInSeconds(*lastUsedMilliseconds, referenceMilliseconds) / largeOldSecondsPerDay, 0.0);
    switch (band) {
    case LargeOldFileAccessBand::sixMonthsAgo:
        return days >= 180;
    case LargeOldFileAccessBand::oneMonthAgo:
        return days >= 30 && days < 180;
    case LargeOldFileAccessBand::oneWeekAgo:
        return days >= 7 && days < 30;
    case LargeOldFileAccessBand::lastWeek:
        return days < 7;
    }
    return false;
}

} // namespace corvane
