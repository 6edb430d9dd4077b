#pragma once

#include "cleanup/execution/PreparedCleanupExecution.h"

#include <QString>

#include <optional>

namespace corvane {

// Where preparing the selected items for cleanup stands. Ready carries the prepared
// execution the user confirms; a failure carries its message.
class CleanupConfirmationState {
public:
    enum class Case { idle, preparing, ready, failed };

    static CleanupConfirmationState idle() { return CleanupConfirmationState(Case::idle, std::nullopt, {}); }
    static CleanupConfirmationState preparing() { return CleanupConfirmationState(Case::preparing, std::nullopt, {}); }
    static CleanupConfirmationState ready(PreparedCleanupExecution execution)
    {
        return CleanupConfirmationState(Case::ready, std::move(execution), {});
    }
    static CleanupConfirmationState failed(QString message)
    {
        return CleanupConfirmationState(Case::failed, std::nullopt, std::move(message));
    }

    Case kind() const { return kind_; }
    // Present exactly when ready.
    const std::optional<PreparedCleanupExecution>& execution() const { return execution_; }
    // Empty unless failed.
    const QString& message() const { return message_; }

    bool operator==(const CleanupConfirmationState&) const = default;

private:
    CleanupConfirmationState(Case kind, std::optional<PreparedCleanupExecution> execution, QString message)
        : kind_(kind)
        , execution_(std::move(execution))
        , message_(std::move(message))
    {
    }

    Case kind_;
    std::optional<PreparedCleanupExecution> execution_;
    QString message_;
};

} // namespace corvane
