/*
 * Checks what the Space Map's page says and draws, first through the page model alone, then
 * through the QML page in a window, and last the ringed planet by itself. Most tests build a map
 * by hand, lay matching files on a test disk, finish a scan with that map and open a folder, so
 * that the page lists what both the map and the disk hold. The view model has to be made before
 * the page is loaded, because loading passes its pointer to the page. The page tests also collect
 * QML warnings and expect none in nearly all cases.
 */
#include "ui/QmlPageTest.h"

#include "access/AuthorizedScanRootBuiltIns.h"
#include "platform/foundation/ByteCountFormatter.h"
#include "support/ModelRows.h"
#include "support/PageWalk.h"
#include "support/QuickItemSearch.h"
#include "support/WaitUntil.h"
#include "tools/lifecycle/RemovedPaths.h"
#include "tools/veviroduz/view/SpaceMapItemValue.h"
#include "tools/veviroduz/view/SpaceMapRemovalFixture.h"
#include "tools/veviroduz/view/SpaceMapSlice.h"
#include "tools/veviroduz/view/VevirOduzFolderReading.h"
#include "tools/veviroduz/view/VevirOduzPageModel.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QQuickItem>
#include <QRectF>
#include <QSignalSpy>
#include <QSize>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>

// The QML plugins are imported once for this executable, by the views test and the selection bar test.

