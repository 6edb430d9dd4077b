#include "TestReportServer.h"

#include <QHostAddress>
#include <QSslConfiguration>
#include <QSslSocket>

#include <memory>
#include <stdexcept>

namespace corvane::test {

TestReportServer::TestReportServer(const QSslCertificate& certificate, const QSslKey& key, Answer answer)
    : answer_(std::move(answer))
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setLocalCertificate(certificate);
    configuration.setPrivateKey(key);
    configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
    setSslConfiguration(configuration);
    if (!listen(QHostAddress::LocalHost))
        throw std::runtime_error("the test server cannot listen");
    connect(this, &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (hasPendingConnections())
            take(static_cast<QSslSocket*>(nextPendingConnection()));
    });
}

void TestReportServer::take(QSslSocket* socket)
{
    auto received = std::make_shared<QByteArray>();
    connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QSslSocket::readyRead, socket, [this, socket, received] {
        *received += socket->readAll();
        const qsizetype headEnd = received->indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        const QByteArray head = received->left(headEnd);
        qsizetype length = 0;
        for (const QByteArray& line : head.split('\n')) {
            const QByteArray trimmed = line.trimmed();
            if (trimmed.toLower().startsWith("content-length:"))
                length = trimmed.mid(15).trimmed().toLongLong();
        }
        if (received->size() < headEnd + 4 + length)
            return;
        requests_.append({head, received->mid(headEnd + 4, length)});
        received->clear();
        if (answer_.silent)
            return;
        QByteArray reply = "HTTP/1.1 " + QByteArray::number(answer_.status) + " Answer\r\n"
                           "Content-Type: application/json\r\nConnection: close\r\n";
        if (answer_.withLength)
            reply += "Content-Length: " + QByteArray::number(answer_.body.size()) + "\r\n";
        reply += "\r\n" + answer_.body;
        socket->write(reply);
        socket->disconnectFromHost();
    });
}

} // namespace corvane::test
