/*
 * Covers the look and desk settings at three levels: the option tables, the two row models and the
 * QML rows. The model and view tests share a fixture base with a defaults store, a desktop colour
 * scheme, a theme and a clock that the tests move by hand. Input arrives as stored values, scheme
 * changes or picks, and the tests check what is stored, what is shown and how often the theme
 * reports a desk flip. Picking a desk flips while picking a look doesn't, and much of the counting
 * rests on that difference.
 */
#include "settings/AppearanceOptions.h"

#include "AppearanceRowModel.h"
#include "DeskRowModel.h"
#include "SettingsPageFixture.h"
#include "platform/foundation/ValueRowsModel.h"
#include "support/WaitUntil.h"

#include <QQmlContext>
#include <QQmlProperty>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace corvane;

namespace {

TEST(AppearanceOptions, LooksAndDesksAreNamedAndColouredInTheirOrder)
{
    QStringList looks;
    // The labels are joined in list order, so moving an option fails the test just as renaming one
    // does.
    for (const LFAppearance look : allAppearances())
        looks << lookOptionLabel(look);
    EXPECT_EQ(looks, QStringList({"Light", "Dark", "Match my Mac"}));

    struct Case {
        LFDesk desk;
        const char* title;
        Rgb upper;
        Rgb lower;
    };
    const Case cases[] = {
        {LFDesk::plain, "Plain", 0x8A8A90, 0x0F0F11},     {LFDesk::zarid, "Zarid", 0x9A5B2E, 0x1A1510},
        {LFDesk::sage, "Sage", 0x3F7A55, 0x0F1411},       {LFDesk::blush, "Blush", 0xC0544A, 0x181110},
        {LFDesk::harbour, "Harbour", 0x2F5E99, 0x0D131A}, {LFDesk::lilac, "Lilac", 0x6B54B8, 0x121017},
        {LFDesk::butter, "Butter", 0xA27A12, 0x16140C},   {LFDesk::slate, "Slate", 0x4A5563, 0x0B0B0C},
    };
    // Must stop the test on a mismatch, because the loop indexes allDesks() by the size of the
    // case table.
    ASSERT_EQ(allDesks().size(), std::size(cases));
    for (size_t index = 0; index < std::size(cases); ++index) {
        const Case& c = cases[index];
        EXPECT_EQ(allDesks()[index], c.desk) << c.title;
        EXPECT_EQ(deskTitle(c.desk), QString::fromLatin1(c.title));
        EXPECT_EQ(deskSwatch(c.desk), (DeskSwatch{c.upper, c.lower})) << c.title;
    }
}

// Runs both models against the same defaults without a scene. The base class owns the defaults, so
// they outlive the models that point to them.
class LookAndDeskModelTest : public test::SettingsPageTest {
protected:
    LookAndDeskModelTest()
    {
        look.setDefaults(&defaults);
        desks.setDefaults(&defaults);
    }

    // Returns the values of all selected rows, not just the first, so that two selected rows or
    // none make a comparison with a one-entry list fail. The roles are plain ints because the two
    // models have their own role enums.
    static QStringList selectedValues(const QAbstractItemModel* model, int valueRole, int selectedRole)
    {
        QStringList selected;
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, 0).data(selectedRole).toBool())
                selected << model->index(row, 0).data(valueRole).toString();
        }
        return selected;
    }

    AppearanceRowModel look;
    DeskRowModel desks;
};

