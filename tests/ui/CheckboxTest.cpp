#include "platform/foundation/UserDefaults.h"
#include "support/TemporaryDirectory.h"
#include "ui/quick/LFMotion.h"
#include "ui/quick/LFTheme.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace corvane {
namespace {

struct MarkCase {
    const char* name;
    const char* madeAs;
    bool tickedAfter;
    bool markMade;
    // The mark's opacity straight after: 1 shown, 0 fading in from nothing.
    double opacity;
};

// The tick mark of a box: a box made unticked makes none until it is ticked, when its mark
// fades in as the fill does; a box made ticked shows its mark at once.
TEST(CheckboxTest, ABoxMakesItsMarkWhenFirstTickedAndFadesItInFromATick)
{
    test::TemporaryDirectory folder;
    UserDefaults defaults(QDir(folder.path()).filePath(QStringLiteral("defaults.plist")));
    LFTheme theme(defaults, nullptr);
    LFMotion motion{nullptr, nullptr};
    LFTheme::setSharedInstance(&theme);
    LFMotion::setSharedInstance(&motion);
    const MarkCase cases[] = {
        {"made unticked", "LFCheckbox.Off", false, false, 0},
        {"made mixed", "LFCheckbox.Mixed", false, false, 0},
        {"made unticked, then ticked", "LFCheckbox.Off", true, true, 0},
        {"made mixed, then ticked", "LFCheckbox.Mixed", true, true, 0},
        {"made ticked", "LFCheckbox.On", false, true, 1},
    };
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(c.name);
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        component.setData(QStringLiteral("import QtQuick\nimport Corvane.UI\nLFCheckbox { checkState: %1 }\n")
                              .arg(QLatin1String(c.madeAs))
                              .toUtf8(),
                          QUrl::fromLocalFile(QDir(folder.path()).filePath(QStringLiteral("Box.qml"))));
        std::unique_ptr<QObject> box(component.create());
        ASSERT_NE(box, nullptr) << qPrintable(component.errorString());
        if (c.tickedAfter)
            box->setProperty("checkState", 1);
        auto* const mark = box->findChild<QQuickItem*>(QStringLiteral("checkmark"));
        ASSERT_EQ(mark != nullptr, c.markMade);
        if (mark != nullptr) {
            EXPECT_DOUBLE_EQ(mark->opacity(), c.opacity);
        }
    }
    LFMotion::setSharedInstance(nullptr);
    LFTheme::setSharedInstance(nullptr);
}

} // namespace
} // namespace corvane
