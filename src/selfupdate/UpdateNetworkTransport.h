#pragma once

#include "selfupdate/UpdateTransport.h"

#include <QObject>
#include <QString>

class QNetworkAccessManager;

namespace corvane {

// Fetches over HTTPS only: other addresses are refused before any connection, and redirects
// may not leave HTTPS.
class UpdateNetworkTransport final : public QObject, public UpdateTransport {
    Q_OBJECT

public:
    // `userAgent` tells the server which version asks, and nothing more.
    explicit UpdateNetworkTransport(QString userAgent, QObject* parent = nullptr);
    ~UpdateNetworkTransport() override;

    void get(const QUrl& url, Handlers handlers) override;

private:
    QNetworkAccessManager* manager_;
    QString userAgent_;
};

} // namespace corvane
