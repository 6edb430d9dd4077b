/*
 * Checks the tally that sorts files into kinds by name, sums them up, and turns each kind that has
 * files into a ScanFinding. Files go in through add(), which updates the counts, the bytes and a
 * short list of the biggest files per kind; findings() and finding() then read those. The tally
 * needs no disk, so names, paths and sizes are simply made up here.
 */
#include "tools/largefiles/LargeFileKindTally.h"
#include "tools/largefiles/LargeOldRecords.h"

#include <gtest/gtest.h>

using namespace corvane;
using Kind = LargeFileKindTally::Kind;
using test::daysBeforeNow;

// Case does not matter, and the part after the last dot decides: archive.tar.gz counts by "gz". No
// extension, an empty one as in "trailing.", and a dot that belongs to a folder, as in
// "dir.mov/readme", all give other.
TEST(LargeFileKindTally, KindsByTheLastExtensionOfTheName)
{
    const struct {
        const char* name;
        Kind kind;
    } cases[] = {
        {"clip.MOV", Kind::videos},       {"Trip.mkv", Kind::videos},         {"Installer.dmg", Kind::diskImages},
        {"disk.qcow2", Kind::diskImages}, {"archive.tar.gz", Kind::archives}, {"Report.pdf", Kind::documents},
        {"Talk.key", Kind::documents},    {"table.csv", Kind::documents},     {"notes.txt", Kind::documents},
        {"Photo.JPG", Kind::images},      {"design.sketch", Kind::images},    {"song.flac", Kind::audio},
        {"main.swift", Kind::other},      {"db.sqlite", Kind::other},         {"font.woff2", Kind::other},
        {"Makefile", Kind::other},        {"trailing.", Kind::other},         {"dir.mov/readme", Kind::other},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LargeFileKindTally::kind(QString::fromLatin1(c.name)), c.kind) << c.name;
}

TEST(LargeFileKindTally, KeepsTheThreeLargestEarliestFirstAmongEquals)
{
    LargeFileKindTally tally;
    // All five count towards the totals, 5 files and 5+9+7+9+1 = 31 bytes, but only 9, 9 and 7 are
    // kept by name. Of the two nines, v1 was added before v3 and stays ahead of it.
    const qint64 sizes[] = {5, 9, 7, 9, 1};
    for (int index = 0; index < 5; ++index) {
        tally.add(QStringLiteral("v%1.mov").arg(index), QStringLiteral("Movies/v%1.mov").arg(index), sizes[index],
                  std::nullopt);
    }
    EXPECT_EQ(tally.counts, (std::map<Kind, qint64>{{Kind::videos, 5}}));
    EXPECT_EQ(tally.bytes, (std::map<Kind, qint64>{{Kind::videos, 31}}));
    QStringList kept;
    for (const LargeFileKindTally::File& file : tally.biggest.at(Kind::videos))
        kept.append(file.name + QLatin1Char('=') + QString::number(file.bytes));
    EXPECT_EQ(kept, (QStringList{"v1.mov=9", "v3.mov=9", "v2.mov=7"}));
}

TEST(LargeFileKindTally, ByteTotalsStopAtTheLargestCount)
{
    LargeFileKindTally tally;
    // The first file already fills the total, so adding 1 more byte would overflow a signed
    // number. The sum stays at the maximum while the count still goes up to 2.
    tally.add(QStringLiteral("a.iso"), QStringLiteral("a.iso"), std::numeric_limits<qint64>::max(), std::nullopt);
    tally.add(QStringLiteral("b.iso"), QStringLiteral("b.iso"), 1, std::nullopt);
    EXPECT_EQ(tally.bytes.at(Kind::diskImages), std::numeric_limits<qint64>::max());
    EXPECT_EQ(tally.counts.at(Kind::diskImages), 2);
}

