#pragma once

#include "platform/foundation/AppError.h"

#include <QString>

namespace corvane {

// The App Store's lookup answer is not what it should be.
class AppStoreLookupDecodingError final : public AppError {
public:
    explicit AppStoreLookupDecodingError(QString problem)
        : problem_(std::move(problem))
    {
    }

    const QString& problem() const { return problem_; }
    QString description() const override;

private:
    QString problem_;
};

} // namespace corvane
