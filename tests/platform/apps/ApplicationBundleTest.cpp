/*
 * Builds throwaway .app folders in a temporary directory and opens them through
 * ApplicationBundle::open, checking what is accepted and what reads as absent. The tests write an
 * Info.plist, open the bundle by its path and then read its keys or ask for its icon. Two outcomes
 * are kept apart throughout: a bundle whose Info.plist cannot be used gives no object at all,
 * while a readable bundle without a usable icon still opens and answers with an empty path.
 */
#include "platform/apps/ApplicationBundle.h"

#include "support/TemporaryDirectory.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace corvane;

namespace {

// The entries are spliced in as they stand, so callers pass finished key and value markup. The
// identifier is part of the frame, which is why even infoPlist({}) yields a dictionary that opens.
QByteArray infoPlist(const QString& entries)
{
    return (QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>CFBundleIdentifier</key><string>com.example.Sketchpad</string>
)") + entries
            + QStringLiteral("</dict></plist>"))
        .toUtf8();
}

QString plistString(const QString& key, const QString& value)
{
    // Neither text is escaped, so pass keys and values free of XML markup characters.
    return QStringLiteral("<key>%1</key><string>%2</string>\n").arg(key, value);
}

} // namespace

TEST(ApplicationBundle, OpensABundleAndReadsItsKeys)
{
    test::TemporaryDirectory dir;
    dir.writeFile("Sketchpad.app/Contents/Info.plist",
                  infoPlist(plistString("CFBundleShortVersionString", "2.1")
                            + QStringLiteral("<key>CFBundleName</key><integer>5</integer>")));
    const auto bundle = ApplicationBundle::open(dir.filePath("Sketchpad.app"));
    ASSERT_TRUE(bundle.has_value());
    EXPECT_EQ(bundle->fileName(), QStringLiteral("Sketchpad.app"));
    EXPECT_EQ(bundle->info.bundleIdentifier(), QStringLiteral("com.example.Sketchpad"));
    EXPECT_EQ(bundle->info.shortVersion(), QStringLiteral("2.1"));
    // A key holding another type reads as absent.
    EXPECT_TRUE(bundle->info.bundleName().isEmpty());

    // This is a property list, but its root is an array instead of a dictionary, and open() turns
    // it down just as it does a folder that does not exist.
    dir.writeFile("Broken.app/Contents/Info.plist", "<plist><array></array></plist>");
    EXPECT_FALSE(ApplicationBundle::open(dir.filePath("Broken.app")).has_value());
    EXPECT_FALSE(ApplicationBundle::open(dir.filePath("Missing.app")).has_value());
}

TEST(ApplicationBundle, FindsTheDeclaredIconFile)
{
    struct Case {
        const char* name;
        QString entries;
        QStringList resources;
        QString expected; // relative to Contents/Resources; empty: no icon
    };
    // The first row supplies both formats to show that .icns is preferred; the third removes it so
    // that the .png is taken. In the last row the file sub/AppIcon.icns really exists, so the
    // empty answer comes from the slash in the declared name and not from a missing file.
    const Case cases[] = {
        {"name without extension gets .icns",
         plistString("CFBundleIconFile", "AppIcon"),
         {"AppIcon.icns", "AppIcon.png"},
         "AppIcon.icns"},
        {"name with extension is used as given",
         plistString("CFBundleIconFile", "AppIcon.icns"),
         {"AppIcon.icns"},
         "AppIcon.icns"},
        {"png stands in when there is no icns",
         plistString("CFBundleIconFile", "AppIcon"),
         {"AppIcon.png"},
         "AppIcon.png"},
        {"icon name is the fallback",
         plistString("CFBundleIconFile", "Gone") + plistString("CFBundleIconName", "Named"),
         {"Named.icns"},
         "Named.icns"},
        {"declared file missing", plistString("CFBundleIconFile", "AppIcon"), {"Other.icns"}, ""},
        {"no icon key", QString(), {"AppIcon.icns"}, ""},
        {"parent reference refused", plistString("CFBundleIconFile", "../../Secret"), {}, ""},
        {"sub-path refused", plistString("CFBundleIconFile", "sub/AppIcon"), {"sub/AppIcon.icns"}, ""},
    };
    for (const Case& c : cases) {
        // A fresh directory for each row keeps one row's resources from satisfying the next.
        test::TemporaryDirectory dir;
        dir.writeFile("Secret.icns", "secret");
        dir.writeFile("App.app/Contents/Info.plist", infoPlist(c.entries));
        for (const QString& resource : c.resources)
            dir.writeFile("App.app/Contents/Resources/" + resource, "icon");
        const auto bundle = ApplicationBundle::open(dir.filePath("App.app"));
        ASSERT_TRUE(bundle.has_value()) << c.name;
        // An empty expectation has to stay an empty string: joined to the prefix, it would name
        // the Resources folder itself and no longer match "no icon".
        const QString expected =
            c.expected.isEmpty() ? QString() : dir.filePath("App.app/Contents/Resources/" + c.expected);
        EXPECT_EQ(bundle->iconFilePath(), expected) << c.name;
    }
}

