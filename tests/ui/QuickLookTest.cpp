/*
 * Tests file previews from the bottom up: reading a file into its preview content, the controller
 * that has this done in the background and keeps the newest result, and the panel window a QML
 * page opens through it. The reader is tested on real files, the controller with a fake reader
 * that can be held back, the panel with both page and files real. Loading is asynchronous, so the
 * content is looked at after isLoading() has turned false. The panel tests share their controller
 * before the page loads and withdraw it once the page is gone.
 */
#include "QmlPageTest.h"
#include "platform/concurrency/BackgroundPool.h"
#include "support/Gate.h"
#include "support/ImageFixtures.h"
#include "support/TemporaryDirectory.h"
#include "support/WaitUntil.h"
#include "ui/FilePreviewContent.h"
#include "ui/quick/LFImageView.h"
#include "ui/quick/LumenfoldQuickLookController.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <atomic>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {
namespace {

using Kind = FilePreviewContent::Kind;
using test::TemporaryDirectory;

// Gives a failed comparison a word to print. The switch has no default label, so a compiler can
// warn when a new kind is not handled here.
QString kindName(Kind kind)
{
    switch (kind) {
    case Kind::picture:
        return QStringLiteral("picture");
    case Kind::text:
        return QStringLiteral("text");
    case Kind::file:
        break;
    }
    return QStringLiteral("file");
}

// Sets a file's access time back two days, so a read that moved it would show.
void ageAccessTime(const QString& path)
{
    // The first entry is the access time, the second the modification time, which UTIME_OMIT
    // leaves alone. Two days matter on Linux mounts with relatime, where a read moves an access
    // time that is more than a day old but may leave a fresher one as it is.
    const timespec times[2] = {{::time(nullptr) - 2 * 24 * 3600, 0}, {0, UTIME_OMIT}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
}

QDateTime accessTimeOf(const QString& path)
{
    // A new QFileInfo for each call, since one that is kept may answer from its cache.
    return QFileInfo(path).fileTime(QFileDevice::FileAccessTime);
}

TEST(FilePreviewContentTest, ShowsAPictureTheStartOfATextOrTheFileItself)
{
    TemporaryDirectory dir;
    // 70,000 bytes of text whose 64 KiB limit falls inside a two-byte letter.
    const QByteArray longText = QByteArray(filePreviewTextByteLimit - 1, 'a') + "\xC3\xA9" + QByteArray(5000, 'b');
    const QByteArray noted = "plain words\nsecond line\n";
    test::writeImageFile(dir.filePath("wide.png"), test::colorQuadrants(3000, 1500), "png");
    dir.writeFile("notes.txt", longText);
    dir.writeFile("README", noted);
    dir.writeFile("report.md", "# Title\n");
    // The length is passed because the bytes hold a zero, at which a plain C string would end.
    // That zero is also what keeps the file from being shown as text.
    dir.writeFile("blob.bin", QByteArray("abc\0def", 7));
    dir.writeFile("noextension", QByteArray("\x01\x02\0\x03", 4));
    dir.writeFile("broken.png", "not really a picture");
    dir.makeDirectory("Bundle.app");
    // The relative target is resolved from the link's own folder, so the link does lead to a
    // readable text and is still shown as a file.
    ASSERT_EQ(::symlink("notes.txt", QFile::encodeName(dir.filePath("link.txt")).constData()), 0);

    struct Case {
        const char* name;
        Kind kind;
        const char* extension;
        // Empty where no size is reported: for the folder, the link and the missing file.
        std::optional<qint64> size;
        const char* problem;
    };
    // broken.png has a picture's extension but cannot be decoded. It falls back to a plain file,
    // not to text, and reports no problem.
    const Case cases[] = {
        {"wide.png", Kind::picture, "png", QFileInfo(dir.filePath("wide.png")).size(), ""},
        {"notes.txt", Kind::text, "txt", longText.size(), ""},
        // No extension: the bytes decide.
        {"README", Kind::text, "", noted.size(), ""},
        {"report.md", Kind::text, "md", 8, ""},
        {"blob.bin", Kind::file, "bin", 7, ""},
        {"noextension", Kind::file, "", 4, ""},
        {"broken.png", Kind::file, "png", 20, ""},
        // A folder or a link shows as itself: its icon and its name.
        {"Bundle.app", Kind::file, "app", std::nullopt, ""},
        {"link.txt", Kind::file, "txt", std::nullopt, ""},
        {"gone.pdf", Kind::file, "pdf", std::nullopt, "This file is no longer there."},
    };
    for (const Case& c : cases) {
        const FilePreviewContent content = readFilePreviewContent(dir.filePath(QString::fromLatin1(c.name)));
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kindName(content.kind), kindName(c.kind));
        EXPECT_EQ(content.name, QString::fromLatin1(c.name));
        EXPECT_EQ(content.fileExtension, QString::fromLatin1(c.extension));
        EXPECT_EQ(content.size, c.size);
        EXPECT_EQ(content.problem, QString::fromLatin1(c.problem));
    }

    // At most 2,048 pixels on the longer side.
    EXPECT_EQ(readFilePreviewContent(dir.filePath("wide.png")).picture.size(), QSize(2048, 1024));
    // The first 64 KiB, without the letter the limit cut in two.
    const QString text = readFilePreviewContent(dir.filePath("notes.txt")).text;
    // The letters fill the first 65,535 bytes and the two-byte letter takes the next two, so the
    // limit of 65,536 keeps one half of it. That half is dropped, not shown as a replacement
    // character.
    EXPECT_EQ(text, QString(filePreviewTextByteLimit - 1, QLatin1Char('a')));
    EXPECT_EQ(readFilePreviewContent(dir.filePath("README")).text, QString::fromLatin1(noted));
}

TEST(FilePreviewContentTest, ReadingLeavesTheAccessTimeAsItWas)
{
    TemporaryDirectory dir;
    test::writeImageFile(dir.filePath("photo.png"), test::colorQuadrants(64, 64), "png");
    dir.writeFile("notes.txt", "some text\n");
    for (const char* name : {"photo.png", "notes.txt"}) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        ASSERT_NO_FATAL_FAILURE(ageAccessTime(path));
        const QDateTime before = accessTimeOf(path);
        // Makes sure the bytes were really used: for a file shown by its icon alone, an unchanged
        // access time would prove little.
        EXPECT_NE(readFilePreviewContent(path).kind, Kind::file) << name;
        EXPECT_EQ(accessTimeOf(path), before) << name;
    }
}

