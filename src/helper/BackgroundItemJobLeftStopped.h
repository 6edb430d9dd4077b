#pragma once

#include "platform/foundation/AppError.h"

#include <QString>

#include <exception>

namespace corvane {

// A refused removal whose stopped job could not be had again from the very bytes that were
// checked: the refusal's own sentence, then that the job stays stopped and why.
class BackgroundItemJobLeftStopped final : public AppError {
public:
    enum class Reason {
        // The file in the checked folder is no longer the one the scan read.
        fileChanged,
        // No copy of the checked bytes could be kept to load the job from.
        noCopy,
        // The job's manager did not load it again.
        managerRefused,
        // The job's manager finds a unit by its name in folders the account can change.
        loadedByName,
    };

    // `refusal` is the error that refused the removal; `manager` the manager's tool name.
    BackgroundItemJobLeftStopped(std::exception_ptr refusal, Reason reason, QString manager = {});

    Reason reason() const { return reason_; }
    std::exception_ptr refusal() const { return refusal_; }

    QString description() const override;

private:
    std::exception_ptr refusal_;
    QString refusalSentence_;
    Reason reason_;
    QString manager_;
};

} // namespace corvane
