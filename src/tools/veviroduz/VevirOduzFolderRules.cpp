/*
 * Decides from an entry's name, type, error code and mount flag whether a folder is mapped. The
 * constructor derives the users folder from the two standardized paths. The top-level and the
 * user-folder checks then share one test of usability and differ in which folder may be a mount
 * point: the users folder in one, the home in the other.
 */
#include "tools/veviroduz/VevirOduzFolderRules.h"

#include "disk/DiskIndexPaths.h"
#include "disk/VevirOduzDirectoryEntry.h"

#include <algorithm>
#include <array>
#include <limits>

namespace corvane {

namespace {

// What a Mac keeps at the top of its volume that is not its content; the users folder is told by
// the home instead of by name.
constexpr std::array<std::string_view, 6> vevirOduzExcludedTopLevelNames = {
    "Volumes", "dev", "net", ".Spotlight-V100", ".fseventsd", ".TemporaryItems",
};

// With the root "/" and the home "/home/u", `below` is "home/u", the slash is at 4 and the result
// is "home".
QByteArray vevirOduzUsersFolderName(const QByteArray& rootPath, const QByteArray& homePath)
{
    // The root "/" already ends in the slash; "//" would match no home.
    const QByteArray prefix = rootPath == "/" ? rootPath : rootPath + '/';
    if (!homePath.startsWith(prefix))
        return {};
    const QByteArray below = homePath.sliced(prefix.size());
    // For "/u" there is no slash, so this is -1 and the result is empty.
    const qsizetype slash = below.indexOf('/');
    // A home right at the top is a folder like any other.
    if (slash <= 0 || slash + 1 >= below.size())
        return {};
    return below.first(slash);
}

} // namespace

VevirOduzFolderRules::VevirOduzFolderRules(const QByteArray& rootPath, const QByteArray& homePath)
    : rootPath_(standardizedPathBytes(rootPath))
    , homePath_(standardizedPathBytes(homePath))
    , usersFolderName_(vevirOduzUsersFolderName(rootPath_, homePath_))
{
}

bool VevirOduzFolderRules::isExcludedTopLevelName(std::string_view name)
{
    return std::find(vevirOduzExcludedTopLevelNames.begin(), vevirOduzExcludedTopLevelNames.end(), name)
        != vevirOduzExcludedTopLevelNames.end();
}

bool VevirOduzFolderRules::isUsableFolder(const VevirOduzDirectoryEntry& entry, bool mayBeMountPoint)
{
    return entry.type == VevirOduzEntryType::directory && entry.errorCode == 0
        && (mayBeMountPoint || !entry.isMountPoint);
}

qint64 VevirOduzFolderRules::looseBytes(const std::vector<VevirOduzDirectoryEntry>& listing)
{
    qint64 total = 0;
    for (const VevirOduzDirectoryEntry& entry : listing) {
        // A negative size is passed over, as it would lower the total.
        if (entry.type == VevirOduzEntryType::directory || entry.isMountPoint || entry.errorCode != 0
            || entry.allocatedSize < 0)
            continue;
        // Sizes counted here are never negative, so once the sum overflows no later entry could
        // bring it back and the loop can stop.
        if (__builtin_add_overflow(total, entry.allocatedSize, &total))
            return std::numeric_limits<qint64>::max();
    }
    return total;
}

bool VevirOduzFolderRules::takesTopLevelFolder(const VevirOduzDirectoryEntry& entry) const
{
    // Comes before the users folder is considered: with the home "/Volumes/u" the users folder is
    // "Volumes", and it is still left out.
    if (isExcludedTopLevelName(entry.name.bytes()))
        return false;
    const bool isUsersFolder = !usersFolderName_.isEmpty()
        && entry.name.bytes() == std::string_view(usersFolderName_.constData(), usersFolderName_.size());
    return isUsableFolder(entry, isUsersFolder);
}

bool VevirOduzFolderRules::takesUserFolder(const VevirOduzDirectoryEntry& entry, const QByteArray& path) const
{
    // Compared byte for byte with the standardized home, so a `path` written differently would
    // lose the home its mount-point exception.
    return isUsableFolder(entry, path == homePath_);
}

} // namespace corvane
