/*
 * Removes and renames entries relative to an open folder descriptor. Permanent removal moves the
 * item to a fresh name, proves that the moved entry is the expected one, deletes it, and tries to
 * move it back if either step failed. The aside functions split this into separate calls and carry
 * the parent descriptor, names and attributes between them in a RenamedAsideItem. Folder trees are
 * emptied by one recursive pass whose levels share a TreeRemoval with the device limit, the first
 * problem and the callback.
 */
#include "platform/fs/SafeRemoval.h"

#include "platform/fs/ResolvedItemHandle.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

namespace corvane {

namespace {

using Failure = SafeRemovalError::Failure;

// The kernel checks and renames in one step, giving EEXIST when the target name is taken, so
// neither staging nor moving back can overwrite an entry.
int renameNoReplace(int fromFolder, const char* from, int toFolder, const char* to)
{
    return ::renameat2(fromFolder, from, toFolder, to, RENAME_NOREPLACE) == 0 ? 0 : errno;
}

} // namespace

std::string freshStagedName()
{
    unsigned char bytes[8] = {};
    // A short result is treated like a failure, since part of the bytes would still be zero.
    if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
        // A collision only costs another try: the rename never replaces anything.
        const auto fallback = static_cast<unsigned long long>(::getpid()) ^ reinterpret_cast<std::uintptr_t>(&bytes);
        // Spreads the value over the bytes, lowest first: 0x0102 gives 02, 01 and then zeros.
        for (std::size_t index = 0; index < sizeof bytes; ++index)
            bytes[index] = static_cast<unsigned char>(fallback >> (8 * index));
    }
    static constexpr char digits[] = "0123456789abcdef";
    std::string name = stagedRemovalPrefix;
    // Each byte gives two digits, high half first, so 0x3f becomes "3f" and eight bytes add 16
    // characters to the prefix.
    for (const unsigned char byte : bytes) {
        name += digits[byte >> 4];
        name += digits[byte & 0x0f];
    }
    return name;
}

namespace {

// One instance is passed by reference through all levels of a removal, so a problem deep in the
// tree is known at the top.
struct TreeRemoval {
    std::uint64_t device = 0;
    // The first problem is the telling one: a file that cannot be removed later makes its folder
    // fail as not empty, and that must not hide the cause.
    std::optional<SafeRemovalError> firstProblem;
    bool keepsFolders = false; // only files and links go; every folder stays, emptied of them
    const std::function<void()>* afterEachEntry = nullptr;

    void removed() const
    {
        // Both tests are needed: the pointer is null when no callback was given, and calling an
        // empty std::function would throw.
        if (afterEachEntry != nullptr && *afterEachEntry)
            (*afterEachEntry)();
    }

