#pragma once

#include "platform/foundation/AppError.h"

namespace corvane {

// An item's attributes could not be read.
class FileReadError final : public AppError {
public:
    FileReadError(QString path, int code)
        : path_(std::move(path))
        , code_(code)
    {
    }

    const QString& path() const { return path_; }
    int code() const { return code_; }
    QString description() const override;

private:
    QString path_;
    int code_;
};

} // namespace corvane
