/*
 * Runs the screenshot finder's QML in a real window, and its grid row model on its own, against a
 * fake scanner and a clock that moves by hand. A test loads the gallery as a folder, a tile or the
 * whole page; page tests then send scan events, advance the clock and wait for the phase to change
 * before they read properties by object name. The view model is shared between the C++ side and
 * the QML, which holds it by raw pointer, so the page must go before the model does. Other tests
 * count the tiles built, to keep long results cheap, and compare line versions to see which lines
 * were cut anew.
 */
#include "ui/QmlPageTest.h"

#include "platform/concurrency/BackgroundPool.h"
#include "tools/screenshots/ScreenshotSortOption.h"
#include "tools/screenshots/view/FakeScreenshotScanner.h"
#include "tools/screenshots/view/ScreenshotFinderPageModel.h"
#include "tools/screenshots/view/ScreenshotGridRowModel.h"
#include "tools/screenshots/view/ScreenshotListModels.h"
#include "tools/screenshots/view/ScreenshotPageTexts.h"
#include "tools/screenshots/view/ScreenshotSection.h"

#include "access/AuthorizedScanRootBuiltIns.h"
#include "cleanup/removal/HostRemoval.h"
#include "cleanup/removal/RemovalTarget.h"
#include "platform/concurrency/ManualClock.h"
#include "platform/fs/FreedesktopTrash.h"
#include "support/PageWalk.h"
#include "support/TemporaryDirectory.h"
#include "support/WaitUntil.h"
#include "ui/quick/LFDragSelection.h"
#include "ui/quick/LumenfoldQuickLookController.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QEvent>
#include <QFile>
#include <QLatin1String>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>
#include <QSet>
#include <QSize>
#include <QStringList>
#include <QTime>
#include <QTimeZone>
#include <QUrl>
#include <QUuid>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

// Static QML plugins are linked in only when something refers to them; without these lines the
// imports in the QML would not resolve at run time.
Q_IMPORT_QML_PLUGIN(Corvane_UIPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_UI_RemovePlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_PhotosPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_ScreenshotsPlugin)

namespace corvane {
namespace {

using test::waitUntil;
using Phase = ScreenshotFinderViewModel::Phase;

// Handed to the gallery as plain numbers, so the compiler cannot notice if the QML side numbers
// its phases differently.
constexpr int folderIdle = 0, folderScanning = 1, folderDone = 2;

// The path does not exist, so a test that needs a real file must set its own URL. Tests find items
// again by the identifier, which is the name after "ROOT:".
ScreenshotItem viewItem(const QString& name, ScreenshotConfidence confidence = ScreenshotConfidence::confirmed,
                        bool cloudOnly = false, std::optional<QDateTime> date = {})
{
    ScreenshotItem item;
    item.id = QStringLiteral("ROOT:") + name;
    item.url = QUrl::fromLocalFile(QStringLiteral("/nonexistent/Desktop/") + name);
    item.relativePath = QStringLiteral("Desktop/") + name;
    item.displayName = name;
    item.allocatedSize = 3000;
    item.confidence = confidence;
    item.isCloudOnly = cloudOnly;
    item.date = date;
    return item;
}

// Owns what outlives a loaded page: the preview controller, the clock, the scanner and the model.
class ScreenshotViewsTest : public test::QmlPageTest {
protected:
    // Installed as the shared controller so that a preview asked for from QML lands in this
    // object, where a test can read its URL.
    void SetUp() override { LumenfoldQuickLookController::setSharedInstance(&preview); }
    void TearDown() override
    {
        // The order matters. The page goes first, while the model it points to still lives; then
        // the model; then the pool is drained, and what its work queued for this thread is
        // delivered. The shared preview pointer is cleared last, before the member behind it is
        // destroyed.
        QmlPageTest::TearDown();
        model.reset();
        corvane::backgroundPool().waitForDone();
        QCoreApplication::processEvents();
        LumenfoldQuickLookController::setSharedInstance(nullptr);
    }

    // A missing item gives an invalid value, which converts to 0, false or an empty text. Where
    // such a value is expected, check that the item exists as well.
    QVariant property(const char* object, const char* name) const
    {
        QQuickItem* found = item(object);
        return found ? found->property(name) : QVariant();
    }
    QObject* pageModel() const
    {
        QQuickItem* view = item("finderView");
        return view ? view->property("page").value<QObject*>() : nullptr;
    }
    // Null until the finder view is loaded. The tests call through it directly, so a page load
    // must have succeeded first.
    ScreenshotFinderPageModel* page() const { return qobject_cast<ScreenshotFinderPageModel*>(pageModel()); }
    // The search also returns hidden items, such as a page on its way out, so these are filtered.
    // Visibility includes the parents', but an item at opacity 0 still counts as visible.
    QList<QQuickItem*> shown(const char* name) const
    {
        QList<QQuickItem*> visible;
        for (QQuickItem* found : test::findVisualItems(window->contentItem(), QString::fromLatin1(name))) {
            if (found->isVisible())
                visible << found;
        }
        return visible;
    }

    // Loads the whole page on the current model with motion reduced. This overload would hide the
    // base class's versions, so they are brought back in by the using declaration below.
    void loadPage()
    {
        loadPage(QStringLiteral("ScreenshotGallery.qml"),
                 {{"state", "page"}, {"viewModel", QVariant::fromValue(static_cast<QObject*>(model.get()))}}, true);
    }
    using QmlPageTest::loadPage;

