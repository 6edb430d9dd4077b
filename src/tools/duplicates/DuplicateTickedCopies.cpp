/*
 * Keeps the set of ticked copies together with a running total of the bytes they free. Single
 * ticks adjust the total through add and subtract, while changes of the whole set recompute it or
 * take over a policy's ready sum. Ids that have no place in the groups may stay in the set; they
 * count 0 bytes, and strays_ notes that there may be some. Both tick and toggle ask leavesACopy
 * first, so neither can tick the last unticked copy of a group.
 */
#include "tools/duplicates/DuplicateTickedCopies.h"

#include "tools/duplicates/DuplicateKeeperChoice.h"
#include "tools/duplicates/DuplicateResultGroups.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace corvane {

bool DuplicateTickedCopies::clear()
{
    const bool changed = !identifiers_.isEmpty();
    identifiers_.clear();
    totalBytes_ = 0;
    saturated_ = false;
    strays_ = false;
    return changed;
}

// Takes the set as given, without asking mayBeTicked or leavesACopy; choosing a set that leaves a
// copy in each group is up to the caller.
bool DuplicateTickedCopies::replace(QSet<QString> identifiers, const DuplicateResultGroups& groups)
{
    if (identifiers == identifiers_)
        return false;
    identifiers_ = std::move(identifiers);
    recompute(groups);
    return true;
}

bool DuplicateTickedCopies::keepOnly(const DuplicateResultGroups& groups)
{
    const qsizetype before = identifiers_.size();
    // Ids are only taken out here, so comparing the counts before and after is enough to tell
    // whether the set changed.
    identifiers_.removeIf([&groups](const QString& id) { return groups.placeOf(id) == nullptr; });
    if (identifiers_.size() == before)
        return false;
    recompute(groups);
    return true;
}

// The order decides which copy is left: for a group of A, B and C with nothing ticked, the request
// C, B, A ticks A and B and then passes over C, as it would be the last one.
bool DuplicateTickedCopies::tick(const QStringList& identifiers, const DuplicateResultGroups& groups)
{
    // In the groups' order, whatever the order given.
    std::vector<const DuplicateResultGroups::CopyPlace*> places;
    for (const QString& id : identifiers) {
        if (const DuplicateResultGroups::CopyPlace* place = groups.placeOf(id))
            places.push_back(place);
    }
    std::sort(places.begin(), places.end(), [](const auto* left, const auto* right) {
        return std::pair(left->group, left->item) < std::pair(right->group, right->item);
    });
    // An id given twice leads to the same pointer, and sorting has put the two side by side, so
    // unique drops the repeat.
    places.erase(std::unique(places.begin(), places.end()), places.end());
    bool changed = false;
    for (const DuplicateResultGroups::CopyPlace* place : places) {
        const DuplicateFileItem& item = groups.groups()[place->group].items[place->item];
        // Asked anew for each copy, because the ticks just made in this loop count too.
        if (!place->mayBeTicked || identifiers_.contains(item.id) || !leavesACopy(place->group, groups))
            continue;
        identifiers_.insert(item.id);
        add(place->size);
        changed = true;
    }
    return changed;
}

bool DuplicateTickedCopies::untick(const QStringList& identifiers, const DuplicateResultGroups& groups)
{
    bool changed = false;
    for (const QString& id : identifiers) {
        // Unticking can't break the rule of one copy left, so nothing is tested. strays_ may stay
        // set after the last stray has gone; applyPolicy then takes its longer way to the same
        // set.
        if (identifiers_.remove(id)) {
            subtract(groups.itemSize(id), groups);
            changed = true;
        }
    }
    return changed;
}

// Without a group id the policy replaces the ticks of the whole result; with one, only those of
// that group, and an unknown id removes no tick.
bool DuplicateTickedCopies::applyPolicy(DuplicateSelectionPolicy policy, const std::optional<QString>& groupId,
                                        const DuplicateResultGroups& groups)
{
    if (!groupId) {
        // Every group's ticks replaced: only ticks of copies in no group are kept.
        const DuplicateResultGroups::PolicyTicks& ticks = groups.policyTicks(policy);
        // With no strays the policy's set is the whole answer, so it is taken over with its sum
        // and nothing is added up again.
        if (!strays_) {
            if (ticks.identifiers == identifiers_)
                return false;
            take(ticks);
            return true;
        }
        QSet<QString> next = ticks.identifiers;
        for (const QString& id : std::as_const(identifiers_)) {
            if (groups.placeOf(id) == nullptr)
                next.insert(id);
        }
        return replace(std::move(next), groups);
    }
    std::vector<DuplicateGroup> targets;
    if (const std::optional<std::size_t> position = groups.positionOf(*groupId))
        targets.push_back(groups.groups()[*position]);
    QSet<QString> next = identifiers_;
    // The group's old ticks go before the policy's are added. With A the oldest and B the newest,
    // keepOldest ticks B and keepNewest ticks A; merely adding the second to the first would tick
    // both.
    for (const DuplicateGroup& group : targets) {
        for (const DuplicateFileItem& item : group.items)
            next.remove(item.id);
    }
    next.unite(duplicateIdentifiersToTick(targets, policy));
    return replace(std::move(next), groups);
}

