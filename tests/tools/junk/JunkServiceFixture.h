#pragma once

#include "disk/FallbackDirectoryReader.h"
#include "support/HomeFixture.h"
#include "tools/junk/JunkCleanupItem.h"
#include "tools/junk/JunkCleanupOutcome.h"
#include "tools/junk/JunkCleanupService.h"

#include <QByteArray>
#include <QDir>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>

namespace corvane::test {

// The standard directory reader with its answers in name order, so tests can rely on listing
// order, and with what a test may stage on top: mount points, files that may share blocks,
// entries that come without native identity, and a hook that runs before each listing.
// Configure it before the service first lists; it counts listings per folder.
class StagedDirectoryReader final : public VevirOduzDirectoryReading {
public:
    std::vector<VevirOduzDirectoryEntry> entries(const QByteArray& path) const override
    {
        if (beforeListing)
            beforeListing(path);
        {
            std::lock_guard lock(mutex_);
            ++listings_[path];
        }
        std::vector<VevirOduzDirectoryEntry> listed = inner_->entries(path);
        std::sort(listed.begin(), listed.end(),
                  [](const VevirOduzDirectoryEntry& left, const VevirOduzDirectoryEntry& right) {
                      return left.name.bytes() < right.name.bytes();
                  });
        for (VevirOduzDirectoryEntry& entry : listed) {
            const QByteArray full = path + '/' + entry.name.toByteArray();
            if (mountPoints.contains(full))
                entry.isMountPoint = true;
            if (sharedBlockFiles.contains(full))
                entry.mayShareBlocks = true;
            if (withoutNativeIdentity.contains(full)) {
                entry.hasNativeIdentity = false;
                entry.deviceIdentifier = 0;
                entry.fileIdentifier = 0;
            }
        }
        return listed;
    }

    int listingCount(const QString& path) const
    {
        std::lock_guard lock(mutex_);
        return listings_.value(QDir::cleanPath(path).toUtf8());
    }

    QSet<QByteArray> mountPoints;
    QSet<QByteArray> sharedBlockFiles;
    QSet<QByteArray> withoutNativeIdentity;
    std::function<void(const QByteArray& path)> beforeListing;

private:
    std::shared_ptr<const VevirOduzDirectoryReading> inner_ = makeStandardDirectoryReader();
    mutable std::mutex mutex_;
    mutable QHash<QByteArray, int> listings_;
};

// An Xcode junk scanner with nothing to find, which leaves every item it is asked to clean.
class IdleXcodeScanner : public XcodeJunkScanning {
public:
    bool hasCoreSimulatorDirectory() const override { return false; }
    QList<XcodeSimulatorRuntimeRecord> prefetchRuntimes(std::stop_token) const override { return {}; }
    QList<JunkCleanupItem> scan(const RunningBundleIdentifierSnapshot&,
                                const std::optional<QList<XcodeSimulatorRuntimeRecord>>&,
                                std::stop_token) const override
    {
        return {};
    }
    JunkCleanupOutcome clean(const JunkCleanupItem& item, const RunningBundleIdentifierSnapshot&,
                             std::stop_token) const override
    {
        return {item.id, JunkCleanupOutcomeDisposition::skipped, 0, {}};
    }
};

// A Mac-shaped home and system folders in a temporary folder, and a junk service that looks
// only there: Library, "/Library/Caches", "/Library/Logs", "/private/var/log", the fixture's
// Applications and the home's desktop Trash. No per-user cache folder unless a test adds one.
// Nothing runs, the user prefers English, and listings come in name order.
class JunkServiceFixture {
public:
    JunkServiceFixture()
    {
        roots.libraryURL = home.libraryPath();
        roots.systemCacheURL = home.path(home.rootPath() + QStringLiteral("/Library/Caches"));
        roots.systemLogURLs = {home.rootPath() + QStringLiteral("/Library/Logs"),
                               home.rootPath() + QStringLiteral("/private/var/log")};
        roots.applicationDirectoryURLs = {home.applicationsPath()};
        roots.desktopTrashURL = home.homePath() + QStringLiteral("/.local/share/Trash/files");
        roots.includesXcodeJunk = false;
        configuration.homePath = home.homePath();
        configuration.directoryReader = reader;
        configuration.runningBundleIdentifiers = [] { return RunningBundleIdentifierSnapshot(QSet<QString>{}); };
        configuration.preferredLanguages = [] { return QStringList{QStringLiteral("en")}; };
    }

    // Made on first use from `roots` and `configuration`.
    JunkCleanupService& service()
    {
        if (!service_) {
            JunkCleanupService::Configuration made = configuration;
            made.scanRoots = roots;
            service_ = std::make_unique<JunkCleanupService>(std::move(made));
        }
        return *service_;
    }

    QString root(const QString& relative) const { return home.rootPath() + QLatin1Char('/') + relative; }

    HomeFixture home;
    JunkCleanupScanRoots roots;
    std::shared_ptr<StagedDirectoryReader> reader = std::make_shared<StagedDirectoryReader>();
    JunkCleanupService::Configuration configuration;

private:
    std::unique_ptr<JunkCleanupService> service_;
};

} // namespace corvane::test