    // A finished scan past its moment.
    void scanFinding(const QList<ScreenshotItem>& items, std::optional<ScreenshotScanSummary> summary = {})
    {
        // Needs a loaded page. A failed assertion here leaves just this helper, so callers check
        // for a fatal failure before they go on. Without a summary the scan reports zeros
        // throughout.
        page()->startScan();
        scanner->send(ScreenshotScanEvent::Upsert{items});
        scanner->send(ScreenshotScanEvent::Completed{summary.value_or(ScreenshotScanSummary{})});
        // The clock moves only by hand, so the model must already be asleep on it; time advanced
        // earlier would not count towards that sleep.
        ASSERT_TRUE(clock.waitForSleepers(1));
        clock.advance(std::chrono::milliseconds(1600));
        ASSERT_TRUE(waitUntil([this] { return page()->phase() == QStringLiteral("loaded"); }));
        // The cross-fade, with motion reduced.
        QTest::qWait(300);
    }

    // Loads one tile with no view model behind it. Its texts are made in US English, and motion is
    // not reduced.
    void loadTile(const ScreenshotItem& shown, bool disabled = false)
    {
        loadPage(QStringLiteral("ScreenshotGallery.qml"),
                 {{"state", "tile"},
                  {"tileItem", screenshotTileValue(shown, QLocale(QLocale::English, QLocale::UnitedStates))},
                  {"tileDisabled", disabled}},
                 false);
    }
    // The gallery's root counts the toggle requests; the tile does not change a real selection
    // here.
    int toggles() const { return window->property("toggles").toInt(); }
    void doubleClickTile()
    {
        QQuickItem* tile = item("tile");
        ASSERT_NE(tile, nullptr);
        // Mouse events are sent in window coordinates, so the point inside the tile is mapped to
        // the scene first.
        const QPoint centre = tile->mapToScene(QPointF(tile->width() / 2, tile->height() / 3)).toPoint();
        // Qt's test double click sends a complete click ahead of the second press, which is where
        // the two toggles of an enabled tile come from.
        QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, centre);
        QCoreApplication::processEvents();
    }

    // Returns empty content without opening the file, so paths that do not exist are fine.
    LumenfoldQuickLookController preview{[](const QString&) { return FilePreviewContent{}; }};
    ManualClock clock;
    std::shared_ptr<FakeScreenshotScanner> scanner = std::make_shared<FakeScreenshotScanner>();
    // Declared after the clock and the scanner. Members are destroyed in reverse order, so the
    // model cannot outlive the clock it points to.
    std::unique_ptr<ScreenshotFinderViewModel> model =
        std::make_unique<ScreenshotFinderViewModel>(scanner, nullptr, ScreenshotFinderEnvironment{&clock, {}, {}});
};

TEST_F(ScreenshotViewsTest, TheFolderIsLabelledByItsPhaseAndTagWithoutAWarning)
{
    // An invalid tag means no tag at all. The moved count matters in the done rows, where just 1
    // takes the singular: 0 and 12 both read "screenshots".
    const struct {
        int phase;
        QVariant tag;
        int moved;
        const char* label;
    } cases[] = {
        {folderIdle, QVariant(), 0, "Screenshots folder"},
        {folderIdle, QStringLiteral("never checked"), 0, "Screenshots folder, never checked"},
        {folderScanning, QVariant(), 0, "Looking for screenshots"},
        {folderDone, QVariant(), 12, "12 screenshots moved to the Trash"},
        {folderDone, QVariant(), 1, "1 screenshot moved to the Trash"},
        {folderDone, QVariant(), 0, "0 screenshots moved to the Trash"},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.label);
        loadPage(
            QStringLiteral("ScreenshotGallery.qml"),
            {{"state", "folder"}, {"phase", example.phase}, {"idleTag", example.tag}, {"movedCount", example.moved}},
            false);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(property("folder", "accessibilityLabel").toString(), QString::fromUtf8(example.label));
        QQuickItem* tag = item("idleTag");
        // The tag may not exist at all, so the pointer is tested first. Visibility is read from
        // its parent, the part that carries the text.
        EXPECT_EQ(tag != nullptr && tag->parentItem()->isVisible(), example.tag.isValid());
        // Gives late bindings time to run, so their warnings are collected before the check.
        QTest::qWait(50);
        EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
    }
}

TEST_F(ScreenshotViewsTest, WithMotionReducedTheDoneSceneStartsTidiedAndNothingRuns)
{
    loadPage(QStringLiteral("ScreenshotGallery.qml"), {{"state", "folder"}, {"phase", folderDone}, {"movedCount", 2}},
             true);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(item("messyPile"), nullptr);
    // Exact comparison works because the value is set at once and not animated towards.
    EXPECT_EQ(item("messyPile")->opacity(), 0.0);
    ASSERT_NE(item("doneNotePlace"), nullptr);
    EXPECT_EQ(item("doneNotePlace")->opacity(), 1.0);
    EXPECT_TRUE(item("doneNote")->isVisible());
    EXPECT_EQ(item("doneNote")->property("text").toString(), QStringLiteral("Desktop is tidy"));
    EXPECT_TRUE(item("tidyWindow")->isVisible());

    // Nothing moved: no note says the desktop is tidy.
    loadPage(QStringLiteral("ScreenshotGallery.qml"), {{"state", "folder"}, {"phase", folderDone}, {"movedCount", 0}},
             true);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(item("doneNotePlace"), nullptr);
    // The note's place still exists when nothing was moved; its opacity alone hides it.
    EXPECT_EQ(item("doneNotePlace")->opacity(), 0.0);

    loadPage(QStringLiteral("ScreenshotGallery.qml"), {{"state", "folder"}, {"phase", folderScanning}}, true);
    ASSERT_FALSE(HasFatalFailure());
    // The two loads differ in the motion flag alone: reduced motion shows no scan line, full
    // motion shows two.
    EXPECT_TRUE(shown("scanLine").isEmpty());
    loadPage(QStringLiteral("ScreenshotGallery.qml"), {{"state", "folder"}, {"phase", folderScanning}}, false);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(shown("scanLine").size(), 2);

    // With motion the done scene starts messy.
    loadPage(QStringLiteral("ScreenshotGallery.qml"), {{"state", "folder"}, {"phase", folderDone}}, false);
    ASSERT_FALSE(HasFatalFailure());
    // Read straight after the load, because waiting here could let the tidying begin.
    EXPECT_EQ(item("messyPile")->opacity(), 1.0);
    EXPECT_EQ(item("doneNotePlace")->opacity(), 0.0);
}