namespace corvane {
namespace {

using State = VevirOduzToolViewModel::State;

// The home as the map names it, counted from the disk's root and without a leading slash.
// `disk.files` counts from the home instead, so the folder "Projects" there is
// "Users/tester/Projects" in the map and the model.
const QString pageHome = QStringLiteral("Users/tester");

// A finished scan of the Space Map's root, two hours before the test's clock.
InventoryScanSession spaceMapSessionAt(const QDateTime& completedAt)
{
    InventoryScanSession session;
    session.id = QUuid::createUuid();
    session.authorizedRootIdentifier = vevirOduzRootID;
    session.rootDisplayName = QStringLiteral("Data");
    session.startedAt = completedAt.addSecs(-60);
    session.completedAt = completedAt;
    session.status = InventoryScanStatus::completed;
    return session;
}

TEST(VevirOduzPageModelTest, TheStatusLineSaysSavingUntilTheScanCompletesThenHowLongAgoEachMinute)
{
    // The expected lines contain "1,204" and English wording, so the process-wide locale is fixed
    // here and put back at the end.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    test::SpaceMapRemovalDisk disk;
    VevirOduzToolViewModel& model = disk.make();
    VevirOduzPageModel page({{}, QTimeZone::utc()});
    page.setViewModel(&model);
    EXPECT_EQ(page.phase(), QStringLiteral("welcome"));

    // "Users", "Users/tester" and 1,202 folders in the home: 1,204 folders below the root.
    VevirOduzCompactMapBuilder builder(QStringLiteral("Data"));
    // Asking for the index of a path also brings its parent folders into the map, which is where
    // the two folders above the 1,202 come from.
    for (int index = 0; index < 1202; ++index)
        builder.setMeasuredTotal(1000, builder.nodeIndex((pageHome + QStringLiteral("/f%1").arg(index)).split('/')));
    const VevirOduzMapHandle map = builder.finish(QUuid::createUuid());

    model.startScan();
    EXPECT_EQ(page.phase(), QStringLiteral("scanning"));
    VevirOduzScanEventQueue& events = disk.scanner->last();
    events.publishMap(disk.mapCache, map.scanIdentifier(), map);
    events.send(VevirOduzScanEvent::snapshot(map.scanIdentifier()));
    ASSERT_TRUE(test::waitUntil([&] { return model.hasMap() && !model.isLoadingDirectory(); }));
    // The three lines compared below share this beginning; just the ending changes, from saving,
    // to just now, to minutes ago.
    const QString mapped = formatByteCount(model.mappedTotalBytes()) + QStringLiteral(" mapped · 1,204 folders · ");
    EXPECT_EQ(page.statusLine(), mapped + QStringLiteral("saving map…"));
    EXPECT_EQ(page.phase(), QStringLiteral("scanning")) << "the scan goes on while the map is written";

    VevirOduzScanResult result;
    result.scanIdentifier = map.scanIdentifier();
    result.volume = disk.volumes->volume;
    // Completed at the clock's present time, so the age is zero and reads as "just now".
    result.completedAt = disk.clock.now();
    events.send(VevirOduzScanEvent::completed(result));
    ASSERT_TRUE(test::waitUntil([&] { return model.stateCase() == State::completed; }));
    EXPECT_EQ(page.statusLine(), mapped + QStringLiteral("mapped just now"));
    EXPECT_EQ(page.phase(), QStringLiteral("map"));
    // Left open, the line says the map's age again each minute.
    auto* clock = page.findChild<QTimer*>(QStringLiteral("statusLineClock"));
    // The timer is found by its object name, so renaming it in the page model breaks this test.
    ASSERT_NE(clock, nullptr);
    EXPECT_TRUE(clock->isActive());
    EXPECT_EQ(clock->interval(), 60 * 1000);
    QSignalSpy said(&page, &VevirOduzPageModel::statusLineChanged);
    disk.clock.advance(std::chrono::minutes(30));
    // The timer counts real time and the test clock does not, so the timeout is set off by hand
    // instead of waiting a minute. It is called by name because QTimer keeps the signal private.
    QMetaObject::invokeMethod(clock, "timeout");
    EXPECT_EQ(said.count(), 1);
    EXPECT_EQ(page.statusLine(), mapped + QStringLiteral("mapped 30 minutes ago"));
    EXPECT_EQ(page.folderTitle(), QStringLiteral("Data"));
    QLocale::setDefault(QLocale::system());
}

TEST(VevirOduzPageModelTest, AListingThatLeavesOutRowsHereAndThereAnnouncesTheItemsOnce)
{
    test::SpaceMapRemovalDisk disk;
    // Forty folders mapped in the home's "box", every other one still on the disk.
    VevirOduzCompactMapBuilder builder(QStringLiteral("Data"));
    for (int index = 0; index < 40; ++index) {
        // Two digits padded with a zero, f00 to f39, so that the names sort in the order of their
        // numbers.
        const QString name = QStringLiteral("box/f%1").arg(index, 2, 10, QLatin1Char('0'));
        // Each folder has a size of its own, from 1,000 to 1,039 bytes, so no two tie when they
        // are ordered by size. Only the even ones also go on the disk, which leaves 20 to list.
        builder.setMeasuredTotal(1000 + index, builder.nodeIndex((pageHome + QLatin1Char('/') + name).split('/')));
        if (index % 2 == 0)
            disk.files.addDirectory(name);
    }
    VevirOduzToolViewModel& model = disk.make();
    VevirOduzPageModel page({{}, QTimeZone::utc()});
    page.setViewModel(&model);
    ASSERT_NO_FATAL_FAILURE(disk.completeScan(builder.finish(QUuid::createUuid())));

    // Attached after the scan has finished, so the announcements of the root's listing are not
    // counted.
    QSignalSpy announced(&page, &VevirOduzPageModel::itemsChanged);
    ASSERT_NO_FATAL_FAILURE(disk.show(pageHome + QStringLiteral("/box")));
    EXPECT_EQ(page.items().size(), 20);
    // Emptied while the folder loads, its folders from the map, then what the disk holds: each
    // once, though the disk's listing leaves out twenty rows one by one.
    EXPECT_EQ(announced.count(), 3);

    // The drawings take the slices, worked out once a listing however often they are read,
    // never the items one by one.
    const QList<SpaceMapSliceValue> slices = page.mapSlices();
    // Twenty items are more than either drawing's limit, so the largest keep slices of their own
    // and one more slice stands for the rest.
    ASSERT_EQ(slices.size(), VevirOduzPageModel::mapSliceLimit + 1);
    EXPECT_EQ(slices.constFirst().id(), page.items().constFirst().id());
    EXPECT_EQ(slices.constLast().id(), QLatin1String(SpaceMapSlice::otherID));
    // Compares the addresses of the data, not the values: an equal list worked out a second time
    // would fail.
    EXPECT_EQ(page.mapSlices().constData(), slices.constData());
    EXPECT_EQ(page.tileSlices().size(), VevirOduzPageModel::tileSliceLimit + 1);
}

// The page reads its list of items again at each use (its length, each row): the values are made
// once a listing and shared, and the next listing's replace them.
TEST(VevirOduzPageModelTest, TheItemsAreMadeOnceAListingAndFollowTheNext)
{
    test::SpaceMapRemovalDisk disk;
    VevirOduzCompactMapBuilder builder(QStringLiteral("Data"));
    for (const QString& name : {QStringLiteral("box/a"), QStringLiteral("box/b"), QStringLiteral("crate/c")}) {
        builder.setMeasuredTotal(1000, builder.nodeIndex((pageHome + QLatin1Char('/') + name).split('/')));
        disk.files.addDirectory(name);
    }
    VevirOduzToolViewModel& model = disk.make();
    VevirOduzPageModel page({{}, QTimeZone::utc()});
    page.setViewModel(&model);
    ASSERT_NO_FATAL_FAILURE(disk.completeScan(builder.finish(QUuid::createUuid())));

    // Sorted by name, as this test is about which items are listed and not about their order.
    const auto namesOf = [](const QList<SpaceMapItemValue>& items) {
        QStringList names;
        for (const SpaceMapItemValue& item : items)
            names << item.displayName();
        names.sort();
        return names;
    };
    ASSERT_NO_FATAL_FAILURE(disk.show(pageHome + QStringLiteral("/box")));
    // QList shares its storage between copies, so holding this one lets the test tell a list
    // handed out again from one made again.
    const QList<SpaceMapItemValue> boxed = page.items();
    EXPECT_EQ(namesOf(boxed), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_TRUE(page.items().isSharedWith(boxed));

    ASSERT_NO_FATAL_FAILURE(disk.show(pageHome + QStringLiteral("/crate")));
    EXPECT_EQ(namesOf(page.items()), QStringList{QStringLiteral("c")});
    // `boxed` still holds the earlier list, so its storage cannot have been freed and used again
    // for the new one.
    EXPECT_FALSE(page.items().isSharedWith(boxed));
}

// A folder read again that lists the same rows, after something went elsewhere, tells only its
// summary as the disk is read and answers: the items and the drawings' slices stay as they were.
TEST(VevirOduzPageModelTest, AFolderReadAgainWithTheSameRowsKeepsItsItemsAndTellsItsSummary)
{
    test::SpaceMapRemovalDisk disk;
    VevirOduzCompactMapBuilder builder(QStringLiteral("Data"));
    for (const QString& name : {QStringLiteral("box/a"), QStringLiteral("box/b"), QStringLiteral("crate/c")}) {
        builder.setMeasuredTotal(1000, builder.nodeIndex((pageHome + QLatin1Char('/') + name).split('/')));
        disk.files.addDirectory(name);
    }
    VevirOduzToolViewModel& model = disk.make();
    VevirOduzPageModel page({{}, QTimeZone::utc()});
    page.setViewModel(&model);
    ASSERT_NO_FATAL_FAILURE(disk.completeScan(builder.finish(QUuid::createUuid())));
    ASSERT_NO_FATAL_FAILURE(disk.show(pageHome + QStringLiteral("/box")));
    const QList<SpaceMapItemValue> items = page.items();
    const QList<SpaceMapSliceValue> slices = page.mapSlices();
    const QString detail = page.folderDetail();
    ASSERT_EQ(items.size(), 2);

    QSignalSpy listed(&page, &VevirOduzPageModel::itemsChanged);
    QSignalSpy summarized(&page, &VevirOduzPageModel::folderSummaryChanged);
    // The folder removed lies in crate while box is on screen, so the folder shown is read again
    // although none of its rows changes.
    const QString crate = disk.files.path(QStringLiteral("crate/c"));
    ASSERT_TRUE(QDir(crate).removeRecursively());
    model.forgetRemoved(RemovedPaths({crate}));
    // The reading turns pending within the call itself, before any wait; this is the first of the
    // two summary changes counted below.
    EXPECT_EQ(model.folderReading(), VevirOduzFolderReading::pending);
    ASSERT_TRUE(test::waitUntil([&] { return !model.isLoadingDirectory(); }));

    EXPECT_EQ(model.folderReading(), VevirOduzFolderReading::read);
    EXPECT_EQ(listed.count(), 0);
    EXPECT_EQ(summarized.count(), 2) << "pending, then read";
    EXPECT_TRUE(page.items().isSharedWith(items));
    // The same storage shows that the slices were not worked out again, which equal values alone
    // would not prove.
    EXPECT_EQ(page.mapSlices().constData(), slices.constData());
    EXPECT_EQ(page.folderDetail(), detail);
}

// Loads the real page over a test disk. A test makes the view model through `disk` first, then
// loads the page, before or after the scan depending on what it watches.
class VevirOduzToolViewTest : public test::QmlPageTest {
protected:
    // Loading a page sets the locale for the whole process. Putting it back here covers tests that
    // stop early at a failed assertion too.
    void TearDown() override
    {
        QmlPageTest::TearDown();
        QLocale::setDefault(QLocale::system());
    }

    // Motion is reduced unless a test asks for it, so that most checks see the page at rest. It
    // may be called more than once in a test; the view model and its ticks carry over to the page
    // loaded next.
    void load(bool reduceMotion = true)
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        loadPage(QStringLiteral("VevirOduzPage.qml"),
                 {{"viewModel", QVariant::fromValue(disk.viewModel.get())},
                  {"defaults", QVariant::fromValue(static_cast<QObject*>(&defaults))}},
                 reduceMotion);
    }

    // The page's own objects, once the page is loaded.
    VevirOduzPageModel* page() const { return item("spaceMapPage")->property("page").value<VevirOduzPageModel*>(); }

    // Sends a real mouse click to the middle of the item. A failed assertion in here ends this
    // helper alone, and the test that called it goes on.
    void click(QQuickItem* target)
    {
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(target->isVisible());
        // The click needs a position in the window, while the item's size is in its own
        // coordinates.
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
    }

    // An item still wholly transparent does not count as shown, even when it is marked visible.
    bool shows(const char* name) const
    {
        QQuickItem* found = item(name);
        return found && found->isVisible() && found->opacity() > 0;
    }

    // Whatever of the popups is open, by name, among the window's objects.
    QObject* popup(const char* name) const { return window->findChild<QObject*>(QString::fromLatin1(name)); }

    test::SpaceMapRemovalDisk disk;
};

TEST_F(VevirOduzToolViewTest, TheIntroPlanetSaysWhenTheDiskWasLastMapped)
{
    disk.make();
    load();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(test::waitUntil([&] { return item("introPlanet") != nullptr; }));
    EXPECT_EQ(item("introPlanet")->property("idleTag").toString(), QStringLiteral("not mapped yet"));
    EXPECT_EQ(item("introPlanet")->property("accessibilityLabel").toString(),
              QStringLiteral("Space Map, not mapped yet"));

    // Two hours before the fixed time of the test clock has to fall on the same day for the tag to
    // read "mapped today". The record alone is enough, as no map is opened here.
    disk.inventory->setSessions({spaceMapSessionAt(test::fixedNow.addSecs(-2 * 3600))});
    disk.viewModel->handleAppear();
    ASSERT_TRUE(test::waitUntil([&] { return disk.viewModel->lastMappedAt().has_value(); }));
    EXPECT_EQ(item("introPlanet")->property("idleTag").toString(), QStringLiteral("mapped today"));
    EXPECT_EQ(page()->diskTitle(), QStringLiteral("Data"));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(VevirOduzToolViewTest, TheAccessSheetStaysUpUntilNotNowOrEscapeWhichForgetThePendingScan)
{
    VevirOduzToolViewModel& model = disk.make();
    // Refused before the page loads, so the request below puts up the access sheet and leaves a
    // scan waiting instead of starting one.
    disk.access->granted = false;
    load();
    ASSERT_FALSE(HasFatalFailure());

    model.requestScan();
    ASSERT_TRUE(model.presentsFullDiskAccessGuide());
    ASSERT_TRUE(model.shouldScanAfterAccessIsGranted());
    QObject* sheet = popup("fullDiskAccessSheet");
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return sheet->property("opened").toBool(); }));

