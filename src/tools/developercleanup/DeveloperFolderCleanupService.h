#pragma once

#include "cleanup/rules/DeveloperCleanupCategory.h"
#include "tools/scanning/DeveloperCleanupBreakdown.h"

#include <QFuture>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace corvane {

// Empties the developer cache folders of the home folder (Xcode derived data, Xcode caches,
// package download caches) place by place: each removable item is moved aside into a staging
// folder and deleted there. One service serves one run.
class DeveloperFolderCleanupService {
public:
    struct Progress {
        enum class Phase { checking, deleting };
        Phase phase = Phase::checking;
        qint64 completedCount = 0;
        qint64 totalCount = 0;
        QString currentName; // "Checking the folders", "Deleting" or "Done"

        bool operator==(const Progress&) const = default;
    };
    // May be called from any thread.
    using ProgressHandler = std::function<void(const Progress&)>;

    struct PlaceFailure {
        QString placeName;
        QString reason;

        bool operator==(const PlaceFailure&) const = default;
    };

    struct Result {
        qint64 freedBytes = 0; // what the places cleaned held as they went, in allocated bytes
        int cleanedPlaces = 0;
        QList<PlaceFailure> failures;

        bool operator==(const Result&) const = default;
    };

    // What a run is made with.
    struct Settings {
        QString home; // absolute, clean
        QString stagingRoot; // need not exist yet
        int workerCount = 8;
        // The running applications' bundle identifiers; none when they cannot be told.
        std::function<std::optional<QSet<QString>>()> runningBundleIdentifiers;
    };

    virtual ~DeveloperFolderCleanupService() = default;

    // ".m2/repository": kept by every folder clean besides the caller's prefixes.
    static const QSet<QString>& alwaysKeptPrefixes();
    // ".git", "documents", "desktop", "pictures", "movies", "music": a child of a place with one
    // of these names, lowercased, is never removed nor entered.
    static const QSet<QString>& protectedChildNames();
    // Xcode derived data, Xcode caches and package download caches, in the categories' order:
    // the only ones cleaned here, whatever a caller asks.
    static const QList<DeveloperCleanupCategory>& folderCategories();

    // Never fails: what could not be cleaned is in the result's failures. Items at or below
    // a kept prefix stay. The breakdowns are what the scan found; the freed bytes are measured.
    virtual QFuture<Result> clean(const QList<DeveloperCleanupCategory>& categories, const QSet<QString>& keptPrefixes,
                                  const QList<DeveloperCleanupBreakdown>& breakdowns, ProgressHandler progress) = 0;
};

// Makes the service for one run; empty where no folder cleaner is at hand.
using DeveloperFolderCleanupServiceFactory =
    std::function<std::unique_ptr<DeveloperFolderCleanupService>(const DeveloperFolderCleanupService::Settings&)>;

} // namespace corvane
