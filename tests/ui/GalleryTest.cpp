#include "platform/foundation/UserDefaults.h"
#include "support/TemporaryDirectory.h"
#include "ui/quick/LFTheme.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include "support/QmlWarningCapture.h"

#include <gtest/gtest.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(Corvane_UIPlugin)

using namespace corvane;

namespace {

QByteArray smallPng()
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(QColor(0x2F, 0x8C, 0xC8));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Loads the gallery page over a theme of its own, collecting every warning on the way.
class GalleryTest : public ::testing::Test {
protected:
    test::QmlWarningCapture warnings_;

    void SetUp() override
    {
        warnings_.clear();
        LFTheme::setSharedInstance(&theme);

        dir.writeFile("Sketchpad.app/Contents/Info.plist",
                      "<plist version=\"1.0\"><dict><key>CFBundleIdentifier</key><string>com.example.sketchpad</string>"
                      "<key>CFBundleIconFile</key><string>AppIcon.png</string></dict></plist>");
        dir.writeFile("Sketchpad.app/Contents/Resources/AppIcon.png", smallPng());

        engine = std::make_unique<QQmlApplicationEngine>();
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        warnings_.watch(*engine);
        engine->setInitialProperties({{"bundleUrl", QUrl::fromLocalFile(dir.filePath("Sketchpad.app"))}});
        engine->load(QUrl::fromLocalFile(QStringLiteral(CORVANE_UI_TEST_DIR "/GalleryPage.qml")));
        ASSERT_EQ(engine->rootObjects().size(), 1) << warnings_.text();
        window = qobject_cast<QQuickWindow*>(engine->rootObjects().first());
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }

    void TearDown() override
    {
        engine.reset();
        LFTheme::setSharedInstance(nullptr);
    }

    template <typename T = QQuickItem>
    T* item(const char* name) const
    {
        return window->findChild<T*>(QString::fromLatin1(name));
    }

    void click(QQuickItem* target)
    {
        ASSERT_NE(target, nullptr);
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
        QCoreApplication::processEvents();
    }

    QImage render(const QString& appearance)
    {
        defaults.setValue("appearance", appearance);
        QCoreApplication::processEvents();
        return window->grabWindow();
    }

    test::TemporaryDirectory dir;
    UserDefaults defaults{dir.filePath("defaults.plist")};
    LFTheme theme{defaults, nullptr};
    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow* window = nullptr;
};

} // namespace

TEST_F(GalleryTest, RendersInLightAndDarkWithoutWarnings)
{
    struct Case {
        const char* appearance;
        QRgb window;
    };
    const Case cases[] = {{"light", 0xF7F7F5}, {"dark", 0x0F0F11}};
    for (const Case& c : cases) {
        const QImage image = render(QString::fromLatin1(c.appearance));
        ASSERT_FALSE(image.isNull()) << c.appearance;
        EXPECT_EQ(image.pixel(image.width() - 2, image.height() - 2) & 0xFFFFFF, c.window) << c.appearance;
        // Kept for a person to look at; the test never depends on it being written.
        image.save(QDir::temp().filePath(QStringLiteral("corvane-gallery-%1.png").arg(QLatin1String(c.appearance))));
    }
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(GalleryTest, StartOverAsksOnlyWhenSomethingIsTicked)
{
    click(item("startOverNothingTicked"));
    EXPECT_EQ(window->property("startOverActions").toInt(), 1);
    EXPECT_FALSE(item<QObject>("startOverAlert")->property("opened").toBool());

    click(item("startOverTicked"));
    QObject* alert = item("startOverTicked")->findChild<QObject*>(QStringLiteral("startOverAlert"));
    ASSERT_NE(alert, nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(alert->property("opened").toBool(), 2000);
    EXPECT_EQ(alert->property("message").toString(),
              QStringLiteral("The 2 items you ticked will be unticked and these results cleared. Nothing is deleted."));
    EXPECT_EQ(window->property("startOverActions").toInt(), 1);

    // Each start-over button has its alert; only the open one's buttons are visible.
    QQuickItem* keep = nullptr;
    for (QQuickItem* candidate : window->findChildren<QQuickItem*>(QStringLiteral("alertCancel"))) {
        if (candidate->isVisible())
            keep = candidate;
    }
    click(keep);
    QTRY_VERIFY_WITH_TIMEOUT(!alert->property("opened").toBool(), 2000);
    EXPECT_EQ(window->property("startOverActions").toInt(), 1);
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(GalleryTest, FileIconTagShowsFromFortyPoints)
{
    struct Case {
        const char* icon;
        bool tagShown;
    };
    const Case cases[] = {{"icon40", true}, {"icon39", false}};
    for (const Case& c : cases) {
        QQuickItem* icon = item(c.icon);
        ASSERT_NE(icon, nullptr) << c.icon;
        QQuickItem* tag = icon->findChild<QQuickItem*>(QStringLiteral("extensionTag"));
        ASSERT_NE(tag, nullptr) << c.icon;
        EXPECT_EQ(tag->isVisible(), c.tagShown) << c.icon;
    }
}

TEST_F(GalleryTest, ControlsFollowTheirInputs)
{
    // A selection that matches no option shows no highlight.
    QQuickItem* noMatch = item("segmentsNoMatch");
    ASSERT_NE(noMatch, nullptr);
    EXPECT_FALSE(noMatch->findChild<QQuickItem*>(QStringLiteral("segmentHighlight"))->isVisible());
    EXPECT_TRUE(item("segments")->findChild<QQuickItem*>(QStringLiteral("segmentHighlight"))->isVisible());

    struct Case {
        const char* view;
        const char* status;
    };
    const Case cases[] = {{"progressIndeterminate", "0 items"}, {"progressFull", "100%"}};
    for (const Case& c : cases) {
        QQuickItem* status = item(c.view)->findChild<QQuickItem*>(QStringLiteral("progressStatus"));
        ASSERT_NE(status, nullptr) << c.view;
        EXPECT_EQ(status->property("text").toString(), QString::fromLatin1(c.status)) << c.view;
    }

    // Each click on "Try Again" asks again.
    QQuickItem* tryAgain = item("errorState")->findChild<QQuickItem*>(QStringLiteral("tryAgain"));
    click(tryAgain);
    click(tryAgain);
    EXPECT_EQ(window->property("retries").toInt(), 2);

    // A bundle with an icon shows it; without a URL the drawn symbol shows.
    QQuickItem* bundleIcon = item("appIconBundle")->findChild<QQuickItem*>(QStringLiteral("bundleIcon"));
    QTRY_VERIFY_WITH_TIMEOUT(bundleIcon->isVisible(), 2000);
    EXPECT_TRUE(item("appIconDrawn")->findChild<QQuickItem*>(QStringLiteral("drawnIcon"))->isVisible());
}

TEST_F(GalleryTest, SearchFieldClearButtonComesAndGoes)
{
    QQuickItem* search = item("search");
    ASSERT_NE(search, nullptr);
    QQuickItem* clear = search->findChild<QQuickItem*>(QStringLiteral("clearSearch"));
    ASSERT_NE(clear, nullptr);
    EXPECT_FALSE(clear->isVisible());
    search->setProperty("text", QStringLiteral("c"));
    EXPECT_TRUE(clear->isVisible());
    click(clear);
    EXPECT_EQ(search->property("text").toString(), QString());
    EXPECT_FALSE(clear->isVisible());
}
