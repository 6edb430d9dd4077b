/*
 * Reads a folder's identity from its attributes and copies a file's status record into the
 * fingerprint that is compared again before removal.
 */
#include "tools/junk/NativeJunkIdentity.h"

#include "platform/foundation/PathText.h"
#include "platform/fs/EntryStatus.h"
#include "platform/fs/ItemAttributes.h"

namespace corvane {

std::optional<NativeJunkDirectoryIdentity> directoryIdentity(const QString& path)
{
    ItemAttributes attributes;
    // The kind is looked at only after the read has returned 0; an empty path never reaches the
    // read.
    if (path.isEmpty() || readItemAttributes(pathBytes(path).constData(), &attributes) != 0
        || attributes.kind != ItemKind::directory)
        return std::nullopt;
    return attributes.identity;
}

// Times keep their nanoseconds, so two changes within the same second still give unequal
// fingerprints.
NativeJunkFileFingerprint::NativeJunkFileFingerprint(const EntryStatus& status)
    : device(status.identity.device)
    , inode(status.identity.inode)
    , fileType(status.fileType)
    , logicalSize(status.size)
    , modificationSeconds(status.modificationSeconds)
    , modificationNanoseconds(status.modificationNanoseconds)
    , changeSeconds(status.changeSeconds)
    , changeNanoseconds(status.changeNanoseconds)
    , owner(status.owner)
    , group(status.group)
    , flags(status.attributeFlags)
    , linkCount(status.linkCount)
{
}

} // namespace corvane
