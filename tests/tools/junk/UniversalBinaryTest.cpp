/*
 * Builds Mach-O universal headers in memory and checks what the inspector and the scanner make of
 * them, so no real binaries are needed. fatHeader turns a list of slices into bytes; the inspector
 * test feeds those bytes with a claimed file size to inspect and compares the whole result. The
 * scanner tests pad the same kind of header to a full file, place copies inside and outside
 * application bundles, and check which ones come back as items. The application folders in the
 * fixture's roots have to be set before the service is asked for its scanner, because they decide
 * whether there is one.
 */
#include "JunkServiceFixture.h"

#include "platform/foundation/AppError.h"
#include "tools/junk/UniversalBinaryInspector.h"
#include "tools/junk/UniversalBinaryScanner.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <limits>

namespace corvane {
namespace {

using test::JunkServiceFixture;
using test::PlistEntries;

// Mach-O processor numbers. A 64-bit type is its 32-bit number with 0x01000000 added, so i386's 7
// becomes 0x01000007 for x86_64, and 12, which a case below expects to be named arm, becomes
// 0x0100000C for arm64.
constexpr quint32 i386 = 7;
constexpr quint32 x86_64 = 0x01000007;
constexpr quint32 arm64 = 0x0100000C;

// One architecture entry, filled by position in the tables below: processor, subtype, offset,
// size. Offset and size are 64 bits wide to serve both layouts; the 32-bit layout keeps just their
// low 32 bits, so larger values need is64Bit.
struct Slice {
    quint32 cpuType;
    quint32 subtype;
    quint64 offset;
    quint64 size;
};

// The default is the 32-bit layout with big-endian fields. declaredCount lets the header claim a
// number of entries that differs from those written: 33 with two slices gives a count of 33
// followed by 40 bytes of entries.
struct HeaderShape {
    bool is64Bit = false;
    bool littleEndian = false;
    std::optional<quint32> declaredCount; // the slices' count when none
};

// Appends exactly sizeof(Value) bytes, so callers name the type explicitly to fix the field's
// width. A quint32 of 14 becomes 00 00 00 0E in big-endian order and 0E 00 00 00 in little-endian
// order.
template <typename Value>
void appendValue(QByteArray& bytes, Value value, bool littleEndian)
{
    char buffer[sizeof(Value)];
    if (littleEndian)
        qToLittleEndian(value, buffer);
    else
        qToBigEndian(value, buffer);
    bytes.append(buffer, sizeof(Value));
}

// The fat header of a Mach-O universal file, as the format lays it out.
QByteArray fatHeader(const QList<Slice>& slices, HeaderShape shape = {})
{
    QByteArray bytes;
    // The magic number is written in the same byte order as the fields, so a reader can tell the
    // order from it: CA FE BA BE on disk means big-endian, BE BA FE CA little-endian. The last
    // digit tells the 32-bit layout from the 64-bit one.
    appendValue<quint32>(bytes, shape.is64Bit ? 0xCAFEBABF : 0xCAFEBABE, shape.littleEndian);
    appendValue<quint32>(bytes, shape.declaredCount.value_or(static_cast<quint32>(slices.size())), shape.littleEndian);
    for (const Slice& slice : slices) {
        appendValue<quint32>(bytes, slice.cpuType, shape.littleEndian);
        appendValue<quint32>(bytes, slice.subtype, shape.littleEndian);
        // An entry takes 32 bytes in the 64-bit layout and 20 in the other. With the 8 bytes of
        // magic and count, 32 wide entries make 8 + 32 * 32 = 1032 bytes.
        if (shape.is64Bit) {
            appendValue<quint64>(bytes, slice.offset, shape.littleEndian);
            appendValue<quint64>(bytes, slice.size, shape.littleEndian);
            appendValue<quint32>(bytes, 14, shape.littleEndian); // alignment
            appendValue<quint32>(bytes, 0, shape.littleEndian); // reserved
        } else {
            appendValue<quint32>(bytes, static_cast<quint32>(slice.offset), shape.littleEndian);
            appendValue<quint32>(bytes, static_cast<quint32>(slice.size), shape.littleEndian);
            appendValue<quint32>(bytes, 14, shape.littleEndian);
        }
    }
    return bytes;
}

// A header is accepted when it holds an arm64 slice to keep and at least one slice of another
// processor to remove, and its numbers fit the file. Anything else must give nullopt rather than a
// partial result.
TEST(UniversalBinaryInspectorTest, AcceptsOnlyWellFormedHeadersWithArmAndOtherSlices)
{
    struct Case {
        const char* description;
        QByteArray header;
        qint64 fileSize;
        std::optional<UniversalBinaryInspection> expected;
    };
    // Each accepted case keeps arm64, so the helper fixes that name and takes the rest: removable
    // names, kept bytes, removed bytes and file size.
    const auto inspection = [](QStringList removable, qint64 kept, qint64 removed, qint64 fileSize) {
        return UniversalBinaryInspection{QStringLiteral("arm64"), std::move(removable), kept, removed, fileSize};
    };
    // The largest accepted count: one arm64 slice and 31 x86_64 slices of 100 bytes, laid end to
    // end. That keeps 100 bytes, removes 31 * 100 = 3100 and ends exactly at the file size of
    // 3200.
    QList<Slice> thirtyTwo;
    for (quint64 index = 0; index < 32; ++index)
        thirtyTwo.append({index == 0 ? arm64 : x86_64, 0, index * 100, 100});
    const QByteArray thirtyTwoHeader = fatHeader(thirtyTwo, {true, false, {}});

    // Byte literals carry an explicit length because they contain zero bytes, at which a plain C
    // string would end. Several rejections sit right at a limit: 33 declared entries against 32,
    // 1031 header bytes against 1032, and a slice from 950 to 1050 in a file of 1000. In the
    // overflow case each slice alone ends within the file, but the two x86_64 sizes add up to more
    // than a qint64 can hold. The sorted names put capitals first, and processor 18 shows as
    // 0x00000012.
    const Case cases[] = {
        {"arm64 and x86_64", fatHeader({{x86_64, 3, 4096, 1000}, {arm64, 0, 8192, 2000}}), 10'192,
         inspection({QStringLiteral("x86_64")}, 2000, 1000, 10'192)},
        {"a thin binary", QByteArray("\xCF\xFA\xED\xFE\x0C\x00\x00\x01", 8), 10'000, std::nullopt},
        {"only 64-bit Arm, arm64 and arm64e", fatHeader({{arm64, 0, 0, 100}, {arm64, 2, 100, 100}}), 1000,
         std::nullopt},
        {"no 64-bit Arm", fatHeader({{i386, 3, 0, 100}, {x86_64, 3, 100, 100}}), 1000, std::nullopt},
        {"one entry", fatHeader({{arm64, 0, 0, 100}}), 1000, std::nullopt},
        {"33 entries declared", fatHeader({{arm64, 0, 0, 100}, {x86_64, 3, 100, 100}}, {false, false, 33}), 1000,
         std::nullopt},
        {"32 entries of 64-bit layout in 1,032 bytes", thirtyTwoHeader, 3200,
         inspection({QStringLiteral("x86_64")}, 100, 3100, 3200)},
        {"32 entries one byte short", thirtyTwoHeader.left(1031), 3200, std::nullopt},
        {"a slice running past the end", fatHeader({{arm64, 0, 0, 100}, {x86_64, 3, 950, 100}}), 1000, std::nullopt},
        {"a slice starting past the end", fatHeader({{arm64, 0, 0, 100}, {x86_64, 3, 1001, 0}}), 1000, std::nullopt},
        {"an empty slice", fatHeader({{arm64, 0, 0, 100}, {x86_64, 3, 100, 0}}), 1000, std::nullopt},
        {"two x86_64 subtypes named once, both counted",
         fatHeader({{x86_64, 3, 0, 100}, {x86_64, 8, 100, 200}, {arm64, 0, 300, 300}}), 1000,
         inspection({QStringLiteral("x86_64")}, 300, 300, 1000)},
        {"names sorted, an unknown processor in hexadecimal",
         fatHeader({{x86_64, 3, 0, 10}, {18, 0, 10, 10}, {i386, 3, 20, 10}, {12, 9, 30, 10}, {arm64, 0, 40, 10}}), 100,
         inspection({QStringLiteral("CPU 0x00000012"), QStringLiteral("arm"), QStringLiteral("i386"),
                     QStringLiteral("x86_64")},
                    10, 40, 100)},
        {"little-endian fields", fatHeader({{x86_64, 3, 0, 100}, {arm64, 0, 100, 200}}, {false, true, {}}), 1000,
         inspection({QStringLiteral("x86_64")}, 200, 100, 1000)},
        {"little-endian 64-bit fields", fatHeader({{x86_64, 3, 0, 100}, {arm64, 0, 100, 200}}, {true, true, {}}), 1000,
         inspection({QStringLiteral("x86_64")}, 200, 100, 1000)},
        {"an empty file", fatHeader({{x86_64, 3, 0, 100}, {arm64, 0, 100, 200}}), 0, std::nullopt},
        {"sizes whose sum overflows",
         fatHeader({{x86_64, 3, 0, std::numeric_limits<qint64>::max()},
                    {x86_64, 3, 0, std::numeric_limits<qint64>::max()},
                    {arm64, 0, 0, 1}},
                   {true, false, {}}),
         std::numeric_limits<qint64>::max(), std::nullopt},
        {"too short for the count", QByteArray("\xCA\xFE\xBA\xBE\x00\x00", 6), 1000, std::nullopt},
    };
    const UniversalBinaryInspector inspector;
    for (const Case& c : cases) {
        // Names the table row in a failure message, since the rows share one expectation.
        SCOPED_TRACE(c.description);
        // Compares optionals, so a rejected header must equal nullopt and an accepted one must
        // match in names, byte counts and file size together.
        EXPECT_EQ(inspector.inspect(c.header, c.fileSize), c.expected);
    }
}

// googletest creates a new object of this class for each test, so files added or roots changed in
// one test don't reach the next.
class UniversalBinaryScannerTest : public ::testing::Test {
protected:
    QString addBinary(const QString& path, const QByteArray& contents) { return fixture.home.addFile(path, contents); }

    // A universal file of 300 bytes: x86_64 in the first 100, arm64 in the rest.
    static QByteArray universalFile()
    {
        // Two 32-bit entries make a header of 8 + 2 * 20 = 48 bytes. Zeros fill it up to 300, so
        // that both slices, at 100 to 199 and 200 to 299, lie inside the file.
        QByteArray bytes = fatHeader({{x86_64, 3, 100, 100}, {arm64, 0, 200, 100}});
        bytes.resize(300, '\0');
        return bytes;
    }

    JunkServiceFixture fixture;
};

// Places the same universal file in many spots, so that whether it is listed depends on its
// location, its name or its application rather than on its contents.
TEST_F(UniversalBinaryScannerTest, LooksOnlyAtBinariesInsideApplicationsItMayRead)
{
    const QString notes = fixture.home.addApplication({QStringLiteral("Notes"), QStringLiteral("com.example.notes")});
    addBinary(notes + QStringLiteral("/Contents/MacOS/Notes"), universalFile());
    // Long enough to be inspected but without a universal header: it raises the inspected count
    // and yields no item. The 7-byte file after it is left out of the count as well.
    addBinary(notes + QStringLiteral("/Contents/MacOS/thin"), QByteArray(64, 'x'));
    addBinary(notes + QStringLiteral("/Contents/MacOS/tiny"), QByteArray(7, 'x'));
    addBinary(notes + QStringLiteral("/Contents/Frameworks/Kit.framework/Versions/A/Kit"), universalFile());
    addBinary(notes + QStringLiteral("/Contents/Frameworks/libEGL.dylib"), universalFile());
    addBinary(notes + QStringLiteral("/Contents/Frameworks/.hidden"), universalFile());
    addBinary(notes + QStringLiteral("/Contents/Resources/universal"), universalFile());
    addBinary(notes + QStringLiteral("/Contents/universal"), universalFile());
    addBinary(QStringLiteral("Outside/universal"), universalFile());
    // Both links lead to universal files. Following the first would take the scan out of the
    // bundle, and following the second would list the Notes binary twice.
    fixture.home.addSymlink(notes + QStringLiteral("/Contents/PlugIns"), fixture.home.path(QStringLiteral("Outside")));
    fixture.home.addSymlink(notes + QStringLiteral("/Contents/MacOS/linked"),
                            notes + QStringLiteral("/Contents/MacOS/Notes"));

    // An Apple bundle identifier keeps the whole application out, although its binary would
    // qualify anywhere else.
    const QString apple = fixture.home.addApplication({QStringLiteral("Safari"), QStringLiteral("com.apple.Safari")});
    addBinary(apple + QStringLiteral("/Contents/MacOS/Safari"), universalFile());

    // No identifier, listed under its bundle's name; found below a subfolder.
    const QString bare = fixture.home.addDirectory(fixture.home.applicationsPath() + QStringLiteral("/Tools/Bare.app"));
    fixture.home.addFile(
        bare + QStringLiteral("/Contents/Info.plist"),
        test::plistXml(PlistEntries{{QStringLiteral("CFBundleDisplayName"), QStringLiteral("Another Tool")}}));
    addBinary(bare + QStringLiteral("/Contents/MacOS/tool"), universalFile());
    // Reached through a link: not listed.
    fixture.home.addSymlink(fixture.home.applicationsPath() + QStringLiteral("/Linked.app"), notes);
    // Inside another bundle: not listed on its own.
    const QString nested = fixture.home.addApplication({QStringLiteral("Helper"),
                                                        QStringLiteral("com.example.helper"),
                                                        {},
                                                        {},
                                                        {},
                                                        {},
                                                        {},
                                                        {},
                                                        notes + QStringLiteral("/Contents/Resources")});
    // Lies in a MacOS folder of its own bundle, but that bundle sits in Notes' Resources, so this
    // file must appear neither under Helper nor under Notes.
    addBinary(nested + QStringLiteral("/Contents/MacOS/helper"), universalFile());

    // The same folder twice lists each application once.
    fixture.roots.applicationDirectoryURLs = {fixture.home.applicationsPath(),
                                              fixture.home.applicationsPath() + QLatin1Char('/')};
    const UniversalBinaryScanResult result = fixture.service().universalBinaryScanner()->scan();

    QStringList found;
    // Joins group and path into one string, so a single comparison covers which files are found,
    // the application each belongs to and their order. A missing group name would show as an empty
    // prefix.
    for (const JunkCleanupItem& item : result.items)
        found.append(item.groupDisplayName.value_or(QString()) + QStringLiteral(": ") + item.displayPath);
    EXPECT_EQ(found,
              (QStringList{QStringLiteral("Another Tool.app: Contents/MacOS/tool"),
                           QStringLiteral("Notes.app: Contents/MacOS/Notes"),
                           QStringLiteral("Notes.app: Contents/Frameworks/Kit.framework/Versions/A/Kit")}));
    // Bare's tool; Notes' Notes, thin and Kit. Not the 7-byte file, the excluded or hidden ones.
    EXPECT_EQ(result.inspectedFileCount, 1 + 3);

    // Stops the test here when the number is wrong, since the lines below index into the list.
    ASSERT_EQ(result.items.size(), 3);
    const JunkCleanupItem& item = result.items[1];
    EXPECT_EQ(item.category, JunkCleanupCategory::universalBinaries);
    EXPECT_EQ(item.url, notes + QStringLiteral("/Contents/MacOS/Notes"));
    EXPECT_EQ(item.displayName, QStringLiteral("Notes \u2014 x86_64"));
    // The logical size is that of the x86_64 slice, not of the file: 100 of the 300 bytes could
    // go, and the 300 appear as the installed footprint. Reclaimable bytes are 100 even though the
    // allocated size is 0.
    EXPECT_EQ(item.logicalSize, 100);
    EXPECT_EQ(item.allocatedSize, 0);
    EXPECT_EQ(item.reclaimableBytes(), 100);
    EXPECT_EQ(item.installedFootprintBytes, 300);
    EXPECT_EQ(item.ownerBundleIdentifier, QStringLiteral("com.example.notes"));
    EXPECT_EQ(item.iconBundleIdentifier, QStringLiteral("com.example.notes"));
    // The item is blocked by its fixed reason alone, not by a running application, so quitting
    // Notes would not make it cleanable.
    EXPECT_FALSE(item.isBlockedByRunningApplication);
    EXPECT_EQ(item.cleanupBlockReason,
              QStringLiteral("Read-only investigation: binary thinning remains disabled until code-signature, "
                             "Rosetta, update, and rollback behavior is validated."));
    EXPECT_EQ(item.groupIdentifier, notes);
    EXPECT_EQ(item.groupSubtitle, QStringLiteral("Keeps arm64 \u00B7 Notes.app"));
    // Both optionals are dereferenced in the next check, so the test must stop if either is empty.
    ASSERT_TRUE(item.volumeIdentifier && item.fileIdentifier);
    EXPECT_TRUE(
        item.id.startsWith(*item.volumeIdentifier + QLatin1Char(':') + *item.fileIdentifier + QStringLiteral("|100|")));

    // Bare.app has no identifier in its Info.plist. Both fields must then be absent, not empty
    // strings.
    const JunkCleanupItem& bareItem = result.items[0];
    EXPECT_EQ(bareItem.ownerBundleIdentifier, std::nullopt);
    EXPECT_EQ(bareItem.iconBundleIdentifier, std::nullopt);

    // The stop is requested before the scan begins, and the scan must throw instead of returning
    // an empty or partial result.
    std::stop_source stop;
    stop.request_stop();
    EXPECT_THROW(fixture.service().universalBinaryScanner()->scan(stop.get_token()), CancellationError);
}

// Without application folders the service returns a null scanner, so callers have to check the
// pointer before they scan.
TEST_F(UniversalBinaryScannerTest, NoApplicationFoldersNoScanner)
{
    fixture.roots.applicationDirectoryURLs.clear();
    EXPECT_EQ(fixture.service().universalBinaryScanner(), nullptr);
}

} // namespace
} // namespace corvane
