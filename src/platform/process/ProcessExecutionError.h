/*
 * Declares an error that is one of three cases with the data for it, created only through the
 * static factories because the constructor is private.
 */
#pragma once

#include "platform/foundation/AppError.h"

#include <QString>

#include <cstdint>

namespace corvane {

// Why a command that did start was not accepted.
class ProcessExecutionError final : public AppError {
public:
    // A new case also needs a factory and a branch in description().
    enum class Case { failed, timedOut, outputLimitExceeded };

    static ProcessExecutionError failed(std::int32_t terminationStatus, QString message);
    static ProcessExecutionError timedOut();
    static ProcessExecutionError outputLimitExceeded();

    Case errorCase() const { return case_; }
    // Meaningful for `failed` only.
    std::int32_t terminationStatus() const { return terminationStatus_; }
    // May be empty for a failed command; description() then falls back to the status.
    QString message() const { return message_; }

    QString description() const override;

private:
    ProcessExecutionError(Case errorCase, std::int32_t terminationStatus, QString message);

    Case case_;
    std::int32_t terminationStatus_;
    QString message_;
};

} // namespace corvane
