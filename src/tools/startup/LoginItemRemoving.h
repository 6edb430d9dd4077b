#pragma once

#include <QList>
#include <QUrl>

#include <stop_token>

namespace corvane {

// Takes applications off the login items. Blocks, so callers run it off the GUI thread; any thread.
class LoginItemRemoving {
public:
    virtual ~LoginItemRemoving() = default;

    // The applications taken off; throws LoginItemError at the first that could not be, or
    // CancellationError once `stop` is requested.
    virtual QList<QUrl> remove(const QList<QUrl>& applicationURLs, std::stop_token stop) const = 0;
};

} // namespace corvane
