/*
 * Holds what the developer cleanup page shows and runs its clean. A scan supplies the findings,
 * while sets of rules and path prefixes hold the user's choices; pins and running apps are laid
 * over those sets whenever a tick or a byte total is read, so neither is stored. A clean goes from
 * requestCleanConfirmation through the dialog to confirmClean and startClean, which turns the
 * choices into a plan for a runner. publishCleanRun takes the runner's reports, and the run stays
 * on show until endCleanRun drops it.
 */
#include "tools/developer/screens/SmartScanViewState.h"

#include "cleanup/plan/CleanupPlanViewModel.h"
#include "cleanup/plan/ProductionCleanupExecutionViewModel.h"
#include "cleanup/rules/DeveloperCleanupCategory.h"
#include "platform/apps/RunningApplicationProcess.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/ByteCountFormatter.h"
#include "platform/foundation/SaturatingSum.h"
#include "platform/system/VolumeCapacity.h"
#include "tools/developer/screens/DeveloperCleanRunner.h"
#include "tools/developer/screens/DeveloperToolPresentation.h"
#include "tools/developer/screens/DeveloperVerifiedStage.h"
#include "tools/developercleanup/DeveloperCacheCleanPlan.h"
#include "tools/developercleanup/DeveloperCleanupConflicts.h"
#include "tools/developercleanup/DeveloperCleanupPreferencesStore.h"
#include "tools/developercleanup/StagingDeveloperFolderCleanupService.h"
#include "tools/simulators/SimulatorManagementViewModel.h"
#include "tools/smartscan/SmartScanViewModel.h"
#include "ui/LFSound.h"
#include "ui/LFSoundPlayer.h"
#include "ui/SidebarFuzzleSignal.h"
#include "ui/remove/LFAppQuitter.h"
#include "ui/remove/LFRemovePresentation.h"

#include <QLocale>

#include <algorithm>

