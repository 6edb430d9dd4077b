/*
 * Tests how text in the form du writes, a size in KiB, a tab and a path, is turned into a folder
 * map. Output goes in through consume in chunks of any length, and records are cut at a chosen
 * separator. The finish call takes in a last record without a separator and returns the map. Paths
 * are placed relative to the root folder the parser was made with, and sizes are turned into
 * bytes. Records that do not fit the form or lie outside the root are dropped without ending the
 * parse.
 */
#include "tools/veviroduz/VevirOduzDUStreamParser.h"
#include "tools/veviroduz/FastVevirOduzDirectoryMap.h"

#include "platform/foundation/PathText.h"

#include <gtest/gtest.h>

#include <limits>

namespace corvane {
namespace {

using Separator = VevirOduzDUStreamParser::RecordSeparator;

// Gives no display name and no loose bytes, so the root name is derived from the path and sizes
// come from the parsed records alone.
VevirOduzDUStreamParser parserUnder(const char* root, Separator separator = Separator::lineFeed)
{
    return VevirOduzDUStreamParser(QUrl::fromLocalFile(QString::fromUtf8(root)), QUuid::createUuid(), std::nullopt, {},
                                   separator);
}

VevirOduzMapHandle parsedMap(const char* root, const QByteArray& output)
{
    VevirOduzDUStreamParser parser = parserUnder(root);
    parser.consume(output);
    return parser.finish();
}

// The node's bytes, or none when the path has no node.
std::optional<qint64> bytesAt(const VevirOduzMapHandle& map, const QString& path)
{
    const std::optional<VevirOduzNodeID> node = map.nodeID(path);
    // Keeps a folder that is absent apart from one that is there with 0 bytes.
    if (!node)
        return std::nullopt;
    return map.view(*node)->allocatedBytes;
}

TEST(VevirOduzDUStreamParser, MeasuredFoldersKeepTheirTotalsAndPathOnlyOnesAddUp)
{
    const QUuid scan = QUuid::createUuid();
    VevirOduzDUStreamParser parser(QUrl::fromLocalFile(QStringLiteral("/P")), scan);
    // Children come before their parents. Reading the first line already makes a as a mere step on
    // the path, and the second line then gives it a measured total. Sizes are in KiB, so 8 becomes
    // 8,192 bytes.
    parser.consume("8\t/P/a/b\n20\t/P/a\n24\t/P\n");
    const VevirOduzMapHandle map = parser.finish();

    EXPECT_EQ(map.scanIdentifier(), scan);
    EXPECT_EQ(map.name(*map.record(0)), QStringLiteral("P"));
    EXPECT_EQ(bytesAt(map, QStringLiteral("a/b")), 8192);
    EXPECT_EQ(bytesAt(map, QStringLiteral("a")), 20480);
    EXPECT_EQ(bytesAt(map, QString()), 24576);
    EXPECT_EQ(map.record(0)->flags, VevirOduzNodeFlags({VevirOduzNodeFlags::root, VevirOduzNodeFlags::measuredTotal}));

    // Without its own record, a folder is the sum of what lies below it.
    const VevirOduzMapHandle partial = parsedMap("/P", "8\t/P/a/b\n4\t/P/c\n");
    EXPECT_EQ(bytesAt(partial, QStringLiteral("a")), 8192);
    // 8,192 bytes from a/b through a, plus 4,096 from c.
    EXPECT_EQ(bytesAt(partial, QString()), 12288);
    EXPECT_EQ(partial.view(*partial.nodeID(QStringLiteral("a")))->flags, VevirOduzNodeFlags::derivedTotal);
}

TEST(VevirOduzDUStreamParser, ALineSplitAcrossChunksIsParsedOnceWhenItsEndArrives)
{
    VevirOduzDUStreamParser parser = parserUnder("/P");
    parser.consume("8");
    // At this point the text reads as a complete record for the root itself, so parsing before the
    // separator arrives would give the root a wrong size.
    parser.consume("\t/P");
    parser.consume("/a\n");
    // One chunk can close a record and open the next; the rest after the last separator has to be
    // kept for the following call.
    parser.consume("4\t/P/b\n12\t/P/c/");
    parser.consume("d\n");
    const VevirOduzMapHandle map = parser.finish();

    EXPECT_EQ(bytesAt(map, QStringLiteral("a")), 8192);
    EXPECT_EQ(bytesAt(map, QStringLiteral("b")), 4096);
    EXPECT_EQ(bytesAt(map, QStringLiteral("c/d")), 12288);
    // No node from a fragment: root, a, b, c, d.
    EXPECT_EQ(map.nodeCount(), 5);
}

TEST(VevirOduzDUStreamParser, OnlyTheSeparatorEndsARecord)
{
    const VevirOduzMapHandle crlf = parsedMap("/P", "16\t/P/a\r\n");
    // The carriage return is a legal character in a file name, so it stays part of the name.
    EXPECT_EQ(bytesAt(crlf, QStringLiteral("a\r")), 16384);
    EXPECT_EQ(bytesAt(crlf, QStringLiteral("a")), std::nullopt);

    VevirOduzDUStreamParser parser = parserUnder("/P", Separator::nul);
    // The length of 9 is given so that the closing NUL is included; a plain C string would end
    // before it.
    parser.consume(QByteArray("4\t/P/x\ny\0", 9));
    const VevirOduzMapHandle nul = parser.finish();
    EXPECT_EQ(bytesAt(nul, QStringLiteral("x\ny")), 4096);
    EXPECT_EQ(bytesAt(nul, QStringLiteral("x")), std::nullopt);
    EXPECT_EQ(nul.nodeCount(), 2);
}

TEST(VevirOduzDUStreamParser, TheLastRecordNeedsNoSeparatorAndNoOutputLeavesTheRootAlone)
{
    // With no closing separator, the second record is still waiting in the parser when finish is
    // called and is read there.
    EXPECT_EQ(bytesAt(parsedMap("/P", "4\t/P/a\n2\t/P/b"), QStringLiteral("b")), 2048);

    const VevirOduzMapHandle empty = parsedMap("/P", {});
    EXPECT_EQ(empty.nodeCount(), 1);
    // The root flag with a derived total, because no record measured the root.
    EXPECT_EQ(empty.record(0)->flags.rawValue, 0x22);
    const FastVevirOduzDirectoryMap directoryMap = FastVevirOduzDirectoryMap::from(empty);
    EXPECT_EQ(directoryMap.directoryCount, 0);
    EXPECT_EQ(directoryMap.allocatedBytes, 0);
}

TEST(VevirOduzDUStreamParser, UnusableRecordsAreSkipped)
{
    // The size must be digits alone, with no sign, space or fraction. The path must be absolute
    // and lie under the root by whole components: /Pa starts with the same letters as /P but is a
    // different folder.
    const char* lines[] = {
        "no tab here", "4 \t/P/a", "\t/P/a", "-4\t/P/a", "4.5\t/P/a", "+4\t/P/a", "4\t/Pa", "4\t/Q/a", "4\tP/a", "",
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        const VevirOduzMapHandle map = parsedMap("/P", QByteArray(line) + '\n');
        // A skipped record must not even leave the nodes along its path behind.
        EXPECT_EQ(map.nodeCount(), 1);
        EXPECT_EQ(map.record(0)->allocatedBytes, 0u);
    }
}

TEST(VevirOduzDUStreamParser, SizesAndPathsAreReadAsTheToolWritesThem)
{
    constexpr qint64 largest = std::numeric_limits<qint64>::max();
    struct Case {
        const char* root;
        const char* output;
        const char* path;
        std::optional<qint64> bytes;
    };
    // 18014398509481984 is 2^54, and times 1,024 it is 2^64, one past the unsigned limit.
    // 9007199254740991 is 2^53 - 1 and gives 2^63 - 1,024, which still fits a signed value. The
    // first large number does not fit 64 bits even before it is multiplied.
    const Case cases[] = {
        {"/P", "4\t/P/a\n6\t/P/a\n", "a", 6144}, // a later record replaces the total
        {"/P", "4\t/P//a\n", "a", 4096},
        {"/P/", "4\t/P/a\n", "a", 4096},
        {"/", "4\t/Users\n", "Users", 4096},
        {"/", "9\t/\n", "", 9216},
        {"/P", "4\t/P/ spaced \n", " spaced ", 4096},
        {"/P", "99999999999999999999999\t/P/a\n", "a", largest},
        {"/P", "18014398509481984\t/P/a\n", "a", largest},
        {"/P", "9007199254740991\t/P/a\n", "a", qint64{9007199254740991} * 1024},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.root) + " " + c.output);
        EXPECT_EQ(bytesAt(parsedMap(c.root, c.output), QString::fromUtf8(c.path)), c.bytes);
    }

