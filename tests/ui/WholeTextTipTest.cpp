/*
 * Checks when a text element makes a tip item and when that tip is enabled. Each case builds the
 * element from inline QML at one width, sets a second width, lets pending events run and then
 * looks the tip up by its object name. The theme and motion objects are installed as shared
 * instances before the first engine is made, and both are cleared while the objects still exist.
 */
#include "platform/foundation/UserDefaults.h"
#include "support/TemporaryDirectory.h"
#include "ui/quick/LFMotion.h"
#include "ui/quick/LFTheme.h"

#include <QCoreApplication>
#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace corvane {
namespace {

struct TipCase {
    const char* name;
    qreal width;
    qreal widthAfter;
    // A tip stays once it is made, so a text that was cut and then fits has true here and false in
    // tipEnabled.
    bool tipMade;
    bool tipEnabled;
};

// A text that is cut short offers its whole text under the pointer; one that fits makes no
// tip at all, and one that grows to fit stops offering it.
TEST(WholeTextTipTest, ATextMakesItsTipOnlyOnceCutShortAndOffersItWhileCut)
{
    test::TemporaryDirectory folder;
    UserDefaults defaults(QDir(folder.path()).filePath(QStringLiteral("defaults.plist")));
    LFTheme theme(defaults, nullptr);
    LFMotion motion{nullptr, nullptr};
    LFTheme::setSharedInstance(&theme);
    LFMotion::setSharedInstance(&motion);
    const TipCase cases[] = {
        {"fits", 600, 600, false, false},
        {"cut short", 40, 40, true, true},
        {"cut short, then wide enough", 40, 600, true, false},
        {"fits, then cut short", 600, 40, true, true},
    };
    for (const TipCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the component and the created object, so it is destroyed after both.
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        component.setData(QByteArrayLiteral("import QtQuick\nimport Corvane.UI\n"
                                            "LFText { text: \"A name long enough to be cut short\"; "
                                            "elide: Text.ElideRight }\n"),
                          QUrl::fromLocalFile(QDir(folder.path()).filePath(QStringLiteral("Text.qml"))));
        // The width is given during creation, so the text does not finish loading at some other
        // width, where it might make a tip that the first case forbids.
        std::unique_ptr<QObject> made(component.createWithInitialProperties({{QStringLiteral("width"), c.width}}));
        ASSERT_NE(made, nullptr) << qPrintable(component.errorString());
        made->setProperty("width", c.widthAfter);
        QCoreApplication::processEvents();
        auto* const tip = made->findChild<QQuickItem*>(QStringLiteral("wholeTextTip"));
        EXPECT_EQ(tip != nullptr, c.tipMade);
        if (tip != nullptr) {
            EXPECT_EQ(tip->isEnabled(), c.tipEnabled);
            EXPECT_EQ(tip->property("target").value<QObject*>(), made.get());
        }
    }
    LFMotion::setSharedInstance(nullptr);
    LFTheme::setSharedInstance(nullptr);
}

} // namespace
} // namespace corvane
