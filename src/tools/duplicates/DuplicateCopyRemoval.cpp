/*
 * Removes ticked duplicate copies, but only after each copy the verification names has been read
 * again. The outer function first drops copies that have vanished, builds a verification from the
 * remaining groups, and passes it to the inner function. There the verification drives a loop: it
 * names a copy, the check's answer is recorded in it, and at the end it either refuses or supplies
 * the items to remove. The outer function then adjusts the outcome for copies that disappeared in
 * the meantime.
 */
#include "tools/duplicates/DuplicateCopyRemoval.h"

#include "tools/duplicates/DuplicateContentReader.h"
#include "tools/duplicates/DuplicateRemovalVerification.h"
#include "tools/duplicates/DuplicateRemovedCopies.h"

#include "cleanup/removal/UserSelectedFileTrashService.h"
#include "platform/concurrency/StopToken.h"
#include "platform/foundation/PathText.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace corvane {

namespace {

// The returned callable shares ownership of the service, which therefore lives as long as any copy
// of that callable.
DuplicateRemovalServices::Remover hostDuplicateRemover(bool allowsFolders)
{
    auto service = std::make_shared<UserSelectedFileTrashService>(UserSelectedFileTrashService::hostMoveToTrash(),
                                                                  UserSelectedFileTrashService::hostRemovePermanently(),
                                                                  allowsFolders);
    return [service](const QList<UserSelectedFileItem>& items, const QList<AuthorizedScanRoot>& roots,
                     RemovalMode mode) { return service->remove(items, roots, mode); };
}

DuplicateCopyCheck hostDuplicateCopyCheck(const DuplicateFileItem& copy, const QString& expected)
{
    return checkDuplicateCopy(FileSystemDuplicateContentReader(), copy, expected);
}

} // namespace

DuplicateRemovalOutcome removeVerifiedDuplicateCopies(DuplicateRemovalVerification& verification,
                                                      const DuplicateRemovalServices& services,
                                                      const QList<AuthorizedScanRoot>& roots, RemovalMode mode,
                                                      const std::stop_token& stop)
{
    const DuplicateScanServices::CheckCopy checkCopy =
        services.checkCopy ? services.checkCopy : DuplicateScanServices::CheckCopy(&hostDuplicateCopyCheck);
    const UserSelectedFileTrashService::MeasureFolder measureFolder = UserSelectedFileTrashService::hostMeasureFolder();
    while (const std::optional<DuplicateRemovalVerification::Check> next = verification.next()) {
        throwIfStopped(stop);
        const DuplicateCopyCheck check = checkCopy(next->copy, next->expected);
        // Stays empty when the copy did not match, needs no measuring or could not be measured, so
        // that an unknown size is not recorded as zero.
        std::optional<qint64> folderBytes;
        if (check.matches && next->measuresFolder) {
            const NativeTreeSummary summary = measureFolder(pathText(next->copy.url));
            if (!summary.encounteredError)
                folderBytes = summary.allocatedBytes;
        }
        verification.record(check, folderBytes);
    }

    DuplicateRemovalOutcome outcome;
    if (const std::optional<DuplicateRemovalVerification::Refusal> refusal = verification.refusal()) {
        // The kind is already refused by default, so only the sentence has to be filled in.
        outcome.refusal = DuplicateRemovalVerification::refusalSentence(*refusal);
        return outcome;
    }
    // The last point where a stop takes effect: the token is not passed to the remover, so a
    // removal under way is not cut short from here.
    throwIfStopped(stop);
    const DuplicateRemovalServices::MakeRemover makeRemover =
        services.makeRemover ? services.makeRemover : DuplicateRemovalServices::MakeRemover(&hostDuplicateRemover);
    const DuplicateRemovalServices::Remover remove = makeRemover(verification.holdsPackage());
    // The byte total is corrected afterwards: 300 bytes reported with 100 still held leaves 200,
    // and the result never drops below 0.
    outcome.result = remove(verification.items(), roots, mode);
    // The service counts every name it moved; a file with a name left frees nothing.
    outcome.result.trashedBytes = std::max<qint64>(
        0, outcome.result.trashedBytes - verification.bytesStillHeld(outcome.result.movedItemIdentifiers));
    outcome.kind = DuplicateRemovalOutcome::Kind::finished;
    outcome.handed = verification.tickedCopies();
    return outcome;
}

DuplicateRemovalOutcome removeTickedDuplicateCopies(const std::vector<DuplicateGroup>& groups,
                                                    const QSet<QString>& ticked,
                                                    const DuplicateRemovalServices& services,
                                                    const QList<AuthorizedScanRoot>& roots, RemovalMode mode,
                                                    const std::stop_token& stop)
{
    // Looked up before the verification is built, because a missing copy cannot be read and would
    // otherwise count as a mismatch.
    const QSet<QByteArray> vanished = vanishedDuplicateCopyPaths(groups);
    throwIfStopped(stop);
    std::optional<std::vector<DuplicateGroup>> left;
    if (!vanished.isEmpty())
        left = removingDuplicateCopies(vanished, groups);
    DuplicateRemovalVerification verification(left ? *left : groups, ticked);
    DuplicateRemovalOutcome outcome;
    // Ticks that named only vanished copies end here, with nothing read again or removed.
    if (verification.tickedCopies().empty()) {
        outcome.kind = DuplicateRemovalOutcome::Kind::nothingTicked;
    } else {
        outcome = removeVerifiedDuplicateCopies(verification, services, roots, mode, stop);
    }
    // Set only now, since the assignment above replaces the whole outcome and would discard an
    // earlier value.
    outcome.vanished = vanished;
    // A copy gone by the time the remover reached it counts as one found gone before.
    const QSet<QString>& gone = outcome.result.goneItemIdentifiers;
    if (!gone.isEmpty()) {
        // The predicate also moves the path across: with A, B and C handed over and B gone, A and
        // C stay and B's path joins the vanished ones.
        std::erase_if(outcome.handed, [&](const DuplicateFileItem& copy) {
            if (!gone.contains(copy.id))
                return false;
            outcome.vanished.insert(copy.url);
            return true;
        });
    }
    return outcome;
}

} // namespace corvane
