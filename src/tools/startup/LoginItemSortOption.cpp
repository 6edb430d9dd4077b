/*
 * Converts the sort options to texts and back through one compile-time table, which supplies the
 * list of options too.
 */
#include "tools/startup/LoginItemSortOption.h"

#include "platform/foundation/EnumText.h"

namespace corvane {

namespace {

// A further option needs a row here and a larger array size in allLoginItemSortOptions().
constexpr auto loginItemSortOptionTexts = enumTexts<LoginItemSortOption>({
    {LoginItemSortOption::name, u"name"},
    {LoginItemSortOption::location, u"location"},
});

} // namespace

const std::array<LoginItemSortOption, 2>& allLoginItemSortOptions()
{
    // Static, so the returned reference outlives the call.
    static constexpr std::array<LoginItemSortOption, 2> options = loginItemSortOptionTexts.values();
    return options;
}

QString toString(LoginItemSortOption option)
{
    return loginItemSortOptionTexts.text(option);
}

std::optional<LoginItemSortOption> loginItemSortOptionFromString(QStringView text)
{
    return loginItemSortOptionTexts.value(text);
}

} // namespace corvane
