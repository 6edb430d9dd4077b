#pragma once

#include "tools/startup/LoginItemScanning.h"

#include <QList>
#include <QUrl>

#include <functional>

namespace corvane {

class AutostartLoginItemList;

// Lists the applications that open at login: each entry of the session's list resolved to its
// application, one record per application, sorted by name. An entry that stands for no bundle
// but for itself is listed like an application of its own.
class LegacyLoginItemScanService final : public LoginItemScanning {
public:
    // The resolved URLs of the list's entries in list order; throws LoginItemError
    // storeUnavailable when the list cannot be had. Any thread.
    using RegisteredApplicationURLs = std::function<QList<QUrl>()>;

    // The host's autostart entries when none is given.
    explicit LegacyLoginItemScanService(RegisteredApplicationURLs registeredApplicationURLs = {});

    // What a list's snapshot resolves to.
    static QList<QUrl> registeredApplicationURLsOf(const AutostartLoginItemList& list);

    QList<LoginItemRecord> scan(std::stop_token stop) const override;

private:
    RegisteredApplicationURLs registeredApplicationURLs_;
};

} // namespace corvane