TEST(ApplicationBundle, IconLinkLeavingTheBundleIsRefused)
{
    test::TemporaryDirectory dir;
    const QString outside = dir.writeFile("outside.icns", "private");
    dir.writeFile("App.app/Contents/Info.plist", infoPlist(plistString("CFBundleIconFile", "AppIcon")));
    // The folder must exist before the link, since QFile::link does not create parent folders.
    dir.makeDirectory("App.app/Contents/Resources");
    // The link carries the very name the lookup wants and its target exists, so a plain existence
    // check would accept it.
    ASSERT_TRUE(QFile::link(outside, dir.filePath("App.app/Contents/Resources/AppIcon.icns")));
    const auto bundle = ApplicationBundle::open(dir.filePath("App.app"));
    ASSERT_TRUE(bundle.has_value());
    // Losing the icon does not cost the bundle: it opened above, and just the path is empty.
    EXPECT_TRUE(bundle->iconFilePath().isEmpty());
}

TEST(ApplicationBundle, InfoPlistThatIsNoPlainFileIsNotRead)
{
    // A FIFO would block the reader for good; a link could point anywhere.
    test::TemporaryDirectory dir;
    dir.makeDirectory("Pipe.app/Contents");
    // Mode 0600 lets the owner read the pipe, so the refusal below cannot be put down to
    // permissions. An open() that did try to read it would make this test hang instead of fail.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("Pipe.app/Contents/Info.plist")).constData(), 0600), 0);
    EXPECT_FALSE(ApplicationBundle::open(dir.filePath("Pipe.app")).has_value());

    // The target is a property list that opens when it lies in a bundle as a plain file, so being
    // a link is what gets it refused.
    dir.writeFile("elsewhere.plist", infoPlist({}));
    dir.makeDirectory("Linked.app/Contents");
    ASSERT_TRUE(QFile::link(dir.filePath("elsewhere.plist"), dir.filePath("Linked.app/Contents/Info.plist")));
    EXPECT_FALSE(ApplicationBundle::open(dir.filePath("Linked.app")).has_value());
}

// A maker that names the app and its executable in the bundle's own bytes, which are not UTF-8,
// writes an Info.plist that is no UTF-8 text: it reads with those bytes kept, so the executable's
// name reaches its file. One declared Latin-1 reads as its declaration says.
TEST(ApplicationBundle, InfoPlistNamingTheBundleInBytesThatAreNotUtf8IsRead)
{
    // The same byte 0xE9 ends the executable's name in each row. Kept as a raw byte it shows up as
    // U+F7E9, which is 0xF700 + 0xE9; read under a Latin-1 declaration it is the letter U+00E9.
    const struct {
        const char* name;
        QByteArray declaration;
        QString executable;
    } cases[] = {
        {"as bytes", R"(<?xml version="1.0" encoding="UTF-8"?>)", QStringLiteral("Caf\uF7E9")},
        {"undeclared", "", QStringLiteral("Caf\uF7E9")},
        {"declared Latin-1", R"(<?xml version="1.0" encoding="ISO-8859-1"?>)", QStringLiteral("Caf\u00e9")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TemporaryDirectory dir;
        // In UTF-8, 0xE9 opens a three-byte sequence, but here a '<' follows it, so the text
        // cannot be decoded as UTF-8 even where the declaration claims it.
        dir.writeFile("Cafe.app/Contents/Info.plist",
                      c.declaration
                          + "<plist version=\"1.0\"><dict><key>CFBundleIdentifier</key><string>com.acme.cafe</string>"
                            "<key>CFBundleExecutable</key><string>Caf\xE9</string></dict></plist>");
        const auto bundle = ApplicationBundle::open(dir.filePath("Cafe.app"));
        ASSERT_TRUE(bundle.has_value());
        EXPECT_EQ(bundle->info.bundleIdentifier(), QStringLiteral("com.acme.cafe"));
        EXPECT_EQ(bundle->info.executable(), c.executable);
    }

    // What is no property list in any reading stays unread.
    test::TemporaryDirectory dir;
    // The key has no value and the dict is never closed, so keeping the odd byte does not make
    // this readable.
    dir.writeFile("Broken.app/Contents/Info.plist", "<plist><dict><key>Caf\xE9</key></plist>");
    EXPECT_FALSE(ApplicationBundle::open(dir.filePath("Broken.app")).has_value());
}
