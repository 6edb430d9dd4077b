#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace corvane {
struct FileTimestamp;
}

namespace corvane::junk {

// How a folder found in an Xcode location is named.
enum class XcodeFolderKind : std::uint8_t { archive, deviceSupport, derivedData, cache };

struct XcodeFolderNames {
    QString displayName;
    QString groupName; // also the group's identifier
    std::optional<QString> groupSubtitle;

    bool operator==(const XcodeFolderNames&) const = default;
};

// Names from the folder's own property list where it has one ("Info.plist" of an archive or
// device support folder, "info.plist" of derived data), else from the folder's name. An
// archive's date is `modificationDate` in the user's short date and time.
XcodeFolderNames xcodeFolderNames(XcodeFolderKind kind, const QString& folderPath,
                                  const FileTimestamp& modificationDate, const QString& homePath);

// The path as an Xcode finding shows it: below the home folder it starts with "~/".
QString xcodeDisplayPath(const QString& path, const QString& homePath);

} // namespace corvane::junk
