#pragma once

#include "tools/developercleanup/DeveloperFolderCleanupService.h"

#include <functional>

namespace corvane {

class Clock;

// The folder cleanup of this host. Each catalogue folder is opened from the home folder one
// component at a time without following a link; what may go is judged without following links
// or entering other mounts, renamed between the opened folders into a fresh batch folder of the
// staging folder, and deleted there through descriptors by a pool of workers of its own. The
// staging folder and its parent must be this user's own real folders; a run holds an exclusive
// lock on the staging folder from collection to the end, so two runs never delete each other's
// batch: the second waits.
class StagingDeveloperFolderCleanupService final : public DeveloperFolderCleanupService {
public:
    struct Environment {
        Clock* clock = nullptr; // null: the system clock; paces the deletion progress
        // renameat(2); a test may make it fail.
        std::function<int(int fromFolder, const char* from, int toFolder, const char* to)> rename;
        // Removes an emptied folder, unlinkat(2) with AT_REMOVEDIR by default.
        std::function<int(int folder, const char* name)> removeEmptyFolder;
    };

    explicit StagingDeveloperFolderCleanupService(Settings settings);
    StagingDeveloperFolderCleanupService(Settings settings, Environment environment);

    QFuture<Result> clean(const QList<DeveloperCleanupCategory>& categories, const QSet<QString>& keptPrefixes,
                          const QList<DeveloperCleanupBreakdown>& breakdowns, ProgressHandler progress) override;

    // The same run on the calling thread.
    Result cleanNow(const QList<DeveloperCleanupCategory>& categories, const QSet<QString>& keptPrefixes,
                    const QList<DeveloperCleanupBreakdown>& breakdowns, const ProgressHandler& progress);

    // The factory the application hands the Smart Scan clean and the Developer Files page.
    static DeveloperFolderCleanupServiceFactory factory();

private:
    Settings settings_;
    Environment environment_;
};

} // namespace corvane
