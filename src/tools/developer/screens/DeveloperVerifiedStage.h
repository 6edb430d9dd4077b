#pragma once

#include "cleanup/recovery/CleanupReceiptRecord.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace corvane {

class CleanupPlanViewModel;
class ProductionCleanupExecutionViewModel;
struct AuthorizedScanRoot;

// The verified cleanup of a Developer Files clean: loads the plan of the rules, prepares and
// stages it, then deletes. GUI thread.
class DeveloperVerifiedStage {
public:
    struct Ending {
        // What the cleanup did, also when it failed part way.
        std::optional<CleanupReceiptRecord> receipt;
        // Why it did not end as it should; none when it did, or when it was cancelled.
        std::optional<QString> failure;
    };
    struct Calls {
        std::function<bool()> cancelled; // checked between the steps, never after deleting began
        std::function<void()> deleting; // the cleanup starts deleting
        std::function<void(Ending)> ended; // exactly once, unless the stage goes first
    };

    static QString nothingToClean()
    {
        return QStringLiteral(
            "Nothing could be cleaned. The files may have changed since the scan; start over and "
            "scan again.");
    }
    static QString notPrepared() { return QStringLiteral("The cleanup could not be prepared."); }
    static QString stoppedEarly() { return QStringLiteral("The cleanup stopped before it finished."); }

    virtual ~DeveloperVerifiedStage() = default;
    virtual void run(const QList<AuthorizedScanRoot>& roots, const QSet<QString>& excludedPrefixes,
                     const QSet<QString>& rules, Calls calls) = 0;
    // "Stop after this file": the cleanup running ends after its current item.
    virtual void requestStopAfterCurrentFile() = 0;
};

// The stage over the window's cleanup plan and execution view models.
class ViewModelVerifiedStage final : public QObject, public DeveloperVerifiedStage {
    Q_OBJECT

public:
    ViewModelVerifiedStage(CleanupPlanViewModel* plan, ProductionCleanupExecutionViewModel* execution,
                           QObject* parent = nullptr);

    void run(const QList<AuthorizedScanRoot>& roots, const QSet<QString>& excludedPrefixes, const QSet<QString>& rules,
             Calls calls) override;
    void requestStopAfterCurrentFile() override;

private:
    void prepare(const QList<AuthorizedScanRoot>& roots, const Calls& calls);
    void stage(const Calls& calls);
    void confirm(const Calls& calls);

    QPointer<CleanupPlanViewModel> plan_;
    QPointer<ProductionCleanupExecutionViewModel> execution_;
};

} // namespace corvane
