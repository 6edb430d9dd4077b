#pragma once

#include <QList>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>

namespace corvane {

// The part of a live query of the file metadata index that the screenshot question uses. Used on
// the GUI thread only.
class MetadataQuery {
public:
    using ObserverToken = int;

    virtual ~MetadataQuery() = default;

    // Folders to search, in order.
    virtual void setSearchScopes(const QList<QUrl>& scopes) = 0;
    // Items whose attribute equals the value ("%K == 1" with the attribute's name).
    virtual void setEqualityPredicate(const QString& attribute, qint64 value) = 0;
    virtual void setNotificationBatchingInterval(std::chrono::milliseconds interval) = 0;

    // Calls `handler` on the GUI thread once the query has gathered its first results; the
    // token removes it.
    virtual ObserverToken observeFinishGathering(std::function<void()> handler) = 0;
    virtual void removeObserver(ObserverToken token) = 0;

    // False when the query does not start.
    virtual bool start() = 0;
    // Holds the results still while they are read.
    virtual void disableUpdates() = 0;
    virtual int resultCount() const = 0;
    // The result's URL; none when the result is no item or has no URL.
    virtual std::optional<QUrl> resultURL(int index) const = 0;
    virtual void stop() = 0;
};

} // namespace corvane
