/*
 * Checks the rules behind the large and old files page as plain function calls: which face shows,
 * what the dialog and done texts say, how a record becomes a URL inside its root, and how scan
 * progress and the folder's shape are worked out. Most tests keep inputs and expected results
 * together as rows of a local table and loop over them, so a new case is usually a new row. Small
 * builder functions fill in the fields the rules read. No state passes between tests; the URL test
 * and the progress bar test carry values from row to row in locals.
 */
#include "tools/largefiles/view/LargeOldPageRules.h"
#include "tools/largefiles/view/BurstingFolderRules.h"
#include "tools/largefiles/view/LargeOldScanningRules.h"

#include "access/AuthorizedScanRootError.h"
#include "tools/largefiles/LargeOldRecords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace corvane {
namespace {

using State = LargeOldFilesViewModel::State;
using test::largeOldRecord;

TEST(LargeOldPageRulesTest, ChoosesTheFaceScanFirstThenAResultWithBytesThenTheState)
{
    struct Case {
        bool scanning;
        qint64 removedBytes;
        bool hasMessage;
        State state;
        LargeOldPageFace face;
        // Serves both as the text expected from largeOldPhaseText and as the trace that names a
        // failing row.
        const char* phase;
    };
    // Scanning wins over everything, done needs both removed bytes and a message, and otherwise
    // the state picks the face. One byte is enough for done, even over an empty inventory. The two
    // loaded rows each lack one of the two conditions, so neither bytes nor message may bring up
    // done alone.
    const Case cases[] = {
        // A scan running while a removal result waits still shows the scan.
        {true, 70'000'000, true, State::loaded, LargeOldPageFace::scanning, "scanning"},
        {false, 70'000'000, true, State::loaded, LargeOldPageFace::done, "done"},
        {false, 1, true, State::emptyInventory, LargeOldPageFace::done, "done"},
        // Nothing removed: the state's face, the alert tells the rest.
        {false, 0, true, State::loaded, LargeOldPageFace::loaded, "loaded"},
        {false, 70'000'000, false, State::loaded, LargeOldPageFace::loaded, "loaded"},
        {false, 0, false, State::loading, LargeOldPageFace::loading, "loading"},
        {false, 0, false, State::emptyInventory, LargeOldPageFace::emptyInventory, "emptyInventory"},
        {false, 0, false, State::failed, LargeOldPageFace::failed, "failed"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.phase);
        const LargeOldPageFace face = largeOldPageFace(row.scanning, row.removedBytes, row.hasMessage, row.state);
        EXPECT_EQ(face, row.face);
        EXPECT_EQ(largeOldPhaseText(face), QLatin1String(row.phase));
    }
}

// The one name comes back both as the id that idsOf reads and as the name the dialog quotes. The
// two sizes are set separately because the dialog's order goes by the larger of them.
FileInventoryRecord sized(const QString& name, qint64 logical, qint64 allocated)
{
    FileInventoryRecord record = largeOldRecord(name);
    record.logicalSize = logical;
    record.allocatedSize = allocated;
    return record;
}

TEST(LargeOldPageRulesTest, TheDialogNamesTheLargestFirstKeepingTheViewModelsOrderForEqualSizes)
{
    // "b.mov" and "c" are equal in size: "b.mov" comes first in the view model's order.
    const QList<FileInventoryRecord> ticked{sized("small.zip", 60, 60), sized("b.mov", 90, 10), sized("c", 10, 90),
                                            sized("d.pdf", 70, 70)};
    // By the larger size the files weigh 60, 90, 90 and 70. Sorting by one size alone would part
    // the pair at 90, and a sort that isn't stable could swap it.
    const QList<FileInventoryRecord> largestFirst = largeOldLargestFirst(ticked);
    EXPECT_EQ(test::idsOf(largestFirst), (QStringList{"b.mov", "c", "d.pdf", "small.zip"}));
    EXPECT_EQ(largeOldRemoveDialogTitle(largestFirst.size()), QStringLiteral("Remove 4 files?"));
    // The detail quotes the first entry and counts the rest, 4 - 1 = 3, so it needs the list
    // already sorted to name the largest file.
    EXPECT_EQ(largeOldRemoveDialogDetail(largestFirst), QStringLiteral("\u201Cb.mov\u201D and 3 more"));
    // A name without an extension gives an empty one; only the first three are pictured.
    EXPECT_EQ(largeOldRemoveDialogExtensions(largestFirst), (QStringList{"mov", "", "pdf"}));

    // A single file takes the singular title and a detail with no count. An empty list must give
    // empty results rather than reach for a first entry.
    const QList<FileInventoryRecord> one{sized("taxes-2021.zip", 70, 70)};
    EXPECT_EQ(largeOldRemoveDialogTitle(1), QStringLiteral("Remove 1 file?"));
    EXPECT_EQ(largeOldRemoveDialogDetail(one), QStringLiteral("\u201Ctaxes-2021.zip\u201D"));
    EXPECT_EQ(largeOldRemoveDialogDetail({}), QString());
    EXPECT_EQ(largeOldRemoveDialogExtensions({}), QStringList());
}

TEST(LargeOldPageRulesTest, DoneTextsCountTheFilesAndTheFailures)
{
    struct Case {
        int count;
        bool permanently;
        int failures;
        const char* detail;
        // No value means there is no note to show, which the comparison keeps apart from an empty
        // text.
        std::optional<QString> note;
    };
    // A count of 0 takes the plural, like 3. Failures never change the detail: 3 removed with 1
    // failure still reads as 3 files, and the 1 appears in the note alone.
    const Case cases[] = {
        {1, false, 0, "\u00B7 1 file moved to the Trash", std::nullopt},
        {3, false, 1, "\u00B7 3 files moved to the Trash", QStringLiteral("1 couldn\u2019t be removed")},
        {1, true, 2, "\u00B7 1 file deleted for good", QStringLiteral("2 couldn\u2019t be removed")},
        {0, true, 0, "\u00B7 0 files deleted for good", std::nullopt},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.detail);
        // The middle dot is two bytes in the narrow literal, so the row is read as UTF-8; a
        // Latin-1 reading would give two characters and fail the comparison.
        EXPECT_EQ(largeOldDoneDetail(row.count, row.permanently), QString::fromUtf8(row.detail));
        EXPECT_EQ(largeOldDoneNote(row.failures), row.note);
    }
    // This complements the done face: with a message waiting, zero removed bytes bring the alert,
    // while a single byte silences it and leaves the result to the done face.
    EXPECT_TRUE(largeOldShowsRemovalAlert(true, 0));
    EXPECT_FALSE(largeOldShowsRemovalAlert(true, 1));
    EXPECT_FALSE(largeOldShowsRemovalAlert(false, 0));
}

