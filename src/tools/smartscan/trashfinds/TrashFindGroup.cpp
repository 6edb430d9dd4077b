/*
 * Turns a group into its stored text and its report title, and stored text back into a group. One
 * table, indexed by the enumerator's value, serves writing, parsing and hashing, so the three
 * agree. Titles come from a separate switch, where three groups share one.
 */
#include "tools/smartscan/trashfinds/TrashFindGroup.h"

#include <QHashFunctions>

namespace corvane {

namespace {

// One per case, in declaration order.
constexpr const char16_t* rawValues[] = {
    u"projectBuild", u"installer", u"editorExtension", u"deviceSupport", u"androidNDK", u"toolLeftover",
};

QStringView rawValueOf(TrashFindGroup group)
{
    // A case added or moved in the enum needs the same change in rawValues; deviceSupport has
    // value 3 and reads the fourth text.
    return QStringView(rawValues[static_cast<std::size_t>(group)]);
}

} // namespace

QString toString(TrashFindGroup group)
{
    return rawValueOf(group).toString();
}

QString placeTitle(TrashFindGroup group)
{
    switch (group) {
    case TrashFindGroup::projectBuild:
        return QStringLiteral("Project Builds");
    case TrashFindGroup::installer:
        return QStringLiteral("Installers");
    case TrashFindGroup::deviceSupport:
        return QStringLiteral("Xcode");
    case TrashFindGroup::editorExtension:
    case TrashFindGroup::androidNDK:
    case TrashFindGroup::toolLeftover:
        return QStringLiteral("Developer Tools");
    }
    return {};
}

std::optional<TrashFindGroup> trashFindGroupFromString(const QString& rawValue)
{
    for (const TrashFindGroup group : allTrashFindGroups) {
        if (rawValue == rawValueOf(group))
            return group;
    }
    return std::nullopt;
}

size_t qHash(TrashFindGroup group, size_t seed) noexcept
{
    return ::qHash(rawValueOf(group), seed);
}

} // namespace corvane
