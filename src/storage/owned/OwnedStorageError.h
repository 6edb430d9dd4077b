#pragma once

#include "platform/foundation/AppError.h"

#include <QString>

namespace corvane {

// A file operation on the application's own storage failed: what was done, where and why.
class OwnedStorageError final : public AppError {
public:
    OwnedStorageError(QString operation, QString path, QString reason);

    QString operation() const { return operation_; }
    QString path() const { return path_; }
    QString reason() const { return reason_; }
    QString description() const override;

    // The reason for an errno value.
    static QString reasonForErrno(int error);

private:
    QString operation_;
    QString path_;
    QString reason_;
};

} // namespace corvane
