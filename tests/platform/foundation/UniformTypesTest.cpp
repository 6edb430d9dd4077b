/*
 * Checks how file names map to content types and how those types conform to broader ones. The
 * first test goes from a name to its type and asks that type about one ancestor; the second walks
 * the whole list of known types and looks for a way up to a root.
 */
#include "platform/foundation/UniformTypes.h"

#include <gtest/gtest.h>

using namespace corvane;

TEST(UniformTypes, FileNamesGiveTheirTypeAndItsAncestors)
{
    // A row with conforms false names a type that must not be an ancestor, which catches a parent
    // too many as well as one missing.
    struct Case {
        const char* fileName;
        const char* type;
        const char* ancestor;
        bool conforms;
    };
    const Case cases[] = {
        {"Report.PDF", "com.adobe.pdf", "public.composite-content", true},
        {"Report.pdf", "com.adobe.pdf", "public.text", false},
        {"Talk.key", "com.apple.iwork.keynote.key", "public.presentation", true},
        {"Deck.pptx", "org.openxmlformats.presentationml.presentation", "public.presentation", true},
        {"Budget.xlsx", "org.openxmlformats.spreadsheetml.sheet", "public.spreadsheet", true},
        {"table.csv", "public.comma-separated-values-text", "public.text", true},
        {"notes.md", "net.daringfireball.markdown", "public.text", true},
        {"Trip.mkv", "org.matroska.mkv", "public.movie", true},
        {"clip.m4v", "com.apple.m4v-video", "public.movie", true},
        {"song.flac", "org.xiph.flac", "public.audio", true},
        {"song.m4a", "public.mpeg-4-audio", "public.movie", false},
        {"photo.webp", "org.webmproject.webp", "public.image", true},
        {"shot.CR2", "com.canon.cr2-raw-image", "public.image", true},
        {"bundle.7z", "org.7-zip.7-zip-archive", "public.archive", true},
        {"backup.tgz", "org.gnu.gnu-zip-tar-archive", "public.archive", true},
        {"Installer.dmg", "com.apple.disk-image-udif", "public.archive", true},
        {"linux.iso", "public.iso-image", "public.disk-image", true},
        {"tool.py", "public.python-script", "public.source-code", true},
        {"tool.py", "public.python-script", "public.text", true},
        {"main.rs", "public.source-code", "public.plain-text", true},
        {"Makefile", "public.data", "public.item", true},
        {"data.unknownext", "public.data", "public.content", false},
    };
    for (const Case& c : cases) {
        // The type found here is also what the ancestor question uses, so a wrong type can fail
        // both checks. Case in the extension does not matter, and a name with no known extension
        // gives public.data.
        const QString type = contentTypeOfFileName(QString::fromLatin1(c.fileName));
        EXPECT_EQ(type, QLatin1String(c.type)) << c.fileName;
        EXPECT_EQ(contentTypeConforms(type, QString::fromLatin1(c.ancestor)), c.conforms)
            << c.fileName << " to " << c.ancestor;
    }
}

// A misspelt parent would silently cut a type off from everything above it.
TEST(UniformTypes, EveryTypeReachesTheRootThroughKnownParents)
{
    const QStringList types = knownContentTypes();
    // With an empty list the loop below would pass without checking anything.
    ASSERT_FALSE(types.isEmpty());
    for (const QString& type : types) {
        // There are two roots, and reaching either is enough; the roots themselves need no parent.
        const bool isRoot = type == QLatin1String("public.item") || type == QLatin1String("public.content");
        EXPECT_TRUE(isRoot || contentTypeConforms(type, QStringLiteral("public.item"))
                    || contentTypeConforms(type, QStringLiteral("public.content")))
            << type.toStdString();
        EXPECT_TRUE(isKnownContentType(type)) << type.toStdString();
    }
    EXPECT_FALSE(isKnownContentType(QStringLiteral("com.example.nothing")));
    // An unknown type conforms to nothing, not even to the root.
    EXPECT_FALSE(contentTypeConforms(QStringLiteral("com.example.nothing"), QStringLiteral("public.item")));
}
