/*
 * Turns a scan's totals into findings. developerCleanupFindings walks the categories in their
 * fixed order, skips those without files, sorts each one's places and joins the numbers with texts
 * and a risk from one table. The small functions read the same table, so a category's group,
 * explanation, effect and risk agree wherever they are asked for.
 */
#include "tools/developercleanup/DeveloperCleanupFindings.h"

#include "platform/foundation/EnumText.h"
#include "platform/foundation/StandardCompare.h"
#include "tools/scanning/ScanFinding.h"

#include <algorithm>
#include <array>

namespace corvane {

namespace {

// One category's fixed texts and risk. The pointers refer to string literals, which live as long
// as the program, so nothing here has to be freed.
struct CategoryDescription {
    const char16_t* group;
    const char16_t* explanation;
    const char16_t* possibleEffect;
    CleanupRisk risk;
};

// In category order.
constexpr std::array<CategoryDescription, 12> descriptions{{
    {u"Xcode", u"Build intermediates created by Xcode. Xcode recreates them when a project is built again.",
     u"The next build may take longer.", CleanupRisk::low},
    {u"Xcode", u"Downloaded and generated Xcode cache data that Xcode recreates as needed.",
     u"Xcode may download or regenerate the cache again.", CleanupRisk::low},
    {u"Package Managers",
     u"Previously downloaded packages kept by SwiftPM, npm, Yarn, pnpm, Homebrew, Gradle, Cargo, Dart, Bun and others.",
     u"A package may need to be downloaded again.", CleanupRisk::low},
    {u"Application Caches", u"Temporary resources created by specifically supported applications.",
     u"The application may recreate these files the next time it runs.", CleanupRisk::low},
    {u"Browser Caches",
     u"Temporary browser resources. Passwords, cookies, history, bookmarks, and sessions are excluded.",
     u"Websites may load more slowly once while the browser rebuilds its cache.", CleanupRisk::low},
    {u"Logs", u"Application logs that have not changed for at least 14 days.",
     u"Older troubleshooting history will no longer be available.", CleanupRisk::low},
    {u"Diagnostics", u"Crash reports and diagnostic records that have not changed for at least 7 days.",
     u"Older crash and diagnostic history will no longer be available.", CleanupRisk::low},
    {u"Trash", u"Items already placed in your Trash. This category is never selected automatically.",
     u"Items leave the system Trash and follow your configured Corvane recovery policy.", CleanupRisk::moderate},
    {u"Xcode",
     u"Xcode archives older than 30 days. Archives can contain distributable builds, so every item requires review.",
     u"You may lose an archived build needed for distribution or debugging.", CleanupRisk::moderate},
    {u"Xcode", u"Simulator device data older than 30 days. It can include app test data and always requires review.",
     u"Apps and test data stored in the selected simulator may be lost.", CleanupRisk::moderate},
    {u"Device Backups", u"Local iPhone and iPad backups older than 30 days. Every backup requires review.",
     u"The selected device backup will no longer be available for restoration.", CleanupRisk::moderate},
    {u"Temporary Resources", u"Temporary thumbnail, help, and icon caches maintained by macOS and recreated on demand.",
     u"macOS may briefly rebuild previews, help indexes, or icons.", CleanupRisk::low},
}};

// The category's numeric value is the row index, so a new category needs its row at the matching
// position and a larger array size. A value past the last row makes at throw std::out_of_range
// instead of reading beyond the table.
const CategoryDescription& describe(DeveloperCleanupCategory category)
{
    return descriptions.at(static_cast<std::size_t>(category));
}

} // namespace

QString developerCleanupGroup(DeveloperCleanupCategory category)
{
    return staticText(describe(category).group);
}

QString developerCleanupExplanation(DeveloperCleanupCategory category)
{
    return QString::fromUtf16(describe(category).explanation);
}

QString developerCleanupPossibleEffect(DeveloperCleanupCategory category)
{
    return QString::fromUtf16(describe(category).possibleEffect);
}

CleanupRisk developerCleanupRisk(DeveloperCleanupCategory category)
{
    return describe(category).risk;
}

QList<ScanFinding> developerCleanupFindings(const DeveloperCleanupTotals& totals)
{
    QList<ScanFinding> findings;
    // Walking the category list rather than the map gives the findings the order of that list.
    for (const DeveloperCleanupCategory category : allDeveloperCleanupCategories()) {
        const auto found = totals.find(category);
        // The count decides, not the size: a category holding only files of 0 bytes still gets a
        // finding.
        if (found == totals.end() || found->second.itemCount <= 0)
            continue;
        const Aggregate& aggregate = found->second;
        // Each place repeats its category's effect, since the table holds no text for single
        // places.
        const QString consequence = developerCleanupPossibleEffect(category);
        QList<DeveloperCleanupBreakdown> breakdowns;
        breakdowns.reserve(aggregate.breakdowns.size());
        for (const BreakdownAggregate& place : aggregate.breakdowns) {
            breakdowns.append({place.descriptor.id, place.descriptor.displayName, place.descriptor.relativePathPrefix,
                               place.bytes, place.itemCount, place.lastModifiedDate, consequence});
        }
        // The hash hands places over in no fixed order; ids break the remaining ties so
        // every build of the same totals lists them alike.
        std::sort(breakdowns.begin(), breakdowns.end(),
                  [](const DeveloperCleanupBreakdown& a, const DeveloperCleanupBreakdown& b) {
                      // Size decides first, then name, then id. With Beta at 9 bytes, Alpha at 9
                      // and Gamma at 20, the list reads Gamma, Alpha, Beta.
                      if (a.bytes != b.bytes)
                          return a.bytes > b.bytes;
                      const int byName = standardCompare(a.displayName, b.displayName);
                      if (byName != 0)
                          return byName < 0;
                      // Aggregate::add keys the places by id, so two rows it made differ here at
                      // the latest and the order is complete.
                      return a.id < b.id;
                  });
        ScanFinding finding;
        finding.id = findingIdentifier(category);
        finding.name = displayName(category);
        finding.category = developerCleanupGroup(category);
        finding.explanation = developerCleanupExplanation(category);
        finding.possibleEffect = consequence;
        // The totals come from the category's own counters, not from adding up the rows.
        // Aggregate::add raises both together, so they agree as long as no sum reaches its limit.
        finding.bytes = aggregate.bytes;
        finding.itemCount = aggregate.itemCount;
        finding.risk = developerCleanupRisk(category);
        // Set alike for each category, Trash and the other moderate risks included; the difference
        // between them is carried by the risk field.
        finding.isRecoverable = true;
        finding.ruleIdentifier = ruleIdentifier(category);
        finding.breakdowns = std::move(breakdowns);
        findings.append(std::move(finding));
    }
    return findings;
}

} // namespace corvane
