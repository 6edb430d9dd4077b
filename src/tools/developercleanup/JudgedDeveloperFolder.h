#pragma once

#include "cleanup/rules/DeveloperCleanupCategory.h"
#include "disk/FileTimestamp.h"
#include "storage/FileInventoryRecord.h"
#include "tools/developercleanup/DeveloperCleanupBreakdownDescriptor.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace corvane {

// One listed file that is more than its sizes: a further link may follow elsewhere, it has a
// category, or it is recorded.
struct JudgedDeveloperFile {
    std::optional<std::pair<quint64, quint64>> sharedIdentity; // device and file, when linked more than once
    qint64 logicalSize = 0;
    qint64 allocatedSize = 0;
    std::optional<FileTimestamp> modification;
    std::optional<DeveloperCleanupCategory> category;
    DeveloperCleanupBreakdownDescriptor place; // with a category only
    std::optional<QDateTime> modifiedDate; // with a category only
    std::optional<FileInventoryRecord> record;
};

// One step of a folder's listing, in the listing's order.
struct JudgedDeveloperEntry {
    enum class Kind : std::uint8_t {
        files, // `count` files of sizes alone, summed
        file, // files[index]
        folder, // children[index]
        inaccessible,
    };
    Kind kind = Kind::files;
    qsizetype index = 0;
    qint64 count = 0;
    qint64 logicalSize = 0;
    qint64 allocatedSize = 0;
    std::optional<FileTimestamp> latestModification;
};

// A folder of a developer scan with its path in every form the walk needs, and once judged,
// what its listing holds, in order. Judged on any thread; taken in the walk's order.
struct JudgedDeveloperFolder {
    enum class Stage : int { waiting, judging, judged };

    QByteArray path;
    QString text;
    QStringList relative; // below the root, as written
    QStringList folded; // the whole path, "/" first, folded for the rules

    bool unreadable = false;
    std::vector<JudgedDeveloperEntry> entries;
    std::vector<JudgedDeveloperFile> files;
    std::vector<std::shared_ptr<JudgedDeveloperFolder>> children;

    std::atomic<Stage> stage{Stage::waiting};
    qint64 weight = 0; // what it holds while judged ahead of the walk, 0 when judged in turn
};

} // namespace corvane
