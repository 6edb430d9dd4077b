#include "ui/QmlPageTest.h"

#include "platform/concurrency/BackgroundPool.h"
#include "support/ManualAnimationClock.h"
#include "support/WaitUntil.h"
#include "tools/largefiles/view/LargeOldFilesResultsModel.h"
#include "tools/largefiles/view/LargeOldResultsFixture.h"
#include "tools/largefiles/view/LargeOldThumbnailLoading.h"
#include "tools/largefiles/view/LargeOldTileActions.h"
#include "ui/quick/LFDragSelection.h"
#include "ui/quick/LumenfoldQuickLookController.h"

#include <QQmlProperty>
#include <QSet>
#include <QSignalSpy>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

#include <atomic>

// These stand outside the namespaces because the macro declares a global symbol of the static
// plugin; inside corvane it would name another symbol, which nothing defines.
Q_IMPORT_QML_PLUGIN(Corvane_UIPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_LargeFilesPlugin)

namespace corvane {
namespace {

using test::ManualAnimationClock;
using test::openedDaysAgo;

// A record as the tile's QML takes it, a map of named values, so a tile can be loaded without a
// view model.
QVariantMap tileValue(const QString& id, bool cloudOnly = false)
{
    return {{"id", id},
            {"displayName", id + ".png"},
            {"relativePath", "Pictures/" + id + ".png"},
            {"isCloudOnly", cloudOnly},
            {"folderName", "Pictures"},
            {"sizeText", "60 MB"},
            {"fileExtension", "png"}};
}

// Owns everything the page reaches through shared pointers, so these objects must outlive the page
// and any work still running on the pool.
class LargeOldFilesResultsViewTest : public test::QmlPageTest {
protected:
    void SetUp() override
    {
        // Everything is installed before a test loads a page, so the page finds the test's objects
        // from its first frame on.
        clock.install();
        installLargeOldThumbnailStore(&thumbnails);
        LargeOldTileActions::setSharedInstance(&actions);
        LumenfoldQuickLookController::setSharedInstance(&preview);
    }
    void TearDown() override
    {
        // The page goes first, while the objects it uses are still installed.
        QmlPageTest::TearDown();
        // Let go before the wait: waitForDone blocks until the pool is idle, and a job still held
        // there would keep it waiting for good.
        fixture.letRemovalEnd();
        corvane::backgroundPool().waitForDone();
        // Jobs that have just finished may have queued their results for this thread; they are
        // delivered here, while the members they concern are still alive.
        QCoreApplication::processEvents();
        // The members are destroyed right after this function. Without the resets the shared
        // pointers would outlive them and dangle into the next test.
        LumenfoldQuickLookController::setSharedInstance(nullptr);
        LargeOldTileActions::setSharedInstance(nullptr);
        installLargeOldThumbnailStore(nullptr);
        clock.uninstall();
    }

    void loadResults(const QList<FileInventoryRecord>& records, const QVariantMap& urls = {})
    {
        fixture.load(records);
        // An ASSERT that fails inside the fixture does not stop this function, so it is asked for
        // here; otherwise the page would be loaded on a model that may not be there.
        if (HasFatalFailure())
            return;
        loadPage(
            QStringLiteral("LargeOldFilesGallery.qml"),
            {{"state", "results"}, {"viewModel", QVariant::fromValue<QObject*>(fixture.model.get())}, {"urls", urls}},
            false);
        if (!HasFatalFailure())
            settle();
    }
    void loadTile(const QVariantMap& record, const QUrl& url, bool isSelected = false)
    {
        loadPage(QStringLiteral("LargeOldFilesGallery.qml"),
                 {{"state", "tile"}, {"record", record}, {"tileUrl", url}, {"isSelected", isSelected}}, false);
        if (!HasFatalFailure())
            settle();
    }
    // Events run first, so that an animation they start is already under way when the clock moves
    // and is carried to its end. No real time is spent.
    void settle()
    {
        QCoreApplication::processEvents();
        clock.advance(0.6);
    }

