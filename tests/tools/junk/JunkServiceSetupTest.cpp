/*
 * Checks what a junk service is built from before it scans anything: the standard scan roots, the
 * parts it makes or takes over from its configuration, and the helpers that classify folders and
 * count progress. The service tests fill a configuration, move it into a service and read the
 * result back through accessors. They build the service by hand instead of calling the fixture's
 * service(), which would replace the defaults under test with the fixture's reader, languages and
 * running applications. The remaining tests call the helpers directly with literal paths that need
 * not exist on disk.
 */
#include "JunkServiceFixture.h"

#include "disk/NativeTreeSizer.h"
#include "platform/foundation/SystemLocations.h"
#include "tools/junk/DirectoryFacts.h"
#include "tools/junk/JunkCleanupItem.h"
#include "tools/junk/JunkCleanupLogging.h"
#include "tools/junk/JunkCleanupOutcome.h"
#include "tools/junk/JunkNameLists.h"
#include "tools/junk/ScanTarget.h"
#include "tools/junk/WalkTally.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace corvane {
namespace {

using junk::ScanTarget;
using junk::ScanTargetKind;
using test::JunkServiceFixture;

// Keeps the setup it was made with, so a test can compare what the service handed to the factory.
// Scanning and cleaning stay idle as in the base class.
class FakeXcodeJunkScanner final : public test::IdleXcodeScanner {
public:
    explicit FakeXcodeJunkScanner(XcodeJunkScannerSetup setup)
        : setup(std::move(setup))
    {
    }

