/*
 * A single table pairs each sort order with its text, and the list of orders, the text of an order
 * and the order of a text are all read from it.
 */
#include "tools/leftovers/AppLeftoversSort.h"

#include "platform/foundation/EnumText.h"

namespace corvane {
namespace {

constexpr auto sortTexts = enumTexts<AppLeftoversSort>({
    {AppLeftoversSort::size, u"size"},
    {AppLeftoversSort::name, u"name"},
    {AppLeftoversSort::locationCount, u"locationCount"},
});

} // namespace

std::array<AppLeftoversSort, 3> allAppLeftoversSorts()
{
    return sortTexts.values();
}

QString toString(AppLeftoversSort sort)
{
    return sortTexts.text(sort);
}

std::optional<AppLeftoversSort> appLeftoversSortFromString(const QString& text)
{
    return sortTexts.value(text);
}

} // namespace corvane
