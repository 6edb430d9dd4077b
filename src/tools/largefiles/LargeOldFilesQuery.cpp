/*
 * Decides which records the results page lists and in what order. One match test, queryPasses,
 * serves both the single-record check and the run over a prepared set; the two differ only in how
 * they get the kind and the search result. Over a set, the matching positions are collected first
 * and then sorted by small rows of numbers, with name and path ranks in place of text comparisons.
 * The list overload builds such a set and goes the same way, so a rule changed here has to be
 * changed for both the record and the ranked form.
 */
#include "tools/largefiles/LargeOldFilesQuery.h"

#include "platform/foundation/EnumText.h"
#include "platform/foundation/StandardCompare.h"
#include "storage/InventoryTextComparison.h"
#include "tools/largefiles/LargeOldRecordSet.h"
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
qint64 accessSortKey(std::optional<qint64> lastUsedMilliseconds)
{
    // Access order is ascending, so the smallest possible key puts undated records at the top of
    // the list.
    return lastUsedMilliseconds.value_or(std::numeric_limits<qint64>::min());
}

bool sizeRuleOrders(qint64 firstSize, const QString& firstPath, qint64 secondSize, const QString& secondPath)
{
    if (firstSize != secondSize)
        return firstSize > secondSize;
    return standardCompare(firstPath, secondPath) < 0;
}

// Holds numbers only, so a comparison never touches a string. The ranks have to follow the same
// order as standardCompare, or the ranked sort and ordersBefore would disagree.
struct QuerySortRow {
    qsizetype index;
    qint64 size;
    qint64 accessKey;
    qsizetype nameRank;
    qsizetype pathRank;
};

// The same rule as sizeRuleOrders, with the path's rank in place of the path; keep the two in
// step.
bool rankedSizeRuleOrders(const QuerySortRow& first, const QuerySortRow& second)
{
    if (first.size != second.size)
        return first.size > second.size;
    return first.pathRank < second.pathRank;
}

// The match test on what is known of one record, however it was worked out: `kindOf` and
// `searchFinds` are asked only when a test needs them.
template <typename KindOf, typename SearchFinds>
bool queryPasses(const LargeOldFilesQuery& query, qint64 size, std::optional<qint64> lastUsedMilliseconds,
                 qint64 referenceMilliseconds, const QString& id, const KindOf& kindOf, const SearchFinds& searchFinds)
{
    // The minimum of `any` is 0, so it lets every size through except a negative one.
    if (size < storedValue(query.minimumSize))
        return false;
    if (const std::optional<qint64> threshold = thresholdSeconds(query.minimumAge)) {
        // A record without a last-used date fails every age minimum but `any`. An age equal to the
        // threshold passes.
        if (!lastUsedMilliseconds
            || largeOldAgeInSeconds(*lastUsedMilliseconds, referenceMilliseconds) < double(*threshold))
            return false;
    }
    // Here `all` means that the kind is not asked at all, which also spares working it out.
    if (query.fileKind != InventoryFileKind::all && kindOf() != query.fileKind)
        return false;
    const LargeOldFilesFilter& filter = query.filter;
    // The filter narrows what the size, age and kind choices let through and does not replace
    // them: one kind chosen in the query and another in the filter leave no record.
    switch (filter.filterCase()) {
    case LargeOldFilesFilter::Case::all:
        break;
    case LargeOldFilesFilter::Case::selected:
        if (!query.selectedRecordIDs.contains(id))
            return false;
        break;
    case LargeOldFilesFilter::Case::kind:
        if (kindOf() != *filter.kindPayload())
            return false;
        break;
    case LargeOldFilesFilter::Case::size:
        if (!contains(*filter.sizePayload(), size))
            return false;
        break;
    case LargeOldFilesFilter::Case::access:
        if (!containsLastUse(*filter.accessPayload(), lastUsedMilliseconds, referenceMilliseconds))
            return false;
        break;
    }
    return query.searchText.isEmpty() || searchFinds();
}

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
    // The test can ask for the kind twice, for the query's kind and for the filter's; it is worked
    // out at the first request and kept.
    std::optional<InventoryFileKind> kind;
    return queryPasses(
        *this, largeOldFileSize(record), largeOldLastUsedMilliseconds(record), referenceDate.toMSecsSinceEpoch(),
        record.id,
        [&kind, &record] {
            if (!kind)
                kind = inventoryFileKind(record);
            return *kind;
        },
        [this, &record] {
            return inventoryContains(record.displayName, searchText)
                || inventoryContains(record.relativePath, searchText);
        });
}