// What the fake reader hands back for a path: a text naming it.
FilePreviewContent namedContent(const QString& path)
{
    FilePreviewContent content;
    content.kind = Kind::text;
    content.name = QFileInfo(path).fileName();
    content.text = QStringLiteral("contents of ") + content.name;
    content.size = 1200;
    return content;
}

TEST(QuickLookControllerTest, ASecondPreviewReplacesTheFirstEvenWhenTheFirstIsReadLast)
{
    // The gate and the counter come before the controller, whose reader refers to both, so they
    // outlive it. The counter is atomic because reads run on background threads.
    test::Gate firstRead;
    std::atomic<int> reads = 0;
    LumenfoldQuickLookController controller([&](const QString& path) {
        ++reads;
        if (path.endsWith(QLatin1String("first.txt")))
            firstRead.wait();
        return namedContent(path);
    });
    EXPECT_EQ(controller.numberOfPreviewItems(), 0);
    EXPECT_TRUE(controller.previewItem(0).isEmpty());

    const QUrl first = QUrl::fromLocalFile(QStringLiteral("/files/first.txt"));
    const QUrl second = QUrl::fromLocalFile(QStringLiteral("/files/second.txt"));
    controller.preview(first);
    EXPECT_TRUE(controller.isLoading());
    // The name is there while the read is still held at the gate, so it cannot come from the
    // reader's result.
    EXPECT_EQ(controller.name(), QStringLiteral("first.txt"));
    controller.preview(second);
    // Loading ends with the second file although the first read is still blocked: the flag follows
    // the newest request.
    ASSERT_TRUE(test::waitUntil([&] { return !controller.isLoading(); }));
    EXPECT_EQ(controller.text(), QStringLiteral("contents of second.txt"));

    // Set up after the second file has arrived, so a signal counted from here on could come from
    // the late first reading.
    QSignalSpy changes(&controller, &LumenfoldQuickLookController::contentChanged);
    firstRead.open();
    // The first file's late reading is handed back, and dropped.
    corvane::backgroundPool().waitForDone();
    // Waiting for the pool ends the work there; a result handed to this thread arrives when its
    // events are processed.
    QCoreApplication::processEvents();
    // Both reads did run, so the missing signal means a dropped result and not a read that never
    // happened.
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(controller.text(), QStringLiteral("contents of second.txt"));
    EXPECT_EQ(controller.previewURL(), second);
    EXPECT_EQ(controller.numberOfPreviewItems(), 1);
    EXPECT_EQ(controller.previewItem(0), second);
    // The index makes no difference once a file is chosen: 3 gives the same URL as 0, with a count
    // of 1.
    EXPECT_EQ(controller.previewItem(3), second);
    EXPECT_EQ(controller.sizeText(), QStringLiteral("1 KB"));
    // No engine asked for it: there is no window, only the chosen file.
    EXPECT_EQ(controller.panel(), nullptr);
    EXPECT_FALSE(controller.isShown());
}

