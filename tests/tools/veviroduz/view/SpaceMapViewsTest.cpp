/*
 * Loads one gallery page in the state a test names (list, rings, tiles, bubbles or shared) and
 * checks what its views draw, read out and report. Each test builds a folder of items, hands it
 * over as page properties, finds the drawn pieces by object name and item id, and sends mouse or
 * key events to the window. Answers come back by three ways: the window's "calls" list of
 * "verb:id" strings, the shared hover id, and the paths collected in the fixture. Animations run
 * on a manual clock, so a test must advance it before reading a settled value. The bubbles also
 * need a wait, because their packing turns up some time after the page has loaded.
 */
#include "ui/QmlPageTest.h"

#include "SpaceMapTestItems.h"
#include "support/ManualAnimationClock.h"
#include "support/WaitUntil.h"
#include "tools/veviroduz/view/SpaceMapBubbleLayoutCache.h"
#include "tools/veviroduz/view/SpaceMapItemValue.h"
#include "tools/veviroduz/view/SpaceMapItems.h"
#include "tools/veviroduz/view/SpaceMapLayout.h"

#include <QAccessible>
#include <QColor>
#include <QImage>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickItem>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

// Static QML plugins have to be named in the program that uses them, or the linker may drop them
// and the page's imports of these modules fail at load.
Q_IMPORT_QML_PLUGIN(Corvane_UIPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_VevirOduzPlugin)

