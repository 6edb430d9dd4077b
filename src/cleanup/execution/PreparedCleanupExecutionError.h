#pragma once

#include "platform/foundation/AppError.h"

#include <cstddef>

namespace corvane {

// Why a draft could not be paired with the records and folder grants it was made from.
class PreparedCleanupExecutionError final : public AppError {
public:
    enum class Case {
        itemSetMismatch,
        authorizationUnavailable,
        duplicateAuthorization,
        rootMismatch,
    };

    explicit PreparedCleanupExecutionError(Case errorCase)
        : case_(errorCase)
    {
    }

    Case errorCase() const { return case_; }
    QString description() const override;

    bool operator==(const PreparedCleanupExecutionError& other) const { return case_ == other.case_; }

private:
    Case case_;
};

std::size_t qHash(const PreparedCleanupExecutionError& error, std::size_t seed = 0);

} // namespace corvane
