#include "tools/screenshots/view/ScreenshotSection.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QLocale>

#include <algorithm>
#include <vector>

namespace corvane {

namespace {

constexpr int undatedScreenshotMonth = -1;

// The local month an instant falls in, with the span of that month: instants in a row mostly
// fall in the month of the one before, and turning each into local time reads the time zone.
class LocalMonthFinder {
public:
    // The first day of the instant's local month.
    QDate monthOf(const QDateTime& instant)
    {
        const qint64 moment = instant.toMSecsSinceEpoch();
        if (!first_.isValid() || moment < start_ || moment >= end_) {
            const QDate day = instant.toLocalTime().date();
            first_ = QDate(day.year(), day.month(), 1);
            const QDateTime start = first_.startOfDay();
            const QDateTime end = first_.addMonths(1).startOfDay();
            // A span that cannot be told is no span: the next instant is turned on its own.
            start_ = start.isValid() && end.isValid() ? start.toMSecsSinceEpoch() : moment;
            end_ = start.isValid() && end.isValid() ? end.toMSecsSinceEpoch() : moment;
        }
        return first_;
    }

private:
    QDate first_;
    qint64 start_ = 0;
    qint64 end_ = 0;
};

std::optional<QDate> screenshotGroupingMonth(const ScreenshotItem& item, LocalMonthFinder& months)
{
    const std::optional<QDateTime>& date = item.date ? item.date : item.modificationDate;
    if (!date || !date->isValid())
        return std::nullopt;
    return months.monthOf(*date);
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
    // Sorted by reference, so each shown item is copied once.
    std::vector<const ScreenshotItem*> order;
    order.reserve(size_t(items.size()));
    for (const ScreenshotItem& item : items) {
        if (!confidence || item.confidence == *confidence)
            order.push_back(&item);
    }
    std::stable_sort(order.begin(), order.end(), [sort](const ScreenshotItem* first, const ScreenshotItem* second) {
        return screenshotComesBefore(sort, *first, *second);
    });
    QList<ScreenshotItem> shown;
    shown.reserve(qsizetype(order.size()));
    for (const ScreenshotItem* item : order)
        shown.append(*item);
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
    LocalMonthFinder months;
    for (const ScreenshotItem& item : shown) {
        const std::optional<QDate> date = screenshotGroupingMonth(item, months);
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
