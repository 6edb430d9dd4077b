#pragma once

#include <QByteArray>
#include <QList>
#include <QSslServer>

namespace corvane::test {

// An HTTPS server on 127.0.0.1 that records each complete request and answers every one the
// same way.
class TestReportServer final : public QSslServer {
public:
    struct Answer {
        int status = 200;
        QByteArray body;
        bool withLength = true; // false: the body ends where the connection closes
        bool silent = false; // reads the request and never answers
    };

    struct Request {
        QByteArray head; // request line and headers
        QByteArray body;
    };

    TestReportServer(const QSslCertificate& certificate, const QSslKey& key, Answer answer);

    quint16 port() const { return serverPort(); }
    const QList<Request>& requests() const { return requests_; }

private:
    void take(QSslSocket* socket);

    Answer answer_;
    QList<Request> requests_;
};

} // namespace corvane::test
