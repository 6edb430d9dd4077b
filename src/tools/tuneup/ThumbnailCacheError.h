#pragma once

#include "platform/foundation/AppError.h"
#include "platform/fs/SafeRemovalError.h"

#include <QString>

namespace corvane {

// Part of the thumbnail cache could not be cleared; what could be removed is gone.
class ThumbnailCacheError final : public AppError {
public:
    ThumbnailCacheError(QString folder, SafeRemovalError error);

    const SafeRemovalError& error() const { return error_; }
    // "Corvane could not clear the thumbnail cache “<folder>”: <reason>."
    QString description() const override;

private:
    QString folder_;
    SafeRemovalError error_;
};

} // namespace corvane