namespace corvane {

namespace {

// A rule that belongs to no category gives nullopt, which heldBundleIdentifier treats as not held
// by any app.
std::optional<DeveloperCleanupCategory> categoryOfRule(const QString& rule)
{
    for (const DeveloperCleanupCategory category : allDeveloperCleanupCategories()) {
        if (ruleIdentifier(category) == rule)
            return category;
    }
    return std::nullopt;
}

// Byte totals are summed through here so that a sum too large for qint64 stops at the limit
// instead of overflowing.
qint64 plus(qint64 total, qint64 bytes)
{
    return saturatingAdd(total, bytes);
}

// Adds a plain "s" for each count but 1, so it suits only nouns with a regular plural: 0 gives "0
// items", 1 gives "1 item". The number is written in the user's locale.
QString counted(qint64 count, const QString& noun)
{
    return QLocale().toString(count) + QLatin1Char(' ') + noun + (count == 1 ? QString() : QStringLiteral("s"));
}

// Largest first; equal sizes keep their order.
QList<ScanFinding> largestFirst(QList<ScanFinding> findings)
{
    std::stable_sort(findings.begin(), findings.end(),
                     [](const ScanFinding& a, const ScanFinding& b) { return a.bytes > b.bytes; });
    return findings;
}

} // namespace

// Reads the system's own process list and app names. The corvane:: qualifier is needed, since the
// member applicationName would otherwise hide the free function. No preferences are set, and
// without them no place is pinned.
SmartScanViewState::SmartScanViewState(QObject* parent)
    : QObject(parent)
    , listRunning_([] { return listRunningApplicationProcesses(); })
    , nameApplication_([](const QString& identifier) { return corvane::applicationName(identifier); })
    , ownBundleIdentifier_(AppPaths::bundleIdentifier())
    , removal_(new LFRemovePresentation(this))
{
}

SmartScanViewState::SmartScanViewState(DeveloperCleanupPreferencesStore& pins, QObject* parent)
    : SmartScanViewState(parent)
{
    setPreferences(&pins);
}

// Sets its members itself instead of delegating, so the given functions are the only source of
// running apps and names.
SmartScanViewState::SmartScanViewState(DeveloperCleanupPreferencesStore& pins, ListRunning listRunning,
                                       NameApplication name, QString ownBundleIdentifier, QObject* parent)
    : QObject(parent)
    , listRunning_(std::move(listRunning))
    , nameApplication_(std::move(name))
    , ownBundleIdentifier_(std::move(ownBundleIdentifier))
    , removal_(new LFRemovePresentation(this))
{
    setPreferences(&pins);
}

// The runner holds a callback into this object, and as a child it is destroyed only after this
// body has run, so it is cancelled first.
SmartScanViewState::~SmartScanViewState()
{
    if (runner_)
        runner_->cancel();
}

DeveloperCleanupPreferencesStore* SmartScanViewState::preferences() const
{
    return pins_;
}

SmartScanViewModel* SmartScanViewState::scan() const
{
    return scan_;
}

SimulatorManagementViewModel* SmartScanViewState::simulators() const
{
    return simulators_;
}

CleanupPlanViewModel* SmartScanViewState::cleanupPlan() const
{
    return cleanupPlan_;
}

ProductionCleanupExecutionViewModel* SmartScanViewState::cleanupExecution() const
{
    return cleanupExecution_;
}

// Pins are read from the store at each use. A change there needs no copy here, only the changed
// signal that makes the page read again.
void SmartScanViewState::setPreferences(DeveloperCleanupPreferencesStore* pins)
{
    if (pins_ == pins)
        return;
    disconnect(pinsConnection_);
    pins_ = pins;
    if (pins_)
        pinsConnection_ = connect(pins_, &DeveloperCleanupPreferencesStore::pinnedRelativePathPrefixesChanged, this,
                                  &SmartScanViewState::changed);
    Q_EMIT preferencesChanged();
    Q_EMIT changed();
}

void SmartScanViewState::setScan(SmartScanViewModel* scan)
{
    if (scan_ == scan)
        return;
    disconnect(scanConnection_);
    scan_ = scan;
    if (scan_)
        scanConnection_ = connect(scan_, &SmartScanViewModel::stateChanged, this, &SmartScanViewState::readScan);
    Q_EMIT scanChanged();
    // Read at once, so a scan that had finished before it was set shows without waiting for its
    // next stateChanged.
    readScan();
}

// Takes over a completed or limited result only when it differs from the one held, so repeated
// stateChanged signals do not redraw the page. When the scan offers neither, the last result
// stays.
void SmartScanViewState::readScan()
{
    if (!scan_)
        return;
    const SmartScanState& state = scan_->state();
    if (const ScanResult* completed = state.completedResult(); completed && *completed != result_) {
        setResult(*completed);
    } else if (const LimitedScanResult* limited = state.limitedResult();
               limited && (limited->result != result_ || limited->inaccessibleLocations != inaccessible_)) {
        setResult(limited->result, limited->inaccessibleLocations);
    }
}

void SmartScanViewState::setSimulators(SimulatorManagementViewModel* simulators)
{
    if (simulators_ == simulators)
        return;
    for (QMetaObject::Connection& connection : simulatorConnections_)
        disconnect(connection);
    simulators_ = simulators;
    if (simulators_) {
        simulatorConnections_[0] =
            connect(simulators_, &SimulatorManagementViewModel::simulatorsChanged, this, &SmartScanViewState::changed);
        simulatorConnections_[1] = connect(simulators_, &SimulatorManagementViewModel::runtimeImagesChanged, this,
                                           &SmartScanViewState::changed);
        simulatorConnections_[2] = connect(simulators_, &SimulatorManagementViewModel::runtimeImageErrorChanged, this,
                                           &SmartScanViewState::changed);
    }
    Q_EMIT simulatorsChanged();
    Q_EMIT changed();
}

void SmartScanViewState::loadSimulatorsIfNeeded()
{
    if (simulators_ && simulators_->simulators().isEmpty())
        simulators_->load();
}

SmartScanViewState::Edition SmartScanViewState::editionValue() const
{
    return edition_ == DistributionEdition::appStore ? Edition::AppStore : Edition::Direct;
}

void SmartScanViewState::setEditionValue(Edition edition)
{
    setEdition(edition == Edition::AppStore ? DistributionEdition::appStore : DistributionEdition::direct);
}

// Replaces the findings but not the ticks. Those are keyed by rule and path prefix, so they carry
// over to a new result that has the same rules and places.
void SmartScanViewState::setResult(ScanResult result, QStringList inaccessibleLocations)
{
    result_ = std::move(result);
    inaccessible_ = std::move(inaccessibleLocations);
    Q_EMIT changed();
}

void SmartScanViewState::setEdition(DistributionEdition edition)
{
    edition_ = edition;
    Q_EMIT changed();
}

// The row is not checked here; shownRow tests at each read whether it is still listed.
void SmartScanViewState::setFocusedRow(std::optional<DeveloperResultRow> row)
{
    focusedRow_ = std::move(row);
    Q_EMIT changed();
}

// Splits the running apps into two sets. An app whose activation is prohibited enters running_
// alone, so it can hold a place but is not among those that can be asked to quit. A process
// without a bundle identifier enters neither.
void SmartScanViewState::refreshRunningApplications()
{
    RunningApplicationInstances instances = listRunning_();
    QSet<QString> running;
    // Which apps run, and which of them can be asked to quit from here.
    QSet<QString> shown;
    for (const RunningApplicationInstancePtr& instance : instances) {
        if (const std::optional<QString> identifier = instance->bundleIdentifier()) {
            running.insert(*identifier);
            if (instance->activationPolicy() != ApplicationActivationPolicy::prohibited)
                shown.insert(*identifier);
        }
    }
    // Kept even when both sets turn out equal: an app that was quit and opened again has the same
    // identifier but a new instance.
    runningInstances_ = std::move(instances);
    // Read once a second while the page shows: the same apps change nothing.
    if (running == running_ && shown == shownRunning_)
        return;
    running_ = std::move(running);
    shownRunning_ = std::move(shown);
    // Empties the cache that applicationName fills, so names are looked up again for the new set
    // of apps.
    names_.clear();
    Q_EMIT changed();
}

// The instances of one app that can be asked to quit. This app itself is left out, as are
// processes whose activation is prohibited. The identifier is compared without regard to case.
RunningApplicationInstances SmartScanViewState::runningApplications(const QString& bundleIdentifier) const
{
    RunningApplicationInstances found;
    for (const RunningApplicationInstancePtr& instance : runningInstances_) {
        const std::optional<QString> identifier = instance->bundleIdentifier();
        if (!identifier || (!ownBundleIdentifier_.isEmpty() && *identifier == ownBundleIdentifier_))
            continue;
        if (identifier->compare(bundleIdentifier, Qt::CaseInsensitive) != 0)
            continue;
        if (instance->activationPolicy() == ApplicationActivationPolicy::prohibited)
            continue;
        found.append(instance);
    }
    return found;
}

// The whole prefix must match. This is a lookup in a set and not a path test, so a pin on a folder
// does not cover a place listed below it.
bool SmartScanViewState::isPinned(const DeveloperCleanupBreakdown& place) const
{
    return pins_ && pins_->pinnedRelativePathPrefixes().contains(place.relativePathPrefix);
}

// Finds a running app that conflicts with cleaning the finding or, when a place is given, with
// that place alone. A pinned place is never held: the pin already keeps it out, so its bytes are
// not counted as waiting for an app.
std::optional<QString> SmartScanViewState::heldBundleIdentifier(const ScanFinding& finding,
                                                                const DeveloperCleanupBreakdown* place) const
{
    if (place && isPinned(*place))
        return std::nullopt;
    const std::optional<DeveloperCleanupCategory> category = categoryOfRule(finding.ruleIdentifier);
    if (!category)
        return std::nullopt;
    const std::optional<QString> prefix = place ? std::optional(place->relativePathPrefix) : std::nullopt;
    return firstRunningBundleIdentifier(conflictingBundleIdentifiers(*category, prefix), running_);
}

bool SmartScanViewState::isHeld(const ScanFinding& finding, const DeveloperCleanupBreakdown& place) const
{
    return heldBundleIdentifier(finding, &place).has_value();
}

// selected_ holds rules and excluded_ holds the exceptions, so a place without an entry in
// excluded_ is ticked as soon as its rule is. A pin or a hold overrides that without changing
// either set.
bool SmartScanViewState::isPlaceTicked(const ScanFinding& finding, const DeveloperCleanupBreakdown& place) const
{
    return selected_.contains(finding.ruleIdentifier) && !excluded_.contains(place.relativePathPrefix)
        && !isPinned(place) && !isHeld(finding, place);
}

// Counts the places that stay out for whatever reason. Of three places, none out gives On, one
// pinned gives Mixed, and three out give Off although the rule is still selected. A finding
// without places can only be On or Off.
SmartScanViewState::TickState SmartScanViewState::selectionState(const ScanFinding& finding) const
{
    if (!selected_.contains(finding.ruleIdentifier))
        return TickState::Off;
    if (finding.breakdowns.isEmpty())
        return heldBundleIdentifier(finding) ? TickState::Off : TickState::On;
    qsizetype left = 0;
    for (const DeveloperCleanupBreakdown& place : finding.breakdowns) {
        if (excluded_.contains(place.relativePathPrefix) || isPinned(place) || isHeld(finding, place))
            ++left;
    }
    if (left == 0)
        return TickState::On;
    return left == finding.breakdowns.size() ? TickState::Off : TickState::Mixed;
}

// Leaves out held places, also those marked to quit and clean; tickedTotal adds these through
// quitPlacesBytes.
qint64 SmartScanViewState::tickedBytes(const ScanFinding& finding) const
{
    if (!selected_.contains(finding.ruleIdentifier))
        return 0;
    if (finding.breakdowns.isEmpty())
        return heldBundleIdentifier(finding) ? 0 : finding.bytes;
    qint64 total = 0;
    for (const DeveloperCleanupBreakdown& place : finding.breakdowns) {
        if (isPlaceTicked(finding, place))
            total = plus(total, place.bytes);
    }
    return total;
}

// Looks at neither selected_ nor excluded_, so a finding the user has not ticked still reports the
// bytes an open app holds.
qint64 SmartScanViewState::heldBytes(const ScanFinding& finding) const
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

// Unlike selectionState this ignores holds, so a card whose parts are all held still reads as
// ticked. One part that is neither excluded nor pinned is enough, and a card without parts follows
// its rule.
bool SmartScanViewState::isTicked(const DeveloperResultCard& card) const
{
    if (!selected_.contains(card.finding.ruleIdentifier))
        return false;
    if (card.parts.isEmpty())
        return true;
    return std::any_of(card.parts.cbegin(), card.parts.cend(), [this](const DeveloperCleanupBreakdown& part) {
        return !excluded_.contains(part.relativePathPrefix) && !isPinned(part);
    });
}

// Asks for a name once and keeps it in names_ until refreshRunningApplications finds another set
// of apps.
QString SmartScanViewState::applicationName(const QString& bundleIdentifier) const
{
    auto known = names_.constFind(bundleIdentifier);
    if (known == names_.constEnd())
        known = names_.insert(bundleIdentifier, nameApplication_(bundleIdentifier));
    return *known;
}

QStringList SmartScanViewState::heldAppNames(const ScanFinding& finding) const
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
    // An app that holds several places is named once. Sorting by identifier gives a fixed order,
    // so the first name, the one findingSummary shows, does not depend on the order of the places.
    identifiers.removeDuplicates();
    std::sort(identifiers.begin(), identifiers.end());
    QStringList names;
    for (const QString& identifier : identifiers)
        names << applicationName(identifier);
    return names;
}