    XcodeJunkScannerSetup setup;
};

TEST(JunkCleanupScanRootsTest, StandardRootsAreTheHomesLibraryAndTheSystemsPlaces)
{
    test::HomeFixture home;
    // The call to standard() below receives the system places but no home, so the scoped home has
    // to be in place before it and stay alive until the home paths are compared.
    const test::ScopedHome scopedHome(home.homePath());
    const SystemLocations system = SystemLocations::underRoot(home.rootPath());

    const JunkCleanupScanRoots roots = JunkCleanupScanRoots::standard(system);
    EXPECT_EQ(roots.libraryURL, home.homePath() + QStringLiteral("/Library"));
    EXPECT_EQ(roots.darwinUserCacheURL, std::nullopt);
    EXPECT_EQ(roots.systemCacheURL, home.rootPath() + QStringLiteral("/Library/Caches"));
    EXPECT_EQ(roots.systemLogURLs,
              (QStringList{home.rootPath() + QStringLiteral("/Library/Logs"),
                           home.rootPath() + QStringLiteral("/private/var/log")}));
    // List equality also checks order: the system's Applications folder comes before the home's.
    EXPECT_EQ(roots.applicationDirectoryURLs,
              (QStringList{home.rootPath() + QStringLiteral("/Applications"),
                           home.homePath() + QStringLiteral("/Applications")}));
    EXPECT_EQ(roots.desktopTrashURL, home.homePath() + QStringLiteral("/.local/share/Trash/files"));
    EXPECT_TRUE(roots.includesXcodeJunk);
    EXPECT_TRUE(roots.includesSystemSimulatorRuntimes);
}

TEST(JunkCleanupServiceTest, MakesAnXcodeScannerOnlyWhenTheRootsIncludeXcodeJunk)
{
    for (const bool includesXcodeJunk : {false, true}) {
        SCOPED_TRACE(includesXcodeJunk);
        JunkServiceFixture fixture;
        fixture.roots.includesXcodeJunk = includesXcodeJunk;
        fixture.roots.includesSystemSimulatorRuntimes = false;
        // The path is deliberately not in clean form. Dropping "Documents/.." and the trailing
        // slash gives the home's Library, and both the service and the scanner setup must hold
        // that cleaned path.
        fixture.roots.libraryURL = fixture.home.homePath() + QStringLiteral("/Documents/../Library/");
        // Counts factory calls through a reference. It must read 1 before the scanner is first
        // asked for, so making the scanner may not be put off until that accessor runs.
        int made = 0;
        JunkCleanupService::Configuration configuration;
        configuration.scanRoots = fixture.roots;
        configuration.homePath = fixture.home.homePath();
        configuration.xcodeJunkScannerFactory = [&made](const XcodeJunkScannerSetup& setup) {
            ++made;
            return std::make_shared<const FakeXcodeJunkScanner>(setup);
        };
        const JunkCleanupService service(std::move(configuration));

        EXPECT_EQ(service.libraryURL(), fixture.home.libraryPath());
        if (!includesXcodeJunk) {
            EXPECT_EQ(made, 0);
            EXPECT_EQ(service.xcodeJunkScanner(), nullptr);
            // The checks below need a scanner, and without Xcode junk the service holds a null
            // pointer.
            continue;
        }
        ASSERT_EQ(made, 1);
        // The cast yields a plain pointer that owns nothing. It stays valid because the service,
        // which lives to the end of this loop pass, keeps the scanner.
        const auto* scanner = dynamic_cast<const FakeXcodeJunkScanner*>(service.xcodeJunkScanner().get());
        ASSERT_NE(scanner, nullptr);
        EXPECT_EQ(scanner->setup.libraryURL, fixture.home.libraryPath());
        EXPECT_FALSE(scanner->setup.includesSystemRuntimes);
        // Compares pointers, not settings: the scanner has to work with the very tree sizer the
        // service uses.
        EXPECT_EQ(scanner->setup.treeSizer, service.treeSizer());
    }
}

TEST(JunkCleanupServiceTest, DefaultsReadThisHost)
{
    JunkServiceFixture fixture;
    const test::ScopedHome scopedHome(fixture.home.homePath());
    JunkCleanupService::Configuration configuration;
    // Only the roots are set, so whatever is read below comes from the service's own defaults. The
    // fixture's roots switch Xcode junk off, so no scanner is involved.
    configuration.scanRoots = fixture.roots;
    const JunkCleanupService service(std::move(configuration));

    EXPECT_EQ(service.homePath(), fixture.home.homePath());
    EXPECT_EQ(service.maximumCandidateCount(), 200'000);
    EXPECT_NE(service.directoryReader(), nullptr);
    EXPECT_NE(service.treeSizer(), nullptr);
    EXPECT_TRUE(service.currentDate().isValid());
    EXPECT_TRUE(service.availableCapacity(fixture.home.homePath()).has_value());
    // A path that does not exist gives no value, which callers can tell apart from a full volume
    // with zero bytes free.
    EXPECT_EQ(service.availableCapacity(fixture.home.path(QStringLiteral("missing"))), std::nullopt);
    // This process is always in the table it reads.
    EXPECT_TRUE(service.runningBundleIdentifiers().has_value());
}

TEST(JunkDirectoryFactsTest, BrowserFlagsDiagnosticsAndContainerVerdict)
{
    const ScanTarget caches = ScanTarget::plain(QStringLiteral("/home/Library/Caches"), QStringLiteral("Caches"),
                                                ScanTargetKind::sharedCaches);
    // No components stands for the target's root itself: the path is empty and none of the seven
    // browser flags is set.
    const junk::DirectoryFacts empty = junk::makeDirectoryFacts({}, caches);
    EXPECT_TRUE(empty.lowercasedPath.isEmpty());
    EXPECT_EQ(empty.browserMatches, (std::array<bool, 7>{}));

    struct Case {
        QStringList components;
        // Index of the one flag in browserMatches that should be set.
        int browserRow; // -1: none
        bool isDiagnostic;
    };
    // Matching ignores case, as "SaFaRi" shows, and a match may lie above the folder:
    // Google/Chrome/Default still sets row 1. Diagnostic names must fill a whole component, so
    // "OldDiagnosticReports" and "crashreporterX" do not count.
    const Case cases[] = {
        {{QStringLiteral("Google"), QStringLiteral("Chrome"), QStringLiteral("Default")}, 1, false},
        {{QStringLiteral("Microsoft Edge")}, 2, false},
        {{QStringLiteral("SaFaRi")}, 0, false},
        {{QStringLiteral("Logs"), QStringLiteral("DiagnosticReports")}, -1, true},
        {{QStringLiteral("CrashReporter")}, -1, true},
        {{QStringLiteral("OldDiagnosticReports"), QStringLiteral("crashreporterX")}, -1, false},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.components.join(QLatin1Char('/')).toStdString());
        const junk::DirectoryFacts facts = junk::makeDirectoryFacts(example.components, caches);
        EXPECT_EQ(facts.components, example.components);
        EXPECT_EQ(facts.lowercasedPath, example.components.join(QLatin1Char('/')).toLower());
        // Checks the rows that must stay false as well. With browserRow 2, only row 2 may be true;
        // with -1, no row from 0 to 6 equals it, so all seven must be false.
        for (int row = 0; row < 7; ++row)
            EXPECT_EQ(facts.browserMatches[static_cast<std::size_t>(row)], row == example.browserRow) << row;
        EXPECT_EQ(facts.isDiagnostic, example.isDiagnostic);
        EXPECT_EQ(facts.containerClassification, std::nullopt);
    }

    // Being a container cache is not enough for a ready verdict: this target gets none, while the
    // notes container below is settled as application caches with its own identifier and root,
    // even for an empty component list.
    const ScanTarget mail =
        ScanTarget::containerCache(QStringLiteral("/c/com.apple.mail/Data/Library/Caches"),
                                   QStringLiteral("com.apple.mail"), QStringLiteral("com.apple.mail"));
    EXPECT_EQ(junk::makeDirectoryFacts({QStringLiteral("x")}, mail).containerClassification, std::nullopt);
    const ScanTarget notes =
        ScanTarget::containerCache(QStringLiteral("/c/com.example.notes/Data/Library/Caches"),
                                   QStringLiteral("com.example.notes"), QStringLiteral("com.example.notes"));
    EXPECT_EQ(junk::makeDirectoryFacts({}, notes).containerClassification,
              (junk::Classification{JunkCleanupCategory::applicationCaches, QStringLiteral("com.example.notes"),
                                    notes.root}));
}

TEST(JunkNameListsTest, ListsAreMatchedLowerCasedAndTheLongestMarkerIsKnown)
{
    // The set itself compares exactly, so callers must lower-case a folder name before looking it
    // up. The owner lookup below folds case on its own, and takes whole names only: "CODE" is
    // found, "Codes" is not.
    EXPECT_TRUE(junk::applicationSupportSystemFolderNames().contains(QStringLiteral("clouddocs")));
    EXPECT_FALSE(junk::applicationSupportSystemFolderNames().contains(QStringLiteral("cloudDocs")));
    EXPECT_EQ(junk::knownApplicationSupportOwner(QStringLiteral("CODE")), QStringLiteral("com.microsoft.VSCode"));
    EXPECT_EQ(junk::knownApplicationSupportOwner(QStringLiteral("Discord")), QStringLiteral("com.hnc.Discord"));
    EXPECT_EQ(junk::knownApplicationSupportOwner(QStringLiteral("Codes")), std::nullopt);
    EXPECT_EQ(junk::longestBrowserMarkerLength(), 27);
}

TEST(JunkWalkTallyTest, ConcurrentUpdatesAllArrive)
{
    // The location is given here and no walker touches it, so it must come out of the snapshot
    // unchanged.
    junk::WalkTally tally({0, 0, 0, std::nullopt, QStringLiteral("Caches"), {}});
    std::vector<std::thread> walkers;
    for (int walker = 0; walker < 4; ++walker) {
        walkers.emplace_back([&tally] {
            for (int entry = 0; entry < 1000; ++entry) {
                // The three changes go in as one step. Unguarded additions from four threads could
                // overwrite each other and leave totals short of 4 x 1000 entries and 4000 x 10
                // bytes.
                tally.update([](junk::WalkTally::State& state) {
                    state.inspected += 1;
                    state.bytes += 10;
                    state.cleanable[JunkCleanupCategory::oldLogs] += 1;
                });
            }
            tally.update([](junk::WalkTally::State& state) { state.finished += 1; });
        });
    }
    // Joining comes before the snapshot so that the totals are final, and before the vector goes
    // away, since destroying a joinable thread ends the program.
    for (std::thread& walker : walkers)
        walker.join();
    const junk::WalkTally::State state = tally.snapshot();
    EXPECT_EQ(state.inspected, 4000);
    EXPECT_EQ(state.bytes, 40000);
    EXPECT_EQ(state.finished, 4);
    EXPECT_EQ(state.cleanable.value(JunkCleanupCategory::oldLogs), 4000);
    EXPECT_EQ(state.location, QStringLiteral("Caches"));
}

TEST(JunkCleanupLoggingTest, SummaryLinesGoToTheirOwnCategory)
{
    // The name is a C string, so the text is compared rather than the pointers. Logging rules
    // select by this exact name.
    EXPECT_STREQ(junkPerformanceLogger().categoryName(), "app.corvane.Corvane.JunkCleanupPerformance");
}

} // namespace
} // namespace corvane
