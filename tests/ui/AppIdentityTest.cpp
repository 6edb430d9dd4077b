/*
 * Checks how an application's icon, name and identity are found, first from bundles built on disk
 * and then through two caching types. The icon tests write small bundles into a temporary
 * directory and read them back, and one of them feeds hostile pictures through icon and preview
 * readers while memory use is watched. The cache tests replace the disk with lambdas that count
 * their calls, so a repeated load or lookup shows up as a number. A cached icon is recognised by
 * its image key, not by its pixels.
 */
#include "support/AllocationWatch.h"
#include "support/HostilePictures.h"
#include "support/IcnsFixture.h"
#include "support/TemporaryDirectory.h"
#include "ui/AppIconCache.h"
#include "ui/ApplicationIcon.h"
#include "ui/FilePreviewContent.h"
#include "ui/LocalApplicationIdentityStore.h"

#include <QImage>

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace corvane;

namespace {

using test::icnsOf;
using test::pngOfWidth;

// Writes just the Info.plist; a test adds the icon file itself. `iconEntry` is raw plist markup
// placed inside the dict, so an empty string gives a bundle that declares no icon. Both values go
// through one `arg` call, which fills the places in a single pass, so a percent sign in `name` is
// not taken for a place.
void makeBundle(const test::TemporaryDirectory& dir, const QString& name, const QString& iconEntry)
{
    dir.writeFile(
        name + "/Contents/Info.plist",
        QStringLiteral("<plist version=\"1.0\"><dict><key>CFBundleIdentifier</key><string>com.example.%1</string>"
                       "%2</dict></plist>")
            .arg(name, iconEntry)
            .toUtf8());
}

} // namespace

TEST(ApplicationIcon, LoadsTheIconTheBundleDeclares)
{
    test::TemporaryDirectory dir;
    makeBundle(dir, "Icns.app", "<key>CFBundleIconFile</key><string>AppIcon</string>");
    // The widest picture stands in the middle, so taking the first or the last of the three would
    // fail. The plist says `AppIcon` without an ending while the file is `AppIcon.icns`; the png
    // bundle names its file in full.
    dir.writeFile("Icns.app/Contents/Resources/AppIcon.icns",
                  icnsOf({pngOfWidth(16, Qt::red), pngOfWidth(64, Qt::blue), pngOfWidth(32, Qt::green)}));
    makeBundle(dir, "Png.app", "<key>CFBundleIconFile</key><string>Icon.png</string>");
    dir.writeFile("Png.app/Contents/Resources/Icon.png", pngOfWidth(48, Qt::yellow));
    makeBundle(dir, "Plain.app", "");
    makeBundle(dir, "Garbled.app", "<key>CFBundleIconFile</key><string>AppIcon</string>");
    // The length is given because the literal holds zero bytes: measured as a C string it would
    // end after `icns`. The 16 bytes are four of `icns`, four of length (0x10 is 16, which agrees)
    // and eight of garbage, so the header reads well and the content does not. The escape `\x10`
    // ends there because `g` is no hex digit.
    dir.writeFile("Garbled.app/Contents/Resources/AppIcon.icns", QByteArray("icns\0\0\0\x10garbage!", 16));
    const QString looseImage = dir.writeFile("picture.png", pngOfWidth(20, Qt::black));

    struct Case {
        const char* name;
        QString path;
        int width; // 0: no image
        QColor colour;
    };
    const Case cases[] = {
        {"widest picture of an icns", dir.filePath("Icns.app"), 64, Qt::blue},
        {"png icon", dir.filePath("Png.app"), 48, Qt::yellow},
        {"bundle without an icon", dir.filePath("Plain.app"), 0, {}},
        {"unreadable icns", dir.filePath("Garbled.app"), 0, {}},
        {"an image file", looseImage, 20, Qt::black},
        {"missing path", dir.filePath("Gone.app"), 0, {}},
    };
    for (const Case& c : cases) {
        const QImage image = loadApplicationIcon(c.path);
        EXPECT_EQ(image.width(), c.width) << c.name;
        // A null QImage has width 0 and no pixels, so its colour can't be asked for.
        if (c.width > 0) {
            EXPECT_EQ(image.pixelColor(1, 1), c.colour) << c.name;
        }
    }
}

