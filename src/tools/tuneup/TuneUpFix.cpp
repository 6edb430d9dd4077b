#include "tools/tuneup/TuneUpFix.h"

#include "platform/foundation/EnumText.h"

#include <QHashFunctions>

#include <algorithm>

namespace corvane {

namespace {

struct FixRow {
    TuneUpFix fix;
    const char16_t* rawValue;
    const char16_t* title;
    TuneUpGroup group;
};

constexpr FixRow fixRows[] = {
    {TuneUpFix::dock, u"dock", u"Restart the Dock", TuneUpGroup::glitches},
    {TuneUpFix::finder, u"finder", u"Restart Finder", TuneUpGroup::glitches},
    {TuneUpFix::menuBar, u"menuBar", u"Restart the menu bar & Control Center", TuneUpGroup::glitches},
    {TuneUpFix::notificationCenter, u"notificationCenter", u"Restart Notification Center", TuneUpGroup::glitches},
    {TuneUpFix::inputMenu, u"inputMenu", u"Restart the input menu", TuneUpGroup::glitches},
    {TuneUpFix::openWithList, u"openWithList", u"Rebuild the \u201COpen With\u201D list", TuneUpGroup::opening},
    {TuneUpFix::quickLook, u"quickLook", u"Reset Quick Look previews", TuneUpGroup::opening},
    {TuneUpFix::spotlight, u"spotlight", u"Rebuild the Spotlight index", TuneUpGroup::password},
    {TuneUpFix::dns, u"dns", u"Flush the DNS cache", TuneUpGroup::password},
    {TuneUpFix::snapshots, u"snapshots", u"Thin Time Machine snapshots", TuneUpGroup::password},
    {TuneUpFix::memory, u"memory", u"Free up memory", TuneUpGroup::memory},
};

constexpr auto fixRawValues = enumTexts(fixRows, &FixRow::fix, &FixRow::rawValue);
constexpr auto fixTitles = enumTexts(fixRows, &FixRow::fix, &FixRow::title);

constexpr auto groupRawValues = enumTexts<TuneUpGroup>({
    {TuneUpGroup::glitches, u"glitches"},
    {TuneUpGroup::opening, u"opening"},
    {TuneUpGroup::password, u"password"},
    {TuneUpGroup::memory, u"memory"},
});

} // namespace

const std::array<TuneUpFix, 11>& allTuneUpFixes()
{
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
    const auto row =
        std::find_if(std::begin(fixRows), std::end(fixRows), [fix](const FixRow& r) { return r.fix == fix; });
    return row->group;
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

bool needsPassword(TuneUpFix fix)
{
    return fix >= TuneUpFix::spotlight;
}

QList<TuneUpFix> defaultTickedTuneUpFixes()
{
    QList<TuneUpFix> ticked;
    for (const TuneUpFix fix : allTuneUpFixes()) {
        if (!needsPassword(fix))
            ticked.append(fix);
    }
    return ticked;
}

size_t qHash(TuneUpFix fix, size_t seed) noexcept
{
    return ::qHash(static_cast<int>(fix), seed);
}

} // namespace corvane
