#pragma once

#include <QString>

#include <cstdint>
#include <utility>

namespace corvane {

// Where the login-items feature stands; equal when case and payload are.
class LoginItemsViewState {
public:
    enum class Case : std::uint8_t { idle, scanning, ready, removing, completed, failed };
    // What a failure stopped, so it is told as what it was.
    enum class Failure : std::uint8_t { reading, removing, turningOnHelper };

    LoginItemsViewState() = default; // idle

    static LoginItemsViewState idle() { return {}; }
    static LoginItemsViewState scanning() { return LoginItemsViewState(Case::scanning); }
    static LoginItemsViewState ready() { return LoginItemsViewState(Case::ready); }
    static LoginItemsViewState removing() { return LoginItemsViewState(Case::removing); }
    // `count` apps were taken off the list.
    static LoginItemsViewState completed(int count)
    {
        LoginItemsViewState state(Case::completed);
        state.count_ = count;
        return state;
    }
    // `message` is the sentence to show.
    static LoginItemsViewState failed(QString message, Failure failure = Failure::reading)
    {
        LoginItemsViewState state(Case::failed);
        state.message_ = std::move(message);
        state.failure_ = failure;
        return state;
    }

    Case current() const { return case_; }
    int count() const { return count_; } // completed only
    const QString& message() const { return message_; } // failed only
    Failure failure() const { return failure_; } // failed only

    bool operator==(const LoginItemsViewState&) const = default;

private:
    explicit LoginItemsViewState(Case state)
        : case_(state)
    {
    }

    Case case_ = Case::idle;
    int count_ = 0;
    QString message_;
    Failure failure_ = Failure::reading;
};

} // namespace corvane
