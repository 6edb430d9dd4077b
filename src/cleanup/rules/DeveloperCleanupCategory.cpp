/*
 * Answers every question about a category from one constant table, so its stored name, rule
 * identifier, display name and finding identifier sit in a single row. Stored names are converted
 * in both directions through a lookup derived from that table, while the other texts are fetched
 * by using the category's numeric value as the row index. The enumeration, the table and the list
 * of all categories therefore have to be changed together.
 */
#include "cleanup/rules/DeveloperCleanupCategory.h"

#include "platform/foundation/EnumText.h"

namespace corvane {

namespace {

// One row of the table. Plain character pointers keep it a compile-time constant; Qt strings and
// UUIDs are made from them on request.
struct CategoryTexts {
    DeveloperCleanupCategory category;
    const char16_t* storedValue;
    const char16_t* ruleIdentifier;
    const char16_t* displayName;
    // Narrow text, unlike the other columns, because it is plain ASCII that goes to the UUID
    // parser as Latin-1.
    const char* findingIdentifier;
};

// Rule identifiers are stored with every inventory record: they never change.
constexpr std::array<CategoryTexts, 12> categoryTable{{
    {DeveloperCleanupCategory::xcodeDerivedData, u"xcodeDerivedData", u"developer.xcode.derived-data.v1",
     u"Xcode Derived Data", "9E8B9C7A-77CC-46BC-A57B-1C6F8C72D7F1"},
    {DeveloperCleanupCategory::xcodeCache, u"xcodeCache", u"developer.xcode.cache.v1", u"Xcode Caches",
     "0A6F6335-D986-45D7-B5DF-188104A95D11"},
    {DeveloperCleanupCategory::packageDownloadCache, u"packageDownloadCache", u"developer.package.download-cache.v1",
     u"Package Download Caches", "5F885873-2C2F-4212-8CB0-6F097DAFF923"},
    {DeveloperCleanupCategory::applicationCache, u"applicationCache", u"general.application-cache.v1",
     u"Application Caches", "7544653B-F7E6-4B78-9C8A-693295D07901"},
    {DeveloperCleanupCategory::browserCache, u"browserCache", u"general.browser-cache.v1", u"Browser Caches",
     "C4587C01-A763-4CE6-A1D3-E293E3AD3164"},
    {DeveloperCleanupCategory::oldLogs, u"oldLogs", u"general.old-logs.v1", u"Old Logs",
     "236DA02D-53EF-4A64-8633-3EA018C0EAA1"},
    {DeveloperCleanupCategory::diagnostics, u"diagnostics", u"general.diagnostics.v1", u"Crash Reports & Diagnostics",
     "A73C6769-E055-42FD-8ACF-40B2D7E9A508"},
    {DeveloperCleanupCategory::trash, u"trash", u"general.trash.v1", u"Trash", "81EFBAB5-196D-4DDB-BEB2-CFC7CE4B8436"},
    {DeveloperCleanupCategory::xcodeArchive, u"xcodeArchive", u"review.xcode-archives.v1", u"Xcode Archives",
     "A3EB5CA8-D711-4CE3-8EC8-B502667F06E2"},
    {DeveloperCleanupCategory::simulatorData, u"simulatorData", u"review.simulator-data.v1", u"Simulator Data",
     "F70A78D4-ED48-4AD5-9FE3-5E446821C68A"},
    {DeveloperCleanupCategory::deviceBackup, u"deviceBackup", u"review.device-backups.v1", u"Device Backups",
     "8F844C61-6247-4DA2-98D6-C94813469D2E"},
    {DeveloperCleanupCategory::knownTemporaryResource, u"knownTemporaryResource",
     u"general.known-temporary-resources.v1", u"Known Temporary Resources", "C340726F-3E22-431C-97EA-767D6B104E19"},
}};

// Pairs the category column with the stored-value column, so both directions of conversion use the
// same rows and cannot drift apart.
constexpr auto categoryStoredValues = enumTexts(categoryTable, &CategoryTexts::category, &CategoryTexts::storedValue);

// Rows must stand in the order of the enumeration: trash is its eighth case, value 7, and so reads
// row 7. Swapping two rows would silently give each category the other's rule identifier. A value
// of 12 or more makes at() throw std::out_of_range.
const CategoryTexts& textsOf(DeveloperCleanupCategory category)
{
    return categoryTable.at(static_cast<std::size_t>(category));
}

} // namespace

// Lists the cases in declaration order. The array is static, so the returned reference stays valid
// for the whole run. It is written out separately from the table, and a new case does not appear
// here by itself.
const std::array<DeveloperCleanupCategory, 12>& allDeveloperCleanupCategories()
{
    static constexpr std::array<DeveloperCleanupCategory, 12> all{
        DeveloperCleanupCategory::xcodeDerivedData,     DeveloperCleanupCategory::xcodeCache,
        DeveloperCleanupCategory::packageDownloadCache, DeveloperCleanupCategory::applicationCache,
        DeveloperCleanupCategory::browserCache,         DeveloperCleanupCategory::oldLogs,
        DeveloperCleanupCategory::diagnostics,          DeveloperCleanupCategory::trash,
        DeveloperCleanupCategory::xcodeArchive,         DeveloperCleanupCategory::simulatorData,
        DeveloperCleanupCategory::deviceBackup,         DeveloperCleanupCategory::knownTemporaryResource,
    };
    return all;
}

QString toString(DeveloperCleanupCategory category)
{
    return categoryStoredValues.text(category);
}

std::optional<DeveloperCleanupCategory> developerCleanupCategoryFromString(QStringView text)
{
    return categoryStoredValues.value(text);
}

QString ruleIdentifier(DeveloperCleanupCategory category)
{
    return staticText(textsOf(category).ruleIdentifier);
}

QString displayName(DeveloperCleanupCategory category)
{
    return QString::fromUtf16(textsOf(category).displayName);
}

QUuid findingIdentifier(DeveloperCleanupCategory category)
{
    // Parsed anew on each call. QUuid::fromString gives a null UUID for malformed text instead of
    // failing, so a typing slip in two rows would make two categories share one finding.
    return QUuid::fromString(QLatin1String(textsOf(category).findingIdentifier));
}

} // namespace corvane