    void note(SafeRemovalError problem)
    {
        if (!firstProblem)
            firstProblem = problem;
    }
};

// A listing that breaks off still returns the names read so far; the problem is noted in the state
// and the caller goes on with them.
std::vector<std::string> entryNames(int folder, TreeRemoval& state)
{
    std::vector<std::string> names;
    // closedir closes the descriptor it was given, so the stream gets a duplicate and the caller's
    // folder stays open for the removals. A duplicate shares the read position, which is why the
    // listing is rewound before reading.
    const int listing = ::dup(folder);
    if (listing < 0) {
        state.note(safeRemovalErrorFromErrno(errno));
        return names;
    }
    DIR* directory = ::fdopendir(listing);
    if (directory == nullptr) {
        state.note(safeRemovalErrorFromErrno(errno));
        ::close(listing);
        return names;
    }
    ::rewinddir(directory);
    errno = 0;
    while (const dirent* entry = ::readdir(directory)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
        // readdir returns null both at the end and on an error, and storing a name may itself
        // change errno, so it is cleared before each call.
        errno = 0;
    }
    if (errno != 0)
        state.note(safeRemovalErrorFromErrno(errno));
    ::closedir(directory);
    return names;
}

// Removes what the opened folder holds and goes on past problems, remembering the first.
void removeContents(int folder, TreeRemoval& state)
{
    // Names are gathered first so that removing never disturbs the listing.
    for (const std::string& name : entryNames(folder, state)) {
        ItemAttributes entry;
        if (const int code = readItemAttributesAt(folder, name.c_str(), &entry); code != 0) {
            // An entry that vanished since the listing is already in the wanted state and is no
            // problem.
            if (code != ENOENT)
                state.note(safeRemovalErrorFromErrno(code));
            continue;
        }
        // What is mounted inside the tree is left alone and noted; the remaining entries are still
        // handled.
        if (entry.identity.device != state.device || entry.isMountRoot) {
            state.note({Failure::crossesMount, EXDEV});
            continue;
        }
        if (entry.kind != ItemKind::directory) {
            // ENOENT falls to the second branch, so an entry that someone else removed first is
            // reported through the callback as well.
            if (::unlinkat(folder, name.c_str(), 0) != 0 && errno != ENOENT)
                state.note(safeRemovalErrorFromErrno(errno));
            else
                state.removed();
            continue;
        }
        // O_RDONLY is needed because the child will be listed, and O_NOFOLLOW refuses a link put
        // in its place since the look.
        UniqueDescriptor child(::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!child.isOpen()) {
            state.note(safeRemovalErrorFromErrno(errno));
            continue;
        }
        ItemAttributes opened;
        if (readItemAttributesAt(child.get(), "", &opened) != 0 || opened.identity != entry.identity) {
            state.note({Failure::identityChanged, 0});
            continue;
        }
        // Contents go first, because AT_REMOVEDIR takes only an empty folder.
        removeContents(child.get(), state);
        child.reset();
        // A kept folder is not reported through removed(), only the files and links in it are.
        if (state.keepsFolders)
            continue;
        if (::unlinkat(folder, name.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT)
            state.note(safeRemovalErrorFromErrno(errno));
        else
            state.removed();
    }
}

// Reads what sits under `name` and checks it is the expected item.
std::optional<SafeRemovalError> proveStaged(int parent, const char* name, const FileIdentity& identity, ItemKind kind,
                                            ItemAttributes* read)
{
    ItemAttributes found;
    // A failed read counts as a changed identity too: what cannot be proven must not be deleted.
    if (readItemAttributesAt(parent, name, &found) != 0 || found.identity != identity || found.kind != kind)
        return SafeRemovalError{Failure::identityChanged, 0};
    if (read != nullptr)
        *read = found;
    return std::nullopt;
}

// Deletes the proven entry under `staged`. On failure a folder may be partly emptied.
std::optional<SafeRemovalError> deleteStaged(int parent, const char* staged, const ItemAttributes& expected,
                                             std::uint64_t mountDevice,
                                             const std::function<void()>* afterEachEntry = nullptr)
{
    // A single file or link goes without a call of afterEachEntry, which is made only for entries
    // inside a folder.
    if (expected.kind != ItemKind::directory) {
        if (::unlinkat(parent, staged, 0) != 0)
            return safeRemovalErrorFromErrno(errno);
        return std::nullopt;
    }

    UniqueDescriptor folder(::openat(parent, staged, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder.isOpen())
        return safeRemovalErrorFromErrno(errno);
    ItemAttributes opened;
    if (readItemAttributesAt(folder.get(), "", &opened) != 0 || opened.identity != expected.identity)
        return SafeRemovalError{Failure::identityChanged, 0};
    TreeRemoval state{mountDevice, std::nullopt, false, afterEachEntry};
    removeContents(folder.get(), state);
    folder.reset();
    // With a problem noted the folder itself is not tried. The result is incomplete with the first
    // problem's code, so a file refused with EACCES gives incomplete and EACCES.
    if (state.firstProblem)
        return SafeRemovalError{Failure::incomplete, state.firstProblem->code};
    if (::unlinkat(parent, staged, AT_REMOVEDIR) != 0)
        return SafeRemovalError{Failure::incomplete, errno};
    return std::nullopt;
}

} // namespace

// Takes the entry as it is found now, with no expected identity from the caller and no staged
// name. Its own device becomes the limit for everything below it.
std::optional<SafeRemovalError> removeEntryTreeAt(int folderDescriptor, const char* name)
{
    ItemAttributes entry;
    if (const int code = readItemAttributesAt(folderDescriptor, name, &entry); code != 0)
        return safeRemovalErrorFromErrno(code);
    if (entry.isMountRoot)
        return SafeRemovalError{Failure::crossesMount, EXDEV};
    return deleteStaged(folderDescriptor, name, entry, entry.identity.device);
}

// The descriptor remains the caller's and stays open. It must be open for reading: one opened with
// O_PATH can have its attributes read but cannot be listed.
std::optional<SafeRemovalError> removeFilesKeepingFolders(int folderDescriptor)
{
    ItemAttributes folder;
    if (const int code = readItemAttributesAt(folderDescriptor, "", &folder); code != 0)
        return safeRemovalErrorFromErrno(code);
    if (folder.kind != ItemKind::directory)
        return SafeRemovalError{Failure::notAFolder, ENOTDIR};
    TreeRemoval state{folder.identity.device, std::nullopt, true, nullptr};
    removeContents(folderDescriptor, state);
    return state.firstProblem;
}

std::optional<SafeRemovalError> removePermanently(const ResolvedItemHandle& item)
{
    const int parent = item.parentDescriptor();
    const char* name = item.name().c_str();
    const ItemAttributes& expected = item.attributes();

    std::string staged;
    // Starting with EEXIST lets the loop begin; it ends on success, on any other error, or after
    // eight taken names.
    int code = EEXIST;
    for (int attempt = 0; attempt < 8 && code == EEXIST; ++attempt) {
        staged = freshStagedName();
        code = renameNoReplace(parent, name, parent, staged.c_str());
    }
    if (code != 0)
        return safeRemovalErrorFromErrno(code);

    // If the name was taken again meanwhile, the staged entry stays hidden; that is the
    // one way a partial removal can look complete, and it needs someone racing us.
    std::optional<SafeRemovalError> failure =
        proveStaged(parent, staged.c_str(), expected.identity, expected.kind, nullptr);
    // The proof follows the rename because a name checked beforehand could pass to another entry
    // before the rename moved it.
    if (!failure)
        failure = deleteStaged(parent, staged.c_str(), expected, item.mountDevice());
    // After a failed proof this returns a foreign entry to its name; after a failed deletion it
    // returns what is left of the item.
    if (failure)
        renameNoReplace(parent, staged.c_str(), parent, name);
    return failure;
}

// The moved entry must match the identity passed in and the kind stored in the handle. On success
// the result holds all that a later restore or delete needs, without the handle.
std::optional<RenamedAsideItem> renameAside(const ResolvedItemHandle& item, const std::string& asideName,
                                            const FileIdentity& expected, SafeRemovalError* error)
{
    const auto fail = [error](SafeRemovalError value) -> std::optional<RenamedAsideItem> {
        if (error != nullptr)
            *error = value;
        return std::nullopt;
    };
    if (!isPlainName(asideName))
        return fail({Failure::invalidPath, EINVAL});

    RenamedAsideItem renamed;
    // Our own copy of the parent, so the handle may go while the item waits to be deleted.
    renamed.parent.reset(::fcntl(item.parentDescriptor(), F_DUPFD_CLOEXEC, 0));
    if (!renamed.parent.isOpen())
        return fail(safeRemovalErrorFromErrno(errno));
    const int parent = renamed.parent.get();
    renamed.originalName = item.name();
    renamed.asideName = asideName;
    renamed.mountDevice = item.mountDevice();

    if (const int code = renameNoReplace(parent, item.name().c_str(), parent, asideName.c_str()); code != 0)
        return fail(safeRemovalErrorFromErrno(code));
    // The attributes are filled from the entry under its new name, and later deletion compares
    // against them.
    if (auto failure = proveStaged(parent, asideName.c_str(), expected, item.attributes().kind, &renamed.attributes)) {
        // leftAside tells the caller that the entry still sits under the aside name; its code is
        // that of the failed move back, not of the proof.
        if (const int code = renameNoReplace(parent, asideName.c_str(), parent, item.name().c_str()); code != 0)
            return fail({Failure::leftAside, code});
        return fail(*failure);
    }
    return renamed;
}

// If the original name was taken meanwhile, the rename fails with EEXIST, reported as systemError
// with that code, and the item stays aside.
std::optional<SafeRemovalError> restoreRenamedItem(const RenamedAsideItem& item)
{
    if (!item.parent.isOpen() || !isPlainName(item.asideName) || !isPlainName(item.originalName))
        return SafeRemovalError{Failure::invalidPath, EINVAL};
    if (const int code =
            renameNoReplace(item.parent.get(), item.asideName.c_str(), item.parent.get(), item.originalName.c_str());
        code != 0)
        return safeRemovalErrorFromErrno(code);
    return std::nullopt;
}

std::optional<SafeRemovalError> renameWithinFolder(const ResolvedItemHandle& item, const std::string& newName)
{
    // A name holding a slash would move the item out of its folder, so only plain names pass.
    if (!isPlainName(newName))
        return SafeRemovalError{Failure::invalidPath, EINVAL};
    if (const int code =
            renameNoReplace(item.parentDescriptor(), item.name().c_str(), item.parentDescriptor(), newName.c_str());
        code != 0)
        return safeRemovalErrorFromErrno(code);
    return std::nullopt;
}

// On failure the entry, perhaps partly emptied, stays under the aside name; nothing here moves it
// back.
std::optional<SafeRemovalError> deleteRenamedItem(const RenamedAsideItem& item,
                                                  const std::function<void()>& afterEachEntry)
{
    if (!item.parent.isOpen() || !isPlainName(item.asideName))
        return SafeRemovalError{Failure::invalidPath, EINVAL};
    const int parent = item.parent.get();
    const char* aside = item.asideName.c_str();
    // Something may have taken the aside name since it was proven.
    if (auto failure = proveStaged(parent, aside, item.attributes.identity, item.attributes.kind, nullptr))
        return failure;
    return deleteStaged(parent, aside, item.attributes, item.mountDevice, &afterEachEntry);
}

} // namespace corvane
