/*
 * Filters groups by category and search text and sorts them, returning positions or copies.
 * DuplicateGroupOrderKeys reads each group once, storing its figures, a name rank and its names
 * and paths in searchable form, so later passes compare numbers and scan prepared text.
 * DuplicateNameOrder can be built beforehand to supply ranks; without it, or when it lacks a name,
 * the keys rank the names themselves. Keys refer to groups by position, so they hold only for the
 * list they were built from, in the same order. Long loops check the stop token at intervals.
 */
#include "tools/duplicates/DuplicateGroupOrder.h"

#include "platform/concurrency/StopToken.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/PathText.h"
#include "platform/foundation/PlainAscii.h"
#include "platform/foundation/StandardCompare.h"
#include "platform/foundation/StandardSortKey.h"
#include "storage/InventoryTextComparison.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <tuple>

namespace corvane {

namespace {

// How often a long pass over the groups looks at its stop token.
constexpr std::size_t orderStopInterval = 256;

// Independent of the locale; bytes outside A to Z, including those of other encodings, pass
// unchanged.
char orderAsciiLowered(char byte)
{
    return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte;
}

// Plain ASCII only: the unit as a byte.
char orderAsciiLowered(QChar unit)
{
    return orderAsciiLowered(static_cast<char>(unit.unicode()));
}

// Appends the lower-cased bytes of a plain ASCII text, what folding letter case makes of it, and
// a zero byte after them.
template <typename Units>
void orderAppendAsciiForm(QByteArray& forms, const Units& units)
{
    const qsizetype start = forms.size();
    // Room for the text and its zero is made at once, then filled through the pointer: "Ab.TXT"
    // adds the 7 bytes of "ab.txt" and a zero. The pointer is fetched after resizing, since
    // growing may move the buffer.
    forms.resize(start + units.size() + 1);
    char* out = forms.data() + start;
    for (const auto unit : units)
        *out++ = orderAsciiLowered(unit);
    *out = '\0';
}

// A missing date counts as the distant past.
int orderCompareNewest(const std::optional<FileTimestamp>& left, const std::optional<FileTimestamp>& right)
{
    if (left == right)
        return 0;
    if (!left)
        return -1;
    if (!right)
        return 1;
    return *left < *right ? -1 : 1;
}

// Each text's place among all of them in the standard name order, equal texts sharing one.
std::vector<std::uint32_t> orderRanks(const std::vector<QString>& texts, const std::stop_token& stop)
{
    // Each text's sort key is made once here, rather than the texts being compared anew at each
    // step of the sort.
    std::vector<StandardSortKey> keys;
    keys.reserve(texts.size());
    for (std::size_t index = 0; index < texts.size(); ++index) {
        if (index % orderStopInterval == 0)
            throwIfStopped(stop);
        keys.emplace_back(texts[index]);
    }
    std::vector<std::size_t> sorted(texts.size());
    std::iota(sorted.begin(), sorted.end(), std::size_t{0});
    std::sort(sorted.begin(), sorted.end(),
              [&keys](std::size_t left, std::size_t right) { return keys[left] < keys[right]; });
    std::vector<std::uint32_t> ranks(texts.size());
    std::uint32_t rank = 0;
    for (std::size_t index = 0; index < sorted.size(); ++index) {
        // The rank rises only where the key changes, so sorted keys a, a, b get ranks 0, 0, 1.
        // Sharing a rank lets groups with equal names count as ties.
        if (index > 0 && keys[sorted[index - 1]].compare(keys[sorted[index]]) != 0)
            ++rank;
        ranks[sorted[index]] = rank;
    }
    return ranks;
}

} // namespace

// Compares two groups directly, without prepared keys, so figures are worked out at each call.
// Bytes, copies and dates run from high to low, names from low to high. Groups equal in all of it
// give false both ways, as a sort's comparison must.
bool areInIncreasingOrder(const DuplicateGroup& left, const DuplicateGroup& right, DuplicateSortOption option)
{
    const auto byName = [&] { return standardCompare(left.displayName(), right.displayName()) < 0; };
    switch (option) {
    case DuplicateSortOption::size: {
        const qint64 leftBytes = left.totalBytes();
        const qint64 rightBytes = right.totalBytes();
        return leftBytes != rightBytes ? leftBytes > rightBytes : byName();
    }
    case DuplicateSortOption::name:
        return byName();
    case DuplicateSortOption::copies:
        return left.items.size() != right.items.size() ? left.items.size() > right.items.size() : byName();
    case DuplicateSortOption::newest: {
        const int newest = orderCompareNewest(left.newestModificationDate(), right.newestModificationDate());
        return newest != 0 ? newest > 0 : byName();
    }
    }
    return byName();
}

DuplicateNameOrder::DuplicateNameOrder(const std::vector<DuplicateGroup>& groups, const std::stop_token& stop)
{
    // The list starts with the name an empty group shows, so that such a group finds a rank as
    // well.
    std::vector<QString> names{DuplicateGroup().displayName()};
    ranks_.insert(names.front(), 0);
    std::size_t visited = 0;
    for (const DuplicateGroup& group : groups) {
        for (const DuplicateFileItem& item : group.items) {
            // Items are counted rather than groups, since a single group may hold a great many
            // copies.
            if (++visited % orderStopInterval == 0)
                throwIfStopped(stop);
            if (ranks_.contains(item.displayName))
                continue;
            // The zero is a placeholder that marks the name as seen; the real rank replaces it
            // once all names are known.
            ranks_.insert(item.displayName, 0);
            names.push_back(item.displayName);
        }
    }
    const std::vector<std::uint32_t> ranks = orderRanks(names, stop);
    for (std::size_t index = 0; index < names.size(); ++index)
        ranks_[names[index]] = ranks[index];
}

// Zero is a real rank, so a name that was never ranked needs an empty result to be told apart.
std::optional<std::uint32_t> DuplicateNameOrder::rank(const QString& name) const
{
    const auto found = ranks_.constFind(name);
    if (found == ranks_.cend())
        return std::nullopt;
    return *found;
}

DuplicateGroupOrderKeys::SearchPattern::SearchPattern(const QString& text)
    : form_(inventorySearchForm(text))
{
    // form_ is always kept, and the byte form is added only for plain ASCII, where the conversion
    // to Latin-1 loses nothing.
    if (isPlainAscii(QStringView(form_))) {
        asciiForm_ = form_.toLatin1();
        isAscii_ = true;
    }
}

DuplicateGroupOrderKeys::DuplicateGroupOrderKeys(const std::vector<DuplicateGroup>& groups,
                                                 const DuplicateNameOrder* names, const std::stop_token& stop)
{
    keys_.resize(groups.size());
    // Each name and path is counted with its closing zero, so a 5-unit name and a 20-byte path
    // reserve 27. Texts that go to the wide forms leave part of this unused.
    qsizetype formBytes = 0;
    for (const DuplicateGroup& group : groups) {
        for (const DuplicateFileItem& item : group.items)
            formBytes += item.displayName.size() + item.url.size() + 2;
    }
    asciiForms_.reserve(formBytes);
    asciiStart_.reserve(groups.size() + 1);
    wideStart_.reserve(groups.size() + 1);
    bool everyNameRanked = names != nullptr;
    // A name goes to exactly one store: folded bytes if it is plain ASCII, otherwise a folded
    // string. matches therefore has to look in both.
    const auto appendForm = [this](const QString& text) {
        if (isPlainAscii(QStringView(text)))
            orderAppendAsciiForm(asciiForms_, QStringView(text));
        else
            wideForms_.push_back(inventorySearchForm(text));
    };
    for (std::size_t position = 0; position < groups.size(); ++position) {
        if (position % orderStopInterval == 0)
            throwIfStopped(stop);
        const DuplicateGroup& group = groups[position];
        Keys& keys = keys_[position];
        keys.totalBytes = group.totalBytes();
        if (const std::optional<FileTimestamp> newest = group.newestModificationDate()) {
            keys.hasNewest = true;
            keys.newestSeconds = newest->seconds;
            keys.newestNanoseconds = newest->nanoseconds;
        }
        keys.category = groupCategory(group);
        // Capped instead of cut off, so a count beyond 32 bits cannot wrap to a small one.
        keys.copies = static_cast<std::uint32_t>(
            std::min<std::size_t>(group.items.size(), std::numeric_limits<std::uint32_t>::max()));
        // Ranks are comparable only within one table. A single missing name therefore ends the
        // lookups, and every group is ranked afresh below.
        if (everyNameRanked) {
            if (const std::optional<std::uint32_t> rank = names->rank(group.displayName()))
                keys.nameRank = *rank;
            else
                everyNameRanked = false;
        }

        // Starts are noted before the group's texts are added, so group p owns the range from
        // entry p up to entry p + 1. A group without copies gets an empty range.
        asciiStart_.push_back(asciiForms_.size());
        wideStart_.push_back(wideForms_.size());
        for (const DuplicateFileItem& item : group.items) {
            appendForm(item.displayName);
            // Most paths are plain ASCII: their form comes from the bytes, without making text.
            if (isPlainAscii(QByteArrayView(item.url)))
                orderAppendAsciiForm(asciiForms_, QByteArrayView(item.url));
            else
                wideForms_.push_back(inventorySearchForm(pathText(item.url)));
        }
    }
    // One closing entry, so the last group also has an end to read.
    asciiStart_.push_back(asciiForms_.size());
    wideStart_.push_back(wideForms_.size());

    if (!everyNameRanked) {
        std::vector<QString> groupNames;
        groupNames.reserve(groups.size());
        for (const DuplicateGroup& group : groups)
            groupNames.push_back(group.displayName());
        // This overwrites every position, including ranks already taken from the given table
        // before a name was found missing.
        const std::vector<std::uint32_t> ranks = orderRanks(groupNames, stop);
        for (std::size_t position = 0; position < groups.size(); ++position)
            keys_[position].nameRank = ranks[position];
    }
}

// Follows the order of areInIncreasingOrder using stored numbers. Both positions must be below the
// number of groups the keys were built from.
bool DuplicateGroupOrderKeys::precedes(std::size_t left, std::size_t right, DuplicateSortOption option) const
{
    const Keys& first = keys_[left];
    const Keys& second = keys_[right];
    switch (option) {
    case DuplicateSortOption::size:
        if (first.totalBytes != second.totalBytes)
            return first.totalBytes > second.totalBytes;
        break;
    case DuplicateSortOption::name:
        break;
    case DuplicateSortOption::copies:
        if (first.copies != second.copies)
            return first.copies > second.copies;
        break;
    case DuplicateSortOption::newest:
        // A dated group goes before an undated one; two undated groups fall through to the name.
        if (first.hasNewest != second.hasNewest)
            return first.hasNewest;
        if (first.hasNewest
            && (first.newestSeconds != second.newestSeconds || first.newestNanoseconds != second.newestNanoseconds))
            return std::tie(first.newestSeconds, first.newestNanoseconds)
                > std::tie(second.newestSeconds, second.newestNanoseconds);
        break;
    }
    // Equal ranks give false both ways, which leaves tied groups to the stability of the caller's
    // sort.
    return first.nameRank < second.nameRank;
}

bool DuplicateGroupOrderKeys::matches(std::size_t position, const SearchPattern& pattern) const
{
    // A form that is not plain ASCII is in no ASCII text; names and paths never hold a zero.
    if (pattern.isAscii_ && !pattern.asciiForm_.contains('\0')) {
        // The group's texts are searched as one stretch of bytes. The zeros between them stop a
        // hit from spanning two: name "ab" and path "/cd" do not match "b/c". A pattern that
        // itself holds a zero could span them, so it skips this search.
        const QByteArrayView forms(asciiForms_.constData() + asciiStart_[position],
                                   asciiStart_[position + 1] - asciiStart_[position]);
        if (forms.indexOf(QByteArrayView(pattern.asciiForm_)) >= 0)
            return true;
    }
    // ASCII patterns are tried here too, since an ASCII word can occur within a name that has
    // other letters.
    const auto first = wideForms_.begin() + static_cast<std::ptrdiff_t>(wideStart_[position]);
    const auto last = wideForms_.begin() + static_cast<std::ptrdiff_t>(wideStart_[position + 1]);
    return std::any_of(first, last, [&pattern](const QString& form) { return form.contains(pattern.form_); });
}

// keys must come from these same groups. A stop gives an empty list, just as when nothing matches,
// so the caller has to check the token to tell them apart.
std::vector<std::size_t> filteredAndSortedPositions(const std::vector<DuplicateGroup>& groups,
                                                    const DuplicateGroupOrderKeys& keys, DuplicateCategory category,
                                                    const QString& searchText, DuplicateSortOption option,
                                                    const std::stop_token& stop)
{
    const QString trimmed = searchText.trimmed();
    // A search of only spaces trims to nothing and filters nothing out.
    const std::optional<DuplicateGroupOrderKeys::SearchPattern> pattern =
        trimmed.isEmpty() ? std::nullopt : std::make_optional(DuplicateGroupOrderKeys::SearchPattern(trimmed));
    std::vector<std::size_t> kept;
    for (std::size_t position = 0; position < groups.size(); ++position) {
        if (position % orderStopInterval == 0 && stop.stop_requested())
            return {};
        if (category != DuplicateCategory::all && keys.category(position) != category)
            continue;
        if (pattern && !keys.matches(position, *pattern))
            continue;
        kept.push_back(position);
    }
    // kept starts in rising position, so the stable sort leaves tied groups in their original
    // order.
    std::stable_sort(kept.begin(), kept.end(), [&keys, option](std::size_t left, std::size_t right) {
        return keys.precedes(left, right, option);
    });
    return kept;
}

std::vector<DuplicateGroup> filteredAndSorted(const std::vector<DuplicateGroup>& groups, DuplicateCategory category,
                                              const QString& searchText, DuplicateSortOption option,
                                              const std::stop_token& stop)
{
    std::vector<DuplicateGroup> result;
    try {
        // No name table is given, so the keys rank the group names themselves. They serve this one
        // call, which suits a single query better than repeated ones over the same groups.
        const DuplicateGroupOrderKeys keys(groups, nullptr, stop);
        for (const std::size_t position : filteredAndSortedPositions(groups, keys, category, searchText, option, stop))
            result.push_back(groups[position]);
    } catch (const CancellationError&) {
        // Building the keys signals a stop by throwing, while the filter returns an empty list;
        // both reach the caller as an empty result.
        return {};
    }
    return result;
}

// The first copy speaks for the whole group, so the order of items can decide the category when
// copies differ.
DuplicateCategory groupCategory(const DuplicateGroup& group)
{
    return group.items.empty() ? DuplicateCategory::other : group.items.front().duplicateCategory;
}

} // namespace corvane
