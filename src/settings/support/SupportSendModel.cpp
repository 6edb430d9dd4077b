#include "settings/support/SupportSendModel.h"

#include "platform/concurrency/WhenFinished.h"
#include "platform/foundation/AppError.h"
#include "settings/support/SupportSender.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>

#include <utility>

namespace corvane {

namespace {

// One manager for every sheet, living as long as the application, so a send outlives the sheet
// that started it.
QNetworkAccessManager* supportSharedNetwork()
{
    static QNetworkAccessManager* network = new QNetworkAccessManager(QCoreApplication::instance());
    return network;
}

} // namespace

SupportSendModel::SupportSendModel(QObject* parent)
    : SupportSendModel(
        [](const SupportReport& report) {
            return SupportSender::send(report, SupportSenderSession::forBuild(supportSharedNetwork()));
        },
        parent)
{
}

SupportSendModel::SupportSendModel(Send send, QObject* parent)
    : QObject(parent)
    , send_(std::move(send))
{
}

void SupportSendModel::submit(const SupportReport& report)
{
    if (state_ == State::sending)
        return;
    setState(State::sending);
    QFuture<QString> sending;
    try {
        sending = send_(report);
    } catch (...) {
        setState(State::failed, {}, describeCurrentException());
        return;
    }
    whenFinished(this, sending, [this](QFuture<QString> finished) {
        try {
            finished.waitForFinished(); // rethrows the send's failure
            // A send that ended without a reply (its sender went away first) was not sent.
            if (finished.resultCount() == 0)
                throw CancellationError();
            setState(State::sent, finished.result());
        } catch (...) {
            setState(State::failed, {}, describeCurrentException());
        }
    });
}

void SupportSendModel::setState(State state, QString sentID, QString failureText)
{
    state_ = state;
    sentID_ = std::move(sentID);
    failureText_ = std::move(failureText);
    Q_EMIT stateChanged();
}

} // namespace corvane
