/*
 * Gives the sort options their texts and compares two items under an option. The comparison only
 * answers whether one comes strictly before the other, as the standard sorts require, so equal
 * items answer false both ways round.
 */
#include "tools/screenshots/ScreenshotSortOption.h"

#include "tools/screenshots/ScreenshotItem.h"

#include "platform/foundation/EnumText.h"
#include "platform/foundation/StandardCompare.h"

#include <QDate>
#include <QTime>

namespace corvane {

namespace {

// One table serves both directions, so a text written by toString() is read back as the same
// option.
constexpr auto screenshotSortOptionTexts = enumTexts<ScreenshotSortOption>({
    {ScreenshotSortOption::newest, u"Newest"},
    {ScreenshotSortOption::oldest, u"Oldest"},
    {ScreenshotSortOption::size, u"Size"},
    {ScreenshotSortOption::name, u"Name"},
    {ScreenshotSortOption::location, u"Location"},
});

// An undated item counts as dated at the start of year 1 under `newest` and of year 4001 under
// `oldest`, so it comes last either way.
QDateTime screenshotSortDate(const ScreenshotItem& item, int undatedYear)
{
    if (item.date)
        return *item.date;
    return QDateTime(QDate(undatedYear, 1, 1), QTime(0, 0), Qt::UTC);
}

} // namespace

QString toString(ScreenshotSortOption option)
{
    return screenshotSortOptionTexts.text(option);
}

std::optional<ScreenshotSortOption> screenshotSortOptionFromString(QStringView text)
{
    return screenshotSortOptionTexts.value(text);
}

bool screenshotComesBefore(ScreenshotSortOption option, const ScreenshotItem& first, const ScreenshotItem& second)
{
    switch (option) {
    case ScreenshotSortOption::newest:
        return screenshotSortDate(first, 1) > screenshotSortDate(second, 1);
    case ScreenshotSortOption::oldest:
        return screenshotSortDate(first, 4001) < screenshotSortDate(second, 4001);
    case ScreenshotSortOption::size:
        // Names decide only between equal sizes: 8192 bytes come before 4096 whatever the names.
        if (first.allocatedSize != second.allocatedSize)
            return first.allocatedSize > second.allocatedSize;
        return standardCompare(first.displayName, second.displayName) < 0;
    case ScreenshotSortOption::name:
        return standardCompare(first.displayName, second.displayName) < 0;
    case ScreenshotSortOption::location:
        return standardCompare(first.relativePath, second.relativePath) < 0;
    }
    // Reached only by a value that is none of the enumerators.
    return false;
}

} // namespace corvane
