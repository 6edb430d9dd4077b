#pragma once

#include "selfupdate/UpdateConfiguration.h"
#include "selfupdate/UpdateNotices.h"
#include "selfupdate/UpdateTransport.h"

#include <QList>
#include <QUrl>

#include <functional>
#include <optional>

namespace corvane::test {

// The notice centre's update part, remembering what the banners would show.
class FakeUpdateNotices final : public UpdateNotices {
public:
    UpdateState update() const override { return state_; }
    void setUpdate(const UpdateState& state) override
    {
        published.append(state);
        if (state_ == state)
            return;
        state_ = state;
        Q_EMIT updateChanged();
    }
    const UpdateActions& updateActions() const override { return actions_; }
    void setUpdateActions(UpdateActions actions) override { actions_ = std::move(actions); }
    void closeUpdateReadyNotice() override { readyClosed = true; }

    void later() const
    {
        const auto action = actions_.later;
        if (action)
            action();
    }

    QList<UpdateState> published; // every publish, repeated ones too
    bool readyClosed = false;

private:
    UpdateState state_;
    UpdateActions actions_;
};

// Answers requests only when the test says so, as a network would, later.
class FakeUpdateTransport final : public UpdateTransport {
public:
    struct Request {
        QUrl url;
        Handlers handlers;
    };

    void get(const QUrl& url, Handlers handlers) override
    {
        requests.append({url, std::move(handlers)});
        if (onGet)
            onGet();
    }

    void respond(qsizetype index, const QByteArray& body, std::optional<qint64> announced = std::nullopt,
                 qsizetype chunkSize = 400'000, std::optional<QString> error = std::nullopt)
    {
        Handlers& handlers = requests[index].handlers;
        if (announced && !handlers.expectedLength(*announced)) {
            handlers.finished(QStringLiteral("stopped"));
            return;
        }
        for (qsizetype at = 0; at < body.size(); at += chunkSize) {
            if (!handlers.received(body.mid(at, chunkSize))) {
                handlers.finished(QStringLiteral("stopped"));
                return;
            }
        }
        handlers.finished(error);
    }

    QList<Request> requests;
    std::function<void()> onGet;
};

// A feed that offers nothing newer than the tests' running version "1.0".
inline QByteArray feedWithNothingNew()
{
    return "<?xml version=\"1.0\"?>\n<rss version=\"2.0\" "
           "xmlns:corvane=\"https://corvane.app/xml/update-feed\"><channel>"
           "<item><corvane:version>1.0</corvane:version></item></channel></rss>";
}

// The build's settings as the tests use them: a feed over HTTPS, no download key, version 1.0.
inline UpdateConfiguration testUpdateConfiguration()
{
    return {QUrl(QStringLiteral("https://updates.corvane.app/feed.xml")), {}, QStringLiteral("1.0")};
}

} // namespace corvane::test
