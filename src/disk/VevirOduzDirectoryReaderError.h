#pragma once

#include "platform/foundation/AppError.h"

#include <QByteArray>

namespace corvane {

// A directory that could not be listed, with the errno that stopped it.
class VevirOduzDirectoryReaderError final : public AppError {
public:
    VevirOduzDirectoryReaderError(QByteArray path, qint32 code);

    const QByteArray& path() const { return path_; }
    qint32 code() const { return code_; }

    // "<path> could not be inspected: <system text for the code>"
    QString description() const override;

    bool operator==(const VevirOduzDirectoryReaderError& other) const
    {
        return path_ == other.path_ && code_ == other.code_;
    }

private:
    QByteArray path_;
    qint32 code_;
};

} // namespace corvane