// Held places come first, and each group is ordered largest first. The sort has to precede the
// partition, which keeps the order within its groups: sizes 5 (held), 9 and 7 become 9, 7, 5 and
// then 5, 9, 7.
QList<DeveloperCleanupBreakdown> SmartScanViewState::orderedPlaces(const ScanFinding& finding) const
{
    QList<DeveloperCleanupBreakdown> places = finding.breakdowns;
    std::stable_sort(
        places.begin(), places.end(),
        [](const DeveloperCleanupBreakdown& a, const DeveloperCleanupBreakdown& b) { return a.bytes > b.bytes; });
    std::stable_partition(places.begin(), places.end(),
                          [&](const DeveloperCleanupBreakdown& place) { return isHeld(finding, place); });
    return places;
}

// The bytes of held places whose app the user agreed to quit. tickedBytes skips held places, so
// nothing is counted twice when tickedTotal adds the two. If such an app quits on its own, the
// place moves over to tickedBytes and the total stays the same.
qint64 SmartScanViewState::quitPlacesBytes() const
{
    qint64 total = 0;
    for (const ScanFinding& finding : result_.findings) {
        if (!selected_.contains(finding.ruleIdentifier))
            continue;
        for (const DeveloperCleanupBreakdown& place : finding.breakdowns) {
            if (quitPlaces_.contains(place.relativePathPrefix) && !excluded_.contains(place.relativePathPrefix)
                && isHeld(finding, place))
                total = plus(total, place.bytes);
        }
    }
    return total;
}

