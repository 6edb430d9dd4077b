#include "tools/largefiles/LargeOldFilesQuery.h"

#include "platform/foundation/EnumText.h"
#include "platform/foundation/StandardCompare.h"
#include "platform/foundation/StandardSortKey.h"
#include "storage/InventoryTextComparison.h"
#include "tools/largefiles/LargeOldRecordValues.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace corvane {

namespace {

constexpr auto kSortTexts = enumTexts<LargeOldFilesSort>({
    {LargeOldFilesSort::size, u"size"},
    {LargeOldFilesSort::name, u"name"},
    {LargeOldFilesSort::accessDate, u"accessDate"},
});

// A record without a last-used date is older than every dated one.
qint64 accessSortKey(const FileInventoryRecord& record)
{
    const std::optional<QDateTime> lastUsed = largeOldLastUsedDate(record);
    return lastUsed ? lastUsed->toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
}

bool sizeRuleOrders(qint64 firstSize, const QString& firstPath, qint64 secondSize, const QString& secondPath)
{
    if (firstSize != secondSize)
        return firstSize > secondSize;
    return standardCompare(firstPath, secondPath) < 0;
}

// What the sort reads of a matching record, worked out once per apply.
struct QueryRow {
    const FileInventoryRecord* record;
    qint64 size;
    qint64 accessKey;
};

} // namespace

QString toString(LargeOldFilesSort sort)
{
    return kSortTexts.text(sort);
}

std::optional<LargeOldFilesSort> largeOldFilesSortFromString(QStringView text)
{
    return kSortTexts.value(text);
}

bool LargeOldFilesQuery::matches(const FileInventoryRecord& record, const QDateTime& referenceDate) const
{
    const qint64 size = largeOldFileSize(record);
    if (size < storedValue(minimumSize))
        return false;
    const std::optional<QDateTime> lastUsed = largeOldLastUsedDate(record);
    if (const std::optional<qint64> threshold = thresholdSeconds(minimumAge)) {
        if (!lastUsed || largeOldAgeInSeconds(*lastUsed, referenceDate) < double(*threshold))
            return false;
    }
    std::optional<InventoryFileKind> kind;
    const auto kindOfRecord = [&kind, &record] {
        if (!kind)
            kind = inventoryFileKind(record);
        return *kind;
    };
    if (fileKind != InventoryFileKind::all && kindOfRecord() != fileKind)
        return false;
    switch (filter.filterCase()) {
    case LargeOldFilesFilter::Case::all:
        break;
    case LargeOldFilesFilter::Case::selected:
        if (!selectedRecordIDs.contains(record.id))
            return false;
        break;
    case LargeOldFilesFilter::Case::kind:
        if (kindOfRecord() != *filter.kindPayload())
            return false;
        break;
    case LargeOldFilesFilter::Case::size:
        if (!contains(*filter.sizePayload(), size))
            return false;
        break;
    case LargeOldFilesFilter::Case::access:
        if (!contains(*filter.accessPayload(), lastUsed, referenceDate))
            return false;
        break;
    }
    if (searchText.isEmpty())
        return true;
    return inventoryContains(record.displayName, searchText) || inventoryContains(record.relativePath, searchText);
}

bool LargeOldFilesQuery::ordersBefore(const FileInventoryRecord& first, const FileInventoryRecord& second) const
{
    switch (sort) {
    case LargeOldFilesSort::accessDate: {
        const qint64 firstKey = accessSortKey(first);
        const qint64 secondKey = accessSortKey(second);
        if (firstKey != secondKey)
            return firstKey < secondKey;
        break;
    }
    case LargeOldFilesSort::name:
        return standardCompare(first.displayName, second.displayName) < 0;
    case LargeOldFilesSort::size:
        break;
    }
    return sizeRuleOrders(largeOldFileSize(first), first.relativePath, largeOldFileSize(second), second.relativePath);
}

QList<FileInventoryRecord> LargeOldFilesQuery::apply(const QList<FileInventoryRecord>& records,
                                                     const QDateTime& referenceDate) const
{
    std::vector<QueryRow> rows;
    for (const FileInventoryRecord& record : records) {
        if (matches(record, referenceDate))
            rows.push_back({&record, largeOldFileSize(record), accessSortKey(record)});
    }

    const auto sizeRule = [](const QueryRow& first, const QueryRow& second) {
        return sizeRuleOrders(first.size, first.record->relativePath, second.size, second.record->relativePath);
    };
    switch (sort) {
    case LargeOldFilesSort::size:
        std::stable_sort(rows.begin(), rows.end(), sizeRule);
        break;
    case LargeOldFilesSort::accessDate:
        std::stable_sort(rows.begin(), rows.end(), [&sizeRule](const QueryRow& first, const QueryRow& second) {
            if (first.accessKey != second.accessKey)
                return first.accessKey < second.accessKey;
            return sizeRule(first, second);
        });
        break;
    case LargeOldFilesSort::name: {
        // Collating each pair would cost a whole collation per comparison; a key per name
        // gives the same order for one collation per record.
        std::vector<std::pair<StandardSortKey, const QueryRow*>> keyed;
        keyed.reserve(rows.size());
        for (const QueryRow& row : rows)
            keyed.emplace_back(StandardSortKey(row.record->displayName), &row);
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& first, const auto& second) { return first.first < second.first; });
        QList<FileInventoryRecord> sorted;
        sorted.reserve(qsizetype(keyed.size()));
        for (const auto& entry : keyed)
            sorted.append(*entry.second->record);
        return sorted;
    }
    }

    QList<FileInventoryRecord> sorted;
    sorted.reserve(qsizetype(rows.size()));
    for (const QueryRow& row : rows)
        sorted.append(*row.record);
    return sorted;
}

} // namespace corvane
