#pragma once

#include "platform/foundation/AppError.h"

#include <QString>
#include <QUrl>

namespace corvane {

// Update metadata could not be loaded: no connection, a time limit, a broken transfer.
class UpdateMetadataNetworkError final : public AppError {
public:
    UpdateMetadataNetworkError(QUrl url, QString reason);

    const QUrl& url() const { return url_; }
    const QString& reason() const { return reason_; }
    QString description() const override;

private:
    QUrl url_;
    QString reason_;
};

} // namespace corvane