TEST_F(ScreenshotViewsTest, AZeroWidthItemByPreviewExplainsItselfOnThreeLines)
{
    ScreenshotItem shot = viewItem(QStringLiteral("Screenshot 2024-03-02 at 09.15.40.png"));
    // With no width the tooltip has no size line, which leaves name, path and producer.
    shot.width = 0;
    shot.height = 900;
    shot.evidence = {ScreenshotEvidence::recognizedScreenshotName(),
                     ScreenshotEvidence::imageProducer(QStringLiteral("Preview"))};
    loadTile(shot);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(property("tile", "tooltip").toString(),
              QStringLiteral("Screenshot 2024-03-02 at 09.15.40.png\nDesktop/Screenshot 2024-03-02 at 09.15.40.png\n"
                             "Created by Preview"));
    // An attached property cannot be read through QObject::property. QQmlProperty needs the tile's
    // context to resolve the name Accessible through its imports.
    EXPECT_EQ(QQmlProperty::read(item("tile"), QStringLiteral("Accessible.name"), qmlContext(item("tile"))).toString(),
              QStringLiteral("Screenshot from Screenshot 2024-03-02 at 09.15.40.png"));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(ScreenshotViewsTest, ADoubleClickTogglesTwiceAndPreviewsOnlyALocalFile)
{
    // The two flags act independently. Disabled stops the toggles but not the preview; cloud only
    // stops the preview but not the toggles.
    const struct {
        const char* label;
        bool cloudOnly;
        bool disabled;
        int toggles;
        bool previews;
    } cases[] = {
        {"local", false, false, 2, true},
        {"cloud only", true, false, 2, false},
        {"disabled", false, true, 0, true},
        {"disabled cloud only", true, true, 0, false},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.label);
        // A name of its own, so a preview of an earlier case does not count.
        const ScreenshotItem shot = viewItem(QString::fromLatin1(example.label) + QStringLiteral(".png"),
                                             ScreenshotConfidence::confirmed, example.cloudOnly);
        loadTile(shot, example.disabled);
        ASSERT_FALSE(HasFatalFailure());
        doubleClickTile();
        EXPECT_EQ(toggles(), example.toggles);
        EXPECT_EQ(preview.previewURL() == shot.url, example.previews);
        // Only a cloud-only tile makes its placeholder.
        QQuickItem* placeholder = item("cloudPlaceholder");
        EXPECT_EQ(placeholder != nullptr && placeholder->isVisible(), example.cloudOnly);
        // The checkbox exists in all four cases and is merely hidden for a cloud-only tile, so no
        // null check is needed as for the placeholder.
        EXPECT_EQ(item("tileCheckbox")->isVisible(), !example.cloudOnly);
    }
}

TEST_F(ScreenshotViewsTest, ACloudOnlyTilesMenuOffersOnlyShowInFinder)
{
    // Running the local tile as well shows that the entries are switched off by the cloud flag and
    // not for some other reason.
    for (const bool cloudOnly : {true, false}) {
        SCOPED_TRACE(cloudOnly);
        loadTile(viewItem(QStringLiteral("a.png"), ScreenshotConfidence::confirmed, cloudOnly));
        ASSERT_FALSE(HasFatalFailure());
        // Built on the first right click: the grid makes a tile for every screenshot in view.
        EXPECT_EQ(window->findChild<QObject*>(QStringLiteral("tileMenu")), nullptr);
        QQuickItem* tile = item("tile");
        ASSERT_NE(tile, nullptr);
        QTest::mouseClick(window, Qt::RightButton, Qt::NoModifier,
                          tile->mapToScene(QPointF(tile->width() / 2, tile->height() / 3)).toPoint());
        // A popup is not a visual item, so the menu is looked up in the object tree instead of
        // with item().
        QObject* menu = window->findChild<QObject*>(QStringLiteral("tileMenu"));
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(waitUntil([menu] { return menu->property("opened").toBool(); }));
        QObject* toggle = window->findChild<QObject*>(QStringLiteral("toggleEntry"));
        QObject* quickLook = window->findChild<QObject*>(QStringLiteral("quickLookEntry"));
        QObject* reveal = window->findChild<QObject*>(QStringLiteral("revealEntry"));
        ASSERT_TRUE(toggle && quickLook && reveal);
        EXPECT_EQ(toggle->property("enabled").toBool(), !cloudOnly);
        EXPECT_EQ(toggle->property("text").toString(), QStringLiteral("Select"));
        EXPECT_EQ(quickLook->property("enabled").toBool(), !cloudOnly);
        EXPECT_TRUE(reveal->property("enabled").toBool());
        EXPECT_EQ(reveal->property("text").toString(), QStringLiteral("Show in Finder"));
        // Emits the signal directly, which avoids depending on where the entry is drawn. Each pass
        // loads the gallery again, so the list of revealed items holds one entry both times.
        QMetaObject::invokeMethod(reveal, "triggered");
        EXPECT_EQ(window->property("revealed").toList().size(), 1);
    }
}

