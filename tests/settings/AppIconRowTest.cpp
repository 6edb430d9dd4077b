/*
 * Checks the app icon row at two levels: the pure rules that choose caption, hovered tile and
 * marked tile, and the QML row driven through its model with real mouse events. The view tests
 * share a fixture that writes icon files into a temporary resource folder, loads the page and then
 * points the model at that folder. Values are stored in the defaults before loading when a test
 * needs a certain starting state. Results are read back from the scene, the accessibility tree and
 * the defaults, so a break between model and view shows up as well.
 */
#include "settings/AppIconRowRules.h"

#include "AppIconRowModel.h"
#include "SettingsPageFixture.h"
#include "support/IcnsFixture.h"
#include "support/WaitUntil.h"
#include "ui/FuzzleAppIcon.h"

#include <QDir>
#include <QFile>
#include <QQmlContext>
#include <QQmlProperty>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace corvane;

namespace {

using Icon = AppIconChoice;

TEST(AppIconRowRules, TheCaptionNamesTheHoveredTileThenTheFuzzleThenTheCurrentIcon)
{
    struct Case {
        std::optional<Icon> hovered;
        bool fuzzleIsIcon;
        Icon current;
        const char* caption;
    };
    // The three sources are tried in order. With Risograph hovered while the fuzzle is the icon,
    // the caption is just "Risograph"; only with nothing hovered does the fuzzle sentence or the
    // long text about the current icon appear.
    const Case cases[] = {
        {std::nullopt, false, Icon::kraft, "Zarid. Shown in the Dock; Finder keeps Zarid."},
        {std::nullopt, false, Icon::warmFilm, "Warm film. Shown in the Dock; Finder keeps Zarid."},
        {std::nullopt, true, Icon::warmFilm, "Your fuzzle is the app icon. Pick one here to switch."},
        {Icon::risograph, true, Icon::kraft, "Risograph"},
        {Icon::kraft, false, Icon::kraft, "Zarid"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppIconRowRules::caption(c.hovered, c.fuzzleIsIcon, c.current), QString::fromUtf8(c.caption))
            << c.caption;
}

TEST(AppIconRowRules, ALateExitLeavesTheTileEnteredSince)
{
    struct Case {
        std::optional<Icon> hovered;
        Icon left;
        std::optional<Icon> after;
    };
    // Leaving clears the hover only if the tile left is still the hovered one. With Aurora
    // hovered, an exit from Film changes nothing, so moving between neighbours doesn't blank the
    // caption.
    const Case cases[] = {
        {Icon::film, Icon::film, std::nullopt},
        {Icon::aurora, Icon::film, Icon::aurora},
        {std::nullopt, Icon::film, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AppIconRowRules::hoveredAfterLeaving(c.hovered, c.left), c.after);
}

TEST(AppIconRowRules, TheStoredIconIsMarkedUnlessTheFuzzleIsTheIcon)
{
    struct Case {
        std::optional<QString> stored;
        bool fuzzleIsIcon;
        Icon current;
        bool zaridMarked;
        bool filmMarked;
    };
    // Stored names match exactly: "Film" names no icon and falls back to kraft, just as an absent
    // value does. When the fuzzle is the icon, "film" still reads as the current icon but no tile
    // is marked, so the choice survives without being shown.
    const Case cases[] = {
        {std::nullopt, false, Icon::kraft, true, false},
        {QStringLiteral("film"), false, Icon::film, false, true},
        {QStringLiteral("film"), true, Icon::film, false, false},
        {QStringLiteral("Film"), false, Icon::kraft, true, false},
        {QStringLiteral("kraft"), false, Icon::kraft, true, false},
    };
    for (const Case& c : cases) {
        const std::string name = c.stored.value_or(QStringLiteral("none")).toStdString();
        const Icon current = AppIconRowRules::current(c.stored);
        EXPECT_EQ(current, c.current) << name;
        EXPECT_EQ(AppIconRowRules::isSelected(Icon::kraft, current, c.fuzzleIsIcon), c.zaridMarked) << name;
        EXPECT_EQ(AppIconRowRules::isSelected(Icon::film, current, c.fuzzleIsIcon), c.filmMarked) << name;
    }
    EXPECT_EQ(AppIconRowRules::accessibleName(Icon::pinkFolder), QStringLiteral("Pink folder app icon"));
}

// The defaults property is required, so the page can't be created unless a defaults object is
// supplied at creation.
const char* const iconPage = R"(
import QtQuick
import Corvane.Settings
Window {
    id: page
    required property QtObject defaults
    width: 540; height: 260; visible: true
    AppIconRow { objectName: "appIconRow"; width: 540; defaults: page.defaults }
}
)";

// The row over a resource folder of the test's own: every icon but Pink folder has a picture.
class AppIconRowTest : public test::SettingsPageTest {
protected:
    // Builds the resource folder, loads the page and finds the model. The ASSERT macros return
    // from this function only, so each caller must check HasFatalFailure before using model or the
    // scene. It may be called again in one test: the files are rewritten and model is set to the
    // new page's object.
    void loadRow()
    {
        const QString resources = dir.filePath(QStringLiteral("resources"));
        ASSERT_TRUE(QDir().mkpath(resources));
        // Pink folder is skipped so that one tile has to fall back to its placeholder; the file
        // names must follow the raw values, as in AppIcon-film.icns.
        for (const Icon icon : AppIconChoices::allCases()) {
            if (icon == Icon::pinkFolder)
                continue;
            QFile file(resources + QStringLiteral("/AppIcon-") + AppIconChoices::rawValue(icon)
                       + QStringLiteral(".icns"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(test::icnsOf({test::pngOfWidth(64, Qt::darkCyan)}));
        }
        load(iconPage);
        // A failed assertion inside load() doesn't stop this function, and root can't be relied on
        // after one.
        if (HasFatalFailure())
            return;
        model = root->findChild<AppIconRowModel*>(QStringLiteral("appIconRowModel"));
        ASSERT_NE(model, nullptr);
        // No Dock icon folder: a pick stores and sets the window icon, and writes no files.
        model->setTargets(AppIconTargets{&defaults, resources, QString(), QString()});
    }

    QString caption()
    {
        // A missing caption yields an empty text, so the comparison in the test fails with a
        // readable message instead of a null dereference.
        QQuickItem* text = item(QStringLiteral("appIconCaption"));
        return text ? text->property("text").toString() : QString();
    }

    QQuickItem* tile(Icon icon) { return item(QStringLiteral("appIconTile-") + AppIconChoices::rawValue(icon)); }

    // Collects the tiles reported as selected to accessibility, in the order of allCases.
    // Returning the whole list lets a test catch two marked tiles at once, not just a wrong one.
    QList<Icon> markedTiles()
    {
        QList<Icon> marked;
        for (const Icon icon : AppIconChoices::allCases()) {
            if (QQuickItem* shown = tile(icon); shown && accessibleState(shown).selected)
                marked << icon;
        }
        return marked;
    }

    // Returns 0 when the label isn't found. No test expects that scale, so a missing label fails
    // the check rather than passing as the resting size of 1.
    qreal tileScale(Icon icon)
    {
        QQuickItem* label = test::findVisualItem(tile(icon), QStringLiteral("appIconTileLabel"));
        return label ? label->scale() : 0;
    }

    // Sends a real mouse move to the tile's centre, so the view's own hover handling is exercised
    // rather than the model's enter and leave.
    void hover(Icon icon) { QTest::mouseMove(window, centreOf(tile(icon))); }

    AppIconRowModel* model = nullptr;
};

TEST_F(AppIconRowTest, HoveringNamesTheTileAndEnlargesItUnlessMarked)
{
    loadRow();
    if (HasFatalFailure())
        return;
    EXPECT_EQ(caption(), QStringLiteral("Zarid. Shown in the Dock; Finder keeps Zarid."));
    EXPECT_EQ(markedTiles(), QList<Icon>{Icon::kraft});

    hover(Icon::film);
    EXPECT_EQ(caption(), QStringLiteral("Film"));
    // The scale grows over time, so the test waits for the end value; the caption above changes at
    // once and needs no wait.
    EXPECT_TRUE(test::waitUntil([&] { return tileScale(Icon::film) == 1.06; })) << tileScale(Icon::film);

    // The marked tile names itself but keeps its size.
    hover(Icon::kraft);
    EXPECT_EQ(caption(), QStringLiteral("Zarid"));
    // Waiting for Film to shrink back first gives Kraft time to grow if it were wrongly going to,
    // which makes the check that it stayed at 1 meaningful.
    EXPECT_TRUE(test::waitUntil([&] { return tileScale(Icon::film) == 1; }));
    EXPECT_EQ(tileScale(Icon::kraft), 1);

    // Entering Aurora is reported before leaving Film.
    model->enter(QStringLiteral("film"));
    // The model is called directly here because the order of enter and leave can't be forced with
    // mouse moves.
    model->enter(QStringLiteral("aurora"));
    model->leave(QStringLiteral("film"));
    EXPECT_EQ(caption(), QStringLiteral("Aurora"));
    model->leave(QStringLiteral("aurora"));
    EXPECT_EQ(caption(), QStringLiteral("Zarid. Shown in the Dock; Finder keeps Zarid."));
    EXPECT_EQ(spoken(tile(Icon::film), QAccessible::Name), QStringLiteral("Film app icon"));
    EXPECT_TRUE(warnings.isEmpty()) << warnings.text();
}

TEST_F(AppIconRowTest, PickingTheStoredTileHandsTheIconBackFromTheFuzzle)
{
    // Both keys are stored before loading, so the row starts with the fuzzle as the icon and Film
    // only remembered.
    defaults.setValue(AppIconChoices::choiceKey(), QStringLiteral("film"));
    defaults.setValue(FuzzleAppIcon::matchFuzzleKey(), true);
    loadRow();
    if (HasFatalFailure())
        return;
    EXPECT_EQ(markedTiles(), QList<Icon>());
    EXPECT_EQ(caption(), QStringLiteral("Your fuzzle is the app icon. Pick one here to switch."));

    // The picked name equals the stored one, so a pick that stopped at "no change" would leave the
    // fuzzle in charge. The match flag must be cleared even though the choice key stays "film".
    model->pick(QStringLiteral("film"));
    EXPECT_EQ(defaults.boolValue(FuzzleAppIcon::matchFuzzleKey()), false);
    EXPECT_EQ(defaults.stringValue(AppIconChoices::choiceKey()), QStringLiteral("film"));
    EXPECT_EQ(markedTiles(), QList<Icon>{Icon::film});
    EXPECT_EQ(caption(), QStringLiteral("Film. Shown in the Dock; Finder keeps Zarid."));

    // The marked tile does nothing at all.
    QSignalSpy stored(&defaults, &UserDefaults::valueChanged);
    // The spy is created after the pick, so it counts only writes caused by this click. Zero means
    // that not even the same value is stored again.
    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(tile(Icon::film)));
    EXPECT_EQ(stored.count(), 0);
}

TEST_F(AppIconRowTest, AnIconWithoutItsResourceShowsThePlaceholderAndCanBePicked)
{
    loadRow();
    if (HasFatalFailure())
        return;
    struct Case {
        Icon icon;
        bool placeholder;
    };
    // Pink folder is the icon without a file; the other two prove that the placeholder gives way
    // once a picture exists.
    const Case cases[] = {{Icon::pinkFolder, true}, {Icon::aurora, false}, {Icon::kraft, false}};
    for (const Case& c : cases) {
        QQuickItem* shown = tile(c.icon);
        ASSERT_NE(shown, nullptr);
        const std::string name = AppIconChoices::rawValue(c.icon).toStdString();
        EXPECT_EQ(test::findVisualItem(shown, QStringLiteral("appIconPlaceholder"))->isVisible(), c.placeholder)
            << name;
        EXPECT_EQ(test::findVisualItem(shown, QStringLiteral("appIconPicture"))->isVisible(), !c.placeholder) << name;
        // ToolTip.text is an attached property, so it can be resolved only with the tile's own QML
        // context, whose imports know the ToolTip type.
        EXPECT_EQ(QQmlProperty::read(shown, QStringLiteral("ToolTip.text"), qmlContext(shown)).toString(),
                  AppIconChoices::title(c.icon))
            << name;
    }

    // A missing picture must not disable the tile. The stored text is the raw value "pink-folder",
    // not the title shown in the tooltip.
    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(tile(Icon::pinkFolder)));
    EXPECT_EQ(defaults.stringValue(AppIconChoices::choiceKey()), QStringLiteral("pink-folder"));
    EXPECT_EQ(markedTiles(), QList<Icon>{Icon::pinkFolder});
    EXPECT_TRUE(warnings.isEmpty()) << warnings.text();
}

TEST_F(AppIconRowTest, LoadsWithoutWarningsInEveryLook)
{
    // The look is stored before the page is loaded, so each pass builds the row in that look from
    // the start.
    for (const char* appearance : {"light", "dark"}) {
        defaults.setValue(QStringLiteral("appearance"), QString::fromLatin1(appearance));
        loadRow();
        if (HasFatalFailure())
            return;
        // Hovering also evaluates the bindings of the enlarged state, which loading alone would
        // leave untouched.
        hover(Icon::blueFolder);
        EXPECT_TRUE(warnings.isEmpty()) << appearance << ": " << warnings.text();
    }
}

} // namespace
