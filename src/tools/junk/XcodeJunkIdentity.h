#pragma once

#include "platform/fs/FileIdentity.h"

#include <QString>

#include <optional>

namespace corvane {
struct FileTimestamp;
}

namespace corvane::junk {

// The identity texts of a junk finding: "native:" and the device, "native:" and the inode,
// in unsigned decimal.
QString xcodeVolumeIdentifier(quint64 device);
QString xcodeFileIdentifier(quint64 inode);
// The device and inode of identity texts in that form; none for anything else.
std::optional<FileIdentity> xcodeNativeIdentity(const std::optional<QString>& volumeIdentifier,
                                                const std::optional<QString>& fileIdentifier);

// "xcode:<key>:<size>:<seconds>", the seconds since 2001-01-01 UTC in the shortest decimal
// that reads back to the same double, so a folder whose size or date moves gets a new id.
QString xcodeItemIdentifier(const QString& key, qint64 size, const FileTimestamp& modificationDate);
// The seconds part alone ("12.5").
QString shortestSecondsSinceReferenceDate(const FileTimestamp& date);

} // namespace corvane::junk
