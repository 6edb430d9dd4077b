/*
 * Runs the security checkup and the startup audit on two worker threads and publishes their
 * results on the GUI thread. runFullCheck registers a waiter and starts a check unless one is
 * running; the results come back through securityEnded and auditEnded in either order. Findings
 * that arrive first are held, so the checks are published before them. Once both parts have ended,
 * endIfBothEnded clears the running state and lets the waiters go. The jobs work on copies of the
 * service functions and touch no member, so the state needs no lock.
 */
#include "tools/health/MacHealthModel.h"

#include "navigation/EditionRoutes.h"
#include "platform/concurrency/Clock.h"
#include "platform/concurrency/GuiThread.h"
#include "tools/health/SecurityCheckListModel.h"
#include "tools/health/SecurityCheckupService.h"
#include "tools/health/StartupAuditService.h"
#include "tools/health/StartupFindingListModel.h"

#include <QPointer>
#include <QPromise>
#include <QThread>
#include <QThreadPool>

#include <exception>
#include <utility>

namespace corvane {

namespace {

QList<SecurityCheck> healthChecksBeingRead()
{
    QList<SecurityCheck> checks;
    for (const SecurityCheckKind kind : allSecurityCheckKinds)
        checks.append({kind, HealthCheckState::checking, QStringLiteral("Checking…")});
    return checks;
}

QString healthAttentionLine(SecurityCheckKind kind)
{
    // There is no default case, so compilers can warn about a kind that is not listed. Such a kind
    // would get the update line below.
    switch (kind) {
    case SecurityCheckKind::firewall:
        return QStringLiteral("Firewall is off");
    case SecurityCheckKind::fileVault:
        return QStringLiteral("FileVault is off");
    case SecurityCheckKind::gatekeeper:
        return QStringLiteral("Gatekeeper is off");
    case SecurityCheckKind::systemIntegrity:
        return QStringLiteral("System Integrity Protection is off");
    case SecurityCheckKind::xprotect:
        return QStringLiteral("Malware protection is out of date");
    case SecurityCheckKind::macOSUpdates:
        break;
    }
    return QStringLiteral("A macOS update is waiting");
}

// Keeps the order and only ever drops entries, so forgetRemoved can compare sizes to learn whether
// anything went.
QList<StartupFinding> findingsNotRemoved(const QList<StartupFinding>& findings, const RemovedPaths& removed)
{
    QList<StartupFinding> kept;
    kept.reserve(findings.size());
    for (const StartupFinding& finding : findings) {
        if (!removed.covers(finding.id()))
            kept.append(finding);
    }
    return kept;
}

} // namespace

MacHealthModel::Services MacHealthModel::Services::standard()
{
    // Each service lives inside its function, so it stays alive as long as a copy of that function
    // does.
    return {[checkup = SecurityCheckupService()](const QDateTime& now) { return checkup.run(now); },
            [audit = StartupAuditService()] { return audit.run(); }};
}

MacHealthModel::MacHealthModel(QObject* parent)
    : MacHealthModel(Services::standard(), DistributionEdition::direct, Clock::system(), parent)
{
}

MacHealthModel::MacHealthModel(Services services, DistributionEdition edition, Clock& clock, QObject* parent)
    : QObject(parent)
    , services_(std::move(services))
    , auditsStartupItems_(!isLeftOut(AppRoute::backgroundItems, edition))
    , clock_(clock)
    , securityCheckRows_(new SecurityCheckListModel(this))
    , startupFindingRows_(new StartupFindingListModel(this))
    , securityChecks_(healthChecksBeingRead())
    , workers_(std::make_unique<QThreadPool>())
{
    // Gives views their rows from the start. Construction itself starts no check.
    securityCheckRows_->setRows(securityChecks_);
    workers_->setMaxThreadCount(2);
    // Work the user did not ask for yields to what the user waits on.
    workers_->setThreadPriority(QThread::LowPriority);
}

// The thread pool is destroyed right after this body and waits for its jobs, so destruction can
// block until a running service returns.
MacHealthModel::~MacHealthModel()
{
    // Callers still waiting for a check are let go rather than left hanging.
    for (const std::shared_ptr<QPromise<void>>& waiter : std::as_const(waiters_))
        waiter->finish();
}

QAbstractItemModel* MacHealthModel::securityCheckRows() const
{
    return securityCheckRows_;
}

QAbstractItemModel* MacHealthModel::startupFindingRows() const
{
    return startupFindingRows_;
}

QList<SecurityCheck> MacHealthModel::checksNeedingFix() const
{
    QList<SecurityCheck> checks;
    for (const SecurityCheck& check : securityChecks_) {
        if (check.state == HealthCheckState::needsFix)
            checks.append(check);
    }
    return checks;
}

QList<StartupFinding> MacHealthModel::startupFindingsNeedingLook() const
{
    QList<StartupFinding> findings;
    for (const StartupFinding& finding : startupFindings_) {
        if (finding.needsLook())
            findings.append(finding);
    }
    return findings;
}

MacHealthVerdict MacHealthModel::verdict() const
{
    // The time is set when findings are published, so the first check counts as a result only from
    // then on. In later checks, new protections can stand beside the previous findings for a
    // while.
    return macHealthVerdict(lastCheckedAt_.isValid(), securityChecks_, startupFindings_);
}

QStringList MacHealthModel::attentionLines() const
{
    QStringList lines;
    for (const SecurityCheck& check : checksNeedingFix())
        lines.append(healthAttentionLine(check.kind));
    for (const StartupFinding& finding : startupFindingsNeedingLook()) {
        lines.append(finding.record.displayName + QStringLiteral(" starts with your Mac (")
                     + finding.signature.label().toLower() + QLatin1Char(')'));
    }
    return lines;
}

QFuture<void> MacHealthModel::refreshIfStale(double maximumAgeSeconds)
{
    if (lastCheckedAt_.isValid()) {
        const double ageSeconds = double(lastCheckedAt_.msecsTo(clock_.now())) / 1000.0;
        // With a maximum of 300 seconds, an age of 299.5 returns at once and an age of exactly 300
        // starts or joins a check.
        if (ageSeconds < maximumAgeSeconds)
            return QtFuture::makeReadyFuture();
    }
    return runFullCheck();
}

QFuture<void> MacHealthModel::runFullCheck()
{
    auto waiter = std::make_shared<QPromise<void>>();
    waiter->start();
    // Taken before the promise is moved into the list, as the local pointer is null afterwards.
    QFuture<void> end = waiter->future();
    waiters_.append(std::move(waiter));
    if (!isChecking_)
        startCheck();
    return end;
}

void MacHealthModel::forgetRemoved(const RemovedPaths& removed)
{
    if (removed.isEmpty())
        return;
    // Noted before the early return below: the running audit may list a file that no finding shown
    // now has.
    if (isChecking_)
        removedDuringCheck_.add(removed);
    QList<StartupFinding> kept = findingsNotRemoved(startupFindings_, removed);
    if (kept.size() == startupFindings_.size())
        return;
    startupFindings_ = std::move(kept);
    startupFindingRows_->setRows(startupFindings_);
    Q_EMIT startupFindingsChanged();
}

template <typename T>
void MacHealthModel::runOffGuiThread(std::function<T()> work, std::function<void(T)> done)
{
    // The pointer is tested on the GUI thread, where the model lives, so the model cannot go
    // between the test and the call to done. The work must handle its own exceptions, since a pool
    // job must not throw.
    workers_->start([self = QPointer<MacHealthModel>(this), work = std::move(work), done = std::move(done)] {
        // Held by a shared pointer, so copying the callback does not copy the value.
        auto value = std::make_shared<T>(work());
        runOnGuiThread([self, done, value] {
            if (self)
                done(std::move(*value));
        });
    });
}

void MacHealthModel::startCheck()
{
    setChecking(true);
    // Reset before either job is sent, so nothing left from the previous check counts as the end
    // of this one.
    securityEnded_ = false;
    auditEnded_ = false;
    waitingFindings_.reset();
    removedDuringCheck_ = {};
    // Neither service is meant to throw; should one, its part reads as unreadable or empty, so
    // the check still ends and publishes.
    runOffGuiThread<QList<SecurityCheck>>(
        [security = services_.security, now = clock_.now()] {
            try {
                return security(now);
            } catch (const std::exception&) {
                QList<SecurityCheck> unreadable;
                // Every kind gets an entry, so the list keeps its rows and the verdict counts them
                // as unread.
                for (const SecurityCheckKind kind : allSecurityCheckKinds)
                    unreadable.append(SecurityCheck::unreadable(kind));
                return unreadable;
            }
        },
        [this](QList<SecurityCheck> checks) { securityEnded(std::move(checks)); });
    runOffGuiThread<QList<StartupFinding>>(
        [startup = services_.startup] {
            try {
                return startup();
            } catch (const std::exception&) {
                return QList<StartupFinding>();
            }
        },
        [this](QList<StartupFinding> findings) { auditEnded(std::move(findings)); });
}

// publishFindings also sets the time of the check, so it is called even where the audit is left
// out. If the audit has not ended yet, auditEnded makes that call instead.
void MacHealthModel::securityEnded(QList<SecurityCheck> checks)
{
    securityEnded_ = true;
    securityChecks_ = std::move(checks);
    securityCheckRows_->setRows(securityChecks_);
    Q_EMIT securityChecksChanged();
    // An edition without the Startup Items tool shows no findings, whatever the audit finds.
    if (!auditsStartupItems_)
        publishFindings({});
    else if (waitingFindings_)
        publishFindings(*std::exchange(waitingFindings_, std::nullopt));
    endIfBothEnded();
}

void MacHealthModel::auditEnded(QList<StartupFinding> findings)
{
    // Set even when the findings are dropped for the edition, because the check ends only after
    // both flags are set.
    auditEnded_ = true;
    if (auditsStartupItems_) {
        if (securityEnded_)
            publishFindings(std::move(findings));
        else
            waitingFindings_ = std::move(findings);
    }
    endIfBothEnded();
}

void MacHealthModel::publishFindings(QList<StartupFinding> findings)
{
    startupFindings_ =
        removedDuringCheck_.isEmpty() ? std::move(findings) : findingsNotRemoved(findings, removedDuringCheck_);
    startupFindingRows_->setRows(startupFindings_);
    // The age that refreshIfStale measures starts here, at publication, not when the check began.
    lastCheckedAt_ = clock_.now();
    Q_EMIT startupFindingsChanged();
    Q_EMIT lastCheckedAtChanged();
}

void MacHealthModel::endIfBothEnded()
{
    // Called after each part; the first call returns here and the second ends the check.
    if (!securityEnded_ || !auditEnded_)
        return;
    // Must come before the waiters finish: while the flag is still set, runFullCheck would add a
    // waiter without starting a check to end it.
    setChecking(false);
    removedDuringCheck_ = {};
    // Taken first: a caller let go here may start the next check at once.
    const QList<std::shared_ptr<QPromise<void>>> waiters = std::exchange(waiters_, {});
    for (const std::shared_ptr<QPromise<void>>& waiter : waiters)
        waiter->finish();
}

void MacHealthModel::setChecking(bool checking)
{
    if (isChecking_ == checking)
        return;
    isChecking_ = checking;
    Q_EMIT isCheckingChanged();
}

} // namespace corvane