    // The page's view makes its own results model; this fetches that one, so that a test acts on
    // the same object as the tiles. Null when the view is not on the page.
    LargeOldFilesResultsModel* results() const
    {
        QQuickItem* view = item("resultsView");
        return view ? view->property("results").value<LargeOldFilesResultsModel*>() : nullptr;
    }
    // Passes null on, so that lookups can be nested: a missing section gives a missing button,
    // which shown, isEnabled and textOf below take as false or empty text.
    QQuickItem* in(QQuickItem* from, const char* name) const
    {
        return from ? test::findVisualItem(from, QString::fromLatin1(name)) : nullptr;
    }
    QQuickItem* section(const char* group) const { return item(QByteArray("section-").append(group).constData()); }
    // Finds built tiles only. A file far from the view or in the folded month is listed by the
    // model and still gives null here.
    QQuickItem* tileOf(const QString& id) const
    {
        for (QQuickItem* tile : test::findVisualItems(window->contentItem(), QStringLiteral("fileTile"))) {
            if (tile->property("recordId").toString() == id)
                return tile;
        }
        return nullptr;
    }
    QStringList calls() const { return window->property("calls").toStringList(); }
    // False for a missing item as well, so EXPECT_FALSE holds both for an item that is hidden and
    // for one that was not built. isVisible takes the parents into account, while opacity is the
    // item's own.
    static bool shown(QQuickItem* target) { return target && target->isVisible() && target->opacity() > 0; }
    static bool isEnabled(QQuickItem* target) { return target && target->isEnabled(); }
    static QString textOf(QQuickItem* target) { return target ? target->property("text").toString() : QString(); }
    // In window coordinates, as the mouse functions of QTest expect. The item must exist: there is
    // no null check here.
    QPoint centreOf(QQuickItem* target) const
    {
        return target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
    }
    // The tile's name line: clear of the tick box and the preview button.
    QPoint faceOf(QQuickItem* tile) const { return tile->mapToScene(QPointF(tile->width() / 2, 120)).toPoint(); }
    // From outside the tile, so the pointer enters it whatever an earlier test left.
    void hover(QQuickItem* tile)
    {
        QTest::mouseMove(window, QPoint(2, 2));
        QTest::mouseMove(window, faceOf(tile));
        settle();
    }
    // Goes through the tree of QObject children, not the visual items that the other lookups
    // search, since a menu's entries need not be part of the page's visual tree.
    QObject* menuItem(const char* name) const
    {
        QObject* menu = window->findChild<QObject*>(QStringLiteral("tileMenu"));
        return menu ? menu->findChild<QObject*>(QString::fromLatin1(name)) : nullptr;
    }

