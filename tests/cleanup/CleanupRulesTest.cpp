/*
 * Checks cleanup rules with GoogleTest, from path patterns, validation and version ranges to JSON
 * coding, the built-in rule set and the Maven repository test. Many tests walk a table of cases
 * and name the row in a trace. Validation cases start from a rule that passes, change it and
 * compare the resulting error sentence, where no value means that nothing was thrown. One fixed
 * time stands in for the clock, so expiry results do not depend on the day of the run. Tests of
 * the built-in rules address them by index, so the order of that list is part of what is pinned
 * down here.
 */
#include "cleanup/rules/BundledRuleProvider.h"
#include "cleanup/rules/CleanupRule.h"
#include "cleanup/rules/CleanupRuleCodingError.h"
#include "cleanup/rules/CleanupRuleValidationError.h"
#include "cleanup/rules/DeveloperQuickScanCatalog.h"
#include "cleanup/rules/MavenLocalRepository.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace corvane {
namespace {

// Turns an absolute path into the component list that matches() takes. "/Users/user/Logs" becomes
// "/", "Users", "user", "Logs"; doubled or trailing slashes add nothing because empty parts are
// skipped.
QStringList componentsOf(const QString& absolutePath)
{
    QStringList components = absolutePath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Splitting drops the leading slash, so the root goes back in as a component of its own.
    components.prepend(QStringLiteral("/"));
    return components;
}

// Passed to validation as the current time. The expiry cases are set relative to it, one day
// before, exactly at, or one day after.
const QDateTime now = QDateTime(QDate(2025, 3, 1), QTime(12, 0), Qt::UTC);

// Sets just enough for validation to pass; the remaining fields keep the defaults of CleanupRule.
// If validate() gains a new mandatory condition, it has to be met here too, or table rows will
// report that condition's sentence instead of their own.
CleanupRule validRule(const QString& identifier = QStringLiteral("test.rule.v1"))
{
    CleanupRule rule;
    rule.ruleIdentifier = identifier;
    rule.version = 1;
    // No upper end means the range stays open: 13 and later.
    rule.supportedSystemVersions = {13, std::nullopt};
    rule.allowedRootPatterns = {CleanupPathPattern::fromPath(QStringLiteral("Library/Caches"))};
    rule.explanation = QStringLiteral("Cache data.");
    rule.possibleEffect = QStringLiteral("It is made again.");
    return rule;
}

// Returns the text of the validation error, or no value if the call went through. Other exception
// types are not caught here, so they surface as a test failure instead of passing for a valid
// rule.
std::optional<QString> validationSentence(const std::function<void()>& validate)
{
    try {
        validate();
    } catch (const CleanupRuleValidationError& error) {
        return error.description();
    }
    return std::nullopt;
}

TEST(CleanupPathPattern, MatchesWholeComponentsAnywhereWithoutCase)
{
    struct Case {
        const char* pattern;
        const char* path;
        bool matches;
    };
    // The components of a pattern must be adjacent and whole: "Library/Caches" fails on
    // "/Library/Cache/Caches" because "Cache" stands between, and on "CachesOld" because a prefix
    // is not enough. A pattern without components matches nothing, so an empty root cannot open up
    // the whole disk.
    const Case cases[] = {
        {"Library/Caches", "/Users/user/library/CACHES/x", true},
        {"Library/Caches", "/Library/CachesOld", false},
        {"Library/Caches", "/Library/Cache/Caches", false},
        {"Logs", "/Users/user/Library/Logs/a.log", true},
        {"Logs", "/Users/user/Logs", true},
        {"Library/Caches", "/Library", false},
        {"", "/Library/Caches", false},
        {"///", "/Library/Caches", false},
        {"a//b/", "/x/A/B", true},
        {"Ärger/Caches", "/x/ärger/CACHES", true},
        {"caches/caches", "/x/Caches/y/Caches", false},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(std::string(testCase.pattern) + " in " + testCase.path);
        // Decoding as UTF-8 matters for the "Ärger" row, which checks that case is ignored beyond
        // ASCII as well.
        const CleanupPathPattern pattern = CleanupPathPattern::fromPath(QString::fromUtf8(testCase.pattern));
        EXPECT_EQ(pattern.matches(componentsOf(QString::fromUtf8(testCase.path))), testCase.matches);
    }
}

TEST(CleanupPathPattern, EmptyPiecesAddNoComponents)
{
    EXPECT_TRUE(CleanupPathPattern::fromPath(QString()).components().isEmpty());
    EXPECT_TRUE(CleanupPathPattern::fromPath(QStringLiteral("///")).components().isEmpty());
    // Leading, doubled and trailing slashes leave no trace in the components, so a pattern written
    // with a leading slash has the same components as one without.
    EXPECT_EQ(CleanupPathPattern::fromPath(QStringLiteral("/a//b/")).components(), QStringList({"a", "b"}));
}

TEST(CleanupRuleValidation, ReportsTheFirstProblemWithItsSentence)
{
    // The lambdas in the table capture this by reference, so it has to outlive the loop that calls
    // them.
    const QDateTime tomorrow = now.addDays(1);
    struct Case {
        const char* name;
        std::function<void(CleanupRule&)> change;
        std::optional<QString> sentence;
    };
    // Rows with two problems fix the order of the checks: identifier before version, and signature
    // before expiry. The row expiring now shows that expiry is in turn checked before the refusal
    // of remote rules in general. Limits are pinned as well: age 0 passes and -1 fails, while an
    // extension list that is present but empty is refused although an absent one is fine.
    const Case cases[] = {
        {"valid", [](CleanupRule&) {}, std::nullopt},
        {"blank identifier before bad version",
         [](CleanupRule& rule) {
             // Newlines and tabs count as blank too. Version 0 would fail by itself, so getting
             // the identifier sentence proves which check runs first.
             rule.ruleIdentifier = QStringLiteral(" \n\t");
             rule.version = 0;
         },
         QStringLiteral("A cleanup rule is missing its identifier.")},
        {"version 0", [](CleanupRule& rule) { rule.version = 0; },
         QStringLiteral("A cleanup rule has an invalid version.")},
        {"no roots", [](CleanupRule& rule) { rule.allowedRootPatterns.clear(); },
         QStringLiteral("A cleanup rule does not define an allowed root.")},
        {"root of slashes only",
         [](CleanupRule& rule) { rule.allowedRootPatterns.append(CleanupPathPattern::fromPath(QStringLiteral("//"))); },
         QStringLiteral("A cleanup rule does not define an allowed root.")},
        {"blank effect", [](CleanupRule& rule) { rule.possibleEffect = QStringLiteral("  "); },
         QStringLiteral("A cleanup rule does not explain its behavior.")},
        {"age 0", [](CleanupRule& rule) { rule.minimumAgeDays = 0; }, std::nullopt},
        {"age -1", [](CleanupRule& rule) { rule.minimumAgeDays = -1; },
         QStringLiteral("A cleanup rule has an invalid age condition.")},
        {"extensions empty", [](CleanupRule& rule) { rule.allowedFileExtensions = QStringList(); },
         QStringLiteral("A cleanup rule has an invalid file extension condition.")},
        {"extension with dot", [](CleanupRule& rule) { rule.allowedFileExtensions = QStringList({".log"}); },
         QStringLiteral("A cleanup rule has an invalid file extension condition.")},
        {"blank extension",
         [](CleanupRule& rule) {
             // One blank entry spoils the list even beside a good one. Blanks around a real
             // extension, as in the next row, are accepted.
             rule.allowedFileExtensions = QStringList({"log", " "});
         },
         QStringLiteral("A cleanup rule has an invalid file extension condition.")},
        {"extension with blanks around", [](CleanupRule& rule) { rule.allowedFileExtensions = QStringList({" log "}); },
         std::nullopt},
        {"remote without signature, also expired",
         [&](CleanupRule& rule) { rule.origin = CleanupRuleOrigin::remote(QByteArray(), now.addDays(-1)); },
         QStringLiteral("An unsigned remote cleanup rule was rejected.")},
        {"remote with absent signature",
         [&](CleanupRule& rule) { rule.origin = CleanupRuleOrigin::remote(std::nullopt, tomorrow); },
         QStringLiteral("An unsigned remote cleanup rule was rejected.")},
        {"remote expiring now",
         [&](CleanupRule& rule) { rule.origin = CleanupRuleOrigin::remote(QByteArray("s"), now); },
         QStringLiteral("An expired remote cleanup rule was rejected.")},
        {"remote expiring tomorrow",
         [&](CleanupRule& rule) { rule.origin = CleanupRuleOrigin::remote(QByteArray("s"), tomorrow); },
         QStringLiteral("Remote cleanup rules are disabled until cryptographic verification is available.")},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Built anew for each row, so a change made by one case cannot leak into the next.
        CleanupRule rule = validRule();
        testCase.change(rule);
        // With false, remote rules are switched off, which is why even the signed rule that
        // expires tomorrow is refused.
        EXPECT_EQ(validationSentence([&] { rule.validate(now, false); }), testCase.sentence);
    }
}

TEST(CleanupRuleValidation, OnlyASignedUnexpiredRemoteRulePassesWhenRemoteRulesAreAllowed)
{
    CleanupRule rule = validRule();
    rule.origin = CleanupRuleOrigin::remote(QByteArray("signature"), now.addDays(1));
    // Passing true lifts the general refusal of remote rules, but the expiry check stays in force.
    EXPECT_EQ(validationSentence([&] { rule.validate(now, true); }), std::nullopt);
    // A rule expiring at exactly the current time already counts as expired.
    rule.origin = CleanupRuleOrigin::remote(QByteArray("signature"), now);
    EXPECT_EQ(validationSentence([&] { rule.validate(now, true); }),
              QStringLiteral("An expired remote cleanup rule was rejected."));
}

TEST(CleanupRuleValidation, RuleSetsRefuseRepeatedIdentifiers)
{
    // Has two problems at once, a repeated identifier and version 0. The last row expects the
    // version sentence, so a rule's own validation takes precedence over the search for
    // duplicates.
    CleanupRule brokenDuplicate = validRule(QStringLiteral("x"));
    brokenDuplicate.version = 0;
    struct Case {
        const char* name;
        QList<CleanupRule> rules;
        std::optional<QString> sentence;
    };
    // Identifiers are compared with case, so "x" and "X" may stand side by side. The sentence for
    // a repeat names the identifier concerned.
    const Case cases[] = {
        {"distinct", {validRule("x"), validRule("y")}, std::nullopt},
        {"differ only in case", {validRule("x"), validRule("X")}, std::nullopt},
        {"repeated",
         {validRule("x"), validRule("y"), validRule("x")},
         QStringLiteral("More than one cleanup rule uses x.")},
        {"repeated and invalid",
         {validRule("x"), brokenDuplicate},
         QStringLiteral("A cleanup rule has an invalid version.")},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(validationSentence([&] { validateCleanupRules(testCase.rules, now, false); }), testCase.sentence);
    }
}

TEST(SupportedSystemRange, BothEndsAreInclusive)
{
    const SupportedSystemRange openEnded{13, std::nullopt};
    const SupportedSystemRange bounded{14, 15};
    // With the lower end above the upper one, no version fits; the ends are not swapped.
    const SupportedSystemRange inverted{15, 14};
    // Covers one value below the lowest start, the ends themselves, one just above the bounded
    // range, and a distant one for the open end.
    for (const qint64 version : {12, 13, 14, 15, 16, 26}) {
        SCOPED_TRACE(version);
        EXPECT_EQ(openEnded.supports(version), version >= 13);
        EXPECT_EQ(bounded.supports(version), version == 14 || version == 15);
        EXPECT_FALSE(inverted.supports(version));
    }
}

TEST(CleanupRuleCoding, RulesSurviveARoundTripWithTheirKeysInOrder)
{
    QList<CleanupRule> rules = BundledRuleProvider::builtInRules();
    // The built-in rules have a bundled origin and an open upper version, so this one adds the
    // other forms: a remote origin with signature and expiry, and a set upper version. It would
    // fail validation at this time, yet it must decode, because coding and validating are separate
    // steps.
    CleanupRule remote = validRule();
    remote.allowedFileExtensions = QStringList({"log"});
    remote.minimumAgeDays = 3;
    remote.supportedSystemVersions.maximumMajorVersion = 15;
    // The length is given explicitly, and the bytes are not printable, so the signature has to be
    // coded in a form that survives JSON text.
    remote.origin = CleanupRuleOrigin::remote(QByteArray("\x01\x02", 2), now);
    rules.append(remote);
    for (const CleanupRule& rule : rules) {
        SCOPED_TRACE(rule.ruleIdentifier.toStdString());
        EXPECT_EQ(CleanupRule::fromJson(rule.toJson()), rule);
    }

    const QByteArray bundled = BundledRuleProvider::builtInRules().first().toJson();
    // Compared as raw text because QJsonObject sorts its keys, and parsing would therefore hide
    // the order in which they were written.
    EXPECT_TRUE(bundled.startsWith(R"({"ruleIdentifier":"developer.xcode.derived-data.v1","version":1,)"));
    // Conditions that are not set are left out altogether, not written as null.
    EXPECT_FALSE(bundled.contains("allowedFileExtensions"));
    EXPECT_FALSE(bundled.contains("minimumAgeDays"));
    EXPECT_TRUE(bundled.endsWith(R"("origin":{"bundled":{}}})"));
}

TEST(CleanupRuleCoding, UnreadableRulesSayWhy)
{
    QJsonObject coded = QJsonDocument::fromJson(validRule().toJson()).object();
    struct Case {
        const char* name;
        std::function<void(QJsonObject&)> change;
        QString sentence;
    };
    // The origin is an object whose single key names its kind, so none and two are refused with
    // the same sentence. An absent key and an unknown value give different sentences, and both
    // name the field concerned.
    const Case cases[] = {
        {"origin with two keys",
         [](QJsonObject& object) {
             object.insert(QStringLiteral("origin"),
                           QJsonObject{{"bundled", QJsonObject()}, {"remote", QJsonObject()}});
         },
         QStringLiteral("Invalid number of keys found, expected one.")},
        {"origin without keys", [](QJsonObject& object) { object.insert(QStringLiteral("origin"), QJsonObject()); },
         QStringLiteral("Invalid number of keys found, expected one.")},
        {"missing risk", [](QJsonObject& object) { object.remove(QStringLiteral("risk")); },
         QStringLiteral("A coded cleanup rule has no value for “risk”.")},
        {"unknown recoverability",
         [](QJsonObject& object) { object.insert(QStringLiteral("recoverability"), QStringLiteral("vault")); },
         QStringLiteral("A coded cleanup rule has a value of the wrong type for “recoverability”.")},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // A copy detaches when it is changed, so the shared starting object stays intact for the
        // next row.
        QJsonObject changed = coded;
        testCase.change(changed);
        try {
            CleanupRule::fromJson(QJsonDocument(changed).toJson());
            // Reached only if decoding did not throw, which is itself a failure in these rows.
            ADD_FAILURE() << "decoded";
        } catch (const CleanupRuleCodingError& error) {
            EXPECT_EQ(error.description(), testCase.sentence);
        }
    }
}

TEST(BundledRuleProvider, ServesTwelveValidRulesInCategoryOrder)
{
    const QList<CleanupRule>& rules = BundledRuleProvider::builtInRules();
    // Asserted, not merely expected, because the later accesses by fixed index need all twelve
    // rules.
    ASSERT_EQ(rules.size(), 12);
    for (qsizetype index = 0; index < rules.size(); ++index) {
        const CleanupRule& rule = rules.at(index);
        SCOPED_TRACE(rule.ruleIdentifier.toStdString());
        // Rule and category share the same index. Inserting or moving a category shifts the rules
        // that the other tests here address by number.
        const DeveloperCleanupCategory category = allDeveloperCleanupCategories().at(static_cast<std::size_t>(index));
        EXPECT_EQ(rule.ruleIdentifier, ruleIdentifier(category));
        EXPECT_EQ(rule.version, 1);
        EXPECT_EQ(rule.supportedSystemVersions, (SupportedSystemRange{13, std::nullopt}));
        EXPECT_EQ(rule.recoverability, CleanupRecoverability::recoveryVault);
        // Indexes 7 to 10 carry moderate risk, the other eight low.
        EXPECT_EQ(rule.risk, index >= 7 && index <= 10 ? CleanupRisk::moderate : CleanupRisk::low);
        EXPECT_EQ(rule.origin, CleanupRuleOrigin::bundled());
    }
    EXPECT_NO_THROW(validateCleanupRules(rules, now, false));
    EXPECT_EQ(rules.at(0).explanation,
              QStringLiteral("Build intermediates created below Xcode’s canonical Derived Data root."));
    EXPECT_EQ(rules.at(7).explanation,
              QStringLiteral("Items already placed in the current user’s Trash, included only after explicit review."));
    EXPECT_EQ(rules.at(11).possibleEffect,
              QStringLiteral("macOS may briefly rebuild previews, help indexes, or icons."));
}

TEST(BundledRuleProvider, TakesRootsAndOwnersFromTheCatalog)
{
    using C = DeveloperCleanupCategory;
    struct Case {
        C category;
        qsizetype rootCount;
        QString firstRoot;
        QStringList owners;
    };
    const Case cases[] = {
        {C::xcodeCache,
         2,
         QStringLiteral("Library/Caches/com.apple.dt.Xcode"),
         {"com.apple.CoreSimulator.CoreSimulatorService", "com.apple.dt.Xcode"}},
        {C::packageDownloadCache, 27, QStringLiteral(".npm/_cacache"), {}},
        {C::applicationCache,
         8,
         QStringLiteral("Library/Caches/com.tinyspeck.slackmacgap"),
         {"com.docker.docker", "com.hnc.Discord", "com.microsoft.VSCode", "com.microsoft.teams2", "com.spotify.client",
          "com.tinyspeck.slackmacgap", "notion.id", "us.zoom.xos"}},
        {C::browserCache,
         10,
         QStringLiteral("Library/Caches/com.apple.Safari"),
         {"com.apple.Safari", "com.brave.Browser", "com.google.Chrome", "com.microsoft.edgemac",
          "com.operasoftware.Opera", "company.thebrowser.Browser", "org.mozilla.firefox"}},
        {C::diagnostics, 2, QStringLiteral("Library/Logs/DiagnosticReports"), {}},
        {C::knownTemporaryResource,
         3,
         QStringLiteral("Library/Caches/com.apple.helpd"),
         {"com.apple.helpd", "com.apple.iconservices", "com.apple.quicklook.ThumbnailsAgent"}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(toString(testCase.category).toStdString());
        const QList<CleanupPathPattern> roots = BundledRuleProvider::rootPatterns(testCase.category);
        // Stops the test on a wrong count, so first() below is not called on an empty list.
        ASSERT_EQ(roots.size(), testCase.rootCount);
        EXPECT_EQ(roots.first(), CleanupPathPattern::fromPath(testCase.firstRoot));
        EXPECT_EQ(BundledRuleProvider::ownerBundleIdentifiers(testCase.category), testCase.owners);
    }
    EXPECT_EQ(DeveloperQuickScanCatalog::locations().size(), 58);

    const QList<CleanupRule>& rules = BundledRuleProvider::builtInRules();
    EXPECT_EQ(
        rules.at(0).allowedRootPatterns,
        QList<CleanupPathPattern>{CleanupPathPattern::fromPath(QStringLiteral("Library/Developer/Xcode/DerivedData"))});
    // Only the first two owners are pinned, in order; further entries may follow. The next check
    // shows that having owners does not by itself create process conflicts.
    EXPECT_EQ(rules.at(2).ownerBundleIdentifiers.mid(0, 2), QStringList({"org.swift.swiftpm", "com.apple.Terminal"}));
    EXPECT_TRUE(rules.at(2).processConflictBundleIdentifiers.isEmpty());
    EXPECT_TRUE(rules.at(5).ownerBundleIdentifiers.isEmpty());
    // Diagnostic reports are carved out of the logs rule at index 5; the path table in the next
    // test shows the rule at index 6 accepting them.
    EXPECT_EQ(rules.at(5).disallowedPatterns.last(),
              CleanupPathPattern::fromPath(QStringLiteral("Library/Logs/DiagnosticReports")));
    EXPECT_EQ(rules.at(5).minimumAgeDays, 14);
    EXPECT_EQ(rules.at(9).processConflictBundleIdentifiers,
              QStringList({"com.apple.CoreSimulator.CoreSimulatorService"}));
}

TEST(BundledRuleProvider, PathLimitsOfTheBuiltInRules)
{
    // Applies the path part of a rule: at least one allowed root must match and no disallowed
    // pattern may. An exclusion therefore wins over a root. Age and extension conditions play no
    // part here.
    const auto allows = [](qsizetype ruleIndex, const char* path) {
        const CleanupRule& rule = BundledRuleProvider::builtInRules().at(ruleIndex);
        const QStringList components = componentsOf(QString::fromUtf8(path));
        const auto matchesAny = [&](const QList<CleanupPathPattern>& patterns) {
            return std::any_of(patterns.cbegin(), patterns.cend(),
                               [&](const CleanupPathPattern& pattern) { return pattern.matches(components); });
        };
        return matchesAny(rule.allowedRootPatterns) && !matchesAny(rule.disallowedPatterns);
    };
    struct Case {
        qsizetype rule;
        const char* path;
        bool allowed;
    };
    // Since roots match anywhere in a path, a cache folder copied below Documents still fits the
    // root of rule 1 and is kept out by an exclusion, whatever the case. Rule 7 accepts Documents
    // inside the Trash. Rule 9 accepts caches in a simulator device but refuses its plist files
    // and app documents.
    const Case cases[] = {
        {1, "/Users/u/Library/Caches/com.apple.dt.Xcode/x", true},
        {1, "/Users/u/Documents/Library/Caches/com.apple.dt.Xcode/x", false},
        {1, "/Users/u/documents/Library/Caches/com.apple.dt.Xcode/x", false},
        {0, "/Users/u/Library/Developer/Xcode/DerivedData/App/.git/x", false},
        {0, "/Users/u/Library/Developer/Xcode/DerivedData/App/x", true},
        {5, "/Users/u/Library/Logs/DiagnosticReports/a.crash", false},
        {5, "/Users/u/Library/Logs/app.log", true},
        {6, "/Users/u/Library/Logs/DiagnosticReports/a.crash", true},
        {7, "/Users/u/.Trash/Documents/old.txt", true},
        {9, "/Users/u/Library/Developer/CoreSimulator/Devices/ABC/data/Library/Caches/x", true},
        {9, "/Users/u/Library/Developer/CoreSimulator/Devices/device_set.plist", false},
        {9, "/Users/u/Library/Developer/CoreSimulator/Devices/ABC/device.plist", false},
        {9, "/Users/u/Library/Developer/CoreSimulator/Devices/ABC/data/Containers/Data/Application/A/Documents/s",
         false},
    };
    for (const Case& testCase : cases) {
        // The trace counts from one, so the rule at index 9 shows up as 10.
        SCOPED_TRACE(std::to_string(testCase.rule + 1) + " " + testCase.path);
        EXPECT_EQ(allows(testCase.rule, testCase.path), testCase.allowed);
    }
}

TEST(BundledRuleProvider, LooksUpExactIdentifiersAndFailsEveryLookupOfAnInvalidSet)
{
    const BundledRuleProvider provider;
    EXPECT_EQ(provider.rule(QStringLiteral("developer.xcode.cache.v1")), BundledRuleProvider::builtInRules().at(1));
    EXPECT_EQ(provider.rule(QStringLiteral("Developer.Xcode.Cache.v1")), std::nullopt);
    EXPECT_EQ(provider.rule(QStringLiteral("no.such.rule")), std::nullopt);

    // Takes its own rules and clock instead of the built-in ones. Construction succeeds despite
    // the repeated identifier; the error comes with the lookup.
    const BundledRuleProvider broken({validRule("x"), validRule("x")}, [] { return now; });
    EXPECT_THROW(broken.rule(QStringLiteral("x")), CleanupRuleValidationError);
    // "y" is not in the set, yet the result is an error and not an empty value, because the whole
    // set is validated before the identifier is searched for.
    EXPECT_THROW(broken.rule(QStringLiteral("y")), CleanupRuleValidationError);
}

TEST(MavenLocalRepository, NeedsSomethingBelowTheRepositoryFolder)
{
    struct Case {
        const char* path;
        bool inside;
    };
    // ".m2" and "repository" must follow one another, without regard to case, and something must
    // come after them, so the repository folder itself is outside. A "." component is ignored,
    // which lets "/.m2/./repository/x" count as inside.
    const Case cases[] = {
        {"/Users/u/.m2/repository/org/x/1.0/x.jar", true},
        {"/Users/u/.M2/Repository/x.jar", true},
        {"/Users/u/.m2/repository", false},
        {"/Users/u/.m2/settings.xml", false},
        {"/Users/u/.m2/other/repository/x", false},
        {"/Users/u/.m2/./repository/x", true},
        {"/.m2", false},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.path);
        EXPECT_EQ(isInsideMavenLocalRepository(QString::fromUtf8(testCase.path)), testCase.inside);
    }
}

} // namespace
} // namespace corvane
