#pragma once

#include "platform/foundation/AppError.h"

namespace corvane {

// Turning the helper on asks an administrator through polkit, and polkit's pkexec is not on
// this computer: a sentence that says what is missing, instead of the failed start of a program.
class PolkitMissingError final : public AppError {
public:
    QString description() const override;
};

} // namespace corvane