TEST_F(ScreenshotViewsTest, TheIdlePageInvitesAScanAndTheResultsShowSectionsAndTheBar)
{
    loadPage();
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* idle = item("screenshotIdlePage");
    ASSERT_NE(idle, nullptr);
    // The headline is drawn in parts; the tag hangs on the folder, which the page motion carries.
    const QString idleTexts = test::visibleTexts(window->contentItem()).join(QString());
    // The parts were joined without a separator, so a phrase that runs from one part into the next
    // is still found.
    for (const char* text : {"Clear out old screenshots.", "Scan for screenshots", "never checked"})
        EXPECT_TRUE(idleTexts.contains(QString::fromUtf8(text))) << text << " in " << idleTexts.toStdString();
    QObject* hero = idle->property("hero").value<QObject*>();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->property("folderValue").toString(), QStringLiteral("Not scanned"));

    // Three months back is a different month whatever day the test runs. Qt shortens the day if it
    // must: 31 May becomes the last day of February.
    const QDateTime march = QDateTime(QDate::currentDate(), QTime(9, 15));
    const QDateTime older = march.addMonths(-3);
    // Two likely screenshots share the current month and the confirmed one, in the cloud only, is
    // alone in the older month. That gives two sections, and the 1 at the end of the summary
    // brings the note about iCloud.
    scanFinding({viewItem(QStringLiteral("a.png"), ScreenshotConfidence::likely, false, march),
                 viewItem(QStringLiteral("b.png"), ScreenshotConfidence::likely, false, march),
                 viewItem(QStringLiteral("cloud.png"), ScreenshotConfidence::confirmed, true, older)},
                ScreenshotScanSummary{10, 1, 2, 0, 0, 1});
    ASSERT_FALSE(HasFatalFailure());
    // The sort menu is made when it first opens.
    EXPECT_EQ(window->findChild<QObject*>(QStringLiteral("sortMenu")), nullptr);
    QQuickItem* sortButton = item("sortMenuArea");
    ASSERT_NE(sortButton, nullptr);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                      sortButton->mapToScene(QPointF(sortButton->width() / 2, sortButton->height() / 2)).toPoint());
    QObject* sortMenu = window->findChild<QObject*>(QStringLiteral("sortMenu"));
    ASSERT_NE(sortMenu, nullptr);
    EXPECT_TRUE(waitUntil([sortMenu] { return sortMenu->property("opened").toBool(); }));
    EXPECT_EQ(sortMenu->property("count").toInt(), 5);
    // An open menu could take the clicks meant for the page, so the test waits until it is gone.
    QMetaObject::invokeMethod(sortMenu, "close");
    ASSERT_TRUE(waitUntil([sortMenu] { return !sortMenu->property("visible").toBool(); }));
    // The pills count the whole result: 1 confirmed and 2 likely make 3.
    EXPECT_EQ(property("pill-All", "count").toInt(), 3);
    EXPECT_EQ(property("pill-Confirmed", "count").toInt(), 1);
    EXPECT_EQ(property("pill-Likely", "count").toInt(), 2);
    EXPECT_TRUE(property("pill-All", "isOn").toBool());
    EXPECT_EQ(property("selectionHint", "text").toString(),
              QStringLiteral("Drag across screenshots to tick several. Start on a ticked one to untick."));
    EXPECT_EQ(property("notCheckedText", "text").toString(),
              QStringLiteral("Not checked: 0 protected and 0 unreadable locations, 1 files only in iCloud."));

    // The cloud-only month cannot be selected as a whole.
    const QList<QQuickItem*> buttons = shown("sectionButton");
    ASSERT_EQ(buttons.size(), 2);
    // The newest month comes first, so index 0 is the current month and index 1 the cloud-only
    // one.
    EXPECT_TRUE(buttons.at(0)->isEnabled());
    EXPECT_FALSE(buttons.at(1)->isEnabled());
    EXPECT_EQ(buttons.at(1)->property("text").toString(), QStringLiteral("Select all"));

    // "All" reveals the likely ones; the section button ticks its month; the bar says what comes next.
    QMetaObject::invokeMethod(item("pill-All"), "clicked");
    QMetaObject::invokeMethod(buttons.at(0), "clicked");
    EXPECT_EQ(model->selectedCount(), 2);
    EXPECT_EQ(buttons.at(0)->property("text").toString(), QStringLiteral("Deselect"));
    EXPECT_EQ(property("selectionHint", "text").toString(),
              QStringLiteral("Next, choose Move to Trash or Delete permanently."));
    EXPECT_EQ(property("removeButton", "text").toString(), QStringLiteral("Remove 2 screenshots"));
    // The cloud-only tile is shown too, though the two ticks leave it out.
    EXPECT_EQ(shown("screenshotTile").size(), 3);

    // Each tile shows its own tick and follows every change of the ticks.
    const auto ticked = [this] {
        // Sorted because the visual tree need not list the tiles in the order they appear.
        QStringList names;
        for (QQuickItem* tile : shown("screenshotTile")) {
            if (tile->property("isSelected").toBool())
                names << tile->property("item").toMap().value(QStringLiteral("id")).toString();
        }
        names.sort();
        return names;
    };
    EXPECT_EQ(ticked(), (QStringList{QStringLiteral("ROOT:a.png"), QStringLiteral("ROOT:b.png")}));
    QMetaObject::invokeMethod(buttons.at(0), "clicked");
    EXPECT_TRUE(ticked().isEmpty());
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

