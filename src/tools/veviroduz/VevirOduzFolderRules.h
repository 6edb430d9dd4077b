#pragma once

#include <QByteArray>

#include <string_view>
#include <vector>

namespace corvane {

struct VevirOduzDirectoryEntry;

// Which folders of a volume the Space Map takes and which it cuts finer, given the volume's root
// and the user's home; the scan's partition plan and the screens' live listing both follow them.
class VevirOduzFolderRules {
public:
    // Both paths are standardized here.
    VevirOduzFolderRules(const QByteArray& rootPath, const QByteArray& homePath);

    // Top-level names never mapped: "Volumes", "dev", "net", ".Spotlight-V100", ".fseventsd"
    // and ".TemporaryItems".
    static bool isExcludedTopLevelName(std::string_view name);
    // A folder read without error that is not a mount point, unless `mayBeMountPoint`.
    static bool isUsableFolder(const VevirOduzDirectoryEntry& entry, bool mayBeMountPoint = false);
    // The allocated bytes of the entries that are not folders, not mount points and were read
    // without error, held to the largest qint64.
    static qint64 looseBytes(const std::vector<VevirOduzDirectoryEntry>& listing);

    const QByteArray& rootPath() const { return rootPath_; }
    const QByteArray& homePath() const { return homePath_; }
    // The top-level folder that holds the users' homes: the first folder of the home's path below
    // the root ("home" for /home/u); empty when the home is not at least two levels below it.
    const QByteArray& usersFolderName() const { return usersFolderName_; }

    // A top-level folder that is mapped: usable and not excluded; the users folder also when it
    // is a mount point of its own.
    bool takesTopLevelFolder(const VevirOduzDirectoryEntry& entry) const;
    // A folder of the users folder that is mapped: usable; the home, at the standardized `path`,
    // also when it is a mount point of its own.
    bool takesUserFolder(const VevirOduzDirectoryEntry& entry, const QByteArray& path) const;

private:
    QByteArray rootPath_;
    QByteArray homePath_;
    QByteArray usersFolderName_;
};

} // namespace corvane
