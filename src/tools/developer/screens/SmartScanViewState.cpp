#include "tools/developer/screens/SmartScanViewState.h"

#include "cleanup/rules/DeveloperCleanupCategory.h"
#include "platform/apps/RunningApplicationProcess.h"
#include "platform/foundation/ByteCountFormatter.h"
#include "tools/developer/DeveloperCleanupConflicts.h"
#include "tools/developer/DeveloperCleanupPreferencesStore.h"
#include "tools/developer/screens/DeveloperToolPresentation.h"

#include <QLocale>

#include <algorithm>
#include <limits>

namespace corvane {

namespace {

std::optional<DeveloperCleanupCategory> categoryOfRule(const QString& rule)
{
    for (const DeveloperCleanupCategory category : allDeveloperCleanupCategories()) {
        if (ruleIdentifier(category) == rule)
            return category;
    }
    return std::nullopt;
}

// Stops at the largest count rather than wrapping around.
qint64 plus(qint64 total, qint64 bytes)
{
    qint64 sum = 0;
    return __builtin_add_overflow(total, bytes, &sum) ? std::numeric_limits<qint64>::max() : sum;
}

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

SmartScanViewState::SmartScanViewState(DeveloperCleanupPreferencesStore& pins, QObject* parent)
    : SmartScanViewState(
        pins, [] { return listRunningApplicationProcesses(); },
        [](const QString& identifier) { return corvane::applicationName(identifier); }, QString(), parent)
{
}

SmartScanViewState::SmartScanViewState(DeveloperCleanupPreferencesStore& pins, ListRunning listRunning,
                                       NameApplication name, QString ownBundleIdentifier, QObject* parent)
    : QObject(parent)
    , pins_(pins)
    , listRunning_(std::move(listRunning))
    , nameApplication_(std::move(name))
    , ownBundleIdentifier_(std::move(ownBundleIdentifier))
{
    connect(&pins_, &DeveloperCleanupPreferencesStore::pinnedRelativePathPrefixesChanged, this,
            &SmartScanViewState::changed);
}

void SmartScanViewState::setResult(ScanResult result)
{
    result_ = std::move(result);
    Q_EMIT changed();
}

void SmartScanViewState::setEdition(DistributionEdition edition)
{
    edition_ = edition;
    Q_EMIT changed();
}

void SmartScanViewState::setFocusedRow(std::optional<DeveloperResultRow> row)
{
    focusedRow_ = std::move(row);
    Q_EMIT changed();
}

void SmartScanViewState::refreshRunningApplications()
{
    runningInstances_ = listRunning_();
    QSet<QString> running;
    for (const RunningApplicationInstancePtr& instance : runningInstances_) {
        if (const std::optional<QString> identifier = instance->bundleIdentifier())
            running.insert(*identifier);
    }
    // Read once a second while the page shows: the same apps change nothing.
    if (running == running_)
        return;
    running_ = std::move(running);
    names_.clear();
    Q_EMIT changed();
}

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

bool SmartScanViewState::isPinned(const DeveloperCleanupBreakdown& place) const
{
    return pins_.pinnedRelativePathPrefixes().contains(place.relativePathPrefix);
}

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

bool SmartScanViewState::isPlaceTicked(const ScanFinding& finding, const DeveloperCleanupBreakdown& place) const
{
    return selected_.contains(finding.ruleIdentifier) && !excluded_.contains(place.relativePathPrefix)
        && !isPinned(place) && !isHeld(finding, place);
}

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
    identifiers.removeDuplicates();
    std::sort(identifiers.begin(), identifiers.end());
    QStringList names;
    for (const QString& identifier : identifiers)
        names << applicationName(identifier);
    return names;
}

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

qint64 SmartScanViewState::appsOpenBytes() const
{
    return std::max<qint64>(0, heldTotal() - quitPlacesBytes());
}

qint64 SmartScanViewState::yourCallBytes() const
{
    return std::max<qint64>(0, totalBytes() - tickedTotal() - appsOpenBytes());
}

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

std::optional<DeveloperResultRow> SmartScanViewState::shownRow(bool hasRuntimeImages, bool hasSimulators) const
{
    const QList<DeveloperResultRow> list = rows(hasRuntimeImages, hasSimulators);
    if (focusedRow_ && list.contains(*focusedRow_))
        return focusedRow_;
    if (list.isEmpty())
        return std::nullopt;
    return list.first();
}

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

void SmartScanViewState::applyDefaultTicks()
{
    if (!selected_.isEmpty())
        return;
    for (const ScanFinding& finding : result_.findings) {
        if (finding.risk == CleanupRisk::low)
            selected_.insert(finding.ruleIdentifier);
        for (const DeveloperCleanupBreakdown& place : finding.breakdowns) {
            if (place.relativePathPrefix == QLatin1String(".m2/repository"))
                excluded_.insert(place.relativePathPrefix);
        }
    }
    Q_EMIT changed();
}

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
    for (const DeveloperCleanupBreakdown& place : finding.breakdowns)
        excluded_.remove(place.relativePathPrefix);
    Q_EMIT changed();
}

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

void SmartScanViewState::toggleQuitAndClean(const DeveloperCleanupBreakdown& place, const ScanFinding& finding)
{
    if (quitPlaces_.remove(place.relativePathPrefix)) {
        Q_EMIT changed();
        return;
    }
    quitPlaces_.insert(place.relativePathPrefix);
    if (!selected_.contains(finding.ruleIdentifier)) {
        selected_.insert(finding.ruleIdentifier);
        for (const DeveloperCleanupBreakdown& other : finding.breakdowns) {
            if (other.relativePathPrefix != place.relativePathPrefix && (isPinned(other) || !isHeld(finding, other)))
                excluded_.insert(other.relativePathPrefix);
        }
    }
    excluded_.remove(place.relativePathPrefix);
    Q_EMIT changed();
}

void SmartScanViewState::togglePin(const DeveloperCleanupBreakdown& place)
{
    pins_.togglePin(place.relativePathPrefix);
}

void SmartScanViewState::clearSelection()
{
    selected_.clear();
    excluded_.clear();
    quitPlaces_.clear();
    Q_EMIT changed();
}

} // namespace corvane
