#pragma once

#include "tools/duplicates/DuplicateFileItem.h"
#include "tools/duplicates/DuplicateScanJob.h"

#include "access/AuthorizedScanRoot.h"
#include "cleanup/removal/RemovalMode.h"
#include "cleanup/removal/UserSelectedFileItem.h"
#include "cleanup/removal/UserSelectedFileTrashResult.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>
#include <stop_token>
#include <vector>

namespace corvane {

class DuplicateRemovalVerification;

// How ticked copies are removed once they read as their groups.
struct DuplicateRemovalServices {
    // One removal's call; throws when it cannot run at all.
    using Remover = std::function<UserSelectedFileTrashResult(
        const QList<UserSelectedFileItem>& items, const QList<AuthorizedScanRoot>& roots, RemovalMode mode)>;
    // Makes a new remover for each removal, taking folders (package copies) only when asked.
    using MakeRemover = std::function<Remover(bool allowsFolders)>;

    DuplicateScanServices::CheckCopy checkCopy; // checkDuplicateCopy over the file system when empty
    MakeRemover makeRemover; // a new UserSelectedFileTrashService of the host's when empty
};

// How one removal ended: refused with nothing moved, nothing left to hand over once the copies no
// longer there were left out, or handed to the remover.
struct DuplicateRemovalOutcome {
    enum class Kind { refused, nothingTicked, finished };

    Kind kind = Kind::refused;
    QSet<QByteArray> vanished; // the paths of the copies found gone before anything was read
    QString refusal; // refused: why nothing was moved
    std::vector<DuplicateFileItem> handed; // finished: the ticked copies handed to the remover
    UserSelectedFileTrashResult result; // finished: what the remover did

    bool operator==(const DuplicateRemovalOutcome&) const = default;
};

// Leaves out of `groups` the copies no longer there, then, when a ticked copy is left, verifies
// and removes the ticked copies as below; on the calling thread. With no ticked copy left:
// nothingTicked.
DuplicateRemovalOutcome removeTickedDuplicateCopies(const std::vector<DuplicateGroup>& groups,
                                                    const QSet<QString>& ticked,
                                                    const DuplicateRemovalServices& services,
                                                    const QList<AuthorizedScanRoot>& roots, RemovalMode mode,
                                                    const std::stop_token& stop);

// Reads the copies the verification names again, strictly one after another, and, when they all
// still read as their groups, hands the ticked copies to a new remover; on the calling thread.
// Throws CancellationError once stop is asked before the hand-over, and what the remover throws.
DuplicateRemovalOutcome removeVerifiedDuplicateCopies(DuplicateRemovalVerification& verification,
                                                      const DuplicateRemovalServices& services,
                                                      const QList<AuthorizedScanRoot>& roots, RemovalMode mode,
                                                      const std::stop_token& stop);

} // namespace corvane