    // A click near the window's corner, beside the sheet, must neither close it nor forget the
    // waiting scan.
    QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_TRUE(sheet->property("visible").toBool());
    EXPECT_TRUE(model.presentsFullDiskAccessGuide());
    EXPECT_TRUE(model.shouldScanAfterAccessIsGranted());

    enum class Closing { notNow, escape };
    for (const Closing closing : {Closing::notNow, Closing::escape}) {
        SCOPED_TRACE(closing == Closing::notNow ? "Not Now" : "Escape");
        // The first way of closing has already dropped the waiting scan, so the sheet is asked for
        // again before Escape is tried.
        if (closing == Closing::escape) {
            model.requestScan();
            ASSERT_TRUE(test::waitUntil([&] { return sheet->property("opened").toBool(); }));
            QTest::keyClick(window, Qt::Key_Escape);
        } else {
            click(item("notNowButton"));
        }
        EXPECT_FALSE(model.presentsFullDiskAccessGuide());
        EXPECT_FALSE(model.shouldScanAfterAccessIsGranted());
        // The model changes at once but the sheet takes a while to close, so its disappearance is
        // awaited.
        EXPECT_TRUE(test::waitUntil([&] { return !sheet->property("visible").toBool(); }));
    }
    // Access granted later starts nothing.
    disk.access->granted = true;
    model.applicationBecameActive();
    EXPECT_EQ(disk.scanner->scans(), 0);
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(VevirOduzToolViewTest, AFolderChosenFromTheCrumbMenuOpensWithoutMotionAndBackReturns)
{
    VevirOduzToolViewModel& model = disk.make();
    const QString deep = pageHome + QStringLiteral("/a/b/c");
    disk.files.addDirectory(QStringLiteral("a/b/c"));
    disk.completeScan(test::spaceMapOfFolders({{deep, 4000}}));
    load(false);
    ASSERT_FALSE(HasFatalFailure());
    disk.show(deep);
    // Six crumbs: Data, Users, tester, a, b and c.
    ASSERT_EQ(model.breadcrumbs().size(), 6);

    QStringList shown;
    for (const QVariant& crumb : test::modelRows(*page()->crumbs()))
        shown.append(crumb.toMap().value(QStringLiteral("title")).toString());
    // The header keeps the first crumb and the last two and moves Users, tester and a into a menu
    // between them.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Data"), QStringLiteral("b"), QStringLiteral("c")}));
    QQuickItem* between = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        between = nullptr;
        // The tree may hold more than one item of this name, so the visible one is taken. The
        // result is cleared at each try so a stale item is not kept.
        for (QQuickItem* found : test::findVisualItems(window->contentItem(), QStringLiteral("crumbsBetween"))) {
            if (found->isVisible())
                between = found;
        }
        return between != nullptr;
    }));
    // The button between the crumbs shows no folder name, so its accessible name is what tells a
    // screen reader its purpose.
    QAccessibleInterface* named = QAccessible::queryAccessibleInterface(between);
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->text(QAccessible::Name), QStringLiteral("Folders in between"));
    click(between);
    QObject* menu = between->findChild<QObject*>(QStringLiteral("crumbsBetweenMenu"));
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return menu->property("opened").toBool(); }));
    QList<QQuickItem*> entries;
    QStringList offered;
    // The test knows the menu only as a QObject, so its entries are fetched through the menu's own
    // itemAt.
    for (int index = 0; index < menu->property("count").toInt(); ++index) {
        QQuickItem* entry = nullptr;
        QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, entry), Q_ARG(int, index));
        ASSERT_NE(entry, nullptr);
        entries.append(entry);
        offered.append(entry->property("text").toString());
    }
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Users"), QStringLiteral("tester"), QStringLiteral("a")}));

    // The third crumb, the home, from the menu.
    ASSERT_EQ(entries.size(), 3);
    // Counting from zero, entry 1 is tester, whose path is the home. It is set off directly, so
    // the test does not depend on where the menu lies.
    QMetaObject::invokeMethod(entries[1], "triggered");
    EXPECT_EQ(model.selectedDirectoryPath(), pageHome);
    ASSERT_FALSE(model.backPaths().isEmpty());
    // Jumping up by a crumb counts as a step forward in the history: the deep folder becomes the
    // last one to go back to.
    EXPECT_EQ(model.backPaths().last(), deep);
    EXPECT_FALSE(page()->animatesFolderChange());
    QQuickItem* drawing = item("mapDrawing");
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(drawing->opacity(), 1.0) << "a crumb swaps the drawing at once";

    // Back from the list's button moves with the page's motion.
    ASSERT_TRUE(test::waitUntil([&] { return !model.isLoadingDirectory(); }));
    click(item("backButton"));
    EXPECT_EQ(model.selectedDirectoryPath(), deep);
    EXPECT_TRUE(page()->animatesFolderChange());
    // Read straight after the click, while the fade has only begun; a wait in between could let it
    // finish and the check would fail.
    EXPECT_LT(drawing->opacity(), 1.0) << "the new drawing fades in";
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

