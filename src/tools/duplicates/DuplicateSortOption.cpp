/*
 * Converts sort options to their texts and back through one table.
 */
#include "tools/duplicates/DuplicateSortOption.h"

#include "platform/foundation/EnumText.h"

#include <QHash>

namespace corvane {

namespace {

constexpr auto duplicateSortOptionTexts = enumTexts<DuplicateSortOption>({
    {DuplicateSortOption::size, u"Size"},
    {DuplicateSortOption::name, u"Name"},
    {DuplicateSortOption::copies, u"Copies"},
    {DuplicateSortOption::newest, u"Date"},
});

} // namespace

QString toString(DuplicateSortOption option)
{
    return duplicateSortOptionTexts.text(option);
}

// Matches the texts of the table, not the names of the cases: "Copies" gives copies, while
// "newest" gives none.
std::optional<DuplicateSortOption> duplicateSortOptionFromString(QStringView text)
{
    return duplicateSortOptionTexts.value(text);
}

size_t qHash(DuplicateSortOption option, size_t seed) noexcept
{
    return ::qHash(static_cast<std::uint8_t>(option), seed);
}

} // namespace corvane
