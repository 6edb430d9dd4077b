#pragma once

#include "platform/foundation/AppError.h"

#include <QHashFunctions>

namespace corvane {

// Why an authorized scan root could not be resolved into a usable folder.
class AuthorizedRootError final : public AppError {
public:
    enum class Case {
        bookmarkCouldNotBeResolved,
        permissionUnavailable,
        locationUnavailable,
    };

    explicit AuthorizedRootError(Case errorCase)
        : case_(errorCase)
    {
    }

    Case errorCase() const { return case_; }
    QString description() const override;

    bool operator==(const AuthorizedRootError& other) const { return case_ == other.case_; }

private:
    Case case_;
};

inline size_t qHash(const AuthorizedRootError& error, size_t seed = 0)
{
    return ::qHash(static_cast<int>(error.errorCase()), seed);
}

} // namespace corvane
