#pragma once

#include "platform/foundation/UserDefaults.h"
#include "support/QmlWarningCapture.h"
#include "support/QuickItemSearch.h"
#include "support/TemporaryDirectory.h"
#include "ui/quick/LFMotion.h"
#include "ui/quick/LFTheme.h"

#include <QDir>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQmlIncubationController>
#include <QQuickItem>
#include <QQuickWindow>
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
        engine.reset();
        LFMotion::setSharedInstance(nullptr);
        LFTheme::setSharedInstance(nullptr);
    }

    void loadPage(const QString& fileName, const QVariantMap& initialProperties, bool reduceMotion)
    {
        engine.reset();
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
