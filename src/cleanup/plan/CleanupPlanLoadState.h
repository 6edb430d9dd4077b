#pragma once

#include <QString>

namespace corvane {

// Where building the cleanup plan stands. Only a failure carries a message.
class CleanupPlanLoadState {
public:
    enum class Case { loading, empty, loaded, failed };

    static CleanupPlanLoadState loading() { return CleanupPlanLoadState(Case::loading, {}); }
    static CleanupPlanLoadState empty() { return CleanupPlanLoadState(Case::empty, {}); }
    static CleanupPlanLoadState loaded() { return CleanupPlanLoadState(Case::loaded, {}); }
    static CleanupPlanLoadState failed(QString message)
    {
        return CleanupPlanLoadState(Case::failed, std::move(message));
    }

    Case kind() const { return kind_; }
    // Empty unless failed.
    const QString& message() const { return message_; }

    bool operator==(const CleanupPlanLoadState&) const = default;

private:
    CleanupPlanLoadState(Case kind, QString message)
        : kind_(kind)
        , message_(std::move(message))
    {
    }

    Case kind_;
    QString message_;
};

} // namespace corvane
