#pragma once

#include "platform/foundation/UserDefaults.h"
#include "support/QmlWarningCapture.h"
#include "support/QuickItemSearch.h"
#include "support/TemporaryDirectory.h"
#include "ui/quick/LFMotion.h"
#include "ui/quick/LFTheme.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QQmlApplicationEngine>
#include <QQmlIncubationController>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace corvane::test {

// Loads a test page (a Window) from this folder over a theme and a motion switch of its
// own, collecting every warning on the way.
class QmlPageTest : public ::testing::Test {
protected:
    QmlWarningCapture warnings_;

    void TearDown() override
    {
        unloadPage();
        LFMotion::setSharedInstance(nullptr);
        LFTheme::setSharedInstance(nullptr);
    }

    // What the page let go of and has not freed yet (a phase page fading out, with the motion
    // it runs) goes before the page: freed after it, its motion would first write to items gone.
    void unloadPage()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        engine.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void loadPage(const QString& fileName, const QVariantMap& initialProperties, bool reduceMotion)
    {
        unloadPage();
        warnings_.clear();
        LFTheme::setSharedInstance(&theme);
        motion.setReduceMotion(reduceMotion);
        LFMotion::setSharedInstance(&motion);

        engine = std::make_unique<QQmlApplicationEngine>();
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        // Else the window's own, which builds in the background whenever there is time.
        if (incubation)
            engine->setIncubationController(incubation);
        warnings_.watch(*engine);
        engine->setInitialProperties(initialProperties);
        engine->load(QUrl::fromLocalFile(QStringLiteral(CORVANE_UI_TEST_DIR "/") + fileName));
        ASSERT_EQ(engine->rootObjects().size(), 1) << warnings_.text();
        window = qobject_cast<QQuickWindow*>(engine->rootObjects().first());
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }

    struct PageCase {
        QVariantMap properties;
        QString label;
    };

    // Loads the page in each case, in the light and the dark look, with motion and with it
    // reduced; settle moves time on; then no QML warning may have come. Each picture is kept
    // as "<prefix>-<label>-<look>-<motion>.png" in the temporary folder for a person to look
    // at; the test never depends on it being written.
    void loadInEveryLook(const QString& fileName, const QList<PageCase>& cases, const QString& prefix,
                         const std::function<void()>& settle)
    {
        for (bool reduced : {false, true}) {
            for (const PageCase& shown : cases) {
                for (const char* appearance : {"light", "dark"}) {
                    defaults.setValue("appearance", QString::fromLatin1(appearance));
                    loadPage(fileName, shown.properties, reduced);
                    if (HasFatalFailure())
                        return;
                    settle();
                    const QImage image = window->grabWindow();
                    ASSERT_FALSE(image.isNull());
                    const QString motion = reduced ? QStringLiteral("reduced") : QStringLiteral("motion");
                    image.save(QDir::temp().filePath(
                        QStringLiteral("%1-%2-%3-%4.png").arg(prefix, shown.label, QLatin1String(appearance), motion)));
                    EXPECT_TRUE(warnings_.isEmpty()) << shown.label.toStdString() << " " << appearance << " "
                                                     << motion.toStdString() << ": " << warnings_.text();
                }
            }
        }
    }