// A map opened three long-named folders deep, as a user meets it at both window sizes: the
// crumbs shrink beside the view switcher rather than run under it, every control by keyboard.
TEST_F(VevirOduzToolViewTest, PageWalkADeepFolderOfLongNamesAtBothWindowSizes)
{
    VevirOduzToolViewModel& model = disk.make();
    const QString names =
        QStringLiteral("Quarterly reports archive/Photography projects 2024/Client deliverables final");
    const QString deep = pageHome + QLatin1Char('/') + names;
    disk.files.addDirectory(names);
    disk.files.addFile(names + QStringLiteral("/report.bin"), "some bytes");
    disk.completeScan(test::spaceMapOfFolders({{deep, 4000}}));
    // Faults from both sizes are gathered and reported together at the end, so a fault at the
    // first size does not hide those at the second.
    QStringList faults;
    for (const QSize size : test::PageWalk::windowSizes()) {
        load();
        ASSERT_FALSE(HasFatalFailure());
        window->resize(test::PageWalk::pageArea(size));
        disk.show(deep);
        ASSERT_TRUE(test::waitUntil([&] { return !model.isLoadingDirectory(); }));
        // A ticked file, so the bar with its button lies under the cards.
        if (model.selectedCount() == 0)
            model.toggleItem(deep + QStringLiteral("/report.bin"));
        // The bar slides in, so the walk waits until it is all but fully shown; the small margin
        // allows for rounding in the animated value.
        ASSERT_TRUE(test::waitUntil([&] { return item("bottomBarSlot")->property("shown").toReal() >= 0.999; }));
        // Once the centre's figure has rolled into place.
        ASSERT_TRUE(test::waitUntil([&] {
            // The ring may not be the drawing in use, so a missing centre counts as ready; if it
            // is there, its figure must have finished rolling.
            const QQuickItem* centre = item("ringCentreSize");
            return !centre || centre->property("roll").toReal() == 1;
        }));
        // Lets pending layout and binding work run, so the walk measures the final positions.
        QCoreApplication::processEvents();
        test::PageWalk walk(*window, window->contentItem());
        faults << walk.faults(QStringLiteral("spacemap-deep-%1x%2").arg(size.width()).arg(size.height()));
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

// The receipt of a deletion of many long-named files of a long-named folder, one of which had
// become a link and was left alone, as a user meets it at both window sizes: what went, what
// stayed and why, and Dismiss whole over the map, every control by keyboard.
TEST_F(VevirOduzToolViewTest, PageWalkTheReceiptOfARemovalThatLeftAFileAloneAtBothWindowSizes)
{
    VevirOduzToolViewModel& model = disk.make();
    const QString folder = QStringLiteral("Photography projects 2024 client deliverables and retouched panoramas");
    const QString deep = pageHome + QLatin1Char('/') + folder;
    disk.files.addDirectory(folder);
    disk.files.addDirectory(QStringLiteral("Elsewhere"));
    QStringList names;
    // Ten files are made and eight of them ticked. One of the eight becomes a link, so seven can
    // go, one is skipped and two were never chosen.
    for (int n = 0; n < 10; ++n) {
        names << QStringLiteral("Client deliverable final version %1 with retouched panoramas.tiff").arg(n);
        disk.files.addFile(folder + QLatin1Char('/') + names.last(), QByteArray(4096, 't'));
    }
    // The ten files of 4,096 bytes make up the 40,960 bytes the map gives their folder.
    disk.completeScan(test::spaceMapOfFolders({{deep, 40960}}));
    disk.show(deep);
    ASSERT_TRUE(test::waitUntil([&] { return !model.isLoadingDirectory(); }));
    for (int n = 0; n < 8; ++n)
        model.toggleItem(deep + QLatin1Char('/') + names[n]);
    // The file is exchanged for a link after it was ticked, so the removal meets something other
    // than what was listed and has to notice it at the moment of deleting.
    const QString linked = folder + QLatin1Char('/') + names[3];
    ASSERT_TRUE(QFile::remove(disk.files.path(linked)));
    disk.files.addSymlink(linked, disk.files.path(QStringLiteral("Elsewhere")));
    ASSERT_TRUE(disk.waitForMove(model.moveSelectedItems(true, true)));
    ASSERT_TRUE(model.moveReceipt().has_value());
    // Exactly one reason, for the link; the other seven ticked files went without one.
    ASSERT_EQ(model.moveReceipt()->skippedReasons.size(), 1);
    QStringList faults;
    for (const QSize size : test::PageWalk::windowSizes()) {
        load();
        ASSERT_FALSE(HasFatalFailure());
        window->resize(test::PageWalk::pageArea(size));
        // Both lines have to appear, since a removal that went only partly through must tell what
        // was moved and what was skipped.
        ASSERT_TRUE(test::waitUntil([&] { return shows("skippedLine") && shows("movedLine"); }));
        ASSERT_TRUE(test::waitUntil([&] {
            const QQuickItem* centre = item("ringCentreSize");
            return !centre || centre->property("roll").toReal() == 1;
        }));
        QCoreApplication::processEvents();
        test::PageWalk walk(*window, window->contentItem());
        faults << walk.faults(QStringLiteral("spacemap-receipt-%1x%2").arg(size.width()).arg(size.height()));
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

// A scan that failed leaves the start page telling why in a strip under the intro, drawn, with
// its rounded corners, under every renderer, the software one included.
TEST_F(VevirOduzToolViewTest, TheStartPageDrawsItsNoticeStrip)
{
    VevirOduzToolViewModel& model = disk.make();
    model.startScan();
    // The failure comes before the page is loaded, so the strip must be drawn from the model's
    // present state and not just on a change.
    disk.scanner->last().send(VevirOduzScanEvent::failed(QStringLiteral("The startup volume could not be mapped.")));
    ASSERT_TRUE(test::waitUntil([&] { return model.hasOperationError(); }));
    load();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(test::waitUntil([&] { return shows("introNoticeStrip"); }));
    QCoreApplication::processEvents();
    QQuickItem* strip = item("introNoticeStrip");
    const QRectF placed = strip->mapRectToScene(QRectF(0, 0, strip->width(), strip->height()));
    const QImage drawn = window->grabWindow();
    // Eight points in from the left edge at half height lies on the strip's background. The image
    // is read with window coordinates, so the test counts on one pixel for each point.
    const QPoint inside(int(placed.left()) + 8, int(placed.center().y()));
    // Six points above the strip, in the same column, gives the page's own colour to compare with.
    const QPoint above(inside.x(), int(placed.top()) - 6);
    EXPECT_NE(drawn.pixelColor(inside), drawn.pixelColor(above)) << "the strip's wash is drawn";
    // With square corners the strip's colour would reach its outermost pixel; a round corner
    // leaves the page's colour there.
    EXPECT_EQ(drawn.pixelColor(int(placed.left()), int(placed.top())), drawn.pixelColor(above))
        << "its corner is round";
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(VevirOduzToolViewTest, TheStoredStyleChoosesTheDrawingAndOnlyBubblesShowTheHint)
{
    disk.make();
    disk.files.addFile(QStringLiteral("Projects/a.bin"), "some bytes");
    disk.completeScan(test::spaceMapOfFolders({{pageHome + QStringLiteral("/Projects"), 30'000'000}}));
    // Stored names are matched with their case: "tiles" is no known style and falls back to the
    // rings, while "Tiles" chooses the tiles.
    const struct {
        const char* stored;
        const char* drawing;
        const char* hint;
    } rows[] = {
        {"tiles", "ringsView", ""},
        {"Tiles", "tilesView", ""},
        {"Bubbles", "bubblesView", "Bigger bubble, more space · click a folder to open it"},
        {"Rings", "ringsView", ""},
    };
    load();
    ASSERT_FALSE(HasFatalFailure());
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stored);
        // Written while the page is open, so each row also shows that the page follows a change to
        // the stored value without being loaded again.
        defaults.setValue(QStringLiteral("spaceMap.view"), QString::fromLatin1(row.stored));
        ASSERT_TRUE(test::waitUntil([&] { return item(row.drawing) != nullptr; }));
        QQuickItem* hint = item("drawingHint");
        ASSERT_NE(hint, nullptr);
        // An empty hint in the table stands for a hint that must be hidden.
        EXPECT_EQ(hint->isVisible(), *row.hint != '\0');
        EXPECT_EQ(hint->property("text").toString(), QString::fromUtf8(row.hint));
    }
    // The picker writes the exact names.
    page()->setStyleRawValue(QStringLiteral("Tiles"));
    EXPECT_EQ(defaults.stringValue(QStringLiteral("spaceMap.view")), QStringLiteral("Tiles"));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

// The bubbles stay above the hint along the drawing's foot, their shadows too (cast a fifth of
// a radius down and blurred about as far again), at both window sizes: one big folder makes the
// biggest disc the drawing holds.
TEST_F(VevirOduzToolViewTest, TheBubblesAndTheirShadowsStayAboveTheHintAtBothWindowSizes)
{
    disk.make();
    disk.files.addFile(QStringLiteral("Projects/a.bin"), "some bytes");
    disk.completeScan(test::spaceMapOfFolders(
        {{pageHome + QStringLiteral("/Projects"), 30'000'000}, {pageHome + QStringLiteral("/Music"), 9'000'000}}));
    defaults.setValue(QStringLiteral("spaceMap.view"), QStringLiteral("Bubbles"));
    for (const QSize size : test::PageWalk::windowSizes()) {
        SCOPED_TRACE(size.height());
        load();
        ASSERT_FALSE(HasFatalFailure());
        window->resize(test::PageWalk::pageArea(size));
        QQuickItem* hint = nullptr;
        ASSERT_TRUE(test::waitUntil([&] {
            hint = item("drawingHint");
            return hint && hint->isVisible()
                && !test::findVisualItems(window->contentItem(), QStringLiteral("bubble")).isEmpty();
        }));
        // Once the discs have sprung into place: their lowest edge the same twice running.
        qreal lowest = -1;
        qreal shadowRoom = 0;
        // Counts how many samples in a row found the lowest edge unmoved.
        int alike = 0;
        ASSERT_TRUE(test::waitUntil([&] {
            qreal now = 0;
            for (QQuickItem* bubble : test::findVisualItems(window->contentItem(), QStringLiteral("bubble"))) {
                if (!bubble->isVisible())
                    continue;
                const QRectF disc = bubble->mapRectToScene(QRectF(0, 0, bubble->width(), bubble->height()));
                // The shadow reaches 0.3 of the radius below the disc. A disc 200 points high that
                // ends at 400 has a radius of 100, so its shadow ends at 430.
                if (disc.bottom() + 0.3 * disc.height() / 2 > now) {
                    now = disc.bottom() + 0.3 * disc.height() / 2;
                    shadowRoom = 0.3 * disc.height() / 2;
                }
            }
            // One equal pair could be the turning point of a spring, so five matches in a row are
            // asked for; any movement of 0.01 or more starts the count again.
            alike = std::abs(now - lowest) < 0.01 ? alike + 1 : 0;
            lowest = now;
            return alike >= 5;
        }));
        const qreal hintTop = hint->mapRectToScene(QRectF(0, 0, hint->width(), hint->height())).top();
        EXPECT_LE(lowest, hintTop) << "a shadow of " << shadowRoom << " points";
    }
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(VevirOduzToolViewTest, TheFolderListAndTheRingReadTheFolderTotalAsOneFigure)
{
    disk.make();
    disk.files.addFile(QStringLiteral("Projects/a.bin"), "some bytes");
    // The home holds more than its listed items: its own entries and what the map sums in.
    disk.completeScan(test::spaceMapOfFolders(
        {{pageHome, 24'170'000'000}, {pageHome + QStringLiteral("/Projects"), 24'164'000'000}}));
    // The figures differ by 6,000,000 bytes between the home and its one listed folder, so a page
    // that added up the listed rows would be working from another number than the folder's total.
    defaults.setValue(QStringLiteral("spaceMap.view"), QStringLiteral("Rings"));
    load();
    ASSERT_FALSE(HasFatalFailure());
    disk.show(pageHome);
    ASSERT_TRUE(test::waitUntil([&] { return item("ringCentreSize") != nullptr; }));
    const QString detail = item("folderListDetail")->property("text").toString();
    // The detail line begins with the size and puts the rest after a dot, so the size can be cut
    // off at the first separator and compared with the ring's text.
    EXPECT_TRUE(detail.startsWith(formatByteCount(disk.viewModel->currentFolderBytes()) + QStringLiteral(" · ")))
        << detail.toStdString();
    EXPECT_EQ(item("ringCentreSize")->property("text").toString(),
              formatByteCount(disk.viewModel->currentFolderBytes()));
    EXPECT_EQ(item("ringCentreSize")->property("text").toString(), detail.section(QStringLiteral(" · "), 0, 0));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

// The window's menu button holds the page's top right corner, 14 points in: 30 by 26 points.
TEST_F(VevirOduzToolViewTest, TheHeadersControlsLeaveTheWindowMenuButtonsCornerFree)
{
    disk.make();
    disk.completeScan(test::spaceMapOfFolders({{pageHome + QStringLiteral("/Projects"), 5'000'000}}));
    load();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(test::waitUntil([&] { return shows("startOverButton"); }));
    // In a window 1,000 points wide this covers 956 to 986 across and 14 to 40 down.
    const QRectF menuCorner(window->width() - 14 - 30, 14, 30, 26);
    for (const char* name : {"startOverButton", "stylePicker"}) {
        SCOPED_TRACE(name);
        QQuickItem* control = item(name);
        ASSERT_NE(control, nullptr);
        // The controls are mapped to the window first, since their own rectangles start at zero
        // and would never meet the corner.
        EXPECT_FALSE(control->mapRectToScene(control->boundingRect()).intersects(menuCorner));
    }
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(VevirOduzToolViewTest, StartOverAsksOnlyWithTicksAndACacheChipHandsItsFolderOff)
{
    VevirOduzToolViewModel& model = disk.make();
    disk.files.addFile(QStringLiteral("Downloads/big.iso"), "iso");
    disk.files.addFile(QStringLiteral("Library/Caches/com.example/blob"), "cache");
    disk.completeScan(test::spaceMapOfFolders({{pageHome + QStringLiteral("/Downloads"), 50'000'000},
                                               {pageHome + QStringLiteral("/Library/Caches/com.example"), 5'000'000}}));
    load();
    ASSERT_FALSE(HasFatalFailure());

    // The cache folder is one level below, so the chip appears on the row of Caches inside
    // Library.
    disk.show(pageHome + QStringLiteral("/Library"));
    QQuickItem* chip = nullptr;
    // The rows' order in the tree is not their order in the list: the chip shown is looked for.
    ASSERT_TRUE(test::waitUntil([&] {
        const QList<QQuickItem*> chips = test::findVisualItems(window->contentItem(), QStringLiteral("rowChip"));
        const auto shown =
            std::find_if(chips.cbegin(), chips.cend(), [](QQuickItem* each) { return each->isVisible(); });
        chip = shown == chips.cend() ? nullptr : *shown;
        return chip != nullptr;
    }));
    click(chip);
    // The test window keeps what the page hands over as a list of texts, each made of the
    // receiving tool's name, a space and the folder's address.
    const QStringList handed = item("spaceMapPage")->window()->property("handedOff").toStringList();
    ASSERT_EQ(handed.size(), 1);
    EXPECT_EQ(handed.first(), QStringLiteral("junkCleanup ") + disk.shown(QStringLiteral("Caches")).url.toString());

    disk.show(pageHome + QStringLiteral("/Downloads"));
    // One ticked item is what makes starting over ask first, and its count appears in the message.
    model.toggleItem(pageHome + QStringLiteral("/Downloads/big.iso"));
    ASSERT_EQ(model.selectedCount(), 1);
    click(item("startOverButton"));
    QObject* alert = popup("startOverAlert");
    ASSERT_NE(alert, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return alert->property("opened").toBool(); }));
    EXPECT_EQ(alert->property("message").toString(),
              QStringLiteral("The 1 item you ticked will be unticked and this map cleared. Nothing is deleted."));
    EXPECT_TRUE(model.hasMap()) << "nothing is cleared before the answer";
    click(item("alertConfirm"));
    // Confirming clears the map at once, while the intro takes its place a little later and is
    // awaited.
    EXPECT_FALSE(model.hasMap());
    ASSERT_TRUE(test::waitUntil([&] { return item("spaceMapIntro") != nullptr; }));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

// A move between phases builds the face of the new phase only: no introduction is made for a
// move and torn down again at once (hidden, then freed later).
TEST_F(VevirOduzToolViewTest, AMoveBetweenPhasesMakesNoIntroductionOnlyToTearItDown)
{
    VevirOduzToolViewModel& model = disk.make();
    load();
    ASSERT_FALSE(HasFatalFailure());
    VevirOduzPageModel* shown = page();
    ASSERT_NE(shown, nullptr);
    // Items marked for deletion stay in the tree, hidden, until the event loop runs. Counting the
    // hidden introductions thus catches one that was made and dropped within the same move.
    const auto tornDownIntroductions = [&] {
        const QList<QQuickItem*> made = test::findVisualItems(window->contentItem(), QStringLiteral("spaceMapIntro"));
        return std::count_if(made.cbegin(), made.cend(), [](const QQuickItem* intro) { return !intro->isVisible(); });
    };
    QStringList moves;
    QString last = shown->phase();
    // The handler runs in the middle of the page model's change, so it sees the tree before
    // anything hidden has been freed.
    QObject::connect(shown, &VevirOduzPageModel::changed, shown, [&] {
        // The page model announces other changes through the same signal; only those with a new
        // phase are recorded.
        if (shown->phase() == last)
            return;
        last = shown->phase();
        moves.append(last + QStringLiteral(":") + QString::number(tornDownIntroductions()));
    });

    ASSERT_NO_FATAL_FAILURE(
        disk.completeScan(test::spaceMapOfFolders({{pageHome + QStringLiteral("/Projects"), 30'000'000}})));
    model.startOver();
    // Each entry joins a phase to the number of hidden introductions found then. Comparing the
    // whole list also catches a phase that is skipped, repeated or out of order.
    EXPECT_EQ(moves, QStringList({QStringLiteral("scanning:0"), QStringLiteral("map:0"), QStringLiteral("welcome:0")}));
}

// The results face holds the items it was last given: when the page lets go of the map, the
// face on its way out keeps its rows, and a drawing made afresh then still draws the old folder.
TEST_F(VevirOduzToolViewTest, TheResultsOnTheirWayOutKeepTheItemsTheyWereGiven)
{
    disk.make();
    disk.completeScan(test::spaceMapOfFolders(
        {{pageHome + QStringLiteral("/Projects"), 30'000'000}, {pageHome + QStringLiteral("/Music"), 5'000'000}}));
    disk.show(pageHome);
    // Motion stays on here, because the test looks at the results while they are leaving.
    load(false);
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* results = item("spaceMapResults");
    ASSERT_NE(results, nullptr);
    // Counts within the results face alone, so nothing that the intro draws can be mistaken for a
    // row or an arc.
    const auto drawn = [&](const char* name) {
        return test::findVisualItems(results, QString::fromLatin1(name)).size();
    };
    ASSERT_TRUE(test::waitUntil([&] { return drawn("folderRow") > 0 && drawn("ringArc") > 0; }));
    const qsizetype rows = drawn("folderRow");
    const qsizetype arcs = drawn("ringArc");

    // The page turns to the intro before it hears that its items are gone, and its drawing
    // identity changes with the folder.
    page()->setViewModel(nullptr);
    // No wait comes between letting the map go and these checks: the page's items are already
    // empty while the old face must still show as many rows and arcs as before.
    ASSERT_TRUE(page()->items().isEmpty());
    ASSERT_NE(item("spaceMapIntro"), nullptr);
    EXPECT_EQ(drawn("folderRow"), rows);
    EXPECT_EQ(drawn("ringArc"), arcs);
    // The old face is kept just for its way out and must be gone in the end.
    ASSERT_TRUE(test::waitUntil([&] { return item("spaceMapResults") == nullptr; }));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

// A removal takes its rows off the folder list and leaves the others as they were: each row
// kept keeps its delegate, and a tick by id still finds it where it moved to.
TEST_F(VevirOduzToolViewTest, ARemovalKeepsTheRowsItLeavesOnTheList)
{
    VevirOduzToolViewModel& model = disk.make();
    QList<std::pair<QString, quint64>> folders;
    for (int n = 0; n < 5; ++n) {
        const QString name = QStringLiteral("Projects/f%1").arg(n);
        disk.files.addDirectory(name);
        // The sizes fall from 50,000,000 bytes for f0 to 46,000,000 for f4, so the folder removed
        // is the largest and the one watched is among those after it.
        folders.append({pageHome + QLatin1Char('/') + name, quint64(50'000'000 - n * 1'000'000)});
    }
    ASSERT_NO_FATAL_FAILURE(disk.completeScan(test::spaceMapOfFolders(folders)));
    ASSERT_NO_FATAL_FAILURE(disk.show(pageHome + QStringLiteral("/Projects")));
    load();
    ASSERT_FALSE(HasFatalFailure());
    // Looks a row up by the id of the item it shows, as the order in the tree need not be that of
    // the list.
    const auto rowOf = [&](const QString& id) -> QQuickItem* {
        for (QQuickItem* row : test::findVisualItems(window->contentItem(), QStringLiteral("folderRow"))) {
            if (row->isVisible() && row->property("item").value<SpaceMapItemValue>().id() == id)
                return row;
        }
        return nullptr;
    };
    const QString removed = pageHome + QStringLiteral("/Projects/f0");
    const QString kept = pageHome + QStringLiteral("/Projects/f3");
    ASSERT_TRUE(test::waitUntil([&] { return rowOf(removed) != nullptr && rowOf(kept) != nullptr; }));
    // Kept as a pointer, so that the test can tell the same row from a new one that shows the same
    // folder.
    QQuickItem* const keptRow = rowOf(kept);

    model.toggleItem(removed);
    ASSERT_TRUE(disk.waitForMove(model.moveSelectedItems(false, true)));
    // Waits for the listing and for the row, since the list on screen can lag behind the model.
    ASSERT_TRUE(test::waitUntil([&] { return !model.isLoadingDirectory() && rowOf(removed) == nullptr; }));
    EXPECT_EQ(model.entries().size(), 4);
    EXPECT_EQ(rowOf(kept), keptRow);

    model.toggleItem(kept);
    EXPECT_TRUE(model.isItemSelected(kept));
    // Read through the pointer taken before the removal: the tick has to reach the old row at its
    // new place.
    EXPECT_TRUE(keptRow->property("ticked").toBool());
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(VevirOduzToolViewTest, TheResultsDrawInEveryLookWithoutAWarning)
{
    disk.make();
    disk.files.addFile(QStringLiteral("Projects/a.bin"), "some bytes");
    disk.completeScan(test::spaceMapOfFolders({{pageHome + QStringLiteral("/Projects"), 30'000'000},
                                               {pageHome + QStringLiteral("/Library/Caches/x"), 5'000'000}}));
    disk.show(pageHome);
    // One folder is ticked, so the looks include a selected row and not just plain ones.
    disk.viewModel->toggleItem(pageHome + QStringLiteral("/Projects"));
    const QVariantMap properties{{"viewModel", QVariant::fromValue(disk.viewModel.get())},
                                 {"defaults", QVariant::fromValue(static_cast<QObject*>(&defaults))}};
    // Each look is checked only after the folder list has appeared, so the warnings of the results
    // page are caught and not those of an empty one.
    loadInEveryLook(QStringLiteral("VevirOduzPage.qml"), {{properties, QStringLiteral("home")}},
                    QStringLiteral("space-map-page"),
                    [&] { EXPECT_TRUE(test::waitUntil([&] { return item("folderList") != nullptr; })); });
}

// Loads the planet on its own page, without a disk or a view model. `scanning` has to match the
// page that was loaded, as it decides in which scene a motion is looked for.
class RingedPlanetFolderTest : public test::QmlPageTest {
protected:
    QObject* motion(const char* name) const
    {
        // The idle and the scanning planet are separate scenes with motions of the same names, so
        // the search starts at the scene in use. It gives null when that scene has not been made.
        QQuickItem* scene = item(scanning ? "ringedPlanetScan" : "ringedPlanetIdle");
        return scene ? scene->findChild<QObject*>(QString::fromLatin1(name)) : nullptr;
    }

    bool scanning = false;
};

TEST_F(RingedPlanetFolderTest, EachPhaseMovesItsOwnWayUnlessMotionIsReducedAndSaysWhatItShows)
{
    // An invalid QVariant stands for no tag, which shortens the label to the bare name. The last
    // row passes a tag while scanning to show that it is neither shown nor spoken then.
    const struct {
        bool scanning;
        QVariant tag;
        const char* label;
        bool showsTag;
        bool showsMoons;
    } rows[] = {
        {false, QVariant(), "Space Map", false, false},
        {false, QStringLiteral("mapped today"), "Space Map, mapped today", true, false},
        {true, QStringLiteral("mapped today"), "Mapping your disk", false, true},
    };
    // The three rows run with motion and again without it, six pages in all.
    for (bool reduced : {false, true}) {
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(row.label) + (reduced ? " reduced" : ""));
            scanning = row.scanning;
            loadPage(QStringLiteral("RingedPlanetPage.qml"), {{"scanning", row.scanning}, {"tag", row.tag}}, reduced);
            ASSERT_FALSE(HasFatalFailure());
            QQuickItem* folder = item("planetFolder");
            ASSERT_NE(folder, nullptr);
            EXPECT_EQ(folder->property("accessibilityLabel").toString(), QString::fromLatin1(row.label));
            QQuickItem* tag = item("idleTag");
            // The tag may not exist at all, so its absence counts as not shown; otherwise the
            // visibility of the item around it decides.
            EXPECT_EQ(tag != nullptr && tag->parentItem()->isVisible(), row.showsTag);
            QQuickItem* coral = item("coralMoon");
            ASSERT_NE(coral, nullptr);
            EXPECT_EQ(coral->isVisible(), row.showsMoons);
            EXPECT_EQ(item("greenMoon")->isVisible(), row.showsMoons);
            // The idle planet drifts; scanning, the ring rocks and the moons orbit; reduced, all rest.
            ASSERT_NE(motion(row.scanning ? "orbitMotion" : "bobMotion"), nullptr);
            for (const char* name : {"bobMotion", "wobbleMotion", "orbitMotion"}) {
                // Idle, only bobMotion runs; scanning, the other two run and bobMotion does not;
                // reduced, none does. The names are compared as std::string, because comparing two
                // char pointers would compare addresses.
                const bool moves =
                    !reduced && (row.scanning ? name != std::string("bobMotion") : name == std::string("bobMotion"));
                EXPECT_EQ(motion(name)->property("running").toBool(), moves) << name;
            }
            if (reduced) {
                // A motion that is merely stopped could leave the moon part of the way round, so
                // its angle is checked as well.
                EXPECT_EQ(coral->rotation(), 0.0) << "the moons rest at the tops of their orbits";
            }
            EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
        }
    }
}

} // namespace
} // namespace corvane
