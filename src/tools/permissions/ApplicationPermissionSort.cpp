/*
 * Maps the two list orders to their stored texts and back. One compile-time table feeds the list
 * of values and both conversions, so a text is changed in one place.
 */
#include "tools/permissions/ApplicationPermissionSort.h"

#include "platform/foundation/EnumText.h"

namespace corvane {

namespace {

constexpr auto applicationPermissionSortTexts = enumTexts<ApplicationPermissionSort>({
    {ApplicationPermissionSort::name, u"name"},
    {ApplicationPermissionSort::recentlyChanged, u"recentlyChanged"},
});

} // namespace

const std::array<ApplicationPermissionSort, 2>& allApplicationPermissionSorts()
{
    // Static, because callers get a reference that must outlive the call.
    static constexpr std::array<ApplicationPermissionSort, 2> sorts = applicationPermissionSortTexts.values();
    return sorts;
}

QString toString(ApplicationPermissionSort sort)
{
    return applicationPermissionSortTexts.text(sort);
}

std::optional<ApplicationPermissionSort> applicationPermissionSortFromString(QStringView text)
{
    return applicationPermissionSortTexts.value(text);
}

} // namespace corvane
