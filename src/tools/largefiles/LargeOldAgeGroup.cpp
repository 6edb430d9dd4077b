/*
 * Splits large-file records into sections by how long ago they were last used, and supplies the
 * names and headings of those sections. Both section builders share one grouping step that works
 * on positions, sizes and last-use times alone; each then turns the positions back into what its
 * caller wants, whole records or indices into a record set. Every record is measured against the
 * one reference date passed in, so a single call cannot judge two records by different clocks.
 */
#include "tools/largefiles/LargeOldAgeGroup.h"

#include "platform/foundation/EnumText.h"
#include "tools/largefiles/LargeOldRecordSet.h"
#include "tools/largefiles/LargeOldRecordValues.h"

#include <algorithm>
#include <vector>

namespace corvane {

namespace {

struct AgeGroupRow {
    LargeOldAgeGroup group;
    const char16_t* name;
    const char16_t* lead;
    const char16_t* accent;
};

// The group's number is the index for heading(), so the rows follow the enum's order. The lead of
// `twoYearsPlus` ends in a space because lead and accent are joined as they are, giving "Not
// opened in 2+ years".
constexpr std::array<AgeGroupRow, 7> kAgeGroupRows = {{
    {LargeOldAgeGroup::twoYearsPlus, u"twoYearsPlus", u"Not opened in ", u"2+ years"},
    {LargeOldAgeGroup::oneToTwoYears, u"oneToTwoYears", u"Not opened in 1–2 years", u""},
    {LargeOldAgeGroup::sixToTwelveMonths, u"sixToTwelveMonths", u"Not opened in 6–12 months", u""},
    {LargeOldAgeGroup::threeToSixMonths, u"threeToSixMonths", u"Not opened in 3–6 months", u""},
    {LargeOldAgeGroup::oneToThreeMonths, u"oneToThreeMonths", u"Not opened in 1–3 months", u""},
    {LargeOldAgeGroup::lastMonth, u"lastMonth", u"Opened in the last month", u""},
    {LargeOldAgeGroup::unknown, u"unknown", u"Last opened date unknown", u""},
}};

constexpr auto kAgeGroupTexts = enumTexts(kAgeGroupRows, &AgeGroupRow::group, &AgeGroupRow::name);

} // namespace

QString toString(LargeOldAgeGroup group)
{
    return kAgeGroupTexts.text(group);
}

std::optional<LargeOldAgeGroup> largeOldAgeGroupFromString(QStringView text)
{
    return kAgeGroupTexts.value(text);
}

LargeOldAgeHeading heading(LargeOldAgeGroup group)
{
    const AgeGroupRow& row = kAgeGroupRows[size_t(group)];
    return {staticText(row.lead), staticText(row.accent)};
}

namespace {

// The limits are tested from the longest down, so each test needs only a lower bound: 400 days
// fails 730, passes 365 and is `oneToTwoYears`. Days keep their fraction, so 29.9 days is still
// `lastMonth` and exactly 30 is `oneToThreeMonths`. A negative age passes no limit and ends in
// `lastMonth` as well.
LargeOldAgeGroup ageGroupOfLastUse(std::optional<qint64> lastUsedMilliseconds, qint64 referenceMilliseconds)
{
    if (!lastUsedMilliseconds)
        return LargeOldAgeGroup::unknown;
    const double days = largeOldAgeInSeconds(*lastUsedMilliseconds, referenceMilliseconds) / largeOldSecondsPerDay;
    if (days >= 730)
        return LargeOldAgeGroup::twoYearsPlus;
    if (days >= 365)
        return LargeOldAgeGroup::oneToTwoYears;
    if (days >= 182)
        return LargeOldAgeGroup::sixToTwelveMonths;
    if (days >= 91)
        return LargeOldAgeGroup::threeToSixMonths;
    if (days >= 30)
        return LargeOldAgeGroup::oneToThreeMonths;
    return LargeOldAgeGroup::lastMonth;
}

// Stands in for a record while grouping, so that sorting moves two numbers and not a whole record.
// The position counts within the caller's input.
struct AgeSectionMember {
    qsizetype position;
    qint64 size;
};

using AgeSectionMembers = std::array<std::vector<AgeSectionMember>, kAgeGroupRows.size()>;

// Members grouped by age, each group largest first with equal sizes in input order.
template <typename SizeAndLastUse>
AgeSectionMembers groupedAgeSectionMembers(qsizetype count, const SizeAndLastUse& sizeAndLastUse,
                                           qint64 referenceMilliseconds)
{
    // One list per group, empty at first and indexed by the group's number.
    AgeSectionMembers members;
    for (qsizetype position = 0; position < count; ++position) {
        const auto [size, lastUsed] = sizeAndLastUse(position);
        members[size_t(ageGroupOfLastUse(lastUsed, referenceMilliseconds))].push_back({position, size});
    }
    for (std::vector<AgeSectionMember>& inGroup : members) {
        // Members were added in rising position, and a stable sort leaves equal sizes that way:
        // sizes 5, 8, 5 at positions 0, 1, 2 come out as positions 1, 0, 2.
        std::stable_sort(
            inGroup.begin(), inGroup.end(),
            [](const AgeSectionMember& left, const AgeSectionMember& right) { return left.size > right.size; });
    }
    return members;
}

} // namespace

LargeOldAgeGroup largeOldAgeGroup(const FileInventoryRecord& record, const QDateTime& referenceDate)
{
    return ageGroupOfLastUse(largeOldLastUsedMilliseconds(record), referenceDate.toMSecsSinceEpoch());
}

QList<LargeOldAgeSection> largeOldAgeSections(const QList<FileInventoryRecord>& records, const QDateTime& referenceDate)
{
    const AgeSectionMembers members = groupedAgeSectionMembers(
        records.size(),
        [&records](qsizetype position) {
            const FileInventoryRecord& record = records.at(position);
            return std::pair(largeOldFileSize(record), largeOldLastUsedMilliseconds(record));
        },
        referenceDate.toMSecsSinceEpoch());
    QList<LargeOldAgeSection> sections;
    // Walks the groups in their fixed order, not in the order records turned up, and leaves out a
    // group without members, so empty input gives an empty list.
    for (LargeOldAgeGroup group : allLargeOldAgeGroups) {
        const std::vector<AgeSectionMember>& inGroup = members[size_t(group)];
        if (inGroup.empty())
            continue;
        LargeOldAgeSection section{group, {}};
        section.records.reserve(qsizetype(inGroup.size()));
        // The position leads back to the input list, from which the record is copied into its
        // section.
        for (const AgeSectionMember& member : inGroup)
            section.records.append(records.at(member.position));
        sections.append(std::move(section));
    }
    return sections;
}

QList<LargeOldAgeIndexSection> largeOldAgeSections(const LargeOldRecordSet& set, const QList<qsizetype>& indices,
                                                   const QDateTime& referenceDate)
{
    // Positions here count within `indices`, not within the set: with indices 40 and 7, position 1
    // means the set's record 7. The size and last use come from the set's facts for that record.
    const AgeSectionMembers members = groupedAgeSectionMembers(
        indices.size(),
        [&set, &indices](qsizetype position) {
            const LargeOldRecordSet::Facts& facts = set.facts(indices.at(position));
            return std::pair(facts.size, facts.lastUsedMilliseconds);
        },
        referenceDate.toMSecsSinceEpoch());
    QList<LargeOldAgeIndexSection> sections;
    for (LargeOldAgeGroup group : allLargeOldAgeGroups) {
        const std::vector<AgeSectionMember>& inGroup = members[size_t(group)];
        if (inGroup.empty())
            continue;
        LargeOldAgeIndexSection section{group, {}};
        section.indices.reserve(qsizetype(inGroup.size()));
        // Translates each position back through `indices`, so the section holds the caller's own
        // index values. Storing the position itself would name a different record whenever
        // `indices` is a filtered or reordered selection.
        for (const AgeSectionMember& member : inGroup)
            section.indices.append(indices.at(member.position));
        sections.append(std::move(section));
    }
    return sections;
}

} // namespace corvane
