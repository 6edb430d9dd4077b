#pragma once

#include "cleanup/rules/DeveloperCleanupCategory.h"
#include "storage/FileInventoryRecord.h"

#include <QString>
#include <QUuid>

#include <cstdint>
#include <optional>

namespace corvane {

struct VevirOduzDirectoryEntry;

// Which of a listed file's own values a developer scan records beside its sizes and dates.
enum class RecordedFileValues : std::uint8_t {
    withAccessDateAndType, // the full scan of a chosen folder
    withoutAccessDateAndType, // the quick scan, which reads no per-file values
};

// The inventory record of a file a developer scan counted, or of a large file of no category.
// Its id is the root's, ":", the device and ":" the inode, so two files of one inode on two
// devices stay two records; a file without identity is keyed by its relative path.
FileInventoryRecord developerInventoryRecord(const QUuid& rootIdentifier, const QUuid& session,
                                             const QString& relativePath, const VevirOduzDirectoryEntry& entry,
                                             const std::optional<DeveloperCleanupCategory>& category,
                                             const std::optional<QString>& ownerBundleIdentifier,
                                             RecordedFileValues recordedValues);

} // namespace corvane
