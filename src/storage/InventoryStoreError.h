#pragma once

#include "platform/foundation/AppError.h"

#include <QHashFunctions>

namespace corvane {

// A stored row that cannot be turned back into a value: an identifier that is not a UUID, a
// status that is not one of the four texts, or a required value that is missing.
class InventoryStoreError final : public AppError {
public:
    enum class Case { invalidStoredRecord };

    explicit InventoryStoreError(Case errorCase = Case::invalidStoredRecord)
        : case_(errorCase)
    {
    }

    Case errorCase() const { return case_; }
    // This error has no sentence of its own; people see the generic one.
    QString description() const override;

    bool operator==(const InventoryStoreError& other) const { return case_ == other.case_; }

private:
    Case case_;
};

inline size_t qHash(const InventoryStoreError& error, size_t seed = 0)
{
    return ::qHash(static_cast<int>(error.errorCase()), seed);
}

} // namespace corvane
