/*
 * Pairs each sort key with its text in one table, from which listing, writing and parsing are all
 * answered, so the three cannot disagree.
 */
#include "tools/status/StatusSort.h"

#include "platform/foundation/EnumText.h"

namespace corvane {

namespace {

constexpr auto statusSortTexts = enumTexts<StatusSort>({
    {StatusSort::cpu, u"cpu"},
    {StatusSort::memory, u"memory"},
});

} // namespace

const std::array<StatusSort, 2>& allStatusSorts()
{
    // Static because the caller receives a reference to it.
    static constexpr std::array<StatusSort, 2> sorts = statusSortTexts.values();
    return sorts;
}

QString toString(StatusSort sort)
{
    return statusSortTexts.text(sort);
}

std::optional<StatusSort> statusSortFromString(QStringView text)
{
    return statusSortTexts.value(text);
}

} // namespace corvane
