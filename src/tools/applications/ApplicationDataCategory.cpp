/*
 * Ties each data category to a stored name and a display name through one table of text rows. Two
 * lookups are built from it at compile time: toString and its inverse use the stored names,
 * displayName uses the other, and qHash goes through toString.
 */
#include "tools/applications/ApplicationDataCategory.h"

#include "platform/foundation/EnumText.h"

#include <QHashFunctions>

namespace corvane {

namespace {

struct CategoryTexts {
    const char16_t* rawValue;
    const char16_t* displayName;
};

// One row per case, in declaration order.
constexpr CategoryTexts texts[] = {
    {u"application", u"Application"},
    {u"applicationSupport", u"Application Support"},
    {u"cache", u"Cache"},
    {u"container", u"Container"},
    {u"groupContainer", u"Group Container"},
    {u"preferences", u"Preferences"},
    {u"savedState", u"Saved State"},
    {u"webKit", u"Web Data"},
    {u"httpStorage", u"HTTP Storage"},
    {u"cookies", u"Cookies"},
    {u"logs", u"Logs"},
    {u"applicationScripts", u"Application Scripts"},
    {u"launchAgent", u"Launch Agent"},
};

// Compares only the counts, so a new category needs its row at the same position as in
// allApplicationDataCategories.
static_assert(std::size(texts) == allApplicationDataCategories.size());

constexpr auto rawValues = enumTexts(allApplicationDataCategories, texts, &CategoryTexts::rawValue);
constexpr auto displayNames = enumTexts(allApplicationDataCategories, texts, &CategoryTexts::displayName);

} // namespace

QString toString(ApplicationDataCategory category)
{
    return rawValues.text(category);
}

std::optional<ApplicationDataCategory> applicationDataCategoryFromString(const QString& rawValue)
{
    return rawValues.value(rawValue);
}

QString displayName(ApplicationDataCategory category)
{
    return displayNames.text(category);
}

// Equal categories give equal texts and so equal hashes for one seed, as QSet and QHash require.
size_t qHash(ApplicationDataCategory category, size_t seed) noexcept
{
    return ::qHash(toString(category), seed);
}

} // namespace corvane
