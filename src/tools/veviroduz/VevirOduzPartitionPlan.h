#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <vector>

namespace corvane {

class VevirOduzDirectoryReading;
class VevirOduzFolderRules;

// The most partitions a plan cuts a volume into, and how many subfolders a folder of the home
// must have to be cut into them.
inline constexpr qsizetype vevirOduzMaximumPartitions = 1200;
inline constexpr qsizetype vevirOduzMinimumSplitSubfolders = 2;
inline constexpr qsizetype vevirOduzMaximumSplitSubfolders = 256;

// A volume cut into folders that never contain each other, each measured whole, and the bytes of
// the files of the folders that were cut.
struct VevirOduzPartitionPlan {
    std::vector<QByteArray> partitions; // standardized paths, in the order planned
    // Path below the volume root ("" for the root itself) to the bytes of the entries of that
    // folder that are not folders; only entries above 0.
    QMap<QString, qint64> looseBytes;

    bool operator==(const VevirOduzPartitionPlan&) const = default;
};

// The plan of the volume at the rules' root: its top-level folders, the users folder cut into its
// users' folders, the home into its folders, and each folder of the home with 2 to 256 subfolders
// into those while the plan stays within 1,200 partitions. A volume with no folder to take is one
// partition. Listings below the root that fail count as empty. Throws the reader's error when the
// root cannot be listed.
VevirOduzPartitionPlan makeVevirOduzPartitionPlan(const VevirOduzDirectoryReading& reader,
                                                  const VevirOduzFolderRules& rules);

// The partition's place below the volume root as path components: none for the root itself, the
// partition's last name alone for a folder outside it.
QStringList vevirOduzBaseComponents(const QByteArray& rootPath, const QByteArray& partitionPath);

} // namespace corvane