TEST_F(LookAndDeskModelTest, StoredValuesReadByTheLookAndDeskRules)
{
    struct Case {
        QVariant appearance;
        QVariant desk;
        std::optional<bool> desktopPrefersDark;
        const char* selectedLook;
        bool showsDesk;
        const char* deskTitle;
    };
    // The desk row shows for a dark look, or for "system" when the desktop is known to prefer
    // dark: system with true shows it, while system with false or with no preference doesn't. The
    // desk title is reported even when the row is hidden. Text of the wrong case and a number in
    // place of a name both read as Light and Plain.
    const Case cases[] = {
        {QVariant(), QVariant(), std::nullopt, "light", false, "Plain"},
        {"dark", "slate", false, "dark", true, "Slate"},
        {"system", "zarid", std::nullopt, "system", false, "Zarid"},
        {"system", "zarid", false, "system", false, "Zarid"},
        {"system", "zarid", true, "system", true, "Zarid"},
        {"light", "sage", true, "light", false, "Sage"},
        // Text that names no case reads as the default.
        {"Dark", "Slate", true, "light", false, "Plain"},
        {qint64(1), "desk", true, "light", false, "Plain"},
    };
    for (const Case& c : cases) {
        // Labels the failure with the stored inputs, since the cases have no names of their own.
        const std::string name = c.appearance.toString().toStdString() + " " + c.desk.toString().toStdString();
        // Each pass sets all three inputs, so nothing carries over from the case before. The
        // models are not rebuilt, which also proves that they follow later changes.
        scheme.set(c.desktopPrefersDark);
        defaults.setValue(QStringLiteral("appearance"), c.appearance);
        defaults.setValue(QStringLiteral("deskTheme"), c.desk);
        EXPECT_EQ(look.appearance(), QString::fromLatin1(c.selectedLook)) << name;
        EXPECT_EQ(selectedValues(look.options(), int(AppearanceRowModel::OptionRole::value),
                                 int(AppearanceRowModel::OptionRole::selected)),
                  QStringList{QString::fromLatin1(c.selectedLook)})
            << name;
        EXPECT_EQ(desks.showsDesk(), c.showsDesk) << name;
        EXPECT_EQ(desks.deskTitle(), QString::fromLatin1(c.deskTitle)) << name;
        // The expected dot is derived from the title: "Slate" in lower case is the stored name
        // "slate". A title that isn't its stored name with a capital would break this shortcut.
        EXPECT_EQ(selectedValues(desks.dots(), int(DeskRowModel::DotRole::value), int(DeskRowModel::DotRole::selected)),
                  QStringList{desks.deskTitle().toLower()})
            << name;
    }
}

TEST_F(LookAndDeskModelTest, EveryDeskPickStoresAndFlipsOnceAndAChosenLookOnlyStores)
{
    // The signal comes at the start and again at the end of a flip, so one pick counts 1 at once
    // and 2 after the clock has moved.
    QSignalSpy flips(&theme, &LFTheme::deskFlip);
    desks.choose(QStringLiteral("butter"));
    EXPECT_EQ(defaults.stringValue(QStringLiteral("deskTheme")), QStringLiteral("butter"));
    EXPECT_EQ(flips.count(), 1);
    clock.advance(100);
    ASSERT_EQ(flips.count(), 2); // the flip's end

    // The desk already on is stored again and flips again.
    desks.choose(QStringLiteral("butter"));
    EXPECT_EQ(flips.count(), 3);
    // Lets the second flip end before the spy is cleared below; otherwise its end could still be
    // outstanding when the looks are counted.
    clock.advance(100);

    // No desk by that name: nothing stored, no flip.
    desks.choose(QStringLiteral("Butter"));
    EXPECT_EQ(defaults.stringValue(QStringLiteral("deskTheme")), QStringLiteral("butter"));

    // A stored look that names no case shows Light; choosing Light stores it for real.
    flips.clear();
    defaults.setValue(QStringLiteral("appearance"), QStringLiteral("sepia"));
    // Light is already displayed as the fallback, so a choice that compared with the displayed
    // look would store nothing and leave "sepia" behind.
    look.choose(QStringLiteral("light"));
    EXPECT_EQ(defaults.stringValue(QStringLiteral("appearance")), QStringLiteral("light"));
    look.choose(QStringLiteral("system"));
    EXPECT_EQ(defaults.stringValue(QStringLiteral("appearance")), QStringLiteral("system"));
    // An unknown name is ignored and the earlier choice stays stored.
    look.choose(QStringLiteral("sepia"));
    EXPECT_EQ(defaults.stringValue(QStringLiteral("appearance")), QStringLiteral("system"));
    EXPECT_EQ(flips.count(), 0);
    EXPECT_EQ(defaults.stringValue(QStringLiteral("deskTheme")), QStringLiteral("butter"));
}

TEST_F(LookAndDeskModelTest, TheDeskRowFollowsTheDesktopWhileMatchingIt)
{
    defaults.setValue(QStringLiteral("appearance"), QStringLiteral("system"));
    defaults.setValue(QStringLiteral("deskTheme"), QStringLiteral("lilac"));
    scheme.set(std::nullopt);
    // Read after the scheme has been set to no preference, so that this first step isn't part of
    // the count.
    const int before = desks.macLookChanges();
    EXPECT_FALSE(desks.showsDesk());

    scheme.set(true);
    EXPECT_TRUE(desks.showsDesk());
    scheme.set(false);
    EXPECT_FALSE(desks.showsDesk());
    // Two changes of the desktop's preference, to dark and back to light, add one each.
    EXPECT_EQ(desks.macLookChanges(), before + 2);

    // "Dark" shows the row whatever the desktop prefers; "Light" hides it and keeps the desk.
    look.choose(QStringLiteral("dark"));
    EXPECT_TRUE(desks.showsDesk());
    look.choose(QStringLiteral("light"));
    // With Light chosen, even a desktop that prefers dark must not bring the row back.
    scheme.set(true);
    EXPECT_FALSE(desks.showsDesk());
    EXPECT_EQ(defaults.stringValue(QStringLiteral("deskTheme")), QStringLiteral("lilac"));
}

