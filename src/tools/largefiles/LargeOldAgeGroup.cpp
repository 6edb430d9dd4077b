#include "tools/largefiles/LargeOldAgeGroup.h"

#include "platform/foundation/EnumText.h"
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

LargeOldAgeGroup largeOldAgeGroup(const FileInventoryRecord& record, const QDateTime& referenceDate)
{
    const std::optional<QDateTime> lastUsed = largeOldLastUsedDate(record);
    if (!lastUsed)
        return LargeOldAgeGroup::unknown;
    const double days = largeOldAgeInSeconds(*lastUsed, referenceDate) / largeOldSecondsPerDay;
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

QList<LargeOldAgeSection> largeOldAgeSections(const QList<FileInventoryRecord>& records, const QDateTime& referenceDate)
{
    struct Member {
        const FileInventoryRecord* record;
        qint64 size;
    };
    std::array<std::vector<Member>, kAgeGroupRows.size()> members;
    for (const FileInventoryRecord& record : records)
        members[size_t(largeOldAgeGroup(record, referenceDate))].push_back({&record, largeOldFileSize(record)});

    QList<LargeOldAgeSection> sections;
    for (LargeOldAgeGroup group : allLargeOldAgeGroups) {
        std::vector<Member>& inGroup = members[size_t(group)];
        if (inGroup.empty())
            continue;
        std::stable_sort(inGroup.begin(), inGroup.end(),
                         [](const Member& left, const Member& right) { return left.size > right.size; });
        LargeOldAgeSection section{group, {}};
        section.records.reserve(qsizetype(inGroup.size()));
        for (const Member& member : inGroup)
            section.records.append(*member.record);
        sections.append(std::move(section));
    }
    return sections;
}

} // namespace corvane
