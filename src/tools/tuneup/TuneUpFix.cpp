/*
 * Holds the catalogue of tune-up fixes as one constant table and answers questions about a fix
 * from its row. Names and titles go through lookup tables derived from it at compile time; group,
 * symptom, estimate and done phrase are read from the row directly. Two things rest on order
 * instead: fixes() returns rows as they stand in the table, and needsPassword() compares enum
 * positions. A new fix therefore needs both a row and the right place in the enum.
 */
#include "tools/tuneup/TuneUpFix.h"

#include "platform/foundation/EnumText.h"

#include <QHashFunctions>

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

struct FixRow {
    TuneUpFix fix;
    const char16_t* rawValue;
    const char16_t* title;
    TuneUpGroup group;
    const char16_t* symptom;
    double estimateSeconds; // what the duration label and the run estimate are made of
    const char16_t* doneSubject;
    const char16_t* donePredicate;
};

// Keep the rows in enum order, since fixes() lists a group in the order found here. Each subject
// ends with a space because callers join it directly to the predicate.
constexpr FixRow fixRows[] = {
    {TuneUpFix::dock, u"dock", u"Restart the Dock", TuneUpGroup::glitches, u"Stuck icons or app switching", 1,
     u"The Dock is ", u"back"},
    {TuneUpFix::finder, u"finder", u"Restart Finder", TuneUpGroup::glitches, u"Frozen or stuck windows", 2,
     u"Finder is ", u"back"},
    {TuneUpFix::menuBar, u"menuBar", u"Restart the menu bar & Control Center", TuneUpGroup::glitches,
     u"Missing or frozen icons", 1, u"The menu bar is ", u"back"},
    {TuneUpFix::notificationCenter, u"notificationCenter", u"Restart Notification Center", TuneUpGroup::glitches,
     u"Notifications that stopped showing", 1, u"Notification Center is ", u"back"},
    {TuneUpFix::inputMenu, u"inputMenu", u"Restart the input menu", TuneUpGroup::glitches,
     u"Keyboard language switching stuck", 1, u"The input menu is ", u"back"},
    {TuneUpFix::openWithList, u"openWithList", u"Rebuild the \u201COpen With\u201D list", TuneUpGroup::opening,
     u"Duplicate or wrong apps listed", 60, u"The \u201COpen With\u201D list is ", u"rebuilt"},
    {TuneUpFix::quickLook, u"quickLook", u"Reset Quick Look previews", TuneUpGroup::opening, u"Blank or wrong previews",
     2, u"Quick Look is ", u"reset"},
    {TuneUpFix::spotlight, u"spotlight", u"Rebuild the Spotlight index", TuneUpGroup::password, u"Search misses files",
     2, u"Spotlight is ", u"re-indexing"},
    {TuneUpFix::dns, u"dns", u"Flush the DNS cache", TuneUpGroup::password, u"Websites that won\u2019t load", 2,
     u"The DNS cache is ", u"flushed"},
    {TuneUpFix::snapshots, u"snapshots", u"Thin Time Machine snapshots", TuneUpGroup::password,
     u"Frees \u201Cpurgeable\u201D space", 20, u"Snapshots are ", u"thinned"},
    {TuneUpFix::memory, u"memory", u"Free up memory", TuneUpGroup::memory, u"Apps may reload after", 2, u"Memory is ",
     u"freed"},
};

// The search result is dereferenced without a check for the end, so every TuneUpFix value must
// have a row.
const FixRow& tuneUpFixRow(TuneUpFix fix)
{
    return *std::find_if(std::begin(fixRows), std::end(fixRows), [fix](const FixRow& row) { return row.fix == fix; });
}

constexpr auto fixRawValues = enumTexts(fixRows, &FixRow::fix, &FixRow::rawValue);
constexpr auto fixTitles = enumTexts(fixRows, &FixRow::fix, &FixRow::title);

