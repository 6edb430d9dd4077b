/*
 * Turns a table of cleanup categories into CleanupRule values and hands them out by identifier or
 * as a whole list. builtInRules() passes the rows of ruleRows() through ruleFromRow() once and
 * keeps the result, which a provider takes as its own list unless it is given another. Owners and
 * allowed roots come partly from the table and partly from DeveloperQuickScanCatalog::locations(),
 * so a change to the catalog changes the rules too. Both rule() and validatedRules() check the
 * complete list before answering, so one bad rule makes either of them throw.
 */
#include "cleanup/rules/BundledRuleProvider.h"

#include "cleanup/rules/DeveloperQuickScanCatalog.h"

#include <algorithm>

namespace corvane {

namespace {

using Category = DeveloperCleanupCategory;

// Holds only what differs between categories; values common to the bundled rules, such as version
// 1 and the recoveryVault recoverability, are set in ruleFromRow(). Rows are filled by position,
// so reordering these fields means reordering the values in ruleRows() as well.
struct RuleRow {
    Category category;
    // Selects where the owners come from: fixed takes fixedOwners, catalog collects them from the
    // catalog, none leaves the list empty. fixedOwners is read only for fixed.
    enum class Owners { fixed, catalog, none } owners;
    QStringList fixedOwners;
    // Added to the user folder patterns, not used in their place.
    QList<CleanupPathPattern> extraDisallowed;
    bool disallowsUserFolders;
    // Without a value the rule has no minimum age. Where a number is given, the explanation of the
    // same row repeats it, so the two have to change together.
    std::optional<qint64> minimumAgeDays;
    QStringList processConflicts;
    CleanupRisk risk;
    QString explanation;
    QString possibleEffect;
};

// Splits at the slashes: "Library/Logs/DiagnosticReports" gives three components that must follow
// each other in a path, ".git" gives one.
CleanupPathPattern pattern(const char* path)
{
    return CleanupPathPattern::fromPath(QString::fromUtf8(path));
}

QStringList texts(std::initializer_list<const char*> values)
{
    QStringList list;
    for (const char* value : values)
        list.append(QString::fromUtf8(value));
    return list;
}

// The order of the rows becomes the order of builtInRules().
QList<RuleRow> ruleRows()
{
    using Owners = RuleRow::Owners;
    // Used as both owner and process conflict by the Derived Data and archive rows, but only as
    // process conflict by the cache row, whose owners come from the catalog.
    const QStringList xcode = texts({"com.apple.dt.Xcode"});
    const QStringList simulator = texts({"com.apple.CoreSimulator.CoreSimulatorService"});
    // As whole components are compared, this matches a path through a .git folder at any depth,
    // but not a file named .gitignore.
    const QList<CleanupPathPattern> git{pattern(".git")};
    return {
        {Category::xcodeDerivedData, Owners::fixed, xcode, git, true, std::nullopt, xcode, CleanupRisk::low,
         QStringLiteral("Build intermediates created below Xcode’s canonical Derived Data root."),
         QStringLiteral("Xcode recreates the data, and the next build may take longer.")},
        {Category::xcodeCache,
         Owners::catalog,
         {},
         git,
         true,
         std::nullopt,
         xcode,
         CleanupRisk::low,
         QStringLiteral("Generated cache data below specifically supported Xcode and Simulator cache roots."),
         QStringLiteral("Xcode or Simulator may download or regenerate the data.")},
        {Category::packageDownloadCache,
         Owners::fixed,
         texts({"org.swift.swiftpm", "com.apple.Terminal", "com.github.wez.wezterm"}),
         git,
         true,
         std::nullopt,
         {},
         CleanupRisk::low,
         QStringLiteral("Downloaded package data inside a specifically supported cache root."),
         QStringLiteral("A package manager may download the data again.")},
        {Category::applicationCache,
         Owners::catalog,
         {},
         {},
         true,
         std::nullopt,
         {},
         CleanupRisk::low,
         QStringLiteral("Regenerable data inside the cache root of a specifically supported application."),
         QStringLiteral("The application may recreate the files the next time it runs.")},
        {Category::browserCache,
         Owners::catalog,
         {},
         {},
         true,
         std::nullopt,
         {},
         CleanupRisk::low,
         QStringLiteral(
             "Regenerable browser resources inside a supported cache root; profile data is outside these roots."),
         QStringLiteral("Websites may load more slowly once while the browser rebuilds its cache.")},
        {Category::oldLogs,
         Owners::none,
         {},
         {pattern("Library/Logs/DiagnosticReports")},
         true,
         14,
         {},
         CleanupRisk::low,
         QStringLiteral("Application logs that have not changed for at least 14 days."),
         QStringLiteral("Older troubleshooting history will no longer be available in its original location.")},
        {Category::diagnostics,
         Owners::none,
         {},
         {},
         true,
         7,
         {},
         CleanupRisk::low,
         QStringLiteral("Crash reports and diagnostic records that have not changed for at least 7 days."),
         QStringLiteral("Older crash and diagnostic history will leave its original location.")},
        {Category::trash,
         Owners::none,
         {},
         {},
         false,
         std::nullopt,
         {},
         CleanupRisk::moderate,
         QStringLiteral("Items already placed in the current user’s Trash, included only after explicit review."),
         QStringLiteral("Items leave the system Trash and follow the configured Corvane recovery policy.")},
        {Category::xcodeArchive,
         Owners::fixed,
         xcode,
         {},
         true,
         30,
         xcode,
         CleanupRisk::moderate,
         QStringLiteral("Xcode archives older than 30 days, included only after explicit review."),
         QStringLiteral("An archived build needed for distribution or debugging may be removed from Xcode Organizer.")},
        // The device registry is the simulators themselves: deleting it by age leaves hollow
        // devices, so only the simulator management screen deletes a device.
        {Category::simulatorData,
         Owners::fixed,
         simulator,
         {pattern("device_set.plist"), pattern("device.plist")},
         true,
         30,
         simulator,
         CleanupRisk::moderate,
         QStringLiteral("Simulator device data older than 30 days, included only after explicit review."),
         QStringLiteral("Applications and test data in an approved simulator may be removed.")},
        {Category::deviceBackup,
         Owners::fixed,
         texts({"com.apple.MobileSync"}),
         {},
         true,
         30,
         {},
         CleanupRisk::moderate,
         QStringLiteral("Local device backups older than 30 days, included only after explicit review."),
         QStringLiteral("An approved backup will no longer be available for device restoration.")},
        {Category::knownTemporaryResource,
         Owners::catalog,
         {},
         {},
         true,
         std::nullopt,
         {},
         CleanupRisk::low,
         QStringLiteral("Regenerable help, icon, and thumbnail data below specifically supported macOS cache roots."),
         QStringLiteral("macOS may briefly rebuild previews, help indexes, or icons.")},
    };
}

// Fields not assigned here, such as allowedRelativePatterns and allowedFileExtensions, keep the
// defaults of CleanupRule. Nothing is checked at this point: a category without a catalog location
// would get an empty root list, which validate() later rejects as missingAllowedRoot, and with it
// the provider's whole list.
CleanupRule ruleFromRow(const RuleRow& row)
{
    CleanupRule rule;
    rule.ruleIdentifier = ruleIdentifier(row.category);
    rule.version = 1;
    rule.supportedSystemVersions = SupportedSystemRange{13, std::nullopt};
    switch (row.owners) {
    case RuleRow::Owners::fixed:
        rule.ownerBundleIdentifiers = row.fixedOwners;
        break;
    case RuleRow::Owners::catalog:
        rule.ownerBundleIdentifiers = BundledRuleProvider::ownerBundleIdentifiers(row.category);
        break;
    // The rule keeps an empty owner list, which validate() accepts.
    case RuleRow::Owners::none:
        break;
    }
    // Derived Data has one canonical place, written here rather than taken from the catalog.
    rule.allowedRootPatterns = row.category == Category::xcodeDerivedData
        ? QList<CleanupPathPattern>{pattern("Library/Developer/Xcode/DerivedData")}
        : BundledRuleProvider::rootPatterns(row.category);
    // This assignment has to come before the append, or it would wipe out the extra patterns of
    // the row. For oldLogs the outcome is the five user folders followed by the DiagnosticReports
    // pattern, six in all; for trash the list stays empty.
    if (row.disallowsUserFolders)
        rule.disallowedPatterns = BundledRuleProvider::userContentFolderPatterns();
    rule.disallowedPatterns.append(row.extraDisallowed);
    rule.minimumAgeDays = row.minimumAgeDays;
    rule.processConflictBundleIdentifiers = row.processConflicts;
    rule.recoverability = CleanupRecoverability::recoveryVault;
    rule.risk = row.risk;
    rule.explanation = row.explanation;
    rule.possibleEffect = row.possibleEffect;
    rule.origin = CleanupRuleOrigin::bundled();
    return rule;
}

} // namespace

// Accepts the rules unchecked; a bad list comes to light only when rule() or validatedRules() is
// called.
BundledRuleProvider::BundledRuleProvider(QList<CleanupRule> rules, Now now)
    : rules_(std::move(rules))
    , now_(std::move(now))
{
}

// Asked anew for each validation, so a provider that lives long does not judge by an old time. The
// date matters only to rules of remote origin, since validate() compares nothing else with it.
QDateTime BundledRuleProvider::now() const
{
    return now_ ? now_() : QDateTime::currentDateTimeUtc();
}

// Can throw because of a rule other than the one asked for, as the whole list is validated first.
// Identifiers are compared exactly, including case, and an unknown one gives nullopt.
std::optional<CleanupRule> BundledRuleProvider::rule(const QString& identifier) const
{
    // With false, a rule of remote origin is refused even when it is signed and has not expired.
    validateCleanupRules(rules_, now(), false);
    for (const CleanupRule& candidate : rules_) {
        if (candidate.ruleIdentifier == identifier)
            return candidate;
    }
    return std::nullopt;
}

// Gives all rules or throws; there is no partial list that leaves out the bad ones.
QList<CleanupRule> BundledRuleProvider::validatedRules() const
{
    validateCleanupRules(rules_, now(), false);
    return rules_;
}

const QList<CleanupRule>& BundledRuleProvider::builtInRules()
{
    // The language runs the initialiser of a local static once even when several threads arrive
    // together; the others wait until the list is complete.
    static const QList<CleanupRule> rules = [] {
        QList<CleanupRule> built;
        for (const RuleRow& row : ruleRows())
            built.append(ruleFromRow(row));
        return built;
    }();
    return rules;
}

const QList<CleanupPathPattern>& BundledRuleProvider::userContentFolderPatterns()
{
    static const QList<CleanupPathPattern> patterns{
        pattern("Documents"), pattern("Desktop"), pattern("Pictures"), pattern("Movies"), pattern("Music"),
    };
    return patterns;
}

// Takes the catalog paths as they are. One without any component would yield a pattern that
// validate() refuses as a root.
QList<CleanupPathPattern> BundledRuleProvider::rootPatterns(DeveloperCleanupCategory category)
{
    QList<CleanupPathPattern> patterns;
    for (const DeveloperQuickScanCatalog::Location& location : DeveloperQuickScanCatalog::locations()) {
        if (location.category == category)
            patterns.append(CleanupPathPattern::fromPath(location.relativePath));
    }
    return patterns;
}

// Locations without an owner are skipped. Sorting makes the result independent of the order of the
// catalog, so moving entries there does not alter the rule. By character code, "com.apple.Safari"
// would come before "com.apple.dt.Xcode", because S is 83 and d is 100.
QStringList BundledRuleProvider::ownerBundleIdentifiers(DeveloperCleanupCategory category)
{
    QStringList owners;
    for (const DeveloperQuickScanCatalog::Location& location : DeveloperQuickScanCatalog::locations()) {
        if (location.category == category && location.ownerBundleIdentifier
            && !owners.contains(*location.ownerBundleIdentifier))
            owners.append(*location.ownerBundleIdentifier);
    }
    // Character-code order: capitals before small letters.
    std::sort(owners.begin(), owners.end());
    return owners;
}

} // namespace corvane
