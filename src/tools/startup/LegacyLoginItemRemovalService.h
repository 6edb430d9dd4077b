#pragma once

#include "tools/startup/LoginItemRemoving.h"

#include <QList>
#include <QUrl>

#include <functional>
#include <stop_token>

namespace corvane {

class AutostartLoginItemList;

// Takes applications off the session's list: every entry that stands for a requested
// application, the applications in path order, stopping at the first that fails.
class LegacyLoginItemRemovalService final : public LoginItemRemoving {
public:
    // Any thread.
    using UnregisterApplicationURLs = std::function<QList<QUrl>(const QList<QUrl>&, std::stop_token)>;

    // The host's autostart entries when none is given.
    explicit LegacyLoginItemRemovalService(UnregisterApplicationURLs unregisterApplicationURLs = {});

    // The removal from one list: the standardized URLs taken off, in path order. Throws
    // LoginItemError storeUnavailable when the list cannot be had, itemNoLongerRegistered for an
    // application the list no longer holds and removalFailed with the system's error for an
    // entry that could not be hidden; both carry the applications taken off before.
    static QList<QUrl> removeFrom(const AutostartLoginItemList& list, const QList<QUrl>& applicationURLs,
                                  std::stop_token stop);

    QList<QUrl> remove(const QList<QUrl>& applicationURLs, std::stop_token stop) const override;

private:
    UnregisterApplicationURLs unregisterApplicationURLs_;
};

} // namespace corvane
