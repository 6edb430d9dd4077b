#pragma once

#include "tools/screenshots/ScreenshotCapturePreferences.h"
#include "tools/screenshots/ScreenshotClassifier.h"
#include "tools/screenshots/ScreenshotScanning.h"

#include "access/ScanRootAccess.h"
#include "disk/BulkMetadataTreeWalker.h"
#include "platform/foundation/SystemLocations.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string_view>
#include <vector>

namespace corvane {

class DiskWorkCoordinator;
class ScreenshotMetadataProviding;
class SpotlightScreenshotProviding;

// The host's parts of a screenshot scan, replaced in tests; empty members are the host's.
struct ScreenshotScanEnvironment {
    DiskWorkCoordinator* diskWork = nullptr; // the shared turn; must outlive every scan
    QString homePath; // the user's home; the process's
    std::optional<SystemLocations> system; // where the Applications folder lies
    ScanRootAccess rootAccess; // the host's resolution of folder grants
};

// Finds the screenshots in the folders the user authorized, in three passes: the metadata index,
// then the usual screenshot folders, then the rest of the folders. Each scan holds the disk-work
// turn from start to end and runs on a thread of its own, which it lets go of when it ends; it
// streams what it finds in batches and closes with its totals. Writes nothing.
class ScreenshotScanService final : public ScreenshotScanning {
public:
    using Environment = ScreenshotScanEnvironment;

    // A grant made usable for one scan.
    struct ResolvedRoot {
        AuthorizedScanRoot authorization; // its id names the items found under it
        QUrl url; // the resolved folder
        bool didStartSecurityScopedAccess = false; // the scan gives it back on `scopedURL`
        QUrl scopedURL;
        QString path; // of `url`, standardized
        QStringList components; // of `path`

        bool operator==(const ResolvedRoot&) const = default;
    };

    // The ten lower-case extensions of the files inspected.
    static const QSet<QString>& supportedExtensions();
    // Whether a file name's extension, in any letter case, is one of them.
    static bool isSupportedFileName(std::string_view name);

    ScreenshotScanService(BulkMetadataTreeWalker walker, std::shared_ptr<const ScreenshotMetadataProviding> metadata,
                          ScreenshotClassifier classifier,
                          std::shared_ptr<const SpotlightScreenshotProviding> spotlight, Environment environment = {});
    // The application's: the standard walker, the host's metadata and index, a classifier that
    // recognises no producer.
    static std::shared_ptr<ScreenshotScanService> standard(Environment environment = {});
    // The walker of the application's service: folders read for names and kinds alone, since the
    // metadata provider examines the few files it is offered.
    static BulkMetadataTreeWalker standardWalker();
    // Asks every running scan to stop; each ends on its own thread.
    ~ScreenshotScanService() override;

    ScreenshotScanStream scan(const QUuid& scanID, const QList<AuthorizedScanRoot>& roots) override;

    // The resolved roots without those inside another, fewest components first.
    static QList<ResolvedRoot> topLevelRoots(const QList<ResolvedRoot>& roots);
    // The deepest root that holds the standardized path, the first on a tie; null when none does.
    static const ResolvedRoot* containingRoot(const QString& path, const QList<ResolvedRoot>& roots);
    // The components of `path` below the root joined with "/"; none unless strictly below it.
    static std::optional<QString> relativePath(const QString& path, const ResolvedRoot& root);
    // Whether the standardized folder is the capture folder or lies below it.
    static bool isInConfiguredLocation(const QString& folder, const ScreenshotCapturePreferences& preferences);

    // What every scan of this service reads; shared with the scans that outlive it.
    struct Parts {
        BulkMetadataTreeWalker walker;
        std::shared_ptr<const ScreenshotMetadataProviding> metadata;
        ScreenshotClassifier classifier;
        std::shared_ptr<const SpotlightScreenshotProviding> spotlight;
        Environment environment;
    };

private:
    struct Running {
        std::stop_source stop;
        std::shared_ptr<std::atomic<bool>> ended;
    };

    std::shared_ptr<const Parts> parts_;
    std::mutex mutex_;
    std::vector<Running> running_;
};

} // namespace corvane
