#pragma once

#include "tools/duplicates/DuplicateCategory.h"
#include "tools/duplicates/DuplicateGroup.h"
#include "tools/duplicates/DuplicateSortOption.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <cstdint>
#include <optional>
#include <stop_token>
#include <vector>

namespace corvane {

// Whether `left` goes before `right` under `option`: by size, copies or newest date, ties (and
// the name option itself) in the standard name order of the groups' display names.
bool areInIncreasingOrder(const DuplicateGroup& left, const DuplicateGroup& right, DuplicateSortOption option);

// The place of every copy's name (and of "Duplicate item") in the standard name order. Collating
// names is what costs, so it is worked out once per scan: a group keeps its place whatever
// ignore rules later leave of it, since its name is always one of its copies' names.
class DuplicateNameOrder {
public:
    // Throws CancellationError once stop is asked (tested every 256 names).
    explicit DuplicateNameOrder(const std::vector<DuplicateGroup>& groups, const std::stop_token& stop = {});

    // Equal only for equal names; none for a name it never saw.
    std::optional<std::uint32_t> rank(const QString& name) const;

private:
    QHash<QString, std::uint32_t> ranks_;
};

// What filtering and ordering a list of groups reads of each group, worked out once for the
// list: its category, sizes, copy count, newest date, its name's place in the name order and
// the searchable forms of its copies' names and paths. Read-only once made, so any thread may
// use it.
class DuplicateGroupOrderKeys {
public:
    // Names `names` does not hold are placed by collating them here. Throws CancellationError
    // once stop is asked (tested every 256 groups).
    explicit DuplicateGroupOrderKeys(const std::vector<DuplicateGroup>& groups,
                                     const DuplicateNameOrder* names = nullptr, const std::stop_token& stop = {});

    // A search text as matches() takes it: trimmed and not empty.
    class SearchPattern {
    public:
        explicit SearchPattern(const QString& text);

    private:
        friend class DuplicateGroupOrderKeys;
        QString form_; // as inventorySearchForm makes it
        QByteArray asciiForm_; // the same bytes when it is plain ASCII
        bool isAscii_ = false;
    };

    std::size_t size() const { return keys_.size(); }
    // Whether the group at `left` goes before the one at `right`, as areInIncreasingOrder says.
    bool precedes(std::size_t left, std::size_t right, DuplicateSortOption option) const;
    DuplicateCategory category(std::size_t position) const { return keys_[position].category; }
    // Whether a copy's name, or else its path, holds the pattern as inventoryContains finds it.
    bool matches(std::size_t position, const SearchPattern& pattern) const;

private:
    struct Keys {
        qint64 totalBytes = 0;
        qint64 newestSeconds = 0; // meaningful with hasNewest
        qint32 newestNanoseconds = 0;
        bool hasNewest = false;
        DuplicateCategory category = DuplicateCategory::other;
        std::uint32_t copies = 0;
        std::uint32_t nameRank = 0; // equal for equal names
    };

    std::vector<Keys> keys_;
    // The search forms of the names and paths: those that are plain ASCII as lower-case bytes,
    // each followed by a zero byte, the others as text; group by group, from the offsets.
    QByteArray asciiForms_;
    std::vector<qsizetype> asciiStart_;
    std::vector<QString> wideForms_;
    std::vector<std::size_t> wideStart_;
};

// The positions in `groups` of the groups that pass the category (`all` passes every group)
// and the search text (trimmed; empty passes every group, else a copy's name or path must hold
// it, letter case aside), in the order of `option`, groups that tie keeping their order. `keys`
// are those of `groups`. Stop is tested before every 256th group; once asked, the answer is
// empty.
std::vector<std::size_t> filteredAndSortedPositions(const std::vector<DuplicateGroup>& groups,
                                                    const DuplicateGroupOrderKeys& keys, DuplicateCategory category,
                                                    const QString& searchText, DuplicateSortOption option,
                                                    const std::stop_token& stop = {});

// The same groups themselves, the keys worked out on the way.
std::vector<DuplicateGroup> filteredAndSorted(const std::vector<DuplicateGroup>& groups, DuplicateCategory category,
                                              const QString& searchText, DuplicateSortOption option,
                                              const std::stop_token& stop = {});

// The category a group is filed under: its first copy's, `other` without copies.
DuplicateCategory groupCategory(const DuplicateGroup& group);

} // namespace corvane
