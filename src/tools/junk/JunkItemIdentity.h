#pragma once

#include "platform/fs/FileIdentity.h"

#include <QString>

#include <optional>
#include <utility>

namespace corvane {

struct FileTimestamp;

// How a junk finding names the file it was made from, so a removal hits that very file.
// Stateless; safe on any thread.

// The identity a walk stores: "native:" and the device, "native:" and the inode, in decimal.
QString nativeVolumeIdentifier(quint64 device);
QString nativeFileIdentifier(quint64 inode);

// The identity texts of Trash, language-file and universal-binary findings: plain descriptions
// of the volume and the file, compared as text by the fresh check, never parsed.
struct ResourceIdentifierTexts {
    QString volumeIdentifier;
    QString fileIdentifier;

    bool operator==(const ResourceIdentifierTexts&) const = default;
};
ResourceIdentifierTexts resourceIdentifierTexts(quint64 device, quint64 inode);

// The device and inode of the path itself (a final link is not followed); none when it cannot
// be read.
std::optional<FileIdentity> fileSystemIdentity(const QString& path);

// The device and inode of a stored identity in the native form; none for any other form.
std::optional<std::pair<qint64, qint64>> nativeIdentity(const std::optional<QString>& volumeIdentifier,
                                                        const std::optional<QString>& fileIdentifier);

// True when the item lies strictly below the root and neither it nor any folder between them is
// a symbolic link (the root itself is not looked at); false when one cannot be looked at.
bool hasNoSymbolicLinkBelowRoot(const QString& itemPath, const QString& rootPath);

// The id of a finding: the identity key, the logical size and the bits of the modification
// time (seconds since 2001 as a double), joined with "|", so any change of either shows.
QString junkItemIdentifier(const QString& identityKey, qint64 logicalSize, const FileTimestamp& modificationDate);

} // namespace corvane
