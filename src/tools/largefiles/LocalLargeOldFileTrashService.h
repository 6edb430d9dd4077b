#pragma once

#include "access/ScanRootAccess.h"
#include "cleanup/removal/RemovalMode.h"
#include "cleanup/removal/UserSelectedFileItem.h"
#include "cleanup/removal/UserSelectedFileTrashResult.h"
#include "cleanup/removal/UserSelectedFileTrashService.h"
#include "tools/largefiles/LargeOldFileTrashServicing.h"

#include <QString>

#include <functional>
#include <optional>

namespace corvane {

// The file the record names below the root's folder; none when its path would leave the folder,
// which a record read back from the store must never make the remover look at.
std::optional<QString> largeOldFilePathBelow(const QString& folder, const QString& relativePath);

// The removal behind Large & Old Files: refuses, with a line of its own, every record that is
// cloud-only, whose root is not among the roots given or cannot be opened, that lacks its file
// identity, or whose path leaves its root; hands the rest, with what the scan saw of each, to
// one remover of user-selected files made for the call, which checks every file again before
// it acts. Folders are never removed.
class LocalLargeOldFileTrashService final : public LargeOldFileTrashServicing {
public:
    // One remover's call: throws when it cannot run at all.
    using Remover = std::function<UserSelectedFileTrashResult(
        const QList<UserSelectedFileItem>& items, const QList<AuthorizedScanRoot>& roots, RemovalMode mode)>;
    // Makes the remover of one call around the move to the Trash.
    using MakeRemover = std::function<Remover(const UserSelectedFileTrashService::MoveToTrash& moveToTrash)>;

    // `moveToTrash` may be called from any thread. Empty `access` and `makeRemover` take the
    // host's: roots resolved as they are, the shared remover deleting through opened folders.
    explicit LocalLargeOldFileTrashService(UserSelectedFileTrashService::MoveToTrash moveToTrash,
                                           ScanRootAccess access = {}, MakeRemover makeRemover = {});

    LargeOldFileRemovalOutcome removeRecords(const QList<FileInventoryRecord>& records,
                                             const QList<AuthorizedScanRoot>& roots, bool permanently) override;

private:
    UserSelectedFileTrashService::MoveToTrash moveToTrash_;
    ScanRootAccess access_;
    MakeRemover makeRemover_;
};

} // namespace corvane
