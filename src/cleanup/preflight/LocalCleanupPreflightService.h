#pragma once

#include "access/AuthorizedScanRoot.h"
#include "access/ScanRootAccess.h"
#include "cleanup/preflight/CleanupPreflightReport.h"
#include "cleanup/preflight/CleanupPreflightService.h"
#include "cleanup/rules/CleanupRule.h"
#include "platform/concurrency/Clock.h"
#include "platform/system/OperatingSystemVersion.h"

#include <QHash>
#include <QSet>
#include <QUuid>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace corvane {

class RuleProvider;

// The preflight of this application. Several runs may use one instance at once; its caches
// are its own: folder grants without security scope resolved at most once per 5 seconds,
// the running applications read at most once a second, each rule identifier looked up once.
class LocalCleanupPreflightService final : public CleanupPreflightService {
public:
    using ReadOperatingSystemVersion = std::function<OperatingSystemVersion()>;
    using CurrentDate = std::function<QDateTime()>;
    // None when it cannot tell which applications run.
    using RunningBundleIdentifiers = std::function<std::optional<QSet<QString>>()>;

    // `currentDate` stamps each report and is the moment file ages are measured against;
    // `cacheClock` only ages the caches.
    explicit LocalCleanupPreflightService(
        std::shared_ptr<const RuleProvider> ruleProvider,
        ReadOperatingSystemVersion operatingSystemVersion = hostOperatingSystemVersion,
        CurrentDate currentDate = &QDateTime::currentDateTimeUtc,
        RunningBundleIdentifiers runningBundleIdentifiers = {}, ScanRootAccess rootAccess = ScanRootAccess::host(),
        const Clock& cacheClock = Clock::system());

    CleanupPreflightReport check(const FileInventoryRecord& record, const AuthorizedScanRoot& root) override;

    // A grant that needs security-scoped access is resolved afresh every time and never
    // cached, so each run starts and stops its own access. Throws AuthorizedRootError.
    ResolvedScanRoot resolvedRoot(const AuthorizedScanRoot& root);
    // A miss is remembered like a hit; a failing provider is not remembered. Throws its error.
    std::optional<CleanupRule> rule(const QString& identifier);
    std::optional<QSet<QString>> currentRunningBundleIdentifiers();

private:
    struct CachedRoot {
        Clock::TimePoint at;
        ResolvedScanRoot root;
    };
    struct RunningReading {
        Clock::TimePoint at;
        std::optional<QSet<QString>> identifiers;
    };

    std::shared_ptr<const RuleProvider> ruleProvider_;
    ReadOperatingSystemVersion operatingSystemVersion_;
    CurrentDate currentDate_;
    RunningBundleIdentifiers runningBundleIdentifiers_;
    ScanRootAccess rootAccess_;
    const Clock& cacheClock_;

    std::mutex mutex_; // guards the three caches only, never held across a call out
    QHash<QUuid, CachedRoot> resolvedRoots_;
    QHash<QString, std::optional<CleanupRule>> rulesByIdentifier_;
    std::optional<RunningReading> runningApplicationsReading_;
};

} // namespace corvane
