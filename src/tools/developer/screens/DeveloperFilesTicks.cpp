/*
 * Works out which parts of a scan result are ticked, held back by a running app or left to the
 * user, and turns that into byte totals and a clean plan. Three sets hold the choices: the
 * selected rules, the excluded path prefixes and the held places to quit and clean. An exclusion
 * matters only while its rule is selected, so the toggles change both sets together. Pins and
 * running apps are not stored in the sets but read on each question, so the answers follow them
 * without any update call. Findings without breakdowns are treated as one whole, the others place
 * by place.
 */
#include "tools/developer/screens/DeveloperFilesTicks.h"

#include "cleanup/rules/DeveloperCleanupCategory.h"
#include "platform/foundation/SaturatingSum.h"
#include "tools/developer/screens/DeveloperRunningApps.h"
#include "tools/developercleanup/DeveloperCleanupConflicts.h"
#include "tools/developercleanup/DeveloperCleanupPreferencesStore.h"

#include <QHash>

#include <algorithm>

namespace corvane {

namespace {

// A rule that belongs to no category gives nothing, so conflicts() finds no apps for it and it is
// never held.
std::optional<DeveloperCleanupCategory> categoryOfRule(const QString& rule)
{
    for (const DeveloperCleanupCategory category : allDeveloperCleanupCategories()) {
        if (ruleIdentifier(category) == rule)
            return category;
    }
    return std::nullopt;
}

qint64 plus(qint64 total, qint64 bytes)
{
    return saturatingAdd(total, bytes);
}

} // namespace

DeveloperFilesTicks::DeveloperFilesTicks(const ScanResult& result,
                                         const ViewModelBinding<DeveloperCleanupPreferencesStore>& pins,
                                         const DeveloperRunningApps& running)
    : result_(result)
    , pins_(pins)
    , running_(running)
{
}

bool DeveloperFilesTicks::isPinned(const DeveloperCleanupBreakdown& place) const
{
    // Without a bound preferences store nothing is pinned.
    return pins_ && pins_->pinnedRelativePathPrefixes().contains(place.relativePathPrefix);
}

std::optional<QString> DeveloperFilesTicks::heldBundleIdentifier(const ScanFinding& finding,
                                                                 const DeveloperCleanupBreakdown* place) const
{
    // The pin is tested first, so a pinned place never counts as held, whatever is running. With
    // no place given, the pins are not consulted.
    if (place && isPinned(*place))
        return std::nullopt;
    const QSet<QString>& running = running_.foldedBundleIdentifiers();
    if (running.isEmpty())
        return std::nullopt;
    // Returns the first match in identifier order, so when several conflicting apps run, the
    // answer stays the same from call to call. Matching uses the case-folded form; the identifier
    // comes back as written.
    for (const Conflict& conflict : conflicts(finding.ruleIdentifier, place)) {
        if (running.contains(conflict.folded))
            return conflict.identifier;
    }
    return std::nullopt;
}

const QList<DeveloperFilesTicks::Conflict>& DeveloperFilesTicks::conflicts(const QString& ruleIdentifier,
                                                                           const DeveloperCleanupBreakdown* place) const
{
    // The newline separates rule and prefix, so the key for a place cannot run together with the
    // key for the whole finding.
    const QString key = place ? ruleIdentifier + QLatin1Char('\n') + place->relativePathPrefix : ruleIdentifier;
    // The cached list depends on the rule and place, not on what is running, so apps starting or
    // quitting leave the entries valid. Unknown rules are cached too, as empty lists.
    auto found = conflicts_.find(key);
    if (found != conflicts_.end())
        return *found;
    QList<Conflict> made;
    if (const std::optional<DeveloperCleanupCategory> category = categoryOfRule(ruleIdentifier)) {
        const std::optional<QString> prefix = place ? std::optional(place->relativePathPrefix) : std::nullopt;
        const QSet<QString> identifiers = conflictingBundleIdentifiers(*category, prefix);
        // A QSet has no dependable order, so the identifiers are sorted before they are stored;
        // heldBundleIdentifier relies on that.
        QStringList sorted(identifiers.begin(), identifiers.end());
        std::sort(sorted.begin(), sorted.end());
        for (const QString& identifier : std::as_const(sorted))
            made.append({identifier, identifier.toCaseFolded()});
    }
    // The reference points into the hash, and a later insert may move its entries. Use it before
    // calling this method for another key.
    return *conflicts_.insert(key, std::move(made));
}

bool DeveloperFilesTicks::isHeld(const ScanFinding& finding, const DeveloperCleanupBreakdown& place) const
{
    return heldBundleIdentifier(finding, &place).has_value();
}

bool DeveloperFilesTicks::isPlaceTicked(const ScanFinding& finding, const DeveloperCleanupBreakdown& place) const
{
    // All four conditions must hold. A held place is not ticked here even when it is in
    // quitPlaces_; quitPlacesBytes counts those separately.
    return selected_.contains(finding.ruleIdentifier) && !excluded_.contains(place.relativePathPrefix)
        && !isPinned(place) && !isHeld(finding, place);
}

DeveloperFilesTicks::TickState DeveloperFilesTicks::selectionState(const ScanFinding& finding) const
{
    if (!selected_.contains(finding.ruleIdentifier))
        return TickState::Off;
    if (finding.breakdowns.isEmpty())
        return heldBundleIdentifier(finding) ? TickState::Off : TickState::On;
    // Counts the places that would stay behind, each once even if it is both excluded and held.
    // With three places, one excluded and one pinned, left is 2 and the state is Mixed; with left
    // at 3 it is Off although the rule is selected.
    qsizetype left = 0;
    for (const DeveloperCleanupBreakdown& place : finding.breakdowns) {
        if (excluded_.contains(place.relativePathPrefix) || isPinned(place) || isHeld(finding, place))
            ++left;
    }
    if (left == 0)
        return TickState::On;
    return left == finding.breakdowns.size() ? TickState::Off : TickState::Mixed;
}

qint64 DeveloperFilesTicks::tickedBytes(const ScanFinding& finding) const
{
    if (!selected_.contains(finding.ruleIdentifier))
        return 0;
    // Without places there is nothing to leave out singly, so the finding counts whole or, when
    // held, not at all.
    if (finding.breakdowns.isEmpty())
        return heldBundleIdentifier(finding) ? 0 : finding.bytes;
    qint64 total = 0;
    for (const DeveloperCleanupBreakdown& place : finding.breakdowns) {
        if (isPlaceTicked(finding, place))
            total = plus(total, place.bytes);
    }
    return total;
}

// Counts held bytes whether or not the rule is selected or the place excluded, so heldTotal covers
// the entire result.
qint64 DeveloperFilesTicks::heldBytes(const ScanFinding& finding) const
{
    if (finding.breakdowns.isEmpty())
        return heldBundleIdentifier(finding) ? finding.bytes : 0;
    qint64 total = 0;
    for (const DeveloperCleanupBreakdown& place : finding.breakdowns) {
        if (isHeld(finding, place))
            total = plus(total, place.bytes);
    }
    return total;
}

bool DeveloperFilesTicks::isTicked(const DeveloperResultCard& card) const
{
    if (!selected_.contains(card.finding.ruleIdentifier))
        return false;
    // A card without parts stands for its whole rule, so the selection alone decides.
    if (card.parts.isEmpty())
        return true;
    // One part neither excluded nor pinned is enough. Held parts are not ruled out, unlike in
    // isPlaceTicked, so a card can read as ticked while an app holds its parts.
    return std::any_of(card.parts.cbegin(), card.parts.cend(), [this](const DeveloperCleanupBreakdown& part) {
        return !excluded_.contains(part.relativePathPrefix) && !isPinned(part);
    });
}

QStringList DeveloperFilesTicks::heldBundleIdentifiers(const ScanFinding& finding) const
{
    QStringList identifiers;
    if (finding.breakdowns.isEmpty()) {
        if (const std::optional<QString> held = heldBundleIdentifier(finding))
            identifiers << *held;
    }
    for (const DeveloperCleanupBreakdown& place : finding.breakdowns) {
        if (const std::optional<QString> held = heldBundleIdentifier(finding, &place))
            identifiers << *held;
    }
    // One app can hold several places, so its identifier may have been added more than once.
    identifiers.removeDuplicates();
    std::sort(identifiers.begin(), identifiers.end());
    return identifiers;
}

QList<DeveloperCleanupBreakdown> DeveloperFilesTicks::orderedPlaces(const ScanFinding& finding) const
{
    QList<DeveloperCleanupBreakdown> places = finding.breakdowns;
    std::stable_sort(
        places.begin(), places.end(),
        [](const DeveloperCleanupBreakdown& a, const DeveloperCleanupBreakdown& b) { return a.bytes > b.bytes; });
    // Runs after the sort and keeps the order within both groups. Sizes A 5, B 9 and a held C 2
    // sort to B, A, C and end as C, B, A. An unstable partition would lose the size order.
    std::stable_partition(places.begin(), places.end(),
                          [&](const DeveloperCleanupBreakdown& place) { return isHeld(finding, place); });
    return places;
}

qint64 DeveloperFilesTicks::quitPlacesBytes() const
{
    qint64 total = 0;
    for (const ScanFinding& finding : result_.findings) {
        if (!selected_.contains(finding.ruleIdentifier))
            continue;
        for (const DeveloperCleanupBreakdown& place : finding.breakdowns) {
            // The place must still be held: once its app has quit, isPlaceTicked takes it over and
            // tickedBytes counts it, so it is never counted in both.
            if (quitPlaces_.contains(place.relativePathPrefix) && !excluded_.contains(place.relativePathPrefix)
                && isHeld(finding, place))
                total = plus(total, place.bytes);
        }
    }
    return total;
}

QStringList DeveloperFilesTicks::quitBundleIdentifiers() const
{
    QStringList identifiers;
    for (const ScanFinding& finding : result_.findings) {
        if (!selected_.contains(finding.ruleIdentifier))
            continue;
        for (const DeveloperCleanupBreakdown& place : finding.breakdowns) {
            // Uses the same conditions as quitPlacesBytes; change them together, or the apps asked
            // to quit no longer match the bytes counted.
            if (!quitPlaces_.contains(place.relativePathPrefix) || excluded_.contains(place.relativePathPrefix))
                continue;
            if (const std::optional<QString> held = heldBundleIdentifier(finding, &place))
                identifiers << *held;
        }
    }
    identifiers.removeDuplicates();
    std::sort(identifiers.begin(), identifiers.end());
    return identifiers;
}

QStringList DeveloperFilesTicks::heldPlacesNotQuit() const
{
    QStringList places;
    for (const ScanFinding& finding : result_.findings) {
        for (const DeveloperCleanupBreakdown& place : finding.breakdowns) {
            // Covers unselected findings and excluded places as well, since neither selected_ nor
            // excluded_ is consulted.
            if (!quitPlaces_.contains(place.relativePathPrefix) && heldBundleIdentifier(finding, &place))
                places << place.relativePathPrefix;
        }
    }
    return places;
}

qint64 DeveloperFilesTicks::totalBytes() const
{
    qint64 total = 0;
    for (const ScanFinding& finding : result_.findings)
        total = plus(total, finding.bytes);
    return total;
}

qint64 DeveloperFilesTicks::tickedTotal() const
{
    qint64 total = 0;
    for (const ScanFinding& finding : result_.findings)
        total = plus(total, tickedBytes(finding));
    // tickedBytes skips held places and quitPlacesBytes takes only held ones, so the two parts do
    // not overlap.
    return plus(total, quitPlacesBytes());
}

qint64 DeveloperFilesTicks::heldTotal() const
{
    qint64 total = 0;
    for (const ScanFinding& finding : result_.findings)
        total = plus(total, heldBytes(finding));
    return total;
}

qint64 DeveloperFilesTicks::appsOpenBytes() const
{
    // The places to quit are part of the held ones, so taking them off leaves the bytes still
    // blocked by open apps. With 30 held and 10 of those set to quit, 20 remain.
    return std::max<qint64>(0, heldTotal() - quitPlacesBytes());
}

qint64 DeveloperFilesTicks::yourCallBytes() const
{
    // The remainder after ticked and blocked bytes. With 100 in total, 50 ticked, 30 held and 10
    // of those set to quit, tickedTotal is 60 and appsOpenBytes 20, which leaves 20. The total
    // adds findings' sizes while the others may add places' sizes, so the difference could fall
    // below 0 and is cut off there.
    return std::max<qint64>(0, totalBytes() - tickedTotal() - appsOpenBytes());
}

int DeveloperFilesTicks::kindCount() const
{
    return int(std::count_if(result_.findings.cbegin(), result_.findings.cend(),
                             [this](const ScanFinding& finding) { return selectionState(finding) != TickState::Off; }));
}

DeveloperCacheCleanPlan DeveloperFilesTicks::cleanPlan(const QStringList& leftOut, bool hasHomeRoot) const
{
    // Works on a copy, so the pins, held places and given prefixes shape this plan without
    // becoming the user's exclusions.
    QSet<QString> skip = excluded_;
    if (pins_)
        skip |= pins_->pinnedRelativePathPrefixes();
    QSet<QString> heldRules;
    QHash<QString, QList<DeveloperCleanupBreakdown>> breakdowns;
    for (const ScanFinding& finding : result_.findings) {
        // A held finding without places has no prefix to skip, so its whole rule is taken out of
        // the selection instead.
        if (finding.breakdowns.isEmpty() && heldBundleIdentifier(finding))
            heldRules.insert(finding.ruleIdentifier);
        // Appends rather than assigns, so several findings of one rule keep all their places.
        breakdowns[finding.ruleIdentifier].append(finding.breakdowns);
        for (const DeveloperCleanupBreakdown& place : finding.breakdowns) {
            // A place ticked to quit is skipped as well for as long as its app is among the
            // running ones. The running apps must be up to date before the plan is made for such a
            // place to be included.
            if (isHeld(finding, place))
                skip.insert(place.relativePathPrefix);
        }
    }
    for (const QString& prefix : leftOut)
        skip.insert(prefix);
    return DeveloperCacheCleanPlan::make(selected_.identifiers() - heldRules, breakdowns, skip, hasHomeRoot,
                                         DeveloperCacheCleanPlan::KeptPlaces::givenOnly);
}

// Adds to the ticks and exclusions already there and clears none, so it belongs after clearing or
// on a fresh object.
void DeveloperFilesTicks::applyDefaults()
{
    for (const ScanFinding& finding : result_.findings) {
        if (finding.risk == CleanupRisk::low)
            selected_.setTicked(finding.ruleIdentifier, true);
        for (const DeveloperCleanupBreakdown& place : finding.breakdowns) {
            // Left out whatever the finding's risk, so the exclusion is already in place if the
            // user ticks that rule later.
            if (place.relativePathPrefix == QLatin1String(".m2/repository"))
                excluded_.insert(place.relativePathPrefix);
        }
    }
}

void DeveloperFilesTicks::toggleFinding(const ScanFinding& finding)
{
    // On when every place that is neither pinned nor held is ticked, so a finding whose unticked
    // places are only pinned or held can still be deselected from its row.
    bool on = selected_.contains(finding.ruleIdentifier);
    if (on && finding.breakdowns.isEmpty())
        on = !heldBundleIdentifier(finding);
    for (const DeveloperCleanupBreakdown& place : finding.breakdowns) {
        if (!isPinned(place) && !isHeld(finding, place) && excluded_.contains(place.relativePathPrefix))
            on = false;
    }
    // Exclusions are dropped in both directions: ticking then takes every place, and unticking
    // leaves none behind to surprise the next tick. This has to come after the loop above, which
    // reads them.
    selected_.setTicked(finding.ruleIdentifier, !on);
    for (const DeveloperCleanupBreakdown& place : finding.breakdowns)
        excluded_.remove(place.relativePathPrefix);
}

void DeveloperFilesTicks::toggleCard(const DeveloperResultCard& card)
{
    const QString& rule = card.finding.ruleIdentifier;
    if (card.parts.isEmpty()) {
        selected_.toggle(rule);
        return;
    }
    if (isTicked(card)) {
        for (const DeveloperCleanupBreakdown& part : card.parts)
            excluded_.insert(part.relativePathPrefix);
        // Looks at all places of the finding, not just this card's parts, because other cards may
        // share the rule.
        const bool anyLeft = std::any_of(card.finding.breakdowns.cbegin(), card.finding.breakdowns.cend(),
                                         [this](const DeveloperCleanupBreakdown& place) {
                                             return !excluded_.contains(place.relativePathPrefix) && !isPinned(place);
                                         });
        // With nothing left the rule itself is unticked and its exclusions cleared, so the finding
        // returns to plain off instead of staying selected with every place excluded.
        if (!anyLeft) {
            selected_.setTicked(rule, false);
            for (const DeveloperCleanupBreakdown& place : card.finding.breakdowns)
                excluded_.remove(place.relativePathPrefix);
        }
    } else {
        // Selecting the rule would tick every place, including those on other cards, so all are
        // excluded first and this card's parts released afterwards. With places A, B and C and a
        // card of A and B, only C stays excluded.
        if (!selected_.contains(rule)) {
            selected_.setTicked(rule, true);
            for (const DeveloperCleanupBreakdown& place : card.finding.breakdowns)
                excluded_.insert(place.relativePathPrefix);
        }
        for (const DeveloperCleanupBreakdown& part : card.parts)
            excluded_.remove(part.relativePathPrefix);
    }
}

void DeveloperFilesTicks::toggleQuitAndClean(const DeveloperCleanupBreakdown& place, const ScanFinding& finding)
{
    // Toggles first and then looks at the outcome. Switching off ends here and leaves the rule and
    // the exclusions as they are.
    quitPlaces_.toggle(place.relativePathPrefix);
    if (!quitPlaces_.contains(place.relativePathPrefix))
        return;
    if (!selected_.contains(finding.ruleIdentifier)) {
        selected_.setTicked(finding.ruleIdentifier, true);
        for (const DeveloperCleanupBreakdown& other : finding.breakdowns) {
            // Selecting the rule for the sake of one place must not tick its neighbours. Other
            // held places need no exclusion, as being held already keeps them out; the pinned ones
            // and those not held are excluded.
            if (other.relativePathPrefix != place.relativePathPrefix && (isPinned(other) || !isHeld(finding, other)))
                excluded_.insert(other.relativePathPrefix);
        }
    }
    // Done even when the rule was already selected, since an excluded place would be ignored by
    // quitPlacesBytes and quitBundleIdentifiers.
    excluded_.remove(place.relativePathPrefix);
}

void DeveloperFilesTicks::clearRules()
{
    excluded_.clear();
    selected_.clear();
}

void DeveloperFilesTicks::clear()
{
    // Leaves the conflict cache alone, as it holds no choice of the user.
    clearRules();
    quitPlaces_.clear();
}

} // namespace corvane