    ManualAnimationClock clock;
    test::LargeOldResultsFixture fixture;
    // Declared before the store whose loader counts in it, so it outlives the store. It is atomic
    // so that pictures may be read on a worker while the test reads the number.
    std::atomic<int> thumbnailReads = 0;
    // Gives the same plain picture for any path and size, so the paths in these tests need no file
    // on disk, and a count of the reads shows how often a tile asked.
    FileThumbnailStore thumbnails{[this](const QString&, int) {
                                      ++thumbnailReads;
                                      QImage picture(40, 30, QImage::Format_RGB32);
                                      picture.fill(QColor(0x7F, 0xB2, 0xE5));
                                      return picture;
                                  },
                                  largeOldThumbnailCountLimit, largeOldThumbnailKeeping};
    // Both lists come before the actions that write to them. The actions only note what was asked,
    // so no other program is started.
    QList<QUrl> opened;
    QStringList revealed;
    LargeOldTileActions actions{[this](const QUrl& url) { opened << url; },
                                [this](const QStringList& paths) { revealed << paths; }};
    // Builds the content from the path alone; no file is read for a preview.
    LumenfoldQuickLookController preview{[](const QString& path) {
        FilePreviewContent content;
        content.name = path;
        return content;
    }};
};

// One file for the oldest section, two for the one after it and one for the folded month. The
// cloud-only file of 90 MB stands before "year" with 80 MB, so it lies between "old" and "year" in
// display order.
QList<FileInventoryRecord> someAges()
{
    return {openedDaysAgo("old", 800, 300), openedDaysAgo("year", 400, 80), openedDaysAgo("recent", 5, 70),
            openedDaysAgo("cloud", 500, 90, QStringLiteral("cloud"))};
}

TEST_F(LargeOldFilesResultsViewTest, EveryViewLoadsWithoutWarningsInEveryLook)
{
    fixture.load(someAges());
    ASSERT_FALSE(HasFatalFailure());
    const QVariant model = QVariant::fromValue<QObject*>(fixture.model.get());
    // Besides the full page and a plain tile, the cases take in a view without a model, as
    // bindings that read through a null model are a usual source of warnings, and a cloud-only
    // tile that is marked as selected and has no URL.
    const QList<PageCase> cases = {
        {{{"state", "results"}, {"viewModel", model}, {"urls", QVariantMap{{"old", "file:///home/bob/a.png"}}}},
         QStringLiteral("results")},
        {{{"state", "results"}}, QStringLiteral("no-model")},
        {{{"state", "tile"}, {"record", tileValue("a")}, {"tileUrl", QUrl("file:///home/bob/a.png")}},
         QStringLiteral("tile")},
        {{{"state", "tile"}, {"record", tileValue("a", true)}, {"isSelected", true}}, QStringLiteral("cloud-tile")},
    };
    loadInEveryLook(QStringLiteral("LargeOldFilesGallery.qml"), cases, QStringLiteral("largefiles"),
                    [this] { settle(); });
}

TEST_F(LargeOldFilesResultsViewTest, AnEmptyQueryShowsTheEmptyStateAndNothingToTick)
{
    ASSERT_NO_FATAL_FAILURE(loadResults(someAges()));
    EXPECT_TRUE(item("stickyNote")->isVisible());
    // None of the loaded records counts as a document, so the query comes out empty while the
    // files stay loaded.
    fixture.model->setFileKind(InventoryFileKind::documents);
    settle();
    EXPECT_TRUE(shown(item("emptyState")));
    EXPECT_EQ(item("emptyState")->property("title").toString(), QStringLiteral("No files here"));
    EXPECT_EQ(item("emptyState")->property("message").toString(), QStringLiteral("Try another file type."));
    EXPECT_FALSE(isEnabled(item("selectAllButton")));
    EXPECT_EQ(textOf(item("selectAllButton")), QStringLiteral("Select All"));
    EXPECT_FALSE(item("stickyNote")->isVisible());
    EXPECT_EQ(textOf(item("headlineRest")), QStringLiteral("Nothing ticked yet"));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(LargeOldFilesResultsViewTest, ClickingTilesTicksThemAndTheBarFollows)
{
    ASSERT_NO_FATAL_FAILURE(loadResults(someAges()));
    QList<QQuickItem*> tiles = test::findVisualItems(window->contentItem(), QStringLiteral("fileTile"));
    // The recent file is folded away: the old one, the cloud one and the year one.
    ASSERT_EQ(tiles.size(), 3);
    QQuickItem* old = tileOf("old");
    ASSERT_NE(old, nullptr);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, faceOf(old));
    settle();
    EXPECT_EQ(results()->selection(), QStringList{"old"});
    EXPECT_EQ(textOf(item("headlineSize")), QStringLiteral("300 MB"));
    EXPECT_EQ(textOf(item("headlineRest")), QStringLiteral(" ticked \u00b7 1 file"));
    // The size of the one ticked file appears both in the headline and on the button, so both must
    // follow the same click.
    EXPECT_EQ(textOf(item("removeButton")), QStringLiteral("Remove 300 MB"));
    EXPECT_TRUE(isEnabled(item("removeButton")));
    EXPECT_EQ(textOf(in(section("twoYearsPlus"), "sectionSelectButton")), QStringLiteral("Deselect all"));

    // A Shift-click on the folded month's neighbour ticks the range, the cloud file left out.
    QTest::mouseClick(window, Qt::LeftButton, Qt::ShiftModifier, faceOf(tileOf("year")));
    settle();
    EXPECT_EQ(results()->selection(), (QStringList{"old", "year"}));
    // The cloud-only file of this section is not ticked, yet the button reads as for a full
    // section: only files that can be ticked count.
    EXPECT_EQ(textOf(in(section("oneToTwoYears"), "sectionSelectButton")), QStringLiteral("Deselect all"));

    // A cloud-only tile ticks nothing.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, faceOf(tileOf("cloud")));
    settle();
    EXPECT_EQ(results()->selection(), (QStringList{"old", "year"}));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centreOf(item("removeButton")));
    // The list holds nothing but the removal, so the clicks on tiles before it went to the model
    // without being reported as calls.
    EXPECT_EQ(calls(), QStringList{"moveToTrash"});
}

// A long result builds the tiles of the lines near the view only, the ones further down as the
// view reaches them, and a band over the whole grid still ticks every file.
TEST_F(LargeOldFilesResultsViewTest, ALongResultBuildsOnlyTheTilesNearTheViewAndABandReachesThemAll)
{
    constexpr int fileCount = 600;
    QList<FileInventoryRecord> records;
    // Ages run from 400 to 699 days, which all fall between one and two years, so the 600 files
    // form one long section.
    for (int index = 0; index < fileCount; ++index)
        records.append(openedDaysAgo(QStringLiteral("file%1").arg(index), 400 + index % 300));
    ASSERT_NO_FATAL_FAILURE(loadResults(records));
    const auto builtCount = [this] {
        return test::findVisualItems(window->contentItem(), QStringLiteral("tileCell")).size();
    };
    EXPECT_GT(builtCount(), 0);
    // A loose bound: how many lines fit depends on the window, but a view that built every file
    // would have 600 cells.
    EXPECT_LT(builtCount(), 100);
    EXPECT_EQ(tileOf("file599"), nullptr);

    QQuickItem* scroller = item("resultsScroller");
    ASSERT_NE(scroller, nullptr);
    // The largest position the view can scroll to, content height less view height, reached in one
    // jump without passing the lines between.
    scroller->setProperty("contentY",
                          scroller->property("contentHeight").toReal() - scroller->property("height").toReal());
    settle();
    EXPECT_NE(tileOf("file599"), nullptr);
    // Tiles left behind are given up or used again, so the number stays below the bound at the end
    // of the list too.
    EXPECT_EQ(tileOf("file0"), nullptr);
    EXPECT_LT(builtCount(), 100);

    QQuickItem* band = item("dragSelect");
    ASSERT_NE(band, nullptr);
    auto* controller = band->property("controller").value<LFDragSelection*>();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(results(), nullptr);
    // The frames of the tiles are worked out on a worker. A drag before they are handed over would
    // sweep a band that holds none or outdated ones.
    ASSERT_TRUE(test::waitUntil([this] { return !results()->isHandingTileFrames(); }));
    // Drives the controller directly with a rectangle as large as the band's item, which spans the
    // whole grid. It finds the files by their frames, so most of those it ticks have no tile at
    // this moment.
    controller->drag(QRectF(0, 0, band->width(), band->height()), QPointF(1, 1), false);
    controller->end();
    settle();
    EXPECT_EQ(fixture.model->selectedRecordIDs().size(), fileCount);
}

// A filter that swaps the section in view shows the files of the section that comes on the tiles
// the section that went showed, each file at its place and the tiles in the order of their
// places, which Tab follows; both ways round, the section in view going or a section coming.
TEST_F(LargeOldFilesResultsViewTest, AFilterThatSwapsTheSectionInViewShowsItsFilesOnTheTilesThere)
{
    QList<FileInventoryRecord> records;
    for (int index = 0; index < 60; ++index) {
        // Sizes fall from 500 to 441 MB as the index rises, and tiles run largest first, so the
        // number in a file's name is also its place in its section: old0 comes first and old59
        // last.
        records.append(openedDaysAgo(QStringLiteral("old%1").arg(index), 800, 500 - index));
        records.append(openedDaysAgo(QStringLiteral("mid%1").arg(index), 100, 500 - index));
    }
    ASSERT_NO_FATAL_FAILURE(loadResults(records));
    const auto tilesShown = [this] {
        QList<QQuickItem*> tiles = test::findVisualItems(window->contentItem(), QStringLiteral("fileTile"));
        tiles.removeIf([](QQuickItem* tile) { return !shown(tile); });
        // A set of pointers: what is compared later is the identity of the tiles, not the files
        // they show.
        return QSet<QQuickItem*>(tiles.cbegin(), tiles.cend());
    };
    struct Step {
        LargeOldFilesFilter filter;
        const char* group;
        QString prefix;
    };
    // The first filter takes away the section in view and leaves the younger files; the second
    // brings the old section back above them.
    const Step steps[] = {{LargeOldFilesFilter::access(LargeOldFileAccessBand::oneMonthAgo), "threeToSixMonths", "mid"},
                          {LargeOldFilesFilter::all(), "twoYearsPlus", "old"}};
    QSet<QQuickItem*> before = tilesShown();
    ASSERT_FALSE(before.isEmpty());
    for (const Step& step : steps) {
        SCOPED_TRACE(step.group);
        fixture.model->setActiveFilter(step.filter);
        settle();
        // The column places the sections as the window draws its next frame.
        QSignalSpy drawn(window, &QQuickWindow::frameSwapped);
        window->update();
        ASSERT_TRUE(drawn.wait(2000));
        // A title of another height leaves room for a line more or less: only those tiles come or go.
        const QSet<QQuickItem*> after = tilesShown();
        // One set must hold the other whole. Tiles built anew for the new section would leave each
        // set with members the other lacks.
        EXPECT_TRUE(after.contains(before) || before.contains(after));
        QQuickItem* layer = in(section(step.group), "tileLayer");
        ASSERT_NE(layer, nullptr);
        // Child items come in sibling order, which is also the order Tab follows; a tile that is
        // used again must therefore be put in its right place among them, not just at its position
        // on screen.
        const QList<QQuickItem*> cells = layer->childItems();
        // As many cells as tiles shown on the whole page: the section's layer holds no hidden
        // spares, and no other section has tiles in view.
        ASSERT_EQ(cells.size(), after.size());
        for (qsizetype place = 0; place < cells.size(); ++place) {
            QQuickItem* tile = in(cells[place], "fileTile");
            ASSERT_NE(tile, nullptr);
            EXPECT_EQ(tile->property("recordId").toString(), step.prefix + QString::number(place));
            if (place > 0) {
                const QPointF at = cells[place]->position();
                const QPointF previous = cells[place - 1]->position();
                // Reading order: each tile lies on a lower line than the one before it, or further
                // right on the same line.
                EXPECT_TRUE(at.y() > previous.y() || (at.y() == previous.y() && at.x() > previous.x())) << place;
            }
        }
        // The next step starts from these tiles, so the swap back is checked against what the
        // first swap left.
        before = after;
    }
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

// The serif accent of a section's title ("2+ years") rises above the texts it shares a baseline
// with; the clip of its title line, there to keep a long title off the buttons, cuts none of it.
TEST_F(LargeOldFilesResultsViewTest, ASectionTitlesSerifAccentIsDrawnWhole)
{
    ASSERT_NO_FATAL_FAILURE(loadResults(someAges()));
    int accents = 0;
    for (QQuickItem* accent : test::findVisualItems(window->contentItem(), QStringLiteral("sectionTitleAccent"))) {
        // Sections whose title has no accent, and a header hidden by folding, have nothing that
        // could be cut.
        if (!shown(accent) || accent->property("text").toString().isEmpty())
            continue;
        ++accents;
        // The text and the clipping item have different parents, so both are mapped to the scene
        // before their edges are compared.
        const QRectF drawn = accent->mapRectToScene(QRectF(0, 0, accent->width(), accent->height()));
        // Climbs to the nearest ancestor that clips and stops there. Only top and bottom are
        // compared, as the clip may well cut a long title at its side.
        for (const QQuickItem* at = accent->parentItem(); at; at = at->parentItem()) {
            if (!at->clip())
                continue;
            const QRectF clip = at->mapRectToScene(QRectF(0, 0, at->width(), at->height()));
            // Half a pixel is allowed for rounding in the layout.
            EXPECT_GE(drawn.top(), clip.top() - 0.5) << accent->property("text").toString().toStdString();
            EXPECT_LE(drawn.bottom(), clip.bottom() + 0.5) << accent->property("text").toString().toStdString();
            break;
        }
    }
    // Without this the test would pass when the loop had skipped every accent.
    EXPECT_GT(accents, 0);
}

TEST_F(LargeOldFilesResultsViewTest, TheLastMonthUnfoldsAndHidesAgain)
{
    ASSERT_NO_FATAL_FAILURE(loadResults(someAges()));
    QQuickItem* recent = section("lastMonth");
    ASSERT_NE(recent, nullptr);
    EXPECT_TRUE(shown(in(recent, "foldedRow")));
    // The folded row stands in for the header, so exactly one of the two is to be seen; unfolding
    // swaps them and Hide swaps them back.
    EXPECT_FALSE(shown(in(recent, "sectionHeader")));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centreOf(in(recent, "foldedRow")));
    settle();
    EXPECT_FALSE(shown(in(recent, "foldedRow")));
    EXPECT_TRUE(shown(in(recent, "hideButton")));
    // The folded section has no tile in view, so a tile found here shows that unfolding also built
    // the files.
    EXPECT_NE(in(recent, "fileTile"), nullptr);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, centreOf(in(recent, "hideButton")));
    settle();
    EXPECT_TRUE(shown(in(recent, "foldedRow")));
}