// An application's icon file and a previewed file are outside bytes like any picture.
TEST(ApplicationIcon, AHostileIconOrPreviewedPictureCostsNoMoreThanItsBytesHold)
{
    test::TemporaryDirectory dir;
    makeBundle(dir, "Hostile.app", "<key>CFBundleIconFile</key><string>AppIcon.png</string>");
    // One way for outside bytes to reach a decoder. The two bundle readers ignore `path`: they
    // read fixed bundles whose icon file the loop below replaces before each round.
    struct Reader {
        const char* name;
        std::function<void(const QString& path)> read;
    };
    const Reader readers[] = {
        {"an icon file", [](const QString& path) { (void)loadApplicationIcon(path); }},
        {"a bundle's icon", [&](const QString&) { (void)loadApplicationIcon(dir.filePath("Hostile.app")); }},
        {"the icon of a bundle's icns file",
         [&](const QString&) { (void)loadApplicationIcon(dir.filePath("Icns.app")); }},
        {"a preview", [](const QString& path) { (void)readFilePreviewContent(path); }},
    };
    // The reader above that opens this bundle runs first in the loop, so it is enough that the
    // plist exists by then.
    makeBundle(dir, "Icns.app", "<key>CFBundleIconFile</key><string>AppIcon</string>");
    for (const test::HostilePicture& picture : test::hostilePictures()) {
        const QString path = dir.writeFile(picture.fileName, picture.bytes);
        dir.writeFile("Hostile.app/Contents/Resources/AppIcon.png", picture.bytes);
        // The picture as the PNG an icns file keeps, where the file holds one.
        const qsizetype png = picture.bytes.indexOf("\x89PNG");
        // `indexOf` gives -1 where there is no PNG signature, and then the bytes go in as they
        // are. An offset of 0 is a real find, hence `>= 0`.
        dir.writeFile("Icns.app/Contents/Resources/AppIcon.icns",
                      icnsOf({png >= 0 ? picture.bytes.sliced(png) : picture.bytes}));
        // One bound serves the four readers. It grows with the bytes of the file and the pixel
        // count listed for the picture, plus 16 bytes of allowance.
        const qint64 bound = test::pictureAllocationBound(picture.bytes.size() + 16, picture.pixelCount);
        for (const Reader& reader : readers) {
            SCOPED_TRACE(testing::Message() << picture.description << ", read as " << reader.name);
            // Made anew for each reader, right before the read, so what one reader allocates
            // doesn't count against the next. Two figures are held to the bound, because many
            // modest requests can add up to much even when no single one is large.
            const test::AllocationWatch watch;
            reader.read(path);
            EXPECT_LE(watch.largestRequest(), bound);
            EXPECT_LE(watch.peakHeld(), bound);
        }
    }
}

// The ending goes once and by exact case: `My.app.app` keeps its inner `.app`, `.APP` stays, and a
// bare `.app` leaves an empty name.
TEST(ApplicationIcon, NamesLoseOnlyAnExactAppEnding)
{
    struct Case {
        const char* name;
        const char* shown;
    };
    const Case cases[] = {
        {"Sketchpad.app", "Sketchpad"}, {"Sketchpad.APP", "Sketchpad.APP"},
        {"Sketchpad", "Sketchpad"},     {".app", ""},
        {"My.app.app", "My.app"},       {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(applicationNameForDisplay(QString::fromLatin1(c.name)), QString::fromLatin1(c.shown)) << c.name;
}

// The cache holds three icons here, and the loader counts its calls for each path.
TEST(AppIconCache, LoadsEachPathOnceUntilEvicted)
{
    std::map<QString, int> loads;
    AppIconCache cache(
        [&loads](const QString& path) {
            ++loads[path];
            QImage image(4, 4, QImage::Format_ARGB32);
            image.fill(Qt::red);
            return image;
        },
        3);
    const QImage first = cache.icon("/A.app");
    // Copies of a QImage that share their data have the same cache key, while a second load would
    // build a new image with another key, even with equal pixels.
    EXPECT_EQ(cache.icon("/A.app").cacheKey(), first.cacheKey());
    EXPECT_EQ(loads["/A.app"], 1);

    // With A already held, B, C and D make four paths for three places, and A is the one used
    // longest ago.
    for (const char* path : {"/B.app", "/C.app", "/D.app"})
        cache.icon(QString::fromLatin1(path));
    // One more distinct path than the cache holds: the least recently used is let go.
    EXPECT_FALSE(cache.contains("/A.app"));
    // Asking again for an evicted path runs the loader again, so the count for A goes from 1 to 2.
    cache.icon("/A.app");
    EXPECT_EQ(loads["/A.app"], 2);
}

TEST(LocalApplicationIdentityStore, RemembersHitsButNotMisses)
{
    std::map<QString, int> lookups;
    // Captured by reference in the lookup below, so changing it later acts as moving the
    // application between two calls.
    QString installedPath = QStringLiteral("/Applications/Sketchpad.app");
    LocalApplicationIdentityStore store(
        [&](const QString& identifier) -> std::optional<QString> {
            ++lookups[identifier];
            if (identifier == QLatin1String("com.example.sketchpad") && !installedPath.isEmpty())
                return installedPath;
            return std::nullopt;
        },
        [](const QString&) {
            // Each call builds a new image, so equal cache keys further down prove that the icon
            // was not loaded a second time.
            QImage image(8, 8, QImage::Format_ARGB32);
            image.fill(Qt::green);
            return image;
        });

    const auto first = store.identity("com.example.sketchpad");
    ASSERT_TRUE(first.has_value());
    // The name kept here is the bundle's file name with its ending, not the shortened form
    // `applicationNameForDisplay` gives.
    EXPECT_EQ(first->displayName, QStringLiteral("Sketchpad.app"));
    // The application moves; the identity first found stays for the process.
    installedPath = QStringLiteral("/Applications/Moved/Sketchpad.app");
    const auto second = store.identity("com.example.sketchpad");
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->bundlePath, QStringLiteral("/Applications/Sketchpad.app"));
    EXPECT_EQ(second->icon.cacheKey(), first->icon.cacheKey());
    EXPECT_EQ(lookups["com.example.sketchpad"], 1);

    // A miss is looked up anew each time, so an application installed later can still be found;
    // two questions make two lookups.
    EXPECT_FALSE(store.identity("com.example.absent").has_value());
    EXPECT_FALSE(store.identity("com.example.absent").has_value());
    EXPECT_EQ(lookups["com.example.absent"], 2);
}
