#pragma once

#include "platform/foundation/AppError.h"

#include <QString>

namespace corvane {

// The file system told nothing of the volume holding a path.
class StartupVolumeReadError final : public AppError {
public:
    explicit StartupVolumeReadError(QString path);

    const QString& path() const { return path_; }

    // "The volume at <path> could not be read."
    QString description() const override;

private:
    QString path_;
};

} // namespace corvane
