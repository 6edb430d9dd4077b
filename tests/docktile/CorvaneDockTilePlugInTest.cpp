/*
 * Loads the dock tile plug-in and checks what it puts on a tile for the icon files in a temporary
 * home. Handing over a tile makes the plug-in choose a file and draw or clear at once, and later
 * signals make it do so again until the tile is taken away or the plug-in is destroyed.
 * RecordingDockTile notes each call in order, so tests compare its events and the colour of the
 * picture it was given.
 */
#include "DockTileTestSupport.h"

#include "platform/foundation/DockIconFiles.h"
#include "support/AllocationWatch.h"
#include "support/HostilePictures.h"
#include "support/IcnsFixture.h"
#include "support/TestConstants.h"

#include <QFile>
#include <QJsonObject>
#include <QPluginLoader>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <optional>
#include <vector>

namespace corvane {
namespace {

using test::dockTilePng;
using test::RecordingDockTile;

const QSize kTestTileSize(128, 128);

class CorvaneDockTilePlugInTest : public test::DockTilePlugInFixture {
protected:
    // The colour in the middle of what the tile was last given.
    QColor shownColour(const RecordingDockTile& tile) const
    {
        // The middle pixel lies well inside the picture, away from whatever scaling does to the
        // edges.
        return tile.content.pixelColor(tile.content.width() / 2, tile.content.height() / 2);
    }
};

TEST_F(CorvaneDockTilePlugInTest, IsFoundByItsClassNameAndServesTheTileInterface)
{
    EXPECT_EQ(loader_.metaData().value(QStringLiteral("className")).toString(),
              QStringLiteral("CorvaneDockTilePlugIn"));
    EXPECT_EQ(loader_.metaData().value(QStringLiteral("IID")).toString(), QStringLiteral(CorvaneDockTilePlugIn_iid));
}

struct DockFilesCase {
    const char* name;
    std::function<void()> make;
    std::optional<QColor> shown; // none: the tile is cleared, so the installed icon shows
};

TEST_F(CorvaneDockTilePlugInTest, ShowsTheFirstDockIconFileThatExistsOrClearsTheTile)
{
    // The smaller picture comes first and is green, so a red tile proves that the choice goes by
    // size and not by position.
    const QByteArray redIcns = test::icnsOf({test::pngOfWidth(32, Qt::green), test::pngOfWidth(64, Qt::red)});
    const QByteArray bluePng = dockTilePng({1024, 1024}, Qt::blue);
    const QString icns = DockIconFiles::icnsName();
    const QString png = DockIconFiles::pngName();
    const std::vector<DockFilesCase> cases = {
        {"both files: the icon file, its largest picture",
         [&] {
             writeDockFile(icns, redIcns);
             writeDockFile(png, bluePng);
         },
         QColor(Qt::red)},
        {"only the mascot PNG, scaled down to the tile", [&] { writeDockFile(png, bluePng); }, QColor(Qt::blue)},
        {"no file", [] {}, std::nullopt},
        // The first file that exists is chosen before it is read; the PNG is not tried.
        {"an icon file without a picture before a good PNG",
         [&] {
             // The 64 bytes are no picture. As the blue PNG beside it is good, a blue tile would
             // mean that the plug-in went on to the second file.
             writeDockFile(icns, test::icnsOf({QByteArray(64, 'x')}));
             writeDockFile(png, bluePng);
         },
         std::nullopt},
        // A good picture with trailing bytes: only the size keeps it out.
        {"a PNG of 20 MiB",
         [&] {
             writeDockFile(png, dockTilePng({64, 64}, Qt::blue) + QByteArray(20 * test::MiB, '\0'));
         },
         std::nullopt},
        {"a link at the icon file's name to a good picture",
         [&] {
             // The target is a good picture, so the tile is cleared because of the link and not
             // because of what it leads to.
             home_.addFile(QStringLiteral("elsewhere.png"), bluePng);
             home_.addSymlink(dockFile(icns), home_.path(QStringLiteral("elsewhere.png")));
         },
         std::nullopt},
    };
    for (const DockFilesCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Both names are cleared first, or a file from the case before would decide this one.
        // Removing a link leaves its target alone.
        QFile::remove(dockFile(icns));
        QFile::remove(dockFile(png));
        testCase.make();
        auto tile = std::make_shared<RecordingDockTile>(kTestTileSize);
        plugIn().setDockTile(tile);
        if (testCase.shown) {
            // One content and one display, in that order: the picture must be set before the tile
            // is told to show it.
            EXPECT_EQ(tile->events, QStringList({"content", "display"}));
            ASSERT_EQ(tile->content.size(), kTestTileSize);
            EXPECT_EQ(shownColour(*tile), *testCase.shown);
            EXPECT_EQ(tile->content.pixelColor(0, 0), *testCase.shown); // a square picture fills the tile
        } else {
            EXPECT_EQ(tile->events, QStringList({"clear", "display"}));
        }
        // Letting the tile go ends the plug-in's hold on it before the next case hands over
        // another.
        plugIn().setDockTile(nullptr);
    }
}

// The icon files are the user's to write: the plug-in reads them as any picture is read.
TEST_F(CorvaneDockTilePlugInTest, AHostileIconFileCostsNoMoreThanItsBytesHold)
{
    for (const test::HostilePicture& picture : test::hostilePictures()) {
        SCOPED_TRACE(picture.description);
        writeDockFile(DockIconFiles::icnsName(), picture.bytes);
        auto tile = std::make_shared<RecordingDockTile>(kTestTileSize);
        // The bound and the tile are made before the watch starts, so that their own memory is not
        // counted against the plug-in.
        const qint64 bound = test::pictureAllocationBound(picture.bytes.size(), picture.pixelCount);
        {
            const test::AllocationWatch watch;
            plugIn().setDockTile(tile);
            // The largest single request and the most held at once are checked apart, since many
            // small requests could pass the first and still add up.
            EXPECT_LE(watch.largestRequest(), bound);
            EXPECT_LE(watch.peakHeld(), bound);
        }
        plugIn().setDockTile(nullptr);
    }
}

TEST_F(CorvaneDockTilePlugInTest, AFifoAtTheIconFilesNameClearsTheTileWithoutWaiting)
{
    // A good PNG lies beside the FIFO, so the cleared tile also shows that the FIFO counts as the
    // first existing file and ends the search.
    writeDockFile(DockIconFiles::pngName(), dockTilePng({64, 64}, Qt::blue));
    ASSERT_EQ(::mkfifo(QFile::encodeName(dockFile(DockIconFiles::icnsName())).constData(), 0600), 0);
    auto tile = std::make_shared<RecordingDockTile>(kTestTileSize);
    plugIn().setDockTile(tile); // returns: a FIFO with no writer is never opened for reading
    EXPECT_EQ(tile->events, QStringList({"clear", "display"}));
}

TEST_F(CorvaneDockTilePlugInTest, FollowsEachSignalUntilHandedNoTile)
{
    auto tile = std::make_shared<RecordingDockTile>(kTestTileSize);
    plugIn().setDockTile(tile);
    // Handed the same tile again, the plug-in still listens once.
    plugIn().setDockTile(tile);
    // No icon file exists yet, so each of the two handovers clears and displays once.
    EXPECT_EQ(tile->events, QStringList({"clear", "display", "clear", "display"}));

    tile->events.clear();
    writeDockFile(DockIconFiles::pngName(), dockTilePng({1024, 1024}, Qt::blue));
    sender_->postAndSettle();
    // Had the second handover added a second listener, this one signal would have produced the
    // pair twice.
    EXPECT_EQ(tile->events, QStringList({"content", "display"}));
    EXPECT_EQ(shownColour(*tile), QColor(Qt::blue));

    tile->events.clear();
    QFile::remove(dockFile(DockIconFiles::pngName()));
    sender_->postAndSettle();
    // With the file gone the tile is cleared, so the earlier picture does not linger.
    EXPECT_EQ(tile->events, QStringList({"clear", "display"}));

    tile->events.clear();
    plugIn().setDockTile(nullptr);
    // Only the test's own pointer is left, so the plug-in holds no reference that would keep the
    // tile alive.
    EXPECT_EQ(tile.use_count(), 1) << "the plug-in let the tile go";
    // There is a picture to show again, so a plug-in still listening would record events here.
    writeDockFile(DockIconFiles::pngName(), dockTilePng({64, 64}, Qt::blue));
    sender_->postAndSettle();
    EXPECT_TRUE(tile->events.isEmpty());
}

TEST_F(CorvaneDockTilePlugInTest, APlugInDestroyedWhileHoldingATileHearsNoLaterSignal)
{
    auto tile = std::make_shared<RecordingDockTile>(kTestTileSize);
    plugIn().setDockTile(tile);
    // The tile is not taken back first, so destruction alone has to drop it and end the listening.
    destroyPlugIn();
    EXPECT_EQ(tile.use_count(), 1);
    tile->events.clear();
    writeDockFile(DockIconFiles::pngName(), dockTilePng({64, 64}, Qt::blue));
    // A listener left behind would now run for an object that no longer exists.
    sender_->postAndSettle();
    EXPECT_TRUE(tile->events.isEmpty());
}

} // namespace
} // namespace corvane
