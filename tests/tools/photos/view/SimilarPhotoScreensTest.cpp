/*
 * Drives the QML of the similar photos tool, its detail grid, set row, ignore list and folder
 * scene, through one gallery page whose `state` property picks what is shown. Test photos are made
 * up in memory and handed to the page as records; the page writes what the views ask for into
 * window properties such as `calls` and `selection`, while reveals and previews land in the
 * fixture's own shared instances. Animations run on a manual clock, so a test loads a page, acts,
 * advances the time and then reads items by name. The shared instances, clock and locale are
 * process-wide and are set before each test and taken back after it.
 */
#include "ui/QmlPageTest.h"

#include "platform/concurrency/BackgroundPool.h"
#include "platform/foundation/UserDefaults.h"
#include "support/ManualAnimationClock.h"
#include "support/QuickItemSearch.h"
#include "support/TestConstants.h"
#include "support/WaitUntil.h"
#include "tools/photos/SimilarPhotoIgnoring.h"
#include "tools/photos/SimilarPhotosViewModel.h"
#include "tools/photos/view/SimilarPhotoViews.h"
#include "ui/quick/LumenfoldQuickLookController.h"

#include <QAccessible>
#include <QColor>
#include <QLocale>
#include <QMetaObject>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

#include <cstring>

// Keeps the statically linked UI module's plugin in the binary, so that QML can import it.
Q_IMPORT_QML_PLUGIN(Corvane_UIPlugin)