class QuickLookPanelTest : public test::QmlPageTest {
protected:
    void SetUp() override { LumenfoldQuickLookController::setSharedInstance(&controller); }
    void TearDown() override
    {
        // The page goes first, while the controller it uses is still the shared one.
        QmlPageTest::TearDown();
        LumenfoldQuickLookController::setSharedInstance(nullptr);
    }

    // Previews a file by the page's own QML function, whose untyped parameter is passed as a
    // QVariant. It returns when the content is loaded and the panel is on screen. A failed
    // assertion leaves just this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void previewFromThePage(const QString& path)
    {
        QMetaObject::invokeMethod(window, "preview", Q_ARG(QVariant, QUrl::fromLocalFile(path)));
        ASSERT_TRUE(test::waitUntil([&] { return !controller.isLoading(); }));
        ASSERT_NE(controller.panel(), nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(controller.panel()));
        // The offscreen platform's own note on raising a window; nothing of the page's.
        warnings_.removeIf([](const QString& message) { return message.contains(QLatin1String("support raise()")); });
    }
    // The panel is a window with its own item tree, which the base fixture's item() does not
    // search.
    QQuickItem* inPanel(const char* name) const
    {
        return test::findVisualItem(controller.panel()->contentItem(), QString::fromLatin1(name));
    }
    void press(Qt::Key key)
    {
        QTest::keyClick(controller.panel(), key);
        QCoreApplication::processEvents();
    }

    TemporaryDirectory files;
    // With an empty reader the controller reads the real files.
    LumenfoldQuickLookController controller{LumenfoldQuickLookController::Reader()};
};

