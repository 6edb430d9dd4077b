/*
 * Runs the leftover scan over a temporary Library tree and checks which entries become findings
 * and how they are grouped, judged, measured, counted and ordered. A fixture test lays out files,
 * sets what counts as installed or registered, calls scan() and then reads the result, the
 * recorded stages or the exception. The service reaches the installed software through lambdas
 * that read the fixture's own members, so a test can change `snapshot` or `registered` between two
 * calls on one service. Disk trouble is staged through a scripted reader that the fixture shares
 * with the tree sizer. The last tests call the assessment, naming and ordering functions directly,
 * without a scan.
 */
#include "LeftoverTestSupport.h"

#include "disk/NativeTreeSizer.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/PropertyList.h"
#include "support/TemporaryDirectory.h"
#include "tools/leftovers/AppLeftoverScanError.h"
#include "tools/leftovers/AppLeftoverSemanticValidationError.h"
#include "tools/leftovers/AppLeftoversPageTexts.h"
#include "tools/leftovers/ApplicationLeftoverScanService.h"
#include "tools/leftovers/LeftoverMeasurement.h"
#include "tools/leftovers/LeftoverOwnershipAssessment.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

namespace corvane {
namespace {

using test::text;

// The lambdas handed to the service capture `this`, so the fixture's members must stay in place
// for as long as the service is used. They are set in the constructor's body, when every member
// already exists.
class LeftoverScanTest : public ::testing::Test {
protected:
    LeftoverScanTest()
    {
        // Cleaned because the tests compare whole paths as text: a doubled or trailing slash here
        // would make library() differ from the paths it is checked against.
        service.libraryRoot = QDir::cleanPath(dir.makeDirectory(text("Library")));
        // Notes the refresh flag, calls progress once and hands back the snapshot as it stands at
        // that moment. A test may therefore fill in `snapshot` any time before the call that uses
        // it.
        service.installedApplicationSnapshot = [this](bool refresh, const ApplicationDiscoveryProgress& progress,
                                                      std::stop_token) {
            snapshotRequests.append(refresh);
            if (progress)
                progress(0, 0, std::nullopt);
            return snapshot;
        };
        // Only identifiers in `registered` resolve. The path is put together from the identifier
        // and no such file is created, so presence in the set alone decides.
        service.registeredApplicationURL = [this](const QString& identifier) -> std::optional<QString> {
            if (registered.contains(identifier))
                return text("/usr/share/applications/") + identifier + text(".desktop");
            return std::nullopt;
        };
        // The sizer and the fixture hold the same reader, so `denied` and `onListing` set later in
        // a test still reach the sizer.
        service.treeSizer = std::make_shared<NativeTreeSizer>(sizerReader);
        // One worker makes the order of measuring predictable. The tests that change the disk in
        // `onListing` rely on it: they need the first candidate to be walked before the later ones
        // are looked at.
        service.workerLimit = 1;
        service.readApplicationGroups = {};
    }

    // Only names a path and creates nothing, which suits link names and expected values; folder()
    // and file() put something on disk.
    QString library(const QString& relative) const { return service.libraryRoot + QLatin1Char('/') + relative; }
    QString folder(const char* relative) const { return dir.makeDirectory(text("Library/") + text(relative)); }
    // Missing parent folders are created along the way, so a single call is enough to bring a
    // Library location into being.
    QString file(const char* relative, const QByteArray& contents = "data") const
    {
        return dir.writeFile(text("Library/") + text(relative), contents);
    }

    // Stages are added to `reports`, which is not cleared here, so a second scan in one test would
    // append to the first one's stages.
    AppLeftoverScanResult scan()
    {
        return service.scanLeftovers([this](const AppLeftoverScanProgress& report) { reports.append(report.stage); },
                                     {});
    }

