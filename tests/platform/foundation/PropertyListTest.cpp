/*
 * Feeds property lists, binary and XML, to the parser and compares the result with a QVariant, or
 * with nothing where the list has to be refused. Three tables cover nesting with shared
 * references, NUL in texts, and the encoding that an XML declaration names, and one test goes from
 * values to bytes and back. Many binary cases are put together with the builders from
 * NestedPropertyLists.h, where objects refer to each other by index and object 0 is the root.
 */
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/PropertyListNesting.h"

#include "NestedPropertyLists.h"

#include <gtest/gtest.h>

#include <optional>

using namespace corvane;
using namespace corvane::test;

namespace {

// [[…[]…]] with `levels` arrays.
QVariant nestedLists(int levels)
{
    // The first array is already here, so the loop wraps it levels - 1 times: 3 gives [[[]]].
    QVariant value = QVariantList{};
    for (int level = 1; level < levels; ++level)
        value = QVariantList{value};
    return value;
}

} // namespace

TEST(PropertyList, NestingPastTheLimitIsRefusedBeforeTheLibraryParses)
{
    // Pins the number from which the 63, 64 and 65 below are worked out, so a changed limit stops
    // the build here.
    static_assert(propertyListNestingLimit == 64);
    // The dictionary at the root is one level, so 63 arrays inside it make the deepest list taken.
    const QVariant deepest = QVariantMap{{QStringLiteral("deep"), nestedLists(63)}};
    struct Case {
        const char* what;
        QByteArray bytes;
        std::optional<QVariant> expected;
    };
    // The first four cases sit on both sides of the limit: 63 arrays in the dictionary make 64
    // levels and are taken, 64 arrays make 65 and are refused. The lists 20,000 deep would take a
    // recursive parser equally deep into its stack, so they must be turned down before one runs.
    const Case cases[] = {
        {"XML, 64 levels", nestedArraysXml(63), deepest},
        {"binary, 64 levels", nestedArraysBinary(63), deepest},
        {"XML, 65 levels", nestedArraysXml(64), std::nullopt},
        {"binary, 65 levels", nestedArraysBinary(64), std::nullopt},
        {"XML, 20,000 levels", nestedArraysXml(20000), std::nullopt},
        {"binary, 20,000 levels", nestedArraysBinary(20000), std::nullopt},
        {"XML, unknown elements 20,000 deep",
         QByteArray("<plist>") + QByteArray("<x>").repeated(20000) + QByteArray("</x>").repeated(20000) + "</plist>",
         std::nullopt},
        {"binary, an array holding itself", binaryPlist({arrayObject({0})}), std::nullopt},
        {"binary, a reference past the objects", binaryPlist({arrayObject({7})}), std::nullopt},
        // Each array holds the next one twice: small as a file, endless once unfolded.
        {"binary, shared arrays unfolding into 2^40 values",
         [] {
             std::vector<QByteArray> objects;
             // Object 0 holds object 1 twice, object 1 holds object 2 twice, and so on, doubling
             // the values at each step. The nesting is just 41 levels, below the limit of 64, so a
             // check of depth alone would let this list through.
             for (quint16 index = 0; index < 40; ++index)
                 objects.push_back(arrayObject({static_cast<quint16>(index + 1), static_cast<quint16>(index + 1)}));
             // The empty array at index 40 ends the chain. Without it, the references from object
             // 39 would point past the objects, and the list would be refused for that reason
             // instead.
             objects.push_back(arrayObject({}));
             return binaryPlist(objects);
         }(),
         std::nullopt},
        {"binary, shared arrays unfolding into a few values",
         binaryPlist({arrayObject({1, 1}), arrayObject({2, 2}), arrayObject({})}),
         QVariant(
             QVariantList{QVariantList{QVariantList{}, QVariantList{}}, QVariantList{QVariantList{}, QVariantList{}}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(parsePropertyList(c.bytes), c.expected);
    }
}

TEST(PropertyList, ValuesNestedPastTheLimitHaveNoPropertyListForm)
{
    // There is no dictionary around these arrays, so 64 of them are exactly 64 levels.
    EXPECT_TRUE(propertyListValue(nestedLists(64)).has_value());
    EXPECT_FALSE(binaryPropertyList(nestedLists(64)).isEmpty());
    EXPECT_EQ(parsePropertyList(binaryPropertyList(nestedLists(64))), nestedLists(64));

    EXPECT_FALSE(propertyListValue(nestedLists(65)).has_value());
    // The dictionary counts in this direction too: with 64 arrays inside it, the value has 65
    // levels.
    EXPECT_FALSE(propertyListValue(QVariantMap{{QStringLiteral("deep"), nestedLists(64)}}).has_value());
    EXPECT_TRUE(binaryPropertyList(nestedLists(65)).isEmpty());
}

TEST(PropertyList, TextsHoldingNulAreMalformed)
{
    const QByteArray xmlStart(R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>)");
    const QByteArray xmlEnd("</dict></plist>");
    const QString nulText = QStringLiteral("a") + QChar(u'\0') + QStringLiteral("b");
    // The length is given because a QByteArray made from a bare C string ends at the first NUL.
    // The 32 in the XML cases is there for the same reason: 5 + 3 + 6 + 8 + 1 + 9 bytes for the
    // tags and texts of the key case.
    const QByteArray nulBytes("a\0b", 3);
    struct Case {
        const char* what;
        QByteArray bytes;
        std::optional<QVariant> expected;
    };
    // In the case with a 16-byte length, the low half of 0x6F says that the length follows as an
    // integer, 0x14 announces one of 2^4 = 16 bytes, and fifteen zeros and a 3 give three units.
    // The second unit is the NUL, so a check that reads only short lengths would miss it.
    const Case cases[] = {
        // The library aborts on these two: its copy of a UTF-16 text is shorter than stored.
        {"binary, NUL in a UTF-16 key",
         binaryPlist({dictionaryObject(1, 2), utf16Object(QStringLiteral("\u00e9") + nulText), asciiObject("x")}),
         std::nullopt},
        {"binary, NUL in a UTF-16 string",
         binaryPlist({dictionaryObject(1, 2), asciiObject("k"), utf16Object(QStringLiteral("\u00e9") + nulText)}),
         std::nullopt},
        // These it cuts at the NUL without a word.
        {"binary, NUL in an ASCII key", binaryPlist({dictionaryObject(1, 2), asciiObject(nulBytes), asciiObject("x")}),
         std::nullopt},
        {"binary, NUL in an ASCII string",
         binaryPlist({dictionaryObject(1, 2), asciiObject("k"), asciiObject(nulBytes)}), std::nullopt},
        {"binary, NUL in a UTF-16 key whose length is a 16-byte integer",
         binaryPlist({dictionaryObject(1, 2),
                      QByteArray("\x6F\x14", 2) + QByteArray(15, '\0') + QByteArray("\x03\x00\xE9\x00\x00\x00b", 7),
                      asciiObject("x")}),
         std::nullopt},
        {"binary, NUL in a string nothing refers to",
         binaryPlist({dictionaryObject(1, 2), asciiObject("k"), asciiObject("x"), asciiObject(nulBytes)}),
         std::nullopt},
        {"XML, NUL in a key", xmlStart + QByteArray("<key>a\0b</key><string>x</string>", 32) + xmlEnd, std::nullopt},
        {"XML, NUL in a string", xmlStart + QByteArray("<key>k</key><string>a\0b</string>", 32) + xmlEnd, std::nullopt},
        {"XML, NUL as a character reference", xmlStart + "<key>k</key><string>a&#0;b</string>" + xmlEnd, std::nullopt},
        {"binary, UTF-16 key and string",
         binaryPlist(
             {dictionaryObject(1, 2), utf16Object(QStringLiteral("\u00e9k")), utf16Object(QStringLiteral("\u00e9v"))}),
         QVariant(QVariantMap{{QStringLiteral("\u00e9k"), QStringLiteral("\u00e9v")}})},
        {"XML, a string with a control character", xmlStart + "<key>k</key><string>a&#9;b</string>" + xmlEnd,
         QVariant(QVariantMap{{QStringLiteral("k"), QStringLiteral("a\tb")}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(parsePropertyList(c.bytes), c.expected);
    }
}

// libplist reads every XML list as UTF-8; a list declared in a single-byte encoding is read in
// that encoding, whatever case or quotes its declaration takes.
TEST(PropertyList, XmlIsReadInTheEncodingItsDeclarationNames)
{
    // The name goes in as raw bytes, so each case chooses its own form of the accented letter: E9
    // in the single-byte encodings, C3 A9 in UTF-8.
    const auto named = [](const QByteArray& declaration, const QByteArray& name) {
        return declaration + "<plist version=\"1.0\"><dict><key>CFBundleName</key><string>" + name
            + "</string></dict></plist>";
    };
    const auto reads = [](const QString& name) {
        return QVariant(QVariantMap{{QStringLiteral("CFBundleName"), name}});
    };
    const QString cafe = QStringLiteral("Caf\u00e9");
    struct Case {
        const char* what;
        QByteArray bytes;
        std::optional<QVariant> expected;
    };
    // In windows-1252, 0x80 is the euro sign and 0x93 and 0x94 are curly quotes, while 0x81 has no
    // character there and comes through as U+0081. Declared as ISO-8859-1, 0x80 stays the control
    // U+0080, so the two encodings cannot share one table.
    const Case cases[] = {
        {"ISO-8859-1", named(R"(<?xml version="1.0" encoding="ISO-8859-1"?>)", "Caf\xe9"), reads(cafe)},
        {"iso-8859-1 in single quotes", named(R"(<?xml version='1.0' encoding='iso-8859-1'?>)", "Caf\xe9"),
         reads(cafe)},
        {"latin1, spaces round the equals sign", named(R"(<?xml version="1.0" encoding = "latin1"?>)", "Caf\xe9"),
         reads(cafe)},
        {"windows-1252", named(R"(<?xml version="1.0" encoding="windows-1252"?>)", "Caf\xe9"), reads(cafe)},
        {"UTF-8", named(R"(<?xml version="1.0" encoding="UTF-8"?>)", "Caf\xc3\xa9"), reads(cafe)},
        {"no encoding named", named(R"(<?xml version="1.0"?>)", "Caf\xc3\xa9"), reads(cafe)},
        {"no declaration", named("", "Caf\xc3\xa9"), reads(cafe)},
        {"white space before the declaration", named("\n  <?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", "Caf\xe9"),
         reads(cafe)},
        // Where the two part: windows-1252 has its own characters at 0x80 to 0x9F.
        {"windows-1252, its euro and quotes",
         named(R"(<?xml version="1.0" encoding="Windows-1252"?>)", "\x80 \x93x\x94 \x81"),
         reads(QStringLiteral("\u20ac \u201cx\u201d \u0081"))},
        {"ISO-8859-1, its controls", named(R"(<?xml version="1.0" encoding="ISO-8859-1"?>)", "\x80"),
         reads(QStringLiteral("\u0080"))},
        // The declaration holds: UTF-8 in a list declared Latin-1 is read as Latin-1.
        {"UTF-8 bytes declared ISO-8859-1", named(R"(<?xml version="1.0" encoding="ISO-8859-1"?>)", "Caf\xc3\xa9"),
         reads(QStringLiteral("Caf\u00c3\u00a9"))},
        {"a key in Latin-1",
         QByteArray(R"(<?xml version="1.0" encoding="ISO-8859-1"?><plist version="1.0"><dict><key>caf)")
             + "\xe9</key><true/></dict></plist>",
         QVariant(QVariantMap{{QStringLiteral("caf\u00e9"), true}})},
        // Only the declaration names the encoding: the word in a string is a string.
        {"encoding named past the declaration",
         named(R"(<?xml version="1.0"?>)",
               R"(encoding="ISO-8859-1")"
               "Caf\xc3\xa9"),
         reads(QStringLiteral("encoding=\"ISO-8859-1\"Caf\u00e9"))},
        {"a NUL byte declared Latin-1", named(R"(<?xml version="1.0" encoding="ISO-8859-1"?>)", QByteArray("a\0b", 3)),
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // For the UTF-8 bytes declared as ISO-8859-1, C3 and A9 must come out as two characters. A
        // parser that guessed the encoding from the bytes would give one and fail here.
        EXPECT_EQ(parsePropertyList(c.bytes), c.expected);
    }
}
