/*
 * Walks from a root folder to an item one component at a time and builds a handle only when the
 * last one has the expected identity. Each folder on the way is read by name, opened, and read
 * again through its descriptor, and both readings must agree. The item itself is read but not
 * opened, so the handle keeps the parent's descriptor and the item's name, and later acts go
 * through that pair.
 */
#include "platform/fs/ResolvedItemHandle.h"

#include <cerrno>

#include <fcntl.h>

namespace corvane {

namespace {

using Failure = SafeRemovalError::Failure;

// Lets a refusal be a single return statement; error may be null when the caller does not want the
// reason.
std::optional<ResolvedItemHandle> fail(SafeRemovalError* error, SafeRemovalError value)
{
    if (error != nullptr)
        *error = value;
    return std::nullopt;
}

} // namespace

// The NUL test matters because names are handed on with c_str(): "a", NUL, "b" would reach the
// kernel as "a".
bool isPlainName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos
        && name.find('\0') == std::string::npos;
}

// The code travels with the failure, so EACCES and EROFS can still be told apart although both
// become permissionDenied.
SafeRemovalError safeRemovalErrorFromErrno(int code)
{
    switch (code) {
    case ENOENT:
        return {Failure::missing, code};
    case ELOOP:
        return {Failure::symbolicLink, code};
    case ENOTDIR:
        return {Failure::notAFolder, code};
    case EACCES:
    case EPERM:
    case EROFS:
        return {Failure::permissionDenied, code};
    case EXDEV:
        return {Failure::otherVolume, code};
    default:
        return {Failure::systemError, code};
    }
}

std::optional<ResolvedItemHandle> ResolvedItemHandle::open(const std::string& rootPath,
                                                           const std::vector<std::string>& components,
                                                           const FileIdentity& expected, SafeRemovalError* error)
{
    if (components.empty())
        return fail(error, {Failure::invalidPath, EINVAL});
    // All names are checked before anything is opened; a ".." let through would lead the walk out
    // of the root.
    for (const std::string& component : components) {
        if (!isPlainName(component))
            return fail(error, {Failure::invalidPath, EINVAL});
    }

    // O_PATH: walking down needs only search permission on each folder.
    UniqueDescriptor current(::open(rootPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!current.isOpen())
        return fail(error, {Failure::rootUnavailable, errno});
    ItemAttributes rootAttributes;
    if (const int code = readItemAttributesAt(current.get(), "", &rootAttributes); code != 0)
        return fail(error, {Failure::rootUnavailable, code});
    const std::uint64_t device = rootAttributes.identity.device;

    // Stops before the last component: for "a", "b", "c" it opens a and b, and c is only read
    // after the loop.
    for (std::size_t index = 0; index + 1 < components.size(); ++index) {
        const char* name = components[index].c_str();
        ItemAttributes seen;
        if (const int code = readItemAttributesAt(current.get(), name, &seen); code != 0)
            return fail(error, safeRemovalErrorFromErrno(code));
        if (seen.kind == ItemKind::symbolicLink)
            return fail(error, {Failure::symbolicLink, ELOOP});
        if (seen.kind != ItemKind::directory)
            return fail(error, {Failure::notAFolder, ENOTDIR});
        // Both tests are needed, since a bind mount can show the same device number as the folder
        // around it.
        if (seen.identity.device != device || seen.isMountRoot)
            return fail(error, {Failure::crossesMount, EXDEV});

        UniqueDescriptor next(::openat(current.get(), name, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!next.isOpen())
            return fail(error, safeRemovalErrorFromErrno(errno));
        // What was opened must be what was looked at: a swap in between ends the walk.
        ItemAttributes opened;
        if (const int code = readItemAttributesAt(next.get(), "", &opened); code != 0)
            return fail(error, safeRemovalErrorFromErrno(code));
        if (opened.identity != seen.identity || opened.kind != ItemKind::directory || opened.isMountRoot)
            return fail(error, {Failure::identityChanged, 0});
        // The next name is looked up in the folder just proven, not by a path from the root.
        current = std::move(next);
    }

    ItemAttributes item;
    if (const int code = readItemAttributesAt(current.get(), components.back().c_str(), &item); code != 0)
        return fail(error, safeRemovalErrorFromErrno(code));
    if (item.kind == ItemKind::symbolicLink)
        return fail(error, {Failure::symbolicLink, ELOOP});
    if (item.identity.device != device || item.isMountRoot)
        return fail(error, {Failure::crossesMount, EXDEV});
    if (item.identity != expected)
        return fail(error, {Failure::identityChanged, 0});

    ResolvedItemHandle handle;
    handle.parent_ = std::move(current);
    handle.name_ = components.back();
    handle.path_ = rootPath;
    // A slash is added only where none is there: "/" and "a" give "/a", "/data" and "a" give
    // "/data/a".
    for (const std::string& component : components) {
        if (handle.path_.empty() || handle.path_.back() != '/')
            handle.path_ += '/';
        handle.path_ += component;
    }
    handle.attributes_ = item;
    handle.mountDevice_ = device;
    return handle;
}

bool ResolvedItemHandle::entryStillPresent() const
{
    ItemAttributes now;
    const int code = readItemAttributesAt(parent_.get(), name_.c_str(), &now);
    if (code == ENOENT)
        return false;
    // An error other than ENOENT leaves the question open and so counts as present.
    return code != 0 || now.identity == attributes_.identity;
}

} // namespace corvane
