#pragma once

#include "platform/foundation/AppError.h"

#include <QString>

#include <utility>

namespace corvane {

// An application that could not be opened, with the system's reason as its sentence.
class ApplicationOpeningError final : public AppError {
public:
    explicit ApplicationOpeningError(QString reason)
        : reason_(std::move(reason))
    {
    }

    QString description() const override { return reason_; }

private:
    QString reason_;
};

} // namespace corvane
