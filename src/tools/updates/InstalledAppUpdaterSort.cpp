/*
 * Converts a sort choice to text and back, and decides which of two candidates is listed first.
 * Both text directions read one table, so a spelling changed there changes for writing and reading
 * alike. The comparison picks one optional field for the chosen sort and settles equal fields by
 * display name, the rule that sorting by name uses directly. No state is kept, so a sort algorithm
 * can call the comparison as often as it needs.
 */
#include "tools/updates/InstalledAppUpdaterSort.h"

#include "platform/foundation/EnumText.h"
#include "platform/foundation/StandardCompare.h"
#include "tools/updates/InstalledAppUpdateCandidate.h"

#include <QHash>

namespace corvane {

namespace {

constexpr auto updaterSortTexts = enumTexts<InstalledAppUpdaterSort>({
    {InstalledAppUpdaterSort::lastOpened, u"lastOpened"},
    {InstalledAppUpdaterSort::name, u"name"},
    {InstalledAppUpdaterSort::releaseDate, u"releaseDate"},
    {InstalledAppUpdaterSort::updateSize, u"updateSize"},
});

// Where a missing date sorts: before every real one.
QDateTime updateSortDistantPast()
{
    // Fixed to UTC so that the instant does not move with the local time zone.
    return QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
}

bool nameOfCandidatePrecedes(const InstalledAppUpdateCandidate& first, const InstalledAppUpdateCandidate& second)
{
    return standardCompare(first.application.displayName, second.application.displayName) < 0;
}

// Larger first, a missing value counting as `missing`; equal optionals go by name. A present
// value equal to `missing` and a missing one are unequal yet neither comes first.
template <typename Value>
bool largerCandidateValuePrecedes(const std::optional<Value>& first, const std::optional<Value>& second,
                                  const Value& missing, const InstalledAppUpdateCandidate& firstCandidate,
                                  const InstalledAppUpdateCandidate& secondCandidate)
{
    // Two missing values are equal as well, so they are ordered by name. Sizes of 500 and 300
    // compare as 500 > 300 and put the first candidate ahead; 500 against a missing size compares
    // as 500 > 0.
    if (first == second)
        return nameOfCandidatePrecedes(firstCandidate, secondCandidate);
    return first.value_or(missing) > second.value_or(missing);
}

} // namespace

QString toString(InstalledAppUpdaterSort sort)
{
    return updaterSortTexts.text(sort);
}

std::optional<InstalledAppUpdaterSort> installedAppUpdaterSortFromString(const QString& rawValue)
{
    return updaterSortTexts.value(rawValue);
}

size_t qHash(InstalledAppUpdaterSort sort, size_t seed) noexcept
{
    // The leading `::` is needed: inside this namespace the plain name finds this overload first,
    // which does not take an int.
    return ::qHash(static_cast<int>(sort), seed);
}

bool updateCandidatePrecedes(InstalledAppUpdaterSort sort, const InstalledAppUpdateCandidate& first,
                             const InstalledAppUpdateCandidate& second)
{
    switch (sort) {
    case InstalledAppUpdaterSort::lastOpened:
        return largerCandidateValuePrecedes(first.lastOpenedDate, second.lastOpenedDate, updateSortDistantPast(), first,
                                            second);
    case InstalledAppUpdaterSort::releaseDate:
        return largerCandidateValuePrecedes(first.releaseDate, second.releaseDate, updateSortDistantPast(), first,
                                            second);
    case InstalledAppUpdaterSort::updateSize:
        // The zero is typed because `Value` is deduced from the optionals and from this argument,
        // and the two must agree.
        return largerCandidateValuePrecedes(first.downloadSize, second.downloadSize, qint64(0), first, second);
    // Shares the return below the switch, which also answers for a value outside the listed cases.
    case InstalledAppUpdaterSort::name:
        break;
    }
    return nameOfCandidatePrecedes(first, second);
}

} // namespace corvane
