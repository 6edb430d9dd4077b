/*
 * Runs LocalCleanupPreflightService against real temporary files and checks which checks it
 * reports, in which order and with which sentences. Scenario sets up an item that passes
 * everything; a test changes one thing in it and then runs the service, whose system version,
 * time, running applications, folder grants and clock all come from the scenario. The service is
 * built after the rule is changed, because the rule is copied into its provider. Tests about
 * remembered answers keep one service and advance the manual clock between runs. The last test
 * covers the report's own JSON coding.
 */
#include "CleanupTestSupport.h"

#include "access/AuthorizedScanRootBuiltIns.h"
#include "cleanup/preflight/LocalCleanupPreflightService.h"
#include "cleanup/rules/BundledRuleProvider.h"
#include "cleanup/rules/CleanupRuleValidationError.h"
#include "platform/concurrency/ManualClock.h"
#include "storage/FileInventoryRecord.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>

namespace corvane {
namespace {

using Kind = PreflightCheckKind;

// Modification time given to each placed item, in whole seconds, so that the cases can move it by
// fractions of a millisecond and know the exact distance.
constexpr qint64 scanSeconds = 1'700'000'000;

// Passes rule lookups on to a BundledRuleProvider and counts them, so a test can tell a remembered
// answer from a new question. With fails set, a lookup throws instead of answering.
class CountingRuleProvider final : public RuleProvider {
public:
    explicit CountingRuleProvider(QList<CleanupRule> rules, bool fails = false)
        : provider_(std::move(rules))
        , fails_(fails)
    {
    }
    std::optional<CleanupRule> rule(const QString& identifier) const override
    {
        // Counted before the throw, so that failed lookups show up in the number too.
        ++lookups;
        if (fails_)
            throw CleanupRuleValidationError(CleanupRuleValidationError::Case::invalidVersion);
        return provider_.rule(identifier);
    }
    QList<CleanupRule> validatedRules() const override { return provider_.validatedRules(); }

    // Mutable because rule() is const and still has to count.
    mutable std::atomic<int> lookups = 0;

private:
    BundledRuleProvider provider_;
    bool fails_;
};

// One cache file below a home folder, a rule that covers it and the record a scan made of it.
struct Scenario {
    test::TemporaryDirectory home;
    test::FakeRootAccess roots;
    AuthorizedScanRoot root;
    CleanupRule rule;
    FileInventoryRecord record;
    QString itemPath;
    // An empty set means that nothing is running; nullopt means that it could not be found out.
    // The two lead to different results.
    std::optional<QSet<QString>> running = QSet<QString>();
    // Lies above the rule's minimum of 13; the unsupported case raises that minimum to 16 instead
    // of lowering this value.
    qint64 operatingSystemMajor = 15;
    QDateTime checkedAt;
    ManualClock clock;
    std::atomic<int> runningReads = 0;

    // Leaves rule, record and file agreeing on everything the checks compare. The root comes first
    // because the record takes its id, and the rule before the record because the record takes its
    // identifier.
    Scenario()
    {
        root = roots.addRoot(home.path());
        rule.ruleIdentifier = QStringLiteral("test.cache.v1");
        rule.supportedSystemVersions = {13, std::nullopt};
        rule.ownerBundleIdentifiers = {QStringLiteral("com.example.app")};
        rule.allowedRootPatterns = {CleanupPathPattern::fromPath(QStringLiteral("Library/Caches"))};
        rule.explanation = QStringLiteral("Cache data.");
        rule.possibleEffect = QStringLiteral("It is made again.");
        record.id = QStringLiteral("scan:blob");
        record.scanIdentifier = QUuid::createUuid();
        record.displayName = QStringLiteral("blob.bin");
        record.authorizedRootIdentifier = root.id;
        record.ownerBundleIdentifier = QStringLiteral("com.example.app");
        record.category = QStringLiteral("cache");
        record.cloudState = QStringLiteral("local");
        record.cleanupRisk = QStringLiteral("low");
        record.cleanupRuleIdentifier = rule.ruleIdentifier;
        placeItem(QStringLiteral("Library/Caches/com.example.app/blob.bin"));
        // Must follow placeItem, which fills in the modification date dereferenced here. The item
        // is thus exactly 30 days old: a minimum age of 30 passes and 31 fails.
        checkedAt = record.modificationDate->addDays(30);
    }

