#pragma once

#include "helper/BackgroundItemJobLeftStopped.h"
#include "helper/HelperCommandRunner.h"
#include "helper/MaintenanceClientProcess.h"
#include "platform/foundation/SystemLocations.h"
#include "platform/foundation/UniqueDescriptor.h"
#include "platform/ipc/BackgroundItemFolders.h"
#include "platform/ipc/BackgroundItemKind.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

namespace corvane {

class BackgroundItemJobControl;
class SharedItemAuthorizing;

// What every removal of a helper process shares: who owns the computer-wide items, who approves
// removing them, and hooks tests use to change files at the moments that matter.
struct BackgroundItemRemovalHost {
    // The owner every computer-wide item must have: root, or the user the test mode names.
    std::uint32_t systemOwner = 0;
    // Asked before any item that starts for every user is touched; none refuses all of them.
    const SharedItemAuthorizing* authority = nullptr;
    // Runs between the scan and the matching of the requests.
    std::function<void()> afterScan;
    // The deletion's unlinkat; the system's when empty.
    std::function<int(int folder, const char* name, int flags)> unlinkAt;
    // Runs after a refused removal has checked what to load a stopped job from, just before the
    // job's manager is asked to load it.
    std::function<void()> beforeLoadingAgain;
};

// Removes the background items a client names by tokens, a kind's stored value, "|" and a label
// ("userAgent|com.example.agent"): the request is approved first, outside the helper's operation
// lock; then, under it, every requested item is matched before any is touched, a loaded job is
// unloaded, the file is archived and then deleted only through descriptors that follow no link,
// after checking that it is still the file the scan read. Built for one request on the thread
// serving it; keeps nothing after it.
class PrivilegedLegacyBackgroundItemRemovalService {
public:
    using LocationKind = BackgroundItemKind;

    // One parsed token.
    struct RemovalRequest {
        LocationKind kind = LocationKind::userAgent;
        QString label;

        bool operator==(const RemovalRequest&) const = default;
    };

    // One folder items are removed from: each kind has a folder of property lists and one of
    // service units.
    struct Location {
        QString directory; // absolute, clean
        LocationKind kind = LocationKind::userAgent;
        BackgroundItemFormat format = BackgroundItemFormat::launchdPropertyList;
        std::uint32_t expectedOwner = 0;
        // Where a property list's job is loaded: "gui/<uid>" for agents, "system" for daemons.
        QString launchDomain;

        bool operator==(const Location&) const = default;
    };

    // One file that may be removed, as the scan read it.
    struct Candidate {
        QString path; // the location's folder and the file's name
        QString label; // a unit's file name
        LocationKind kind = LocationKind::userAgent;
        BackgroundItemFormat format = BackgroundItemFormat::launchdPropertyList;
        QString launchDomain;
        std::uint32_t expectedOwner = 0;
        QByteArray data; // the exact bytes read

        // The kind's stored value, "|" and the label.
        QString token() const;
    };

    struct CandidateScan {
        QHash<QString, Candidate> candidates; // by key
        QSet<QString> ambiguousKeys; // keys found more than once within a kind
    };

    // A request parsed and approved, made only by approve(): what runs under the lock is exactly
    // the list that was approved, for the client it was approved for.
    class ApprovedRemoval {
    public:
        const QList<RemovalRequest>& requests() const { return requests_; }
        // The request's time runs from the start of its approval.
        HelperDeadline deadline() const { return deadline_; }

    private:
        friend class PrivilegedLegacyBackgroundItemRemovalService;
        ApprovedRemoval(QList<RemovalRequest> requests, std::uint32_t client, bool sharedItemsApproved,
                        HelperDeadline deadline);

        QList<RemovalRequest> requests_;
        std::uint32_t client_ = 0;
        // Whether an administrator approved removing items that start for every user.
        bool sharedItemsApproved_ = false;
        HelperDeadline deadline_;
    };

    // The request's own folder in the archive, open.
    struct ArchiveRun {
        QString path;
        UniqueDescriptor folder;
    };

    // The whole request's time, from its start.
    static constexpr double requestBudgetSeconds = 22;
    // The fixed limit of a job loaded again, or of a unit manager's reload.
    static constexpr double jobReloadLimitSeconds = 3;
    static constexpr qsizetype maximumRequestCount = 128;
    // Larger files are no background item's.
    static constexpr qint64 fileSizeLimit = 1 << 20;

