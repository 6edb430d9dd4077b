/*
 * Keeps the stored text and the safety of each kind in one table and answers the kind functions
 * from it. The table is indexed by the enum's number, so its rows, the enum and allAIClutterKinds
 * must stay in the same order.
 */
#include "tools/aiclutter/AIClutterKind.h"

#include "platform/foundation/EnumText.h"

#include <QHash>

namespace corvane {

namespace {

struct KindFacts {
    const char16_t* rawValue;
    AIClutterSafety safety;
};

// One row per case, in declaration order.
constexpr KindFacts facts[] = {
    {u"caches", AIClutterSafety::rebuilds},   {u"oldVersions", AIClutterSafety::rebuilds},
    {u"logs", AIClutterSafety::rebuilds},     {u"tempFiles", AIClutterSafety::yourCall},
    {u"sessions", AIClutterSafety::yourCall}, {u"madeFiles", AIClutterSafety::yourCall},
    {u"models", AIClutterSafety::yourCall},
};

constexpr auto kindRawValues = enumTexts(allAIClutterKinds, facts, &KindFacts::rawValue);

const KindFacts& factsOf(AIClutterKind kind)
{
    // The number of the case is the row: sessions is 4 and reads the fifth row. A case added
    // without a row would read past the end.
    return facts[static_cast<std::size_t>(kind)];
}

} // namespace

QString toString(AIClutterKind kind)
{
    return kindRawValues.text(kind);
}

std::optional<AIClutterKind> aiClutterKindFromString(const QString& rawValue)
{
    return kindRawValues.value(rawValue);
}

AIClutterSafety safety(AIClutterKind kind)
{
    return factsOf(kind).safety;
}

size_t qHash(AIClutterKind kind, size_t seed) noexcept
{
    // Changing a kind's stored text changes its hash too.
    return qHash(QStringView(factsOf(kind).rawValue), seed);
}

} // namespace corvane