    // Sorted by character code, so digits come before capitals and capitals before small letters:
    // "3dtools.viewer", "AB12CD34EF...", "com.acme.App", "com.acme.agent". Expected lists must be
    // written in that order, and the scan's own order of findings is not checked through this
    // helper.
    static QStringList identifiers(const AppLeftoverScanResult& result)
    {
        QStringList found;
        for (const AppLeftoverFinding& finding : result.findings)
            found.append(finding.bundleIdentifier);
        found.sort();
        return found;
    }

    // The pointer leads into `result`, so the result must be a named object that outlives it. The
    // comparison respects letter case, and nullptr means that no finding has the identifier.
    const AppLeftoverFinding* finding(const AppLeftoverScanResult& result, const char* identifier) const
    {
        for (const AppLeftoverFinding& made : result.findings) {
            if (made.bundleIdentifier == text(identifier))
                return &made;
        }
        return nullptr;
    }

    test::TemporaryDirectory dir;
    std::shared_ptr<test::ScriptedDirectoryReader> sizerReader = std::make_shared<test::ScriptedDirectoryReader>();
    ApplicationLeftoverScanService service;
    InstalledApplicationIdentitySnapshot snapshot;
    QSet<QString> registered;
    // One entry for each request: the scan asks with false, the recheck before removal with true.
    QList<bool> snapshotRequests;
    QList<AppLeftoverScanStage> reports;
};

// Each entry is alone under its identifier and nothing is installed, so a missing name in the
// result means that the entry was turned away by its name, its kind or its protected identifier.
TEST_F(LeftoverScanTest, EntriesNamedLikeIdentifiersBecomeCandidatesByTheRulesOfTheirLocation)
{
    file("LaunchAgents/com.acme.agent.plist");
    // The .plist ending comes off in either letter case, which is how "com.acme.upper.PLIST"
    // yields "com.acme.upper". The two entries after it end in something else and give no
    // candidate.
    file("Preferences/com.acme.App.plist");
    file("Preferences/com.acme.upper.PLIST");
    file("Preferences/com.acme.tool.plist.bak");
    file("Preferences/com.acme.lock.lockfile");
    // The capital in "Com" keeps this name out, while a leading digit ("3dtools.viewer") and a
    // space in a later piece ("com.acme.App Sync") are accepted.
    folder("Application Support/Com.acme.tool");
    folder("Application Support/3dtools.viewer");
    folder("Application Support/com.acme.App Sync");
    // None of the entries made in Caches survives: database and log file endings, a name without a
    // dot, a capitalised first piece, a trailing dot, a leading dot and a protected identifier are
    // each turned away.
    file("Caches/com.acme.tool.sqlite-wal");
    file("Caches/com.acme.tool.LOG");
    folder("Caches/Google");
    folder("Caches/JetBrains.Toolbox");
    folder("Caches/com.acme.dotted.");
    folder("Caches/.com.acme.hidden");
    folder("Caches/com.apple.Safari");
    // The target is a real folder with a fitting name, so only its being a link keeps the entry
    // out. "Elsewhere" is not a scanned location, which is why the target is not found there
    // either.
    QFile::link(folder("Elsewhere/com.acme.linked"), library(text("Caches/com.acme.linked")));
    // Unlike .plist, this ending must match letter for letter: "com.acme.wrong.SavedState" gives
    // no candidate.
    folder("Saved Application State/com.acme.state.savedState");
    folder("Saved Application State/com.acme.wrong.SavedState");
    file("Cookies/com.acme.cookie.binarycookies");
    // Without its ending this is just "Cookies", a single piece and so no identifier.
    file("Cookies/Cookies.binarycookies");
    // The capitals are accepted here because they form a team prefix, and the prefix stays part of
    // the reported identifier. The two system groups below are protected.
    folder("Group Containers/AB12CD34EF.com.acme.shared");
    folder("Group Containers/group.com.apple.notes");
    folder("Group Containers/systemgroup.com.apple.configurationprofiles");

    const AppLeftoverScanResult result = scan();
    EXPECT_EQ(identifiers(result),
              (QStringList{text("3dtools.viewer"), text("AB12CD34EF.com.acme.shared"), text("com.acme.App"),
                           text("com.acme.App Sync"), text("com.acme.agent"), text("com.acme.cookie"),
                           text("com.acme.state"), text("com.acme.upper")}));
    // Eight candidates for eight findings, since no identifier occurs twice. The seven inspected
    // locations are those the test created; the other five of the twelve do not exist.
    EXPECT_EQ(result.coverage.enumeratedCandidateCount, 8);
    EXPECT_EQ(result.coverage.inspectedLibraryRootCount, 7);
    EXPECT_EQ(result.coverage.deniedLibraryRootCount, 0) << "missing locations count in neither";
}

// The two spellings stand side by side in Caches, so the temporary folder must be on a file system
// that tells letter case apart.
TEST_F(LeftoverScanTest, OneIdentifierInSeveralLocationsIsOneGroupAndLetterCaseKeepsGroupsApart)
{
    file("Application Support/com.acme.app/data.bin", QByteArray(5000, 'x'));
    folder("Caches/com.acme.app");
    folder("Caches/com.Acme.app");

    const AppLeftoverScanResult result = scan();
    ASSERT_EQ(result.findings.size(), 2);
    const AppLeftoverFinding* both = finding(result, "com.acme.app");
    ASSERT_TRUE(both);
    ASSERT_EQ(both->items.size(), 2);
    EXPECT_EQ(both->items[0].candidate.url, library(text("Application Support/com.acme.app")));
    EXPECT_EQ(both->items[1].candidate.url, library(text("Caches/com.acme.app")));
    // Two places in different categories back each other up, and that makes this group selectable.
    // "com.Acme.app" has one cache folder only, so it is not selectable and its item carries no
    // ownership evidence.
    EXPECT_EQ(both->assessment.evidence.last().detail,
              text("The same exact identifier appears in 2 independent Library categories."));
    EXPECT_TRUE(both->assessment.isSelectable());
    EXPECT_EQ(both->items[1].evidence,
              ApplicationOwnershipEvidence::exactBundleIdentifier(ApplicationDataCategory::cache));
    // Allocated size is counted in whole disk blocks, so only a lower bound holds everywhere: with
    // 4096-byte blocks, 5000 bytes take up 8192.
    EXPECT_GE(both->items[0].candidate.allocatedSize, 5000);
    EXPECT_FALSE(finding(result, "com.Acme.app")->assessment.isSelectable());
    EXPECT_EQ(finding(result, "com.Acme.app")->items[0].evidence, ApplicationOwnershipEvidence::none());

    // The stages give one name for each location measured, so the group with two locations appears
    // twice.
    QStringList measuredOrder;
    for (const AppLeftoverScanStage& stage : reports) {
        if (stage.stageCase == AppLeftoverScanStage::Case::measuring)
            measuredOrder.append(stage.currentName.value_or(QString()));
    }
    // One walk at a time: the groups in identifier order, upper case first, then each group's
    // locations in listing order.
    EXPECT_EQ(measuredOrder, (QStringList{text("com.Acme.app"), text("com.acme.app"), text("com.acme.app")}));
}

// What "zoom.us.app" leaves under its own name: one finding of that name that holds its log
// too, as the uninstaller names the three; a log of an installed app's name stays out.
TEST_F(LeftoverScanTest, DataUnderAnApplicationsOwnNameIsOneFindingOfThatNameWithItsLog)
{
    file("Application Support/zoom.us/data.bin", QByteArray(3000, 'z'));
    folder("Caches/zoom.us");
    const QString log = file("Logs/zoominstall.log", QByteArray(900, 'l'));
    file("Logs/viewerinstall.log");
    folder("Caches/com.example.tool");
    file("Preferences/com.example.tool.plist");
    // The identity itself lists no identifiers; "com.example.viewer" stands only in the snapshot's
    // set. The log is named after the app in small letters, so the match with "Viewer" cannot
    // depend on letter case.
    InstalledApplicationIdentity viewer;
    viewer.bundleURL = text("/Applications/Viewer.app");
    viewer.displayName = text("Viewer");
    snapshot.applications = {viewer};
    snapshot.identifiers = {text("com.example.viewer")};

    const AppLeftoverScanResult result = scan();
    const AppLeftoverFinding* zoom = finding(result, "zoom.us");
    ASSERT_TRUE(zoom);
    EXPECT_EQ(zoom->displayName, text("zoom.us"));
    QStringList places;
    for (const OwnedApplicationItem& item : zoom->items)
        places.append(item.candidate.url);
    // Items follow the order of the locations, with the log last, and the checks on items.last()
    // below depend on that.
    EXPECT_EQ(places,
              (QStringList{library(text("Application Support/zoom.us")), library(text("Caches/zoom.us")), log}));
    EXPECT_EQ(zoom->items.last().category, ApplicationDataCategory::logs);
    EXPECT_TRUE(zoom->assessment.isSelectable());
    // The log is recorded by its item ID as matched by name only. Of three items that leaves two
    // carrying the identifier, which is where the label's "2 places" and "1" come from.
    EXPECT_EQ(zoom->nameOnlyItemIDs, QSet<QString>{zoom->items.last().id()});
    EXPECT_EQ(leftovers_page::whyLabel(*zoom), QStringLiteral("App ID in 2 places, its name in 1"))
        << "the log carries the name, not the ID";
    ASSERT_TRUE(finding(result, "com.example.tool"));
    EXPECT_EQ(finding(result, "com.example.tool")->displayName, text("tool"))
        << "a reverse-DNS name keeps its last piece";
    EXPECT_EQ(finding(result, "com.example.tool")->items.size(), 2);
    // Two pieces do not always keep a name whole: "com.example" loses its leading "com", while
    // "zoom.us" above is shown in full.
    EXPECT_EQ(displayNameFromIdentifier(text("com.example")), text("example"));
}

// The six candidates split three ways: three belong to present software and give nothing, two are
// known generated data and are routed aside, and "com.acme.gone" is the one finding.
TEST_F(LeftoverScanTest, PresentSoftwareKeepsItsDataOutButItsCandidatesAreStillCounted)
{
    folder("Application Support/com.acme.installed");
    folder("Application Support/com.acme.viewer.helper");
    folder("Caches/com.acme.registered");
    folder("Caches/com.acme.gone");
    file("Preferences/com.launchdarkly.client.abc.plist");
    folder("Caches/org.swift.swiftpm");
    // "com.acme.viewer" has no data of its own here. It is listed so that "com.acme.viewer.helper"
    // is kept out as a relative of an installed identifier rather than by an exact match.
    snapshot.identifiers = {text("com.acme.installed"), text("com.acme.viewer")};
    registered = {text("com.acme.registered")};

    const AppLeftoverScanResult result = scan();
    EXPECT_EQ(identifiers(result), QStringList{text("com.acme.gone")});
    EXPECT_EQ(result.coverage.enumeratedCandidateCount, 6);
    // Sorted by route first: by identifier alone, "com.launchdarkly..." would come before
    // "org.swift.swiftpm".
    ASSERT_EQ(result.routedFindings.size(), 2);
    EXPECT_EQ(result.routedFindings[0].identifier, text("org.swift.swiftpm")) << "developerCache before unclassified";
    EXPECT_EQ(result.routedFindings[1].identifier, text("com.launchdarkly.client.abc"));
    EXPECT_EQ(result.routedFindings[1].assessment.route, LeftoverFindingRoute::unclassifiedLibraryData);
    EXPECT_FALSE(result.routedFindings[1].assessment.isSelectable());
    EXPECT_EQ(result.coverage.measuredCandidateCount, 1) << "routed findings are never measured";

    const qsizetype classifying = std::count_if(reports.cbegin(), reports.cend(), [](const AppLeftoverScanStage& s) {
        return s.stageCase == AppLeftoverScanStage::Case::classifying;
    });
    EXPECT_EQ(classifying, 6) << "every group is reported, whatever became of it";
}

// The Library folder exists but holds nothing. Each of the twelve locations is still reported,
// numbered from 1, so progress runs to the end even when there is nothing to list.
TEST_F(LeftoverScanTest, AnEmptyLibraryReportsDiscoveryTheTwelveLocationsAndFinishing)
{
    const AppLeftoverScanResult result = scan();
    // Comparing with a default result covers the coverage counts too: a missing location must
    // raise none of them.
    EXPECT_EQ(result, AppLeftoverScanResult{});
    QList<AppLeftoverScanStage> expected{AppLeftoverScanStage::discoveringSoftware(0, 0, std::nullopt),
                                         AppLeftoverScanStage::discoveringSoftware(0, 0, std::nullopt)};
    for (int row = 1; row <= 12; ++row)
        expected.append(AppLeftoverScanStage::enumeratingLibraryRoots(row, 12));
    expected.append(AppLeftoverScanStage::finishing());
    EXPECT_EQ(reports, expected);
    // A scan makes do with a snapshot that is already at hand, so it asks once and without a
    // refresh.
    EXPECT_EQ(snapshotRequests, QList<bool>{false});
}

TEST_F(LeftoverScanTest, WhatStandsInALocationsPlaceIsDeniedWithoutBeingRead)
{
    // The linked folder holds a plist that would pass as a candidate. The empty findings therefore
    // show that the link was not followed, not merely that it was counted as denied.
    QFile::link(folder("Elsewhere/Agents"), library(text("LaunchAgents")));
    file("Elsewhere/Agents/com.acme.agent.plist");
    // "Nowhere" is never created, so this link dangles. A check that follows links would take the
    // location for a missing one and leave it out of the count.
    QFile::link(library(text("Nowhere")), library(text("Logs")));
    file("Cookies", "not a folder");
    folder("Caches");

    const AppLeftoverScanResult result = scan();
    EXPECT_TRUE(result.findings.isEmpty());
    // Caches is the only real folder. The three denied locations are the linked LaunchAgents, the
    // dangling Logs and the plain file called Cookies.
    EXPECT_EQ(result.coverage.inspectedLibraryRootCount, 1);
    EXPECT_EQ(result.coverage.deniedLibraryRootCount, 3) << "a dangling link counts too";
}

TEST_F(LeftoverScanTest, ACandidateReplacedByALinkBeforeItIsMeasuredFailsTheScan)
{
    folder("Caches/com.acme.first/inner");
    const QString second = folder("Caches/com.acme.second");
    // Swaps the second folder for a link while the first is being walked. By then both are listed
    // as candidates, so the scan has to look at the entry again just before measuring it.
    sizerReader->onListing = [&](const QString& listed) {
        if (listed.endsWith(QLatin1String("com.acme.first")) && QFileInfo(second).isDir()) {
            QDir(second).removeRecursively();
            QFile::link(dir.makeDirectory(text("Target")), second);
        }
    };
    try {
        scan();
        FAIL() << "the scan went on";
    } catch (const AppLeftoverScanError& error) {
        // The error must name the path that was replaced; an equal error kind with another path
        // would not compare equal.
        EXPECT_EQ(error, AppLeftoverScanError::candidateBecameSymbolicLink(second));
    }
}

// Deletion is tolerated where replacement by a link is not: the scan goes on and simply drops what
// has vanished.
TEST_F(LeftoverScanTest, AnEntryDeletedAfterTheListingIsLeftOutAndTheScanCompletes)
{
    folder("Caches/com.acme.first/inner");
    const QString gone = file("Logs/com.acme.first");
    folder("Caches/com.acme.second");
    const QString alone = file("Logs/com.acme.third");
    // The cache folder of "com.acme.first" is measured before either log, so both are gone when
    // their turn comes. One log shares its group with that folder, the other is its group's only
    // item.
    sizerReader->onListing = [&](const QString& listed) {
        if (listed.endsWith(QLatin1String("com.acme.first"))) {
            QFile::remove(gone);
            QFile::remove(alone);
        }
    };
    const AppLeftoverScanResult result = scan();
    EXPECT_EQ(identifiers(result), (QStringList{text("com.acme.first"), text("com.acme.second")}))
        << "a group left empty gives no finding";
    EXPECT_EQ(finding(result, "com.acme.first")->items.size(), 1);
    // Four entries were listed and two measured, so the enumerated count is not lowered when an
    // entry disappears.
    EXPECT_EQ(result.coverage.measuredCandidateCount, 2);
    EXPECT_EQ(result.coverage.enumeratedCandidateCount, 4);
}

// Application Support and Caches together are enough to make a group selectable, as the
// two-location test shows, so it is the unread subfolder that blocks this one.
TEST_F(LeftoverScanTest, AFolderThatCouldNotBeReadWhollyBlocksItsFinding)
{
    folder("Application Support/com.acme.partial/locked");
    folder("Caches/com.acme.partial");
    file("Saved Application State/com.acme.partial.savedState", "x");
    // Only the inner folder is refused. Its parent is still listed, so the item exists with a
    // partial size instead of being dropped.
    sizerReader->denied = {library(text("Application Support/com.acme.partial/locked"))};

    const AppLeftoverScanResult result = scan();
    ASSERT_EQ(result.findings.size(), 1);
    const AppLeftoverFinding& blocked = result.findings.first();
    EXPECT_FALSE(blocked.measurementIsComplete);
    EXPECT_EQ(blocked.assessment.removalRisk, LeftoverRemovalRisk::blocked);
    EXPECT_FALSE(blocked.assessment.isSelectable());
    // The measurement result is added after the verdict: its evidence comes last and its sentence
    // is appended to the explanation already there.
    EXPECT_EQ(blocked.assessment.evidence.last().kind, LeftoverEvidenceKind::incompleteMeasurement);
    EXPECT_TRUE(blocked.assessment.explanation.endsWith(
        text(" Measurement was incomplete, so this finding cannot be selected.")));
    EXPECT_EQ(result.coverage.incompleteMeasurementCount, 1);
    EXPECT_EQ(blocked.items.first().evidence.evidenceCase, ApplicationOwnershipEvidence::Case::exactBundleIdentifier)
        << "items keep what the verdict gave them before measuring";
}

// Each recheck fetches the snapshot anew, so the test steers one service through several states by
// changing the fixture's members between calls.
TEST_F(LeftoverScanTest, TheRecheckAsksForAFreshSnapshotAndNamesTheFirstOwnerBack)
{
    // Even an empty list of findings triggers the request for a refreshed snapshot.
    service.revalidateFindings({});
    EXPECT_EQ(snapshotRequests, QList<bool>{true});

    // The category handed in decides the verdict, not the path: a lone saved state is selectable,
    // although the path used here lies under Caches.
    ClassifiedGroup first = assessLeftoverGroup(
        text("com.acme.first"),
        {{library(text("Caches/com.acme.first")), text("com.acme.first"), ApplicationDataCategory::savedState}});
    ASSERT_TRUE(first.assessment.isSelectable());
    // Both findings borrow the same selectable verdict and hold no items, so the recheck can tell
    // them apart only by their identifiers.
    AppLeftoverFinding one{text("com.acme.first"), text("First"), {}, first.assessment};
    AppLeftoverFinding two{text("com.acme.second"), text("Second"), {}, first.assessment};
    // Must pass without an exception, since neither owner is installed or registered. This shows
    // that the later failures come from the changed state.
    service.revalidateFindings({one, two});

    snapshot.identifiers = {text("com.acme.second")};
    using Error = AppLeftoverSemanticValidationError;
    try {
        service.revalidateFindings({one, two});
        FAIL() << "the second owner is back";
    } catch (const Error& error) {
        EXPECT_EQ(error, Error(Error::Case::ownerBecameActive, text("com.acme.second")));
    }

    snapshot.identifiers.clear();
    // Being registered is enough on its own to count as back, with the snapshot empty again.
    registered = {text("com.acme.first")};
    EXPECT_THROW(service.revalidateFindings({one}), Error);
    // Cleared first, so that the blocked risk is the only reason left for the refusal.
    registered.clear();
    one.assessment.removalRisk = LeftoverRemovalRisk::blocked;
    try {
        service.revalidateFindings({one});
        FAIL() << "a blocked finding passed";
    } catch (const Error& error) {
        EXPECT_EQ(error.errorCase(), Error::Case::findingNoLongerSelectable);
    }
}

TEST_F(LeftoverScanTest, AGroupIsJudgedByItsLocationsAndContainerMetadata)
{
    const QString container = folder("Containers/com.acme.boxed");
    // The app's name lies two dictionaries below the top of the metadata, so it is found only if
    // nested dictionaries are searched as well.
    QFile metadata(container + text("/.com.apple.containermanagerd.metadata.plist"));
    ASSERT_TRUE(metadata.open(QIODevice::WriteOnly));
    metadata.write(binaryPropertyList(QVariantMap{
        {text("MCMMetadataInfo"), QVariantMap{{text("Nested"), QVariantMap{{text("CFBundleName"), text("Boxed")}}}}}}));
    // Closing writes out what QFile still holds in its buffer; the assessment below reads the file
    // from disk.
    metadata.close();
    const LibraryCandidate boxed{container, text("com.acme.boxed"), ApplicationDataCategory::container};
    const ClassifiedGroup named = assessLeftoverGroup(boxed.identifier, {boxed});
    EXPECT_EQ(named.displayName, text("Boxed"));
    EXPECT_EQ(named.assessment.evidence.last().kind, LeftoverEvidenceKind::containerMetadata);
    EXPECT_TRUE(named.assessment.isSelectable());

    // A single cache folder says too little about its owner: the owner and exclusivity stay
    // unknown and the group cannot be selected.
    const ClassifiedGroup cache = assessLeftoverGroup(
        text("com.acme.MyCoolApp"),
        {{library(text("Caches/com.acme.MyCoolApp")), text("com.acme.MyCoolApp"), ApplicationDataCategory::cache}});
    EXPECT_EQ(cache.assessment.ownerKind, LeftoverSoftwareOwnerKind::unknown);
    EXPECT_EQ(cache.assessment.exclusivity, LeftoverOwnershipExclusivity::unknown);
    EXPECT_EQ(cache.assessment.evidence.size(), 2);
    EXPECT_FALSE(cache.assessment.isSelectable());
    EXPECT_EQ(cache.displayName, text("My Cool App"));

    // Two entries, but both in the HTTP storage category. Agreement is counted over distinct
    // categories, so they do not support each other and the group is routed aside.
    const ClassifiedGroup storage = assessLeftoverGroup(
        text("com.acme.tool"),
        {{library(text("HTTPStorages/com.acme.tool")), text("com.acme.tool"), ApplicationDataCategory::httpStorage},
         {library(text("HTTPStorages/com.acme.tool.binarycookies")), text("com.acme.tool"),
          ApplicationDataCategory::httpStorage}});
    EXPECT_EQ(storage.assessment.route, LeftoverFindingRoute::unclassifiedLibraryData) << "one category: case E";

    // The name comes from knowledge of this identifier, since its last piece alone would read
    // "metatrader5". Unknown exclusivity does not by itself keep a group from being selected.
    const ClassifiedGroup known =
        assessLeftoverGroup(text("net.metaquotes.wine.metatrader5"),
                            {{library(text("Application Support/x")), text("net.metaquotes.wine.metatrader5"),
                              ApplicationDataCategory::applicationSupport},
                             {library(text("Group Containers/x")), text("net.metaquotes.wine.metatrader5"),
                              ApplicationDataCategory::groupContainer}});
    EXPECT_EQ(known.displayName, text("MetaTrader 5"));
    EXPECT_EQ(known.assessment.exclusivity, LeftoverOwnershipExclusivity::unknown);
    EXPECT_TRUE(known.assessment.isSelectable());

    const ClassifiedGroup agent = assessLeftoverGroup(text("com.acme.agent"),
                                                      {{library(text("LaunchAgents/com.acme.agent.plist")),
                                                        text("com.acme.agent"), ApplicationDataCategory::launchAgent}});
    EXPECT_EQ(agent.assessment.ownerKind, LeftoverSoftwareOwnerKind::sharedService);

    // Only the last piece is used. An underscore becomes a space, and a capital after a small
    // letter or a digit starts a new word, while a digit does not: "Tool2Go" gives "Tool2 Go", not
    // "Tool 2 Go".
    for (const auto& [identifier, name] :
         {std::pair{"com.example.MyCoolApp", "My Cool App"}, std::pair{"com.example.my_tool", "my tool"},
          std::pair{"com.example.Tool2Go", "Tool2 Go"}})
        EXPECT_EQ(displayNameFromIdentifier(text(identifier)), text(name));
}

TEST(LeftoverOrderTest, SelectableFindingsComeFirstThenTheLargerThenByNameWithNumbersByValue)
{
    // Builds a finding with one item, so `bytes` is its whole size. The four fields set for a
    // selectable finding together make isSelectable() true; left at their defaults, they do not.
    const auto made = [](const char* name, qint64 bytes, bool selectable) {
        AppLeftoverFinding finding;
        finding.bundleIdentifier = text(name);
        finding.displayName = text(name);
        OwnedApplicationItem item;
        item.candidate.allocatedSize = bytes;
        finding.items = {item};
        if (selectable) {
            finding.assessment.route = LeftoverFindingRoute::appLeftovers;
            finding.assessment.lifecycle = LeftoverOwnerLifecycleState::possiblyRemoved;
            finding.assessment.evidenceStrength = LeftoverEvidenceStrength::moderate;
            finding.assessment.removalRisk = LeftoverRemovalRisk::medium;
        }
        return finding;
    };
    // Selectability outweighs size: one byte goes before ten billion.
    EXPECT_TRUE(leftoverFindingPrecedes(made("Tiny", 1, true), made("Huge", 10'000'000'000, false)));
    // With equal sizes the name decides, and 2 comes before 10 by value. Compared as plain text,
    // "Tool 10" would come first, because "1" sorts before "2".
    EXPECT_TRUE(leftoverFindingPrecedes(made("Tool 2", 5, false), made("Tool 10", 5, false)));
    EXPECT_FALSE(leftoverFindingPrecedes(made("Tool 10", 5, false), made("Tool 2", 5, false)));
    // Size is compared before the name, so "B" with 6 bytes precedes "A" with 5.
    EXPECT_TRUE(leftoverFindingPrecedes(made("B", 6, false), made("A", 5, false)));

    // Handed over with Caches first, to show that the finding puts its items in order itself. Both
    // are incomplete, yet the assessment must mention that only once.
    std::vector<MeasuredLocation> locations(2);
    locations[0].item.candidate.url = text("/L/Caches/x");
    locations[1].item.candidate.url = text("/L/Application Support/x");
    locations[0].isComplete = false;
    locations[1].isComplete = false;
    const AppLeftoverFinding finding = makeLeftoverFinding(text("x"), locations);
    EXPECT_EQ(finding.items[0].candidate.url, text("/L/Application Support/x"));
    EXPECT_EQ(
        std::count_if(finding.assessment.evidence.cbegin(), finding.assessment.evidence.cend(),
                      [](const LeftoverEvidence& e) { return e.kind == LeftoverEvidenceKind::incompleteMeasurement; }),
        1);
}

} // namespace
} // namespace corvane
