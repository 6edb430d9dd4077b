/*
 * Provides a scanner whose run is scripted by the test, an opener that keeps a record of what it
 * is handed, and builders for matching candidates and results. The view model calls the fakes from
 * its workers while the test reads them from its own thread, so counts and records needed during
 * the work are atomic or behind a mutex. Whatever steers a fake is set before the work starts.
 */
#pragma once

#include "support/TestConstants.h"
#include "tools/updates/ApplicationOpeningError.h"
#include "tools/updates/ApplicationUpdateDestinationOpening.h"
#include "tools/updates/InstalledAppUpdateScanning.h"

#include <QSet>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>

// The scanner and the opener the Updates view model is tested over, and candidates to scan to.
namespace corvane::test {

// Runs whatever the test puts in `body` on the view model's worker.
class SteeredScanner final : public InstalledAppUpdateScanning {
public:
    using Body = std::function<InstalledAppUpdateScanResult(const Progress&, std::stop_token)>;
    // Has to be set before a scan, as calling an empty std::function throws. Replace it only
    // between scans.
    Body body;
    mutable std::atomic<int> scans = 0;

    using InstalledAppUpdateScanning::scan;
    InstalledAppUpdateScanResult scan(const Progress& progress, std::stop_token stop) const override
    {
        // Counted before the body runs, so scans that are held up or throw are included.
        ++scans;
        return body(progress, std::move(stop));
    }
};

// Records every hand-off; applications open on the view model's workers.
class RecordingOpener final : public ApplicationUpdateDestinationOpening {
public:
    bool updatesPageOpens = true;
    // Read by workers without the lock, so it is changed only while nothing is opening.
    QSet<QString> unopenable; // bundle paths
    std::function<void(int call)> whileOpening; // runs inside each opening, numbered from 1

    bool openAppStoreUpdatesPage() const override
    {
        ++updatesPageRequests;
        return updatesPageOpens;
    }

    void openApplication(const QString& bundlePath) const override
    {
        int call = 0;
        {
            // The number comes from the list under the same lock, so it matches the place in
            // started(). The lock is released before whileOpening runs; a hook that blocks would
            // otherwise block started() too.
            const std::lock_guard lock(mutex_);
            call = static_cast<int>(started_.size()) + 1;
            started_.append(bundlePath);
            ++openNow_;
            mostAtOnce_ = std::max(mostAtOnce_, openNow_);
        }
        if (whileOpening)
            whileOpening(call);
        {
            // Runs before the exception below, so an application that fails to open still counts
            // as returned.
            const std::lock_guard lock(mutex_);
            --openNow_;
            ++returned_;
        }
        if (unopenable.contains(bundlePath))
            throw ApplicationOpeningError(QStringLiteral("It is damaged."));
    }

    bool openStorePage(const InstalledAppUpdateCandidate& candidate) const override
    {
        // The page is recorded and then reported as not opened.
        storePages.append(candidate.id());
        return false;
    }

    QStringList started() const
    {
        const std::lock_guard lock(mutex_);
        return started_;
    }
    int returned() const
    {
        const std::lock_guard lock(mutex_);
        return returned_;
    }
    // The highest number of openings that overlapped; 1 means they ran strictly one after another.
    int mostAtOnce() const
    {
        const std::lock_guard lock(mutex_);
        return mostAtOnce_;
    }

    mutable int updatesPageRequests = 0;
    mutable QStringList storePages;

private:
    mutable std::mutex mutex_;
    mutable QStringList started_;
    mutable int openNow_ = 0;
    mutable int mostAtOnce_ = 0;
    mutable int returned_ = 0;
};

// The bundle path serves as the candidate's id: "Own1" gets /Applications/Own1.app and
// com.example.own1. The installed version is 1.0, so the default 2.0 is newer.
inline InstalledAppUpdateCandidate candidate(const QString& name, InstalledAppUpdateSource source,
                                             const QString& identifier = {},
                                             const QString& version = QStringLiteral("2.0"))
{
    InstalledAppUpdateCandidate made;
    made.application.bundleURL = QStringLiteral("/Applications/%1.app").arg(name);
    made.application.displayName = name;
    made.application.bundleIdentifier =
        identifier.isEmpty() ? QStringLiteral("com.example.") + name.toLower() : identifier;
    made.application.version = QStringLiteral("1.0");
    made.source = source;
    made.availableVersion = version;
    return made;
}

// The source counts keep their defaults; only the candidates and the time of the check are set.
inline InstalledAppUpdateScanResult resultOf(QList<InstalledAppUpdateCandidate> candidates)
{
    InstalledAppUpdateScanResult result;
    result.candidates = std::move(candidates);
    result.checkedAt = fixedNow;
    return result;
}

} // namespace corvane::test
