#include "tools/duplicates/DuplicateKeeperChoice.h"

#include "platform/foundation/PathText.h"
#include "platform/foundation/PlainAscii.h"

#include <QByteArrayView>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace corvane {

namespace {

// Tried in order; the first that matches the lower-cased path gives the score. Only the first
// is anchored; "/cache" has no closing slash on purpose, so Caches folders and names that
// begin with "cache" match it too.
struct KeeperPathRule {
    QLatin1StringView text;
    bool anchored;
    int score;
};
constexpr std::array keeperPathRules{
    KeeperPathRule{QLatin1StringView("/applications/"), true, 0},
    KeeperPathRule{QLatin1StringView("/documents/"), false, 0},
    KeeperPathRule{QLatin1StringView("/pictures/"), false, 0},
    KeeperPathRule{QLatin1StringView("/desktop/"), false, 10},
    KeeperPathRule{QLatin1StringView("/downloads/"), false, 30},
    KeeperPathRule{QLatin1StringView("/build/"), false, 50},
    KeeperPathRule{QLatin1StringView("/deriveddata/"), false, 50},
    KeeperPathRule{QLatin1StringView("/cache"), false, 50},
    KeeperPathRule{QLatin1StringView("/tmp/"), false, 50},
};
constexpr int keeperOtherPlaceScore = 20;

// `path` lower-cased, for a path of ASCII bytes, which lower-case letter by letter.
QVarLengthArray<char, 512> asciiLowered(QByteArrayView path)
{
    QVarLengthArray<char, 512> lowered(path.size());
    std::transform(path.begin(), path.end(), lowered.begin(),
                   [](char byte) { return byte >= 'A' && byte <= 'Z' ? char(byte - 'A' + 'a') : byte; });
    return lowered;
}

// The number of path components, the root counting as one; only differences matter.
qsizetype keeperPathDepth(const DuplicateFileItem& item)
{
    qsizetype depth = 1;
    const QByteArray& path = item.url;
    for (qsizetype index = 0; index < path.size(); ++index) {
        if (path[index] != '/' && (index == 0 || path[index - 1] == '/'))
            ++depth;
    }
    return depth;
}

// The modification date, else the creation date; none stands for the policy's substitute.
std::optional<FileTimestamp> keeperComparisonDate(const DuplicateFileItem& item)
{
    return item.modificationDate ? item.modificationDate : item.creationDate;
}

// Whether `left` is later, a missing date standing for the distant past or, with
// `missingIsFuture`, the distant future.
bool keeperDateIsLater(const std::optional<FileTimestamp>& left, const std::optional<FileTimestamp>& right,
                       bool missingIsFuture)
{
    if (left && right)
        return *left > *right;
    if (!left && !right)
        return false;
    return missingIsFuture ? !left : !right;
}

// What the smart rule compares of a copy, worked out once per copy.
struct SmartKeeperKey {
    int score = 0;
    qsizetype depth = 0;
    std::optional<FileTimestamp> date;

    explicit SmartKeeperKey(const DuplicateFileItem& item)
        : score(duplicateKeeperScore(item))
        , depth(keeperPathDepth(item))
        , date(keeperComparisonDate(item))
    {
    }

    bool isBetterThan(const SmartKeeperKey& keeper) const
    {
        if (score != keeper.score)
            return score < keeper.score;
        if (depth != keeper.depth)
            return depth < keeper.depth;
        return keeperDateIsLater(date, keeper.date, false);
    }
};

// Whether `candidate` strictly beats the current keeper under `policy`.
bool keeperIsBetter(const DuplicateFileItem& candidate, const DuplicateFileItem& keeper,
                    DuplicateSelectionPolicy policy)
{
    switch (policy) {
    case DuplicateSelectionPolicy::smart:
        return SmartKeeperKey(candidate).isBetterThan(SmartKeeperKey(keeper));
    case DuplicateSelectionPolicy::keepOldest:
        // Earlier, a missing date being the distant past.
        return keeperDateIsLater(keeperComparisonDate(keeper), keeperComparisonDate(candidate), false);
    case DuplicateSelectionPolicy::keepNewest:
        return keeperDateIsLater(keeperComparisonDate(candidate), keeperComparisonDate(keeper), true);
    case DuplicateSelectionPolicy::keepShallowest:
        return keeperPathDepth(candidate) < keeperPathDepth(keeper);
    case DuplicateSelectionPolicy::deselectAll:
        return false;
    }
    return false;
}

const DuplicateFileItem& keeperOf(const DuplicateGroup& group, DuplicateSelectionPolicy policy)
{
    const DuplicateFileItem* keeper = &group.items.front();
    if (policy == DuplicateSelectionPolicy::smart) {
        // The score reads the whole path: once per copy, not once per comparison.
        SmartKeeperKey keeperKey(*keeper);
        for (auto item = group.items.begin() + 1; item != group.items.end(); ++item) {
            SmartKeeperKey key(*item);
            if (key.isBetterThan(keeperKey)) {
                keeper = &*item;
                keeperKey = std::move(key);
            }
        }
        return *keeper;
    }
    for (auto item = group.items.begin() + 1; item != group.items.end(); ++item) {
        if (keeperIsBetter(*item, *keeper, policy))
            keeper = &*item;
    }
    return *keeper;
}

} // namespace