    // Writes the item at a new place and records it there as a scan would.
    void placeItem(const QString& relative, const QByteArray& contents = "0123456789")
    {
        itemPath = home.writeFile(relative, contents);
        // Set after writing, since writing stamps the file with the current time, and with 0
        // nanoseconds to equal the whole seconds recorded below.
        test::setModificationTime(itemPath, scanSeconds, 0);
        const test::FileFacts facts = test::factsOf(itemPath);
        record.relativePath = relative;
        // Volume and file identity are kept as text in the record, taken from the file just
        // written. Placing the item again therefore renews identity, sizes and date together, but
        // leaves owner, category and rule as they were.
        record.volumeIdentifier = facts.deviceText;
        record.fileResourceIdentifier = facts.inodeText;
        record.logicalSize = facts.logicalSize;
        record.allocatedSize = facts.allocatedSize;
        record.modificationDate = QDateTime::fromSecsSinceEpoch(scanSeconds, Qt::UTC);
    }

    // The callbacks capture this scenario, so it must outlive the service. They read its fields at
    // call time: changing running, checkedAt or the system version later still takes effect, while
    // a later change to rule does not, because the default provider holds a copy.
    LocalCleanupPreflightService service(std::shared_ptr<const RuleProvider> provider = nullptr)
    {
        if (!provider)
            provider = std::make_shared<BundledRuleProvider>(QList<CleanupRule>{rule});
        return LocalCleanupPreflightService(
            std::move(provider),
            [this] {
                return OperatingSystemVersion{operatingSystemMajor, 0, 0};
            },
            [this] { return checkedAt; },
            [this] {
                // Counts real readings, which lets a test see when the service reused an earlier
                // one.
                ++runningReads;
                return running;
            },
            roots.access(), clock);
    }