// Both rows share one defaults object, so a click in the look row can show or hide the desk row
// below it.
const char* const lookPage = R"(
import QtQuick
import Corvane.Settings
Window {
    id: page
    required property QtObject defaults
    width: 540; height: 300; visible: true
    Column {
        width: 540
        AppearanceRow { objectName: "appearanceRow"; defaults: page.defaults }
        DeskRow { objectName: "deskRowStack"; defaults: page.defaults }
    }
}
)";

// Helpers that read the two rows from the loaded scene. They return empty results when an item is
// absent, so a missing item fails a comparison rather than crashing the test.
class LookAndDeskRowsTest : public test::SettingsPageTest {
protected:
    QString deskDetail()
    {
        QQuickItem* row = item(QStringLiteral("deskRow"));
        // Searched within the desk row, because the name of the detail text doesn't tell which row
        // it belongs to.
        QQuickItem* detail = row ? test::findVisualItem(row, QStringLiteral("settingsRowDetail")) : nullptr;
        return detail ? detail->property("text").toString() : QString();
    }

    // Keeps the given order and leaves out items that aren't found, so a missing item looks the
    // same as an unselected one.
    QStringList selectedItems(const QStringList& names)
    {
        QStringList selected;
        for (const QString& name : names) {
            QQuickItem* target = item(name);
            if (target && accessibleState(target).selected)
                selected << name;
        }
        return selected;
    }

    // Builds the item names from the stored names, as in deskDot-zarid, so a new desk is covered
    // without a change here.
    QStringList deskDots()
    {
        QStringList names;
        for (const LFDesk desk : allDesks())
            names << QStringLiteral("deskDot-") + toString(desk);
        return names;
    }

    // Scene points are in logical units while the grabbed picture is in device pixels. At a ratio
    // of 2 the point (100, 50) is read at (200, 100). The mask drops the alpha byte, so 0xFF9A5B2E
    // compares equal to 0x9A5B2E.
    QRgb pixelAt(const QImage& picture, QPointF scenePoint)
    {
        const qreal ratio = window->effectiveDevicePixelRatio();
        return picture.pixel((scenePoint * ratio).toPoint()) & 0xFFFFFF;
    }
};

TEST_F(LookAndDeskRowsTest, ChoosingTheSelectedLookStoresItAgainAndRunsNoFlip)
{
    // Dark makes the desk row visible from the start, so its dots can be clicked later in the
    // test.
    defaults.setValue(QStringLiteral("appearance"), QStringLiteral("dark"));
    load(lookPage);
    if (HasFatalFailure())
        return;
    QSignalSpy flips(&theme, &LFTheme::deskFlip);
    QSignalSpy stored(&defaults, &UserDefaults::valueChanged);

    click(QStringLiteral("lookOption-dark"));
    EXPECT_EQ(defaults.stringValue(QStringLiteral("appearance")), QStringLiteral("dark"));
    EXPECT_EQ(flips.count(), 0);
    EXPECT_EQ(selectedItems({"lookOption-light", "lookOption-dark", "lookOption-system"}),
              QStringList{"lookOption-dark"});

    click(QStringLiteral("deskDot-slate"));
    EXPECT_EQ(defaults.stringValue(QStringLiteral("deskTheme")), QStringLiteral("slate"));
    // Only the start of the flip is counted, because this test never advances the clock to its
    // end.
    EXPECT_EQ(flips.count(), 1);
    EXPECT_EQ(deskDetail(), QStringLiteral("Slate"));
    // All dots are passed in, so the check also proves that the previously selected one was
    // released.
    EXPECT_EQ(selectedItems(deskDots()), QStringList{"deskDot-slate"});
    EXPECT_EQ(spoken(item(QStringLiteral("deskDot-slate")), QAccessible::Name), QStringLiteral("Slate"));

    // The highlight slides under the option chosen next.
    click(QStringLiteral("lookOption-system"));
    EXPECT_EQ(defaults.stringValue(QStringLiteral("appearance")), QStringLiteral("system"));
    QQuickItem* highlight = item(QStringLiteral("lookHighlight"));
    QQuickItem* system = item(QStringLiteral("lookOption-system"));
    ASSERT_NE(highlight, nullptr);
    // The highlight sits 3 units inside its option and slides there, so the test waits and allows
    // a small rounding difference.
    EXPECT_TRUE(test::waitUntil([&] { return qAbs(highlight->x() - (system->x() + 3)) < 0.05; })) << highlight->x();
    EXPECT_TRUE(warnings.isEmpty()) << warnings.text();
}

