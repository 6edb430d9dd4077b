#pragma once

#include <QString>

#include <cstdint>
#include <utility>

namespace corvane {

// Where the App Permissions page stands; equal when case and payload are.
class ApplicationPermissionsState {
public:
    enum class Case : std::uint8_t {
        idle,
        scanning,
        needsFullDiskAccess,
        ready,
        revoking,
        completed,
        failed,
        revokeFailed
    };

    ApplicationPermissionsState() = default; // idle

    static ApplicationPermissionsState idle() { return {}; }
    static ApplicationPermissionsState scanning() { return ApplicationPermissionsState(Case::scanning); }
    static ApplicationPermissionsState needsFullDiskAccess()
    {
        return ApplicationPermissionsState(Case::needsFullDiskAccess);
    }
    static ApplicationPermissionsState ready() { return ApplicationPermissionsState(Case::ready); }
    static ApplicationPermissionsState revoking() { return ApplicationPermissionsState(Case::revoking); }
    // `count` records were taken back.
    static ApplicationPermissionsState completed(int count)
    {
        ApplicationPermissionsState state(Case::completed);
        state.count_ = count;
        return state;
    }
    // A read failed; `message` is the sentence to show.
    static ApplicationPermissionsState failed(QString message)
    {
        ApplicationPermissionsState state(Case::failed);
        state.message_ = std::move(message);
        return state;
    }

    // A take-back failed; the records read before stay shown. `message` says why.
    static ApplicationPermissionsState revokeFailed(QString message)
    {
        ApplicationPermissionsState state(Case::revokeFailed);
        state.message_ = std::move(message);
        return state;
    }

    Case current() const { return case_; }
    int count() const { return count_; } // completed only
    const QString& message() const { return message_; } // failed and revokeFailed only

    bool operator==(const ApplicationPermissionsState&) const = default;

private:
    explicit ApplicationPermissionsState(Case state)
        : case_(state)
    {
    }

    Case case_ = Case::idle;
    int count_ = 0;
    QString message_;
};

} // namespace corvane
