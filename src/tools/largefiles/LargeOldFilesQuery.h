#pragma once

#include "storage/FileInventoryRecord.h"
#include "tools/largefiles/InventoryFileKind.h"
#include "tools/largefiles/LargeOldFileThresholds.h"
#include "tools/largefiles/LargeOldFilesFilter.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace corvane {

class LargeOldRecordSet;

// The order of the results: largest first, by name, or least recently used first. Stored as
// the case name.
enum class LargeOldFilesSort { size, name, accessDate };

inline constexpr std::array allLargeOldFilesSorts = {LargeOldFilesSort::size, LargeOldFilesSort::name,
                                                     LargeOldFilesSort::accessDate};

QString toString(LargeOldFilesSort sort);
std::optional<LargeOldFilesSort> largeOldFilesSortFromString(QStringView text);

// What the results page asks of the tool's records. A plain value: nothing here reads the
// clock, so every call that depends on the time takes the reference date.
struct LargeOldFilesQuery {
    LargeFileMinimum minimumSize = LargeFileMinimum::any;
    FileAgeMinimum minimumAge = FileAgeMinimum::any;
    InventoryFileKind fileKind = InventoryFileKind::all;
    QString searchText; // used as typed: never trimmed
    LargeOldFilesFilter filter;
    LargeOldFilesSort sort = LargeOldFilesSort::size;
    QSet<QString> selectedRecordIDs;

    // The records that match, in the sort's order; records neither orders before the other
    // keep their input order.
    QList<FileInventoryRecord> apply(const QList<FileInventoryRecord>& records, const QDateTime& referenceDate) const;

    // The same over a prepared set: the positions of the matching records, in the sort's order.
    QList<qsizetype> apply(const LargeOldRecordSet& set, const QDateTime& referenceDate) const;

    // Size, age, kind, filter, then the search in the display name or the relative path.
    bool matches(const FileInventoryRecord& record, const QDateTime& referenceDate) const;

    // Whether `first` comes before `second` under `sort`. Names and paths compare in the
    // standard name order; equal sizes go by relative path, equal last-used dates by size.
    bool ordersBefore(const FileInventoryRecord& first, const FileInventoryRecord& second) const;

    bool operator==(const LargeOldFilesQuery&) const = default;
};

} // namespace corvane
