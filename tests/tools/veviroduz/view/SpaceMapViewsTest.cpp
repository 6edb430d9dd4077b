#include "ui/QmlPageTest.h"

#include "SpaceMapTestItems.h"
#include "support/ManualAnimationClock.h"
#include "support/WaitUntil.h"
#include "tools/veviroduz/view/SpaceMapItemValue.h"
#include "tools/veviroduz/view/SpaceMapItems.h"
#include "tools/veviroduz/view/SpaceMapLayout.h"

#include <QAccessible>
#include <QColor>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickItem>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(Corvane_UIPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_VevirOduzPlugin)

namespace corvane {
namespace {

using test::ManualAnimationClock;
using test::spaceMapFile;
using test::spaceMapItem;
using Kind = VevirOduzItemKind;

QVariantList itemValues(const QList<VevirOduzItem>& items)
{
    QVariantList values;
    for (const VevirOduzItem& item : items)
        values << spaceMapItemValue(item);
    return values;
}

QStringList ids(std::initializer_list<const char*> names)
{
    QStringList list;
    for (const char* name : names)
        list << QString::fromUtf8(name);
    return list;
}

class SpaceMapViewsTest : public test::QmlPageTest {
protected:
    void SetUp() override
    {
        clock.install();
        SpaceMapItems::setSharedInstance(&items);
    }
    void TearDown() override
    {
        QmlPageTest::TearDown();
        SpaceMapItems::setSharedInstance(nullptr);
        clock.uninstall();
    }

    void load(const QVariantMap& properties)
    {
        loadPage(QStringLiteral("SpaceMapGallery.qml"), properties, false);
        if (!HasFatalFailure())
            clock.advance(1.5);
    }
    QQuickItem* in(QQuickItem* from, const char* name) const
    {
        return from ? test::findVisualItem(from, QString::fromLatin1(name)) : nullptr;
    }
    // The row, tile or arc of an item by its id.
    QQuickItem* rowOf(const QString& id) const
    {
        for (QQuickItem* row : test::findVisualItems(window->contentItem(), QStringLiteral("folderRow"))) {
            if (row->property("item").toMap().value(QStringLiteral("id")).toString() == id)
                return row;
        }
        return nullptr;
    }
    QQuickItem* tileOf(const QString& id) const
    {
        for (QQuickItem* tile : test::findVisualItems(window->contentItem(), QStringLiteral("tile"))) {
            if (tile->property("slice").toMap().value(QStringLiteral("id")).toString() == id)
                return tile;
        }
        return nullptr;
    }
    QList<QQuickItem*> arcs() const { return test::findVisualItems(window->contentItem(), QStringLiteral("ringArc")); }
    QStringList calls() const { return window->property("calls").toStringList(); }
    QObject* sharedHover() const { return window->findChild<QObject*>(QStringLiteral("sharedHover")); }
    QString hovered() const { return sharedHover()->property("hoveredID").toString(); }
    void setHovered(const QString& id) { sharedHover()->setProperty("hoveredID", id); }
    QObject* object(const char* name) const { return window->findChild<QObject*>(QString::fromLatin1(name)); }
    QString attached(QObject* target, const char* name) const
    {
        return QQmlProperty(target, QString::fromLatin1(name), qmlContext(target)).read().toString();
    }
    static bool shown(QQuickItem* item) { return item && item->isVisible() && item->opacity() > 0; }

    QPoint centreOf(QQuickItem* target) const
    {
        return target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
    }
    void click(QQuickItem* target, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(window, button, Qt::NoModifier, centreOf(target));
        clock.advance(0.05);
    }
    void moveTo(QPointF scenePoint)
    {
        QTest::mouseMove(window, scenePoint.toPoint());
        clock.advance(0.6);
    }
    QString accessibleName(QQuickItem* target) const
    {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(target);
        return face ? face->text(QAccessible::Name) : QStringLiteral("<no interface>");
    }

