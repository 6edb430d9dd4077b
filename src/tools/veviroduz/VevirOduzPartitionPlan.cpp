/*
 * Cuts the volume level by level: the root, the users folder, the home, then each folder of the
 * home. At each level a folder is either added whole to the partitions or opened up, with the
 * bytes of its own files noted under its relative path; doing both would count those files twice.
 * All levels write into one shared plan, whose size so far decides whether a folder of the home
 * may still be cut. A separate function turns a partition's path into its place below the root.
 */
#include "tools/veviroduz/VevirOduzPartitionPlan.h"

#include "disk/DiskIndexPaths.h"
#include "disk/VevirOduzDirectoryEntry.h"
#include "disk/VevirOduzDirectoryReading.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/PathText.h"
#include "tools/veviroduz/VevirOduzFolderRules.h"

namespace corvane {

namespace {

// A listing below the root that cannot be read is taken as empty.
std::vector<VevirOduzDirectoryEntry> vevirOduzListingOrEmpty(const VevirOduzDirectoryReading& reader,
                                                             const QByteArray& path)
{
    try {
        return reader.entries(path);
    } catch (const AppError&) {
        return {};
    }
}

QByteArray vevirOduzEntryNameBytes(const VevirOduzDirectoryEntry& entry)
{
    return entry.name.toByteArray();
}

class VevirOduzPlanner {
public:
    VevirOduzPlanner(const VevirOduzDirectoryReading& reader, const VevirOduzFolderRules& rules)
        : reader_(reader)
        , rules_(rules)
    {
    }

    // Works once per planner, since the finished plan is moved out of the member.
    VevirOduzPartitionPlan make()
    {
        const QByteArray& root = rules_.rootPath();
        // Read directly rather than through the helper above, so a root that cannot be listed
        // throws instead of passing for an empty volume.
        const std::vector<VevirOduzDirectoryEntry> listing = reader_.entries(root);
        plan_.looseBytes.insert(QString(), VevirOduzFolderRules::looseBytes(listing));
        for (const VevirOduzDirectoryEntry& entry : listing) {
            if (!rules_.takesTopLevelFolder(entry))
                continue;
            const QByteArray name = vevirOduzEntryNameBytes(entry);
            const QByteArray folder = childPath(root, name);
            // With no users folder name in the rules, every accepted top-level folder stays whole.
            if (rules_.usersFolderName().isEmpty() || name != rules_.usersFolderName())
                plan_.partitions.push_back(folder);
            else
                planUsersFolder(folder, name);
        }

        // The root is then measured whole, and that total already holds its loose files, so the
        // loose bytes gathered so far are left out.
        if (plan_.partitions.empty())
            return VevirOduzPartitionPlan{{root}, {}};
        // Done once at the end, because the levels insert their sums without looking at them.
        plan_.looseBytes.removeIf([](const auto& entry) { return entry.value() <= 0; });
        return std::move(plan_);
    }

private:
    void planUsersFolder(const QByteArray& folder, const QByteArray& name)
    {
        const std::vector<VevirOduzDirectoryEntry> listing = vevirOduzListingOrEmpty(reader_, folder);
        // Empty may also mean unreadable, so the folder stays in the plan as one partition instead
        // of vanishing from it.
        if (listing.empty()) {
            plan_.partitions.push_back(folder);
            return;
        }
        plan_.looseBytes.insert(pathText(name), VevirOduzFolderRules::looseBytes(listing));
        for (const VevirOduzDirectoryEntry& entry : listing) {
            const QByteArray userName = vevirOduzEntryNameBytes(entry);
            // Standardized before the comparison with the home path below, which is byte for byte.
            const QByteArray path = standardizedPathBytes(childPath(folder, userName));
            if (!rules_.takesUserFolder(entry, path))
                continue;
            if (path == rules_.homePath())
                planHome(path, name + '/' + userName);
            else
                plan_.partitions.push_back(path);
        }
    }

    void planHome(const QByteArray& home, const QByteArray& relativePath)
    {
        // Same fallback as for the users folder: a home without a listing is measured whole.
        const std::vector<VevirOduzDirectoryEntry> listing = vevirOduzListingOrEmpty(reader_, home);
        if (listing.empty()) {
            plan_.partitions.push_back(home);
            return;
        }
        plan_.looseBytes.insert(pathText(relativePath), VevirOduzFolderRules::looseBytes(listing));
        for (const VevirOduzDirectoryEntry& entry : listing) {
            if (!VevirOduzFolderRules::isUsableFolder(entry))
                continue;
            const QByteArray name = vevirOduzEntryNameBytes(entry);
            planHomeFolder(childPath(home, name), relativePath + '/' + name);
        }
    }

    void planHomeFolder(const QByteArray& folder, const QByteArray& relativePath)
    {
        // A failed listing yields no subfolders, which is below the minimum, so the folder is kept
        // whole.
        const std::vector<VevirOduzDirectoryEntry> listing = vevirOduzListingOrEmpty(reader_, folder);
        std::vector<QByteArray> subfolders;
        for (const VevirOduzDirectoryEntry& entry : listing) {
            if (VevirOduzFolderRules::isUsableFolder(entry))
                subfolders.push_back(childPath(folder, vevirOduzEntryNameBytes(entry)));
        }
        const qsizetype count = static_cast<qsizetype>(subfolders.size());
        // The subfolders are added all together or not at all. With 1,150 partitions planned, 50
        // subfolders make exactly 1,200 and are taken; 60 would make 1,210, so the folder counts
        // as one partition instead.
        if (count < vevirOduzMinimumSplitSubfolders || count > vevirOduzMaximumSplitSubfolders
            || static_cast<qsizetype>(plan_.partitions.size()) + count > vevirOduzMaximumPartitions) {
            plan_.partitions.push_back(folder);
            return;
        }
        // Noted only once the cut is certain; a folder kept whole has these bytes in its own
        // total.
        plan_.looseBytes.insert(pathText(relativePath), VevirOduzFolderRules::looseBytes(listing));
        plan_.partitions.insert(plan_.partitions.end(), subfolders.begin(), subfolders.end());
    }

    const VevirOduzDirectoryReading& reader_;
    const VevirOduzFolderRules& rules_;
    VevirOduzPartitionPlan plan_;
};

} // namespace

VevirOduzPartitionPlan makeVevirOduzPartitionPlan(const VevirOduzDirectoryReading& reader,
                                                  const VevirOduzFolderRules& rules)
{
    return VevirOduzPlanner(reader, rules).make();
}

// For the root "/" and the partition "/Library/Caches" the result is "Library", "Caches".
QStringList vevirOduzBaseComponents(const QByteArray& rootPath, const QByteArray& partitionPath)
{
    const QByteArray root = standardizedPathBytes(rootPath);
    const QByteArray partition = standardizedPathBytes(partitionPath);
    if (root == partition)
        return {};
    // The closing slash keeps "/Volumes/AB" from passing as a folder inside "/Volumes/A". The root
    // "/" already ends in one, and "//" would match no partition.
    const QByteArray prefix = root == "/" ? root : root + '/';
    const QByteArray relative =
        partition.startsWith(prefix) ? partition.sliced(prefix.size()) : lastPathComponent(partition);
    QStringList components;
    for (const QByteArray& piece : relative.split('/')) {
        if (!piece.isEmpty())
            components.append(pathText(piece));
    }
    return components;
}

} // namespace corvane
