/*
 * Tests the fuzzle app icon settings first as a bare model and then as a QML page. Both tests keep
 * their settings in a property list inside a temporary directory, and that store is the shared
 * state: the test writes to it to stand for changes from elsewhere and reads it to see what the
 * model or a click stored. The view test follows one sequence, in which the grid is absent,
 * appears when the switch is clicked, takes a pick and goes away again. Its steps depend on each
 * other and can't be reordered.
 */
#include "FuzzleAppIconSettingsModel.h"

#include "platform/foundation/UserDefaults.h"
#include "support/QmlWarningCapture.h"
#include "support/QuickItemSearch.h"
#include "support/TemporaryDirectory.h"
#include "support/TestConstants.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// The QML plug-ins are imported once for the executable, in SettingsRowTest.cpp.

namespace corvane {
namespace {

// Inline page with a fixed size, large enough for the switch and the whole grid to be clicked
// without scrolling.
const char* const fuzzleAppIconPage = R"(
import QtQuick
import Corvane.Settings
Window {
    id: window
    required property QtObject defaults
    width: 540; height: 600; visible: true
    FuzzleAppIconSettings { objectName: "settings"; width: 400; defaults: window.defaults }
}
)";

// The order counts: it is compared with the order of the model's looks and with the order of the
// texts in the grid.
const QStringList kLookTitles = {QStringLiteral("Tinted"), QStringLiteral("Flat"),    QStringLiteral("Two-tone"),
                                 QStringLiteral("Glass"),  QStringLiteral("Sticker"), QStringLiteral("Halo"),
                                 QStringLiteral("Fluted"), QStringLiteral("Hologram")};

TEST(FuzzleAppIconSettingsModel, ReadsAndStoresTheMascotIconSettings)
{
    test::TemporaryDirectory dir;
    UserDefaults defaults(dir.filePath(QStringLiteral("defaults.plist")));
    FuzzleAppIconSettingsModel model;
    // The store is declared before the model, so it is destroyed after it and outlives the pointer
    // handed over here.
    model.setDefaults(&defaults);

    // Nothing stored, or texts that name nothing, read as the defaults.
    EXPECT_FALSE(model.matchFuzzle());
    EXPECT_EQ(model.look(), QStringLiteral("tinted"));
    EXPECT_EQ(model.fuzzle(), FuzzleStyle::Coral);
    // "Halo" is a title while the stored name is "halo", and "Mint" names no style here. Matching
    // is exact, so both read as the defaults instead of raising an error.
    defaults.setValue(QStringLiteral("appIcon.style"), QStringLiteral("Halo"));
    defaults.setValue(QStringLiteral("sidebar.fuzzleStyle"), QStringLiteral("Mint"));
    EXPECT_EQ(model.look(), QStringLiteral("tinted"));
    EXPECT_EQ(model.fuzzle(), FuzzleStyle::Coral);

    // The spies start only now, so the rejected texts above don't add to the counts.
    QSignalSpy lookChanged(&model, &FuzzleAppIconSettingsModel::lookChanged);
    QSignalSpy fuzzleChanged(&model, &FuzzleAppIconSettingsModel::fuzzleChanged);
    QSignalSpy matchChanged(&model, &FuzzleAppIconSettingsModel::matchFuzzleChanged);
    // The write goes to the store and not through the model, which shows that the model listens
    // for outside changes and signals once for each.
    defaults.setValue(QStringLiteral("sidebar.fuzzleStyle"), QStringLiteral("midnight"));
    EXPECT_EQ(model.fuzzle(), FuzzleStyle::Midnight);
    EXPECT_EQ(fuzzleChanged.size(), 1);

    model.setMatchFuzzle(true);
    EXPECT_EQ(defaults.boolValue(QStringLiteral("appIcon.matchFuzzle")), true);
    // The model both writes the key and hears the store change; that must still add up to a single
    // signal.
    EXPECT_EQ(matchChanged.size(), 1);

    model.selectLook(QStringLiteral("twoTone"));
    EXPECT_EQ(defaults.stringValue(QStringLiteral("appIcon.style")), QStringLiteral("twoTone"));
    EXPECT_EQ(model.look(), QStringLiteral("twoTone"));
    EXPECT_EQ(lookChanged.size(), 1);
    // A text that names no look is not stored.
    model.selectLook(QStringLiteral("Glass"));
    EXPECT_EQ(defaults.stringValue(QStringLiteral("appIcon.style")), QStringLiteral("twoTone"));

    QStringList titles;
    // Titles are gathered by walking looks(), so one comparison checks both the order and the
    // naming.
    for (const QString& look : model.looks())
        titles.append(model.title(look));
    EXPECT_EQ(titles, kLookTitles);
    // Even a trailing space makes the name unknown, and an unknown name gives an empty title.
    EXPECT_EQ(model.title(QStringLiteral("glass ")), QString());
}

TEST(FuzzleAppIconSettingsView, TheGridFollowsTheSwitchAndATileStoresOnlyItsLook)
{
    test::TemporaryDirectory dir;
    UserDefaults defaults(dir.filePath(QStringLiteral("defaults.plist")));
    defaults.setValue(QStringLiteral("sidebar.fuzzleStyle"), QStringLiteral("sky"));
    QQmlEngine engine;
    // The import path has to be set before setData, because the component resolves its imports
    // while compiling the page.
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    test::QmlWarningCapture warnings;
    // Watching starts before the page is compiled, so warnings from loading are captured along
    // with later ones.
    warnings.watch(engine);
    QQmlComponent component(&engine);
    component.setData(fuzzleAppIconPage, QUrl(QStringLiteral("file:///fuzzleAppIcon.qml")));
    ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
    // A required property must have its value at creation; setting it afterwards would be too
    // late. The root is declared after the engine and the defaults, so it is destroyed before
    // them.
    std::unique_ptr<QObject> root(component.createWithInitialProperties(
        {{QStringLiteral("defaults"), QVariant::fromValue<QObject*>(&defaults)}}));
    ASSERT_NE(root, nullptr) << component.errorString().toStdString();
    auto* window = qobject_cast<QQuickWindow*>(root.get());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

    // Looks the tile up afresh on each call, because tiles exist only while the grid does; a kept
    // pointer would go stale.
    const auto tile = [&](const char* look) {
        return test::findVisualItem(window->contentItem(), QStringLiteral("fuzzleLookTile-") + QLatin1String(look));
    };
    // Off: no grid at all.
    EXPECT_EQ(tile("tinted"), nullptr);
    EXPECT_FALSE(test::visibleTexts(window->contentItem()).contains(QStringLiteral("Halo")));

    QQuickItem* toggle = test::findVisualItem(window->contentItem(), QStringLiteral("matchFuzzleSwitch"));
    ASSERT_NE(toggle, nullptr);
    // The point lies in the switch's own coordinates and is mapped to the scene, since mouseClick
    // expects window coordinates.
    QTest::mouseClick(window, Qt::LeftButton, {}, toggle->mapToScene(QPointF(18, 11)).toPoint());
    EXPECT_EQ(defaults.boolValue(QStringLiteral("appIcon.matchFuzzle")), true);
    // An assertion rather than an expectation, since the steps below need the grid's tiles to
    // exist.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tile("hologram") != nullptr; }, test::waitMs));

    // The eight looks in order, Tinted selected by default.
    QStringList shown;
    // The page shows other texts too; keeping only known titles leaves the grid's labels in the
    // order they are found.
    for (const QString& title : test::visibleTexts(window->contentItem())) {
        if (kLookTitles.contains(title))
            shown.append(title);
    }
    EXPECT_EQ(shown, kLookTitles);

    // Taken after the switch was clicked, so the match key is already in it. The style key is not,
    // which means that removing that one key from the later list must give this list back exactly.
    const QStringList keysBefore = defaults.keys();
    QQuickItem* halo = tile("halo");
    // The click lands on the tile once the grid has come in all the way.
    QQuickItem* settings = test::findVisualItem(window->contentItem(), QStringLiteral("settings"));
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return settings->property("shown").toReal() == 1; }, test::waitMs));
    QTest::mouseClick(window, Qt::LeftButton, {}, halo->mapToScene(QPointF(38, 30)).toPoint());

    EXPECT_EQ(defaults.stringValue(QStringLiteral("appIcon.style")), QStringLiteral("halo"));
    QStringList keysAfter = defaults.keys();
    keysAfter.removeOne(QStringLiteral("appIcon.style"));
    EXPECT_EQ(keysAfter, keysBefore);
    EXPECT_EQ(defaults.boolValue(QStringLiteral("appIcon.matchFuzzle")), true);
    EXPECT_EQ(defaults.stringValue(QStringLiteral("sidebar.fuzzleStyle")), QStringLiteral("sky"));

    // Switched off from elsewhere, the grid goes once it has faded.
    defaults.setValue(QStringLiteral("appIcon.matchFuzzle"), false);
    // Removal waits for the fade, so the tile is polled for. The halo pointer from above must not
    // be used once this holds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return tile("halo") == nullptr; }, test::waitMs));
    EXPECT_TRUE(warnings.isEmpty()) << warnings.text();
}

} // namespace
} // namespace corvane
