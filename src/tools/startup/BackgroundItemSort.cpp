/*
 * Converts sort orders to text and back and lists them, all from one compile-time table, so the
 * three cannot disagree. Ordering the records is not done here.
 */
#include "tools/startup/BackgroundItemSort.h"

#include "platform/foundation/EnumText.h"

namespace corvane {

namespace {

constexpr auto backgroundItemSortTexts = enumTexts<BackgroundItemSort>({
    {BackgroundItemSort::name, u"name"},
    {BackgroundItemSort::type, u"type"},
    {BackgroundItemSort::status, u"status"},
});

} // namespace

const std::array<BackgroundItemSort, 3>& allBackgroundItemSorts()
{
    // Static storage keeps the returned reference valid after the call.
    static constexpr std::array<BackgroundItemSort, 3> sorts = backgroundItemSortTexts.values();
    return sorts;
}

QString toString(BackgroundItemSort sort)
{
    return backgroundItemSortTexts.text(sort);
}

std::optional<BackgroundItemSort> backgroundItemSortFromString(QStringView text)
{
    return backgroundItemSortTexts.value(text);
}

} // namespace corvane
