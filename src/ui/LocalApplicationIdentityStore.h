#pragma once

#include <QHash>
#include <QImage>
#include <QMutex>
#include <QString>

#include <functional>
#include <optional>

namespace corvane {

// An installed application as the views show it.
struct LocalApplicationIdentity {
    QString displayName; // the bundle's file name, ".app" included
    QString bundlePath;
    QImage icon;
};

// Application identities by bundle identifier, found once and kept for the life of the
// process. A miss is not remembered: the next request looks again.
class LocalApplicationIdentityStore {
public:
    using Locate = std::function<std::optional<QString>(const QString& bundleIdentifier)>;
    using IconForPath = std::function<QImage(const QString& path)>;

    LocalApplicationIdentityStore(Locate locate, IconForPath iconForPath);

    // The store of the application, looking where applications are installed.
    static LocalApplicationIdentityStore& shared();

    std::optional<LocalApplicationIdentity> identity(const QString& bundleIdentifier);

private:
    Locate locate_;
    IconForPath iconForPath_;
    QMutex mutex_;
    QHash<QString, LocalApplicationIdentity> cache_;
};

} // namespace corvane
