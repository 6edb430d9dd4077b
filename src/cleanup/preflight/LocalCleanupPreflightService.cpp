/*
 * Checks one inventory record against its cleanup rule and folder grant, and returns the findings
 * as a report. The rule is looked up first, and without one the report ends with a single failed
 * rule check. Otherwise a check run does the rest, asking back for the resolved folder and the
 * running applications. Rules, folders and application readings go through caches shared by
 * concurrent callers, with the mutex released before any provider is called.
 */
#include "cleanup/preflight/LocalCleanupPreflightService.h"

#include "cleanup/preflight/PreflightCheckRun.h"
#include "cleanup/rules/RuleProvider.h"
#include "platform/apps/RunningBundleIdentifiers.h"
#include "platform/foundation/AppError.h"
#include "storage/FileInventoryRecord.h"

#include <chrono>

namespace corvane {

namespace {

// Ages are compared with a strict less-than, so an entry exactly 5 seconds old is resolved again.
constexpr auto rootCacheAge = std::chrono::seconds(5);
constexpr auto runningApplicationsAge = std::chrono::seconds(1);

QString noRuleSentence()
{
    return QStringLiteral("No validated cleanup rule matches this item.");
}

} // namespace

LocalCleanupPreflightService::LocalCleanupPreflightService(std::shared_ptr<const RuleProvider> ruleProvider,
                                                           ReadOperatingSystemVersion operatingSystemVersion,
                                                           CurrentDate currentDate,
                                                           RunningBundleIdentifiers runningBundleIdentifiers,
                                                           ScanRootAccess rootAccess, const Clock& cacheClock)
    : ruleProvider_(std::move(ruleProvider))
    , operatingSystemVersion_(std::move(operatingSystemVersion))
    , currentDate_(std::move(currentDate))
    , runningBundleIdentifiers_(runningBundleIdentifiers ? std::move(runningBundleIdentifiers)
                                                         : RunningBundleIdentifiers(&readRunningBundleIdentifiers))
    , rootAccess_(std::move(rootAccess))
    , cacheClock_(cacheClock)
{
}

CleanupPreflightReport LocalCleanupPreflightService::check(const FileInventoryRecord& record,
                                                           const AuthorizedScanRoot& root)
{
    CleanupPreflightReport report;
    report.recordIdentifier = record.id;
    // Read once and also handed to the run, so the report's stamp and the run work from the same
    // moment.
    report.checkedAt = currentDate_();

    if (!record.cleanupRuleIdentifier) {
        report.checks.append(PreflightCheck::failed(PreflightCheckKind::rule, noRuleSentence()));
        return report;
    }
    std::optional<CleanupRule> found;
    try {
        // A provider error becomes a failed check with its own description, which keeps it
        // distinct from a lookup that found no rule.
        found = rule(*record.cleanupRuleIdentifier);
    } catch (const AppError& error) {
        report.checks.append(PreflightCheck::failed(PreflightCheckKind::rule, error.description()));
        return report;
    }
    if (!found) {
        report.checks.append(PreflightCheck::failed(PreflightCheckKind::rule, noRuleSentence()));
        return report;
    }
    report.ruleIdentifier = found->ruleIdentifier;
    report.ruleVersion = found->version;

    // The callbacks capture this and lead back through the caches; the run is a local object, so
    // it does not outlive this call.
    PreflightCheckRun run(record, root, *found, report.checkedAt,
                          PreflightCheckRun::Sources{
                              operatingSystemVersion_().majorVersion,
                              [this](const AuthorizedScanRoot& grant) { return resolvedRoot(grant); },
                              [this] { return currentRunningBundleIdentifiers(); },
                          });
    report.checks = run.run();
    // Balances an access the run started. It has to come after run() has returned, since the
    // checks work under that access.
    if (run.resolvedRoot() && run.resolvedRoot()->didStartSecurityScopedAccess)
        rootAccess_.stop(*run.resolvedRoot());
    return report;
}

ResolvedScanRoot LocalCleanupPreflightService::resolvedRoot(const AuthorizedScanRoot& root)
{
    if (root.requiresSecurityScopedAccess)
        return rootAccess_.resolve(root);
    {
        // The lock covers the copy of the cached root as well, because another thread's insert
        // could invalidate the iterator.
        const std::lock_guard lock(mutex_);
        const auto cached = resolvedRoots_.constFind(root.id);
        if (cached != resolvedRoots_.cend() && cacheClock_.monotonicNow() - cached->at < rootCacheAge)
            return cached->root;
    }
    ResolvedScanRoot resolved = rootAccess_.resolve(root);
    const std::lock_guard lock(mutex_);
    // The age counts from after the resolve, so a slow one does not use up its own lifetime. If
    // two threads miss together, both resolve and the later insert replaces the earlier.
    resolvedRoots_.insert(root.id, CachedRoot{cacheClock_.monotonicNow(), resolved});
    return resolved;
}

std::optional<CleanupRule> LocalCleanupPreflightService::rule(const QString& identifier)
{
    {
        const std::lock_guard lock(mutex_);
        const auto cached = rulesByIdentifier_.constFind(identifier);
        // Tests whether the key exists, not whether a rule does: a remembered miss is an entry
        // holding none, and it is returned without asking the provider again.
        if (cached != rulesByIdentifier_.cend())
            return *cached;
    }
    std::optional<CleanupRule> found = ruleProvider_->rule(identifier);
    const std::lock_guard lock(mutex_);
    rulesByIdentifier_.insert(identifier, found);
    return found;
}

std::optional<QSet<QString>> LocalCleanupPreflightService::currentRunningBundleIdentifiers()
{
    {
        const std::lock_guard lock(mutex_);
        // A reading that could not tell which applications run is reused like any other. One taken
        // at 10.0 seconds still serves at 10.9 and is replaced at 11.0.
        if (runningApplicationsReading_
            && cacheClock_.monotonicNow() - runningApplicationsReading_->at < runningApplicationsAge)
            return runningApplicationsReading_->identifiers;
    }
    std::optional<QSet<QString>> identifiers = runningBundleIdentifiers_();
    const std::lock_guard lock(mutex_);
    runningApplicationsReading_ = RunningReading{cacheClock_.monotonicNow(), identifiers};
    return identifiers;
}

} // namespace corvane