TEST_F(LargeOldFilesResultsViewTest, WhileARemovalRunsOnlyTheKindHideAndStartOverStayUsable)
{
    ASSERT_NO_FATAL_FAILURE(loadResults(someAges()));
    // Unfolded first: the month's own buttons are checked below, and its hide button is shown only
    // when the section is open.
    results()->setShowsRecent(true);
    // Ticked before the start, so that the remove button is off because of the removal and not
    // because nothing is ticked.
    results()->clickTile("old", false);
    ASSERT_NO_FATAL_FAILURE(fixture.startHeldRemoval());
    settle();

    EXPECT_TRUE(shown(item("removalProgress")));
    // The band and the shortcuts have an isEnabled property of their own, which is read here
    // instead of the item's enabled state.
    EXPECT_FALSE(item("dragSelect")->property("isEnabled").toBool());
    EXPECT_FALSE(item("selectionShortcuts")->property("isEnabled").toBool());
    for (const char* group : {"twoYearsPlus", "oneToTwoYears", "lastMonth"})
        EXPECT_FALSE(isEnabled(in(section(group), "sectionSelectButton"))) << group;
    EXPECT_FALSE(isEnabled(item("selectAllButton")));
    EXPECT_FALSE(isEnabled(item("removeButton")));

    EXPECT_TRUE(isEnabled(item("kindControl")));
    EXPECT_TRUE(isEnabled(in(section("lastMonth"), "hideButton")));
    QQuickItem* startOver = item("startOverButton");
    ASSERT_NE(startOver, nullptr);
    // Looks at both the item's enabled state and the button's own isDisabled property, since
    // either alone could turn the button off.
    EXPECT_TRUE(isEnabled(startOver));
    EXPECT_FALSE(startOver->property("isDisabled").toBool());
}

