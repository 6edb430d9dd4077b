#include "DockTileTestSupport.h"

#include "docktile/ThemeIconDockTile.h"
#include "platform/foundation/DockIconFiles.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

namespace corvane {
namespace {

// The host's tile handed to the built plug-in, with the user's data folder in the test's home.
class ThemeIconDockTileTest : public test::DockTilePlugInFixture {
protected:
    void SetUp() override
    {
        test::DockTilePlugInFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        tile_ = std::make_shared<ThemeIconDockTile>(ThemeIconDockTile::forThisUser());
    }

    QString themeIcon() const { return tile_->iconPath(); }

    std::shared_ptr<ThemeIconDockTile> tile_;
};

TEST_F(ThemeIconDockTileTest, WritesTheUsersThemeIconWithThePictureFittedInItsMiddle)
{
    EXPECT_EQ(themeIcon(), home_.path(".local/share/icons/hicolor/256x256/apps/app.corvane.Corvane.png"));
    writeDockFile(DockIconFiles::pngName(), test::dockTilePng({1024, 512}, Qt::darkCyan));
    plugIn().setDockTile(tile_);

    const QImage written(themeIcon(), "PNG");
    ASSERT_EQ(written.size(), QSize(256, 256));
    // Fitted 256 by 128: clear bands of 64 rows above and below.
    for (const int row : {0, 63, 192, 255})
        EXPECT_EQ(written.pixelColor(128, row).alpha(), 0) << "row " << row;
    for (const int row : {64, 128, 191}) {
        EXPECT_EQ(written.pixelColor(0, row), QColor(Qt::darkCyan)) << "row " << row;
        EXPECT_EQ(written.pixelColor(255, row), QColor(Qt::darkCyan)) << "row " << row;
    }
}

TEST_F(ThemeIconDockTileTest, ALinkAtTheThemeIconsNameIsReplacedAndItsTargetLeftAlone)
{
    const QString outside = home_.addFile(home_.rootPath() + QStringLiteral("/outside.png"), "not ours");
    home_.addSymlink(themeIcon(), outside);
    writeDockFile(DockIconFiles::pngName(), test::dockTilePng({64, 64}, Qt::red));
    plugIn().setDockTile(tile_);

    const QFileInfo written(themeIcon());
    EXPECT_FALSE(written.isSymLink());
    EXPECT_TRUE(written.isFile());
    EXPECT_EQ(QImage(themeIcon(), "PNG").size(), QSize(256, 256));
    QFile target(outside);
    ASSERT_TRUE(target.open(QIODevice::ReadOnly));
    EXPECT_EQ(target.readAll(), QByteArray("not ours"));
}

TEST_F(ThemeIconDockTileTest, NoDockIconFileRemovesTheThemeIconAndTouchesTheThemeFolder)
{
    writeDockFile(DockIconFiles::icnsName(), test::dockTilePng({64, 64}, Qt::red));
    plugIn().setDockTile(tile_);
    ASSERT_TRUE(QFileInfo::exists(themeIcon()));
    const QDateTime longAgo = QDateTime::fromSecsSinceEpoch(1'000'000'000);
    home_.setTimes(tile_->themeFolder(), longAgo, longAgo);

    QFile::remove(dockFile(DockIconFiles::icnsName()));
    sender_->postAndSettle();
    EXPECT_FALSE(QFileInfo::exists(themeIcon()));
    EXPECT_GT(QFileInfo(tile_->themeFolder()).lastModified(), longAgo) << "icon caches would not look again";

    // Nothing to remove is no failure, and the picture comes back with the next file.
    sender_->postAndSettle();
    writeDockFile(DockIconFiles::pngName(), test::dockTilePng({64, 64}, Qt::red));
    sender_->postAndSettle();
    EXPECT_TRUE(QFileInfo(themeIcon()).isFile());
}

} // namespace
} // namespace corvane
