/*
 * Checks how a row of the cleanup plan is drawn and answers clicks, by loading a small QML page
 * into a real window. Each `show` builds a fresh model, engine and window for one plan item; the
 * tests then find the row's parts by object name, read their properties and click them. The page
 * counts calls to the row's `toggle` in a property of its own. QML warnings are gathered from the
 * engine while the page loads and runs, so a broken binding fails the tests that check for them.
 */
#include "cleanup/plan/PlanTestSupport.h"

#include "cleanup/plan/CleanupPlanItem.h"
#include "cleanup/plan/CleanupPlanRows.h"
#include "platform/foundation/UserDefaults.h"
#include "support/TemporaryDirectory.h"
#include "ui/quick/LFTheme.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include "support/QmlWarningCapture.h"
#include "support/QuickItemSearch.h"

#include <gtest/gtest.h>

#include <memory>

// Pulls in a statically linked QML plugin, which the linker could otherwise drop; `import
// Corvane.Cleanup` in the page below relies on it.
Q_IMPORT_QML_PLUGIN(Corvane_CleanupPlugin)
// The Corvane.UI plugin is imported once for this test program, by the gallery test.

using namespace corvane;
using namespace corvane::test;

namespace {

// The row as a page draws it: a delegate of the plan's rows.
const char* const rowPage = R"(
pragma ComponentBehavior: Bound
import QtQuick
import Corvane.Cleanup
Window {
    id: window
    width: 760; height: 400; visible: true
    required property CleanupPlanRows rows
    property int toggles: 0
    Column {
        x: 12; y: 12
        Repeater {
            model: window.rows
            delegate: CleanupPlanRow {
                objectName: "row"
                width: window.width - 24
                toggle: function() { window.toggles += 1 }
            }
        }
    }
}
)";

// Two checks that pass and, last, one that fails. The disclosure test relies on this order when it
// compares titles, symbols and tints by index.
QList<PreflightCheck> blockedChecks()
{
    return {passedCheck(PreflightCheckKind::rule, "The rule is valid."),
            passedCheck(PreflightCheckKind::supportedSystem, "This macOS is supported."),
            failedCheck(PreflightCheckKind::lowRisk, "This item needs review.")};
}

// Holds the shared theme and the page that is on show. The page's parts depend on each other, so
// the order in which they are made and dropped matters.
class CleanupPlanRowTest : public ::testing::Test {
protected:
    test::QmlWarningCapture warnings_;

    void SetUp() override
    {
        LFTheme::setSharedInstance(&theme);
        warnings_.clear();
    }
    // Takes things down from the user to the used: the window's items need the engine and read the
    // rows. The shared theme pointer is cleared last, before the theme itself goes with the
    // fixture.
    void TearDown() override
    {
        window.reset();
        engine.reset();
        rows.reset();
        LFTheme::setSharedInstance(nullptr);
    }

    // May be called several times in a test. A failed assertion in here ends just this method, not
    // the test, so callers ask `HasFatalFailure` before they touch `window`.
    void show(const CleanupPlanItem& item, bool selected)
    {
        // The old window goes first, while the rows and the engine it uses are still there; both
        // are replaced below.
        window.reset();
        rows = std::make_unique<CleanupPlanRows>();
        rows->setItems({item});
        if (selected)
            rows->setSelection({item.id()});
        engine = std::make_unique<QQmlEngine>();
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        // Watched before the page is loaded, so that warnings from its creation are caught too.
        warnings_.watch(*engine);
        QQmlComponent component(engine.get());
        // The page comes from the string; the URL just gives it a base address and a name in
        // messages.
        component.setData(rowPage, QUrl(QStringLiteral("file:///row.qml")));
        // `rows` is a required property, so it has to be passed at creation; setting it afterwards
        // would be too late and the page would not be made. If creation fails the cast gives null,
        // which the assertion below reports with the component's error.
        window.reset(qobject_cast<QQuickWindow*>(
            component.createWithInitialProperties({{QStringLiteral("rows"), QVariant::fromValue(rows.get())}})));
        ASSERT_NE(window, nullptr) << component.errorString().toStdString();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    QQuickItem* find(const char* name) const
    {
        return test::findVisualItem(window->contentItem(), QString::fromLatin1(name));
    }
    void click(QQuickItem* item)
    {
        // The click takes window coordinates, so the item's centre is mapped out of its own.
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, centre.toPoint());
    }

    // Members are built in this order and destroyed in reverse: the settings need the directory
    // for their file, and the theme needs the settings.
    test::TemporaryDirectory dir;
    UserDefaults defaults{dir.filePath("defaults.plist")};
    LFTheme theme{defaults, nullptr};
    std::unique_ptr<CleanupPlanRows> rows;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickWindow> window;
};