    // Makes a new service on each call, so nothing remembered from one run can reach the next.
    // Tests about remembering call service() once and keep the result.
    CleanupPreflightReport check() { return service().check(record, root); }
};

// Collects the sentences in report order, so that one comparison covers both wording and sequence.
QStringList messagesOf(const CleanupPreflightReport& report)
{
    QStringList messages;
    for (const PreflightCheck& check : report.checks)
        messages.append(check.message);
    return messages;
}

TEST(LocalCleanupPreflightService, APassingItemGivesTheSixteenChecksInOrder)
{
    Scenario scenario;
    const CleanupPreflightReport report = scenario.check();

    // Stops the test on a wrong count, because the loop below would otherwise index past the end
    // of the list.
    ASSERT_EQ(report.checks.size(), 16);
    for (qsizetype index = 0; index < 16; ++index) {
        EXPECT_EQ(report.checks.at(index).kind, allPreflightCheckKinds().at(static_cast<std::size_t>(index)));
        EXPECT_EQ(report.checks.at(index).status, PreflightCheckStatus::passed);
    }
    // Version 1 in the first sentence is the rule's default, as the scenario sets none.
    EXPECT_EQ(messagesOf(report),
              QStringList({
                  "test.cache.v1, version 1, is valid.",
                  "This macOS version is supported.",
                  "The rule and inventory both classify this item as low risk.",
                  "The rule requires the Recovery Vault.",
                  "The saved folder authorization is available.",
                  "The item remains inside the authorized folder.",
                  "No symbolic link is used to reach the item.",
                  "The item matches an allowed rule path.",
                  "The local regular file is available.",
                  "No configured application conflict is running.",
                  "The file identity matches the scan.",
                  "Logical and allocated sizes still match the scan.",
                  "The modification date still matches the scan.",
                  "The content type satisfies the rule.",
                  "The file extension satisfies the rule.",
                  "The rule’s age condition is satisfied.",
              }));
    EXPECT_TRUE(report.passed());
    EXPECT_EQ(report.firstFailedCheck(), std::nullopt);
    EXPECT_EQ(report.recordIdentifier, QStringLiteral("scan:blob"));
    EXPECT_EQ(report.ruleIdentifier, QStringLiteral("test.cache.v1"));
    EXPECT_EQ(report.ruleVersion, 1);
    EXPECT_EQ(report.checkedAt, scenario.checkedAt);
}

TEST(LocalCleanupPreflightService, ABuiltInRuleAndARealFolderGrantPassTogether)
{
    Scenario scenario;
    scenario.placeItem(QStringLiteral("Library/Caches/com.apple.dt.Xcode/index.db"));
    // Set by hand because placeItem does not touch the owner, and an owner the rule does not name
    // would be refused.
    scenario.record.ownerBundleIdentifier = QStringLiteral("com.apple.dt.Xcode");
    scenario.record.cleanupRuleIdentifier = QStringLiteral("developer.xcode.cache.v1");
    const AuthorizedScanRoot home = makeBuiltInScanRoot(QUuid::createUuid(), QStringLiteral("Home"),
                                                        scenario.home.path(), QDateTime::currentDateTimeUtc());
    // The grant has a new id; with the scenario's old one the authorization check would say that
    // the item belongs to another folder.
    scenario.record.authorizedRootIdentifier = home.id;

    // Uses the bundled rules, the host's version and the real time, and leaves the last two
    // arguments at their defaults. Only the running applications are fixed, to none, so an open
    // Xcode on the test machine cannot change the result.
    LocalCleanupPreflightService service(std::make_shared<BundledRuleProvider>(), hostOperatingSystemVersion,
                                         &QDateTime::currentDateTimeUtc, [] { return QSet<QString>(); });
    const CleanupPreflightReport report = service.check(scenario.record, home);

    EXPECT_TRUE(report.passed()) << report.toJson().toStdString();
    EXPECT_EQ(report.ruleIdentifier, QStringLiteral("developer.xcode.cache.v1"));
}

TEST(LocalCleanupPreflightService, WithoutAUsableRuleOnlyTheRuleCheckIsReported)
{
    struct Case {
        const char* name;
        // A nullopt identifier stands for a record that no rule was matched to.
        std::optional<QString> identifier;
        bool providerFails;
        QString sentence;
    };
    const Case cases[] = {
        {"no rule identifier", std::nullopt, false, QStringLiteral("No validated cleanup rule matches this item.")},
        {"unknown identifier", QStringLiteral("no.such.rule"), false,
         QStringLiteral("No validated cleanup rule matches this item.")},
        {"identifier in another case", QStringLiteral("Test.Cache.v1"), false,
         QStringLiteral("No validated cleanup rule matches this item.")},
        {"invalid rule set", QStringLiteral("test.cache.v1"), true,
         QStringLiteral("A cleanup rule has an invalid version.")},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        Scenario scenario;
        scenario.record.cleanupRuleIdentifier = testCase.identifier;
        // The provider is held here as well as by the service, so its counter can be read after
        // the runs.
        const auto provider =
            std::make_shared<CountingRuleProvider>(QList<CleanupRule>{scenario.rule}, testCase.providerFails);
        LocalCleanupPreflightService service = scenario.service(provider);

        const CleanupPreflightReport report = service.check(scenario.record, scenario.root);

        // Compares the whole list: the run must end at the rule check, with the provider's
        // exception turned into a failed check and not passed on to the caller.
        EXPECT_EQ(report.checks, QList<PreflightCheck>{PreflightCheck::failed(Kind::rule, testCase.sentence)});
        EXPECT_FALSE(report.passed());
        // Without a rule there is nothing to name, so identifier and version stay unset, while the
        // time of the check is still reported.
        EXPECT_EQ(report.ruleIdentifier, std::nullopt);
        EXPECT_EQ(report.ruleVersion, std::nullopt);
        EXPECT_EQ(report.checkedAt, scenario.checkedAt);
        // The folder grant must not be resolved for an item that has already failed.
        EXPECT_EQ(scenario.roots.resolveCount, 0);

        // A miss is remembered; a failing provider is asked again.
        const int lookupsBefore = provider->lookups;
        // The same service is used again, since a new one would have nothing to remember.
        service.check(scenario.record, scenario.root);
        // Only the invalid rule set has both an identifier and a failing provider, so it alone
        // expects 1 more lookup. The other three expect 0: for example, no.such.rule was looked up
        // in the first run and its miss is reused.
        const int expectedMore = testCase.identifier && testCase.providerFails ? 1 : 0;
        EXPECT_EQ(provider->lookups - lookupsBefore, expectedMore);
    }
}

TEST(LocalCleanupPreflightService, TheFirstFailedCheckEndsTheRunWithItsSentence)
{
    struct Case {
        const char* name;
        std::function<void(Scenario&)> change;
        Kind failedKind;
        QString sentence;
        // Number of checks in the report, the failed one included. A size failure gives 12: eleven
        // passed checks and then the failed one.
        qsizetype checkCount;
    };
    const QString notSafe = QStringLiteral("The stored relative path is not safe to resolve.");
    const QString conflictRunning = QStringLiteral("A related application is currently running.");
    const QString ownerRefused = QStringLiteral("The recorded application owner is not allowed by this rule.");
    const QString notRegular = QStringLiteral("The item is not an available local regular file.");
    const QString outsideLimits = QStringLiteral("The item does not satisfy the rule’s path limits.");
    std::vector<Case> cases = {
        {"unsupported macOS", [](Scenario& s) { s.rule.supportedSystemVersions.minimumMajorVersion = 16; },
         Kind::supportedSystem, QStringLiteral("This rule does not support this macOS version."), 2},
        {"rule of high risk",
         [](Scenario& s) {
             // Rule and record agree on high here, yet the check fails: agreement is not enough,
             // the risk must also be low.
             s.rule.risk = CleanupRisk::high;
             s.record.cleanupRisk = QStringLiteral("high");
         },
         Kind::lowRisk, QStringLiteral("The rule and inventory risk classifications do not match."), 3},
        {"risk written in another case", [](Scenario& s) { s.record.cleanupRisk = QStringLiteral("Low"); },
         Kind::lowRisk, QStringLiteral("The rule and inventory risk classifications do not match."), 3},
        {"moderate record under a low rule", [](Scenario& s) { s.record.cleanupRisk = QStringLiteral("moderate"); },
         Kind::lowRisk, QStringLiteral("The rule and inventory risk classifications do not match."), 3},
        {"permanent rule", [](Scenario& s) { s.rule.recoverability = CleanupRecoverability::permanent; },
         Kind::recoverability, QStringLiteral("Permanent removal is not enabled."), 4},
        {"record of another folder", [](Scenario& s) { s.record.authorizedRootIdentifier = QUuid::createUuid(); },
         Kind::authorization, QStringLiteral("This item belongs to another authorized folder."), 5},
        {"folder unavailable",
         [](Scenario& s) { s.roots.failure = AuthorizedRootError(AuthorizedRootError::Case::locationUnavailable); },
         Kind::authorization, QStringLiteral("The selected folder is not currently available."), 5},
        {"parent folder is a link",
         [](Scenario& s) {
             // The link leads back to the same file, so the file itself is unchanged and only the
             // link on the way can cause the failure.
             test::renamePath(s.home.filePath("Library/Caches/com.example.app"), s.home.filePath("elsewhere"));
             test::makeLink(s.home.filePath("Library/Caches/com.example.app"), s.home.filePath("elsewhere"));
         },
         Kind::symlinkSafety, QStringLiteral("A symbolic link appears in the item’s path."), 7},
        {"item is a link",
         [](Scenario& s) {
             test::renamePath(s.itemPath, s.home.filePath("Library/Caches/real.bin"));
             test::makeLink(s.itemPath, s.home.filePath("Library/Caches/real.bin"));
         },
         Kind::symlinkSafety, QStringLiteral("A symbolic link appears in the item’s path."), 7},
        {"parent folder vanished",
         [](Scenario& s) {
             // With the folder away the path cannot be followed to its end. The failure is of kind
             // fileAvailability but comes seventh, where the link check would stand, and not ninth
             // as for the folder and cloud cases below.
             test::renamePath(s.home.filePath("Library/Caches/com.example.app"), s.home.filePath("gone"));
         },
         Kind::fileAvailability, QStringLiteral("The file is missing or unavailable."), 7},
        {"outside the rule's roots",
         [](Scenario& s) {
             s.rule.allowedRootPatterns = {CleanupPathPattern::fromPath(QStringLiteral("Library/Logs"))};
         },
         Kind::allowedPath, outsideLimits, 8},
        {"below a user folder",
         [](Scenario& s) {
             // The new place is still below the allowed Library/Caches, so it is the Documents
             // piece, matched by a disallowed pattern, that refuses it.
             s.rule.disallowedPatterns = BundledRuleProvider::userContentFolderPatterns();
             s.placeItem(QStringLiteral("Library/Caches/Documents/blob.bin"));
         },
         Kind::allowedPath, outsideLimits, 8},
        {"relative limits missed",
         [](Scenario& s) { s.rule.allowedRelativePatterns = {CleanupPathPattern::fromPath(QStringLiteral("Other"))}; },
         Kind::allowedPath, outsideLimits, 8},
        {"single file in Maven's repository",
         [](Scenario& s) {
             // This limit hangs on the rule identifier: the same path and root pattern pass under
             // test.cache.v1 in the next test. The record must carry the new identifier too, or
             // the run would end at the rule check.
             s.rule.ruleIdentifier = QStringLiteral("developer.package.download-cache.v1");
             s.rule.allowedRootPatterns = {CleanupPathPattern::fromPath(QStringLiteral(".m2/repository"))};
             s.record.cleanupRuleIdentifier = s.rule.ruleIdentifier;
             s.placeItem(QStringLiteral(".m2/repository/org/example/lib/1.0/lib-1.0.jar"));
         },
         Kind::allowedPath,
         QStringLiteral("Maven’s local repository is only cleaned a whole downloaded version folder at a time."), 8},
        {"a folder", [](Scenario& s) { s.record.relativePath = QStringLiteral("Library/Caches/com.example.app"); },
         Kind::fileAvailability, notRegular, 9},
        {"only in the cloud", [](Scenario& s) { s.record.cloudState = QStringLiteral("cloud"); },
         Kind::fileAvailability, notRegular, 9},
        {"owner the rule does not name",
         [](Scenario& s) { s.record.ownerBundleIdentifier = QStringLiteral("com.other"); }, Kind::processConflict,
         ownerRefused, 10},
        {"owner under a rule without owners", [](Scenario& s) { s.rule.ownerBundleIdentifiers.clear(); },
         Kind::processConflict, ownerRefused, 10},
        {"owner running", [](Scenario& s) { s.running = QSet<QString>{QStringLiteral("com.example.app")}; },
         Kind::processConflict, conflictRunning, 10},
        {"conflicting application running",
         [](Scenario& s) {
             // The owner com.example.app is not running here, so the failure can come only from
             // the rule's own conflict list.
             s.rule.processConflictBundleIdentifiers = {QStringLiteral("com.example.editor")};
             s.running = QSet<QString>{QStringLiteral("com.example.editor")};
         },
         Kind::processConflict, conflictRunning, 10},
        {"cannot tell what runs", [](Scenario& s) { s.running = std::nullopt; }, Kind::processConflict,
         QStringLiteral("The running applications could not be checked."), 10},
        {"no recorded volume", [](Scenario& s) { s.record.volumeIdentifier = std::nullopt; }, Kind::identity,
         QStringLiteral("The file identity changed after the scan."), 11},
        {"another file", [](Scenario& s) { s.record.fileResourceIdentifier = QStringLiteral("1"); }, Kind::identity,
         QStringLiteral("The file identity changed after the scan."), 11},
        {"one byte larger", [](Scenario& s) { s.record.logicalSize -= 1; }, Kind::size,
         QStringLiteral("The file size changed after the scan."), 12},
        {"other allocation", [](Scenario& s) { s.record.allocatedSize += 512; }, Kind::size,
         QStringLiteral("The file size changed after the scan."), 12},
        {"no recorded date", [](Scenario& s) { s.record.modificationDate = std::nullopt; }, Kind::modification,
         QStringLiteral("The file changed after the scan."), 13},
        {"dates 0.001 s apart", [](Scenario& s) { test::setModificationTime(s.itemPath, scanSeconds, 1'000'000); },
         Kind::modification, QStringLiteral("The file changed after the scan."), 13},
        {"content type not allowed",
         [](Scenario& s) { s.rule.expectedContentTypes = {QStringLiteral("public.image")}; }, Kind::contentType,
         QStringLiteral("The file’s content type is not allowed."), 14},
        {"unknown expected type",
         [](Scenario& s) { s.rule.expectedContentTypes = {QStringLiteral("com.example.none")}; }, Kind::contentType,
         QStringLiteral("The file’s content type is not allowed."), 14},
        {"extension not allowed", [](Scenario& s) { s.rule.allowedFileExtensions = QStringList({"log"}); },
         Kind::fileExtension, QStringLiteral("The file extension is not allowed by this rule."), 15},
        {"another extension after the allowed one",
         [](Scenario& s) {
             // Only the last extension counts: a.log.gz is judged as gz, although log stands
             // before it.
             s.rule.allowedFileExtensions = QStringList({"log"});
             s.placeItem(QStringLiteral("Library/Caches/com.example.app/a.log.gz"));
         },
         Kind::fileExtension, QStringLiteral("The file extension is not allowed by this rule."), 15},
        {"no extension",
         [](Scenario& s) {
             // A limit on extensions also refuses a file that has none.
             s.rule.allowedFileExtensions = QStringList({"log"});
             s.placeItem(QStringLiteral("Library/Caches/com.example.app/README"));
         },
         Kind::fileExtension, QStringLiteral("The file extension is not allowed by this rule."), 15},
        {"newer than the rule allows", [](Scenario& s) { s.rule.minimumAgeDays = 31; }, Kind::minimumAge,
         QStringLiteral("The file is newer than the rule allows."), 16},
    };
    // Each of these is refused by its text alone, even where it would resolve to a place inside
    // the folder, as a/../b does. Empty, absolute and trailing-slash forms count as unsafe too.
    for (const char* relative : {"a//b", "a/", "./a", "", "/Library/Caches/x", "a/../b", "a/./b", "..", "a/.."}) {
        // The lambda copies only the pointer, which stays valid because it points at a string
        // literal.
        cases.push_back({relative, [relative](Scenario& s) { s.record.relativePath = QString::fromUtf8(relative); },
                         Kind::boundary, notSafe, 6});
    }

    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        Scenario scenario;
        // Has to happen before check(), which copies the rule into a new provider.
        testCase.change(scenario);
        const CleanupPreflightReport report = scenario.check();

        // Ends the test on a wrong count, with the report as JSON to show where the run stopped.
        ASSERT_EQ(report.checks.size(), testCase.checkCount) << report.toJson().toStdString();
        EXPECT_EQ(report.checks.last(), PreflightCheck::failed(testCase.failedKind, testCase.sentence));
        EXPECT_EQ(report.firstFailedCheck(), report.checks.last());
        // Leaves out the last entry, which is the failure. With a count of 2, only index 0 is
        // tested for having passed.
        for (qsizetype index = 0; index + 1 < report.checks.size(); ++index)
            EXPECT_EQ(report.checks.at(index).status, PreflightCheckStatus::passed) << index;
        EXPECT_FALSE(report.passed());
        // Read from the scenario because the Maven case changes the identifier. Unlike a run
        // without a rule, a later failure still names rule and version.
        EXPECT_EQ(report.ruleIdentifier, scenario.rule.ruleIdentifier);
        EXPECT_EQ(report.ruleVersion, 1);
    }
}

TEST(LocalCleanupPreflightService, EdgesThatStillPass)
{
    struct Case {
        const char* name;
        std::function<void(Scenario&)> change;
    };
    // The first two cases lie just inside the date tolerance, one on each side: 900'000 ns later,
    // and 999'100'000 ns into the second before, which is 900'000 ns earlier. A difference of
    // 1'000'000 ns already fails in the test above.
    const Case cases[] = {
        {"dates 0.0009 s apart", [](Scenario& s) { test::setModificationTime(s.itemPath, scanSeconds, 900'000); }},
        {"file 0.0009 s older than recorded",
         [](Scenario& s) { test::setModificationTime(s.itemPath, scanSeconds - 1, 999'100'000); }},
        {"exactly the minimum age", [](Scenario& s) { s.rule.minimumAgeDays = 30; }},
        {"conforming content type",
         [](Scenario& s) {
             // One matching type is enough: the unknown type in front does no harm, and a .log
             // file counts as plain text by conformance, not by an equal name.
             s.rule.expectedContentTypes = {QStringLiteral("com.example.none"), QStringLiteral("public.plain-text")};
             s.placeItem(QStringLiteral("Library/Caches/com.example.app/run.log"));
         }},
        {"unknown extension is data",
         [](Scenario& s) { s.rule.expectedContentTypes = {QStringLiteral("public.data")}; }},
        {"extension in capitals",
         [](Scenario& s) {
             // The rule writes log and the file is called RUN.LOG, so the comparison must ignore
             // case.
             s.rule.allowedFileExtensions = QStringList({"log"});
             s.placeItem(QStringLiteral("Library/Caches/com.example.app/RUN.LOG"));
         }},
        {"no owner under a rule without owners",
         [](Scenario& s) {
             // Both sides are cleared. A recorded owner under a rule without owners is refused, as
             // the table of failures shows.
             s.rule.ownerBundleIdentifiers.clear();
             s.record.ownerBundleIdentifier = std::nullopt;
         }},
        {"cannot tell what runs, nothing could conflict",
         [](Scenario& s) {
             // The rule still names an owner, but the record has none and no conflicting
             // applications are listed, so the unknown answer does not matter.
             s.running = std::nullopt;
             s.record.ownerBundleIdentifier = std::nullopt;
         }},
        {"unrelated application running", [](Scenario& s) { s.running = QSet<QString>{QStringLiteral("com.other")}; }},
        {"Maven path under another rule",
         [](Scenario& s) {
             s.rule.allowedRootPatterns = {CleanupPathPattern::fromPath(QStringLiteral(".m2/repository"))};
             s.placeItem(QStringLiteral(".m2/repository/org/example/lib/1.0/lib-1.0.jar"));
         }},
        {"the folder grant itself is a link",
         [](Scenario& s) {
             // The link check covers the pieces below the granted folder. The grant's own path may
             // be a link, as alias is here, and the item is still accepted.
             const QString alias = s.home.filePath(QStringLiteral("alias"));
             test::makeLink(alias, s.home.path());
             s.roots.folders.insert(s.root.id, alias);
         }},
        {"a dot inside the last piece",
         [](Scenario& s) { s.placeItem(QStringLiteral("Library/Caches/com.example.app/..x")); }},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        Scenario scenario;
        testCase.change(scenario);
        const CleanupPreflightReport report = scenario.check();
        EXPECT_TRUE(report.passed()) << report.toJson().toStdString();
    }
}

TEST(LocalCleanupPreflightService, AGrantWithoutScopeIsResolvedAtMostOncePerFiveSeconds)
{
    Scenario scenario;
    // One service for the whole test, because the resolved grant is remembered in it.
    LocalCleanupPreflightService service = scenario.service();

    EXPECT_TRUE(service.check(scenario.record, scenario.root).passed());
    // At 4999 ms the first answer still serves, so the count stays at 1. One more millisecond
    // makes 5000, and the grant is resolved again.
    scenario.clock.advance(std::chrono::milliseconds(4999));
    EXPECT_TRUE(service.check(scenario.record, scenario.root).passed());
    EXPECT_EQ(scenario.roots.resolveCount, 1);

    scenario.clock.advance(std::chrono::milliseconds(1));
    EXPECT_TRUE(service.check(scenario.record, scenario.root).passed());
    EXPECT_EQ(scenario.roots.resolveCount, 2);
    // No scoped access was opened for this root, so none may be given back.
    EXPECT_EQ(scenario.roots.stopCount, 0);
}

TEST(LocalCleanupPreflightService, AScopedGrantIsResolvedEachRunAndItsAccessGivenBack)
{
    Scenario scenario;
    // The clock stands still in this test, so an unscoped grant would be resolved once for all
    // three runs.
    scenario.root.requiresSecurityScopedAccess = true;
    LocalCleanupPreflightService service = scenario.service();

    EXPECT_TRUE(service.check(scenario.record, scenario.root).passed());
    FileInventoryRecord changed = scenario.record;
    // Fails at the size check, the twelfth, so it shows that access is given back after a failed
    // run as well.
    changed.logicalSize += 1; // fails late, after the grant was resolved
    EXPECT_FALSE(service.check(changed, scenario.root).passed());
    changed = scenario.record;
    // Fails at the risk check, the third, two before the authorization check that resolves the
    // grant.
    changed.cleanupRisk = QStringLiteral("high"); // fails before the grant is needed
    EXPECT_FALSE(service.check(changed, scenario.root).passed());

    EXPECT_EQ(scenario.roots.resolveCount, 2);
    // Two of the three runs resolved the grant, and each of them must end its access: a lower
    // number would mean that access was left open.
    EXPECT_EQ(scenario.roots.stopCount, 2);
}

TEST(LocalCleanupPreflightService, RunningApplicationsAreReadOncePerSecondAndOnlyWhenNeeded)
{
    Scenario scenario;
    LocalCleanupPreflightService service = scenario.service();
    FileInventoryRecord unsafe = scenario.record;
    // Refused at the boundary check, the sixth, before the process check at the tenth place could
    // ask what is running.
    unsafe.relativePath = QStringLiteral("a//b");

    EXPECT_FALSE(service.check(unsafe, scenario.root).passed());
    EXPECT_EQ(scenario.runningReads, 0);
    EXPECT_TRUE(service.check(scenario.record, scenario.root).passed());
    // 999 ms after the first reading the answer is still reused, so two passing runs cost one
    // reading.
    scenario.clock.advance(std::chrono::milliseconds(999));
    EXPECT_TRUE(service.check(scenario.record, scenario.root).passed());
    EXPECT_EQ(scenario.runningReads, 1);

    scenario.clock.advance(std::chrono::milliseconds(1));
    // Changed once the second is full, so the next run has to read again. Its failure shows that
    // the new set is used and not the remembered empty one.
    scenario.running = QSet<QString>{QStringLiteral("com.example.app")};
    EXPECT_FALSE(service.check(scenario.record, scenario.root).passed());
    EXPECT_EQ(scenario.runningReads, 2);
}

TEST(CleanupPreflightReport, EmptyReportsAreBlockedAndReportsSurviveCoding)
{
    CleanupPreflightReport report;
    report.recordIdentifier = QStringLiteral("r");
    // The 250 ms are there so that coding which keeps only whole seconds would break the
    // comparison below.
    report.checkedAt = QDateTime::fromMSecsSinceEpoch(1'700'000'000'250, Qt::UTC);
    // A report without checks has no failed check, yet it must not count as passed: passing takes
    // more than the absence of failures.
    EXPECT_FALSE(report.passed());
    EXPECT_EQ(report.firstFailedCheck(), std::nullopt);

    const QByteArray bare = report.toJson();
    // Unset values leave their keys out altogether, and reading such JSON must give unset values
    // again.
    EXPECT_FALSE(bare.contains("ruleIdentifier"));
    EXPECT_FALSE(bare.contains("ruleVersion"));
    EXPECT_EQ(CleanupPreflightReport::fromJson(bare), report);

    report.ruleIdentifier = QStringLiteral("x.v1");
    report.ruleVersion = 3;
    report.checks = {PreflightCheck::passed(Kind::rule, QStringLiteral("ok")),
                     PreflightCheck::failed(Kind::supportedSystem, QStringLiteral("no"))};
    const QByteArray full = report.toJson();
    // Fixes the written form of a check as well: compact, with the keys in the order kind, status,
    // message.
    EXPECT_TRUE(full.contains(R"({"kind":"supportedSystem","status":"failed","message":"no"})"));
    EXPECT_EQ(CleanupPreflightReport::fromJson(full), report);
    // One unknown kind makes the whole report unreadable instead of dropping that check. The copy
    // is needed because replace() changes the array it is called on, and full is const.
    EXPECT_EQ(CleanupPreflightReport::fromJson(QByteArray(full).replace("supportedSystem", "nothing")), std::nullopt);
}

} // namespace
} // namespace corvane
