#pragma once

#include "tools/duplicates/DuplicateCandidateFile.h"
#include "tools/duplicates/DuplicatePackageMeasurement.h"

#include "access/AuthorizedScanRoot.h"
#include "access/ScanRootAccess.h"
#include "disk/BulkMetadataTreeWalker.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string_view>
#include <utility>
#include <vector>

namespace corvane {

class DiskIndex;

// Turns the folders a duplicate scan covers into the detector's input: the regular files and
// application-like packages of at least the minimum size, grouped by logical size, sizes only
// one candidate has left out, largest size first. A root the home index covers is answered
// from the index when the minimum is at least the index's large-file threshold; any other
// root is walked.
//
// One preparation runs at a time; each blocks its calling thread (never the GUI thread) and
// keeps nothing once it returns.
class DuplicateCandidatePreparationService {
public:
    using CandidateFile = DuplicateCandidateFile;
    using SizeGroups = std::vector<std::vector<CandidateFile>>;
    using RootPair = std::pair<AuthorizedScanRoot, ResolvedScanRoot>;
    // Called on the preparing thread with a count and a name; must return at once.
    using ProgressHandler = std::function<void(qint64 count, const QString& name)>;

    // Folders a walk lists ahead of the one it is reading: a walk that waits for every listing
    // takes about twice as long.
    static constexpr int walkListingThreads = 4;

    struct Preparation {
        SizeGroups sizeGroups;
        // Their access is still running: the caller stops it when the scan ends.
        std::vector<ResolvedScanRoot> resolvedRoots;
    };

    // Folders offered as one package candidate and never entered.
    static constexpr std::array<std::string_view, 6> duplicatePackageExtensions{"app", "appex",  "bundle",
                                                                                "pkg", "plugin", "xpc"};
    // Folders neither entered nor offered.
    static constexpr std::array<std::string_view, 5> skippedBundleExtensions{"artifactbundle", "dsym", "framework",
                                                                             "xcarchive", "xcframework"};
    // Folders skipped when they lie directly in a root.
    static constexpr std::array<std::string_view, 8> skippedRootFolderNames{
        ".DocumentRevisions-V100", ".Spotlight-V100", ".TemporaryItems", ".Trash", ".Trashes", ".fseventsd",
        ".lumenfold-recovery",     "Library",
    };
    // Folders skipped at any depth.
    static constexpr std::array<std::string_view, 22> skippedBuildFolderNames{
        ".build",
        ".cache",
        ".dart_tool",
        ".gradle",
        ".m2",
        ".pub-cache",
        ".swiftpm",
        ".symlinks",
        "BuildCache",
        "Carthage",
        "Caches",
        "DerivedData",
        "Index.noindex",
        "Intermediates.noindex",
        "ModuleCache.noindex",
        "Pods",
        "SDKStatCaches.noindex",
        "SwiftExplicitPrecompiledModules",
        "XCBuildData",
        "checkouts",
        "intermediates",
        "node_modules",
    };

    // Without an index every root is walked. The home root, used when no given root resolves,
    // is the current user's personal files root unless a maker is given.
    DuplicateCandidatePreparationService(BulkMetadataTreeWalker walker, std::shared_ptr<DiskIndex> index,
                                         ScanRootAccess access = ScanRootAccess::host(),
                                         std::function<AuthorizedScanRoot()> makeHomeRoot = {});

    // Resolves the roots (the Applications root never; a root that does not resolve, or that
    // resolves to a folder already taken, left out) and collects their candidates. Throws
    // CancellationError only, after stopping the access of every root it had resolved.
    Preparation prepare(const QList<AuthorizedScanRoot>& roots, qint64 minimumFileSize, const ProgressHandler& progress,
                        const std::stop_token& stop = {});

    // The size groups of roots already resolved, each file or package offered once, under the
    // first root that reaches it. Throws CancellationError only.
    SizeGroups collectCandidates(const std::vector<RootPair>& roots, qint64 minimumFileSize,
                                 const ProgressHandler& progress, const std::stop_token& stop = {});

    std::optional<DuplicatePackageMeasurement> measurePackage(const QByteArray& path,
                                                              const std::stop_token& stop = {}) const;

private:
    SizeGroups collectLocked(const std::vector<RootPair>& roots, qint64 minimumFileSize,
                             const ProgressHandler& progress, const std::stop_token& stop);

    BulkMetadataTreeWalker walker_;
    std::shared_ptr<DiskIndex> index_;
    ScanRootAccess access_;
    std::function<AuthorizedScanRoot()> makeHomeRoot_;
    std::mutex mutex_;
};

} // namespace corvane