TEST(LargeFileKindTally, FindingsPerKindInCaseOrder)
{
    EXPECT_TRUE(LargeFileKindTally().findings().isEmpty());
    EXPECT_EQ(LargeFileKindTally().finding(Kind::videos), std::nullopt);

    LargeFileKindTally tally;
    // Taken once and reused, so the expected breakdown compares with the very same moment.
    const QDateTime used = daysBeforeNow(40);
    tally.add(QStringLiteral("backup.zip"), QStringLiteral("Backups/backup.zip"), 70, used);
    tally.add(QStringLiteral("small.mov"), QStringLiteral("Movies/small.mov"), 60, std::nullopt);
    tally.add(QStringLiteral("big.mov"), QStringLiteral("Movies/Trip/big.mov"), 90, used);

    // The archive was added first, yet videos lead: findings follow the order of the kinds, not of
    // adding or size. Kinds without files give no finding.
    const QList<ScanFinding> findings = tally.findings();
    ASSERT_EQ(findings.size(), 2);
    const ScanFinding& videos = findings[0];
    // The last digits are the kind's place in the order, 0 for videos and 2 for archives, so the
    // identifier does not depend on which other kinds are present.
    EXPECT_EQ(videos.id, QUuid(QStringLiteral("00000000-0000-4000-8000-000000000000")));
    EXPECT_EQ(videos.name, QStringLiteral("Videos"));
    EXPECT_EQ(videos.category, QStringLiteral("videos"));
    EXPECT_EQ(videos.ruleIdentifier, QStringLiteral("large-files.kind.videos"));
    EXPECT_EQ(videos.bytes, 150);
    EXPECT_EQ(videos.itemCount, 2);
    EXPECT_EQ(videos.risk, CleanupRisk::unknown);
    EXPECT_TRUE(videos.isRecoverable);
    EXPECT_TRUE(videos.explanation.isEmpty());
    EXPECT_TRUE(videos.possibleEffect.isEmpty());
    EXPECT_EQ(videos.opens, std::nullopt);
    // Biggest first, although big.mov was added last: 90 and 60 make the 150 above. The relative
    // path serves as both the first and the third field.
    const QList<DeveloperCleanupBreakdown> expectedBreakdowns = {
        {QStringLiteral("Movies/Trip/big.mov"), QStringLiteral("big.mov"), QStringLiteral("Movies/Trip/big.mov"), 90, 1,
         used, QString()},
        {QStringLiteral("Movies/small.mov"), QStringLiteral("small.mov"), QStringLiteral("Movies/small.mov"), 60, 1,
         std::nullopt, QString()},
    };
    EXPECT_EQ(videos.breakdowns, expectedBreakdowns);

    EXPECT_EQ(findings[1].category, QStringLiteral("archives"));
    EXPECT_EQ(findings[1].id, QUuid(QStringLiteral("00000000-0000-4000-8000-000000000002")));
    EXPECT_EQ(tally.finding(Kind::archives), findings[1]);
}

TEST(LargeFileKindTally, AudioAloneIsOneFindingWithAFixedIdentity)
{
    LargeFileKindTally first;
    first.add(QStringLiteral("song.flac"), QStringLiteral("Music/song.flac"), 80, std::nullopt);
    // A copy with the same content makes its findings on its own; a random identifier would make
    // the two lists differ.
    LargeFileKindTally second = first;
    const QList<ScanFinding> findings = first.findings();
    ASSERT_EQ(findings.size(), 1);
    EXPECT_EQ(findings[0].category, QStringLiteral("audio"));
    EXPECT_EQ(findings[0].ruleIdentifier, QStringLiteral("large-files.kind.audio"));
    EXPECT_EQ(findings[0].id, QUuid(QStringLiteral("00000000-0000-4000-8000-000000000005")));
    // Made again, the finding is the same, identity included.
    EXPECT_EQ(second.findings(), findings);
}

TEST(LargeFileKindTally, KindTextsTitlesAndIdentifiers)
{
    const struct {
        Kind kind;
        const char* text;
        const char* title;
        const char* identifier;
    } cases[] = {
        {Kind::videos, "videos", "Videos", "00000000-0000-4000-8000-000000000000"},
        {Kind::diskImages, "diskImages", "Disk images", "00000000-0000-4000-8000-000000000001"},
        {Kind::archives, "archives", "Archives", "00000000-0000-4000-8000-000000000002"},
        {Kind::documents, "documents", "Documents", "00000000-0000-4000-8000-000000000003"},
        {Kind::images, "images", "Images", "00000000-0000-4000-8000-000000000004"},
        {Kind::audio, "audio", "Audio", "00000000-0000-4000-8000-000000000005"},
        {Kind::other, "other", "Other files", "00000000-0000-4000-8000-000000000006"},
    };
    // A kind added to allLargeFileTallyKinds without a row in this table stops the test here.
    ASSERT_EQ(std::size(cases), allLargeFileTallyKinds.size());
    for (const auto& c : cases) {
        EXPECT_EQ(toString(c.kind), QLatin1String(c.text));
        // The text must lead back to the kind it came from, so the two functions have to be
        // changed together.
        EXPECT_EQ(largeFileTallyKindFromString(QString::fromLatin1(c.text)), c.kind);
        EXPECT_EQ(title(c.kind), QLatin1String(c.title));
        EXPECT_EQ(findingIdentifier(c.kind), QUuid(QString::fromLatin1(c.identifier))) << c.text;
        // QUuid turns a malformed string into a null value, so two malformed identifiers would
        // pass as equal above; this check rules that out.
        EXPECT_FALSE(findingIdentifier(c.kind).isNull()) << c.text;
    }
    // Matching is by exact case, so the title "Videos" is not taken for the text "videos".
    EXPECT_EQ(largeFileTallyKindFromString(u"Videos"), std::nullopt);
}
