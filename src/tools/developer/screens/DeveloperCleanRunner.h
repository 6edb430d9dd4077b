#pragma once

#include "access/AuthorizedScanRoot.h"
#include "tools/developer/screens/DeveloperCleanOutcome.h"
#include "tools/developer/screens/DeveloperCleanRun.h"
#include "tools/developercleanup/DeveloperCacheCleanPlan.h"
#include "tools/developercleanup/DeveloperFolderCleanupService.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace corvane {

class DeveloperVerifiedStage;

// One Developer Files clean: the developer cache folders of the home folder through the folder
// cleanup (its progress handed on newest first), then every other ticked rule through the
// verified cleanup. It publishes where it stands until it ends or is cancelled; a cancelled run
// publishes nothing more. It deletes itself once it has ended. GUI thread; the folder cleanup
// runs on its own threads.
class DeveloperCleanRunner : public QObject {
    Q_OBJECT

public:
    struct Environment {
        DeveloperFolderCleanupServiceFactory makeFolderCleaner; // empty: no folder clean is at hand
        QString stagingRoot; // "Removing" in the application's caches
        std::function<std::optional<QSet<QString>>()> runningBundleIdentifiers; // the host's by default
        // Throws when the root cannot be reached; AuthorizedScanRoot::resolve by default.
        std::function<ResolvedScanRoot(const AuthorizedScanRoot&)> resolveRoot;
        std::function<void(const ResolvedScanRoot&)> releaseRoot; // stops the access it started
        DeveloperVerifiedStage* verified = nullptr; // must outlive the run
    };

    // What a clean takes, fixed when it starts.
    struct Inputs {
        std::optional<AuthorizedScanRoot> homeRoot;
        // The folder categories with their places and the prefixes the folder clean keeps; the
        // verified rules with the prefixes the verified cleanup leaves out.
        DeveloperCacheCleanPlan plan;
        QList<AuthorizedScanRoot> roots;
        // Told the places the folder clean cleaned and what they freed once it ends, also when
        // the run was cancelled.
        std::function<void(int, qint64)> noteFolderFreed;
    };

    static QString homeUnreachable()
    {
        return QStringLiteral("Corvane can't reach your home folder right now. Start over and scan again.");
    }

    // Where the run stands; at `done`, what it did.
    using Publish = std::function<void(const DeveloperCleanRun&, const DeveloperCleanOutcome&)>;

    DeveloperCleanRunner(Environment environment, Publish publish, QObject* parent = nullptr);
    ~DeveloperCleanRunner() override;

    void start(Inputs inputs);
    // Nothing more is published; a folder clean or a confirmed cleanup under way goes on.
    void cancel();
    bool isCancelled() const { return cancelled_; }

private:
    struct Mailbox;

    void runFolders();
    void runVerified();
    void end(std::optional<DeveloperCleanRun> last);
    void publish(const DeveloperCleanRun& run);
    void takeFolderProgress();

    Environment environment_;
    Publish publish_;
    Inputs inputs_;
    DeveloperCleanOutcome outcome_;
    bool cancelled_ = false;
    bool foldersRunning_ = false;
    std::shared_ptr<Mailbox> mailbox_;
    std::shared_ptr<DeveloperFolderCleanupService> folderCleaner_;
};

} // namespace corvane