// Groups have no table of their own, so their names are spelled out here.
constexpr auto groupRawValues = enumTexts<TuneUpGroup>({
    {TuneUpGroup::glitches, u"glitches"},
    {TuneUpGroup::opening, u"opening"},
    {TuneUpGroup::password, u"password"},
    {TuneUpGroup::memory, u"memory"},
});

} // namespace

const std::array<TuneUpFix, 11>& allTuneUpFixes()
{
    // Static, so the returned reference stays valid for the whole program. The size is part of the
    // type and changes with the number of fixes, here and in the header.
    static constexpr std::array<TuneUpFix, 11> fixes = fixRawValues.values();
    return fixes;
}

const std::array<TuneUpGroup, 4>& allTuneUpGroups()
{
    static constexpr std::array<TuneUpGroup, 4> groups = groupRawValues.values();
    return groups;
}

QString toString(TuneUpFix fix)
{
    return fixRawValues.text(fix);
}

std::optional<TuneUpFix> tuneUpFixFromString(QStringView text)
{
    return fixRawValues.value(text);
}

QString toString(TuneUpGroup group)
{
    return groupRawValues.text(group);
}

std::optional<TuneUpGroup> tuneUpGroupFromString(QStringView text)
{
    return groupRawValues.value(text);
}

QString title(TuneUpFix fix)
{
    return fixTitles.text(fix);
}

TuneUpGroup group(TuneUpFix fix)
{
    return tuneUpFixRow(fix).group;
}

QString symptom(TuneUpFix fix)
{
    return staticText(tuneUpFixRow(fix).symptom);
}

QString durationLabel(TuneUpFix fix)
{
    // Its estimate of 60 would otherwise read "~60 s".
    if (fix == TuneUpFix::openWithList)
        return QStringLiteral("~1 min");
    return QStringLiteral("~%1 s").arg(qint64(tuneUpFixRow(fix).estimateSeconds));
}

TuneUpDonePhrase donePhrase(TuneUpFix fix)
{
    const FixRow& row = tuneUpFixRow(fix);
    return {staticText(row.doneSubject), staticText(row.donePredicate)};
}

// Adds up the estimates and words the total. Dock and Finder make 3, "a few seconds"; snapshots
// alone make 20, already "under a minute"; all eleven make 94, which rounds to 2 minutes. An empty
// set also reads "a few seconds".
QString estimatePhrase(const QSet<TuneUpFix>& fixes)
{
    double seconds = 0;
    for (const TuneUpFix fix : fixes)
        seconds += tuneUpFixRow(fix).estimateSeconds;
    if (seconds < 20)
        return QStringLiteral("a few seconds");
    if (seconds < 45)
        return QStringLiteral("under a minute");
    const double minutes = std::round(seconds / 60);
    // The total is at least 45 here, so the rounded minutes are never 0.
    if (minutes < 2)
        return QStringLiteral("about a minute");
    return QStringLiteral("about %1 minutes").arg(qint64(minutes));
}

QList<TuneUpFix> fixes(TuneUpGroup wanted)
{
    QList<TuneUpFix> inGroup;
    for (const FixRow& row : fixRows) {
        if (row.group == wanted)
            inGroup.append(row.fix);
    }
    return inGroup;
}

// Relies on the enum order: spotlight, dns, snapshots and memory must stay last. The group cannot
// stand in for this test, because memory has a group of its own.
bool needsPassword(TuneUpFix fix)
{
    return fix >= TuneUpFix::spotlight;
}

const QSet<TuneUpFix>& defaultTickedTuneUpFixes()
{
    // Built once, on the first call, and shared by later callers.
    static const QSet<TuneUpFix> ticked = [] {
        QSet<TuneUpFix> fixes;
        for (const TuneUpFix fix : allTuneUpFixes()) {
            if (!needsPassword(fix))
                fixes.insert(fix);
        }
        return fixes;
    }();
    return ticked;
}

size_t qHash(TuneUpFix fix, size_t seed) noexcept
{
    // The leading :: is needed: inside this namespace the function's own name hides Qt's overloads
    // for int.
    return ::qHash(static_cast<int>(fix), seed);
}

} // namespace corvane