TEST(LargeOldPageRulesTest, ARecordsURLLiesInsideItsResolvedRootAndAnyStartedAccessIsStopped)
{
    // The ids differ in their last byte alone. otherID is not in roots, which makes it the unknown
    // root in the table.
    const QUuid homeID{0xa0000000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    const QUuid brokenID{0xa0000000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2};
    const QUuid otherID{0xa0000000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3};
    AuthorizedScanRoot home;
    home.id = homeID;
    AuthorizedScanRoot broken;
    broken.id = brokenID;
    const QList<AuthorizedScanRoot> roots{home, broken};

    int resolves = 0;
    int stops = 0;
    ScanRootAccess access;
    // Counts before it throws, so a failed resolve still shows as 1. No access was started in that
    // case, so no stop is owed.
    access.resolve = [&](const AuthorizedScanRoot& root) {
        ++resolves;
        if (root.id == brokenID)
            throw AuthorizedRootError(AuthorizedRootError::Case::bookmarkCouldNotBeResolved);
        ResolvedScanRoot resolved;
        resolved.url = QUrl::fromLocalFile(QStringLiteral("/home/ana"));
        resolved.scopedURL = resolved.url;
        resolved.didStartSecurityScopedAccess = true;
        return resolved;
    };
    access.stop = [&](const ResolvedScanRoot&) { ++stops; };

    struct Case {
        const char* label;
        QUuid root;
        QString relativePath;
        std::optional<QUrl> url;
        int resolves;
        int stops;
    };
    // A dot or dot-dot part is refused after the root was resolved, so the stop must happen
    // although no URL comes back: 1 and 1. An unknown root is refused before resolving, hence 0
    // and 0. The first row also shows a doubled slash collapsing into one.
    const Case cases[] = {
        {"inside", homeID, QStringLiteral("Documents//taxes-2021.zip"),
         QUrl::fromLocalFile(QStringLiteral("/home/ana/Documents/taxes-2021.zip")), 1, 1},
        // Even when the standardised path would stay inside the root.
        {"dot-dot", homeID, QStringLiteral("Documents/../Movies/clip.mov"), std::nullopt, 1, 1},
        {"dot", homeID, QStringLiteral("./clip.mov"), std::nullopt, 1, 1},
        {"unknown root", otherID, QStringLiteral("clip.mov"), std::nullopt, 0, 0},
        {"root fails to resolve", brokenID, QStringLiteral("clip.mov"), std::nullopt, 1, 0},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.label);
        // Both callbacks add to these captured counters, so without the reset a row would also
        // count the calls of the rows before it.
        resolves = 0;
        stops = 0;
        FileInventoryRecord record = largeOldRecord(QStringLiteral("file"));
        record.authorizedRootIdentifier = row.root;
        record.relativePath = row.relativePath;
        EXPECT_EQ(largeOldRecordURL(record, roots, access), row.url);
        EXPECT_EQ(resolves, row.resolves);
        EXPECT_EQ(stops, row.stops);
    }
}

