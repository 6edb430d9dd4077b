/*
 * Installs a private theme and motion object as the shared instances, then lets a test load QML
 * text into a real, exposed window and act on it by object name. Call `load` before `item` or
 * `click`, because both go through the window it finds. The page, its engine and the warnings are
 * renewed by each load, while the defaults, theme and clock last for the whole test.
 */
#pragma once

#include "platform/foundation/UserDefaults.h"
#include "support/FakeColorScheme.h"
#include "support/ManualScheduler.h"
#include "support/QmlWarningCapture.h"
#include "support/QuickItemSearch.h"
#include "support/TemporaryDirectory.h"
#include "ui/quick/LFMotion.h"
#include "ui/quick/LFTheme.h"

#include <QAccessible>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace corvane::test {

// Loads a page of settings rows (a Window whose `defaults` is required) over user defaults,
// a desktop colour scheme, a desk-flip clock and a theme of the test's own, collecting every
// QML warning on the way.
class SettingsPageTest : public ::testing::Test {
protected:
    SettingsPageTest()
    {
        LFTheme::setSharedInstance(&theme);
        LFMotion::setSharedInstance(&motion);
        QAccessible::setActive(true);
    }

    // The page goes before its engine, and both go before the shared pointers are cleared.
    // Clearing happens here because `theme` and `motion` are destroyed right after this body.
    ~SettingsPageTest() override
    {
        QAccessible::setActive(false);
        root.reset();
        engine.reset();
        LFMotion::setSharedInstance(nullptr);
        LFTheme::setSharedInstance(nullptr);
    }

    // `extra`: further initial properties of the page.
    void load(const char* page, const QVariantMap& extra = {})
    {
        // Objects of the old page must be gone before the assignment below destroys the engine
        // they live in.
        root.reset();
        engine = std::make_unique<QQmlEngine>();
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        warnings.clear();
        warnings.watch(*engine);
        QQmlComponent component(engine.get());
        component.setData(page, QUrl(QStringLiteral("file:///settingsPage.qml")));
        QVariantMap properties = extra;
        // Inserted after the extras, so this value wins over a `defaults` entry among them.
        properties.insert(QStringLiteral("defaults"), QVariant::fromValue(&defaults));
        root.reset(component.createWithInitialProperties(properties));
        // A failed assertion leaves only this function, so callers check `HasFatalFailure()`
        // before touching the page.
        ASSERT_NE(root, nullptr) << component.errorString().toStdString() << warnings.text();
        window = qobject_cast<QQuickWindow*>(root.get());
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }

    QQuickItem* item(const QString& name) const { return findVisualItem(window->contentItem(), name); }

    // Scene coordinates are what the window's mouse events expect. A 36 by 22 item at scene
    // position (100, 50) gives (118, 61).
    QPoint centreOf(const QQuickItem* target) const
    {
        return target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
    }

    void click(const QString& name)
    {
        QQuickItem* target = item(name);
        ASSERT_NE(target, nullptr) << name.toStdString();
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(target));
    }

    // What assistive technology reads of an item.
    static QString spoken(QQuickItem* target, QAccessible::Text text)
    {
        QAccessibleInterface* element = QAccessible::queryAccessibleInterface(target);
        // An item without an accessible interface reads as an empty string, so a comparison fails
        // instead of crashing.
        return element ? element->text(text) : QString();
    }
    static QAccessible::State accessibleState(QQuickItem* target)
    {
        QAccessibleInterface* element = QAccessible::queryAccessibleInterface(target);
        return element ? element->state() : QAccessible::State();
    }

    TemporaryDirectory dir;
    UserDefaults defaults{dir.filePath(QStringLiteral("defaults.plist"))};
    FakeColorScheme scheme;
    ManualScheduler clock;
    // Takes the defaults, scheme and clock declared above, so it has to follow them.
    LFTheme theme{defaults, &scheme, clock.scheduler()};
    LFMotion motion{nullptr, nullptr};
    QmlWarningCapture warnings;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QObject> root;
    // Borrowed from `root`, which owns the window.
    QQuickWindow* window = nullptr;
};

} // namespace corvane::test
