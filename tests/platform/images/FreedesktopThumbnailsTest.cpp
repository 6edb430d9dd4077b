/*
 * Checks how a path becomes the URI a cached thumbnail is filed under, and which cached thumbnail
 * a lookup accepts. The fixture builds a cache in a temporary directory, stores PNGs under the MD5
 * of that URI with a URI and a time as text keys, then looks up one fixed path. The photo at that
 * path is never created: the lookup gets its path and modification time and has to judge by those
 * and the stored keys.
 */
#include "platform/images/FreedesktopThumbnails.h"

#include "support/TemporaryDirectory.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <unistd.h>

namespace corvane {
namespace {

using test::TemporaryDirectory;

TEST(FreedesktopThumbnailsTest, TheUriEscapesWhatAFileManagerEscapes)
{
    struct Case {
        QByteArray path;
        const char* uri;
    };
    const Case cases[] = {
        {"/home/bob/photo.jpg", "file:///home/bob/photo.jpg"},
        {"/home/bob/My Photo.jpg", "file:///home/bob/My%20Photo.jpg"},
        // Kept as they are: the sub-delimiters a path may hold.
        {"/a/!$&'()*+,-.:=@_~", "file:///a/!$&'()*+,-.:=@_~"},
        // Escaped: what would end or change the URI, and every byte past ASCII, as stored.
        {"/a/#?;%[]", "file:///a/%23%3F%3B%25%5B%5D"},
        {"/a/\xC3\xBC\xFF", "file:///a/%C3%BC%FF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(freedesktopThumbnailUri(c.path), QByteArray(c.uri)) << c.path.toStdString();
}

class FreedesktopCacheTest : public ::testing::Test {
protected:
    static constexpr qint64 modified = 1'700'000'000;

    QString cacheHome() const { return dir.filePath(QStringLiteral("cache")); }
    // Named after the MD5 of the URI, not of the path. The URI comes from the function under test,
    // so a change in escaping moves the written file and the lookup together; the test with
    // literal URIs is the one that notices it.
    QString thumbnailPath(const char* size) const
    {
        const QByteArray hash = QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex();
        return dir.filePath(QStringLiteral("cache/thumbnails/%1/%2.png").arg(QLatin1String(size), QLatin1String(hash)));
    }
    // A thumbnail of `width` pixels square with the keys a file manager writes. Qt's writer
    // takes keys holding ":" apart when they come through QImageWriter, so they ride on the image.
    void writeThumbnail(const char* size, int width, const QString& storedUri, const QString& storedTime) const
    {
        QImage image(width, width, QImage::Format_RGB32);
        image.fill(Qt::gray);
        image.setText(QStringLiteral("Thumb::URI"), storedUri);
        image.setText(QStringLiteral("Thumb::MTime"), storedTime);
        QDir().mkpath(QFileInfo(thumbnailPath(size)).path());
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_TRUE(image.save(thumbnailPath(size), "PNG"));
    }
    QImage lookUp(qint64 seconds = modified) const { return freedesktopCachedThumbnail(cacheHome(), path, seconds); }

    TemporaryDirectory dir;
    const QByteArray path = "/home/bob/Pictures/beach day.jpg";
    // Initialised from `path`, and `uriText` from this, so the three have to stay declared in this
    // order.
    const QByteArray uri = freedesktopThumbnailUri(path);
    const QString uriText = QString::fromUtf8(uri);
};

TEST_F(FreedesktopCacheTest, TakesTheLargeThumbnailFirstAndOnlyWhenItIsTheFilesOwnAndCurrent)
{
    struct Case {
        const char* label;
        QString largeUri, largeTime; // empty uri: no large thumbnail
        QString normalUri, normalTime; // empty uri: no normal thumbnail
        int expectedWidth; // 0: none
    };
    const QString now = QString::number(modified);
    const QString before = QString::number(modified - 60);
    const QString other = QStringLiteral("file:///home/bob/Pictures/other.jpg");
    const Case cases[] = {
        {"both current", uriText, now, uriText, now, 256},
        {"only normal", {}, {}, uriText, now, 128},
        {"large made before the last change", uriText, before, uriText, now, 128},
        {"large of another file", other, now, uriText, now, 128},
        {"time not a number", uriText, QStringLiteral("soon"), {}, {}, 0},
        {"both stale", uriText, before, uriText, before, 0},
        {"none", {}, {}, {}, {}, 0},
    };
    for (const Case& c : cases) {
        // Each case starts without the files of the one before: a large thumbnail left over would
        // answer for "only normal".
        QDir(cacheHome()).removeRecursively();
        if (!c.largeUri.isEmpty())
            writeThumbnail("large", 256, c.largeUri, c.largeTime);
        if (!c.normalUri.isEmpty())
            writeThumbnail("normal", 128, c.normalUri, c.normalTime);
        // The width tells which file answered: 256 for the large one, 128 for the normal one, 0
        // for a null image.
        EXPECT_EQ(lookUp().width(), c.expectedWidth) << c.label;
    }
}

TEST_F(FreedesktopCacheTest, ALinkOrANonPictureAtTheThumbnailsNameIsNoThumbnail)
{
    // A current thumbnail elsewhere, linked in: a link is never followed.
    writeThumbnail("normal", 128, uriText, QString::number(modified));
    const QString real = thumbnailPath("normal") + QStringLiteral(".real");
    ASSERT_TRUE(QFile::rename(thumbnailPath("normal"), real));
    ASSERT_EQ(::symlink(QFile::encodeName(real).constData(), QFile::encodeName(thumbnailPath("normal")).constData()),
              0);
    EXPECT_TRUE(lookUp().isNull());

    // The link goes first, so that the name then holds a plain file whose content is no picture.
    QFile::remove(thumbnailPath("normal"));
    dir.writeFile(QDir(dir.path()).relativeFilePath(thumbnailPath("normal")), "not a picture");
    EXPECT_TRUE(lookUp().isNull());
    EXPECT_TRUE(freedesktopCachedThumbnail(QString(), path, modified).isNull());
}

} // namespace
} // namespace corvane