    // Presses Tab (Shift+Tab when `backwards`) until `target` has the focus, at most `limit` times;
    // false when Tab never reached it.
    bool tabTo(QQuickItem* target, int limit = 80, bool backwards = false)
    {
        for (int n = 0; target && n < limit; ++n) {
            QTest::keyClick(window, Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
            // What the focus change sets off runs once the event loop comes round.
            QCoreApplication::processEvents();
            if (target->hasActiveFocus())
                return true;
        }
        return false;
    }
    // Whether the keyboard's outline of `control` (drawn inside it) shows.
    static bool keyboardOutlined(QQuickItem* control)
    {
        QQuickItem* ring = findVisualItem(control, QStringLiteral("focusRing"));
        return ring && ring->isVisible();
    }

    // The window as it was last painted on screen, frame by frame as the renderer updates only
    // what changed; grabWindow() paints it all anew.
    QImage paintedOnScreen()
    {
        QSignalSpy painted(window, &QQuickWindow::frameSwapped);
        window->update();
        if (!painted.wait(2000))
            return {};
        return window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }

    // How many pixels the screen, painted frame by frame as things changed, shows otherwise than
    // a picture of the window painted whole now: what a page left drawn from before a change, or
    // has not drawn yet, until some input made it paint again.
    int stalePixels()
    {
        const QImage shown = paintedOnScreen();
        const QImage whole = window->grabWindow().convertToFormat(QImage::Format_RGB32);
        if (shown.isNull() || shown.size() != whole.size())
            return -1;
        int stale = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                if (shown.pixel(x, y) != whole.pixel(x, y))
                    ++stale;
            }
        }
        return stale;
    }

    // How many pixels of `area` the screen shows pure black: where a list or grid drawn into a
    // layer of its own paints nothing, a layer without an alpha channel shows black.
    int blackPixelsOnScreen(QQuickItem* area)
    {
        const QImage shown = paintedOnScreen();
        if (shown.isNull())
            return -1;
        const qreal scale = shown.devicePixelRatio();
        const QRectF rect = area->mapRectToScene(QRectF(0, 0, area->width(), area->height()));
        const QRect pixels =
            QRectF(rect.topLeft() * scale, rect.bottomRight() * scale).toAlignedRect().intersected(shown.rect());
        int black = 0;
        for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
            for (int x = pixels.left(); x <= pixels.right(); ++x)
                black += qRed(shown.pixel(x, y)) + qGreen(shown.pixel(x, y)) + qBlue(shown.pixel(x, y)) == 0 ? 1 : 0;
        }
        return black;
    }

    // How many pixels outside `viewport` the screen shows otherwise than a picture of the window
    // without `content`: whatever a list or a scrolled column painted past its own clip. The
    // pixels along the viewport's edge, which its last row may touch, are not counted.
    int pixelsDrawnOutside(QQuickItem* viewport, QQuickItem* content)
    {
        const QImage shown = paintedOnScreen();
        const qreal opacity = content->opacity();
        content->setOpacity(0);
        const QImage hidden = window->grabWindow().convertToFormat(QImage::Format_RGB32);
        content->setOpacity(opacity);
        if (shown.isNull() || shown.size() != hidden.size())
            return -1;
        const qreal scale = hidden.devicePixelRatio();
        const QRectF area = viewport->mapRectToScene(QRectF(0, 0, viewport->width(), viewport->height()));
        const QRect kept =
            QRectF(area.topLeft() * scale, area.bottomRight() * scale).toAlignedRect().adjusted(-1, -1, 1, 1);
        int drawn = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                if (!kept.contains(x, y) && shown.pixel(x, y) != hidden.pixel(x, y))
                    ++drawn;
            }
        }
        return drawn;
    }

    // The most pixels a list or scrolled column draws past its clip, looked at every `step`
    // points from the top of its scroll to the end, and at the end itself; -1 when it does not
    // scroll at all.
    int pixelsDrawnOutsideWhileScrolling(QQuickItem* flickable, qreal step = 7)
    {
        auto* content = qvariant_cast<QQuickItem*>(flickable->property("contentItem"));
        const qreal first = flickable->property("originY").toReal() - flickable->property("topMargin").toReal();
        const qreal last = flickable->property("originY").toReal() + flickable->property("contentHeight").toReal()
            + flickable->property("bottomMargin").toReal() - flickable->height();
        if (!content || last <= first)
            return -1;
        int most = 0;
        for (qreal y = first;; y = qMin(last, y + step)) {
            flickable->setProperty("contentY", y);
            QCoreApplication::processEvents();
            most = qMax(most, pixelsDrawnOutside(flickable, content));
            if (y >= last)
                break;
        }
        return most;
    }

    // Searches the visual tree: items a Repeater makes have no object parent to find them by.
    QQuickItem* item(const char* name) const
    {
        return findVisualItem(window->contentItem(), QString::fromLatin1(name));
    }

    TemporaryDirectory dir;
    UserDefaults defaults{dir.filePath("defaults.plist")};
    LFTheme theme{defaults, nullptr};
    LFMotion motion{nullptr, nullptr};
    // What builds the page's objects in the background, when the test keeps it.
    QQmlIncubationController* incubation = nullptr;
    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow* window = nullptr;
};

} // namespace corvane::test
