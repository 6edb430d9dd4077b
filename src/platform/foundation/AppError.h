#pragma once

#include <QString>

#include <exception>
#include <string>

namespace corvane {

// Base of every error that reaches the user: each carries one fixed English sentence.
class AppError : public std::exception {
public:
    ~AppError() override = default;
    virtual QString description() const = 0;
    const char* what() const noexcept override;

private:
    mutable std::string whatCache_;
};

// Thrown by a cancelled operation; it changes nothing more after throwing.
class CancellationError final : public AppError {
public:
    QString description() const override;
};

// The user-facing sentence of the exception being handled: an AppError's description, another
// exception's what(). Call only inside a catch block.
QString describeCurrentException();
// What a failure says when nothing more is known of it.
QString unexpectedFailureSentence();

} // namespace corvane
