#pragma once

#include "platform/foundation/AppError.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace corvane {

// Bookmarks on this host: a small versioned record of the folder's absolute path and its
// identity (device and inode) when the bookmark was made. Resolving finds the item again at
// its path and calls the bookmark stale when the path now names a different item.

class BookmarkCreationError final : public AppError {
public:
    BookmarkCreationError(QString path, QString reason);
    QString path() const { return path_; }
    QString description() const override;

private:
    QString path_;
    QString reason_;
};

struct BookmarkResolution {
    QString path; // exactly as stored
    bool isStale = false; // the path now holds another item than the one bookmarked
    bool operator==(const BookmarkResolution&) const = default;
};

// Throws BookmarkCreationError when nothing can be read at the path.
QByteArray createBookmarkData(const QString& absolutePath, bool securityScoped);

// None when the data is not a bookmark (empty, damaged, another version). A bookmark whose
// item is gone still resolves, to its path, so the caller can tell "gone" from "unreadable".
std::optional<BookmarkResolution> resolveBookmarkData(const QByteArray& data);

// Starting and stopping access to a security-scoped folder. This host has no sandbox, so the
// host's access always starts and stopping does nothing; tests pass their own to watch the pairing.
class SecurityScopedAccess {
public:
    using Start = std::function<bool(const QUrl&)>;
    using Stop = std::function<void(const QUrl&)>;

    SecurityScopedAccess(Start start, Stop stop);
    static const SecurityScopedAccess& host();

    bool start(const QUrl& url) const { return start_(url); }
    void stop(const QUrl& url) const { stop_(url); }

private:
    Start start_;
    Stop stop_;
};

} // namespace corvane
