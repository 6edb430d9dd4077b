#pragma once

#include "platform/foundation/AppError.h"
#include "platform/fs/SafeRemovalError.h"

namespace corvane {

// Why the act on a checked item did not happen, as the user is told after the item's name.
class RemovalError final : public AppError {
public:
    enum class Action { delete_, moveToTrash };

    RemovalError(Action action, SafeRemovalError error)
        : action_(action)
        , error_(error)
    {
    }

    const SafeRemovalError& error() const { return error_; }
    QString description() const override;

private:
    Action action_;
    SafeRemovalError error_;
};

} // namespace corvane
