#pragma once

#include "support/HomeFixture.h"
#include "tools/junk/JunkCleanupService.h"

#include <QDir>

#include <memory>

namespace corvane::test {

// A Mac-shaped home and system folders in a temporary folder, and a junk service that looks
// only there: Library, "/Library/Caches", "/Library/Logs", "/private/var/log", the fixture's
// Applications and the home's desktop Trash. No per-user cache folder unless a test adds one.
class JunkServiceFixture {
public:
    JunkServiceFixture()
    {
        roots.libraryURL = home.libraryPath();
        roots.systemCacheURL = home.path(home.rootPath() + QStringLiteral("/Library/Caches"));
        roots.systemLogURLs = { home.rootPath() + QStringLiteral("/Library/Logs"), home.rootPath() + QStringLiteral("/private/var/log") };
        roots.applicationDirectoryURLs = { home.applicationsPath() };
        roots.desktopTrashURL = home.homePath() + QStringLiteral("/.local/share/Trash/files");
        roots.includesXcodeJunk = false;
    }

    JunkCleanupService& service()
    {
        if (!service_) {
            JunkCleanupService::Configuration configuration;
            configuration.scanRoots = roots;
            configuration.homePath = home.homePath();
            configuration.runningBundleIdentifiers = [] { return RunningBundleIdentifierSnapshot(QSet<QString> {}); };
            service_ = std::make_unique<JunkCleanupService>(std::move(configuration));
        }
        return *service_;
    }

    QString root(const QString& relative) const { return home.rootPath() + QLatin1Char('/') + relative; }

    HomeFixture home;
    JunkCleanupScanRoots roots;

private:
    std::unique_ptr<JunkCleanupService> service_;
};

} // namespace corvane::test