namespace corvane {
namespace {

using test::ManualAnimationClock;
using test::spaceMapFile;
using test::spaceMapItem;
using Kind = VevirOduzItemKind;

// Wraps the plain items in the value type that the QML properties hold, keeping their order.
QList<SpaceMapItemValue> itemList(const QList<VevirOduzItem>& items)
{
    QList<SpaceMapItemValue> values;
    for (const VevirOduzItem& item : items)
        values << SpaceMapItemValue(item);
    return values;
}

// The items as the page hands them to the views.
QVariant itemValues(const QList<VevirOduzItem>& items)
{
    return QVariant::fromValue(itemList(items));
}

// Lets a case table write ids as plain literals; the names are read as UTF-8.
QStringList ids(std::initializer_list<const char*> names)
{
    QStringList list;
    for (const char* name : names)
        list << QString::fromUtf8(name);
    return list;
}

// Slices in a given order: the items' own slices, picked by id.
QList<SpaceMapSliceValue> slicesInOrder(const QList<VevirOduzItem>& items, const QStringList& order)
{
    // The slices come from the real layout, so their colours and titles are the ones the views get
    // by themselves; just the order is replaced. An id that matches no slice is dropped without a
    // word, so a misspelt id shows up as a missing arc.
    const QList<SpaceMapSliceValue> made = SpaceMapLayout().slices(itemList(items), 14);
    QList<SpaceMapSliceValue> ordered;
    for (const QString& id : order) {
        for (const SpaceMapSliceValue& slice : made) {
            if (slice.id() == id)
                ordered << slice;
        }
    }
    return ordered;
}

// The id of the slice a drawn piece holds.
QString sliceID(const QQuickItem* piece)
{
    // A piece without a "slice" property yields the id of a default-made slice, so a search by id
    // passes over it instead of failing.
    return piece->property("slice").value<SpaceMapSliceValue>().id();
}

// The colour a slice's gradient has at a height of the ring's square.
QColor ringGradientAt(const SpaceMapSliceValue& slice, double y, double side)
{
    // The gradient spans the whole square, not the single arc: y 0 gives the top colour, y equal
    // to the side the bottom one. With a side of 200, a point at y 50 has t 0.25, a quarter of the
    // way from top to bottom in each channel.
    const QColor top = slice.top();
    const QColor bottom = slice.bottom();
    const double t = y / side;
    return QColor::fromRgbF(top.redF() + (bottom.redF() - top.redF()) * t,
                            top.greenF() + (bottom.greenF() - top.greenF()) * t,
                            top.blueF() + (bottom.blueF() - top.blueF()) * t);
}

// Takes the largest difference of the three channels, so a limit of 12 means that none of red,
// green and blue is off by more than 12. Alpha is left out.
int colourDistance(QColor a, QColor b)
{
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

// One folder, one file and a larger folder: slices of 1, 1 and 2 bytes in that order.
QList<VevirOduzItem> ringFolder()
{
    // With 4 bytes in total, the given order puts a at 0 to 90 degrees, b.txt at 90 to 180 and c
    // at 180 to 360. The tests' points, shares and expected colours all rest on these sizes.
    return {spaceMapItem("Users/a", 1), spaceMapFile("Users/b.txt", 1), spaceMapItem("Users/c", 2)};
}

// Fixture that every test here shares. It puts a manual clock and its own item store in place
// before a page loads, and offers finders that search the scene anew at each call, so a result is
// not to be kept across a reload. Helpers that assert can return early only from themselves, so a
// test checks HasFatalFailure after calling one.
class SpaceMapViewsTest : public test::QmlPageTest {
protected:
    void SetUp() override
    {
        clock.install();
        SpaceMapItems::setSharedInstance(&items);
    }
    void TearDown() override
    {
        // The base is torn down first, while the item store and the clock are still installed;
        // then the two are undone in the reverse of the order in SetUp. The store must be unset
        // here because it is a member and dies with the fixture.
        QmlPageTest::TearDown();
        SpaceMapItems::setSharedInstance(nullptr);
        clock.uninstall();
    }

    // Loads the gallery with motion not reduced and moves the clock on by 1.5 seconds, so that
    // opening animations are over before a test looks. Tests about those animations call loadPage
    // directly instead. After a failed load the clock is left alone.
    void load(const QVariantMap& properties)
    {
        loadPage(QStringLiteral("SpaceMapGallery.qml"), properties, false);
        if (!HasFatalFailure())
            clock.advance(1.5);
    }
    // Accepts a null start and passes null on, so lookups can be chained and the missing piece is
    // reported by the check at the end.
    QQuickItem* in(QQuickItem* from, const char* name) const
    {
        return from ? test::findVisualItem(from, QString::fromLatin1(name)) : nullptr;
    }
    // The row, tile or arc of an item by its id.
    QQuickItem* rowOf(const QString& id) const
    {
        for (QQuickItem* row : test::findVisualItems(window->contentItem(), QStringLiteral("folderRow"))) {
            if (row->property("item").value<SpaceMapItemValue>().id() == id)
                return row;
        }
        return nullptr;
    }
    // The slice that gathers the small items has no item behind it and is found under the id
    // "other".
    QQuickItem* tileOf(const QString& id) const
    {
        for (QQuickItem* tile : test::findVisualItems(window->contentItem(), QStringLiteral("tile"))) {
            if (sliceID(tile) == id)
                return tile;
        }
        return nullptr;
    }
    // The arcs are looked up again at each call; the tests that use an index count on them coming
    // back in slice order.
    QList<QQuickItem*> arcs() const { return test::findVisualItems(window->contentItem(), QStringLiteral("ringArc")); }
    // What a bubble draws: its row of the drawing's discs, the row's place under "index".
    static QVariantMap discOf(const QQuickItem* bubble)
    {
        // The row is an object whose values can be reached only as properties, so all of them are
        // copied into a map by name through its meta-object. A bubble without a row gives an empty
        // map, in which each lookup yields an invalid value.
        const QObject* row = bubble->property("disc").value<QObject*>();
        QVariantMap disc;
        if (!row)
            return disc;
        const QMetaObject* meta = row->metaObject();
        for (int index = 0; index < meta->propertyCount(); ++index)
            disc.insert(QString::fromLatin1(meta->property(index).name()), meta->property(index).read(row));
        return disc;
    }
    // The disc of a slice in the layer on show.
    QQuickItem* bubbleOf(const QString& id) const
    {
        // Searches the current layer alone. While a folder is being entered, the outgoing layer
        // still holds the old discs, and a search of the whole window could return one of those.
        QQuickItem* layer = item("currentLayer");
        if (!layer)
            return nullptr;
        for (QQuickItem* bubble : test::findVisualItems(layer, QStringLiteral("bubble"))) {
            if (sliceID(bubble) == id)
                return bubble;
        }
        return nullptr;
    }
    QList<QQuickItem*> bubbles() const
    {
        // No layer counts as no bubbles, so this can be polled while the page is still being
        // built.
        QQuickItem* layer = item("currentLayer");
        return layer ? test::findVisualItems(layer, QStringLiteral("bubble")) : QList<QQuickItem*>{};
    }
    // Loads the bubbles and waits for the packing of the folder to be drawn.
    void loadBubbles(const QList<VevirOduzItem>& folder, QVariantMap more = {})
    {
        // The cache is shared by the whole process; emptying it makes the packing be worked out
        // for this load rather than taken over from an earlier test. The inserts below replace
        // entries of the same name in the caller's extra properties.
        SpaceMapBubbleLayoutCache::shared().clear();
        more.insert("state", "bubbles");
        more.insert("items", itemValues(folder));
        more.insert("drawingWidth", 460);
        more.insert("drawingHeight", 360);
        load(more);
        if (HasFatalFailure())
            return;
        // Packing does not end with the load, so the first disc has to be waited for. Only then is
        // the clock moved on again, as the discs start to pop in when they appear and the 1.5
        // seconds inside load came too early for them.
        ASSERT_TRUE(test::waitUntil([this] { return !bubbles().isEmpty(); }));
        clock.advance(1.5);
    }
    // The page notes each request it would make as "verb:id", for example "open:Users/c". The list
    // grows until a test empties it or loads a new page.
    QStringList calls() const { return window->property("calls").toStringList(); }
    // One object carries the hovered id for the list and all drawings, which is how a row can
    // highlight an arc and a tile.
    QObject* sharedHover() const { return window->findChild<QObject*>(QStringLiteral("sharedHover")); }
    QString hovered() const { return sharedHover()->property("hoveredID").toString(); }
    // Writes the id straight into the shared object, as another view would, without moving the
    // pointer.
    void setHovered(const QString& id) { sharedHover()->setProperty("hoveredID", id); }
    QObject* object(const char* name) const { return window->findChild<QObject*>(QString::fromLatin1(name)); }
    QString attached(QObject* target, const char* name) const
    {
        // An attached name such as "ToolTip.text" can be resolved only with the imports of the QML
        // document that made the target, hence the target's own context as third argument.
        return QQmlProperty(target, QString::fromLatin1(name), qmlContext(target)).read().toString();
    }
    // isVisible already takes the parents into account, but opacity is the item's own: a piece
    // inside a fully transparent parent still counts as shown. Null counts as not shown.
    static bool shown(QQuickItem* item) { return item && item->isVisible() && item->opacity() > 0; }

    QPoint centreOf(QQuickItem* target) const
    {
        // Mapping the middle through the scene takes position and scale into account, so it stays
        // right for a tile that has grown under the pointer.
        return target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
    }
    void click(QQuickItem* target, Qt::MouseButton button = Qt::LeftButton)
    {
        // Sends press and release at the middle of the target, so whatever lies on top there gets
        // the click. The short step of the clock afterwards lets brief follow-up animations begin.
        QTest::mouseClick(window, button, Qt::NoModifier, centreOf(target));
        clock.advance(0.05);
    }
    // Moves the pointer without pressing and then gives the hover transitions 0.6 seconds, so
    // scales and opacities can be compared with their end values.
    void moveTo(QPointF scenePoint)
    {
        QTest::mouseMove(window, scenePoint.toPoint());
        clock.advance(0.6);
    }
    // A point of the ring's square, in the window.
    QPointF ringPoint(double x, double y) const { return item("ringSquare")->mapToScene(QPointF(x, y)); }
    QQuickItem* arcOf(const QString& id) const
    {
        for (QQuickItem* arc : arcs()) {
            if (sliceID(arc) == id)
                return arc;
        }
        return nullptr;
    }
    QString centre(const char* line) const { return item(line)->property("text").toString(); }
    void loadRings(const QList<VevirOduzItem>& folder, const QStringList& order, QVariantMap more = {})
    {
        // The given slices fix the order of the arcs, which would otherwise follow the layout's
        // sorting. A drawing of 256 by 256 leaves a ring square of 200, so radii in the tests read
        // as hundredths of the outer radius.
        more.insert("state", "rings");
        more.insert("items", itemValues(folder));
        more.insert("givenSlices", QVariant::fromValue(slicesInOrder(folder, order)));
        more.insert("drawingWidth", 256);
        more.insert("drawingHeight", 256);
        load(more);
    }

    QString accessibleName(QQuickItem* target) const
    {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(target);
        // Without an accessible interface a readable marker is returned, so the comparison fails
        // with a clear message instead of a null access.
        return face ? face->text(QAccessible::Name) : QStringLiteral("<no interface>");
    }

    ManualAnimationClock clock;
    // Must stand before the item store below: the store's callback appends to this list, and
    // members are built in this order and destroyed in the reverse, so the list outlives its
    // writer.
    QList<QStringList> revealed;
    SpaceMapItems items{[this](const QStringList& paths) { revealed << paths; }};
};

// A folder of every kind the list draws differently.
QList<VevirOduzItem> mixedFolder()
{
    // Sizes fall from 9000 to 5000, so sorting by size keeps this order. The ids are paths without
    // the leading slash. A route here only says which tool could take the item; the chip and the
    // menu entry also need the id in "handOffable".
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
    const QVariant folder = itemValues(mixedFolder());
    // These answers are given by id and cover several row looks at once: one item is selectable,
    // ticked and being checked, one is only selectable, one has a route that may be followed, and
    // the rest have nothing.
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
        {{{"state", "bubbles"}, {"items", folder}, {"drawingWidth", 460}, {"drawingHeight", 360}},
         QStringLiteral("bubbles")},
    };
    // The callback runs the opening animations to their end with the manual clock, which does not
    // move by itself.
    loadInEveryLook(QStringLiteral("SpaceMapGallery.qml"), cases, QStringLiteral("corvane-spacemap"),
                    [this] { clock.advance(1.5); });
}

TEST_F(SpaceMapViewsTest, TheTickColumnExistsOnlyWhenSomeItemMayBeTicked)
{
    const QVariant folder = itemValues(mixedFolder());
    struct Case {
        const char* label;
        QStringList selectable;
    };
    // Three states of the column: absent when nothing may be ticked, otherwise a box in the rows
    // that may be ticked and an empty gap in those that may not.
    const Case cases[] = {
        {"nothing may be ticked", {}},
        {"one item may be ticked", ids({"Users/tester/movie.mov"})},
        {"two may be ticked", ids({"Applications/Editor.app", "Users/tester/movie.mov"})},
    };
    for (const Case& c : cases) {
        load({{"state", "list"}, {"items", folder}, {"selectable", c.selectable}});
        ASSERT_FALSE(HasFatalFailure()) << c.label;
        std::optional<double> iconX;
        for (const VevirOduzItem& value : mixedFolder()) {
            const QString id = value.id;
            QQuickItem* row = rowOf(id);
            ASSERT_NE(row, nullptr) << c.label << " " << id.toStdString();
            QQuickItem* tick = in(row, "rowTick");
            QQuickItem* gap = in(row, "rowTickGap");
            const bool mayTick = c.selectable.contains(id);
            EXPECT_EQ(tick->isVisible(), mayTick) << c.label << " " << id.toStdString();
            // A gap is wanted only if some other row has a box. Without it the icons of rows that
            // cannot be ticked would slide left, out of line.
            EXPECT_EQ(gap->isVisible(), !mayTick && !c.selectable.isEmpty()) << c.label << " " << id.toStdString();
            if (gap->isVisible()) {
                EXPECT_EQ(gap->size(), QSizeF(20, 24)) << c.label;
            }
            // The icons of all rows stand in one column.
            const double x = in(row, "rowIcon")->mapToItem(row, QPointF(0, 0)).x();
            // Each row is compared with the one before it, so the first row has nothing to match
            // and one stray icon is enough to fail.
            if (iconX) {
                EXPECT_DOUBLE_EQ(x, *iconX) << c.label << " " << id.toStdString();
            }
            iconX = x;
        }
        // Without the column the icon stands at 10. With it, the 20 of the box or gap and 11 more
        // are added, which makes 41.
        EXPECT_DOUBLE_EQ(*iconX, c.selectable.isEmpty() ? 10 : 10 + 20 + 11) << c.label;
    }
}

TEST_F(SpaceMapViewsTest, ARowOpensTicksOrDoesNothingAsItsItemAllows)
{
    const QVariant folder = itemValues(mixedFolder());
    struct Case {
        const char* id;
        QStringList selectable;
        QStringList handOffable;
        const char* rowClick; // "" for nothing
        bool chip;
        bool lock;
        bool chevron;
    };
    // The tables show the order of the rules. An application that may be ticked toggles and loses
    // its chevron, while a plain folder opens even if it may be ticked. A file can only toggle or
    // do nothing. In these cases the lock stands exactly where an item is neither selectable nor
    // may be handed off.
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
        EXPECT_EQ(shown(in(row, "rowChip")), c.chip) << c.id;
        EXPECT_EQ(shown(in(row, "rowLock")), c.lock) << c.id;
        EXPECT_EQ(in(row, "rowChevron")->isVisible(), c.chevron) << c.id;

        click(in(row, "rowName"));
        // An empty string means that the click must leave no call at all; otherwise the one
        // expected entry is, for example, "open:Users/tester/Projects".
        const QStringList expected =
            *c.rowClick ? QStringList{QString::fromUtf8(c.rowClick) + ":" + id} : QStringList{};
        EXPECT_EQ(calls(), expected) << c.id;
        if (c.chip) {
            click(in(row, "rowChip"));
            // Cuts off what the click on the row has already noted, so the chip's click is judged
            // alone. It must add just the handoff: a second "open" would mean that the click went
            // through to the row as well.
            EXPECT_EQ(calls().mid(expected.size()), QStringList{"handOff:" + id}) << c.id;
        }
        if (c.lock) {
            // The tooltip uses the last part of the path, so the locked file reads "Safety of
            // locked.bin".
            EXPECT_EQ(attached(in(row, "rowLock"), "ToolTip.text"), QStringLiteral("Safety of ") + id.section('/', -1))
                << c.id;
        }
    }
}

TEST_F(SpaceMapViewsTest, TheTickBoxTicksAndNamesWhatItDoes)
{
    const QVariant folder = itemValues(mixedFolder());
    const QStringList selectable = ids({"Applications/Editor.app", "Users/tester/movie.mov"});
    // Both items get a note, but just the application is ticked, so the movie's note must stay
    // hidden although it is there.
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
    EXPECT_TRUE(shown(in(app, "rowSpinner")));
    EXPECT_FALSE(shown(in(movie, "rowSpinner")));

    // A click on the movie's row toggles too, so the exact list below also shows that one click on
    // the box is not counted twice, once by the box and once by the row.
    click(in(movie, "rowTick"));
    click(in(app, "rowTick"));
    EXPECT_EQ(calls(), QStringList({"toggle:Users/tester/movie.mov", "toggle:Applications/Editor.app"}));
}

TEST_F(SpaceMapViewsTest, ALongNameGivesWayAndTheSizeStaysWhole)
{
    const QString longName = QStringLiteral("ubuntu-24.04.1-desktop-arm64-and-a-name-longer-than-any-row-can-show.iso");
    const QList<VevirOduzItem> folder{
        spaceMapFile(QStringLiteral("Users/tester/Downloads/") + longName, 24'170'000'000),
        spaceMapFile(QStringLiteral("Users/tester/Downloads/a.txt"), 4096)};
    // Only a.txt may be ticked, so the row with the long name has to give up room for the tick gap
    // as well, which makes it the tightest case.
    load({{"state", "list"}, {"items", itemValues(folder)}, {"selectable", ids({"Users/tester/Downloads/a.txt"})}});
    ASSERT_FALSE(HasFatalFailure());
    for (const VevirOduzItem& item : folder) {
        SCOPED_TRACE(item.displayName.toStdString());
        QQuickItem* row = rowOf(item.id);
        ASSERT_NE(row, nullptr);
        QQuickItem* name = in(row, "rowName");
        QQuickItem* size = in(row, "rowSize");
        // The part of the row between its paddings; the size's right edge is held against this,
        // not against the row's full width.
        const QRectF content(row->property("leftPadding").toReal(), 0,
                             row->width() - row->property("leftPadding").toReal()
                                 - row->property("rightPadding").toReal(),
                             row->height());
        const QRectF sizeBox = size->mapRectToItem(row, QRectF(0, 0, size->width(), size->height()));
        const QRectF nameBox = name->mapRectToItem(row, QRectF(0, 0, name->width(), name->height()));
        // The size is drawn whole inside the row, right of the name.
        EXPECT_GE(size->width(), size->implicitWidth());
        EXPECT_LE(sizeBox.right(), content.right() + 0.5);
        EXPECT_LE(nameBox.right(), sizeBox.left());
        if (item.displayName == longName) {
            // Both signs are checked: the text reports that it was cut, and it got less width than
            // it would need.
            EXPECT_TRUE(name->property("truncated").toBool());
            EXPECT_LT(name->width(), name->implicitWidth());
        } else {
            EXPECT_FALSE(name->property("truncated").toBool());
        }
    }
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(SpaceMapViewsTest, BackAndForwardFollowTheirFlagsByClickAndShortcut)
{
    struct Case {
        bool canGoBack;
        bool canGoForward;
        QStringList calls;
    };
    // Each allowed direction is expected twice, once from the click and once from the key. A
    // direction that is not allowed must give nothing by either way.
    const Case cases[] = {
        {false, true, {"goForward", "goForward"}},
        {true, false, {"goBack", "goBack"}},
        {false, false, {}},
    };
    for (const Case& c : cases) {
        load({{"state", "list"}, {"canGoBack", c.canGoBack}, {"canGoForward", c.canGoForward}});
        ASSERT_FALSE(HasFatalFailure());
        // Shortcuts reach only the active window, so the key presses below would be lost before
        // activation has gone through.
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

TEST_F(SpaceMapViewsTest, ScrolledRowsStayInsideTheListCard)
{
    // Folders, applications and files of every look, more than the card holds.
    QList<VevirOduzItem> folder;
    // Twelve rounds of three rows make 36 rows, with a plain folder at each index divisible by
    // three.
    for (int n = 0; n < 12; ++n) {
        folder << spaceMapItem(QStringLiteral("Users/tester/Folder %1").arg(n), 9000 - n)
               << spaceMapFile(QStringLiteral("Users/tester/file-%1.txt").arg(n), 500 - n)
               << spaceMapItem(QStringLiteral("Applications/App%1.app").arg(n), 800 - n, Kind::directory,
                               AppRoute::appUninstaller);
    }
    QStringList some;
    // Steps over every other folder: n of 0, 2 up to 10 picks the indexes 0, 6 up to 30, six
    // ticked rows in all. The others show the gap, so both looks pass the card's edge while
    // scrolling.
    for (int n = 0; n < 12; n += 2)
        some << folder.at(n * 3).id;
    load({{"state", "list"}, {"items", itemValues(folder)}, {"selectable", some}, {"ticked", some}});
    ASSERT_FALSE(HasFatalFailure());
    auto* list = qobject_cast<QQuickItem*>(item("folderListRows"));
    ASSERT_NE(list, nullptr);
    QQuickItem* card = item("folderList");
    const QRectF cardArea = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
    // The list itself has to lie within the card; clipping it to its own area would not help if
    // that area stuck out.
    EXPECT_TRUE(cardArea.contains(list->mapRectToScene(QRectF(0, 0, list->width(), list->height()))));
    const double overflow = list->property("contentHeight").toDouble() - list->height();
    // Without a real overflow nothing would scroll, and the pixel check after this would pass
    // without having tested anything.
    ASSERT_GT(overflow, 100) << "the rows go on below the card";
    EXPECT_EQ(pixelsDrawnOutsideWhileScrolling(list), 0);
    // The picture is left in the temporary folder for looking at by eye; the result of saving it
    // is not checked.
    window->grabWindow().save(QDir::temp().filePath(QStringLiteral("corvane-spacemap-list-scrolled.png")));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(SpaceMapViewsTest, AnEmptyFolderSaysSoOnlyOnceItHasLoaded)
{
    // No items and no loading flag: the folder counts as loaded and empty, so the sentence stands
    // and the spinner does not.
    load({{"state", "list"}});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(shown(item("emptyFolderText")));
    EXPECT_EQ(item("emptyFolderText")->property("text").toString(),
              QStringLiteral("This folder is empty or protected by macOS."));
    EXPECT_GE(item("emptyFolderText")->height(), 80);
    EXPECT_FALSE(item("folderListSpinner")->isVisible());

    // The item list is just as empty here, so the flag alone has to decide between spinner and
    // sentence.
    load({{"state", "list"}, {"isLoading", true}});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(item("emptyFolderText")->isVisible());
    EXPECT_TRUE(item("folderListSpinner")->isVisible());
}

TEST_F(SpaceMapViewsTest, TheCachesChipNamesSystemJunkAndWhatItDoes)
{
    VevirOduzItem caches = spaceMapItem("fixture/Users/tester/Library/Caches", 4000);
    // The safety fields are taken from the classifier instead of being written by hand, so the
    // chip is tested with what a real caches folder gets. If its rules stop choosing this route,
    // the assertion below ends the test before the chip is looked at.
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
    const QVariant folder = itemValues(mixedFolder());
    struct Case {
        const char* id;
        QStringList handOffable;
        QString entry; // empty: the route is not offered
    };
    // Both conditions are needed. Projects may be handed off but has no route, and the caches have
    // a route that may not be followed; neither gets an entry. The last two have both and show the
    // wording of their own tool.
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
        // The entries are looked up below the menu object, because an open popup is not drawn
        // inside the row it belongs to.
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
            // The list belongs to the fixture and survives a reload, unlike the page's calls.
            // Without emptying it, the second case would also find the path of the first.
            revealed.clear();
            click(reveal);
            // One request with one path is expected, and the path gets back the leading slash that
            // the id lacks.
            EXPECT_EQ(revealed, QList<QStringList>{{QStringLiteral("/") + id}}) << c.id;
            EXPECT_EQ(calls(), QStringList{}) << c.id;
        }
    }
}

TEST_F(SpaceMapViewsTest, TheRingHitsTheSliceUnderThePointerAndReadsItsShare)
{
    loadRings(ringFolder(), {"Users/a", "Users/b.txt", "Users/c"});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(item("ringSquare")->width(), 200);
    ASSERT_EQ(arcs().size(), 3);
    struct Case {
        QPointF point;
        QString hovered;
        QString title;
        QString size;
        QString share; // empty: no share line
    };
    // Radii decide first, then angles. (190, 100) lies at exactly 90 degrees, where a ends and
    // b.txt begins, and belongs to the one that begins. (160, 40) is about 85 from the centre at
    // 45 degrees, so a. (100, 100) is in the hole and (2, 2), about 139 away, is beyond the ring;
    // both show the folder's total and no share.
    const Case cases[] = {
        {{190, 100}, "Users/b.txt", "b.txt", "1 byte", "25% of this folder"},
        {{40, 100}, "Users/c", "c", "2 bytes", "50% of this folder"},
        {{100, 30}, "Users/a", "a", "1 byte", "25% of this folder"},
        {{100, 100}, "", "Folder", "4 bytes", ""},
        {{160, 40}, "Users/a", "a", "1 byte", "25% of this folder"},
        {{2, 2}, "", "Folder", "4 bytes", ""},
    };
    for (const Case& c : cases) {
        moveTo(ringPoint(c.point.x(), c.point.y()));
        const std::string label = std::to_string(c.point.x()) + "," + std::to_string(c.point.y());
        EXPECT_EQ(hovered(), c.hovered) << label;
        EXPECT_EQ(centre("ringCentreTitle"), c.title) << label;
        EXPECT_EQ(centre("ringCentreSize"), c.size) << label;
        EXPECT_EQ(item("ringCentreShare")->isVisible(), !c.share.isEmpty()) << label;
        if (!c.share.isEmpty()) {
            EXPECT_EQ(centre("ringCentreShare"), c.share) << label;
        }
        for (QQuickItem* arc : arcs()) {
            // Over the hole or a corner the hovered id is empty and matches no arc, so all of them
            // keep 0.95; the empty id also keeps them at full opacity instead of dimming them.
            const bool isHovered = sliceID(arc) == c.hovered;
            EXPECT_DOUBLE_EQ(arc->property("outerRatio").toDouble(), isHovered ? 1 : 0.95) << label;
            EXPECT_DOUBLE_EQ(arc->opacity(), c.hovered.isEmpty() || isHovered ? 1 : 0.35) << label;
        }
    }
}

TEST_F(SpaceMapViewsTest, EachArcIsDrawnClockwiseFromStraightUpInItsGradient)
{
    const QList<VevirOduzItem> folder = ringFolder();
    const QList<SpaceMapSliceValue> slices = slicesInOrder(folder, {"Users/a", "Users/b.txt", "Users/c"});
    loadRings(folder, {"Users/a", "Users/b.txt", "Users/c"});
    ASSERT_FALSE(HasFatalFailure());
    const QImage image = window->grabWindow();
    ASSERT_FALSE(image.isNull());
    // The middle of each arc, halfway through the drawn ring (0.52 to 0.95 of 100 points).
    const double middle = 73.5;
    // Clock angles of the middles: a spans 0 to 90, b.txt 90 to 180 and c 180 to 360. The local
    // name hides the fixture's clock within this test.
    const double clock[] = {45, 135, 270};
    for (int index = 0; index < 3; ++index) {
        // Cosine and sine count from the right, the ring from straight up, hence the 90 taken off.
        // For c, 270 becomes 180 degrees and the point is (26.5, 100); for a, 45 becomes -45 and
        // the point is about (152, 48).
        const double radians = (clock[index] - 90) * M_PI / 180;
        const QPointF local(100 + middle * std::cos(radians), 100 + middle * std::sin(radians));
        const QPoint pixel = ringPoint(local.x(), local.y()).toPoint();
        const QColor drawn = image.pixelColor(pixel);
        EXPECT_LE(colourDistance(drawn, ringGradientAt(slices[index], local.y(), 200)), 12)
            << index << ": " << drawn.name().toStdString();
    }
    // The hole shows the window through it.
    EXPECT_LE(colourDistance(image.pixelColor(ringPoint(100, 135).toPoint()), QColor(0xF7F7F5)), 2);
}

TEST_F(SpaceMapViewsTest, AnEmptyFolderShowsTheRealTotalNotOneByte)
{
    // With no items there are no slices, and the size line must state zero. Pointing or clicking
    // where an arc would be must then neither set a highlight nor open a menu.
    loadRings({}, {});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(arcs().isEmpty());
    EXPECT_EQ(centre("ringCentreTitle"), QStringLiteral("Folder"));
    EXPECT_EQ(centre("ringCentreSize"), QStringLiteral("Zero KB"));
    moveTo(ringPoint(190, 100));
    EXPECT_EQ(hovered(), QString());
    click(item("ringSquare"), Qt::RightButton);
    EXPECT_FALSE(object("ringsMenu")->property("visible").toBool());
}

TEST_F(SpaceMapViewsTest, TheRingOpensFoldersOnlyAndOffersAnItemsMenu)
{
    QList<VevirOduzItem> folder = ringFolder();
    folder << spaceMapItem("Users/d", 1) << spaceMapItem("Users/e", 1);
    // Limit 3: "Other" gathers d and e and stands last.
    load({{"state", "rings"},
          {"items", itemValues(folder)},
          {"sliceLimit", 3},
          {"drawingWidth", 256},
          {"drawingHeight", 256}});
    ASSERT_FALSE(HasFatalFailure());
    // Sorted: c (2 of 6 bytes) from 0 to 120 degrees, a to 180, b.txt to 240, then Other (d and e).
    struct Case {
        QPointF point;
        QStringList calls;
    };
    // The total is 6 bytes, so one byte takes 60 degrees. The second point lies 100 from the
    // centre, which shows that a hit reaches past the 95 to which an idle arc is drawn.
    const Case cases[] = {
        {{100, 10}, {"open:Users/c"}}, // straight up: c
        {{160, 180}, {"open:Users/a"}}, // about 143 degrees
        {{100, 190}, {}}, // 180 degrees: the file begins there
        {{20, 110}, {}}, // about 264 degrees: Other
        {{40, 160}, {}}, // about 225 degrees: the file
        {{100, 100}, {}}, // the hole
        {{3, 3}, {}}, // a corner
    };
    for (const Case& c : cases) {
        // The page is loaded once for all points, so the calls have to be emptied by hand before
        // each click.
        window->setProperty("calls", QStringList());
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, ringPoint(c.point.x(), c.point.y()).toPoint());
        clock.advance(0.05);
        EXPECT_EQ(calls(), c.calls) << c.point.x() << "," << c.point.y();
    }

    // A secondary click over a slice offers its item's menu; over "Other" or the hole, none.
    QObject* menu = object("ringsMenu");
    // The point that offers no menu comes first: once the menu has opened for c, its visible flag
    // could no longer tell that "Other" opens none.
    moveTo(ringPoint(20, 110));
    QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, ringPoint(20, 110).toPoint());
    clock.advance(0.5);
    EXPECT_FALSE(menu->property("visible").toBool());
    moveTo(ringPoint(100, 10));
    QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, ringPoint(100, 10).toPoint());
    clock.advance(0.5);
    EXPECT_TRUE(menu->property("visible").toBool());
    EXPECT_EQ(menu->property("item").value<SpaceMapItemValue>().id(), QStringLiteral("Users/c"));
}

TEST_F(SpaceMapViewsTest, LeavingTheRingClearsOnlyAHighlightTheRingSet)
{
    loadRings(ringFolder(), {"Users/a", "Users/b.txt", "Users/c"});
    ASSERT_FALSE(HasFatalFailure());
    // Set by the list: the hole and the outside leave it alone.
    setHovered("Users/c");
    // The ring may clear only what it has set itself. Crossing the hole and then leaving the
    // square must not take away the list's highlight.
    moveTo(ringPoint(100, 100));
    moveTo(ringPoint(100, 100) + QPointF(300, 300));
    EXPECT_EQ(hovered(), QStringLiteral("Users/c"));

    // An id that names no slice here dims every slice and leaves the centre on the folder; the
    // folder's total rolls back in over the slice's size.
    setHovered("Users/elsewhere");
    // Read before the clock moves: the centre has already switched from c's 2 bytes to the
    // folder's 4, the old text is kept as the previous one, and the roll stands at 0. After 0.6
    // seconds the roll is at 1 and the previous text has caught up.
    QQuickItem* size = item("ringCentreSize");
    EXPECT_EQ(size->property("previousText").toString(), QStringLiteral("2 bytes"));
    EXPECT_EQ(size->property("roll").toDouble(), 0);
    clock.advance(0.6);
    EXPECT_EQ(size->property("roll").toDouble(), 1);
    EXPECT_EQ(size->property("previousText").toString(), QStringLiteral("4 bytes"));
    for (QQuickItem* arc : arcs())
        EXPECT_DOUBLE_EQ(arc->opacity(), 0.35);
    EXPECT_EQ(centre("ringCentreTitle"), QStringLiteral("Folder"));
    EXPECT_EQ(centre("ringCentreSize"), QStringLiteral("4 bytes"));

    // Set by the ring: the hole clears it.
    moveTo(ringPoint(190, 100));
    EXPECT_EQ(hovered(), QStringLiteral("Users/b.txt"));
    moveTo(ringPoint(100, 100));
    EXPECT_EQ(hovered(), QString());
}

TEST_F(SpaceMapViewsTest, TheArcsSweepOpenOneAfterAnother)
{
    const QList<VevirOduzItem> folder = ringFolder();
    // Loaded without the helper, which would move the clock past the whole opening. Nothing has
    // been advanced yet, so all sweeps are still 0.
    loadPage(QStringLiteral("SpaceMapGallery.qml"),
             {{"state", "rings"},
              {"items", itemValues(folder)},
              {"givenSlices", QVariant::fromValue(slicesInOrder(folder, {"Users/a", "Users/b.txt", "Users/c"}))}},
             false);
    ASSERT_FALSE(HasFatalFailure());
    auto sweep = [this](int index) { return arcs().at(index)->property("sweep").toDouble(); };
    ASSERT_EQ(arcs().size(), 3);
    for (int index = 0; index < 3; ++index)
        EXPECT_EQ(sweep(index), 0) << index;
    // After 0.02 seconds only the first arc may have begun, and after 0.05 in total the second as
    // well but not the third. The starts are therefore staggered by more than 20 milliseconds and
    // less than 50.
    clock.advance(0.02);
    EXPECT_GT(sweep(0), 0);
    EXPECT_EQ(sweep(1), 0);
    EXPECT_EQ(sweep(2), 0);
    clock.advance(0.03);
    EXPECT_GT(sweep(1), 0);
    EXPECT_EQ(sweep(2), 0);
    clock.advance(2);
    for (int index = 0; index < 3; ++index) {
        QQuickItem* arc = arcs().at(index);
        // The final angles are those of the layout. The start is exact because only the end moves
        // while an arc opens; the end gets half a degree of slack.
        const QVariantMap angles = arc->property("angles").toMap();
        EXPECT_NEAR(arc->property("end").toDouble(), angles.value("end").toDouble(), 0.5) << index;
        EXPECT_DOUBLE_EQ(arc->property("start").toDouble(), angles.value("start").toDouble()) << index;
    }
}

TEST_F(SpaceMapViewsTest, TilesAreTheSquarifiedRectanglesInset)
{
    const QList<VevirOduzItem> folder{spaceMapItem("Users/a", 1), spaceMapFile("Users/b.txt", 1),
                                      spaceMapItem("Users/c", 2)};
    load({{"state", "tiles"}, {"items", itemValues(folder)}});
    ASSERT_FALSE(HasFatalFailure());
    struct Case {
        const char* id;
        QRectF tile;
    };
    // The values fit an area of 300 by 200. c holds 2 of 4 bytes and takes the left half, 150 by
    // 200; a and b.txt share the right half, 150 by 100 each. An inset of 3 on each side makes
    // these 144 by 194 and 144 by 94.
    const Case cases[] = {
        {"Users/c", {3, 3, 144, 194}},
        {"Users/a", {153, 3, 144, 94}},
        {"Users/b.txt", {153, 103, 144, 94}},
    };
    for (const Case& c : cases) {
        QQuickItem* tile = tileOf(QString::fromUtf8(c.id));
        ASSERT_NE(tile, nullptr) << c.id;
        EXPECT_EQ(QRectF(tile->x(), tile->y(), tile->width(), tile->height()), c.tile) << c.id;
        EXPECT_EQ(accessibleName(tile),
                  tile->property("slice").value<SpaceMapSliceValue>().title() + ", "
                      + tile->property("sizeText").toString());
    }
    EXPECT_EQ(attached(tileOf("Users/c"), "ToolTip.text"), QStringLiteral("c \u00B7 2 bytes"));
    EXPECT_TRUE(shown(in(tileOf("Users/c"), "tileSize")));

    // No room after the padding: nothing is drawn.
    load({{"state", "tiles"}, {"items", itemValues(folder)}, {"drawingWidth", 48}});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(test::findVisualItems(window->contentItem(), QStringLiteral("tile")).isEmpty());
}

TEST_F(SpaceMapViewsTest, HoveringATileDimsTheOthersAndOnlyFolderTilesOpen)
{
    QList<VevirOduzItem> folder{spaceMapItem("Users/c", 4), spaceMapFile("Users/b.txt", 3), spaceMapItem("Users/d", 1),
                                spaceMapItem("Users/e", 1)};
    // With a limit of 2, c and b.txt keep tiles of their own, and d and e are gathered in a third
    // one with 2 bytes.
    load({{"state", "tiles"},
          {"items", itemValues(folder)},
          {"sliceLimit", 2},
          {"drawingWidth", 600},
          {"drawingHeight", 400}});
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* folderTile = tileOf("Users/c");
    QQuickItem* fileTile = tileOf("Users/b.txt");
    QQuickItem* otherTile = tileOf("other");
    ASSERT_TRUE(folderTile && fileTile && otherTile);

    moveTo(QPointF(centreOf(fileTile)));
    EXPECT_EQ(hovered(), QStringLiteral("Users/b.txt"));
    EXPECT_DOUBLE_EQ(fileTile->scale(), 1.03);
    EXPECT_DOUBLE_EQ(fileTile->opacity(), 1);
    for (QQuickItem* other : {folderTile, otherTile}) {
        EXPECT_NEAR(other->opacity(), 0.6, 1e-9);
        EXPECT_NEAR(other->property("saturation").toDouble(), 0.5, 1e-9);
    }
    // A point away from all tiles, so the highlight ends and opacity and scale have to return to
    // 1.
    moveTo(QPointF(1350, 650));
    EXPECT_EQ(hovered(), QString());
    for (QQuickItem* tile : {folderTile, fileTile, otherTile}) {
        EXPECT_DOUBLE_EQ(tile->opacity(), 1);
        EXPECT_DOUBLE_EQ(tile->scale(), 1);
    }

    // All three are clicked before the calls are read; the single entry shows that the file and
    // the gathered tile asked for nothing.
    click(fileTile);
    click(otherTile);
    click(folderTile);
    EXPECT_EQ(calls(), QStringList{"open:Users/c"});
}

TEST_F(SpaceMapViewsTest, AnApplicationTileShowsItsTickAndACacheTileItsChip)
{
    const VevirOduzItem app = spaceMapItem("Applications/Editor.app", 5, Kind::directory, AppRoute::appUninstaller);
    const VevirOduzItem caches = spaceMapItem("Library/Caches", 5, Kind::directory, AppRoute::junkCleanup);
    struct Case {
        const char* label;
        QStringList ticked;
        bool hoverApp;
        bool tick;
        const char* symbol;
    };
    // The box appears when the tile is hovered or its item ticked, but the symbol follows the tick
    // alone: hovering an unticked application shows an empty circle.
    const Case cases[] = {
        {"neither ticked nor hovered", {}, false, false, "circle"},
        {"hovered", {}, true, true, "circle"},
        {"ticked", {app.id}, false, true, "checkmark.circle.fill"},
    };
    for (const Case& c : cases) {
        // The application may be both ticked and handed off, and its tile must still show no chip.
        // The caches may only be handed off, so they get the chip and no box.
        load({{"state", "tiles"},
              {"items", itemValues({app, caches})},
              {"selectable", QStringList{app.id}},
              {"handOffable", QStringList{app.id, caches.id}},
              {"ticked", c.ticked},
              {"drawingWidth", 700},
              {"drawingHeight", 400}});
        ASSERT_FALSE(HasFatalFailure()) << c.label;
        QQuickItem* appTile = tileOf(app.id);
        QQuickItem* cacheTile = tileOf(caches.id);
        if (c.hoverApp)
            moveTo(QPointF(centreOf(appTile)));
        EXPECT_EQ(shown(in(appTile, "tileTick")), c.tick) << c.label;
        EXPECT_EQ(in(appTile, "tickSymbol")->property("name").toString(), QString::fromUtf8(c.symbol)) << c.label;
        EXPECT_FALSE(shown(in(appTile, "tileChip"))) << c.label;
        EXPECT_FALSE(shown(in(cacheTile, "tileTick"))) << c.label;
        ASSERT_TRUE(shown(in(cacheTile, "tileChip"))) << c.label;
    }
    // Runs once on the page of the last case, so the one call comes from this click.
    click(in(tileOf(caches.id), "tileChip"));
    EXPECT_EQ(calls(), QStringList{"handOff:Library/Caches"});
}

TEST_F(SpaceMapViewsTest, HoveringARowHighlightsTheSameEntryInTheDrawings)
{
    const QList<VevirOduzItem> folder = mixedFolder();
    load({{"state", "shared"}, {"items", itemValues(folder)}, {"drawingWidth", 460}, {"drawingHeight", 360}});
    ASSERT_FALSE(HasFatalFailure());
    const QString projects = QStringLiteral("Users/tester/Projects");
    const QString movie = QStringLiteral("Users/tester/movie.mov");

    // One hover over a row has to reach all views: the arc grows to 1, the tile scales to 1.03,
    // the other pieces dim, and the row itself is tinted.
    moveTo(QPointF(centreOf(in(rowOf(projects), "rowName"))));
    EXPECT_EQ(hovered(), projects);
    EXPECT_DOUBLE_EQ(arcOf(projects)->property("outerRatio").toDouble(), 1);
    EXPECT_DOUBLE_EQ(arcOf(movie)->opacity(), 0.35);
    EXPECT_DOUBLE_EQ(tileOf(projects)->scale(), 1.03);
    EXPECT_NEAR(tileOf(movie)->opacity(), 0.6, 1e-9);
    EXPECT_NEAR(in(rowOf(projects), "rowTint")->opacity(), 0.18, 1e-9);
    EXPECT_NEAR(in(rowOf(projects), "rowIcon")->scale(), 1.12, 1e-9);

    // Another entry took the highlight before this row heard the pointer leave: it stays.
    setHovered(movie);
    moveTo(QPointF(1350, 650));
    EXPECT_EQ(hovered(), movie);
    EXPECT_NEAR(in(rowOf(movie), "rowTint")->opacity(), 0.18, 1e-9);
    EXPECT_NEAR(in(rowOf(projects), "rowTint")->opacity(), 0, 1e-9);

    // Leaving the row that holds the highlight clears it.
    moveTo(QPointF(centreOf(in(rowOf(projects), "rowName"))));
    moveTo(QPointF(1350, 650));
    EXPECT_EQ(hovered(), QString());
}

// A folder, a file, a small folder and two smaller ones gathered as "Other" (limit 3).
QList<VevirOduzItem> bubblesFolder()
{
    // With a limit of 3, d and e add up to 10, as much as c. Without a limit each item has its own
    // disc, five in all, which the test of the pop-in waits for.
    return {spaceMapItem("Users/a", 5000), spaceMapFile("Users/b.txt", 4000), spaceMapItem("Users/c", 10),
            spaceMapItem("Users/d", 5), spaceMapItem("Users/e", 5)};
}

TEST_F(SpaceMapViewsTest, OnlyFolderDiscsOpenAndAreButtonsAndOtherShowsAPlainFolder)
{
    loadBubbles(bubblesFolder(), {{"sliceLimit", 3}});
    ASSERT_FALSE(HasFatalFailure());
    struct Case {
        const char* id;
        bool opens;
        const char* icon;
    };
    const Case cases[] = {
        {"Users/a", true, "bubbleItemIcon"},
        {"Users/b.txt", false, "bubbleItemIcon"},
        {"Users/c", true, "bubbleItemIcon"},
        {"other", false, "bubbleOtherIcon"},
    };
    // The flags make sure that the folder yields discs on both sides of the label limit. If a
    // change of sizes or packing made all of them large or all small, half of the checks would be
    // empty without these.
    bool sawLabel = false;
    bool sawIconOnly = false;
    for (const Case& c : cases) {
        QQuickItem* bubble = bubbleOf(QString::fromUtf8(c.id));
        ASSERT_NE(bubble, nullptr) << c.id;
        window->setProperty("calls", QStringList());
        click(bubble);
        EXPECT_EQ(calls(), c.opens ? QStringList{QStringLiteral("open:") + c.id} : QStringList{}) << c.id;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(bubble);
        ASSERT_NE(face, nullptr) << c.id;
        // Only discs that open may call themselves buttons, so that a screen reader does not
        // announce an action that the file and the gathered disc lack.
        EXPECT_EQ(face->role() == QAccessible::Button, c.opens) << c.id;
        const QVariantMap disc = discOf(bubble);
        EXPECT_EQ(face->text(QAccessible::Name), disc.value("accessibleName").toString()) << c.id;
        EXPECT_EQ(attached(bubble, "ToolTip.text"), disc.value("toolTip").toString()) << c.id;
        EXPECT_NE(in(bubble, c.icon), nullptr) << c.id;
        if (QString::fromUtf8(c.id) == QLatin1String("other")) {
            EXPECT_EQ(in(bubble, "bubbleOtherIcon")->property("kind").toString(), QStringLiteral("plain"));
        }
        // A title and a size are shown only in discs with a radius above 34; a disc of exactly 34
        // shows just its icon.
        const bool labelled = disc.value("r").toDouble() > 34;
        EXPECT_EQ(shown(in(bubble, "bubbleTitle")), labelled) << c.id;
        EXPECT_EQ(shown(in(bubble, "bubbleSize")), labelled) << c.id;
        EXPECT_TRUE(shown(in(bubble, "bubbleIcon"))) << c.id;
        sawLabel = sawLabel || labelled;
        sawIconOnly = sawIconOnly || !labelled;
    }
    EXPECT_TRUE(sawLabel);
    EXPECT_TRUE(sawIconOnly);
    // 4000 bytes read as 4 KB, so sizes count in thousands and not in units of 1024.
    EXPECT_EQ(attached(bubbleOf("Users/b.txt"), "ToolTip.text"), QStringLiteral("b.txt \u00B7 4 KB"));
}

TEST_F(SpaceMapViewsTest, HoveringADiscLiftsItAndDimsTheOthers)
{
    loadBubbles(bubblesFolder(), {{"sliceLimit", 3}});
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* file = bubbleOf("Users/b.txt");
    ASSERT_NE(file, nullptr);
    for (QQuickItem* bubble : bubbles()) {
        EXPECT_NEAR(bubble->scale(), 1, 1e-3);
        EXPECT_NEAR(bubble->opacity(), 1, 1e-3);
    }
    moveTo(QPointF(centreOf(file)));
    EXPECT_EQ(hovered(), QStringLiteral("Users/b.txt"));
    EXPECT_NEAR(file->scale(), 1.05, 1e-3);
    // The raised disc has to be drawn above its neighbours, which its greater size may touch.
    EXPECT_EQ(file->z(), 1);
    for (QQuickItem* bubble : bubbles()) {
        if (bubble != file) {
            EXPECT_NEAR(bubble->opacity(), 0.6, 1e-3);
            EXPECT_EQ(bubble->z(), 0);
        }
    }
    // A corner of the disc's square lies outside the circle: the pointer there leaves it.
    moveTo(file->mapToScene(QPointF(1, 1)));
    EXPECT_EQ(hovered(), QString());
    EXPECT_NEAR(file->scale(), 1, 1e-3);
}

TEST_F(SpaceMapViewsTest, DiscsPopInOnceUnlessMotionIsReduced)
{
    for (const bool reduced : {false, true}) {
        // Both rounds use the same folder, so without emptying the cache the second would start
        // from the packing of the first.
        SpaceMapBubbleLayoutCache::shared().clear();
        loadPage(QStringLiteral("SpaceMapGallery.qml"),
                 {{"state", "bubbles"},
                  {"items", itemValues(bubblesFolder())},
                  {"drawingWidth", 460},
                  {"drawingHeight", 360}},
                 reduced);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(test::waitUntil([this] { return bubbles().size() == 5; })) << reduced;
        QList<QQuickItem*> discs = bubbles();
        // The order in the scene need not be the order of appearance, so the discs are sorted by
        // their row index before first and last are compared.
        std::sort(discs.begin(), discs.end(), [](QQuickItem* a, QQuickItem* b) {
            return discOf(a).value("index").toInt() < discOf(b).value("index").toInt();
        });
        if (reduced) {
            // With reduced motion the discs have their full size although the clock has not moved
            // since they appeared.
            for (QQuickItem* disc : discs)
                EXPECT_DOUBLE_EQ(disc->scale(), 1);
            continue;
        }
        // 35 ms apart: the first is growing while the last still waits at half size.
        clock.advance(0.1);
        EXPECT_GT(discs.first()->scale(), 0.5);
        EXPECT_DOUBLE_EQ(discs.last()->scale(), 0.5);
        EXPECT_DOUBLE_EQ(discs.last()->opacity(), 0);
        clock.advance(2);
        for (QQuickItem* disc : discs)
            EXPECT_NEAR(disc->scale(), 1, 1e-3);
    }
}

TEST_F(SpaceMapViewsTest, EnteringAFolderClearsTheHoverAndLeavesTheOldLayoutBehind)
{
    loadBubbles(bubblesFolder(), {{"sliceLimit", 3}});
    ASSERT_FALSE(HasFatalFailure());
    setHovered(QStringLiteral("Users/a"));
    // Path and items are written one after the other. The highlighted folder has no disc in the
    // new layout, so a highlight left standing would dim everything there.
    window->setProperty("path", QStringLiteral("Users/a"));
    window->setProperty("items", itemValues({spaceMapItem("Users/a/x", 30), spaceMapFile("Users/a/y.txt", 20)}));
    ASSERT_TRUE(test::waitUntil([this] { return bubbleOf("Users/a/x") != nullptr; }));
    EXPECT_EQ(hovered(), QString());
    // The parent's layout is leaving, out of the pointer's and the reader's reach.
    QQuickItem* leaving = item("outgoingLayer");
    EXPECT_TRUE(leaving->isVisible());
    // A disabled item gets no pointer events, so the fading discs cannot take a click or a hover
    // meant for the new ones.
    EXPECT_FALSE(leaving->isEnabled());
    clock.advance(1.5);
    EXPECT_NEAR(leaving->opacity(), 0, 1e-3);
    EXPECT_NEAR(item("currentLayer")->opacity(), 1, 1e-3);
    // The layer is hidden only some time after its opacity has reached zero, so this is waited for
    // rather than checked at once.
    ASSERT_TRUE(test::waitUntil([leaving] { return !leaving->isVisible(); }));
}

} // namespace
} // namespace corvane