    // The records keep the unsigned values the signed view caps: 2^54 KiB and more saturate.
    struct Boundary {
        const char* output;
        quint64 bytes;
    };
    // The last size, 2^54 - 1 KiB, is the largest that fits: 2^64 - 1,024 bytes, which is the
    // maximum less 1,023.
    for (const Boundary& b : {Boundary{"99999999999999999999999\t/P/a\n", std::numeric_limits<quint64>::max()},
                              Boundary{"18014398509481984\t/P/a\n", std::numeric_limits<quint64>::max()},
                              Boundary{"18014398509481983\t/P/a\n", std::numeric_limits<quint64>::max() - 1023}}) {
        SCOPED_TRACE(b.output);
        // Record 1 is a, the first node made after the root.
        EXPECT_EQ(parsedMap("/P", b.output).record(1)->allocatedBytes, b.bytes);
    }
}

TEST(VevirOduzDUStreamParser, NamesKeepTheirFlagsAndInvalidBytes)
{
    const VevirOduzMapHandle map = parsedMap("/P", "4\t/P/.git/objects\n8\t/P/bad\xff\n12\t/P/bad\xfe\n");
    // The folder .git has no record of its own, so its total is derived, 0x02, plus 0x10 for the
    // dot. The dot flag does not pass down to objects.
    EXPECT_EQ(map.view(*map.nodeID(QStringLiteral(".git")))->flags.rawValue, 0x12);
    EXPECT_EQ(map.view(*map.nodeID(QStringLiteral(".git/objects")))->flags, VevirOduzNodeFlags::measuredTotal);
    // Each name keeps its bytes, so two names that are not UTF-8 stay two folders.
    EXPECT_EQ(bytesAt(map, pathText("bad\xff")), 8192);
    EXPECT_EQ(bytesAt(map, pathText("bad\xfe")), 12288);
    EXPECT_EQ(map.nodeCount(), 5);
}

