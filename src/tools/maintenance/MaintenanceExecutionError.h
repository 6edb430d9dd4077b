#pragma once

#include "platform/foundation/AppError.h"
#include "platform/ipc/MaintenanceHelperProtocol.h"

#include <QString>
#include <QStringList>

namespace corvane {

// Why a request to the maintenance helper brought no success.
class MaintenanceExecutionError final : public AppError {
public:
    enum class Case {
        helperConnectionFailed,
        commandFailed,
        backgroundItemRemovalFailed,
        helperTimedOut,
        incompatibleHelper
    };

    static MaintenanceExecutionError helperConnectionFailed(QString message);
    // The helper answered the request with a failure; `message` is its text, possibly empty.
    static MaintenanceExecutionError commandFailed(MaintenanceRequest request, QString message);
    // `removedBefore`: the tokens of the items the helper removed before it stopped.
    static MaintenanceExecutionError backgroundItemRemovalFailed(QString message, QStringList removedBefore = {});
    static MaintenanceExecutionError helperTimedOut();
    static MaintenanceExecutionError incompatibleHelper();

    Case errorCase() const { return case_; }
    QString message() const { return message_; }
    // The request a `commandFailed` names.
    MaintenanceRequest request() const { return request_; }
    // The background items a failed removal took away all the same, by their tokens.
    const QStringList& removedBefore() const { return removedBefore_; }

    QString description() const override;

    bool operator==(const MaintenanceExecutionError& other) const
    {
        return case_ == other.case_ && request_ == other.request_ && message_ == other.message_
            && removedBefore_ == other.removedBefore_;
    }

private:
    MaintenanceExecutionError(Case errorCase, MaintenanceRequest request, QString message);

    Case case_;
    MaintenanceRequest request_;
    QString message_;
    QStringList removedBefore_;
};

} // namespace corvane