    PrivilegedLegacyBackgroundItemRemovalService(MaintenanceClientProcess client, QString archiveBaseDirectory,
                                                 HelperCommandRunning& runner, SystemLocations locations,
                                                 BackgroundItemRemovalHost host = {});

    std::uint32_t clientUserIdentifier() const { return client_.userIdentifier; }
    const QString& archiveBaseDirectory() const { return archiveBaseDirectory_; }

    // "/var/lib/corvane-maintenance-helper/Background Item Backups" as `locations` place it; the
    // service manager keeps its parent for the helper alone.
    static QString defaultArchiveBaseDirectory(const SystemLocations& locations);

    // Before the operation lock: parses the tokens and, when an item starts for every user, asks
    // an administrator, whose answer counts against the request's time. Throws invalidRequest or
    // authorizationDenied.
    ApprovedRemoval approve(const QStringList& tokens) const;
    // Under the operation lock: removes the approved items and returns their tokens, in processing
    // order, after checking again that the approval covers each of them. Throws the first error
    // met; `removed`, when given, holds the tokens of the items removed before it.
    QStringList remove(const ApprovedRemoval& approved, QStringList* removed = nullptr) const;
    // Both at once, for a caller that shares no lock with anyone who could wait for the approval.
    QStringList remove(const QStringList& tokens, QStringList* removed = nullptr) const;
    // Whether removing an item of the kind needs an administrator's approval.
    static bool needsApproval(LocationKind kind) { return kind != LocationKind::userAgent; }

    // Throw LegacyBackgroundItemRemovalError invalidRequest for any fault.
    static QList<RemovalRequest> parseRequests(const QStringList& tokens);
    static RemovalRequest parseRequest(const QString& token);
    static bool isAllowedLabel(const QString& label);
    // The map key of a kind and label: the token form, compared as canonically equivalent text.
    static QString candidateKey(LocationKind kind, const QString& label);

    // The seven folders of the client user; throws userUnavailable.
    QList<Location> locations() const;
    // Throws userUnavailable only; every other problem leaves a file or folder out.
    CandidateScan scanCandidates() const;
    // The file `name` of the location when it qualifies; none otherwise.
    std::optional<Candidate> makeCandidate(const QString& name, const Location& location) const;

    // Makes the request's archive folder; throws archiveUnavailable or the file system's error.
    ArchiveRun prepareArchiveRun() const;
    // Takes the request's archive folder away when it holds nothing; a failure leaves it.
    static void discardArchiveRunIfEmpty(const ArchiveRun& run);
    // `folder` is the item's folder, opened without following links before any job was stopped.
    // A job it stopped is loaded again from the checked bytes when the removal then fails, or the
    // failure says that the job stays stopped and why.
    void removeOne(const Candidate& candidate, int folder, const ArchiveRun& run, HelperDeadline deadline) const;

    // The folder opened from "/" one component at a time, never through a link; throws unsafePath.
    static UniqueDescriptor openDirectoryNoFollow(const QString& path);
    // Throws itemChanged, removalFailed or unsafePath.
    void deleteVerified(const Candidate& candidate) const;
    // Whether the folder, held open, still holds the file as the scan read it under its name, no
    // link: a regular file of the expected owner with exactly the scanned bytes.
    static bool holdsScannedFile(const Candidate& candidate, int folder);

private:
    struct Account {
        QString home;
        QString name;
    };
    struct ArchivedItem {
        QByteArray plistName;
        QByteArray recordName;
    };

    Account account() const;
    void archiveItem(const Candidate& candidate, const ArchiveRun& run, ArchivedItem* archived) const;
    static void discardArchivedItem(const ArchiveRun& run, const ArchivedItem& archived);
    // The scanned bytes as a new file of the run folder, only the helper's user may write, for
    // loading a stopped job from; its path. Throws the file system's error.
    static QString writeLoadingCopy(const Candidate& candidate, const ArchiveRun& run);
    static void discardLoadingCopy(const ArchiveRun& run);
    // After a refused removal, the job of a candidate that was stopped: loaded again from the
    // checked bytes, or the reason it stays stopped.
    std::optional<BackgroundItemJobLeftStopped::Reason> putJobBack(const Candidate& candidate, int folder,
                                                                   const ArchiveRun& run,
                                                                   const BackgroundItemJobControl& jobs) const;

    MaintenanceClientProcess client_;
    QString archiveBaseDirectory_;
    HelperCommandRunning& runner_;
    SystemLocations locations_;
    BackgroundItemRemovalHost host_;
};

} // namespace corvane
