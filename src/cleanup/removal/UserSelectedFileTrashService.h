#pragma once

#include "access/ScanRootAccess.h"
#include "cleanup/removal/RemovalMode.h"
#include "cleanup/removal/UserSelectedFileItem.h"
#include "cleanup/removal/UserSelectedFileTrashResult.h"
#include "disk/NativeTreeSummary.h"

#include <QList>

#include <functional>
#include <mutex>
#include <optional>

namespace corvane {

struct RemovalTarget;

// Removes what the user ticked, one item at a time, each only after it was found again
// exactly where the scan saw it (inside its folder, no link on the way), is still the same
// file, and reads the same a second time just before the act. Keeps nothing between calls.
// Calls on one instance run one after another; each blocks, so run it off the GUI thread.
class UserSelectedFileTrashService {
public:
    // Both throw an AppError whose sentence follows the item's name when they fail.
    using MoveToTrash = std::function<std::optional<QString>(const RemovalTarget&)>;
    using RemovePermanently = std::function<void(const RemovalTarget&)>;
    using MeasureFolder = std::function<NativeTreeSummary(const QString& folderPath)>;

    // The host's acts, through opened folders from the item's authorized folder.
    static MoveToTrash hostMoveToTrash();
    static RemovePermanently hostRemovePermanently();
    // Sizes a folder without following links or entering other mounts.
    static MeasureFolder hostMeasureFolder();

    UserSelectedFileTrashService(MoveToTrash moveToTrash, RemovePermanently removePermanently, bool allowsFolders,
                                 ScanRootAccess rootAccess = ScanRootAccess::host(),
                                 MeasureFolder measureFolder = hostMeasureFolder());

    // Throws UserSelectedFileTrashError (noSelection, or authorizationUnavailable when two
    // folders share an id) before anything is looked at. An item that cannot be found or
    // checked safely ends the call with its error while nothing was removed yet, and is only
    // left alone with a sentence afterwards. Tells the RemovalProgress watched on the calling
    // thread how many items it is through.
    UserSelectedFileTrashResult remove(const QList<UserSelectedFileItem>& items, const QList<AuthorizedScanRoot>& roots,
                                       RemovalMode mode);

private:
    struct Located;
    struct PreparedItem;
    struct ItemOutcome;

    ItemOutcome removeItem(const UserSelectedFileItem& item, const ResolvedScanRoot& folder, RemovalMode mode) const;
    ItemOutcome act(const UserSelectedFileItem& item, const Located& located, const PreparedItem& prepared,
                    RemovalMode mode) const;
    Located locateItem(const UserSelectedFileItem& item, const ResolvedScanRoot& folder) const;
    PreparedItem prepareItem(const UserSelectedFileItem& item, const QString& path) const;
    bool itemStillMatches(const PreparedItem& prepared) const;
    std::optional<QString> changeSinceScan(const UserSelectedFileItem& item, const PreparedItem& prepared,
                                           const QString& path) const;
    std::optional<QString> folderChangeReason(const UserSelectedFileItem& item, const QString& path) const;

    MoveToTrash moveToTrash_;
    RemovePermanently removePermanently_;
    bool allowsFolders_;
    ScanRootAccess rootAccess_;
    MeasureFolder measureFolder_;
    std::mutex callMutex_;
};

} // namespace corvane