bool LargeOldFilesQuery::ordersBefore(const FileInventoryRecord& first, const FileInventoryRecord& second) const
{
    switch (sort) {
    case LargeOldFilesSort::accessDate: {
        const qint64 firstKey = accessSortKey(largeOldLastUsedMilliseconds(first));
        const qint64 secondKey = accessSortKey(largeOldLastUsedMilliseconds(second));
        if (firstKey != secondKey)
            return firstKey < secondKey;
        // Equal last-used keys, which includes two undated records, go on to the size rule below.
        // The name order returns directly, so equal names are left undecided.
        break;
    }
    case LargeOldFilesSort::name:
        return standardCompare(first.displayName, second.displayName) < 0;
    case LargeOldFilesSort::size:
        break;
    }
    return sizeRuleOrders(largeOldFileSize(first), first.relativePath, largeOldFileSize(second), second.relativePath);
}

QList<qsizetype> LargeOldFilesQuery::apply(const LargeOldRecordSet& set, const QDateTime& referenceDate) const
{
    const qint64 referenceMilliseconds = referenceDate.toMSecsSinceEpoch();
    // Converted once for the whole run; each record's facts already hold its name and path in this
    // form, so a search is a plain substring test.
    const QString searchForm = inventorySearchForm(searchText);
    std::vector<qsizetype> kept;
    for (qsizetype index = 0; index < set.size(); ++index) {
        const LargeOldRecordSet::Facts& facts = set.facts(index);
        const bool passes = queryPasses(
            *this, facts.size, facts.lastUsedMilliseconds, referenceMilliseconds, set.at(index).id,
            [&facts] { return facts.kind; },
            [&facts, &searchForm] {
                return facts.nameSearchForm.contains(searchForm) || facts.pathSearchForm.contains(searchForm);
            });
        if (passes)
            kept.push_back(index);
    }

    // What the sort reads, side by side, so that sorting touches nothing else.
    std::vector<QuerySortRow> rows;
    rows.reserve(kept.size());
    for (qsizetype index : kept) {
        const LargeOldRecordSet::Facts& facts = set.facts(index);
        rows.push_back({index, facts.size, accessSortKey(facts.lastUsedMilliseconds), facts.nameRank, facts.pathRank});
    }
    switch (sort) {
    case LargeOldFilesSort::size:
        // The rows stand in the set's order, and the stable sort keeps it for rows that the rule
        // does not separate.
        std::stable_sort(rows.begin(), rows.end(), rankedSizeRuleOrders);
        break;
    case LargeOldFilesSort::accessDate:
        std::stable_sort(rows.begin(), rows.end(), [](const QuerySortRow& first, const QuerySortRow& second) {
            if (first.accessKey != second.accessKey)
                return first.accessKey < second.accessKey;
            return rankedSizeRuleOrders(first, second);
        });
        break;
    case LargeOldFilesSort::name:
        std::stable_sort(rows.begin(), rows.end(), [](const QuerySortRow& first, const QuerySortRow& second) {
            // Size does not break a tie here, just as in ordersBefore: records of equal rank stay
            // in the set's order.
            return first.nameRank < second.nameRank;
        });
        break;
    }
    QList<qsizetype> ordered;
    ordered.reserve(qsizetype(rows.size()));
    for (const QuerySortRow& row : rows)
        ordered.append(row.index);
    return ordered;
}

QList<FileInventoryRecord> LargeOldFilesQuery::apply(const QList<FileInventoryRecord>& records,
                                                     const QDateTime& referenceDate) const
{
    // Preparing the set costs work for every record, matching or not, so a caller that asks
    // repeatedly does better to keep a set and use the other overload.
    const LargeOldRecordSet set(records);
    return set.recordsAt(apply(set, referenceDate));
}

} // namespace corvane