// Takes over a selection made elsewhere, after it has been passed through the choice of keepers,
// so the set compared and stored may differ from the one given.
DuplicateTickedCopies::Handover DuplicateTickedCopies::handOver(const QSet<QString>& identifiers,
                                                                const DuplicateResultGroups& groups)
{
    QSet<QString> next = duplicateSelectionKeepingKeepers(identifiers, groups.groups());
    if (next == identifiers_)
        return Handover::unchanged;
    // Tells a lost tick from mere growth, and must be worked out before the old set is
    // overwritten: going from {a, b} to {a, b, c} is added, going to {a, c} is edited.
    const bool edited = !next.contains(identifiers_);
    identifiers_ = std::move(next);
    recompute(groups);
    return edited ? Handover::edited : Handover::added;
}

// Does for one group what handOver does for all, changing just the copies whose state differs.
// Ticks in other groups and strays stay, and the total is adjusted instead of summed again.
DuplicateTickedCopies::Handover DuplicateTickedCopies::handOverGroup(const QString& groupId,
                                                                     const QSet<QString>& identifiers,
                                                                     const DuplicateResultGroups& groups)
{
    const std::optional<std::size_t> position = groups.positionOf(groupId);
    if (!position)
        return Handover::unchanged;
    const DuplicateGroup& group = groups.groups()[*position];
    const QStringList taken = duplicateGroupSelectionKeepingKeeper(identifiers, group);
    bool edited = false;
    bool changed = false;
    for (const DuplicateFileItem& item : group.items) {
        const bool ticked = identifiers_.contains(item.id);
        // Already in the state asked for: its bytes must not be added or taken off a second time.
        if (ticked == taken.contains(item.id))
            continue;
        changed = true;
        if (ticked) {
            edited = true;
            identifiers_.remove(item.id);
            subtract(groups.itemSize(item.id), groups);
        } else {
            identifiers_.insert(item.id);
            add(groups.itemSize(item.id));
        }
    }
    if (!changed)
        return Handover::unchanged;
    return edited ? Handover::edited : Handover::added;
}

DuplicateTickedCopies::Toggle DuplicateTickedCopies::toggle(const QString& itemId, const QString& groupId,
                                                            const DuplicateResultGroups& groups)
{
    const std::optional<std::size_t> group = groups.positionOf(groupId);
    if (!group)
        return Toggle::unchanged;
    const std::vector<DuplicateFileItem>& items = groups.groups()[*group].items;
    // The copy has to be in the group named; an id that belongs to another group changes nothing.
    const auto item = std::find_if(items.begin(), items.end(),
                                   [&itemId](const DuplicateFileItem& copy) { return copy.id == itemId; });
    if (item == items.end())
        return Toggle::unchanged;
    // Comes before the tests for ticking, so a copy that is ticked can be unticked whatever those
    // tests would say.
    if (identifiers_.remove(itemId)) {
        subtract(groups.itemSize(itemId), groups);
        return Toggle::unticked;
    }
    // One name of a file that keeps another frees nothing when it goes, so it is never ticked.
    const DuplicateResultGroups::CopyPlace* place = groups.placeOf(itemId);
    if (place == nullptr || !place->mayBeTicked || !leavesACopy(*group, groups))
        return Toggle::unchanged;
    identifiers_.insert(itemId);
    add(groups.itemSize(itemId));
    return Toggle::ticked;
}

// On overflow the builtin stores the wrapped sum, so the total is set to the limit. From then on
// further bytes are ignored until a recompute, clear or take resets the flag.
void DuplicateTickedCopies::add(qint64 bytes)
{
    if (saturated_)
        return;
    if (__builtin_add_overflow(totalBytes_, bytes, &totalBytes_)) {
        totalBytes_ = std::numeric_limits<qint64>::max();
        saturated_ = true;
    }
}

// The copy must already be out of identifiers_, since a recompute sums what is there. At the limit
// the excess isn't known, so subtracting would go too low: with two copies of 5e18 bytes the total
// stands at about 9.22e18, and taking one off would give 4.22e18 instead of 5e18.
void DuplicateTickedCopies::subtract(qint64 bytes, const DuplicateResultGroups& groups)
{
    if (saturated_)
        recompute(groups);
    else
        totalBytes_ -= bytes;
}

void DuplicateTickedCopies::recompute(const DuplicateResultGroups& groups)
{
    totalBytes_ = 0;
    // Reset before the loop, because add does nothing while the flag is set.
    saturated_ = false;
    strays_ = false;
    for (const QString& id : std::as_const(identifiers_)) {
        const DuplicateResultGroups::CopyPlace* place = groups.placeOf(id);
        strays_ = strays_ || place == nullptr;
        add(place ? place->size : 0);
    }
}

// Replaces the whole set, so it is called only when there are no strays to carry over; a policy's
// ticks come from the groups and bring none in.
void DuplicateTickedCopies::take(const DuplicateResultGroups::PolicyTicks& ticks)
{
    identifiers_ = ticks.identifiers;
    totalBytes_ = ticks.bytes;
    // A total at the limit may have passed it: worked out again on the next untick.
    saturated_ = ticks.bytes == std::numeric_limits<qint64>::max();
    strays_ = false;
}

// Asked about a copy not yet ticked, which the 1 stands for. In a group of two, the first tick
// gives 1 < 2 and is allowed, the second 2 < 2 and is not; a group of one allows none.
bool DuplicateTickedCopies::leavesACopy(std::size_t group, const DuplicateResultGroups& groups) const
{
    const std::vector<DuplicateFileItem>& items = groups.groups()[group].items;
    const auto ticked = std::count_if(items.begin(), items.end(),
                                      [this](const DuplicateFileItem& item) { return identifiers_.contains(item.id); });
    return static_cast<std::size_t>(ticked) + 1 < items.size();
}

} // namespace corvane
