/*
 * Works out the Mac Health page from three outside models, held as weak pointers so that a missing
 * or destroyed one reads as null. Each setter drops the old model's connections, connects the new
 * model and announces the change. Health changes go through healthDidChange, which rebuilds both
 * row models before it signals, while the other values are computed whenever they are read.
 * comeOnScreen and leaveScreen keep at most one Performance observation open, and observed_
 * records which model it must be stopped on. The wording of the sentence and the pills comes from
 * MacHealthTexts.
 */
#include "tools/health/view/MacHealthPageModel.h"

#include "navigation/EditionRoutes.h"
#include "platform/concurrency/Clock.h"
#include "tools/health/MacHealthModel.h"
#include "tools/health/view/MacHealthTexts.h"
#include "tools/performance/PerformanceViewModel.h"
#include "tools/tuneup/TuneUpModel.h"
#include "ui/MinuteTick.h"

#include <QDesktopServices>
#include <QDir>

#include <algorithm>

namespace corvane {

namespace {

// Serif is reached by leaving the switch, so the function returns a style on every path without a
// default label that would hide a newly added enumerator from compiler warnings.
MacHealthPageModel::PieceStyle macHealthPieceStyle(MacHealthSentencePiece::Style style)
{
    using PieceStyle = MacHealthPageModel::PieceStyle;
    switch (style) {
    case MacHealthSentencePiece::Style::plain:
        return PieceStyle::Plain;
    case MacHealthSentencePiece::Style::muted:
        return PieceStyle::Muted;
    case MacHealthSentencePiece::Style::attention:
        return PieceStyle::Attention;
    case MacHealthSentencePiece::Style::serif:
        break;
    }
    return PieceStyle::Serif;
}

// The comparison is exact and case-sensitive: "needsfix" gives none. Returning none instead of
// unknown leaves the fallback to the caller.
std::optional<HealthCheckState> macHealthStateFromName(const QString& name)
{
    if (name == QLatin1String("checking"))
        return HealthCheckState::checking;
    if (name == QLatin1String("good"))
        return HealthCheckState::good;
    if (name == QLatin1String("needsFix"))
        return HealthCheckState::needsFix;
    if (name == QLatin1String("unknown"))
        return HealthCheckState::unknown;
    return std::nullopt;
}

DistributionEdition macHealthEdition(bool appStore)
{
    return appStore ? DistributionEdition::appStore : DistributionEdition::direct;
}

} // namespace

MacHealthPageModel::MacHealthPageModel(QObject* parent)
    : MacHealthPageModel(Environment{}, parent)
{
}

MacHealthPageModel::MacHealthPageModel(Environment environment, QObject* parent)
    : QObject(parent)
    , summaryPieces_(ValueRowsModel::forRoles<SummaryPieceRole>(this))
    , lookRows_(ValueRowsModel::forRoles<LookRowRole>(this))
{
    // "last run 5 minutes ago" stays true while the page is open.
    connect(&MinuteTick::shared(), &MinuteTick::minutePassed, this, &MacHealthPageModel::tuneUpChanged);
    // Both row models must exist by now, because setEnvironment fills them through
    // healthDidChange.
    setEnvironment(std::move(environment));
}

void MacHealthPageModel::setEnvironment(Environment environment)
{
    // The whole environment is replaced, so a field left empty in the new one goes back to its
    // default and does not keep the earlier value.
    environment_ = std::move(environment);
    if (!environment_.clock)
        environment_.clock = &Clock::system();
    if (environment_.homePath.isEmpty())
        environment_.homePath = QDir::homePath();
    if (!environment_.openUrl)
        environment_.openUrl = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    // The startup rows hold dates and folders worked out from the clock and home folder, so they
    // have to be rebuilt, not just announced.
    healthDidChange();
    Q_EMIT tuneUpChanged();
}

MacHealthPageModel::~MacHealthPageModel()
{
    leaveScreen();
}

QObject* MacHealthPageModel::healthObject() const
{
    return health_;
}

void MacHealthPageModel::setHealthObject(QObject* model)
{
    // The cast gives null for an object of another type, so passing one clears the model just as
    // passing null does.
    auto* health = qobject_cast<MacHealthModel*>(model);
    if (health == health_)
        return;
    // The old model may live on elsewhere; without this its signals would keep refreshing a page
    // that now shows another model.
    if (health_)
        health_->disconnect(this);
    health_ = health;
    connectHealth();
    Q_EMIT modelsChanged();
    healthDidChange();
    // A model that arrives while the page is already shown gets the same staleness check that
    // setShown makes. A hidden page leaves it until it is shown.
    if (shown_ && health_)
        health_->refreshIfStale(freshSeconds);
}

QObject* MacHealthPageModel::performanceObject() const
{
    return performance_;
}

void MacHealthPageModel::setPerformanceObject(QObject* model)
{
    auto* performance = qobject_cast<PerformanceViewModel*>(model);
    if (performance == performance_)
        return;
    if (performance_)
        performance_->disconnect(this);
    performance_ = performance;
    connectPerformance();
    Q_EMIT modelsChanged();
    Q_EMIT performanceChanged();
    // The old observation has to end first: comeOnScreen returns at once while observed_ is set,
    // so the new model would otherwise not be started. leaveScreen stops the old model through
    // observed_, as performance_ already points to the new one.
    if (shown_) {
        leaveScreen();
        comeOnScreen();
    }
}

QObject* MacHealthPageModel::tuneUpObject() const
{
    return tuneUp_;
}

void MacHealthPageModel::setTuneUpObject(QObject* model)
{
    auto* tuneUp = qobject_cast<TuneUpModel*>(model);
    if (tuneUp == tuneUp_)
        return;
    if (tuneUp_)
        tuneUp_->disconnect(this);
    tuneUp_ = tuneUp;
    connectTuneUp();
    Q_EMIT modelsChanged();
    Q_EMIT tuneUpChanged();
}

void MacHealthPageModel::setAppStoreEdition(bool appStore)
{
    if (appStoreEdition_ == appStore)
        return;
    appStoreEdition_ = appStore;
    Q_EMIT modelsChanged();
    // The edition decides whether Performance may be observed at all. Going off and on again
    // applies the new answer: the running observation stops, and a new one starts only if this
    // edition has the Performance route.
    if (shown_) {
        leaveScreen();
        comeOnScreen();
    }
}

void MacHealthPageModel::setShown(bool shown)
{
    // Setting the same value twice must not reach the start and stop calls below, nor emit a
    // signal.
    if (shown_ == shown)
        return;
    shown_ = shown;
    if (shown_) {
        if (health_)
            health_->refreshIfStale(freshSeconds);
        comeOnScreen();
    } else {
        leaveScreen();
    }
    Q_EMIT shownChanged();
}

void MacHealthPageModel::comeOnScreen()
{
    // A set observed_ means a start is still waiting for its stop, so a repeated call does
    // nothing. If the observed model was destroyed, the weak pointer is null again and a new start
    // is possible.
    if (observed_ || !performance_ || !observesPerformance())
        return;
    observed_ = performance_;
    observed_->startMonitoring();
}

void MacHealthPageModel::leaveScreen()
{
    if (observed_)
        observed_->stopMonitoring();
    // Clearing the pointer makes a second call harmless, which matters because the destructor
    // calls this whether or not the page was already hidden.
    observed_ = nullptr;
}

void MacHealthPageModel::connectHealth()
{
    if (!health_)
        return;
    // Four separate signals lead to the same full refresh, since the sentence, the counts and the
    // rows each draw on more than one of these values. With this page as the context object, the
    // connections end when either side is destroyed.
    const auto changed = [this] { healthDidChange(); };
    connect(health_, &MacHealthModel::securityChecksChanged, this, changed);
    connect(health_, &MacHealthModel::startupFindingsChanged, this, changed);
    connect(health_, &MacHealthModel::isCheckingChanged, this, changed);
    connect(health_, &MacHealthModel::lastCheckedAtChanged, this, changed);
}

void MacHealthPageModel::healthDidChange()
{
    // The rows come before the signal, so whoever reacts to healthChanged finds them in step with
    // the counts.
    refreshSummaryPieces();
    refreshLookRows();
    Q_EMIT healthChanged();
}

void MacHealthPageModel::connectPerformance()
{
    if (!performance_)
        return;
    // No value is cached for this card; the signal makes QML read the getters again, and they ask
    // the model afresh.
    const auto changed = [this] { Q_EMIT performanceChanged(); };
    connect(performance_, &PerformanceViewModel::snapshotChanged, this, changed);
    connect(performance_, &PerformanceViewModel::healthChanged, this, changed);
}

void MacHealthPageModel::connectTuneUp()
{
    if (!tuneUp_)
        return;
    const auto changed = [this] { Q_EMIT tuneUpChanged(); };
    connect(tuneUp_, &TuneUpModel::currentChanged, this, changed);
    connect(tuneUp_, &TuneUpModel::lastTunedAtChanged, this, changed);
}

bool MacHealthPageModel::showsStartup() const
{
    return !isLeftOut(AppRoute::backgroundItems, macHealthEdition(appStoreEdition_));
}

// The tune-up route alone decides for both cards.
bool MacHealthPageModel::showsCards() const
{
    return !isLeftOut(AppRoute::tuneUp, macHealthEdition(appStoreEdition_));
}

// Asked apart from showsCards, so an edition without the Performance route starts no monitoring.
bool MacHealthPageModel::observesPerformance() const
{
    return !isLeftOut(AppRoute::performance, macHealthEdition(appStoreEdition_));
}

bool MacHealthPageModel::isChecking() const
{
    return health_ && health_->isChecking();
}

// A valid time of the last check is what counts as having results. It is false without a model,
// and several methods below rely on that before they use health_.
bool MacHealthPageModel::hasResults() const
{
    return health_ && health_->lastCheckedAt().isValid();
}

int MacHealthPageModel::fixCount() const
{
    return health_ ? int(health_->checksNeedingFix().size()) : 0;
}

int MacHealthPageModel::lookCount() const
{
    return health_ ? int(health_->startupFindingsNeedingLook().size()) : 0;
}

int MacHealthPageModel::checklistPhase() const
{
    // A running check wins over earlier results, so a repeat check shows as checking although
    // hasResults is still true.
    if (isChecking())
        return int(ChecklistPhase::checking);
    if (!hasResults())
        return int(ChecklistPhase::idle);
    // Ticks for checks that read nothing would claim what no check showed.
    if (needCount() == 0 && readingExtent() == MacHealthReadingExtent::nothing)
        return int(ChecklistPhase::idle);
    return int(ChecklistPhase::done);
}

int MacHealthPageModel::checklistTicks() const
{
    // Without a model the full row count comes back, while checklistPhase says idle.
    if (!health_)
        return checklistTickCount(needCount(), MacHealthReadingExtent::everything, 0, 0);
    const QList<SecurityCheck>& checks = health_->securityChecks();
    const int goodChecks = int(std::count_if(checks.begin(), checks.end(), [](const SecurityCheck& check) {
        return check.state == HealthCheckState::good;
    }));
    const SettledCounts settled = settledCounts();
    // Good checks and signed startup items count as read and fine; the total also takes in unread
    // items and those needing a look. With 6 checks, 4 of them good, and one signed, one unread
    // and one suspicious startup item, 5 of 9 readings are fine.
    const int readings = int(checks.size()) + settled.signed_ + settled.unread + lookCount();
    return checklistTickCount(needCount(), readingExtent(), goodChecks + settled.signed_, readings);
}

int MacHealthPageModel::unreadCheckCount() const
{
    if (!health_)
        return 0;
    const QList<SecurityCheck>& checks = health_->securityChecks();
    return int(std::count_if(checks.begin(), checks.end(),
                             [](const SecurityCheck& check) { return check.state == HealthCheckState::unknown; }));
}

MacHealthReadingExtent MacHealthPageModel::readingExtent() const
{
    // The extent is the model's own verdict, not recounted here; without a model it falls back to
    // everything.
    return health_ ? health_->verdict().extent : MacHealthReadingExtent::everything;
}

void MacHealthPageModel::refreshSummaryPieces()
{
    QList<ValueRowsModel::Row> pieces;
    // The values in a row stand in the order of SummaryPieceRole, text then style, so a new role
    // must be added at the same place in both.
    for (const MacHealthSentencePiece& piece : macHealthSummaryPieces(hasResults(), needCount(), readingExtent()))
        pieces.append({piece.text, int(macHealthPieceStyle(piece.style))});
    summaryPieces_->setRows(std::move(pieces));
}

MacHealthPill MacHealthPageModel::securityPill() const
{
    // An empty text marks the time before the first result. Past this line health_ is not null,
    // because hasResults is false without a model.
    if (!hasResults())
        return {QString(), true};
    return macHealthSecurityPill(fixCount(), unreadCheckCount(), int(health_->securityChecks().size()));
}

MacHealthPill MacHealthPageModel::startupPill() const
{
    if (!hasResults())
        return {QString(), true};
    return macHealthStartupPill(lookCount(), settledCounts().unread, int(health_->startupFindings().size()));
}

QString MacHealthPageModel::startupCountText() const
{
    return health_ ? macHealthStartupCountText(int(health_->startupFindings().size())) : QString();
}

QString MacHealthPageModel::startupEmptyText() const
{
    if (health_ && !health_->startupFindings().isEmpty())
        return {};
    // Login items may still start: this card holds the background helpers alone.
    return isChecking() ? QStringLiteral("Looking at the helpers that start with your Mac…")
                        : QStringLiteral("No background helper starts with your Mac.");
}

void MacHealthPageModel::refreshLookRows()
{
    QList<ValueRowsModel::Row> rows;
    if (health_) {
        // The time is read once, so every row is dated against the same moment.
        const QDateTime now = environment_.clock->now();
        for (const StartupFinding& finding : health_->startupFindingsNeedingLook()) {
            const MacHealthStartupDetail detail = macHealthStartupDetail(finding, now, environment_.homePath);
            // The order follows LookRowRole: id, name, lead, folder.
            rows.append({finding.id(), finding.record.displayName, detail.lead, detail.folder});
        }
    }
    lookRows_->setRows(std::move(rows));
}

// The one place that picks out the findings needing no look, so that the counts, the badge and the
// signer list describe the same items. A null model gives an empty list.
static QList<StartupFinding> macHealthSettledFindings(const MacHealthModel* health)
{
    QList<StartupFinding> settled;
    if (!health)
        return settled;
    for (const StartupFinding& finding : health->startupFindings()) {
        if (!finding.needsLook())
            settled.append(finding);
    }
    return settled;
}

MacHealthPageModel::SettledCounts MacHealthPageModel::settledCounts() const
{
    SettledCounts counts;
    for (const StartupFinding& finding : macHealthSettledFindings(health_)) {
        // Just the kind unknown counts as unread; every other kind that needs no look adds to
        // signed_.
        if (finding.signature.kind == StartupFinding::Signature::Kind::unknown)
            ++counts.unread;
        else
            ++counts.signed_;
    }
    return counts;
}

bool MacHealthPageModel::hasSettled() const
{
    return !macHealthSettledFindings(health_).isEmpty();
}

QString MacHealthPageModel::settledCountText() const
{
    const SettledCounts counts = settledCounts();
    return macHealthSettledCountText(counts.signed_, counts.unread);
}

QString MacHealthPageModel::settledState() const
{
    // One readable signature is enough: 1 signed and 5 unread give "good". With no settled items
    // at all the answer is "unknown".
    return settledCounts().signed_ > 0 ? QStringLiteral("good") : QStringLiteral("unknown");
}

QString MacHealthPageModel::signerList() const
{
    return macHealthSignerList(macHealthSettledFindings(health_));
}

MacHealthPill MacHealthPageModel::performancePill() const
{
    // Without a model the pill says "Excellent"; hasSnapshot is then false, which tells this apart
    // from a measured result.
    return macHealthPerformancePill(performance_ ? performance_->health() : PerformanceHealth::excellent);
}

bool MacHealthPageModel::hasSnapshot() const
{
    return performance_ && performance_->hasSnapshot();
}

QString MacHealthPageModel::cpuText() const
{
    // hasSnapshot covers both a missing model and a model without a snapshot, and has to be asked
    // before the snapshot is dereferenced, here and in the two methods below.
    return hasSnapshot() ? macHealthCPUText(performance_->snapshot()->averageCPUPercent) : QString();
}

QString MacHealthPageModel::memoryPressureText() const
{
    return hasSnapshot() ? macHealthMemoryPressureWord(performance_->snapshot()->memoryPressure) : QString();
}

QString MacHealthPageModel::topAppLine() const
{
    return hasSnapshot() ? macHealthTopAppLine(*performance_->snapshot()) : QString();
}

QString MacHealthPageModel::lastTuneUpText() const
{
    std::optional<QDateTime> last;
    // No model and an invalid date both leave this empty, which the text function words as "never
    // run".
    if (tuneUp_ && tuneUp_->lastTunedAt().isValid())
        last = tuneUp_->lastTunedAt();
    return macHealthLastTuneUpText(last, environment_.clock->now(), environment_.zone);
}

QString MacHealthPageModel::tuneUpStatusText() const
{
    std::optional<QString> running;
    if (tuneUp_ && tuneUp_->current())
        running = title(*tuneUp_->current());
    return macHealthTuneUpStatusText(running);
}

QString MacHealthPageModel::settingsButtonTitle(const QString& kind) const
{
    // An unrecognised kind and a known kind without a link both end in an empty title.
    const std::optional<SecurityCheckKind> known = securityCheckKindFromString(kind);
    if (!known)
        return {};
    const std::optional<MacHealthSettingsLink> link = macHealthSettingsLink(*known);
    return link ? link->title : QString();
}

void MacHealthPageModel::openSettings(const QString& kind) const
{
    const std::optional<SecurityCheckKind> known = securityCheckKindFromString(kind);
    if (!known)
        return;
    // Uses the same lookup as settingsButtonTitle, so a kind with an empty title opens nothing.
    if (const std::optional<MacHealthSettingsLink> link = macHealthSettingsLink(*known))
        environment_.openUrl(link->url);
}

QString MacHealthPageModel::stateBadgeLabel(const QString& state) const
{
    // A misspelt state is labelled like "unknown" instead of leaving the badge without a spoken
    // text.
    return macHealthStateBadgeLabel(macHealthStateFromName(state).value_or(HealthCheckState::unknown));
}

void MacHealthPageModel::checkAgain()
{
    if (health_ && !health_->isChecking())
        health_->runFullCheck();
}

} // namespace corvane