    ManualAnimationClock clock;
    QList<QStringList> revealed;
    SpaceMapItems items{[this](const QStringList& paths) { revealed << paths; }};
};

// A folder of every kind the list draws differently.
QList<VevirOduzItem> mixedFolder()
{
    return {
        spaceMapItem("Users/tester/Library/Caches", 9000, Kind::directory, AppRoute::junkCleanup),
        spaceMapItem("Applications/Editor.app", 8000, Kind::directory, AppRoute::appUninstaller),
        spaceMapItem("Users/tester/Projects", 7000),
        spaceMapFile("Users/tester/movie.mov", 6000),
        spaceMapFile("Users/tester/locked.bin", 5000),
    };
}

TEST_F(SpaceMapViewsTest, EveryViewLoadsWithoutWarningsInEveryLook)
{
    const QVariantList folder = itemValues(mixedFolder());
    const QVariantMap questions{{"selectable", ids({"Applications/Editor.app", "Users/tester/movie.mov"})},
                                {"handOffable", ids({"Users/tester/Library/Caches", "Applications/Editor.app"})},
                                {"ticked", ids({"Applications/Editor.app"})},
                                {"checking", ids({"Applications/Editor.app"})},
                                {"items", folder}};
    QVariantMap list = questions;
    list.insert("state", "list");
    QVariantMap shared = questions;
    shared.insert("state", "shared");
    shared.insert("drawingWidth", 460);
    shared.insert("drawingHeight", 360);
    const QList<PageCase> cases{
        {list, QStringLiteral("list")},
        {{{"state", "list"}, {"isLoading", true}}, QStringLiteral("loading")},
        {{{"state", "list"}}, QStringLiteral("empty")},
        {shared, QStringLiteral("shared")},
        {{{"state", "shared"}}, QStringLiteral("nothing")},
    };
    loadInEveryLook(QStringLiteral("SpaceMapGallery.qml"), cases, QStringLiteral("corvane-spacemap"),
                    [this] { clock.advance(1.5); });
}

TEST_F(SpaceMapViewsTest, TheTickColumnExistsOnlyWhenSomeItemMayBeTicked)
{
    const QVariantList folder = itemValues(mixedFolder());
    struct Case {
        const char* label;
        QStringList selectable;
    };
    const Case cases[] = {
        {"nothing may be ticked", {}},
        {"one item may be ticked", ids({"Users/tester/movie.mov"})},
        {"two may be ticked", ids({"Applications/Editor.app", "Users/tester/movie.mov"})},
    };
    for (const Case& c : cases) {
        load({{"state", "list"}, {"items", folder}, {"selectable", c.selectable}});
        ASSERT_FALSE(HasFatalFailure()) << c.label;
        std::optional<double> iconX;
        for (const QVariant& value : folder) {
            const QString id = value.toMap().value("id").toString();
            QQuickItem* row = rowOf(id);
            ASSERT_NE(row, nullptr) << c.label << " " << id.toStdString();
            QQuickItem* tick = in(row, "rowTick");
            QQuickItem* gap = in(row, "rowTickGap");
            const bool mayTick = c.selectable.contains(id);
            EXPECT_EQ(tick->isVisible(), mayTick) << c.label << " " << id.toStdString();
            EXPECT_EQ(gap->isVisible(), !mayTick && !c.selectable.isEmpty()) << c.label << " " << id.toStdString();
            if (gap->isVisible()) {
                EXPECT_EQ(gap->size(), QSizeF(20, 24)) << c.label;
            }
            // The icons of all rows stand in one column.
            const double x = in(row, "rowIcon")->mapToItem(row, QPointF(0, 0)).x();
            if (iconX) {
                EXPECT_DOUBLE_EQ(x, *iconX) << c.label << " " << id.toStdString();
            }
            iconX = x;
        }
        EXPECT_DOUBLE_EQ(*iconX, c.selectable.isEmpty() ? 10 : 10 + 20 + 11) << c.label;
    }
}

TEST_F(SpaceMapViewsTest, ARowOpensTicksOrDoesNothingAsItsItemAllows)
{
    const QVariantList folder = itemValues(mixedFolder());
    struct Case {
        const char* id;
        QStringList selectable;
        QStringList handOffable;
        const char* rowClick; // "" for nothing
        bool chip;
        bool lock;
        bool chevron;
    };
    const Case cases[] = {
        {"Users/tester/Library/Caches", {}, ids({"Users/tester/Library/Caches"}), "open", true, false, true},
        {"Users/tester/Library/Caches", {}, {}, "open", false, true, true},
        {"Applications/Editor.app", ids({"Applications/Editor.app"}), {}, "toggle", false, false, false},
        {"Applications/Editor.app", {}, ids({"Applications/Editor.app"}), "open", true, false, true},
        {"Users/tester/Projects", ids({"Users/tester/Projects"}), {}, "open", false, false, true},
        {"Users/tester/movie.mov", ids({"Users/tester/movie.mov"}), {}, "toggle", false, false, false},
        {"Users/tester/locked.bin", {}, {}, "", false, true, false},
    };
    for (const Case& c : cases) {
        const QString id = QString::fromUtf8(c.id);
        load({{"state", "list"}, {"items", folder}, {"selectable", c.selectable}, {"handOffable", c.handOffable}});
        ASSERT_FALSE(HasFatalFailure()) << c.id;
        QQuickItem* row = rowOf(id);
        ASSERT_NE(row, nullptr) << c.id;
        EXPECT_EQ(in(row, "rowChip")->isVisible(), c.chip) << c.id;
        EXPECT_EQ(in(row, "rowLock")->isVisible(), c.lock) << c.id;
        EXPECT_EQ(in(row, "rowChevron")->isVisible(), c.chevron) << c.id;

        click(in(row, "rowName"));
        const QStringList expected =
            *c.rowClick ? QStringList{QString::fromUtf8(c.rowClick) + ":" + id} : QStringList{};
        EXPECT_EQ(calls(), expected) << c.id;
        if (c.chip) {
            click(in(row, "rowChip"));
            EXPECT_EQ(calls().mid(expected.size()), QStringList{"handOff:" + id}) << c.id;
        }
        if (c.lock) {
            EXPECT_EQ(attached(in(row, "rowLock"), "ToolTip.text"), QStringLiteral("Safety of ") + id.section('/', -1))
                << c.id;
        }
    }
}

TEST_F(SpaceMapViewsTest, TheTickBoxTicksAndNamesWhatItDoes)
{
    const QVariantList folder = itemValues(mixedFolder());
    const QStringList selectable = ids({"Applications/Editor.app", "Users/tester/movie.mov"});
    load({{"state", "list"},
          {"items", folder},
          {"selectable", selectable},
          {"ticked", ids({"Applications/Editor.app"})},
          {"checking", ids({"Applications/Editor.app"})},
          {"notes",
           QVariantMap{{"Applications/Editor.app", QStringLiteral("Checking what goes with it\u2026")},
                       {"Users/tester/movie.mov", QStringLiteral("never shown unticked")}}}});
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* app = rowOf("Applications/Editor.app");
    QQuickItem* movie = rowOf("Users/tester/movie.mov");
    EXPECT_EQ(accessibleName(in(app, "rowTick")), QStringLiteral("Deselect Editor.app"));
    EXPECT_EQ(accessibleName(in(movie, "rowTick")), QStringLiteral("Select movie.mov"));
    // A ticked item shows its check's sentence as the row's tooltip, an unticked one none.
    EXPECT_EQ(attached(app, "ToolTip.text"), QStringLiteral("Checking what goes with it\u2026"));
    EXPECT_EQ(attached(movie, "ToolTip.text"), QString());
    EXPECT_TRUE(in(app, "rowSpinner")->isVisible());
    EXPECT_FALSE(in(movie, "rowSpinner")->isVisible());

    click(in(movie, "rowTick"));
    click(in(app, "rowTick"));
    EXPECT_EQ(calls(), QStringList({"toggle:Users/tester/movie.mov", "toggle:Applications/Editor.app"}));
}

TEST_F(SpaceMapViewsTest, BackAndForwardFollowTheirFlagsByClickAndShortcut)
{
    struct Case {
        bool canGoBack;
        bool canGoForward;
        QStringList calls;
    };
    const Case cases[] = {
        {false, true, {"goForward", "goForward"}},
        {true, false, {"goBack", "goBack"}},
        {false, false, {}},
    };
    for (const Case& c : cases) {
        load({{"state", "list"}, {"canGoBack", c.canGoBack}, {"canGoForward", c.canGoForward}});
        ASSERT_FALSE(HasFatalFailure());
        window->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QQuickItem* back = item("backButton");
        QQuickItem* forward = item("forwardButton");
        EXPECT_DOUBLE_EQ(back->opacity(), c.canGoBack ? 1 : 0.35);
        EXPECT_DOUBLE_EQ(forward->opacity(), c.canGoForward ? 1 : 0.35);
        EXPECT_EQ(attached(back, "ToolTip.text"), QStringLiteral("Back (Ctrl+[)"));
        EXPECT_EQ(attached(forward, "ToolTip.text"), QStringLiteral("Forward (Ctrl+])"));
        EXPECT_EQ(accessibleName(back), QStringLiteral("Back"));

        click(back);
        click(forward);
        QTest::keyClick(window, Qt::Key_BracketLeft, Qt::ControlModifier);
        QTest::keyClick(window, Qt::Key_BracketRight, Qt::ControlModifier);
        EXPECT_EQ(calls(), c.calls) << c.canGoBack << c.canGoForward;
    }
}

TEST_F(SpaceMapViewsTest, AnEmptyFolderSaysSoOnlyOnceItHasLoaded)
{
    load({{"state", "list"}});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(shown(item("emptyFolderText")));
    EXPECT_EQ(item("emptyFolderText")->property("text").toString(),
              QStringLiteral("This folder is empty or protected by macOS."));
    EXPECT_GE(item("emptyFolderText")->height(), 80);
    EXPECT_FALSE(item("folderListSpinner")->isVisible());

    load({{"state", "list"}, {"isLoading", true}});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(item("emptyFolderText")->isVisible());
    EXPECT_TRUE(item("folderListSpinner")->isVisible());
}

TEST_F(SpaceMapViewsTest, TheCachesChipNamesSystemJunkAndWhatItDoes)
{
    VevirOduzItem caches = spaceMapItem("fixture/Users/tester/Library/Caches", 4000);
    const VevirOduzItemSafety safety =
        VevirOduzItem::classifySafety(caches.url, Kind::directory, test::spaceMapTestHome);
    caches.safetyDetail = safety.detail;
    caches.handoff = safety.handoff;
    caches.risk = safety.risk;
    ASSERT_EQ(caches.handoff, AppRoute::junkCleanup);
    load({{"state", "list"}, {"items", itemValues({caches})}, {"handOffable", QStringList{caches.id}}});
    ASSERT_FALSE(HasFatalFailure());

    QQuickItem* chip = in(rowOf(caches.id), "rowChip");
    ASSERT_TRUE(shown(chip));
    EXPECT_EQ(in(chip, "chipTitle")->property("text").toString(), QStringLiteral("System Junk"));
    EXPECT_TRUE(shown(in(chip, "chipArrow")));
    EXPECT_EQ(in(chip, "chipArrow")->property("name").toString(), QStringLiteral("arrow.up.right"));
    EXPECT_EQ(attached(chip, "ToolTip.text"), QStringLiteral("Cleared safely by System Junk."));
    EXPECT_EQ(accessibleName(chip), QStringLiteral("Remove Caches with System Junk"));
    // Never cut: the capsule is as wide as its title and arrow with their padding.
    EXPECT_NEAR(chip->width(),
                7 + in(chip, "chipTitle")->implicitWidth() + 3 + in(chip, "chipArrow")->implicitWidth() + 7, 1);
}

TEST_F(SpaceMapViewsTest, TheMenuOffersTheToolOnlyWhenTheRouteMayBeFollowed)
{
    const QVariantList folder = itemValues(mixedFolder());
    struct Case {
        const char* id;
        QStringList handOffable;
        QString entry; // empty: the route is not offered
    };
    const Case cases[] = {
        {"Users/tester/Projects", ids({"Users/tester/Projects"}), {}},
        {"Users/tester/Library/Caches", {}, {}},
        {"Users/tester/Library/Caches", ids({"Users/tester/Library/Caches"}),
         QStringLiteral("Remove with System Junk\u2026")},
        {"Applications/Editor.app", ids({"Applications/Editor.app"}), QStringLiteral("Show in Applications")},
    };
    for (const Case& c : cases) {
        const QString id = QString::fromUtf8(c.id);
        load({{"state", "list"}, {"items", folder}, {"handOffable", c.handOffable}});
        ASSERT_FALSE(HasFatalFailure()) << c.id;
        click(in(rowOf(id), "rowName"), Qt::RightButton);
        clock.advance(0.5);
        QObject* menu = object("folderListMenu");
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(menu->property("opened").toBool()) << c.id;
        auto* entry = menu->findChild<QQuickItem*>(QStringLiteral("handOffEntry"));
        auto* divider = menu->findChild<QQuickItem*>(QStringLiteral("handOffDivider"));
        auto* reveal = menu->findChild<QQuickItem*>(QStringLiteral("showInFileManager"));
        ASSERT_TRUE(entry && divider && reveal) << c.id;
        // The menu lays its entries out when the window next polishes.
        ASSERT_TRUE(test::waitUntil([&] {
            return reveal->height() > 0
                && (c.entry.isEmpty() || (entry->y() < divider->y() && divider->y() < reveal->y()));
        })) << c.id;
        EXPECT_EQ(shown(entry), !c.entry.isEmpty()) << c.id;
        EXPECT_EQ(shown(divider), !c.entry.isEmpty()) << c.id;
        EXPECT_TRUE(shown(reveal)) << c.id;
        EXPECT_EQ(reveal->property("text").toString(), QStringLiteral("Show in Finder"));
        if (!c.entry.isEmpty()) {
            EXPECT_EQ(entry->property("text").toString(), c.entry) << c.id;
            click(entry);
            EXPECT_EQ(calls(), QStringList{"handOff:" + id}) << c.id;
        } else {
            revealed.clear();
            click(reveal);
            EXPECT_EQ(revealed, QList<QStringList>{{QStringLiteral("/") + id}}) << c.id;
            EXPECT_EQ(calls(), QStringList{}) << c.id;
        }
    }
}

} // namespace
} // namespace corvane