TEST_F(LargeOldFilesResultsViewTest, ACloudOnlyTileCanOnlyBePreviewedAndShown)
{
    // The URL is given, so what is missing on this tile is missing because the file is cloud-only
    // and not for want of a path.
    ASSERT_NO_FATAL_FAILURE(loadTile(tileValue("a", true), QUrl::fromLocalFile("/home/bob/a.png")));
    QQuickItem* tile = item("loneTile");
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(shown(in(tile, "cloudBadge")));
    EXPECT_FALSE(shown(in(tile, "tickBox")));
    // The preview button depends on hovering. The check after this makes sure that the tile
    // noticed the pointer; without it a hidden button would prove nothing.
    hover(tile);
    ASSERT_TRUE(tile->property("isHovered").toBool());
    EXPECT_FALSE(shown(in(tile, "quickLookButton")));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, faceOf(tile));
    EXPECT_EQ(calls(), QStringList());
    // Never asked for its picture.
    EXPECT_EQ(thumbnailReads, 0);

    QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, faceOf(tile));
    settle();
    const QList<std::pair<const char*, bool>> expected = {
        {"selectItem", false}, {"quickLookItem", true}, {"openItem", false}, {"showInFinderItem", true}};
    for (const auto& [name, enabled] : expected) {
        QObject* entry = menuItem(name);
        ASSERT_NE(entry, nullptr) << name;
        EXPECT_EQ(entry->property("enabled").toBool(), enabled) << name;
    }
    // Sends the entry's signal directly, so the test need not find where the popup lies on the
    // screen.
    QMetaObject::invokeMethod(menuItem("showInFinderItem"), "triggered");
    EXPECT_EQ(revealed, QStringList{"/home/bob/a.png"});

    // A double click still previews.
    QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, faceOf(tile));
    settle();
    EXPECT_EQ(preview.previewURL(), QUrl::fromLocalFile("/home/bob/a.png"));
    // A double click carries two clicks, and neither of them asked for a toggle on this cloud-only
    // tile.
    EXPECT_EQ(calls(), QStringList());
}

