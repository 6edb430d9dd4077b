#pragma once

#include "platform/foundation/AppError.h"

namespace corvane {

// A folder, or one of the folders above it, could not be created.
class FolderCreationError final : public AppError {
public:
    FolderCreationError(QString path, int code) : path_(std::move(path)), code_(code) {}

    const QString& path() const { return path_; }
    int code() const { return code_; }
    QString description() const override;

private:
    QString path_;
    int code_;
};

} // namespace corvane
