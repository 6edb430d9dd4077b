/*
 * Ties each nudge kind to its stored text and its base spacing through one table, from which the
 * list of kinds, the text lookups in both directions and the spacing are all read.
 */
#include "menubar/nudges/NudgeKind.h"

#include "platform/foundation/EnumText.h"

#include <array>

namespace corvane {

namespace {

struct NudgeKindRow {
    NudgeKind kind;
    const char16_t* storedValue;
    // The ledger multiplies this by a key's back-off: storage waits 86,400 s, one day, at back-off
    // 1 and two days at 2.
    double baseSpacingSeconds;
};

// In declaration order, so a kind's row is found by its number.
constexpr std::array<NudgeKindRow, 3> nudgeKindRows{{
    {NudgeKind::storage, u"storage", 86'400},
    {NudgeKind::memory, u"memory", 21'600},
    {NudgeKind::trash, u"trash", 259'200},
}};

constexpr auto nudgeKindTexts = enumTexts(nudgeKindRows, &NudgeKindRow::kind, &NudgeKindRow::storedValue);
constexpr auto allNudgeKindValues = nudgeKindTexts.values();

} // namespace

std::span<const NudgeKind> allNudgeKinds()
{
    return allNudgeKindValues;
}

QString toString(NudgeKind kind)
{
    return nudgeKindTexts.text(kind);
}

std::optional<NudgeKind> nudgeKindFromString(QStringView text)
{
    return nudgeKindTexts.value(text);
}

double nudgeBaseSpacingSeconds(NudgeKind kind)
{
    // at() checks the index, so a number without a row throws instead of reading past the table.
    return nudgeKindRows.at(static_cast<std::size_t>(kind)).baseSpacingSeconds;
}

} // namespace corvane
