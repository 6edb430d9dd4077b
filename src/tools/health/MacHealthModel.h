#pragma once

#include "platform/foundation/DistributionEdition.h"
#include "tools/health/MacHealthVerdict.h"
#include "tools/health/SecurityCheck.h"
#include "tools/health/StartupFinding.h"
#include "tools/lifecycle/RemovedPaths.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QFuture>
#include <QList>
#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

template <typename T>
class QPromise;
QT_FORWARD_DECLARE_CLASS(QThreadPool)

namespace corvane {

class Clock;
class SecurityCheckListModel;
class StartupFindingListModel;

// The latest security checkup and startup audit for the whole application, and when they last
// ran. One per application, GUI thread; nothing is kept across launches.
class MacHealthModel : public QObject {
    Q_OBJECT
    // One row per protection, each "Checking…" until the first check has read it.
    Q_PROPERTY(QAbstractItemModel* securityChecks READ securityCheckRows CONSTANT)
    Q_PROPERTY(QAbstractItemModel* startupFindings READ startupFindingRows CONSTANT)
    Q_PROPERTY(bool isChecking READ isChecking NOTIFY isCheckingChanged)
    Q_PROPERTY(QDateTime lastCheckedAt READ lastCheckedAt NOTIFY lastCheckedAtChanged)

public:
    // The two pieces of work of a check. Each blocks the pool thread it is run on and is run on
    // a copy of the function, at the same time as the other.
    struct Services {
        // The six readings; `now` is when this work begins.
        std::function<QList<SecurityCheck>(const QDateTime& now)> security;
        // The findings in audit order.
        std::function<QList<StartupFinding>()> startup;

        // The checkup of this host and the audit of the current user's startup items.
        static Services standard();
    };

    // The standard services in the direct edition, timed by the system clock.
    explicit MacHealthModel(QObject* parent = nullptr);
    // The edition says whether the startup items may be audited at all. `clock` must outlive
    // the model.
    MacHealthModel(Services services, DistributionEdition edition, Clock& clock, QObject* parent = nullptr);
    ~MacHealthModel() override;

    QAbstractItemModel* securityCheckRows() const;
    QAbstractItemModel* startupFindingRows() const;

    const QList<SecurityCheck>& securityChecks() const { return securityChecks_; }
    const QList<StartupFinding>& startupFindings() const { return startupFindings_; }
    bool isChecking() const { return isChecking_; }
    QDateTime lastCheckedAt() const { return lastCheckedAt_; }

    // The checks in state needsFix, in their order.
    QList<SecurityCheck> checksNeedingFix() const;
    // The findings whose program is unsigned or missing; after the audit's sort, the first ones.
    QList<StartupFinding> startupFindingsNeedingLook() const;
    // The last check as a whole, as every place that judges it says it.
    MacHealthVerdict verdict() const;
    // One line per check that needs a fix, then one per finding that needs a look.
    QStringList attentionLines() const;

    // Runs the full check unless the last one is younger than the age (one dated in the future
    // counts as young); finishes when the check it ran or joined has published.
    QFuture<void> refreshIfStale(double maximumAgeSeconds);
    // Runs the checkup and the audit side by side and publishes the checks as soon as they
    // are in, then the findings with the time of the check. While a check runs, no second one
    // starts: the caller is handed that check's end instead. Cancelling the returned future
    // stops nothing.
    QFuture<void> runFullCheck();

    // Lets go of the findings whose file (a property list, a unit) another tool removed, by the
    // file's path bytes or a folder that held it, so the audit neither lists nor counts what no
    // longer starts; no check runs and the time of the last one stays. A check running meanwhile
    // may have read the file before it went, so its findings are let go of the same way.
    void forgetRemoved(const RemovedPaths& removed);

Q_SIGNALS:
    void securityChecksChanged();
    // At the end of a check always together with lastCheckedAtChanged, after both have their new
    // values; alone when findings were let go of for what another tool removed.
    void startupFindingsChanged();
    void isCheckingChanged();
    void lastCheckedAtChanged();

private:
    void startCheck();
    // Runs `work` on the model's own threads and hands its value to `done` on the GUI thread,
    // unless the model is gone by then.
    template <typename T>
    void runOffGuiThread(std::function<T()> work, std::function<void(T)> done);
    void securityEnded(QList<SecurityCheck> checks);
    void auditEnded(QList<StartupFinding> findings);
    void publishFindings(QList<StartupFinding> findings);
    void endIfBothEnded();
    void setChecking(bool checking);

    Services services_;
    bool auditsStartupItems_ = true;
    Clock& clock_;
    SecurityCheckListModel* securityCheckRows_;
    StartupFindingListModel* startupFindingRows_;
    QList<SecurityCheck> securityChecks_;
    QList<StartupFinding> startupFindings_;
    bool isChecking_ = false;
    QDateTime lastCheckedAt_;

    // The running check: which work has ended, and the audit's findings while they wait for
    // the checks.
    bool securityEnded_ = false;
    bool auditEnded_ = false;
    std::optional<QList<StartupFinding>> waitingFindings_;
    // What other tools removed since the running check began.
    RemovedPaths removedDuringCheck_;
    // One per caller, so that one caller cancelling its future touches no other.
    QList<std::shared_ptr<QPromise<void>>> waiters_;
    // Its own two threads, so the checkup and the audit run side by side whatever else holds
    // the shared pool, and however few processors there are. Last, so that it is ended first.
    std::unique_ptr<QThreadPool> workers_;
};

} // namespace corvane
