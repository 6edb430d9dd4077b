#pragma once

#include "platform/fs/Trash.h"

#include <ctime>
#include <functional>

namespace corvane {

// The desktop Trash of this host: a folder with "files" (the items) and "info" (one
// "<name>.trashinfo" per item saying where it came from and when), normally
// ~/.local/share/Trash. Items only ever move within one volume; an item elsewhere is
// refused with otherVolume instead of being copied.
class FreedesktopTrash final : public Trash {
public:
    // The system calls the Trash makes, replaceable so that tests can make them fail.
    struct Calls {
        // renameat2 semantics: 0, or -1 with errno set.
        std::function<int(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags)> rename;
        std::function<std::time_t()> now;
    };
    static Calls systemCalls();

    explicit FreedesktopTrash(std::string trashFolder, Calls calls = systemCalls());

    // The record is written under a temporary name that Trash clients do not list, synced,
    // and only then made visible under "<name>.trashinfo" (never replacing one); then the item
    // moves. A move that fails takes its record away again, so a record is there only while
    // the move is under way or done.
    using Trash::moveToTrash;
    std::optional<SafeRemovalError> moveToTrash(const ResolvedItemHandle& item, std::string* placeInTrash,
                                                TrashMoveObserver* observer) override;

    const std::string& trashFolder() const { return trashFolder_; }

    // The record the Trash keeps beside an item: its original path, percent-encoded, the local
    // time it was trashed and a line of ours that says this host's removal moved it (Trash
    // clients ignore keys they do not know).
    static std::string infoText(const std::string& originalPath, std::time_t deletedAt);

    // Whether the record "<nameInTrash>.trashinfo" is one this host's removal wrote; then
    // `deletionDate` gets its "DeletionDate" value (local time, "YYYY-MM-DDThh:mm:ss").
    // 0 with the answer, or the errno of the failure (ENOENT: there is no record).
    static int recordOfOwnMove(const std::string& trashFolder, const std::string& nameInTrash, bool* own,
                               std::string* deletionDate);
    // Removes the record "<itemName>.trashinfo" only while "files" holds no entry of that name,
    // so that no item is left without its record. 0, or the errno of the failure (EEXIST: the
    // item is there; ENOENT: there was no record).
    static int removeRecordOfGoneItem(const std::string& trashFolder, const std::string& itemName);

    // Removes the record of an item that is gone from "files": the entry "<name>.trashinfo" of
    // the "info" folder of `trashFolder`, reached through the opened Trash folder without
    // following a link there. 0, or the errno of the failure (ENOENT: there was no record).
    static int removeInfoRecord(const std::string& trashFolder, const std::string& itemName);

    // The name in "info" of the record of a move tagged `tag` while it is being written.
    static std::string temporaryRecordName(const std::string& nameInTrash, const std::string& tag);
    // Removes that temporary record. 0, or the errno of the failure (ENOENT: there was none).
    static int removeTemporaryRecord(const std::string& trashFolder, const std::string& nameInTrash,
                                     const std::string& tag);
    // Whether the record "<nameInTrash>.trashinfo" says the item came from `originalPath`.
    // 0 with the answer, or the errno of the failure (ENOENT: there is no record).
    static int recordNamesPath(const std::string& trashFolder, const std::string& nameInTrash,
                               const std::string& originalPath, bool* names);

private:
    std::string trashFolder_;
    Calls calls_;
};

} // namespace corvane
