/*
 * Opens a folder below an approved root in stages: the root is opened by its path, its identity is
 * checked through the descriptor just obtained, and only then is the relative part resolved,
 * starting from that same descriptor. Since the check and the walk share one descriptor, a rename
 * of the root's path in between cannot bring in another folder. The relative part goes to a single
 * openat2 or, where that is unsupported or not asked for, to one openat per component.
 */
#include "platform/fs/VerifiedFolder.h"

#include "platform/fs/ItemAttributes.h"

#include <cerrno>
#include <string_view>

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace corvane {

namespace {

// Search only: the walk needs no read permission on the folders it passes.
constexpr int searchFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;

int openat2Call(int folder, const char* path, std::uint64_t resolve)
{
    // Zeroed because openat2 fails with EINVAL when the mode is set without a creating flag.
    struct open_how how {};
    how.flags = static_cast<std::uint64_t>(searchFlags);
    how.resolve = resolve;
    return static_cast<int>(::syscall(SYS_openat2, folder, path, &how, sizeof how));
}

// The kernel or a filter refusing the call or its flags, rather than the path.
bool isUnsupported(int code)
{
    return code == EINVAL || code == ENOTSUP || code == ENOSYS || code == E2BIG;
}

UniqueDescriptor fail(VerifiedFolderError* error, VerifiedFolderError value)
{
    if (error != nullptr)
        *error = std::move(value);
    return {};
}

UniqueDescriptor openRoot(const std::string& rootPath, VerifiedFolderError* error)
{
    UniqueDescriptor root(openat2Call(AT_FDCWD, rootPath.c_str(), RESOLVE_NO_SYMLINKS));
    if (root.isOpen())
        return root;
    // Kept at once, since a later call may overwrite errno. If the second open fails too, its code
    // is the one reported.
    int code = errno;
    // A link above the root (a home on a linked volume) is accepted; the root itself is not one.
    if (code == ELOOP || isUnsupported(code)) {
        root.reset(::open(rootPath.c_str(), searchFlags | O_NOFOLLOW));
        if (root.isOpen())
            return root;
        code = errno;
    }
    return fail(error, {VerifiedFolderError::Kind::openFailed, rootPath, code});
}

// Takes ownership of the starting folder and closes each folder once the next is open. Empty
// components are skipped, so "a//b/" opens a, then b.
UniqueDescriptor openEachComponent(UniqueDescriptor current, std::string_view relativePath, VerifiedFolderError* error)
{
    std::size_t start = 0;
    while (start <= relativePath.size()) {
        const std::size_t slash = relativePath.find('/', start);
        const std::size_t end = slash == std::string_view::npos ? relativePath.size() : slash;
        const std::string component(relativePath.substr(start, end - start));
        start = end + 1;
        if (component.empty())
            continue;
        // O_NOFOLLOW does not stop "..", which could climb above the root.
        if (component == "." || component == "..")
            return fail(error, {VerifiedFolderError::Kind::unsafePath, {}, 0});
        // O_DIRECTORY matters here: O_PATH with O_NOFOLLOW alone would succeed on a symbolic link
        // and return the link itself.
        UniqueDescriptor next(::openat(current.get(), component.c_str(), searchFlags | O_NOFOLLOW));
        if (!next.isOpen())
            return fail(error, {VerifiedFolderError::Kind::openFailed, component, errno});
        current = std::move(next);
    }
    return current;
}

} // namespace

UniqueDescriptor openVerifiedFolder(const std::string& rootPath, const FileIdentity& rootIdentity,
                                    const std::string& relativePath, VerifiedFolderError* error,
                                    BeneathResolution resolution)
{
    UniqueDescriptor root = openRoot(rootPath, error);
    if (!root.isOpen())
        return root;

    ItemAttributes opened;
    if (const int code = readItemAttributesAt(root.get(), "", &opened); code != 0)
        return fail(error, {VerifiedFolderError::Kind::rootChanged, {}, code});
    if (opened.kind != ItemKind::directory || opened.identity != rootIdentity)
        return fail(error, {VerifiedFolderError::Kind::rootChanged, {}, 0});
    if (relativePath.empty())
        return root;

    if (resolution == BeneathResolution::kernel) {
        UniqueDescriptor folder(openat2Call(root.get(), relativePath.c_str(), RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS));
        if (folder.isOpen())
            return folder;
        const int code = errno;
        // A link inside the path (ELOOP) or an escape (EXDEV) is a refusal, not a missing feature.
        if (!isUnsupported(code))
            return fail(error, {VerifiedFolderError::Kind::openFailed, relativePath, code});
    }
    // Reached by choice or after an unsupported openat2; the walk restarts from the checked root.
    return openEachComponent(std::move(root), relativePath, error);
}

int removeNonFolderEntryAt(int folderDescriptor, const char* name)
{
    return ::unlinkat(folderDescriptor, name, 0) == 0 ? 0 : errno;
}

} // namespace corvane
