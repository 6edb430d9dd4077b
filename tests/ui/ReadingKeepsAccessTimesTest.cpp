/*
 * Stamps each item of a sample bundle with an old access time, runs the disk walkers, directory
 * readers, plist reader and icon loader over it, then reads the times back. The order carries the
 * test: build, stamp, read, compare. The counts checked along the way show that the walks reached
 * files, since a reader that found nothing would leave the times alone too. The final checks take
 * the same date through the lookup and the wording a user sees.
 */
#include "disk/BulkMetadataTreeWalker.h"
#include "disk/BulkMetadataWalkEntry.h"
#include "disk/DiskIndexNode.h"
#include "disk/DiskIndexWalker.h"
#include "disk/ExclusiveAllocatedSize.h"
#include "disk/FallbackDirectoryReader.h"
#include "disk/FoundationDirectoryReader.h"
#include "disk/NativeTreeSizer.h"
#include "platform/apps/InfoPlist.h"
#include "support/HomeFixture.h"
#include "ui/ApplicationIcon.h"
#include "ui/LastUsedPhrase.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QTimeZone>
#include <QUrl>

#include <gtest/gtest.h>

#include <optional>

using namespace corvane;

namespace {

// Both dates are in UTC, as is the zone given to the phrase below, so the expected month does not
// depend on the machine's time zone.
const QDateTime lastUsed(QDate(2020, 1, 1), QTime(12, 0), QTimeZone::utc());
const QDateTime installed(QDate(2019, 6, 1), QTime(12, 0), QTimeZone::utc());

QDateTime accessTime(const QString& path)
{
    // QFileInfo caches what it has read, so a new one for each call gets the time as it is on disk
    // now.
    return QFileInfo(path).fileTime(QFileDevice::FileAccessTime);
}

} // namespace

// The application's own scans must not make an application look used: after every reader has
// been over a bundle last opened in 2020, it still reads as last opened in 2020.
TEST(ReadingKeepsAccessTimes, AScannedApplicationStillLastOpenedIn2020)
{
    test::HomeFixture home;
    const QString bundle = home.addApplication({.name = QStringLiteral("Sketchpad"),
                                                .bundleIdentifier = QStringLiteral("com.example.sketchpad"),
                                                .iconFile = QStringLiteral("AppIcon")});
    const QStringList items = {
        bundle,
        bundle + QStringLiteral("/Contents"),
        bundle + QStringLiteral("/Contents/Info.plist"),
        bundle + QStringLiteral("/Contents/MacOS"),
        bundle + QStringLiteral("/Contents/MacOS/Sketchpad"),
        bundle + QStringLiteral("/Contents/Resources"),
        bundle + QStringLiteral("/Contents/Resources/AppIcon.icns"),
    };
    // The stamps go on once the bundle is complete, so they overwrite whatever building it did to
    // the times.
    for (const QString& item : items)
        home.setTimes(item, lastUsed, installed);
    const QByteArray root = QFile::encodeName(home.applicationsPath());
    const auto reader = makeStandardDirectoryReader();

    // The size walk of the index, with the clone-aware size of each file.
    const std::unique_ptr<DiskIndexNode> index = DiskIndexWalker(reader, 1, 2).walk(root, std::nullopt);
    EXPECT_GT(index->totals.fileCount, 0);
    for (const QString& item : items) {
        const QFileInfo info(item);
        if (info.isFile())
            exclusiveAllocatedSize(QFile::encodeName(item), info.size(), true, VevirOduzEntryType::file);
    }
    // The tree sizer and the bulk walker, into the bundle.
    EXPECT_GT(NativeTreeSizer(reader).measure(root).fileCount, 0);
    int visited = 0;
    BulkMetadataTreeWalker(reader).walk(
        root, false, false, [](const BulkMetadataWalkEntry&) { return true; },
        [&](const BulkMetadataWalkEntry&) { ++visited; });
    // Seven items, the bundle itself included and the applications folder not: the walk went down
    // to the executable and the icon.
    EXPECT_EQ(visited, items.size());
    // The slower fallback reader, folder by folder.
    for (const QString& item : items) {
        if (QFileInfo(item).isDir())
            FoundationDirectoryReader().entries(QFile::encodeName(item));
    }
    // The bundle's own files.
    EXPECT_TRUE(InfoPlist::readFromBundle(bundle).has_value());
    loadApplicationIcon(bundle);

    // The times are compared once, after all the readers, so a failure names the item that changed
    // but not the reader that changed it.
    for (const QString& item : items)
        EXPECT_EQ(accessTime(item), lastUsed) << item.toStdString();
    const std::optional<QDateTime> opened = applicationLastOpenedDate(QUrl::fromLocalFile(bundle));
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(*opened, lastUsed);
    // The real current time is passed in, so the expected text relies on 2020 being far enough
    // back to be worded as month and year.
    const std::optional<QString> phrase =
        lastUsedPhrase(opened, QDateTime::currentDateTimeUtc(), QTimeZone::utc(), QLocale(QLocale::English));
    ASSERT_TRUE(phrase.has_value());
    EXPECT_EQ(*phrase, QStringLiteral("Last opened in January 2020"));
}