TEST_F(LargeOldFilesResultsViewTest, ADoubleClickTogglesTwiceAndPreviewsOnce)
{
    // Starts out selected, so that two toggles lead from true to false and back to true, which the
    // check of isSelected below relies on.
    ASSERT_NO_FATAL_FAILURE(loadTile(tileValue("a"), QUrl::fromLocalFile("/home/bob/a.png"), true));
    QQuickItem* tile = item("loneTile");
    ASSERT_NE(tile, nullptr);
    QSignalSpy previews(&preview, &LumenfoldQuickLookController::previewURLChanged);
    QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, faceOf(tile));
    settle();
    EXPECT_EQ(calls(), (QStringList{"toggle", "toggle"}));
    // Two clicks but one preview: it belongs to the double click, not to each press.
    EXPECT_EQ(previews.count(), 1);
    EXPECT_TRUE(window->property("isSelected").toBool());

    // A file on this disk opens and shows in the file manager.
    QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier, faceOf(tile));
    settle();
    ASSERT_NE(menuItem("openItem"), nullptr);
    EXPECT_TRUE(menuItem("openItem")->property("enabled").toBool());
    // The entry's text follows the tile's state, which is selected again after the two toggles.
    EXPECT_EQ(menuItem("selectItem")->property("text").toString(), QStringLiteral("Deselect"));
    QMetaObject::invokeMethod(menuItem("openItem"), "triggered");
    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile("/home/bob/a.png")});
}