namespace corvane {
namespace {

using test::ManualAnimationClock;

// A set as the views hold it.
QVariant similarScreensSet(const SimilarPhotoGroup& group)
{
    return QVariant::fromValue(SimilarSetRecord(group));
}

// These go to the page as plain numbers in its `phase` property and pick the folder's scene.
constexpr int idle = 0, scanning = 1, done = 2;

// "p1" … "pn" under /home/bob/Pictures, a second apart, 1 MB each and 12 megapixels; the last
// one larger, so it is the suggested keeper.
SimilarPhotoGroup screenSet(int count)
{
    SimilarPhotoGroup group;
    group.id = QStringLiteral("set");
    group.similarityScorePercentage = 93;
    // Names count from 1 and the items from 0, so items[4] of a set of five is "p5".
    for (int index = 1; index <= count; ++index) {
        PhotoItem photo;
        photo.id = QStringLiteral("p%1").arg(index);
        photo.displayName = photo.id + QStringLiteral(".jpg");
        photo.url = QUrl::fromLocalFile(QStringLiteral("/home/bob/Pictures/") + photo.displayName);
        photo.relativePath = photo.displayName;
        photo.width = 4000;
        photo.height = 3000;
        photo.megapixels = 12;
        // A set of five is 4 × 1 MB + 2 MB = 6 MB, and a set of one is a single 2 MB photo. The
        // totals expected by the tests come from here.
        photo.fileSize = index == count ? 2'000'000 : 1'000'000;
        photo.allocatedSize = photo.fileSize;
        // Photos 1 to n span n − 1 seconds, so five photos were "taken within 4 seconds", close
        // enough to count as a burst.
        photo.capturedDate = FileTimestamp{1'709'288'100 + index, 0};
        group.items.push_back(photo);
    }
    return group;
}

QVariantList idList(std::initializer_list<const char*> names)
{
    QVariantList list;
    for (const char* name : names)
        list << QString::fromLatin1(name);
    return list;
}

// Shared ground for the page tests: it owns the process-wide helpers the views talk to, loads the
// gallery page, and reads and clicks its items by object name.
class SimilarPhotoScreensTest : public test::QmlPageTest {
protected:
    void SetUp() override
    {
        // The expected texts, such as "2 MB" and "Mar 1, 2024", hold for US English only, so the
        // machine's own locale must not show through.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        clock.install();
        SimilarPhotoViews::setSharedInstance(&views);
        LumenfoldQuickLookController::setSharedInstance(&preview);
    }
    // The base class cleans up first, while the shared instances and the clock it may still need
    // are in place. What SetUp installed is then taken back in reverse order.
    void TearDown() override
    {
        QmlPageTest::TearDown();
        // Thumbnail loads still on their way must not outlive what they report to.
        corvane::backgroundPool().waitForDone();
        QCoreApplication::processEvents();
        LumenfoldQuickLookController::setSharedInstance(nullptr);
        SimilarPhotoViews::setSharedInstance(nullptr);
        clock.uninstall();
        QLocale::setDefault(QLocale::system());
    }

    // A fatal failure inside a helper ends only that helper, so callers must wrap this in
    // ASSERT_NO_FATAL_FAILURE or ask HasFatalFailure() before touching items. The half second lets
    // opening animations finish, so that exact values can be compared.
    void load(const QVariantMap& properties, bool reduceMotion = false)
    {
        loadPage(QStringLiteral("SimilarPhotoGallery.qml"), properties, reduceMotion);
        if (!HasFatalFailure())
            clock.advance(0.5);
    }
    // The set with the given ids ticked; `best` the set's last photo unless told otherwise.
    void loadDetail(const SimilarPhotoGroup& group, const QVariantList& selection = {}, bool withBest = true)
    {
        // An empty set has no last photo, so it always goes without a best one. The null is
        // wrapped so that QML receives null, not an undefined value.
        const QVariant best = withBest && !group.items.empty()
            ? QVariant::fromValue(SimilarPhotoRecord(group.items.back()))
            : QVariant::fromValue(nullptr);
        load({{"state", "detail"}, {"group", similarScreensSet(group)}, {"best", best}, {"selection", selection}});
    }

    // Passes a null start on as a null result, so lookups can be chained, and textOf() then gives
    // an empty text.
    QQuickItem* in(QQuickItem* from, const char* name) const
    {
        return from ? test::findVisualItem(from, QString::fromLatin1(name)) : nullptr;
    }
    QList<QQuickItem*> tiles() const
    {
        QList<QQuickItem*> shown;
        // The search also finds tiles that are not visible. These are left out, so that counts and
        // ids speak of what the user sees.
        for (QQuickItem* tile : test::findVisualItems(window->contentItem(), QStringLiteral("photoTile"))) {
            if (tile->isVisible())
                shown << tile;
        }
        return shown;
    }
    QStringList tileIds() const
    {
        QStringList ids;
        for (QQuickItem* tile : tiles())
            ids << tile->property("photo").value<SimilarPhotoRecord>().id();
        return ids;
    }
    // Null when no visible tile has the id, which is also the case for the photo on the keeper
    // card.
    QQuickItem* tileOf(const QString& id) const
    {
        for (QQuickItem* tile : tiles()) {
            if (tile->property("photo").value<SimilarPhotoRecord>().id() == id)
                return tile;
        }
        return nullptr;
    }
    // The keeper card's photo id; empty when no card shows.
    QString keeperId() const
    {
        QQuickItem* card = item("keeperCard");
        if (!card || !card->isVisible())
            return {};
        return card->property("photo").value<SimilarPhotoRecord>().id();
    }
    // The page's log of requests, one text per request in the order made, such as "toggle:p1" or
    // "keepInstead:p2>p3".
    QStringList calls() const { return window->property("calls").toStringList(); }
    void clearCalls() { window->setProperty("calls", QStringList()); }
    QStringList selection() const
    {
        QStringList ids = window->property("selection").toStringList();
        // Sorted, so that the order in which photos were ticked does not matter to a comparison.
        ids.sort();
        return ids;
    }
    // Walks up to the root because an item's opacity property holds its own value only: an item at
    // opacity 1 inside a parent at 0 cannot be seen. Null counts as not shown, so absent and
    // hidden items read alike.
    static bool shown(QQuickItem* item)
    {
        for (QQuickItem* at = item; at; at = at->parentItem()) {
            if (!at->isVisible() || at->opacity() <= 0)
                return false;
        }
        return item != nullptr;
    }
    static QString textOf(QQuickItem* item) { return item ? item->property("text").toString() : QString(); }
    // Goes through the scene mapping, so the point is right for rotated and nested items too. The
    // target must not be null.
    QPoint centreOf(QQuickItem* target) const
    {
        return target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
    }
    void click(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(window, button, modifiers, at);
        // Nothing animates by itself under the manual clock; this moves hover, press and menu
        // transitions on before the caller looks.
        clock.advance(0.3);
    }
    // Opens the menu named `menuName` of `holder` with a right click on `target`: the menu, made
    // by that first click, once it is open, else null.
    QObject* openMenu(QQuickItem* target, QObject* holder, const char* menuName)
    {
        // The holder is the object that owns the menu and may differ from the item clicked: a
        // click on the keeper's name opens the menu of the whole card.
        click(centreOf(target), Qt::NoModifier, Qt::RightButton);
        QObject* menu = holder ? holder->findChild<QObject*>(QString::fromLatin1(menuName)) : nullptr;
        // Null covers both a menu never made and one made but not open, so tests for "no menu" use
        // the same call.
        return menu && menu->property("opened").toBool() ? menu : nullptr;
    }
    // Opens the menu as openMenu does and picks the entry; false when it is not there.
    bool pick(QQuickItem* target, QObject* holder, const char* menuName, const char* entryName)
    {
        QObject* menu = openMenu(target, holder, menuName);
        if (!menu)
            return false;
        auto* entry = menu->findChild<QQuickItem*>(QString::fromLatin1(entryName));
        // An entry has no height until the menu is laid out, and a click on its centre before that
        // would miss it.
        if (!entry || !test::waitUntil([&] { return entry->height() > 0; }))
            return false;
        click(centreOf(entry));
        return true;
    }

    ManualAnimationClock clock;
    // One list of paths per reveal. It stands before the views because their callback appends to
    // it.
    QList<QStringList> revealed;
    SimilarPhotoViews views{[this](const QStringList& paths) { revealed << paths; }};
    // The preview's content is made from the path alone, so the photos under /home/bob need not
    // exist.
    LumenfoldQuickLookController preview{[](const QString& path) {
        FilePreviewContent content;
        content.name = path;
        return content;
    }};
};

// A view model over a defaults file of its own, holding its ignore list there.
class SimilarPhotoIgnoreListTest : public SimilarPhotoScreensTest {
protected:
    // Every model made in one test uses the same defaults object, so a second model shows what the
    // first one really stored.
    std::unique_ptr<SimilarPhotosViewModel> makeModel()
    {
        SimilarPhotosEnvironment environment;
        environment.defaults = &defaults;
        environment.now = [] { return test::fixedNow; };
        return std::make_unique<SimilarPhotosViewModel>(nullptr, nullptr, std::move(environment));
    }
    void loadList(SimilarPhotosViewModel* model)
    {
        // The page gets a bare pointer; the caller's unique_ptr stays the owner.
        load({{"state", "ignore"}, {"viewModel", QVariant::fromValue<QObject*>(model)}});
    }
    QList<QQuickItem*> rows() const
    {
        QList<QQuickItem*> shown;
        for (QQuickItem* row : test::findVisualItems(window->contentItem(), QStringLiteral("ignoreRuleRow"))) {
            if (row->isVisible())
                shown << row;
        }
        return shown;
    }

    // The folder comes before the defaults, which take their path from it and must be gone before
    // it is removed.
    test::TemporaryDirectory dir;
    UserDefaults defaults{dir.filePath(QStringLiteral("defaults.plist"))};
};

TEST_F(SimilarPhotoIgnoreListTest, EveryComponentLoadsWithoutWarningsInEveryLook)
{
    const QVariant five = similarScreensSet(screenSet(5));
    const QVariant none = similarScreensSet(SimilarPhotoGroup());
    SimilarPhotoGroup library = screenSet(3);
    for (PhotoItem& photo : library.items) {
        photo.assetIdentifier = photo.id;
        photo.url = QUrl(QStringLiteral("photos-asset://library/") + photo.id);
    }
    const QVariant libraryValue = similarScreensSet(library);
    // Both models share one defaults file, so the empty one is made before the other writes its
    // two rules.
    const std::unique_ptr<SimilarPhotosViewModel> empty = makeModel();
    std::unique_ptr<SimilarPhotosViewModel> ruled = makeModel();
    ruled->ignoreGroup(screenSet(2).items);
    ruled->ignorePhoto(screenSet(1).items.front());
    const auto vm = [](SimilarPhotosViewModel* model) { return QVariant::fromValue<QObject*>(model); };
    const QList<PageCase> cases = {
        {{{"state", "detail"},
          {"group", five},
          {"best", QVariant::fromValue(SimilarPhotoRecord(screenSet(5).items[4]))},
          {"selection", idList({"p2"})}},
         QStringLiteral("detail")},
        {{{"state", "detail"}, {"group", none}}, QStringLiteral("empty-detail")},
        {{{"state", "detail"}, {"group", libraryValue}, {"detailWidth", 500}}, QStringLiteral("library-detail")},
        {{{"state", "row"}, {"group", five}, {"isActive", true}, {"selectedCount", 2}}, QStringLiteral("row")},
        {{{"state", "row"}, {"group", none}}, QStringLiteral("empty-row")},
        {{{"state", "ignore"}, {"viewModel", vm(empty.get())}}, QStringLiteral("ignore-empty")},
        {{{"state", "ignore"}, {"viewModel", vm(ruled.get())}}, QStringLiteral("ignore-rules")},
        {{{"state", "folder"}, {"phase", idle}, {"idleTag", "never checked"}}, QStringLiteral("folder-idle")},
        {{{"state", "folder"}, {"phase", scanning}}, QStringLiteral("folder-scanning")},
        {{{"state", "folder"}, {"phase", done}, {"movedCount", 4}}, QStringLiteral("folder-done")},
    };
    // Runs for the cases as they load: 1.5 s of animation, then the thumbnails still loading, then
    // their answers, so that a warning from any of these falls within the case that caused it.
    loadInEveryLook(QStringLiteral("SimilarPhotoGallery.qml"), cases, QStringLiteral("similar"), [this] {
        clock.advance(1.5);
        corvane::backgroundPool().waitForDone();
        QCoreApplication::processEvents();
    });
}

TEST_F(SimilarPhotoScreensTest, TheViewsFilterAndClickThroughValuesAsTheRulesDo)
{
    using Filter = SimilarPhotoViews::Filter;
    SimilarPhotoGroup spread = screenSet(3);
    // items[2] is p3, now 62 seconds after p1 instead of 2, which is too long for a burst.
    spread.items[2].capturedDate->seconds += 60;
    SimilarPhotoGroup undatedOne = screenSet(3);
    // A single photo without a date is enough to keep the set from being a burst.
    undatedOne.items[1].capturedDate.reset();
    struct Case {
        const char* name;
        SimilarPhotoGroup group;
        bool burst;
    };
    const Case cases[] = {{"a burst", screenSet(3), true},
                          {"a minute apart", spread, false},
                          {"one undated", undatedOne, false},
                          {"empty", SimilarPhotoGroup(), false}};
    // Every set passes the "all" filter and exactly one of the other two; an empty set falls to
    // the lookalikes.
    for (const Case& c : cases) {
        const SimilarSetRecord value(c.group);
        EXPECT_TRUE(views.matches(Filter::all, value)) << c.name;
        EXPECT_EQ(views.matches(Filter::bursts, value), c.burst) << c.name;
        EXPECT_EQ(views.matches(Filter::lookalikes, value), !c.burst) << c.name;
    }
    const QStringList grid = {"p1", "p2", "p3", "p4"};
    // A null answer means there is no range to apply, here because no tile was clicked before; the
    // screen then toggles the one tile.
    EXPECT_TRUE(views.tileClickSelection(grid, QString(), "p1", true, {}).isNull());
    // The range p1 to p3 is added to what was already ticked. p9 is not in the grid and still
    // stays selected.
    EXPECT_EQ(views.tileClickSelection(grid, "p1", "p3", true, {"p9"}).toStringList(),
              (QStringList{"p1", "p2", "p3", "p9"}));
    EXPECT_TRUE(views.tileClickSelection(grid, "p1", "p3", false, {}).isNull());
    // A library photo is never shown in the file manager.
    SimilarPhotoGroup library = screenSet(1);
    // Only the identifier is set and the URL stays a file URL, so the identifier alone must stop
    // the reveal. The list below thus holds the second photo's path and nothing else.
    library.items[0].assetIdentifier = QStringLiteral("A");
    views.reveal(SimilarPhotoRecord(library.items[0]));
    views.reveal(SimilarPhotoRecord(screenSet(1).items[0]));
    EXPECT_EQ(revealed, QList<QStringList>{{QStringLiteral("/home/bob/Pictures/p1.jpg")}});
}

TEST_F(SimilarPhotoScreensTest, TheKeeperCardFollowsTheTicksAndThePillCountsWhatTheyFree)
{
    struct Case {
        const char* name;
        QVariantList selection;
        bool withBest;
        const char* keeper; // empty: no card
        bool note;
        const char* pill; // empty: no pill
    };
    // With p5 and p2 ticked the suggested best is on its way out, so p1 is kept instead, without
    // the note, and 2 + 1 = 3 MB come free. With all five ticked p5 stays on the card, and only a
    // set with no best then has no keeper at all.
    const Case cases[] = {
        {"best unticked", {}, true, "p5", true, ""},
        {"a policy ticked best", idList({"p5", "p2"}), true, "p1", false, "3 MB to free"},
        {"every photo ticked", idList({"p1", "p2", "p3", "p4", "p5"}), true, "p5", true, "6 MB to free"},
        {"no best, every photo ticked", idList({"p1", "p2", "p3", "p4", "p5"}), false, "", false, "6 MB to free"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(loadDetail(screenSet(5), c.selection, c.withBest));
        EXPECT_EQ(keeperId(), QString::fromLatin1(c.keeper));
        // The note pops in on a timer of its own; whether it is there is what counts here.
        EXPECT_EQ(shown(item("keeperCard")) && item("keeperNote")->isVisible(), c.note);
        // The pill must be hidden, not read "0", when nothing is ticked.
        EXPECT_EQ(shown(item("toFreePill")), QByteArray(c.pill).size() > 0);
        if (QByteArray(c.pill).size() > 0) {
            EXPECT_EQ(textOf(item("toFreeText")), QString::fromLatin1(c.pill));
        }
        // The grid holds every photo but the one kept, each badged against it.
        QStringList expected;
        // Built in the set's own order, so the comparison also checks the order of the grid.
        // Without a keeper no id is skipped and all five photos are tiles.
        for (const char* id : {"p1", "p2", "p3", "p4", "p5"}) {
            if (QLatin1String(id) != QLatin1String(c.keeper))
                expected << QString::fromLatin1(id);
        }
        EXPECT_EQ(tileIds(), expected);
        for (const QString& id : expected) {
            QQuickItem* tile = tileOf(id);
            const bool ticked = c.selection.contains(id);
            // The checkbox uses 1 for ticked and 0 for not ticked.
            EXPECT_EQ(in(tile, "tileCheckbox")->property("checkState").toInt(), ticked ? 1 : 0) << id.toStdString();
            // An exact comparison works because the time advanced in load() has already ended any
            // fade.
            EXPECT_EQ(in(tile, "tileThumbnail")->opacity(), ticked ? 1.0 : 0.92) << id.toStdString();
            // Beside the 2 MB keeper a 1 MB photo is below seven tenths of it; beside a 1 MB
            // keeper every photo is as large or larger. Without a keeper: the resolution.
            const QString badge = textOf(in(tile, "tileBadgeText"));
            const QString keeper = QString::fromLatin1(c.keeper);
            // Against p5 the ratio is 1 / 2 = 0.5, under 0.7, so "Lower quality". Against p1 it is
            // 1 for p2 to p4 and 2 for p5, so "Near-identical".
            const QString expectedBadge = keeper.isEmpty() ? QStringLiteral("4K (4000×3000)")
                : keeper == QLatin1String("p5")            ? QStringLiteral("Lower quality")
                                                           : QStringLiteral("Near-identical");
            EXPECT_EQ(badge, expectedBadge) << id.toStdString();
        }
    }
    // The caption names the photo kept and its size.
    ASSERT_NO_FATAL_FAILURE(loadDetail(screenSet(5)));
    // Sizes are decimal: 2,000,000 bytes read as 2 MB.
    EXPECT_EQ(textOf(item("keeperName")), QStringLiteral("p5.jpg · 2 MB"));
    EXPECT_EQ(textOf(item("keepingLabel")), QStringLiteral("Keeping this one"));
    EXPECT_EQ(item("keeperCard")->rotation(), -2);
    EXPECT_EQ(textOf(item("detailSubtitle")), QStringLiteral("Burst of 5 · taken within 4 seconds"));
}

TEST_F(SimilarPhotoScreensTest, AnEmptySetHasATitleButNoKeeperCardAndNoTiles)
{
    ASSERT_NO_FATAL_FAILURE(loadDetail(SimilarPhotoGroup()));
    EXPECT_EQ(textOf(item("detailTitle")), QStringLiteral("Similar photos"));
    // A group made without values has a score of 0, and with no photos it counts as lookalikes,
    // not as a burst of none.
    EXPECT_EQ(textOf(item("detailSubtitle")), QStringLiteral("0 lookalikes · 0% alike"));
    EXPECT_FALSE(shown(item("keeperCard")));
    EXPECT_TRUE(tiles().isEmpty());
    EXPECT_FALSE(shown(item("toFreePill")));
}

TEST_F(SimilarPhotoScreensTest, AShiftClickWithoutAnEarlierClickTogglesAloneAndThenTicksTheRange)
{
    // The keeper is p5, so the grid is p1 … p4.
    ASSERT_NO_FATAL_FAILURE(loadDetail(screenSet(5)));
    ASSERT_EQ(tileIds(), (QStringList{"p1", "p2", "p3", "p4"}));
    // With no earlier click there is no start for a range, so Shift acts like a plain click; p1
    // then becomes the start for the next one.
    click(centreOf(tileOf("p1")), Qt::ShiftModifier);
    EXPECT_EQ(calls(), QStringList{"toggle:p1"});
    EXPECT_EQ(selection(), QStringList{"p1"});
    // The log is emptied before each click, so each check sees the requests of one click only.
    clearCalls();
    click(centreOf(tileOf("p4")), Qt::ShiftModifier);
    EXPECT_EQ(calls(), QStringList{"apply:p1,p2,p3,p4"});
    EXPECT_EQ(selection(), (QStringList{"p1", "p2", "p3", "p4"}));
    // Back over ticked tiles: nothing is unticked.
    clearCalls();
    // Whether the range starts at p1 or at p4, all its tiles are ticked already. The full
    // selection is applied again, which shows that a range adds ticks and never flips them.
    click(centreOf(tileOf("p2")), Qt::ShiftModifier);
    EXPECT_EQ(calls(), QStringList{"apply:p1,p2,p3,p4"});
    // A plain click toggles again.
    clearCalls();
    click(centreOf(tileOf("p3")));
    EXPECT_EQ(calls(), QStringList{"toggle:p3"});
    EXPECT_EQ(selection(), (QStringList{"p1", "p2", "p4"}));
}

TEST_F(SimilarPhotoScreensTest, TheTileMenuTogglesKeepsInsteadPreviewsShowsAndIgnores)
{
    ASSERT_NO_FATAL_FAILURE(loadDetail(screenSet(3), idList({"p2"})));
    struct Case {
        const char* entry;
        const char* text;
    };
    // The first text holds while p2 is ticked, as it is when the page loads; the final loop
    // expects another one, since the toggle has unticked it by then.
    const Case cases[] = {{"tileToggle", "Keep this photo"},
                          {"tileKeepInstead", "Keep this one instead"},
                          {"tileQuickLook", "Quick Look"},
                          {"tileShowInFinder", "Show in Finder"},
                          {"tileIgnore", "Ignore This Photo"}};
    // Built on the first right click: the grid makes a tile for every photo in view.
    for (const QQuickItem* tile : test::findVisualItems(window->contentItem(), QStringLiteral("photoTile")))
        EXPECT_EQ(tile->findChild<QObject*>(QStringLiteral("tileMenu")), nullptr);
    // The keeper card, too, must not have built its menu before anyone asks for it.
    EXPECT_EQ(item("keeperCard")->findChild<QObject*>(QStringLiteral("keeperMenu")), nullptr);
    for (const Case& c : cases) {
        // Looked up afresh each round, since an action may have rebuilt the grid. The page only
        // logs "keep instead" and "ignore", so p2 stays a tile for the entries that follow.
        QQuickItem* tile = tileOf("p2");
        ASSERT_NE(tile, nullptr) << c.entry;
        ASSERT_TRUE(pick(tile, tile, "tileMenu", c.entry)) << c.entry;
    }
    const QString path = QStringLiteral("/home/bob/Pictures/p2.jpg");
    // Five entries were picked but three are logged: Quick Look goes to the shared preview
    // controller and Show in Finder to the reveal callback, both checked next.
    EXPECT_EQ(calls(), (QStringList{"toggle:p2", "keepInstead:p2>p3", "ignore:p2"}));
    EXPECT_EQ(preview.previewURL(), QUrl::fromLocalFile(path));
    EXPECT_EQ(revealed, QList<QStringList>{{path}});
    // The entries' words, and unticked now: the first entry ticks.
    QObject* menu = openMenu(tileOf("p2"), tileOf("p2"), "tileMenu");
    ASSERT_NE(menu, nullptr);
    for (const Case& c : cases) {
        auto* entry = menu->findChild<QQuickItem*>(QString::fromLatin1(c.entry));
        ASSERT_NE(entry, nullptr) << c.entry;
        EXPECT_EQ(textOf(entry),
                  QString::fromLatin1(std::strcmp(c.entry, "tileToggle") == 0 ? "Select to remove" : c.text));
    }
}

TEST_F(SimilarPhotoScreensTest, ALibraryPhotoOffersNoPreviewAndNoFileManager)
{
    SimilarPhotoGroup library = screenSet(3);
    for (PhotoItem& photo : library.items) {
        photo.assetIdentifier = photo.id;
        photo.url = QUrl(QStringLiteral("photos-asset://library/") + photo.id);
    }
    ASSERT_NO_FATAL_FAILURE(loadDetail(library));
    QObject* menu = openMenu(tileOf("p1"), tileOf("p1"), "tileMenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->findChild<QQuickItem*>("tileQuickLook"), nullptr);
    EXPECT_EQ(menu->findChild<QQuickItem*>("tileShowInFinder"), nullptr);
    // The count is checked as well as the names, so an item left over in place of the two missing
    // entries would be noticed.
    EXPECT_EQ(menu->property("count").toInt(), 4);
    QMetaObject::invokeMethod(menu, "close");
    // The menu must be fully gone first, as an open one could take the double click meant for the
    // keeper.
    ASSERT_TRUE(test::waitUntil([&] { return !menu->property("visible").toBool(); }));
    // A double click on the library keeper previews nothing; its menu does not open.
    QQuickItem* keeper = item("keeperPointer");
    ASSERT_NE(keeper, nullptr);
    QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, centreOf(keeper));
    clock.advance(0.3);
    EXPECT_TRUE(preview.previewURL().isEmpty());
    EXPECT_EQ(openMenu(keeper, item("keeperCard"), "keeperMenu"), nullptr);

    // A file keeper: the double click previews it.
    ASSERT_NO_FATAL_FAILURE(loadDetail(screenSet(3)));
    // The preview is known to be empty at this point, so the URL checked next can only come from
    // this double click.
    QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, centreOf(item("keeperPointer")));
    clock.advance(0.3);
    EXPECT_EQ(preview.previewURL(), QUrl::fromLocalFile(QStringLiteral("/home/bob/Pictures/p3.jpg")));
    // Its menu, from anywhere on the card, shows it in the file manager.
    ASSERT_TRUE(pick(item("keeperName"), item("keeperCard"), "keeperMenu", "keeperShowInFinder"));
    // One entry in all, so nothing done to the library photos earlier in the test was revealed
    // either.
    EXPECT_EQ(revealed, QList<QStringList>{{QStringLiteral("/home/bob/Pictures/p3.jpg")}});
}

TEST_F(SimilarPhotoScreensTest, ARowCountsItsPhotosAndTicksAndSelectsItsSet)
{
    load({{"state", "row"}, {"group", similarScreensSet(screenSet(5))}, {"selectedCount", 2}});
    ASSERT_FALSE(HasFatalFailure());
    // Non-breaking spaces hold each number to its words, so the line can break only around the
    // separator.
    EXPECT_EQ(textOf(item("rowCounts")), QStringLiteral("5\u00A0photos · 2\u00A0to\u00A0remove"));
    EXPECT_EQ(textOf(item("rowSize")), QStringLiteral("6 MB"));
    EXPECT_EQ(textOf(item("rowTitle")), QStringLiteral("Mar 1, 2024"));
    EXPECT_TRUE(shown(item("fanFirst")));
    EXPECT_TRUE(shown(item("fanSecond")));
    EXPECT_EQ(item("fanFirst")->rotation(), -6);
    EXPECT_EQ(item("fanSecond")->rotation(), 5);
    // Set on the live page, so this checks that the text follows the count and drops its second
    // half at 0.
    window->setProperty("selectedCount", 0);
    EXPECT_EQ(textOf(item("rowCounts")), QStringLiteral("5\u00A0photos"));

    QQuickItem* background = item("rowBackground");
    EXPECT_EQ(background->property("color").value<QColor>().alpha(), 0);
    // At rest the background is fully transparent. Hovering fades it in, so the clock must move
    // before the 0.55 can be read.
    QTest::mouseMove(window, centreOf(item("setRow")));
    clock.advance(0.3);
    EXPECT_NEAR(background->property("color").value<QColor>().alphaF(), 0.55, 0.01);
    click(centreOf(item("setRow")));
    // "set" is the id that screenSet gives its group.
    EXPECT_EQ(calls(), QStringList{"select:set"});

    window->setProperty("isActive", true);
    clock.advance(0.3);
    // `border` is a grouped property, reached from C++ as an object with a colour of its own.
    EXPECT_EQ(background->property("border").value<QObject*>()->property("color").value<QColor>(),
              QColor(0x16, 0x7A, 0x47));

    // One photo: one print; none: an empty fan and the set's fallback title.
    window->setProperty("group", similarScreensSet(screenSet(1)));
    EXPECT_TRUE(shown(item("fanFirst")));
    EXPECT_FALSE(shown(item("fanSecond")));
    window->setProperty("group", similarScreensSet(SimilarPhotoGroup()));
    EXPECT_FALSE(shown(item("fanFirst")));
    EXPECT_EQ(textOf(item("rowTitle")), QStringLiteral("Similar photos"));
    EXPECT_EQ(textOf(item("rowCounts")), QStringLiteral("0\u00A0photos"));
}

// The list is at its narrowest at the window's first size (1236 by 757): the count line of a
// row with ticks takes a second line at its separator rather than being cut.
TEST_F(SimilarPhotoScreensTest, ARowAsNarrowAsTheListGetsShowsItsWholeCountLine)
{
    // The list's least width, 230, less its margins.
    load({{"state", "row"}, {"group", similarScreensSet(screenSet(3))}, {"selectedCount", 2}, {"rowWidth", 214}});
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* counts = item("rowCounts");
    ASSERT_NE(counts, nullptr);
    EXPECT_EQ(textOf(counts), QStringLiteral("3\u00A0photos · 2\u00A0to\u00A0remove"));
    EXPECT_FALSE(counts->property("truncated").toBool());
    EXPECT_EQ(counts->property("lineCount").toInt(), 2);
    // The row grows to hold both lines, clear of its size on the right.
    QQuickItem* row = item("setRow");
    // The text's lower edge is mapped into the row and must lie within its height, which fails if
    // the row stays one line high.
    EXPECT_LE(counts->mapToItem(row, QPointF(0, counts->height())).y(), row->height());
    EXPECT_LE(counts->mapToItem(row, QPointF(counts->width(), 0)).x(), item("rowSize")->x());

    // Wide enough, one line.
    window->setProperty("rowWidth", 340);
    // The same text goes back to one line at 340, so the break comes from the width and is not
    // fixed in the text.
    EXPECT_EQ(counts->property("lineCount").toInt(), 1);
    // Qt reports binding loops as QML warnings, and a height that follows wrapped text is a place
    // where they can arise.
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(SimilarPhotoIgnoreListTest, TheListShowsEachRuleAndTakesItOffTheStoredList)
{
    std::unique_ptr<SimilarPhotosViewModel> model = makeModel();
    // The page is loaded with the model still empty, so the rows expected later must appear
    // through the model's change signals.
    ASSERT_NO_FATAL_FAILURE(loadList(model.get()));
    // No rule: the empty state, a disabled Clear and "0 rules".
    EXPECT_TRUE(shown(item("ignoreListEmpty")));
    EXPECT_TRUE(test::visibleTexts(item("ignoreListEmpty")).contains("Nothing is ignored"));
    EXPECT_TRUE(test::visibleTexts(item("ignoreListEmpty")).contains("Use a group or image menu to add it here."));
    EXPECT_FALSE(item("clearIgnoreList")->isEnabled());
    EXPECT_EQ(textOf(item("ruleCount")), QStringLiteral("0 rules"));
    EXPECT_EQ(textOf(item("ignoreListTitle")), QStringLiteral("Similar Photos Ignore List"));

    // A set rule first, then an image rule: newest first.
    model->ignoreGroup(screenSet(2).items);
    model->ignorePhoto(screenSet(1).items.front());
    clock.advance(0.3);
    EXPECT_FALSE(shown(item("ignoreListEmpty")));
    ASSERT_EQ(rows().size(), 2);
    struct Case {
        const char* icon;
        const char* kind;
        const char* name;
        const char* detail;
    };
    // A group rule goes by its first photo's name and gives its size as detail, while an image
    // rule gives the photo's folder.
    const Case cases[] = {{"photo", "Image", "p1.jpg", "/home/bob/Pictures"},
                          {"photo.stack", "Group", "p1.jpg", "2 similar images"}};
    for (int index = 0; index < 2; ++index) {
        QQuickItem* row = rows()[index];
        EXPECT_EQ(in(row, "ruleIcon")->property("name").toString(), QString::fromLatin1(cases[index].icon));
        EXPECT_EQ(textOf(in(row, "ruleKind")), QString::fromLatin1(cases[index].kind));
        EXPECT_EQ(textOf(in(row, "ruleName")), QString::fromLatin1(cases[index].name));
        EXPECT_EQ(textOf(in(row, "ruleDetail")), QString::fromLatin1(cases[index].detail));
    }
    EXPECT_EQ(textOf(item("ruleCount")), QStringLiteral("2 rules"));
    EXPECT_TRUE(item("clearIgnoreList")->isEnabled());

    // Remove the image rule, then the only rule left: the empty state at once, nothing stored.
    click(centreOf(in(rows()[0], "removeRule")));
    ASSERT_EQ(rows().size(), 1);
    EXPECT_EQ(textOf(in(rows()[0], "ruleKind")), QStringLiteral("Group"));
    EXPECT_EQ(model->ignoreRuleCount(), 1);
    click(centreOf(in(rows()[0], "removeRule")));
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_TRUE(shown(item("ignoreListEmpty")));
    EXPECT_FALSE(item("clearIgnoreList")->isEnabled());
    EXPECT_EQ(textOf(item("ruleCount")), QStringLiteral("0 rules"));
    // Taking off the last rule removes the key itself instead of leaving an empty list behind, and
    // a new model over the same defaults confirms that nothing comes back.
    EXPECT_FALSE(defaults.contains(QStringLiteral("SimilarPhotosIgnoreRules.v1")));
    EXPECT_EQ(makeModel()->ignoreRuleCount(), 0);

    // Clear takes every rule at once; Done and Return close the sheet.
    model->ignoreGroup(screenSet(2).items);
    model->ignorePhoto(screenSet(1).items.front());
    clock.advance(0.3);
    click(centreOf(item("clearIgnoreList")));
    EXPECT_EQ(model->ignoreRuleCount(), 0);
    EXPECT_TRUE(shown(item("ignoreListEmpty")));
    click(centreOf(item("doneButton")));
    EXPECT_EQ(window->property("dismissCount").toInt(), 1);
    // The key press goes to whichever item has the focus, so the sheet takes it first. The count
    // of 2 is one from the button and one from Return.
    item("ignoreList")->forceActiveFocus();
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_EQ(window->property("dismissCount").toInt(), 2);
}

// Tests the folder's three scenes, reading the cards' turns and offsets at chosen times.
class BurstFanFolderTest : public SimilarPhotoScreensTest {
protected:
    // The clock stands where the scene came into view.
    void loadFolder(int phase, const QVariant& tag = {}, bool reduceMotion = false, int moved = 0)
    {
        // Calls loadPage directly because load() would move the clock on by half a second, and
        // these tests check the very first picture.
        loadPage(QStringLiteral("SimilarPhotoGallery.qml"),
                 {{"state", "folder"}, {"phase", phase}, {"idleTag", tag}, {"movedCount", moved}}, reduceMotion);
    }
    QQuickItem* folder() const { return item("burstFolder"); }
    QString label() const { return folder()->property("accessibilityLabel").toString(); }
    void setPhase(int phase)
    {
        window->setProperty("phase", phase);
        // Items removed with deleteLater can outlast processEvents() when no event loop is
        // running, so their deletion is forced. Otherwise a lookup by name could find a card of
        // the scene that just left.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    double turn(const char* card) const { return item(card)->property("turn").toDouble(); }
    QPointF offset(const char* card) const { return item(card)->property("offset").toPointF(); }
    double value(const char* name, const char* property) const { return item(name)->property(property).toDouble(); }
};

TEST_F(BurstFanFolderTest, IdleCardsSwayUnderTheTagThatNamesTheToolsState)
{
    struct Case {
        QVariant tag;
        const char* label;
    };
    for (const Case& c : {Case{{}, "Similar Photos folder"},
                          Case{QStringLiteral("never checked"), "Similar Photos folder, never checked"}}) {
        ASSERT_NO_FATAL_FAILURE(loadFolder(idle, c.tag));
        EXPECT_EQ(label(), QString::fromLatin1(c.label));
        EXPECT_EQ(QAccessible::queryAccessibleInterface(folder())->text(QAccessible::Name),
                  QString::fromLatin1(c.label));
        // An invalid tag must leave the label without its second part and show no tag at all.
        EXPECT_EQ(shown(item("idleTag")), c.tag.isValid());
        EXPECT_EQ(in(item("idleFrontCard"), "cardFace")->property("mood").toString(), QStringLiteral("asleep"));
        EXPECT_FALSE(in(item("idleLeftCard"), "cardFace")->isVisible());
    }
    // The loop's last page is still up and its clock has not moved, so these are the starting
    // angles.
    EXPECT_EQ(turn("idleLeftCard"), -6);
    EXPECT_EQ(turn("idleRightCard"), 3);
    // Half a sway: the left card turns by 4 degrees and the right one by 2, each further outwards.
    // After another 2.25 s the left one is back, so a full sway takes 4.5 s.
    clock.advance(2.25);
    EXPECT_NEAR(turn("idleLeftCard"), -10, 0.05);
    EXPECT_NEAR(turn("idleRightCard"), 5, 0.05);
    clock.advance(2.25);
    EXPECT_NEAR(turn("idleLeftCard"), -6, 0.05);
    // The sway turns the cards without moving them, so the offsets compare exactly.
    EXPECT_EQ(offset("idleLeftCard"), QPointF(75, -74));
    EXPECT_EQ(offset("idleRightCard"), QPointF(81, -74));
    EXPECT_EQ(offset("idleFrontCard"), QPointF(79, -74));
}

TEST_F(BurstFanFolderTest, ScanningCardsPopUpOneAfterAnotherUnderTheFlash)
{
    ASSERT_NO_FATAL_FAILURE(loadFolder(scanning, QStringLiteral("never checked")));
    EXPECT_EQ(label(), QStringLiteral("Comparing photos"));
    // A tag was passed in, yet it belongs to the idle scene and must not exist here.
    EXPECT_EQ(item("idleTag"), nullptr);
    struct Spot {
        const char* card;
        QPointF offset;
        double turn;
        const char* mood;
    };
    // The cards stand 68 apart, at 11, 79 and 147, the outer two 10 lower and tilted 10 degrees
    // outwards. Before the clock moves, each waits 60 below its place and fully transparent.
    for (const Spot& s : {Spot{"popCard0", {11, -80}, -10, "happy"}, Spot{"popCard1", {79, -90}, 0, "awake"},
                          Spot{"popCard2", {147, -80}, 10, "happy"}}) {
        EXPECT_EQ(offset(s.card), s.offset) << s.card;
        EXPECT_EQ(turn(s.card), s.turn) << s.card;
        EXPECT_EQ(in(item(s.card), "cardFace")->property("mood").toString(), QString::fromLatin1(s.mood));
        EXPECT_EQ(value(s.card, "popY"), 60) << s.card;
        EXPECT_EQ(value(s.card, "popOpacity"), 0) << s.card;
    }
    EXPECT_TRUE(item("burstFlash")->isVisible());
    EXPECT_EQ(value("burstFlash", "glow"), 0);
    // 0.46 s in: the first flash at its peak and the first card nearly up, the last still waiting.
    clock.advance(0.46);
    EXPECT_NEAR(value("burstFlash", "glow"), 0.3, 0.01);
    EXPECT_LT(value("popCard0", "popY"), 5);
    EXPECT_EQ(value("popCard2", "popY"), 60);
    // 1.3 s in: all three up and showing.
    clock.advance(0.84);
    for (const char* card : {"popCard0", "popCard1", "popCard2"}) {
        EXPECT_NEAR(value(card, "popY"), 0, 0.5) << card;
        EXPECT_NEAR(value(card, "popOpacity"), 1, 0.01) << card;
    }
    // 1.5 s in: the three flashes are over until the next cycle.
    clock.advance(0.2);
    EXPECT_NEAR(value("burstFlash", "glow"), 0, 0.01);
    // 2.5 s in the first card is back down and hidden; a new cycle brings it up again.
    clock.advance(1.0);
    EXPECT_NEAR(value("popCard0", "popY"), 60, 0.01);
    EXPECT_NEAR(value("popCard0", "popOpacity"), 0, 0.01);
    // 3.5 s in, about a second into the new cycle, the first card is up again, which shows that
    // the animation repeats.
    clock.advance(1.0);
    EXPECT_NEAR(value("popCard0", "popY"), 0, 0.5);
}

TEST_F(BurstFanFolderTest, DoneGathersOnceAndANewCountKeepsTheFinishedPicture)
{
    ASSERT_NO_FATAL_FAILURE(loadFolder(scanning));
    // The scene is made while the count is still 0 and the 3 arrives after it, so the label must
    // follow the count.
    setPhase(done);
    window->setProperty("movedCount", 3);
    QQuickItem* scene = item("burstDone");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(label(), QStringLiteral("3 photos moved to the Trash"));
    // The side cards start mirrored around the front card's x of 79: 79 − 40 = 39 and 79 + 40 =
    // 119.
    EXPECT_EQ(offset("sideCard0"), QPointF(39, -92));
    EXPECT_EQ(turn("sideCard0"), -22);
    EXPECT_EQ(offset("sideCard1"), QPointF(119, -92));
    EXPECT_EQ(turn("sideCard1"), 22);
    EXPECT_EQ(offset("doneFrontCard"), QPointF(79, -74));
    EXPECT_EQ(item("starBadge")->opacity(), 0.0);
    EXPECT_EQ(item("doneNotePlace")->opacity(), 0.0);
    // The gathering starts between 0.25 s and 0.35 s, so it is checked on both sides of that
    // moment.
    clock.advance(0.25);
    EXPECT_FALSE(scene->property("gathered").toBool());

    clock.advance(0.1);
    EXPECT_TRUE(scene->property("gathered").toBool());
    EXPECT_FALSE(scene->property("starShown").toBool());
    clock.advance(2.5);
    EXPECT_TRUE(scene->property("starShown").toBool());
    // The side card slides in to the front card's x of 79 while the front card rises by 24, from
    // −74 to −98.
    EXPECT_NEAR(offset("sideCard0").x(), 79, 0.1);
    EXPECT_NEAR(offset("sideCard0").y(), -54, 0.1);
    EXPECT_NEAR(offset("doneFrontCard").y(), -98, 0.1);
    EXPECT_NEAR(item("sideCard1")->opacity(), 0, 0.01);
    EXPECT_NEAR(item("starBadge")->opacity(), 1, 0.01);
    EXPECT_NEAR(item("starBadge")->scale(), 1, 0.01);
    EXPECT_EQ(textOf(item("noteText")), QStringLiteral("kept the best ones"));

    window->setProperty("movedCount", 5);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    clock.advance(0.1);
    // Comparing pointers proves that the scene was kept: a new one would begin with its cards
    // apart and its star hidden, and play the whole gathering again.
    EXPECT_EQ(item("burstDone"), scene);
    EXPECT_NEAR(offset("doneFrontCard").y(), -98, 0.1);
    EXPECT_NEAR(item("starBadge")->opacity(), 1, 0.01);
    EXPECT_EQ(label(), QStringLiteral("5 photos moved to the Trash"));

    // Back to idle: a fresh fan.
    setPhase(idle);
    EXPECT_EQ(turn("idleLeftCard"), -6);
}

TEST_F(BurstFanFolderTest, WithIdleMotionReducedEachPhaseShowsItsStillPicture)
{
    for (int phase : {idle, scanning, done}) {
        ASSERT_NO_FATAL_FAILURE(loadFolder(phase, {}, true, 2));
        // Checked at 0, 0.7 and 1.4 s. The values must hold from the first moment and at each
        // later one, so neither a late start nor a slow drift would pass.
        for (int step = 0; step < 3; ++step) {
            if (phase == idle) {
                EXPECT_EQ(turn("idleLeftCard"), -6);
                EXPECT_EQ(turn("idleRightCard"), 3);
            } else if (phase == scanning) {
                // With motion reduced the cards are up from the start, at popY 0 instead of the 60
                // they otherwise rise from.
                for (const char* card : {"popCard0", "popCard1", "popCard2"}) {
                    EXPECT_EQ(value(card, "popY"), 0) << card;
                    EXPECT_EQ(item(card)->opacity(), 1.0) << card;
                }
                EXPECT_FALSE(shown(item("burstFlash")));
            } else {
                // These are the values the animated scene ends with, compared exactly since
                // nothing is in motion.
                EXPECT_EQ(offset("doneFrontCard"), QPointF(79, -98));
                EXPECT_EQ(item("sideCard0")->opacity(), 0.0);
                EXPECT_EQ(item("starBadge")->opacity(), 1.0);
                EXPECT_EQ(item("starBadge")->scale(), 1.0);
                EXPECT_EQ(item("doneNotePlace")->opacity(), 1.0);
            }
            clock.advance(0.7);
        }
    }
}

} // namespace
} // namespace corvane
