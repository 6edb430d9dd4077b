/*
 * Fills a fixture's home folder, runs one of the scanner's finders on it and compares both the
 * single finds and the summary finding that groups them. The areas covered are old editor
 * extensions, device support folders, Android NDKs and Codex installs; two version helpers are
 * checked on plain values without a disk. The table-driven parts share one shape: a case struct, a
 * PrintTo for it, a parameterised suite, and an instantiation that names each test after its case.
 * Folders have to be filled first and given their age afterwards, because adding a file to a
 * folder renews its modification time.
 */
#include "TrashFindsTestSupport.h"

#include "support/FileEntries.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

namespace corvane {
namespace {

using test::HomeFixture;
using test::SizeTable;
using test::TrashFindsHome;
using Version = TrashFindsScanner::Version;

// Relative to the fixture's home, which is also the form of the finds' ids, so one string can both
// build a folder and name the expected result.
const QString vsCode = QStringLiteral(".vscode/extensions");

// A folder with something in it, so that it measures more than 0 bytes.
void addFilledFolder(const HomeFixture& home, const QString& folder)
{
    // No call creates the folder beforehand; addFile is relied on to make the missing parents.
    // Callers that need an old folder must set its time after this call.
    home.addFile(folder + QStringLiteral("/package.json"), QByteArray(5000, 'x'));
}

// One row of the table below. The folders on disk are the same for each row, so only the text of
// the marks file decides the result.
struct ObsoleteCase {
    const char* name;
    QByteArray obsolete; // the ".obsolete" file's text
    QStringList found; // ids of the finds, in any order
};

// GoogleTest finds this overload through the namespace of its argument and uses it to show the
// parameter. Without it a failure would print the struct's raw bytes, so it has to stay in the
// same namespace as the struct.
void PrintTo(const ObsoleteCase& c, std::ostream* out)
{
    *out << c.name;
}

// The rows run under the "Cases/" prefix of their instantiation, so the plain TESTs below can use
// the same suite name without deriving from this class.
class ObsoleteExtensions : public testing::TestWithParam<ObsoleteCase> {};

TEST_P(ObsoleteExtensions, OnlyNamesMarkedTrueDirectlyInsideCount)
{
    TrashFindsHome fixture;
    // Folders exist for "a", "x" and ".hidden" as well, so when a row expects them to be left out,
    // the reason is the key or its value and not a missing folder.
    for (const char* folder : {"ms.python-1.0", "a", "x", ".hidden", "a-2.0"})
        addFilledFolder(fixture.home, vsCode + QLatin1Char('/') + QLatin1String(folder));
    // This is where the key "../x" would lead from the extensions folder. With a real, filled
    // folder there, a key that climbs out would produce a find and fail the row.
    addFilledFolder(fixture.home, QStringLiteral(".vscode/x"));
    fixture.home.addFile(vsCode + QStringLiteral("/.obsolete"), GetParam().obsolete);

    const TrashFindsScanner::Output output = fixture.scanner().editorExtensionFinds();
    // Both sides are sorted because the rows make no claim about the order of the finds.
    EXPECT_EQ(test::sorted(test::idsOf(output.finds)), test::sorted(GetParam().found));
    // However many folders are found, they share one finding, and with no finds there must be no
    // empty finding either.
    EXPECT_EQ(output.findings.size(), GetParam().found.isEmpty() ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ObsoleteExtensions,
    testing::Values(
        ObsoleteCase{"markedTrue", R"({"ms.python-1.0": true})", {QStringLiteral(".vscode/extensions/ms.python-1.0")}},
        ObsoleteCase{"markedFalse", R"({"ms.python-1.0": false})", {}},
        ObsoleteCase{"onlyTheValueTrue",
                     R"({"ms.python-1.0": "true", "a": 1, "x": {}, "a-2.0": true})",
                     {QStringLiteral(".vscode/extensions/a-2.0")}},
        ObsoleteCase{"keysLeavingTheFolder",
                     R"({"../x": true, "a/b": true, "/a": true, ".hidden": true, ".": true, "..": true})",
                     {}},
        ObsoleteCase{"emptyKeyAndNul", R"({"": true, "a\u0000b": true})", {}},
        ObsoleteCase{"keyWithoutAFolder", R"({"ms.python-9.9": true})", {}},
        ObsoleteCase{"notAnObject", R"(["ms.python-1.0"])", {}}, ObsoleteCase{"notJson", "ms.python-1.0", {}}),
    [](const testing::TestParamInfo<ObsoleteCase>& info) { return std::string(info.param.name); });

// Sets one trap per editor: a marked extension that is a link, a marks file that is a FIFO, and a
// marks file that is a link. None may lead to a find.
TEST(ObsoleteExtensions, LinksAndOddFilesAreNeverFollowed)
{
    TrashFindsHome fixture;
    const HomeFixture& home = fixture.home;
    // The link's target holds real data, so an empty result cannot be explained by a folder that
    // measures 0 bytes.
    home.addFile(QStringLiteral("big/data"), 3'000'000, HomeFixture::Allocation::Real);
    home.addSymlink(vsCode + QStringLiteral("/linked-1.0"), home.path(QStringLiteral("big")));
    home.addFile(vsCode + QStringLiteral("/.obsolete"), R"({"linked-1.0": true})");
    // A FIFO where Cursor's file should be: opening it to read would wait forever.
    home.addDirectory(QStringLiteral(".cursor/extensions"));
    test::placeOddEntry(test::OddEntry::fifo, home.path(QStringLiteral(".cursor/extensions/.obsolete")));
    // Windsurf's file is a link to a file marking a real folder.
    addFilledFolder(home, QStringLiteral(".windsurf/extensions/ext-1.0"));
    home.addFile(QStringLiteral("marks.json"), R"({"ext-1.0": true})");
    // The folder ext-1.0 is real and filled, and marks.json marks it correctly, so the link in
    // place of the marks file is the one thing that keeps it from being offered.
    home.addSymlink(QStringLiteral(".windsurf/extensions/.obsolete"), home.path(QStringLiteral("marks.json")));

    const TrashFindsScanner::Output output = fixture.scanner().editorExtensionFinds();
    EXPECT_TRUE(output.finds.isEmpty());
    EXPECT_TRUE(output.findings.isEmpty());
}

TEST(ObsoleteExtensions, FindingNamesTheEditorsInOrder)
{
    // The second case creates Windsurf's folder first and still expects "VS Code, Windsurf": the
    // order of names is the scanner's own and does not follow the order of creation.
    const std::vector<std::pair<QStringList, QString>> cases{
        {{QStringLiteral(".vscode/extensions")}, QStringLiteral("VS Code already replaced these with newer versions")},
        {{QStringLiteral(".windsurf/extensions"), QStringLiteral(".vscode/extensions")},
         QStringLiteral("VS Code, Windsurf already replaced these with newer versions")},
    };
    // A new home for each case keeps the folders of the first case out of the second one's counts
    // and names.
    for (const auto& [folders, explanation] : cases) {
        TrashFindsHome fixture;
        for (const QString& folder : folders) {
            addFilledFolder(fixture.home, folder + QStringLiteral("/old-1.0"));
            fixture.home.addFile(folder + QStringLiteral("/.obsolete"), R"({"old-1.0": true})");
        }
        const TrashFindsScanner::Output output = fixture.scanner().editorExtensionFinds();
        // ASSERT rather than EXPECT, because front() on an empty list is undefined and the test
        // must stop here.
        ASSERT_EQ(output.findings.size(), 1);
        const ScanFinding& finding = output.findings.front();
        EXPECT_EQ(finding.explanation, explanation);
        EXPECT_EQ(finding.name, QStringLiteral("Old extension versions"));
        EXPECT_EQ(finding.category, QStringLiteral("Developer Tools"));
        EXPECT_EQ(finding.possibleEffect,
                  QStringLiteral("Nothing changes: the editor uses the newer versions. They go to the Trash."));
        EXPECT_EQ(finding.risk, CleanupRisk::low);
        EXPECT_EQ(finding.ruleIdentifier, QStringLiteral("trash.editor-extensions"));
        // Each editor folder holds exactly one old version, so the count equals the number of
        // folders: 1 in the first case, 2 in the second.
        EXPECT_EQ(finding.itemCount, folders.size());
        // The sizes are really measured here, so the total is summed from the finds instead of
        // being written as a fixed number.
        qint64 bytes = 0;
        for (const TrashFind& find : output.finds) {
            EXPECT_EQ(find.group, TrashFindGroup::editorExtension);
            EXPECT_EQ(find.ruleIdentifier, finding.ruleIdentifier);
            EXPECT_GT(find.bytes, 0);
            EXPECT_FALSE(find.projectMarker.has_value());
            bytes += find.bytes;
        }
        EXPECT_EQ(finding.bytes, bytes);
    }
}

// A name is read as an optional device, then a version, then an optional bracketed build. A name
// without a readable version gives nullopt rather than an empty version.
TEST(DeviceSupport, ReadsTheVersionFromTheFolderName)
{
    using Read = std::optional<TrashFindsScanner::DeviceSupportVersion>;
    // Text from the bracket on is ignored, the last word before it is the version, and the words
    // before that are the device: "iPad 7  16.1" gives "iPad 7" and 16.1, with the double space
    // gone. Empty parts between dots are skipped, so "17..0" reads as 17, 0. In "17.0.3 beta" the
    // last word is not a version, so the whole name is refused.
    const std::vector<std::pair<QString, Read>> cases{
        {QStringLiteral("iPhone15,2 17.0.3 (21A360)"), Read({QStringLiteral("iPhone15,2"), {17, 0, 3}})},
        {QStringLiteral("16.4.1 (20E252) arm64e"), Read({QString(), {16, 4, 1}})},
        {QStringLiteral("17.0.3 (21A360)"), Read({QString(), {17, 0, 3}})},
        {QStringLiteral("iPad 7  16.1"), Read({QStringLiteral("iPad 7"), {16, 1}})},
        {QStringLiteral("\t17..0 \t(21A)"), Read({QString(), {17, 0}})},
        {QStringLiteral("Watch6,1 10.0"), Read({QStringLiteral("Watch6,1"), {10, 0}})},
        {QStringLiteral("17.0.3 beta"), std::nullopt},
        {QStringLiteral("(21A360)"), std::nullopt},
        {QStringLiteral("."), std::nullopt},
        {QStringLiteral("("), std::nullopt},
        {QString(), std::nullopt},
    };
    for (const auto& [name, read] : cases)
        EXPECT_EQ(TrashFindsScanner::deviceSupportVersion(name), read) << name.toStdString();
}

TEST(Versions, LongerIsNewerWhenOneBeginsTheOther)
{
    struct Case {
        Version version;
        Version other;
        bool newer;
    };
    // Parts are compared as numbers from the left, so 10.0 beats 9.0, which a text comparison
    // would reverse. When the shared parts are equal the longer version wins, even if its extra
    // part is 0: 17.0.0 is newer than 17.0. Equal versions are not newer than each other.
    const std::vector<Case> cases{
        {{17, 0, 1}, {17, 0}, true},
        {{17, 0}, {17, 0, 1}, false},
        {{10, 0}, {9, 0}, true},
        {{9, 0}, {10, 0}, false},
        {{17, 0, 0}, {17, 0}, true},
        {{17, 0}, {17, 0}, false},
        {{26, 1, 10909125}, {25, 2, 9519653}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TrashFindsScanner::isNewerVersion(c.version, c.other), c.newer) << c.version.size() << c.other.size();
    // Equality must agree with the ordering: since 17.0.1 is newer than 17.0, the two may not
    // compare as equal.
    EXPECT_NE(Version({17, 0}), Version({17, 0, 1}));
}

struct SupportFolder {
    QString path; // below home
    double daysOld;
};

// One row: the folders to create with their ages, and the names the scan must offer. An empty
// offered list also means that no finding may appear.
struct DeviceSupportCase {
    const char* name;
    std::vector<SupportFolder> folders;
    QStringList offered; // folder names
};

void PrintTo(const DeviceSupportCase& c, std::ostream* out)
{
    *out << c.name;
}

class DeviceSupportScan : public testing::TestWithParam<DeviceSupportCase> {};

// These two end in a slash, unlike vsCode, so a folder name can be appended directly.
const QString iOS = QStringLiteral("Library/Developer/Xcode/iOS DeviceSupport/");
const QString watchOS = QStringLiteral("Library/Developer/Xcode/watchOS DeviceSupport/");

TEST_P(DeviceSupportScan, KeepsTheNewestOfEachDeviceUnlessLongUntouched)
{
    TrashFindsHome fixture;
    for (const SupportFolder& folder : GetParam().folders) {
        addFilledFolder(fixture.home, folder.path);
        // Has to follow addFilledFolder, which writes into the folder and would otherwise leave it
        // looking freshly used.
        fixture.home.setModificationTime(folder.path, fixture.daysBefore(folder.daysOld));
    }
    const TrashFindsScanner::Output output = fixture.scanner().deviceSupportFinds();
    QStringList offered;
    for (const TrashFind& find : output.finds) {
        // Only the last part of the path is compared, so a row should not use the same folder name
        // on both platforms if it needs to tell them apart.
        offered.append(QFileInfo(find.url).fileName());
        EXPECT_EQ(find.group, TrashFindGroup::deviceSupport);
        EXPECT_EQ(find.ruleIdentifier, QStringLiteral("trash.device-support"));
    }
    EXPECT_EQ(test::sorted(offered), test::sorted(GetParam().offered));
    EXPECT_EQ(output.findings.size(), GetParam().offered.isEmpty() ? 0 : 1);
}

// An older version goes whatever its age, and the newest goes only when long untouched: a lone
// folder stays at 179 days and is offered at 181. The newest is picked per device, so iPad13,1
// keeps 16.4 although iPhone15,2 has 17.0, and per platform, so watchOS 10.0 is not old beside iOS
// 17.0. A name without a version is left alone even at 400 days, as it cannot be ranked.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeviceSupportScan,
    testing::Values(
        DeviceSupportCase{"olderVersionOffered",
                          {{iOS + QStringLiteral("iPhone15,2 16.4 (20E247)"), 10},
                           {iOS + QStringLiteral("iPhone15,2 17.0.3 (21A360)"), 10}},
                          {QStringLiteral("iPhone15,2 16.4 (20E247)")}},
        DeviceSupportCase{"newestLongUntouchedAlsoOffered",
                          {{iOS + QStringLiteral("iPhone15,2 16.4 (20E247)"), 10},
                           {iOS + QStringLiteral("iPhone15,2 17.0.3 (21A360)"), 200}},
                          {QStringLiteral("iPhone15,2 16.4 (20E247)"), QStringLiteral("iPhone15,2 17.0.3 (21A360)")}},
        DeviceSupportCase{"loneFolder179DaysStays", {{iOS + QStringLiteral("17.0.3 (21A360)"), 179}}, {}},
        DeviceSupportCase{"loneFolder181DaysGoes",
                          {{iOS + QStringLiteral("17.0.3 (21A360)"), 181}},
                          {QStringLiteral("17.0.3 (21A360)")}},
        DeviceSupportCase{"eachDeviceKeepsItsNewest",
                          {{iOS + QStringLiteral("iPhone15,2 16.4 (20E247)"), 10},
                           {iOS + QStringLiteral("iPhone15,2 17.0 (21A329)"), 10},
                           {iOS + QStringLiteral("iPad13,1 16.4 (20E247)"), 10},
                           {iOS + QStringLiteral("iPad13,1 16.2 (20C65)"), 10}},
                          {QStringLiteral("iPhone15,2 16.4 (20E247)"), QStringLiteral("iPad13,1 16.2 (20C65)")}},
        DeviceSupportCase{
            "platformsJudgedApart",
            {{iOS + QStringLiteral("17.0 (21A329)"), 10}, {watchOS + QStringLiteral("10.0 (21R356)"), 10}},
            {}},
        DeviceSupportCase{"namesWithoutVersionStay",
                          {{iOS + QStringLiteral("17.0.3 beta"), 400}, {iOS + QStringLiteral("17.0 (21A329)"), 10}},
                          {}}),
    [](const testing::TestParamInfo<DeviceSupportCase>& info) { return std::string(info.param.name); });

TEST(DeveloperLeftovers, LinkedFoldersAreNeverOffered)
{
    TrashFindsHome fixture;
    const HomeFixture& home = fixture.home;
    // Old, filled, real folders elsewhere, each linked into a place under a name that qualifies.
    for (const char* target : {"elsewhere/ext", "elsewhere/symbols", "elsewhere/ndk", "elsewhere/runtime"}) {
        addFilledFolder(home, QString::fromLatin1(target));
        // 400 days is beyond both the limit for device support and the one day for Codex installs,
        // so the targets' age gives no reason to skip them.
        home.setModificationTime(QString::fromLatin1(target), fixture.daysBefore(400));
    }
    home.addFile(vsCode + QStringLiteral("/.obsolete"), R"({"linked-1.0": true})");
    home.addSymlink(vsCode + QStringLiteral("/linked-1.0"), home.path(QStringLiteral("elsewhere/ext")));
    // The real 17.0 makes the linked 16.0 an older version, which would be offered if it were a
    // folder. The real folder itself stays because it is the newest and fresh. The NDK pair below
    // works the same way.
    addFilledFolder(home, iOS + QStringLiteral("17.0 (21A329)"));
    home.addSymlink(iOS + QStringLiteral("16.0 (20A362)"), home.path(QStringLiteral("elsewhere/symbols")));
    addFilledFolder(home, QStringLiteral("Library/Android/sdk/ndk/26.1.10909125"));
    addFilledFolder(home, QStringLiteral("Library/Android/sdk/ndk/latest"));
    home.addSymlink(QStringLiteral("Library/Android/sdk/ndk/25.2.9519653"), home.path(QStringLiteral("elsewhere/ndk")));
    home.addSymlink(QStringLiteral(".cache/codex-runtimes/codex-runtime-install-1"),
                    home.path(QStringLiteral("elsewhere/runtime")));

    // Runs the whole scan instead of one finder, so a single check covers all four kinds of link.
    const TrashFindsScanner::Output output = fixture.scanner().scan();
    EXPECT_EQ(test::idsOf(output.finds), QStringList{});
    EXPECT_TRUE(output.findings.isEmpty());
}

TEST(DeviceSupportScan, GroupFinding)
{
    TrashFindsHome fixture;
    addFilledFolder(fixture.home, iOS + QStringLiteral("16.0 (20A362)"));
    addFilledFolder(fixture.home, iOS + QStringLiteral("17.0 (21A329)"));
    addFilledFolder(fixture.home, watchOS + QStringLiteral("9.0 (20R362)"));
    addFilledFolder(fixture.home, watchOS + QStringLiteral("10.0 (21R356)"));
    SizeTable sizes;
    // Gives each folder a size of 7 bytes in place of its measured one, so the two finds add up to
    // the exact 14 expected below.
    sizes.otherwise = 7;
    const TrashFindsScanner::Output output = fixture.scanner(sizes).deviceSupportFinds();
    ASSERT_EQ(output.findings.size(), 1);
    const ScanFinding& finding = output.findings.front();
    EXPECT_EQ(finding.name, QStringLiteral("Old device symbols"));
    EXPECT_EQ(finding.category, QStringLiteral("Xcode"));
    EXPECT_EQ(finding.explanation, QStringLiteral("Debug symbols for iOS versions your devices no longer run"));
    EXPECT_EQ(finding.possibleEffect,
              QStringLiteral("Xcode copies them again if you connect a device on that version. They go to the Trash."));
    EXPECT_EQ(finding.risk, CleanupRisk::moderate);
    EXPECT_EQ(finding.itemCount, 2);
    EXPECT_EQ(finding.bytes, 14);
    // Not sorted, unlike the table test above: this pins the order as well, with iOS before
    // watchOS.
    EXPECT_EQ(test::idsOf(output.finds),
              (QStringList{iOS + QStringLiteral("16.0 (20A362)"), watchOS + QStringLiteral("9.0 (20R362)")}));
}

// With one folder offered, explanation is the complete text; with several it is only the part
// after the joined names, and the test puts the names in front.
struct NdkCase {
    const char* name;
    QStringList folders;
    QStringList offered;
    QString explanation;
};

void PrintTo(const NdkCase& c, std::ostream* out)
{
    *out << c.name;
}

class AndroidNdks : public testing::TestWithParam<NdkCase> {};

TEST_P(AndroidNdks, OffersAllButTheNewestNumberedOne)
{
    TrashFindsHome fixture;
    for (const QString& folder : GetParam().folders)
        addFilledFolder(fixture.home, QStringLiteral("Library/Android/sdk/ndk/") + folder);
    const TrashFindsScanner::Output output = fixture.scanner().androidNDKFinds();
    QStringList offered;
    for (const TrashFind& find : output.finds)
        offered.append(QFileInfo(find.url).fileName());
    EXPECT_EQ(test::sorted(offered), test::sorted(GetParam().offered));
    if (GetParam().offered.isEmpty()) {
        EXPECT_TRUE(output.findings.isEmpty());
        // With nothing offered there is no finding to inspect, and the checks below would fail on
        // the empty list.
        return;
    }
    ASSERT_EQ(output.findings.size(), 1);
    const ScanFinding& finding = output.findings.front();
    // For several folders the names are joined in the order in which the finds came, so the text
    // must list them in that same order without the table fixing one.
    if (offered.size() == 1)
        EXPECT_EQ(finding.explanation, GetParam().explanation);
    else
        EXPECT_EQ(finding.explanation, offered.join(QStringLiteral(", ")) + GetParam().explanation);
    EXPECT_EQ(finding.name, QStringLiteral("Older Android NDK"));
    EXPECT_EQ(finding.ruleIdentifier, QStringLiteral("trash.android-ndk"));
    EXPECT_EQ(finding.risk, CleanupRisk::moderate);
}

// A part that is not purely a number does not count: "27.0.12077973-beta1" reads as 27.0, which
// still beats 26.1.10909125 because 27 is above 26, and the text shows "27.0". Likewise "26.1.x"
// equals "26.1", so both are newest and both stay while 21.4.7075529 goes. "latest" has no number,
// so it is neither offered nor able to make another folder old.
INSTANTIATE_TEST_SUITE_P(
    Cases, AndroidNdks,
    testing::Values(NdkCase{"olderOffered",
                            {QStringLiteral("25.2.9519653"), QStringLiteral("26.1.10909125")},
                            {QStringLiteral("25.2.9519653")},
                            QStringLiteral("25.2.9519653 \u00B7 you also have 26.1.10909125")},
                    NdkCase{"singleStays", {QStringLiteral("26.1.10909125")}, {}, {}},
                    NdkCase{"latestDoesNotCount", {QStringLiteral("latest"), QStringLiteral("26.1.10909125")}, {}, {}},
                    NdkCase{"betaReadByItsNumbers",
                            {QStringLiteral("27.0.12077973-beta1"), QStringLiteral("26.1.10909125")},
                            {QStringLiteral("26.1.10909125")},
                            QStringLiteral("26.1.10909125 \u00B7 you also have 27.0")},
                    NdkCase{"equalNewestBothStay",
                            {QStringLiteral("26.1"), QStringLiteral("26.1.x"), QStringLiteral("21.4.7075529"),
                             QStringLiteral("latest")},
                            {QStringLiteral("21.4.7075529")},
                            QStringLiteral("21.4.7075529 \u00B7 you also have 26.1")},
                    NdkCase{"severalOlder",
                            {QStringLiteral("23.1.7779620"), QStringLiteral("25.2.9519653"),
                             QStringLiteral("26.1.10909125")},
                            {QStringLiteral("23.1.7779620"), QStringLiteral("25.2.9519653")},
                            QStringLiteral(" \u00B7 you also have 26.1.10909125")}),
    [](const testing::TestParamInfo<NdkCase>& info) { return std::string(info.param.name); });

struct CodexCase {
    const char* name;
    QString folder;
    // A fraction, so that ages on either side of one day can be given in hours.
    double daysOld;
    bool filled;
    bool offered;
};

void PrintTo(const CodexCase& c, std::ostream* out)
{
    *out << c.name;
}

class CodexLeftovers : public testing::TestWithParam<CodexCase> {};

TEST_P(CodexLeftovers, OffersUnfinishedInstallsOlderThanADay)
{
    TrashFindsHome fixture;
    // The path doubles as the expected id of the find.
    const QString path = QStringLiteral(".cache/codex-runtimes/") + GetParam().folder;
    if (GetParam().filled)
        addFilledFolder(fixture.home, path);
    else
        fixture.home.addDirectory(path);
    fixture.home.setModificationTime(path, fixture.daysBefore(GetParam().daysOld));

    const TrashFindsScanner::Output output = fixture.scanner().toolLeftoverFinds();
    EXPECT_EQ(test::idsOf(output.finds), GetParam().offered ? QStringList{path} : QStringList{});
    // Ends the test on a wrong count, so front() below is reached only when there is a finding.
    ASSERT_EQ(output.findings.size(), GetParam().offered ? 1 : 0);
    if (GetParam().offered) {
        const ScanFinding& finding = output.findings.front();
        EXPECT_EQ(finding.name, QStringLiteral("Unfinished Codex installs"));
        EXPECT_EQ(finding.explanation, QStringLiteral("Runtime downloads Codex started and replaced"));
        EXPECT_EQ(finding.risk, CleanupRisk::low);
        EXPECT_EQ(finding.ruleIdentifier, QStringLiteral("trash.tool-leftovers"));
        EXPECT_EQ(output.finds.front().group, TrashFindGroup::toolLeftover);
    }
}

// The first two rows straddle the one-day limit: 23 hours stays, since an install may still be
// running, and 25 hours goes. Dividing 23.0 rather than 23 matters, as integer division would give
// 0 days. The last two rows are old enough but fail on another condition: one name lacks the
// "install" part, and one folder is empty and has nothing to free.
INSTANTIATE_TEST_SUITE_P(
    Cases, CodexLeftovers,
    testing::Values(CodexCase{"twentyThreeHours", QStringLiteral("codex-runtime-install-abc"), 23.0 / 24, true, false},
                    CodexCase{"twentyFiveHours", QStringLiteral("codex-runtime-install-abc"), 25.0 / 24, true, true},
                    CodexCase{"otherName", QStringLiteral("codex-runtime-1.2"), 30, true, false},
                    CodexCase{"emptyFolder", QStringLiteral("codex-runtime-install-abc"), 30, false, false}),
    [](const testing::TestParamInfo<CodexCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace corvane
