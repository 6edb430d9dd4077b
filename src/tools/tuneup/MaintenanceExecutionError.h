#pragma once

#include "platform/foundation/AppError.h"
#include "platform/ipc/MaintenanceHelperProtocol.h"

#include <QString>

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
    static MaintenanceExecutionError backgroundItemRemovalFailed(QString message);
    static MaintenanceExecutionError helperTimedOut();
    static MaintenanceExecutionError incompatibleHelper();

    Case errorCase() const { return case_; }
    QString message() const { return message_; }
    // The request a `commandFailed` names.
    MaintenanceRequest request() const { return request_; }

    QString description() const override;

    bool operator==(const MaintenanceExecutionError& other) const
    {
        return case_ == other.case_ && request_ == other.request_ && message_ == other.message_;
    }

private:
    MaintenanceExecutionError(Case errorCase, MaintenanceRequest request, QString message);

    Case case_;
    MaintenanceRequest request_;
    QString message_;
};

} // namespace corvane
