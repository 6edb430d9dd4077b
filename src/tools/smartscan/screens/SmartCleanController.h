#pragma once

#include "cleanup/execution/CleanupExecutionResult.h"
#include "tools/smartscan/SmartCleanFixOutcome.h"
#include "tools/smartscan/screens/SmartCleanConfirmation.h"
#include "tools/smartscan/screens/SmartCleanProgress.h"
#include "ui/remove/LFQuitOutcome.h"
#include "ui/remove/LFRemovalMethod.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace corvane {

class SmartScanViewModel;

// The clean of the Smart Scan page, from the confirmation of a reviewed plan to the hand-over
// of its outcome to the view model. It lives as long as the window, so a clean goes on, and
// its progress still shows, while the user is on another page. GUI thread.
class SmartCleanController : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool hasCleanToConfirm READ hasCleanToConfirm NOTIFY cleanToConfirmChanged)
    Q_PROPERTY(bool isCleaning READ isCleaning NOTIFY cleaningChanged)
    Q_PROPERTY(qint64 cleaningTotalBytes READ cleaningTotalBytes NOTIFY cleaningChanged)
    Q_PROPERTY(qint64 cleaningFreedBytes READ cleaningFreedBytes NOTIFY cleaningChanged)
    Q_PROPERTY(QString cleaningStep READ cleaningStep NOTIFY cleaningChanged)
    Q_PROPERTY(double cleaningFraction READ cleaningFraction NOTIFY cleaningChanged)
    Q_PROPERTY(bool cleaningIsFixing READ cleaningIsFixing NOTIFY cleaningChanged)

public:
    // The tune-up quick fixes the clean runs last: how many of the Smart Scan ones can run now,
    // running them, the future finishing when the run ends, and what each fix of that run came
    // to, asked once it has ended.
    struct QuickFixes {
        std::function<qsizetype()> runnableCount;
        std::function<QFuture<void>()> run;
        std::function<QList<SmartCleanFixOutcome>()> outcomes;
    };

    // What the developer-cache step ends with: the verified cleanup's result or a sentence.
    struct DeveloperOutcome {
        std::optional<CleanupExecutionResult> cleanup;
        std::optional<QString> failure;
    };
    // Removes the confirmation's developer caches; `addFreedBytes` takes what folder cleans
    // freed as they end.
    using DeveloperStep = std::function<QFuture<DeveloperOutcome>(const SmartCleanConfirmation& confirmation,
                                                                  const std::function<void(qint64)>& addFreedBytes)>;

    struct Environment {
        QuickFixes quickFixes; // none until the tune-up fixes are at hand
        // None until the developer cleanup is at hand: ticked developer caches then end the
        // clean with "Developer caches couldn’t be prepared.", never silently.
        DeveloperStep developerStep;
        std::function<void(const QList<QUrl>&)> reopenApplications; // LFAppQuitter's, without activation
    };

    SmartCleanController(SmartScanViewModel& viewModel, Environment environment, QObject* parent = nullptr);

    static QString developerPreparationFailure(); // "Developer caches couldn’t be prepared."

    const std::optional<SmartCleanConfirmation>& cleanToConfirm() const { return cleanToConfirm_; }
    bool hasCleanToConfirm() const { return cleanToConfirm_.has_value(); }
    const std::optional<SmartCleanProgress>& cleaning() const { return cleaning_; }
    bool isCleaning() const { return cleaning_.has_value(); }
    qint64 cleaningTotalBytes() const { return cleaning_ ? cleaning_->totalBytes : 0; }
    qint64 cleaningFreedBytes() const { return cleaning_ ? cleaning_->freedBytes : 0; }
    QString cleaningStep() const { return cleaning_ ? cleaning_->step : QString(); }
    double cleaningFraction() const { return cleaning_ ? cleaning_->fraction : 0; }
    bool cleaningIsFixing() const { return cleaning_ && cleaning_->isFixing; }
    const QList<QUrl>& reopenAfterClean() const { return reopenAfterClean_; }

    // The page is shown anew: no confirmation is pending. A clean under way goes on.
    Q_INVOKABLE void pageShown();
    // The desk's clean button: a confirmation of the reviewed plan, or nothing when nothing is
    // ticked that a clean removes.
    Q_INVOKABLE void prepareCleanConfirmation();
    // Closing the dialog drops the confirmation and nothing else.
    Q_INVOKABLE void cancelConfirmation();
    // The dialog's answers; a second answer to the same dialog does nothing.
    void confirmQuitting(LFRemovalMethod method, const LFQuitOutcome& outcome);
    void confirmClean(LFRemovalMethod method);

    // Starts the run and returns at once.
    void startClean(SmartCleanConfirmation confirmation, bool permanently, QStringList closedOwners,
                    QList<QUrl> reopenURLs);

Q_SIGNALS:
    void cleanToConfirmChanged();
    void cleaningChanged();

private:
    struct Run;

    void runJunk(const std::shared_ptr<Run>& run);
    void runTrash(const std::shared_ptr<Run>& run);
    void runDeveloperCaches(const std::shared_ptr<Run>& run);
    void finishClean(const std::shared_ptr<Run>& run, DeveloperOutcome outcome);
    void complete(const DeveloperOutcome& outcome, const QList<SmartCleanFixOutcome>& quickFixes = {});
    void advance(Run& run, const QString& step);
    void addFreedBytes(qint64 bytes);
    void setCleaning(std::optional<SmartCleanProgress> cleaning);
    void setCleanToConfirm(std::optional<SmartCleanConfirmation> confirmation);
    qsizetype runnableQuickFixCount() const;

    SmartScanViewModel& viewModel_;
    Environment environment_;
    std::optional<SmartCleanConfirmation> cleanToConfirm_;
    std::optional<SmartCleanProgress> cleaning_;
    QList<QUrl> reopenAfterClean_;
};

} // namespace corvane