// Counts the screenshot tiles built while it lives. A grid's tile may be made without an object
// parent, so it is known by the children its making adds to it, each tile once.
struct TilesMade : QObject {
    // Installed on the application object, the filter sees the events of every object in the main
    // thread, so it needs no knowledge of where tiles are made.
    TilesMade() { QCoreApplication::instance()->installEventFilter(this); }
    ~TilesMade() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // This event goes to the parent, so the watched object is the one gaining a child, not the
        // child itself.
        if (event->type() == QEvent::ChildAdded) {
            ++objects;
            // QML adds a generated suffix to its class names, so only the start can be compared. A
            // tile gains many children, and the set keeps it from being counted again for each.
            if (QLatin1String(watched->metaObject()->className()).startsWith(QLatin1String("ScreenshotTile"))
                && !making.contains(watched)) {
                ++count;
                making.insert(watched);
                // Another tile may be made where this one was.
                connect(watched, &QObject::destroyed, this, [this, watched] { making.remove(watched); });
            }
        }
        // The base filter returns false, so the event still reaches its receiver and counting
        // changes nothing.
        return QObject::eventFilter(watched, event);
    }
    // The pointers serve as keys and are not followed. They are dropped on destruction because a
    // new tile may get the same address.
    QSet<QObject*> making;
    int count = 0;
    int objects = 0; // of any kind
};

TEST_F(ScreenshotViewsTest, ALongResultBuildsOnlyTheTilesNearTheView)
{
    loadPage();
    ASSERT_FALSE(HasFatalFailure());
    QList<ScreenshotItem> items;
    for (int index = 0; index < 600; ++index)
        items.append(viewItem(QStringLiteral("shot-%1.png").arg(index)));
    // Started after the page is loaded, so that it counts the tiles made for the result.
    TilesMade made;
    scanFinding(items);
    ASSERT_FALSE(HasFatalFailure());
    // The lower bound keeps the upper one meaningful: a counter that recognized no tile would also
    // stay under 150.
    EXPECT_GT(made.count, 0);
    EXPECT_LT(made.count, 150);
}

// A long result over several months, so a sort by date and one by size cut other sections.
QList<ScreenshotItem> longResult()
{
    // Index 31 gives month 1 + 31 % 6 = 2 and day 1 + 31 % 28 = 4, so 4 February. Each month gets
    // 100 items. Days stop at 28 and the time is noon UTC, so no time zone can move an item into
    // another month. Three-digit names sort in index order.
    QList<ScreenshotItem> items;
    for (int index = 0; index < 600; ++index)
        items.append(viewItem(QStringLiteral("shot-%1.png").arg(index, 3, 10, QLatin1Char('0')),
                              ScreenshotConfidence::confirmed, false,
                              QDateTime(QDate(2024, 1 + index % 6, 1 + index % 28), QTime(12, 0), QTimeZone::utc())));
    return items;
}

TEST_F(ScreenshotViewsTest, ASortRefillsTheLinesInViewWithoutBuildingTheOthers)
{
    loadPage();
    ASSERT_FALSE(HasFatalFailure());
    scanFinding(longResult());
    ASSERT_FALSE(HasFatalFailure());
    const QList<QQuickItem*> before = test::findVisualItems(window->contentItem(), QStringLiteral("tileLine"));
    // These pointers turn null when a line is deleted, which is how the lines that survive the
    // sorts are told apart at the end.
    QList<QPointer<QQuickItem>> lines(before.cbegin(), before.cend());

    for (const ScreenshotSortOption option : {ScreenshotSortOption::oldest, ScreenshotSortOption::size,
                                              ScreenshotSortOption::name, ScreenshotSortOption::newest}) {
        SCOPED_TRACE(toString(option).toStdString());
        // A new counter for each order, so the limits hold for a single sort and not for the four
        // together.
        TilesMade made;
        model->setSortOption(option);
        QCoreApplication::processEvents();
        EXPECT_LT(made.count, 150) << "only the tiles in view are drawn again";
        EXPECT_LT(made.objects, 2000) << "nothing is built for the tiles out of view";
    }
    // Only the size taken before the sorts is used; the raw pointers in this list may be stale by
    // now. Without the limit there would be well over a hundred lines.
    EXPECT_LT(before.size(), 40) << "only the lines near the view";
    const qsizetype kept =
        std::count_if(lines.cbegin(), lines.cend(), [](const QPointer<QQuickItem>& line) { return !line.isNull(); });
    EXPECT_GT(kept, 0) << "the lines in view stay and take their new tiles";
}