// Picks places by the same tests as quitPlacesBytes but returns their apps, each once and sorted;
// the two have to change together.
QStringList SmartScanViewState::quitBundleIdentifiers() const
{
    QStringList identifiers;
    for (const ScanFinding& finding : result_.findings) {
        if (!selected_.contains(finding.ruleIdentifier))
            continue;
        for (const DeveloperCleanupBreakdown& place : finding.breakdowns) {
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

qint64 SmartScanViewState::totalBytes() const
{
    qint64 total = 0;
    for (const ScanFinding& finding : result_.findings)
        total = plus(total, finding.bytes);
    return total;
}

qint64 SmartScanViewState::tickedTotal() const
{
    qint64 total = 0;
    for (const ScanFinding& finding : result_.findings)
        total = plus(total, tickedBytes(finding));
    return plus(total, quitPlacesBytes());
}

qint64 SmartScanViewState::heldTotal() const
{
    qint64 total = 0;
    for (const ScanFinding& finding : result_.findings)
        total = plus(total, heldBytes(finding));
    return total;
}

// What stays held: places marked to quit are taken off, since tickedTotal already counts them.
qint64 SmartScanViewState::appsOpenBytes() const
{
    return std::max<qint64>(0, heldTotal() - quitPlacesBytes());
}

// The remainder after the other two figures: 100 in total, 60 ticked and 15 waiting for open apps
// leave 25. The total comes from the findings while the others are mostly summed from places, and
// nothing here makes those agree, hence the floor of 0.
qint64 SmartScanViewState::yourCallBytes() const
{
    return std::max<qint64>(0, totalBytes() - tickedTotal() - appsOpenBytes());
}

// A tool named by several findings counts once. Without findings the text reads "from 0 tools on
// this Mac".
QString SmartScanViewState::toolsSummary() const
{
    QList<DeveloperTool> tools;
    for (const ScanFinding& finding : result_.findings) {
        for (const DeveloperTool tool : DeveloperToolPresentation::make(finding).tools) {
            if (!tools.contains(tool))
                tools.append(tool);
        }
    }
    if (tools.size() == 1)
        return QStringLiteral("from 1 tool on this Mac");
    return QStringLiteral("from %1 tools on this Mac").arg(tools.size());
}

// Together with yourCall this splits the findings by risk without overlap: low risk here, every
// other level there.
QList<ScanFinding> SmartScanViewState::rebuilds() const
{
    QList<ScanFinding> low;
    for (const ScanFinding& finding : result_.findings) {
        if (finding.risk == CleanupRisk::low)
            low.append(finding);
    }
    return largestFirst(low);
}

QList<ScanFinding> SmartScanViewState::yourCall() const
{
    QList<ScanFinding> others;
    for (const ScanFinding& finding : result_.findings) {
        if (finding.risk != CleanupRisk::low)
            others.append(finding);
    }
    return largestFirst(others);
}

// shownRow falls back to the first row, so this order also decides the default: low risk first,
// then the other findings, then runtimes and simulators.
QList<DeveloperResultRow> SmartScanViewState::rows(bool hasRuntimeImages, bool hasSimulators) const
{
    QList<DeveloperResultRow> list;
    for (const QList<ScanFinding>& section : {rebuilds(), yourCall()}) {
        for (const ScanFinding& finding : section)
            list.append({DeveloperResultRow::Kind::finding, finding.ruleIdentifier});
    }
    if (hasRuntimeImages)
        list.append({DeveloperResultRow::Kind::runtimes, {}});
    if (hasSimulators)
        list.append({DeveloperResultRow::Kind::simulators, {}});
    return list;
}

// A focused row that is no longer listed is passed over but not forgotten, so it is shown again if
// a later result brings it back.
std::optional<DeveloperResultRow> SmartScanViewState::shownRow(bool hasRuntimeImages, bool hasSimulators) const
{
    const QList<DeveloperResultRow> list = rows(hasRuntimeImages, hasSimulators);
    if (focusedRow_ && list.contains(*focusedRow_))
        return focusedRow_;
    if (list.isEmpty())
        return std::nullopt;
    return list.first();
}

// An open app comes before any count, and only the first is named even when several hold the
// finding. Otherwise the rule chooses the noun; for package downloads the number is that of the
// tools passed in, not of the places.
QString SmartScanViewState::findingSummary(const ScanFinding& finding, const QList<DeveloperTool>& tools) const
{
    const QStringList held = heldAppNames(finding);
    if (!held.isEmpty())
        return held.first() + QStringLiteral(" is open");
    if (finding.breakdowns.isEmpty())
        return counted(finding.itemCount, QStringLiteral("item"));
    if (finding.ruleIdentifier == ruleIdentifier(DeveloperCleanupCategory::xcodeDerivedData))
        return counted(finding.breakdowns.size(), QStringLiteral("project"));
    if (finding.ruleIdentifier == ruleIdentifier(DeveloperCleanupCategory::packageDownloadCache))
        return counted(tools.size(), QStringLiteral("tool"));
    return counted(finding.breakdowns.size(), QStringLiteral("place"));
}

QString SmartScanViewState::notInspectedLine(const QStringList& locations)
{
    return QStringLiteral("Not inspected: ") + locations.join(QStringLiteral(", "));
}

QString SmartScanViewState::cleanBarSummary(qint64 tickedBytes, int kindCount)
{
    return formatByteCount(tickedBytes) + QStringLiteral(" selected · ") + QString::number(kindCount)
        + (kindCount == 1 ? QStringLiteral(" kind") : QStringLiteral(" kinds"));
}

QString SmartScanViewState::cleanButtonTitle(qint64 tickedBytes)
{
    return QStringLiteral("Clean ") + formatByteCount(tickedBytes);
}

// Acts only while nothing is selected, so it does not override choices the user has made.
void SmartScanViewState::applyDefaultTicks()
{
    if (!selected_.isEmpty())
        return;
    for (const ScanFinding& finding : result_.findings) {
        if (finding.risk == CleanupRisk::low)
            selected_.insert(finding.ruleIdentifier);
        for (const DeveloperCleanupBreakdown& place : finding.breakdowns) {
            // This place starts unticked even where its rule is ticked, so a finding that has
            // other places as well can begin as Mixed.
            if (place.relativePathPrefix == QLatin1String(".m2/repository"))
                excluded_.insert(place.relativePathPrefix);
        }
    }
    Q_EMIT changed();
}

// Switches the whole finding. With three free places and one of them unticked, the first call
// ticks all three and the second deselects the rule.
void SmartScanViewState::toggleFinding(const ScanFinding& finding)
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
    if (on)
        selected_.remove(finding.ruleIdentifier);
    else
        selected_.insert(finding.ruleIdentifier);
    // The exclusions go in both directions, so the result is all or nothing. Pinned and held
    // places lose theirs as well, but the pin or the hold still keeps them out.
    for (const DeveloperCleanupBreakdown& place : finding.breakdowns)
        excluded_.remove(place.relativePathPrefix);
    Q_EMIT changed();
}

// A card may stand for only some places of its finding, so it is switched through the exclusions
// of its parts; the rule changes only when the first place comes in or the last one goes out.
void SmartScanViewState::toggleCard(const DeveloperResultCard& card)
{
    const QString& rule = card.finding.ruleIdentifier;
    if (card.parts.isEmpty()) {
        if (!selected_.remove(rule))
            selected_.insert(rule);
        Q_EMIT changed();
        return;
    }
    if (isTicked(card)) {
        for (const DeveloperCleanupBreakdown& part : card.parts)
            excluded_.insert(part.relativePathPrefix);
        // Once each place is excluded or pinned, the rule itself is deselected and its exclusions
        // are dropped, so it is not left selected with nothing to clean.
        const bool anyLeft = std::any_of(card.finding.breakdowns.cbegin(), card.finding.breakdowns.cend(),
                                         [this](const DeveloperCleanupBreakdown& place) {
                                             return !excluded_.contains(place.relativePathPrefix) && !isPinned(place);
                                         });
        if (!anyLeft) {
            selected_.remove(rule);
            for (const DeveloperCleanupBreakdown& place : card.finding.breakdowns)
                excluded_.remove(place.relativePathPrefix);
        }
    } else {
        // Selecting the rule alone would tick every place of the finding. So all are excluded
        // first and the card's own parts released after: of three places, a card for the second
        // ends with only that one ticked.
        if (!selected_.contains(rule)) {
            selected_.insert(rule);
            for (const DeveloperCleanupBreakdown& place : card.finding.breakdowns)
                excluded_.insert(place.relativePathPrefix);
        }
        for (const DeveloperCleanupBreakdown& part : card.parts)
            excluded_.remove(part.relativePathPrefix);
    }
    Q_EMIT changed();
}

// Marks a held place to be cleaned after its app quits, or takes the mark back. Taking it back
// leaves the rule and the exclusions as they are.
void SmartScanViewState::toggleQuitAndClean(const DeveloperCleanupBreakdown& place, const ScanFinding& finding)
{
    if (quitPlaces_.remove(place.relativePathPrefix)) {
        Q_EMIT changed();
        return;
    }
    quitPlaces_.insert(place.relativePathPrefix);
    if (!selected_.contains(finding.ruleIdentifier)) {
        selected_.insert(finding.ruleIdentifier);
        // The rule was off, so its other places must not become ticked along with this one. Other
        // held places need no exclusion: the hold keeps them out, and confirmCleanQuitting still
        // does so if their app quits.
        for (const DeveloperCleanupBreakdown& other : finding.breakdowns) {
            if (other.relativePathPrefix != place.relativePathPrefix && (isPinned(other) || !isHeld(finding, other)))
                excluded_.insert(other.relativePathPrefix);
        }
    }
    excluded_.remove(place.relativePathPrefix);
    Q_EMIT changed();
}

// Emits nothing itself; the store's change signal, connected in setPreferences, leads to changed.
void SmartScanViewState::togglePin(const DeveloperCleanupBreakdown& place)
{
    if (pins_)
        pins_->togglePin(place.relativePathPrefix);
}

// An empty selection also lets applyDefaultTicks act again.
void SmartScanViewState::clearSelection()
{
    selected_.clear();
    excluded_.clear();
    quitPlaces_.clear();
    Q_EMIT changed();
}

void SmartScanViewState::setCleanupPlan(CleanupPlanViewModel* plan)
{
    if (cleanupPlan_ == plan)
        return;
    cleanupPlan_ = plan;
    ownStage_ = nullptr; // the old one stays with a run that uses it, until this state goes
    Q_EMIT cleanupViewModelsChanged();
}

void SmartScanViewState::setCleanupExecution(ProductionCleanupExecutionViewModel* execution)
{
    if (cleanupExecution_ == execution)
        return;
    cleanupExecution_ = execution;
    // Dropped so that verifiedStage builds a new stage over the current pair of view models.
    ownStage_ = nullptr;
    Q_EMIT cleanupViewModelsChanged();
}

// Members such as freeSpace, roots or cheer may be left unset; the code that uses them then falls
// back to the scan or the system.
void SmartScanViewState::setCleanEnvironment(CleanEnvironment environment)
{
    cleanEnvironment_ = std::move(environment);
}

// A stage given by the environment comes first. Otherwise one is built at first need and reused;
// with a view model missing its run ends with notPrepared.
DeveloperVerifiedStage* SmartScanViewState::verifiedStage()
{
    if (cleanEnvironment_.verified)
        return cleanEnvironment_.verified;
    if (!ownStage_)
        ownStage_ = new ViewModelVerifiedStage(cleanupPlan_, cleanupExecution_, this);
    return ownStage_;
}

bool SmartScanViewState::showsCleanBar() const
{
    return !cleanRun_ && !result_.findings.isEmpty();
}

// Counts findings, not places, and a Mixed finding counts the same as a fully ticked one.
int SmartScanViewState::kindCount() const
{
    return int(std::count_if(result_.findings.cbegin(), result_.findings.cend(),
                             [this](const ScanFinding& finding) { return selectionState(finding) != TickState::Off; }));
}

// The apps the dialog offers to quit: only in the direct edition, only for places marked in
// quitPlaces_, and only when an instance that can be asked is running. An app with two marked
// places gets one entry with the bytes of both.
QList<LFHeldApp> SmartScanViewState::heldApps() const
{
    QList<LFHeldApp> apps;
    if (edition_ != DistributionEdition::direct)
        return apps;
    for (const ScanFinding& finding : result_.findings) {
        for (const DeveloperCleanupBreakdown& place : finding.breakdowns) {
            if (!quitPlaces_.contains(place.relativePathPrefix))
                continue;
            const std::optional<QString> held = heldBundleIdentifier(finding, &place);
            if (!held || runningApplications(*held).isEmpty())
                continue;
            auto known = std::find_if(apps.begin(), apps.end(), [&](const LFHeldApp& app) { return app.id == *held; });
            if (known == apps.end()) {
                LFHeldApp app;
                app.id = *held;
                app.name = applicationName(*held);
                app.isTicked = true;
                // The instances are looked up when the dialog asks, not stored now, because they
                // can change while it is open. Once this object is gone the answer is an empty
                // list.
                app.runningApplications = [self = QPointer<const SmartScanViewState>(this), identifier = *held] {
                    return self ? self->runningApplications(identifier) : RunningApplicationInstances();
                };
                apps.append(std::move(app));
                known = apps.end() - 1;
            }
            known->bytes = plus(known->bytes, place.bytes);
        }
    }
    return apps;
}

void SmartScanViewState::requestCleanConfirmation()
{
    LFRemoveDialog::Content content;
    content.title = QStringLiteral("Clean developer files?");
    content.detail = QStringLiteral("Build data and package downloads you ticked");
    // Counts only what can be cleaned without quitting an app; the bytes behind marked apps travel
    // in heldApps.
    qint64 bytes = 0;
    for (const ScanFinding& finding : result_.findings)
        bytes = plus(bytes, tickedBytes(finding));
    content.bytes = bytes;
    content.trashDetail = QStringLiteral("Put them back any time until you empty the Trash.");
    content.illustration =
        LFRemoveIllustration::files({QStringLiteral("swift"), QStringLiteral("json"), QStringLiteral("zip")});
    // Given, so the dialog fixes permanent deletion: the clean deletes, it never uses the Trash.
    content.deleteNowDetail = QStringLiteral(
        "Deleted right away, so the space is free now. Your tools rebuild this data the next time they need it.");
    content.defaultMethod = LFRemovalMethod::moveToTrash;
    content.heldApps = heldApps();
    LFRemovePresentation::PageAnswers answers;
    // Guarded, so an answer that comes after this object has gone does nothing.
    const QPointer<SmartScanViewState> self(this);
    answers.onConfirmQuitting = [self](LFRemovalMethod method, const LFQuitOutcome& outcome) {
        if (self)
            self->confirmCleanQuitting(method, outcome);
    };
    answers.onConfirm = [self](LFRemovalMethod method) {
        if (self)
            self->confirmClean(method);
    };
    removal_->present(std::move(content), std::move(answers));
}

void SmartScanViewState::confirmCleanQuitting(LFRemovalMethod method, const LFQuitOutcome& outcome)
{
    // Held places not ticked to quit stay out, even when their app quits with the others.
    heldLeftOut_.clear();
    for (const ScanFinding& finding : result_.findings) {
        for (const DeveloperCleanupBreakdown& place : finding.breakdowns) {
            if (!quitPlaces_.contains(place.relativePathPrefix) && heldBundleIdentifier(finding, &place))
                heldLeftOut_ << place.relativePathPrefix;
        }
    }
    reopenAfterCleaning_ = outcome.reopenURLs;
    // Has to follow the loop above. That loop needs the list from before the apps quit to see
    // which places were held, while startClean needs the new one, in which the marked places are
    // no longer held.
    refreshRunningApplications();
    confirmClean(method);
}

void SmartScanViewState::confirmClean(LFRemovalMethod)
{
    // Free space is measured before the run starts, since deleting changes it. Without a hook it
    // is that of the volume with the home folder.
    freeBefore_ = cleanEnvironment_.freeSpace
        ? cleanEnvironment_.freeSpace()
        : volumeAvailableCapacity(QUrl::fromLocalFile(AppPaths::fromEnvironment().home()));
    startClean();
}

void SmartScanViewState::startClean()
{
    // A finished run blocks a new one too, until endCleanRun resets it.
    if (cleanRun_)
        return;
    cleanRun_ = DeveloperCleanRun::checking();
    // Gathers each reason for a place to stay: unticked, pinned, held by an app now, or held
    // before the quit and left out by confirmCleanQuitting.
    QSet<QString> skip = excluded_;
    if (pins_)
        skip |= pins_->pinnedRelativePathPrefixes();
    QSet<QString> heldRules;
    QHash<QString, QList<DeveloperCleanupBreakdown>> breakdowns;
    for (const ScanFinding& finding : result_.findings) {
        // A held finding without places has no prefix that could be skipped, so its whole rule is
        // taken out of the selection passed to the plan.
        if (finding.breakdowns.isEmpty() && heldBundleIdentifier(finding))
            heldRules.insert(finding.ruleIdentifier);
        // Appended rather than assigned, so two findings with the same rule keep the places of
        // both.
        breakdowns[finding.ruleIdentifier].append(finding.breakdowns);
        for (const DeveloperCleanupBreakdown& place : finding.breakdowns) {
            if (isHeld(finding, place))
                skip.insert(place.relativePathPrefix);
        }
    }
    for (const QString& prefix : std::as_const(heldLeftOut_))
        skip.insert(prefix);
    // Both sets apply to this run alone; a later clean quits apps only for places marked anew.
    heldLeftOut_.clear();
    quitPlaces_.clear();

    DeveloperCleanRunner::Inputs inputs;
    // The environment's values come before the scan's. With neither, there are no roots and no
    // home root, and the plan is told that the home root is missing.
    if (cleanEnvironment_.roots)
        inputs.roots = cleanEnvironment_.roots();
    else if (scan_)
        inputs.roots = scan_->authorizedRoots();
    if (cleanEnvironment_.activeRoot)
        inputs.homeRoot = DeveloperCacheCleanPlan::homeRoot(cleanEnvironment_.activeRoot());
    else if (scan_)
        inputs.homeRoot = DeveloperCacheCleanPlan::homeRoot(scan_->activeRoot());
    inputs.plan = DeveloperCacheCleanPlan::make(selected_ - heldRules, breakdowns, skip, inputs.homeRoot.has_value(),
                                                DeveloperCacheCleanPlan::KeptPlaces::givenOnly);

    DeveloperCleanRunner::Environment environment;
    environment.makeFolderCleaner = cleanEnvironment_.makeFolderCleaner
        ? cleanEnvironment_.makeFolderCleaner
        : StagingDeveloperFolderCleanupService::factory();
    environment.stagingRoot = cleanEnvironment_.stagingRoot.isEmpty()
        ? AppPaths::fromEnvironment().caches() + QStringLiteral("/Removing")
        : cleanEnvironment_.stagingRoot;
    environment.runningBundleIdentifiers = cleanEnvironment_.runningBundleIdentifiers;
    environment.resolveRoot = cleanEnvironment_.resolveRoot;
    environment.releaseRoot = cleanEnvironment_.releaseRoot;
    // A stage is asked for only when the plan has rules for it, so a run over folders alone does
    // not build one.
    environment.verified = inputs.plan.verifiedRules.isEmpty() ? nullptr : verifiedStage();
    runner_ = new DeveloperCleanRunner(
        std::move(environment),
        [this](const DeveloperCleanRun& run, const DeveloperCleanOutcome& outcome) { publishCleanRun(run, outcome); },
        this);
    // Sent before start, so the page shows the checking state first even if the runner reports
    // from within start.
    Q_EMIT changed();
    Q_EMIT cleanRunChanged();
    runner_->start(std::move(inputs));
}

// The outcome is kept only for a run that is done; any other report resets it, so no figures from
// an earlier run show beside a new one.
void SmartScanViewState::publishCleanRun(const DeveloperCleanRun& run, const DeveloperCleanOutcome& outcome)
{
    cleanRun_ = run;
    cleanOutcome_ = run.current == DeveloperCleanRun::Case::done ? outcome : DeveloperCleanOutcome();
    Q_EMIT cleanRunChanged();
    if (run.current != DeveloperCleanRun::Case::done)
        return;
    // Apps are reopened only when the run is done, so they do not start while their files are
    // being deleted. The list is then emptied, so another report cannot open them twice.
    if (!reopenAfterCleaning_.isEmpty()) {
        if (cleanEnvironment_.reopenApplications)
            cleanEnvironment_.reopenApplications(reopenAfterCleaning_);
        else
            LFAppQuitter::reopenApplications(reopenAfterCleaning_);
        reopenAfterCleaning_.clear();
    }
    // Freed bytes alone do not count: a place emptied or a file deleted does.
    if (outcome.cleanedPlaces > 0 || outcome.deletedFiles >= 1) {
        if (cleanEnvironment_.cheer) {
            cleanEnvironment_.cheer();
        } else {
            LFSoundPlayer::shared().play(LFSound::cleanDone);
            SidebarFuzzleSignal::shared().postDidClean();
        }
    }
}

// Setting the pointer to null does not delete the runner, so it has to be cancelled first. No
// signal is sent; the callers do that once their own changes are made.
void SmartScanViewState::endCleanRun()
{
    if (runner_)
        runner_->cancel();
    runner_ = nullptr;
    cleanRun_.reset();
    cleanOutcome_ = {};
}

// With ScanReset::reset the ticks and the scan go as well; otherwise only the run is dropped and
// the user's choices remain.
void SmartScanViewState::startOver(ScanReset reset)
{
    endCleanRun();
    if (reset == ScanReset::reset) {
        excluded_.clear();
        selected_.clear();
        if (scan_)
            scan_->reset();
    }
    Q_EMIT cleanRunChanged();
    Q_EMIT changed();
}

void SmartScanViewState::dismissCleanRun()
{
    endCleanRun();
    Q_EMIT cleanRunChanged();
    Q_EMIT changed();
}

// Follows the same preference as verifiedStage but does not build a stage: where none exists,
// there is nothing to stop.
void SmartScanViewState::requestStopAfterCurrentFile()
{
    if (cleanEnvironment_.verified)
        cleanEnvironment_.verified->requestStopAfterCurrentFile();
    else if (ownStage_)
        ownStage_->requestStopAfterCurrentFile();
}

SmartScanViewState::CleanRunKind SmartScanViewState::cleanRunKind() const
{
    if (!cleanRun_)
        return CleanRunKind::None;
    // Without a default label the compiler can warn when a new case has no kind here; the return
    // at the end covers a value outside the enum.
    switch (cleanRun_->current) {
    case DeveloperCleanRun::Case::folders:
        return CleanRunKind::Folders;
    case DeveloperCleanRun::Case::done:
        return CleanRunKind::Done;
    case DeveloperCleanRun::Case::failed:
        return CleanRunKind::Failed;
    case DeveloperCleanRun::Case::checking:
        return CleanRunKind::Checking;
    case DeveloperCleanRun::Case::deleting:
        return CleanRunKind::Deleting;
    }
    return CleanRunKind::None;
}

// Follows the phase within the folder step, which is separate from the run's own deleting case
// that cleanRunKind reports.
bool SmartScanViewState::folderDeleting() const
{
    return cleanRun_ && cleanRun_->folders.phase == DeveloperFolderCleanupService::Progress::Phase::deleting;
}

qint64 SmartScanViewState::folderCompletedCount() const
{
    return cleanRun_ ? cleanRun_->folders.completedCount : 0;
}

qint64 SmartScanViewState::folderTotalCount() const
{
    return cleanRun_ ? cleanRun_->folders.totalCount : 0;
}

QString SmartScanViewState::folderCurrentName() const
{
    return cleanRun_ ? cleanRun_->folders.currentName : QString();
}

// publishCleanRun fills the outcome only when a run is done, so until then this is the figure of
// an empty outcome.
qint64 SmartScanViewState::freedBytes() const
{
    return cleanOutcome_.freedBytes;
}

QString SmartScanViewState::summaryLine() const
{
    return cleanRun_ && cleanRun_->current == DeveloperCleanRun::Case::done ? cleanOutcome_.summaryLine() : QString();
}

QString SmartScanViewState::mostCommonReasonText() const
{
    return cleanOutcome_.mostCommonReason().value_or(QString());
}

// Read from the run and not from the outcome, because a failed run keeps no outcome.
QString SmartScanViewState::failureSentence() const
{
    return cleanRun_ ? cleanRun_->failure : QString();
}

} // namespace corvane