ScanProgress progressOf(std::optional<double> fraction, QList<ScanFinding> findings = {}, qint64 scanned = 0)
{
    ScanProgress progress;
    progress.fraction = fraction;
    progress.currentCategory = QStringLiteral("Documents");
    progress.findings = std::move(findings);
    progress.scannedItemCount = scanned;
    return progress;
}

ScanFinding findingOf(qint64 bytes, qint64 items)
{
    ScanFinding finding;
    finding.bytes = bytes;
    finding.itemCount = items;
    return finding;
}

TEST(LargeOldScanningRulesTest, TotalsAndTheDetailLineReadTheFindingsInTheLocalesGrouping)
{
    // Before any progress arrives the totals are zero and the location falls back to a starting
    // text.
    EXPECT_EQ(largeOldScanTotals(std::nullopt), LargeOldScanTotals{});
    EXPECT_EQ(largeOldScanLocation(std::nullopt), QStringLiteral("Starting\u2026"));
    const ScanProgress progress = progressOf(0.3, {findingOf(70'000'000, 1), findingOf(115'000'000, 2)}, 12'345);
    // 70,000,000 + 115,000,000 bytes and 1 + 2 items; the 12,345 scanned items play no part in the
    // totals.
    EXPECT_EQ(largeOldScanTotals(progress), (LargeOldScanTotals{185'000'000, 3}));
    EXPECT_EQ(largeOldScanLocation(progress), QStringLiteral("Documents"));
    // Sums hold at the largest count rather than wrapping.
    const ScanProgress huge = progressOf(0.3, {findingOf(std::numeric_limits<qint64>::max(), 1), findingOf(5, 1)});
    // The first finding already sits at the maximum, so a plain addition of 5 would be signed
    // overflow, which is undefined in C++.
    EXPECT_EQ(largeOldScanTotals(huge).bytes, std::numeric_limits<qint64>::max());

    // The locale is passed in so that the expected separators don't depend on the machine running
    // the test.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    struct Case {
        qint64 found;
        qint64 scanned;
        const char* detail;
    };
    // With nothing found the line says what is being looked for instead of giving a count. Both
    // numbers are grouped, as 1,500 and 2,000,000 show.
    const Case cases[] = {
        {0, 0, "looking for files over 50 MB \u00B7 0 checked"},
        {1, 7, "in 1 file \u00B7 7 checked"},
        {3, 12'345, "in 3 files \u00B7 12,345 checked"},
        {1'500, 2'000'000, "in 1,500 files \u00B7 2,000,000 checked"},
    };
    for (const Case& row : cases)
        EXPECT_EQ(largeOldScanDetail(row.found, row.scanned, english), QString::fromUtf8(row.detail));
    // The locale changes the grouping of the number but not the words, which stay English.
    EXPECT_EQ(largeOldScanDetail(0, 12'345, QLocale(QLocale::German, QLocale::Germany)),
              QStringLiteral("looking for files over 50 MB \u00B7 12.345 checked"));
}

TEST(LargeOldScanningRulesTest, TheBarNeverMovesBackAndKeepsItsPlaceWithoutAFraction)
{
    struct Step {
        std::optional<double> fraction;
        double shown;
    };
    // Each step starts from the value the step before returned, so the order of the rows matters.
    // Once at 0.5, the bar ignores 0.4, a missing fraction and a NaN, then moves on to 0.9. NaN
    // needs its own row because ordered comparisons with it are false, so a maximum can come out
    // either way depending on the order of its arguments.
    const Step steps[] = {
        {0.0, 0.0}, // a first fraction of exactly 0 stays indeterminate (shown only above 0)
        {0.2, 0.2}, {0.5, 0.5}, {0.4, 0.5}, {std::nullopt, 0.5}, {std::numeric_limits<double>::quiet_NaN(), 0.5},
        {0.9, 0.9},
    };
    double last = 0;
    for (const Step& step : steps) {
        last = largeOldNextFraction(last, step.fraction);
        EXPECT_DOUBLE_EQ(last, step.shown);
    }
}

TEST(BurstingFolderRulesTest, ThePhaseSwellsAndSettlesTheFolder)
{
    struct Case {
        const char* label;
        BurstingFolderPhase phase;
        double bulge;
        double settle;
        BurstingFolderShape shape;
    };
    // Scanning at a bulge of 0.5 lies halfway between idle and full: 160 to 172 gives 166, and 22
    // to 36 gives 29. Idle lets the bulge change the third value alone, 4 x 0.5 = 2. Done starts
    // from the full scanning shape, so the change of phase makes no jump, and settles at 150,
    // below the idle 160.
    const Case cases[] = {
        {"idle", BurstingFolderPhase::idle, 0, 0, {160, 0, 0, true, 248, 118, 22}},
        {"idle lifted", BurstingFolderPhase::idle, 0.5, 0, {160, 0, 2, true, 248, 118, 22}},
        // Reduced motion holds the scanning folder half swollen.
        {"scanning half", BurstingFolderPhase::scanning, 0.5, 0, {166, 0.5, 2, true, 253, 124, 29}},
        {"scanning full", BurstingFolderPhase::scanning, 1, 0, {172, 1, 4, true, 258, 130, 36}},
        {"done unsettled", BurstingFolderPhase::done, 0, 0, {172, 1, 4, true, 258, 130, 36}},
        {"done settled", BurstingFolderPhase::done, 0, 1, {150, 0, 0, false, 248, 118, 22}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(burstingFolderShape(row.phase, row.bulge, row.settle), row.shape);
    }
}

TEST(BurstingFolderRulesTest, TheLabelSaysThePhase)
{
    // The optional text is added after a comma when idle and left out while scanning, even if one
    // is given. The byte count shows up once done, in decimal units: 70,000,000 reads 70 MB.
    EXPECT_EQ(burstingFolderLabel(BurstingFolderPhase::idle, std::nullopt, 0),
              QStringLiteral("Large and Old Files folder"));
    EXPECT_EQ(burstingFolderLabel(BurstingFolderPhase::idle, QStringLiteral("never checked"), 0),
              QStringLiteral("Large and Old Files folder, never checked"));
    EXPECT_EQ(burstingFolderLabel(BurstingFolderPhase::scanning, QStringLiteral("never checked"), 0),
              QStringLiteral("Scanning for large files"));
    EXPECT_EQ(burstingFolderLabel(BurstingFolderPhase::done, std::nullopt, 70'000'000),
              QStringLiteral("70 MB lighter"));
}

} // namespace
} // namespace corvane
