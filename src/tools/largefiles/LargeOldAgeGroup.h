#pragma once

#include "storage/FileInventoryRecord.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace corvane {

class LargeOldRecordSet;

// The sections of the results page, by how long ago a record was last used, in this order;
// stored as the case name. Three months begin at 91 days and six at 182 here.
enum class LargeOldAgeGroup {
    twoYearsPlus,
    oneToTwoYears,
    sixToTwelveMonths,
    threeToSixMonths,
    oneToThreeMonths,
    lastMonth,
    unknown,
};

inline constexpr std::array allLargeOldAgeGroups = {
    LargeOldAgeGroup::twoYearsPlus,     LargeOldAgeGroup::oneToTwoYears,    LargeOldAgeGroup::sixToTwelveMonths,
    LargeOldAgeGroup::threeToSixMonths, LargeOldAgeGroup::oneToThreeMonths, LargeOldAgeGroup::lastMonth,
    LargeOldAgeGroup::unknown};

QString toString(LargeOldAgeGroup group);
std::optional<LargeOldAgeGroup> largeOldAgeGroupFromString(QStringView text);

// A section title; the accent, when there is one, follows the lead and is set in the accent type.
struct LargeOldAgeHeading {
    QString lead;
    QString accent;

    QString text() const { return lead + accent; }
    bool operator==(const LargeOldAgeHeading&) const = default;
};

LargeOldAgeHeading heading(LargeOldAgeGroup group);

// The age is not clamped: a date in the future is in the last month.
LargeOldAgeGroup largeOldAgeGroup(const FileInventoryRecord& record, const QDateTime& referenceDate);

struct LargeOldAgeSection {
    LargeOldAgeGroup group = LargeOldAgeGroup::unknown;
    QList<FileInventoryRecord> records; // largest first, equal sizes in input order
};

// The groups that hold a record, in group order.
QList<LargeOldAgeSection> largeOldAgeSections(const QList<FileInventoryRecord>& records,
                                              const QDateTime& referenceDate);

// The same of the records of a set at the given positions, naming them by position.
struct LargeOldAgeIndexSection {
    LargeOldAgeGroup group = LargeOldAgeGroup::unknown;
    QList<qsizetype> indices;

    bool operator==(const LargeOldAgeIndexSection&) const = default;
};

QList<LargeOldAgeIndexSection> largeOldAgeSections(const LargeOldRecordSet& set, const QList<qsizetype>& indices,
                                                   const QDateTime& referenceDate);

} // namespace corvane