TEST_F(QuickLookPanelTest, ShowsEachKindOfFileAndOnlyTheLastOne)
{
    test::writeImageFile(files.filePath("photo.png"), test::colorQuadrants(400, 200), "png");
    files.writeFile("notes.txt", "first line\nsecond line\n");
    files.writeFile("data.bin", QByteArray(1500, '\0'));
    ASSERT_NO_FATAL_FAILURE(loadPage(QStringLiteral("QuickLookPage.qml"), {}, false));

    ASSERT_NO_FATAL_FAILURE(previewFromThePage(files.filePath("photo.png")));
    QQuickWindow* panel = controller.panel();
    EXPECT_EQ(panel->title(), QStringLiteral("photo.png"));
    auto* picture = qobject_cast<LFImageView*>(inPanel("previewPicture"));
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->isVisible());
    EXPECT_EQ(picture->image().size(), QSize(400, 200));
    // Fitted and centred: the top-left quadrant's red shows left of the middle, above it.
    const QImage shown = panel->grabWindow();
    const QRectF drawn = picture->mapRectToScene(picture->pictureRect());
    // A quarter of the way in is the middle of the top-left quadrant, far from the edges where
    // scaling could mix colours.
    const QPoint redPoint = (drawn.topLeft() + QPointF(drawn.width() / 4, drawn.height() / 4)).toPoint();
    // The grabbed image is in device pixels while the point is in window coordinates, hence the
    // factor.
    EXPECT_GT(qRed(shown.pixel(redPoint * shown.devicePixelRatio())), 200);
    EXPECT_LT(qGreen(shown.pixel(redPoint * shown.devicePixelRatio())), 60);
    EXPECT_FALSE(inPanel("previewText")->isVisible());
    EXPECT_FALSE(inPanel("previewFile")->isVisible());

    // A second file replaces the first in the same window.
    ASSERT_NO_FATAL_FAILURE(previewFromThePage(files.filePath("notes.txt")));
    EXPECT_EQ(controller.panel(), panel);
    EXPECT_EQ(controller.numberOfPreviewItems(), 1);
    // The pointer from the first preview is used again, so the picture item has to be hidden and
    // not destroyed.
    EXPECT_FALSE(picture->isVisible());
    EXPECT_TRUE(inPanel("previewText")->isVisible());
    EXPECT_EQ(inPanel("previewTextBody")->property("text").toString(), QStringLiteral("first line\nsecond line\n"));

    ASSERT_NO_FATAL_FAILURE(previewFromThePage(files.filePath("data.bin")));
    EXPECT_TRUE(inPanel("previewFile")->isVisible());
    EXPECT_EQ(inPanel("previewFileName")->property("text").toString(), QStringLiteral("data.bin"));
    // Sizes count in thousands and are rounded: 1,500 bytes gives 2 KB, while the fake reader's
    // 1,200 gives 1 KB.
    EXPECT_EQ(inPanel("previewFileSize")->property("text").toString(), QStringLiteral("2 KB"));
    EXPECT_FALSE(inPanel("previewFileProblem")->isVisible());
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(QuickLookPanelTest, EscapeOrSpaceClosesTheWindowAndTheNextPreviewOpensItAgain)
{
    files.writeFile("notes.txt", "text\n");
    ASSERT_NO_FATAL_FAILURE(loadPage(QStringLiteral("QuickLookPage.qml"), {}, false));
    // The second round previews the same file again, which shows that a closed panel reopens even
    // when the path has not changed.
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Space}) {
        ASSERT_NO_FATAL_FAILURE(previewFromThePage(files.filePath("notes.txt")));
        EXPECT_TRUE(controller.isShown());
        // Created after the panel has opened, so the one signal expected is that of the closing.
        QSignalSpy shown(&controller, &LumenfoldQuickLookController::isShownChanged);
        press(key);
        EXPECT_FALSE(controller.panel()->isVisible()) << key;
        EXPECT_FALSE(controller.isShown());
        EXPECT_EQ(shown.count(), 1);
    }
    // Other keys leave it open.
    ASSERT_NO_FATAL_FAILURE(previewFromThePage(files.filePath("notes.txt")));
    press(Qt::Key_A);
    EXPECT_TRUE(controller.isShown());
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(QuickLookPanelTest, AFileThatIsGoneSaysSoUnderItsName)
{
    ASSERT_NO_FATAL_FAILURE(loadPage(QStringLiteral("QuickLookPage.qml"), {}, false));
    // This file is never written. Loading still ends and the panel still opens, with the problem
    // text where the size would be.
    ASSERT_NO_FATAL_FAILURE(previewFromThePage(files.filePath("vanished.pdf")));
    EXPECT_TRUE(inPanel("previewFile")->isVisible());
    EXPECT_EQ(inPanel("previewFileName")->property("text").toString(), QStringLiteral("vanished.pdf"));
    EXPECT_FALSE(inPanel("previewFileSize")->isVisible());
    EXPECT_EQ(inPanel("previewFileProblem")->property("text").toString(),
              QStringLiteral("This file is no longer there."));
}

} // namespace
} // namespace corvane