TEST_F(LargeOldFilesResultsViewTest, ThePreviewButtonWaitsForTheURLAndShowsAtOnceWhenItComes)
{
    ASSERT_NO_FATAL_FAILURE(loadTile(tileValue("a"), QUrl::fromLocalFile("/home/bob/a.png")));
    QQuickItem* tile = item("loneTile");
    ASSERT_NE(tile, nullptr);
    hover(tile);
    ASSERT_TRUE(tile->property("isHovered").toBool());
    EXPECT_TRUE(shown(in(tile, "quickLookButton")));

    // Another record: its URL is asked for after the tile has been given it.
    window->setProperty("record", tileValue("b"));
    EXPECT_FALSE(tile->property("hasUrl").toBool());
    EXPECT_FALSE(shown(in(tile, "quickLookButton")));
    // Not settle, which would also move the clock: a button that fades in would then have reached
    // full opacity as well, and the last check could not tell the two apart.
    QCoreApplication::processEvents();
    ASSERT_TRUE(tile->property("hasUrl").toBool());
    // No animation time has passed: shown at once.
    EXPECT_EQ(in(tile, "quickLookButton")->opacity(), 1.0);
}

TEST_F(LargeOldFilesResultsViewTest, TwoTilesOfOneFileShareOnePicture)
{
    ASSERT_NO_FATAL_FAILURE(loadTile(tileValue("a"), QUrl::fromLocalFile("/home/bob/Pictures/a.png")));
    // Waits until the first picture is in the store; otherwise the second tile could ask while the
    // first read is still under way.
    ASSERT_TRUE(
        test::waitUntil([&] { return item("loneTile")->property("url").isValid() && thumbnails.count() == 1; }));
    // Another record id and another spelling of the path. Without "./" and "x/../" it is
    // /home/bob/Pictures/a.png again, so the store has to go by the resolved path to find the
    // picture it holds.
    ASSERT_NO_FATAL_FAILURE(loadTile(tileValue("b"), QUrl::fromLocalFile("/home/bob/./Pictures/x/../a.png")));
    QQuickItem* thumbnail = in(item("loneTile"), "tileThumbnail");
    ASSERT_TRUE(test::waitUntil([&] { return thumbnail->property("hasImage").toBool(); }));
    // Still the one read made for the first tile: the second tile got its picture without calling
    // the loader.
    EXPECT_EQ(thumbnailReads, 1);
    EXPECT_EQ(thumbnails.count(), 1);
}

} // namespace
} // namespace corvane