int duplicateKeeperScore(const DuplicateFileItem& item)
{
    // Most paths are ASCII: no text to decode and lower-case for them.
    if (isPlainAscii(item.url)) {
        const QVarLengthArray<char, 512> lowered = asciiLowered(item.url);
        const std::string_view path(lowered.data(), std::size_t(lowered.size()));
        for (const KeeperPathRule& rule : keeperPathRules) {
            const std::string_view text(rule.text.data(), std::size_t(rule.text.size()));
            if (rule.anchored ? path.starts_with(text) : path.find(text) != std::string_view::npos)
                return rule.score;
        }
        return keeperOtherPlaceScore;
    }
    const QString path = pathText(item.url).toLower();
    for (const KeeperPathRule& rule : keeperPathRules) {
        if (rule.anchored ? path.startsWith(rule.text) : path.contains(rule.text))
            return rule.score;
    }
    return keeperOtherPlaceScore;
}

QSet<QString> duplicateIdentifiersToTick(const std::vector<DuplicateGroup>& groups, DuplicateSelectionPolicy policy)
{
    if (policy == DuplicateSelectionPolicy::deselectAll)
        return {};
    std::vector<std::size_t> keepers;
    keepers.reserve(groups.size());
    for (const DuplicateGroup& group : groups)
        keepers.push_back(duplicateKeeperPlace(group, policy));
    return duplicateIdentifiersToTick(groups, keepers);
}

QSet<QString> duplicateIdentifiersToTick(const std::vector<DuplicateGroup>& groups,
                                         const std::vector<std::size_t>& keepers)
{
    QSet<QString> ticked;
    // All but one copy of each group: grown once rather than rehashed on the way.
    qsizetype copies = 0;
    for (const DuplicateGroup& group : groups)
        copies += qsizetype(group.items.size());
    ticked.reserve(std::max<qsizetype>(0, copies - qsizetype(groups.size())));
    for (std::size_t position = 0; position < groups.size() && position < keepers.size(); ++position) {
        const DuplicateGroup& group = groups[position];
        if (group.items.size() < 2)
            continue;
        const QString& keeper = group.items[std::min(keepers[position], group.items.size() - 1)].id;
        const std::vector<bool> sharing = group.copiesSharingAFile();
        for (std::size_t index = 0; index < group.items.size(); ++index) {
            if (group.items[index].id != keeper && !sharing[index])
                ticked.insert(group.items[index].id);
        }
    }
    return ticked;
}

std::size_t duplicateKeeperPlace(const DuplicateGroup& group, DuplicateSelectionPolicy policy)
{
    if (group.items.empty())
        return 0;
    return std::size_t(&keeperOf(group, policy) - group.items.data());
}

QStringList duplicateGroupSelectionKeepingKeeper(const QSet<QString>& identifiers, const DuplicateGroup& group)
{
    QStringList taken;
    const std::vector<bool> sharing = group.copiesSharingAFile();
    for (std::size_t index = 0; index < group.items.size(); ++index) {
        if (!sharing[index] && identifiers.contains(group.items[index].id))
            taken.append(group.items[index].id);
    }
    if (!taken.isEmpty() && static_cast<std::size_t>(taken.size()) >= group.items.size())
        taken.removeAll(keeperOf(group, DuplicateSelectionPolicy::smart).id);
    return taken;
}

QSet<QString> duplicateSelectionKeepingKeepers(const QSet<QString>& identifiers,
                                               const std::vector<DuplicateGroup>& groups)
{
    // What is kept is a part of what was given: room for all of it at once, so a marquee over one
    // group among thousands of ticks rehashes nothing.
    QSet<QString> selection;
    selection.reserve(identifiers.size());
    for (const DuplicateGroup& group : groups) {
        for (const QString& id : duplicateGroupSelectionKeepingKeeper(identifiers, group))
            selection.insert(id);
    }
    return selection;
}

} // namespace corvane
