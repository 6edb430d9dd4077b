#include "tools/screenshots/view/ScreenshotSection.h"

#include <QDate>
#include <QHash>
#include <QLocale>

#include <algorithm>

namespace corvane {

namespace {

constexpr int undatedScreenshotMonth = -1;

std::optional<QDate> screenshotGroupingDate(const ScreenshotItem& item)
{
    const std::optional<QDateTime>& date = item.date ? item.date : item.modificationDate;
    if (!date || !date->isValid())
        return std::nullopt;
    return date->toLocalTime().date();
}

} // namespace

ScreenshotSection::ScreenshotSection(QString title, QList<ScreenshotItem> items)
    : title(std::move(title))
    , items(std::move(items))
{
    for (const ScreenshotItem& item : std::as_const(this->items)) {
        bytes += screenshotPotentialBytes(item);
        if (!item.isCloudOnly)
            selectableIdentifiers.append(item.id);
    }
}

qint64 screenshotPotentialBytes(const ScreenshotItem& item)
{
    return item.hardLinkCount > 1 || item.isCloudOnly ? 0 : item.allocatedSize;
}

QList<ScreenshotItem> shownScreenshots(const QList<ScreenshotItem>& items, ScreenshotSortOption sort,
                                       std::optional<ScreenshotConfidence> confidence)
{
    QList<ScreenshotItem> shown;
    shown.reserve(items.size());
    for (const ScreenshotItem& item : items) {
        if (!confidence || item.confidence == *confidence)
            shown.append(item);
    }
    std::stable_sort(shown.begin(), shown.end(), [sort](const ScreenshotItem& first, const ScreenshotItem& second) {
        return screenshotComesBefore(sort, first, second);
    });
    return shown;
}

QList<ScreenshotSection> screenshotSections(const QList<ScreenshotItem>& shown, ScreenshotSortOption sort,
                                            const QLocale& locale)
{
    if (shown.isEmpty())
        return {};
    if (sort != ScreenshotSortOption::newest && sort != ScreenshotSortOption::oldest)
        return {ScreenshotSection(QStringLiteral("All screenshots"), shown)};

    QList<int> monthOrder;
    QHash<int, QList<ScreenshotItem>> itemsByMonth;
    QHash<int, QString> titles;
    for (const ScreenshotItem& item : shown) {
        const std::optional<QDate> date = screenshotGroupingDate(item);
        const int month = date ? date->year() * 12 + date->month() : undatedScreenshotMonth;
        auto found = itemsByMonth.find(month);
        if (found == itemsByMonth.end()) {
            monthOrder.append(month);
            found = itemsByMonth.insert(month, {});
            // Made once per month: the name as it stands alone, then the year in the locale's digits.
            titles.insert(month,
                          date ? locale.standaloneMonthName(date->month()) + QLatin1Char(' ')
                                  + locale.toString(*date, QStringLiteral("yyyy"))
                               : QStringLiteral("Undated"));
        }
        found->append(item);
    }
    QList<ScreenshotSection> sections;
    for (const int month : std::as_const(monthOrder))
        sections.append(ScreenshotSection(titles.value(month), itemsByMonth.value(month)));
    return sections;
}

} // namespace corvane
