/*
 * Checks a client's list of background items, gets approval where their kind needs it, then
 * archives and deletes them one at a time. approve parses the tokens and fixes the deadline, and
 * its result carries both to remove, so a caller can take a lock between the two. remove settles
 * every item against a fresh scan and opens its folder before the first job is stopped. From then
 * on each item stands alone: a failure leaves the earlier ones removed and tries to undo only the
 * current one.
 */
#include "helper/PrivilegedLegacyBackgroundItemRemovalService.h"

#include "helper/BackgroundItemJobControl.h"
#include "helper/LegacyBackgroundItemRemovalError.h"
#include "helper/SharedItemAuthorization.h"
#include "platform/ipc/BackgroundItemLabel.h"

#include <QFile>
#include <QFileInfo>

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <utility>
#include <vector>

namespace corvane {

namespace {

// Whole clock ticks are needed for the sum, hence the cast from fractional seconds.
HelperDeadline removalDeadlineAfter(std::chrono::steady_clock::time_point start, double seconds)
{
    return start
        + std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
}

} // namespace

QString PrivilegedLegacyBackgroundItemRemovalService::Candidate::token() const
{
    return toString(kind) + QLatin1Char('|') + label;
}

// The runner is only referenced and must outlive this object; the other arguments are held by
// value.
PrivilegedLegacyBackgroundItemRemovalService::PrivilegedLegacyBackgroundItemRemovalService(
    MaintenanceClientProcess client, QString archiveBaseDirectory, HelperCommandRunning& runner,
    SystemLocations locations, BackgroundItemRemovalHost host)
    : client_(client)
    , archiveBaseDirectory_(std::move(archiveBaseDirectory))
    , runner_(runner)
    , locations_(std::move(locations))
    , host_(std::move(host))
{
}

QList<PrivilegedLegacyBackgroundItemRemovalService::RemovalRequest>
PrivilegedLegacyBackgroundItemRemovalService::parseRequests(const QStringList& tokens)
{
    // Duplicates go first, canonically equivalent texts counting as one; the first of each stays.
    QSet<QString> seen;
    // Keeps each token in the client's own spelling and order; the normalized text serves only for
    // comparing.
    QStringList distinct;
    for (const QString& token : tokens) {
        const QString normalized = token.normalized(QString::NormalizationForm_C);
        if (seen.contains(normalized))
            continue;
        seen.insert(normalized);
        distinct.append(token);
    }
    // The limit applies after duplicates are dropped, so a long list of repeats can still pass.
    if (distinct.isEmpty() || distinct.size() > maximumRequestCount)
        throw LegacyBackgroundItemRemovalError::invalidRequest();
    QList<RemovalRequest> requests;
    requests.reserve(distinct.size());
    // One malformed token throws and so refuses the whole request, before anything is looked up or
    // stopped.
    for (const QString& token : std::as_const(distinct))
        requests.append(parseRequest(token));
    return requests;
}

PrivilegedLegacyBackgroundItemRemovalService::RemovalRequest
PrivilegedLegacyBackgroundItemRemovalService::parseRequest(const QString& token)
{
    // At most two pieces: bars before the first piece make nothing, the first piece ends at the
    // next bar, and everything after that bar is the second, bars and all.
    qsizetype start = 0;
    // In "||kind|a|b" the start moves to 2, the kind runs up to the next bar and the label is
    // "a|b", which must still pass isAllowedLabel.
    while (start < token.size() && token.at(start) == QLatin1Char('|'))
        ++start;
    const qsizetype bar = token.indexOf(QLatin1Char('|'), start);
    // Refuses a token of bars alone, one with no bar after the kind, and one with nothing after
    // that bar.
    if (start == token.size() || bar < 0 || bar + 1 == token.size())
        throw LegacyBackgroundItemRemovalError::invalidRequest();
    const std::optional<LocationKind> kind = backgroundItemKindFromString(QStringView(token).mid(start, bar - start));
    const QString label = token.mid(bar + 1);
    if (!kind || !isAllowedLabel(label))
        throw LegacyBackgroundItemRemovalError::invalidRequest();
    return RemovalRequest{*kind, label};
}

bool PrivilegedLegacyBackgroundItemRemovalService::isAllowedLabel(const QString& label)
{
    // The qualification is needed: the plain name would find this member again and recurse without
    // end.
    return corvane::isAllowedLabel(label);
}

// The label is normalized so that two canonically equivalent spellings give one key;
// Candidate::token keeps the label as it is.
QString PrivilegedLegacyBackgroundItemRemovalService::candidateKey(LocationKind kind, const QString& label)
{
    return toString(kind) + QLatin1Char('|') + label.normalized(QString::NormalizationForm_C);
}

PrivilegedLegacyBackgroundItemRemovalService::Account PrivilegedLegacyBackgroundItemRemovalService::account() const
{
    // The result can be -1 when the system states no size, which the next line replaces with a
    // starting guess.
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? std::size_t(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // ERANGE means the buffer was too small, so it doubles and the lookup runs again, from 16384
    // to 32768 and so on. Other errors end the loop with found still null.
    while (::getpwuid_r(client_.userIdentifier, &entry, buffer.data(), buffer.size(), &found) == ERANGE)
        buffer.resize(buffer.size() * 2);
    if (found == nullptr || found->pw_dir == nullptr || found->pw_dir[0] == '\0' || found->pw_name == nullptr)
        throw LegacyBackgroundItemRemovalError::userUnavailable();
    // The entry's strings point into the local buffer, so they must be copied out before it is
    // gone.
    return Account{QFile::decodeName(found->pw_dir), QFile::decodeName(found->pw_name)};
}

PrivilegedLegacyBackgroundItemRemovalService::ApprovedRemoval::ApprovedRemoval(QList<RemovalRequest> requests,
                                                                               std::uint32_t client,
                                                                               bool sharedItemsApproved,
                                                                               HelperDeadline deadline)
    : requests_(std::move(requests))
    , client_(client)
    , sharedItemsApproved_(sharedItemsApproved)
    , deadline_(deadline)
{
}

PrivilegedLegacyBackgroundItemRemovalService::ApprovedRemoval
PrivilegedLegacyBackgroundItemRemovalService::approve(const QStringList& tokens) const
{
    // Taken before the parsing and carried along in the result, so that approval and removal share
    // a single budget.
    const HelperDeadline deadline = removalDeadlineAfter(std::chrono::steady_clock::now(), requestBudgetSeconds);
    QList<RemovalRequest> requests = parseRequests(tokens);
    // One shared item is enough to ask, and a single answer covers the whole request.
    const bool sharesItems = std::any_of(requests.cbegin(), requests.cend(),
                                         [](const RemovalRequest& request) { return needsApproval(request.kind); });
    if (!sharesItems)
        return ApprovedRemoval(std::move(requests), client_.userIdentifier, false, deadline);
    // The administrator's answer counts against the request's time, so the client's wait still covers it.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // With no authority to ask, shared items are refused rather than let through. The time left
    // may already be zero or negative when it is passed on.
    if (host_.authority == nullptr || !host_.authority->authorizesSharedItemRemoval(client_, left))
        throw LegacyBackgroundItemRemovalError::authorizationDenied();
    return ApprovedRemoval(std::move(requests), client_.userIdentifier, true, deadline);
}

QStringList PrivilegedLegacyBackgroundItemRemovalService::remove(const QStringList& tokens, QStringList* removed) const
{
    // For callers that need nothing between the two steps; the approval wait then happens inside
    // this call.
    return remove(approve(tokens), removed);
}

QStringList PrivilegedLegacyBackgroundItemRemovalService::remove(const ApprovedRemoval& approved,
                                                                 QStringList* removed) const
{
    const QList<RemovalRequest>& requests = approved.requests();
    // An approval holds only for the user it was given to, and shared items need the flag as well.
    // Checked before the scan, so a mismatch touches nothing.
    for (const RemovalRequest& request : requests) {
        if (approved.client_ != client_.userIdentifier
            || (needsApproval(request.kind) && !approved.sharedItemsApproved_))
            throw LegacyBackgroundItemRemovalError::authorizationDenied();
    }
    const CandidateScan scan = scanCandidates();
    if (host_.afterScan)
        host_.afterScan();

    QList<Candidate> selected;
    for (const RemovalRequest& request : requests) {
        const QString key = candidateKey(request.kind, request.label);
        // Asked before the lookup, so that a key the scan marked as ambiguous is refused instead
        // of resolving to one of its matches.
        if (scan.ambiguousKeys.contains(key))
            throw LegacyBackgroundItemRemovalError::ambiguousItem(request.label);
        const auto found = scan.candidates.constFind(key);
        if (found == scan.candidates.cend())
            throw LegacyBackgroundItemRemovalError::itemNotFound(request.label);
        selected.append(found.value());
    }
    // Decided for every item before any job is stopped: a folder the deletion could not walk
    // without following a link would fail only after the job was stopped for good. Each stays
    // open, so that whatever its path becomes, a stopped job's file can still be read from it;
    // the file in it must be the one the scan read, which read a linked folder where it pointed.
    std::vector<UniqueDescriptor> folders;
    folders.reserve(std::size_t(selected.size()));
    for (const Candidate& candidate : std::as_const(selected)) {
        // Appended in the order of selected, as the loop below pairs the two lists by index.
        folders.push_back(openDirectoryNoFollow(QFileInfo(candidate.path).path()));
        if (!holdsScannedFile(candidate, folders.back().get()))
            throw LegacyBackgroundItemRemovalError::itemChanged(candidate.label);
    }

    // Prepared only after every check has passed, so a refused request creates no archive folder.
    const ArchiveRun run = prepareArchiveRun();
    // This list is lost when an item throws; the caller's removed list, filled beside it, is what
    // survives.
    QStringList done;
    try {
        for (qsizetype index = 0; index < selected.size(); ++index) {
            const Candidate& candidate = selected.at(index);
            removeOne(candidate, folders[std::size_t(index)].get(), run, approved.deadline());
            done.append(candidate.token());
            if (removed)
                removed->append(candidate.token());
        }
    } catch (...) {
        // A failed attempt that kept no copy leaves no empty folder among the backups.
        discardArchiveRunIfEmpty(run);
        throw;
    }
    return done;
}

// Stops the job, keeps a copy, deletes the file, and on failure undoes these as far as it can. The
// job is stopped first, so a failure after that point has to try to start it again.
void PrivilegedLegacyBackgroundItemRemovalService::removeOne(const Candidate& candidate, int folder,
                                                             const ArchiveRun& run, HelperDeadline deadline) const
{
    // Only a systemd unit needs the account name. That lookup can throw, and here it does so
    // before anything has been stopped.
    const BackgroundItemJobControl jobs(
        runner_, locations_, candidate.format == BackgroundItemFormat::systemdUnit ? account().name : QString());
    // Remembered so that a failure puts back only a job that was loaded before; one that was not
    // stays that way.
    const bool loaded = jobs.isLoaded(candidate, deadline);
    if (loaded)
        jobs.unload(candidate, deadline);
    // Lives outside the try and is filled through a pointer, so the handler can discard whatever
    // was archived before the exception.
    ArchivedItem archived;
    try {
        archiveItem(candidate, run, &archived);
        deleteVerified(candidate);
    } catch (...) {
        discardArchivedItem(run, archived);
        if (loaded) {
            // A returned reason means the job could not be put back. The new exception then
            // carries both the original failure and that reason, so the client learns that the job
            // is still stopped. The request's deadline is not passed on to this attempt.
            if (const std::optional<BackgroundItemJobLeftStopped::Reason> stays =
                    putJobBack(candidate, folder, run, jobs))
                throw BackgroundItemJobLeftStopped(std::current_exception(), *stays, jobs.managerName(candidate));
        }
        // With the job back, or never loaded, the original failure goes on unchanged.
        throw;
    }
    // Runs only once the file is deleted, and outside the try, so an exception from here does not
    // bring the job back.
    jobs.afterDeletion(candidate);
}

} // namespace corvane
