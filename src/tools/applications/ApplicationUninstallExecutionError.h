#pragma once

#include "platform/foundation/AppError.h"

#include <QString>

#include <cstdint>
#include <utility>

namespace corvane {

// Why a removal run failed or an item was left in place.
class ApplicationUninstallExecutionError final : public AppError {
public:
    enum class Case : std::uint8_t {
        stillRunning, // carries the application's display name
        moveRefused, // carries the administrator move's first error line, or nothing
        administratorPromptUnavailable, // carries why the prompt could not start, or nothing
        invalidPlan,
        changedItem,
        crossVolumeMove,
        persistenceFailure,
        passwordNotGiven,
    };

    // The three cases with a text keep it; the others drop any text given, so two errors of
    // such a case are always equal.
    explicit ApplicationUninstallExecutionError(Case errorCase, QString payload = {});

    static ApplicationUninstallExecutionError stillRunning(QString applicationName)
    {
        return ApplicationUninstallExecutionError(Case::stillRunning, std::move(applicationName));
    }
    static ApplicationUninstallExecutionError moveRefused(QString detail)
    {
        return ApplicationUninstallExecutionError(Case::moveRefused, std::move(detail));
    }
    static ApplicationUninstallExecutionError administratorPromptUnavailable(QString detail)
    {
        return ApplicationUninstallExecutionError(Case::administratorPromptUnavailable, std::move(detail));
    }

    Case errorCase() const { return case_; }
    const QString& payload() const { return payload_; }
    QString description() const override;

    bool operator==(const ApplicationUninstallExecutionError& other) const
    {
        return case_ == other.case_ && payload_ == other.payload_;
    }

private:
    Case case_;
    QString payload_;
};

} // namespace corvane
