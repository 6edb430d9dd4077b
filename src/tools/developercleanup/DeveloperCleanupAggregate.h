#pragma once

#include "cleanup/rules/DeveloperCleanupCategory.h"
#include "tools/developercleanup/DeveloperCleanupBreakdownDescriptor.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <map>
#include <optional>

namespace corvane {

// A scan's running totals of one breakdown place.
struct BreakdownAggregate {
    DeveloperCleanupBreakdownDescriptor descriptor;
    qint64 bytes = 0; // allocated
    qint64 itemCount = 0;
    std::optional<QDateTime> lastModifiedDate; // the newest seen

    // Counts one file of the place.
    void add(qint64 allocatedSize, const std::optional<QDateTime>& modificationDate);

    bool operator==(const BreakdownAggregate&) const = default;
};

// A scan's running totals of one category, its places keyed by descriptor id.
struct Aggregate {
    qint64 bytes = 0; // allocated
    qint64 itemCount = 0;
    QHash<QString, BreakdownAggregate> breakdowns;

    // Counts one file in the category and in its place.
    void add(const DeveloperCleanupBreakdownDescriptor& place, qint64 allocatedSize,
             const std::optional<QDateTime>& modificationDate);

    bool operator==(const Aggregate&) const = default;
};

using DeveloperCleanupTotals = std::map<DeveloperCleanupCategory, Aggregate>;

} // namespace corvane