TEST_F(LookAndDeskRowsTest, DotsShowTheirDesksAndAPickStoresAndFlips)
{
    defaults.setValue(QStringLiteral("appearance"), QStringLiteral("dark"));
    load(lookPage);
    if (HasFatalFailure())
        return;
    // One picture serves both dots. It is taken before the pick, so the theme change of a flip
    // can't tint the colours.
    const QImage picture = window->grabWindow();
    struct Case {
        const char* dot;
        QRgb upper;
        QRgb lower;
    };
    const Case cases[] = {
        {"deskDot-plain", 0x8A8A90, 0x0F0F11},
        {"deskDot-zarid", 0x9A5B2E, 0x1A1510},
    };
    for (const Case& c : cases) {
        QQuickItem* dot = item(QString::fromLatin1(c.dot));
        ASSERT_NE(dot, nullptr) << c.dot;
        // The dot is sampled around (13, 13) in its own coordinates, 5 units above and 5 below.
        // The two points fall in the upper and lower colour, well away from the line between them.
        const QPointF centre = dot->mapToScene(QPointF(13, 13));
        EXPECT_EQ(pixelAt(picture, centre - QPointF(0, 5)), c.upper) << c.dot;
        EXPECT_EQ(pixelAt(picture, centre + QPointF(0, 5)), c.lower) << c.dot;
    }

    QSignalSpy flips(&theme, &LFTheme::deskFlip);
    click(QStringLiteral("deskDot-zarid"));
    EXPECT_EQ(defaults.stringValue(QStringLiteral("deskTheme")), QStringLiteral("zarid"));
    EXPECT_EQ(flips.count(), 1);
    EXPECT_EQ(deskDetail(), QStringLiteral("Zarid"));
    QQuickItem* zarid = item(QStringLiteral("deskDot-zarid"));
    // The tooltip is an attached property and needs the dot's QML context to be resolved.
    EXPECT_EQ(QQmlProperty::read(zarid, QStringLiteral("ToolTip.text"), qmlContext(zarid)).toString(),
              QStringLiteral("Zarid"));
    EXPECT_EQ(spoken(zarid, QAccessible::Name), QStringLiteral("Zarid"));
    EXPECT_TRUE(warnings.isEmpty()) << warnings.text();
}

TEST_F(LookAndDeskRowsTest, TheDeskRowFadesWithTheLook)
{
    defaults.setValue(QStringLiteral("appearance"), QStringLiteral("system"));
    defaults.setValue(QStringLiteral("deskTheme"), QStringLiteral("blush"));
    load(lookPage);
    if (HasFatalFailure())
        return;
    QQuickItem* stack = item(QStringLiteral("deskRowStack"));
    ASSERT_NE(stack, nullptr);
    // System is chosen and the desktop hasn't reported a preference for dark, so the row starts
    // hidden while Blush stays stored.
    EXPECT_FALSE(stack->isVisible());

    scheme.set(true);
    // The row has to be visible from the first frame for a fade to be seen. Both checks run
    // without returning to the event loop, so the fade can't have finished in between.
    EXPECT_TRUE(stack->isVisible());
    EXPECT_LT(stack->opacity(), 1); // fading in
    EXPECT_TRUE(test::waitUntil([&] { return stack->opacity() == 1; }));

    click(QStringLiteral("lookOption-light"));
    // When hiding, the order is reversed: the row turns invisible only after fading out, hence the
    // wait.
    EXPECT_TRUE(test::waitUntil([&] { return !stack->isVisible(); }));
    EXPECT_EQ(defaults.stringValue(QStringLiteral("deskTheme")), QStringLiteral("blush"));
    EXPECT_TRUE(warnings.isEmpty()) << warnings.text();
}

TEST_F(LookAndDeskRowsTest, LoadWithoutWarningsInEveryLook)
{
    // "unknown" names no look and must load as quietly as the real ones.
    for (const char* appearance : {"light", "dark", "system", "unknown"}) {
        defaults.setValue(QStringLiteral("appearance"), QString::fromLatin1(appearance));
        load(lookPage);
        if (HasFatalFailure())
            return;
        EXPECT_TRUE(warnings.isEmpty()) << appearance << ": " << warnings.text();
    }
}

} // namespace