TEST(VevirOduzDUStreamParser, TheRootIsNamedAfterItsFolderUnlessANameIsGiven)
{
    // The trailing slash is dropped first; otherwise the last component would be empty. The path /
    // has no last component at all and gets a fixed name.
    EXPECT_EQ(parserUnder("/Volumes/Data/").rootDisplayName(), QStringLiteral("Data"));
    EXPECT_EQ(parserUnder("/Volumes/Data/").rootPath(), QStringLiteral("/Volumes/Data"));
    EXPECT_EQ(parserUnder("/").rootDisplayName(), QStringLiteral("Macintosh HD"));
    const VevirOduzDUStreamParser named(QUrl::fromLocalFile(QStringLiteral("/P")), QUuid::createUuid(),
                                        QStringLiteral("Home"));
    EXPECT_EQ(named.rootDisplayName(), QStringLiteral("Home"));
}

TEST(VevirOduzDUStreamParser, LooseBytesGoToTheirFoldersAsDerivedTotals)
{
    VevirOduzDUStreamParser parser(QUrl::fromLocalFile(QStringLiteral("/P")), QUuid::createUuid(), std::nullopt,
                                   {{QStringLiteral("/x//y/"), 100}, {QStringLiteral("z"), -7}, {QString(), 3}});
    parser.consume("4\t/P/x/y/w\n");
    const VevirOduzMapHandle map = parser.finish();

    // The 100 loose bytes of y are added to the 4 KiB of its child w, as y has no measured total
    // that would override the sum.
    EXPECT_EQ(bytesAt(map, QStringLiteral("x/y")), 100 + 4096);
    EXPECT_EQ(bytesAt(map, QStringLiteral("z")), 0);
    EXPECT_EQ(map.view(*map.nodeID(QStringLiteral("z")))->flags, VevirOduzNodeFlags::derivedTotal);
    EXPECT_EQ(bytesAt(map, QString()), 3 + 100 + 4096);
}

} // namespace
} // namespace corvane