TEST_F(CleanupPlanRowTest, ShowsEachSafetyStateWithoutWarnings)
{
    struct Case {
        const char* name;
        CleanupPlanSafetyState safety;
        const char* risk;
        bool selected;
        const char* badge;
        bool tickEnabled;
        const char* tickSymbol;
        const char* tickName;
        bool disclosure;
        bool review;
    };
    const QString id = QStringLiteral("DerivedData");
    // The tick box is enabled in the passed state alone. Disclosure comes with the two states that
    // carry a report, and the review badge with the moderate risk.
    const Case cases[] = {
        {"checking", CleanupPlanSafetyState::checking(), "low", false, "Checking", false, "square",
         "Select DerivedData", false, false},
        {"unavailable", CleanupPlanSafetyState::unavailable(QStringLiteral("Choose the folder again.")), "low", false,
         "Authorization needed", false, "square", "Select DerivedData", false, false},
        {"passed and selected", CleanupPlanSafetyState::passed(planReport(id, {passedCheck(PreflightCheckKind::rule)})),
         "low", true, "Passed", true, "checkmark.square.fill", "Deselect DerivedData", true, false},
        {"blocked of moderate risk", CleanupPlanSafetyState::blocked(planReport(id, blockedChecks())), "moderate",
         false, "Blocked", false, "square", "Select DerivedData", true, true},
    };
    for (const Case& c : cases) {
        const CleanupPlanItem item{planRecord(id, QStringLiteral("cache"), 2000, QString::fromLatin1(c.risk)),
                                   c.safety};
        show(item, c.selected);
        if (HasFatalFailure())
            return;

        QQuickItem* tick = find("tickBox");
        QQuickItem* badge = find("safetyBadge");
        QQuickItem* review = find("reviewBadge");
        QQuickItem* disclosure = find("disclosureButton");
        QQuickItem* summary = find("summary");
        // The five parts must be found in each state, even where one is hidden, since the checks
        // below read `isVisible` from the items themselves.
        ASSERT_TRUE(tick && badge && review && disclosure && summary) << c.name;
        EXPECT_EQ(badge->property("title").toString(), QString::fromLatin1(c.badge)) << c.name;
        EXPECT_EQ(tick->isEnabled(), c.tickEnabled) << c.name;
        EXPECT_EQ(tick->property("symbol").toString(), QString::fromLatin1(c.tickSymbol)) << c.name;
        EXPECT_EQ(tick->property("accessibleName").toString(), QString::fromLatin1(c.tickName)) << c.name;
        EXPECT_EQ(disclosure->isVisible(), c.disclosure) << c.name;
        EXPECT_EQ(review->isVisible(), c.review) << c.name;
        // Compared with the state's own text, so the wording is not repeated here.
        EXPECT_EQ(summary->property("text").toString(), item.safety.displayText()) << c.name;
    }
    // Warnings are cleared in `SetUp` and not between cases, so this covers the four pages
    // together.
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(CleanupPlanRowTest, DisclosureShowsEveryCheckOfTheReport)
{
    const QString id = QStringLiteral("Archive");
    show(CleanupPlanItem{planRecord(id, QStringLiteral("cache"), 10, QStringLiteral("moderate")),
                         CleanupPlanSafetyState::blocked(planReport(id, blockedChecks()))},
         false);
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* checks = find("checks");
    QQuickItem* disclosure = find("disclosureButton");
    ASSERT_TRUE(checks && disclosure);
    EXPECT_FALSE(checks->isVisible());
    EXPECT_EQ(disclosure->property("accessibleName").toString(), QStringLiteral("Show safety checks"));

    click(disclosure);
    // Visibility may change some time after the click, so the event loop runs until it does, for
    // at most two seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return checks->isVisible(); }, 2000));
    EXPECT_EQ(disclosure->property("accessibleName").toString(), QStringLiteral("Hide safety checks"));
    const QList<QQuickItem*> entries = test::findVisualItems(checks, QStringLiteral("checkEntry"));
    ASSERT_EQ(entries.size(), 3);
    // These are the titles the row shows for each kind of check, not the messages given in
    // `blockedChecks`.
    const char* const titles[] = {"Validated rule", "Supported macOS", "Risk classification"};
    const char* const symbols[] = {"checkmark.circle.fill", "checkmark.circle.fill", "xmark.circle.fill"};
    for (int index = 0; index < 3; ++index) {
        EXPECT_EQ(entries[index]->property("symbol").toString(), QString::fromLatin1(symbols[index])) << index;
        EXPECT_EQ(entries[index]->property("modelData").toMap().value(QStringLiteral("title")).toString(),
                  QString::fromLatin1(titles[index]))
            << index;
    }
    // The failed check must differ from a passed one in colour as well as in symbol.
    EXPECT_NE(entries[0]->property("tint").value<QColor>(), entries[2]->property("tint").value<QColor>());

    // A second click on the same button closes the list again.
    click(disclosure);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !checks->isVisible(); }, 2000));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(CleanupPlanRowTest, TickBoxCallsToggleOnlyWhenPassed)
{
    const QString id = QStringLiteral("Cache");
    const std::pair<CleanupPlanSafetyState, int> cases[] = {
        {CleanupPlanSafetyState::passed(planReport(id, {passedCheck(PreflightCheckKind::rule)})), 1},
        {CleanupPlanSafetyState::blocked(planReport(id, blockedChecks())), 0},
    };
    for (const auto& [safety, toggles] : cases) {
        show(CleanupPlanItem{planRecord(id), safety}, false);
        ASSERT_FALSE(HasFatalFailure());
        click(find("tickBox"));
        // The count starts at 0 for each case because `show` makes a new window; the click on the
        // blocked row must leave it there.
        EXPECT_EQ(window->property("toggles").toInt(), toggles);
    }
}

} // namespace