// A new order that cuts the same lines hands the tiles in view their new screenshots: none is
// made again, and each shows its new screenshot's tick at once, as a tile made for it would.
TEST_F(ScreenshotViewsTest, ANewOrderKeepsTheTilesInViewAndShowsTheirNewTicksAtOnce)
{
    loadPage();
    ASSERT_FALSE(HasFatalFailure());
    scanFinding(longResult());
    ASSERT_FALSE(HasFatalFailure());
    // Every third one ticked: many tiles take a screenshot of another tick.
    QStringList ticked;
    // An index divisible by 3 leaves 0 or 3 when divided by 6, so the ticks fall on all of January
    // and April. Newest first starts with June, which has none; oldest first starts with January,
    // where all are ticked. The reused tiles therefore really have to change.
    for (int index = 0; index < 600; index += 3)
        ticked << QStringLiteral("ROOT:shot-%1.png").arg(index, 3, 10, QLatin1Char('0'));
    model->setSelection(ticked, true);
    // Lets the ticks settle, so that what is read after the sort comes from the sort.
    QTest::qWait(300);
    const auto idOf = [](const QQuickItem* tile) {
        return tile->property("item").toMap().value(QStringLiteral("id")).toString();
    };
    const QList<QQuickItem*> before = shown("screenshotTile");
    ASSERT_FALSE(before.isEmpty());
    QList<QPointer<QQuickItem>> tiles;
    QStringList idsBefore;
    for (QQuickItem* tile : before) {
        tiles << tile;
        // The identifiers are kept as text because the tiles themselves will soon show other
        // screenshots.
        idsBefore << idOf(tile);
    }

    TilesMade made;
    // Six months of a hundred each: the oldest first cuts lines of the same lengths.
    model->setSortOption(ScreenshotSortOption::oldest);
    QCoreApplication::processEvents();
    EXPECT_EQ(made.count, 0);
    QStringList idsAfter;
    for (const QPointer<QQuickItem>& tile : std::as_const(tiles)) {
        // Stops here if a tile was deleted, since the next lines read from it.
        ASSERT_FALSE(tile.isNull());
        const QString id = idOf(tile);
        idsAfter << id;
        const bool selected = model->selectedItemIdentifiers().contains(id);
        EXPECT_EQ(tile->property("isSelected").toBool(), selected) << id.toStdString();
        // The drawn amount must already be at its end. A tile still fading from its former
        // screenshot's tick would give a value between 0 and 1.
        EXPECT_EQ(tile->property("selectedAmount").toReal(), selected ? 1.0 : 0.0) << id.toStdString();
    }
    // Proves that the order really changed; otherwise keeping the tiles would show nothing.
    EXPECT_NE(idsAfter, idsBefore);
    EXPECT_EQ(shown("screenshotTile").size(), before.size());
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(ScreenshotViewsTest, TheBandTicksTilesThatAreNotBuilt)
{
    loadPage();
    ASSERT_FALSE(HasFatalFailure());
    scanFinding(longResult());
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* area = item("screenshotGridSelect");
    ASSERT_NE(area, nullptr);
    // The controller takes rectangles directly, so the test needs no mouse and no scrolling to
    // cover content outside the window.
    auto* band = area->property("controller").value<LFDragSelection*>();
    ASSERT_NE(band, nullptr);
    // With fewer than 150 tiles built, 600 ticks cannot come from the tiles themselves, only from
    // frames known without them.
    ASSERT_LT(test::findVisualItems(window->contentItem(), QStringLiteral("screenshotTile")).size(), 150);

    // From the empty margin at the top left down past the last tile.
    band->drag(QRectF(2, 2, area->width() - 4, area->height() - 4), QPointF(2, 2), false);
    band->end();
    EXPECT_EQ(model->selectedCount(), 600);
}

TEST_F(ScreenshotViewsTest, EscapeClosesTheDialogFirstAndCommandATicksWhatIsShown)
{
    loadPage();
    ASSERT_FALSE(HasFatalFailure());
    scanFinding({viewItem(QStringLiteral("a.png")), viewItem(QStringLiteral("b.png"), ScreenshotConfidence::likely)});
    ASSERT_FALSE(HasFatalFailure());
    window->requestActivate();
    // Key shortcuts need an active window, so the keys must not be sent before this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));

    // On macOS Qt reports the Command key as the control modifier, so this one stroke stands for
    // Command-A there and Ctrl-A elsewhere.
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(model->selectedCount(), 2) << "the likely one too, with likely results not revealed";

    page()->openRemoveDialog();
    // Without an open dialog the first Escape would reach the page and clear the ticks.
    ASSERT_TRUE(page()->confirmsMove());
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(page()->confirmsMove());
    EXPECT_EQ(model->selectedCount(), 2);

    // With the dialog gone, the same key now clears the selection.
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_EQ(model->selectedCount(), 0);
}

TEST_F(ScreenshotViewsTest, AnEmptyResultAndAFailureHaveTheirOwnPages)
{
    loadPage();
    ASSERT_FALSE(HasFatalFailure());
    // Nothing found, but 2 locations were unreadable: the empty page must still say what was not
    // checked.
    scanFinding({}, ScreenshotScanSummary{5, 0, 0, 2, 0, 0});
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* empty = item("screenshotEmpty");
    ASSERT_NE(empty, nullptr);
    // The bar between the texts keeps a match from running over two separate ones.
    const QString texts = test::visibleTexts(empty).join(QLatin1Char('|'));
    EXPECT_TRUE(texts.contains(QStringLiteral("No screenshots")));
    EXPECT_TRUE(
        texts.contains(QStringLiteral("Not checked: 0 protected and 2 unreadable locations, 0 files only in iCloud.")));
    EXPECT_TRUE(shown("sortMenuButton").isEmpty());
    // Start over is the way on to another scan: it leads back to the start page.
    const QList<QQuickItem*> startOver = shown("screenshotStartOver");
    // Exactly one visible button, so that a copy on a page that is leaving is not the one clicked.
    ASSERT_EQ(startOver.size(), 1);
    QQuickItem* button = startOver.constFirst();
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                      button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
    ASSERT_TRUE(waitUntil([this] { return page()->phase() == QStringLiteral("idle"); }))
        << page()->phase().toStdString();

    page()->startScan();
    // The last scan in the list is the one just started, so the failure must be sent after
    // startScan and not before.
    scanner->scans.last().feed.finish(
        ScreenshotScanEnding{ScreenshotScanEnding::Kind::failed, QStringLiteral("Gone.")});
    // A failure is held back by the same clock as a finished scan, so the page changes only after
    // the time is advanced.
    ASSERT_TRUE(clock.waitForSleepers(1));
    clock.advance(std::chrono::milliseconds(1600));
    ASSERT_TRUE(waitUntil([this] { return page()->phase() == QStringLiteral("failed"); }));
    QTest::qWait(300);
    QQuickItem* failed = item("screenshotFailed");
    ASSERT_NE(failed, nullptr);
    const QString failedTexts = test::visibleTexts(failed).join(QLatin1Char('|'));
    EXPECT_TRUE(failedTexts.contains(QStringLiteral("Screenshot scan failed")));
    EXPECT_TRUE(failedTexts.contains(QStringLiteral("Gone.")));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

// Made from QML with all its inputs, the grid cuts its lines once, not once for each input: a
// line's version is new each time it is cut anew.
TEST(ScreenshotGridRowModelTest, MadeFromQmlItCutsItsLinesOnceForAllItsInputs)
{
    QList<ScreenshotItem> items;
    for (const char* name : {"a.png", "b.png", "c.png", "d.png", "e.png"})
        items.append(viewItem(QString::fromLatin1(name)));
    // Declared before the engine and thus destroyed after it, because the QML refers to this model
    // without owning it.
    ScreenshotSectionListModel sections;
    sections.setRows({ScreenshotSectionRow{ScreenshotSection(QStringLiteral("March 2025"), items)}});
    QQmlEngine engine;
    // The modules built into the program keep their QML under this resource path.
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    engine.rootContext()->setContextProperty(QStringLiteral("shownSections"), &sections);
    QQmlComponent component(&engine);
    // Bound as a page binds them, the sections first: each input after them would cut the lines
    // again.
    component.setData(
        "import Corvane.Tools.Screenshots\n"
        "ScreenshotGridRowModel { sections: shownSections; columns: Number(2);"
        " headerHeight: Number(30); tileHeight: Number(100); rowSpacing: Number(16);"
        " viewTop: Number(0); viewBottom: Number(1000) }",
        QUrl());
    std::unique_ptr<QObject> made(component.create());
    auto* grid = qobject_cast<ScreenshotGridRowModel*>(made.get());
    ASSERT_NE(grid, nullptr) << component.errorString().toStdString();
    // A header and three lines of up to two tiles.
    ASSERT_EQ(grid->lines().size(), 4);
    // Places run from 0 to 3 and versions from 1 to 4, as one pass hands them out. A further cut
    // that renewed the lines would leave higher numbers.
    for (const ScreenshotGridRow& line : grid->lines())
        EXPECT_EQ(line.version, line.place + 1) << line.place;
    EXPECT_EQ(grid->rowCount(), 4);
    // There are gaps between the lines of tiles but none after the header: 30 + 300 + 32 = 362.
    EXPECT_EQ(grid->contentHeight(), 30 + 3 * 100 + 2 * 16);
}

// The lines share their section's items: a new list of the same screenshots keeps every line's
// version, a new order gives new versions to the lines whose tiles changed and to the header,
// and the band is handed each tile's frame from the lines.
TEST(ScreenshotGridRowModelTest, ALineKeepsItsVersionWhileItsTilesStayAndTheBandGetsEveryTilesFrame)
{
    // Builds its items afresh on each call, so two equal lists share no storage and lines can be
    // matched by content only.
    const auto section = [](const QStringList& names) {
        QList<ScreenshotItem> items;
        for (const QString& name : names)
            items.append(viewItem(name));
        return ScreenshotSectionRow{ScreenshotSection(QStringLiteral("March 2025"), items)};
    };
    const QStringList names{QStringLiteral("a.png"), QStringLiteral("b.png"), QStringLiteral("c.png"),
                            QStringLiteral("d.png"), QStringLiteral("e.png")};
    ScreenshotSectionListModel sections;
    sections.setRows({section(names)});
    ScreenshotGridRowModel grid;
    // The sizes are set before the sections, so the first cut already has them. A view 1000 high
    // holds all 362 of the content.
    grid.setColumns(2);
    grid.setHeaderHeight(30);
    grid.setTileHeight(100);
    grid.setRowSpacing(16);
    grid.setViewBottom(1000);
    grid.setSections(&sections);
    const auto versions = [&grid] {
        QList<int> made;
        for (const ScreenshotGridRow& line : grid.lines())
            made.append(line.version);
        return made;
    };
    ASSERT_EQ(grid.lines().size(), 4);
    const QList<int> first = versions();

    // The same screenshots in a list of their own: nothing to draw again.
    sections.setRows({section(names)});
    EXPECT_EQ(versions(), first);

    // c and d change places: the header's order and their line are new, the others stay.
    sections.setRows({section({QStringLiteral("a.png"), QStringLiteral("b.png"), QStringLiteral("d.png"),
                               QStringLiteral("c.png"), QStringLiteral("e.png")})});
    // The lines are now the header, a with b, d with c, and e alone. The header is renewed
    // although its title is the same, because it depends on the section's order too.
    const QList<int> reordered = versions();
    ASSERT_EQ(reordered.size(), 4);
    EXPECT_NE(reordered.at(0), first.at(0));
    EXPECT_EQ(reordered.at(1), first.at(1));
    EXPECT_NE(reordered.at(2), first.at(2));
    EXPECT_EQ(reordered.at(3), first.at(3));
    // Line indexes count the header as 0, so 2 is the second line of tiles.
    const QVariantList tiles = grid.tilesAt(2);
    ASSERT_EQ(tiles.size(), 2);
    EXPECT_EQ(tiles.at(0).toMap().value(QStringLiteral("id")).toString(), viewItem(QStringLiteral("d.png")).id);

    // Three a line: the second line of tiles still holds two, now c and e, and is new.
    grid.setColumns(3);
    // The order is now a, b, d, c, e. Three a line gives a, b, d and then c, e, which with the
    // header makes three lines.
    ASSERT_EQ(grid.lines().size(), 3);
    EXPECT_NE(versions().at(2), reordered.at(2));
    const QVariantList cut = grid.tilesAt(2);
    ASSERT_EQ(cut.size(), 2);
    EXPECT_EQ(cut.at(0).toMap().value(QStringLiteral("id")).toString(), viewItem(QStringLiteral("c.png")).id);
    // Back to two a line, so that c is again second beside d for the band below.
    grid.setColumns(2);

    // A band over c's frame alone ticks c: the frames came from the lines, c second on the
    // second line of tiles.
    LFDragSelection band;
    QStringList applied;
    QObject::connect(&band, &LFDragSelection::apply, &band, [&applied](const QStringList& next) { applied = next; });
    grid.publishTileFrames(&band, 0, 0, 50, 10);
    // The line of d and c starts at 30 + 100 + 16 = 146. With tiles 50 wide and 10 apart, c starts
    // at x = 60. A band of 10 by 10 at (65, 156) therefore lies inside c and clear of d, which
    // ends at 50.
    const qreal cTop = 30 + 100 + 16;
    band.drag(QRectF(65, cTop + 10, 10, 10), QPointF(65, cTop + 10), false);
    band.end();
    EXPECT_EQ(applied, QStringList{viewItem(QStringLiteral("c.png")).id});
}

// A move between phases builds the page of the new phase only: no results or empty page is made
// for a move and torn down again at once (hidden, then freed later).
TEST_F(ScreenshotViewsTest, AMoveBetweenPhasesMakesNoResultPageOnlyToTearItDown)
{
    loadPage();
    ASSERT_FALSE(HasFatalFailure());
    // Each entry is a phase and the number of hidden result pages at the moment it began.
    QStringList moves;
    QString last = page()->phase();
    QObject::connect(page(), &ScreenshotFinderPageModel::pageChanged, page(), [&] {
        // The signal also comes for changes that leave the phase alone; those are skipped.
        if (page()->phase() == last)
            return;
        last = page()->phase();
        // Counted inside the handler, because a page made by mistake is hidden at once but freed
        // later, when it could no longer be found.
        qsizetype tornDown = 0;
        for (const char* name : {"screenshotResults", "screenshotEmpty"}) {
            for (const QQuickItem* made : test::findVisualItems(window->contentItem(), QString::fromLatin1(name)))
                tornDown += made->isVisible() ? 0 : 1;
        }
        moves.append(last + QStringLiteral(":") + QString::number(tornDown));
    });

    scanFinding({viewItem(QStringLiteral("one"))});
    ASSERT_FALSE(HasFatalFailure());
    // Nothing waits after this call, so the third move has to be recorded before it returns.
    page()->startScan();
    EXPECT_EQ(moves,
              QStringList({QStringLiteral("scanning:0"), QStringLiteral("loaded:0"), QStringLiteral("scanning:0")}));
}

// The page a removal that took one of two screenshots leaves, as a user meets it at both window
// sizes: the art, "Start over" and "Review what's left" whole, nothing cut or out of Tab's reach.
TEST_F(ScreenshotViewsTest, PageWalkTheDonePageAtBothWindowSizes)
{
    // Gathered over both sizes and checked once at the end, so one run reports the faults of each.
    QStringList faults;
    for (const QSize size : test::PageWalk::windowSizes()) {
        // Made anew for each size, so a file moved in the first pass cannot affect the second.
        test::TemporaryDirectory home;
        const QUuid rootID = QUuid::createUuid();
        const QList<AuthorizedScanRoot> roots{makeBuiltInScanRoot(rootID, QStringLiteral("Home"), home.path(),
                                                                  QDateTime(QDate(2026, 3, 2), QTime(10, 0), Qt::UTC))};
        QList<ScreenshotItem> items;
        for (const QString& name : {QStringLiteral("one.png"), QStringLiteral("two.png")}) {
            ScreenshotItem found = viewItem(name);
            // The removal works on the disk, so the items need real files in place of the path
            // that does not exist.
            found.url = QUrl::fromLocalFile(home.writeFile(QStringLiteral("Desktop/") + name, QByteArray(3000, 'a')));
            // Ties the item to the root that is handed to startScan below.
            found.authorizedRootIdentifier = rootID;
            items << found;
        }
        // The callback holds its Trash by shared pointer, so copies of the callback use the same
        // one, and it lies inside the temporary home.
        ScreenshotFinderEnvironment environment{&clock, {}, {}};
        // A Trash of the test's own.
        environment.moveToTrash = [trash = std::make_shared<FreedesktopTrash>(
                                       QFile::encodeName(home.filePath(QStringLiteral("Trash"))).toStdString())](
                                      const RemovalTarget& target) {
            return std::optional<QString>(moveTargetToTrash(target, *trash));
        };
        model = std::make_unique<ScreenshotFinderViewModel>(scanner, nullptr, environment);
        loadPage();
        ASSERT_FALSE(HasFatalFailure());
        window->resize(test::PageWalk::pageArea(size));
        // Started on the model and not through the page, because the test supplies its own roots.
        model->startScan(roots);
        scanner->send(ScreenshotScanEvent::Upsert{items});
        scanner->send(ScreenshotScanEvent::Completed{ScreenshotScanSummary{}});
        ASSERT_TRUE(clock.waitForSleepers(1));
        clock.advance(std::chrono::milliseconds(1600));
        ASSERT_TRUE(waitUntil([this] { return model->phase() == Phase::loaded; }));
        model->toggleSelection(items.first().id);
        model->removeSelected(false);
        // Waits for the end of the move, whatever the outcome. A failed removal then stops at the
        // next line with its message instead of timing out.
        ASSERT_TRUE(waitUntil([this] { return model->phase() != Phase::moving; }));
        ASSERT_EQ(model->phase(), Phase::completed) << model->failureMessage().toStdString();
        ASSERT_EQ(model->completedItemCount(), 1);
        ASSERT_TRUE(waitUntil([this] {
            QCoreApplication::processEvents();
            const QQuickItem* row = item("doneButtonsRow");
            // The button row slides in. The walk measures positions, so it must wait until the row
            // has fully risen.
            return !shown("screenshotDone").isEmpty() && row && row->property("rise").toReal() >= 1;
        }));
        QCoreApplication::processEvents();
        test::PageWalk walk(*window, window->contentItem());
        walk.keepMenuCornerFree();
        faults << walk.faults(QStringLiteral("screenshots-done-%1x%2").arg(size.width()).arg(size.height()));
        // The page goes before the model it points to, and both before the temporary home is
        // removed at the end of the pass.
        engine.reset();
        model.reset();
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

} // namespace
} // namespace corvane
