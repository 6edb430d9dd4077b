/*
 * Produces the list of parts shown for an opened finding and decides how those parts are ticked. A
 * listing runs in a fixed order: trim the query, filter, sort, then cap, so the cap cuts the end
 * of the chosen order and the hidden totals cover only parts that passed the filter. The tick
 * functions are separate from the listing and read only the selection passed to them.
 */
#include "tools/smartscan/screens/InsideList.h"

#include "platform/foundation/StandardSortKey.h"
#include "tools/smartscan/SelectionIdentifier.h"

#include <QChar>

#include <algorithm>
#include <utility>
#include <vector>

namespace corvane {

namespace {

bool isTrimmed(QChar character)
{
    // Narrower than QString::trimmed, which also strips line breaks.
    return character == u'\t' || character.category() == QChar::Separator_Space;
}

bool matches(const InsidePart& part, const QString& query)
{
    return part.name.contains(query, Qt::CaseInsensitive) || part.detail.contains(query, Qt::CaseInsensitive);
}

} // namespace

QString trimmedInsideQuery(const QString& query)
{
    qsizetype first = 0;
    qsizetype end = query.size();
    while (first < end && isTrimmed(query[first]))
        ++first;
    // For a query of spaces only, the first loop has already reached the end, so this one stops at
    // once and the result is empty.
    while (end > first && isTrimmed(query[end - 1]))
        --end;
    return query.mid(first, end - first);
}

InsideListing insideListing(const QList<InsidePart>& parts, const QString& query, InsideOrder order)
{
    InsideListing listing;
    listing.query = trimmedInsideQuery(query);
    // Read from all the parts, before the filter, so typing a query cannot make the date column
    // come and go.
    listing.partsCarryDates =
        std::any_of(parts.begin(), parts.end(), [](const InsidePart& part) { return part.modified.has_value(); });

    QList<InsidePart> ordered;
    // An empty query keeps every part and never sets showsNoMatch, even when the finding has no
    // parts.
    if (listing.query.isEmpty()) {
        ordered = parts;
    } else {
        for (const InsidePart& part : parts) {
            if (matches(part, listing.query))
                ordered.append(part);
        }
        listing.showsNoMatch = ordered.isEmpty();
    }

    switch (order) {
    case InsideOrder::biggest:
        break; // the parts come largest first
    case InsideOrder::name: {
        // Keys worked out once: an opened finding can hold tens of thousands of parts.
        std::vector<std::pair<StandardSortKey, qsizetype>> keyed;
        keyed.reserve(std::size_t(ordered.size()));
        for (qsizetype index = 0; index < ordered.size(); ++index)
            keyed.emplace_back(StandardSortKey(ordered[index].name), index);
        // Only the keys are compared, so parts with equal names stay in the order they came in,
        // largest first.
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& left, const auto& right) { return left.first < right.first; });
        QList<InsidePart> byName;
        byName.reserve(ordered.size());
        // Each index occurs once in keyed, so no part is moved from twice; ordered is replaced as
        // a whole right after.
        for (const auto& entry : keyed)
            byName.append(std::move(ordered[entry.second]));
        ordered = std::move(byName);
        break;
    }
    case InsideOrder::oldest:
        // Undated parts go after every dated one.
        std::stable_sort(ordered.begin(), ordered.end(), [](const InsidePart& left, const InsidePart& right) {
            // Two undated parts compare as equal and keep their incoming order. A dated part goes
            // before an undated one, and the test also keeps the comparison below from reading a
            // missing date.
            if (!left.modified || !right.modified)
                return left.modified.has_value() && !right.modified.has_value();
            return *left.modified < *right.modified;
        });
        break;
    }

    // With 203 ordered parts, 200 are shown, hiddenCount is 3 and hiddenBytes sums those 3. This
    // has to follow the sort, or the wrong parts would be hidden; the bytes are summed before the
    // resize discards them.
    if (ordered.size() > insideListCap) {
        listing.hiddenCount = ordered.size() - insideListCap;
        for (qsizetype index = insideListCap; index < ordered.size(); ++index)
            listing.hiddenBytes += ordered[index].bytes;
        ordered.resize(insideListCap);
    }
    listing.shown = std::move(ordered);
    return listing;
}

bool insidePartTicksApply(const QString& ruleIdentifier, qsizetype partCount)
{
    if (partCount < 2)
        return false;
    return junkCategoryOfSelectionIdentifier(ruleIdentifier).has_value()
        || ruleIdentifier.startsWith(selection_prefix::trash) || ruleIdentifier.startsWith(selection_prefix::leftover);
}

bool insidePartIsTicked(const QString& partId, const QString& ruleIdentifier, const QSet<QString>& selected,
                        const QHash<QString, QHash<QString, qint64>>& untickedParts)
{
    if (!selected.contains(ruleIdentifier))
        return false;
    const auto entry = untickedParts.constFind(ruleIdentifier);
    // Only exceptions are stored: a ticked finding without an entry has all its parts ticked.
    return entry == untickedParts.constEnd() || !entry->contains(partId);
}

} // namespace corvane
