/*
 * Loads a gallery page in a real window, puts it into one of several states (group detail, group
 * row, chips, thumbnail, scanning page, twins folder) and checks what is drawn and what clicks do.
 * The fixture swaps the shared services the views reach for: a clock moved by hand, a thumbnail
 * store with a made-up reader, a preview controller and a file manager callback that only records
 * paths. The page logs its actions as texts such as "toggle:3" in a window property, and the tests
 * read that log and the selection back. Animations move only when a test advances the clock, so a
 * position can be checked at an exact moment. Copies are numbered from 1 in these groups, while
 * the group's list counts from 0.
 */
#include "ui/QmlPageTest.h"

#include "platform/concurrency/BackgroundPool.h"
#include "platform/foundation/LFFileKind.h"
#include "support/Gate.h"
#include "support/ManualAnimationClock.h"
#include "support/WaitUntil.h"
#include "tools/duplicates/DuplicateGroup.h"
#include "tools/duplicates/view/DuplicateGroupRecord.h"
#include "tools/duplicates/view/DuplicateThumbnailLoading.h"
#include "tools/duplicates/view/DuplicateViews.h"
#include "ui/FileKindLook.h"
#include "ui/quick/LumenfoldQuickLookController.h"

#include <QAccessible>
#include <QColor>
#include <QDateTime>
#include <QMutex>
#include <QQmlProperty>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>

// In a static build a QML module is linked in only if something refers to its plugin, and these
// macros make that reference. They name global symbols, so they have to stand outside the
// namespaces.
Q_IMPORT_QML_PLUGIN(Corvane_UIPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_DuplicatesPlugin)

namespace corvane {
namespace {

using test::ManualAnimationClock;

// Plain integers, because the phase travels through QML properties as a number.
constexpr int idle = 0, scanning = 1, done = 2;

// The display name is the last part of the path, so copies of one group can share a name and
// differ only by folder. An id is needed for each copy, since cards, ticks and the call log refer
// to it.
DuplicateFileItem viewCopy(const QString& id, const QString& path, qint64 allocated = 4'000'000)
{
    DuplicateFileItem item;
    item.id = id;
    item.url = path.toUtf8();
    item.displayName = path.section(QLatin1Char('/'), -1);
    item.logicalSize = allocated;
    item.allocatedSize = allocated;
    // This moment falls on 14 November 2023 in UTC, far enough from the ends of the month to read
    // as November in any time zone.
    item.modificationDate = FileTimestamp{1'700'000'000, 0};
    return item;
}

// Copies "1" … "n" of one file under /home/bob, 4 MB each.
DuplicateGroup viewGroup(int copies)
{
    DuplicateGroup group;
    group.id = QStringLiteral("4000000:cafe");
    group.fullHash = group.id;
    group.fileSize = 4'000'000;
    // The ids start at 1, so copy "4" is items[3]. The folder number keeps the paths apart.
    for (int index = 1; index <= copies; ++index)
        group.items.push_back(
            viewCopy(QString::number(index), QStringLiteral("/home/bob/Folder %1/beach.jpg").arg(index)));
    return group;
}

// Three copies: a plain one, one sharing all but 1.5 MB with a clone, and a hard link.
DuplicateGroup keeperGroup()
{
    // Ticking all three frees 4 MB + 1.5 MB + 0 = 5.5 MB, and each copy alone gives a different
    // sum, so a mix-up between them shows in the badge.
    DuplicateGroup group = viewGroup(3);
    group.items[1].privateSize = 1'500'000;
    group.items[2].isHardLink = true;
    return group;
}

// A group as the views hold it.
QVariant duplicateViewsGroup(const DuplicateGroup& group)
{
    return QVariant::fromValue(DuplicateGroupRecord(group));
}

QVariantList idList(std::initializer_list<const char*> names)
{
    QVariantList list;
    for (const char* name : names)
        list << QString::fromLatin1(name);
    return list;
}

class DuplicateViewsTest : public test::QmlPageTest {
protected:
    void SetUp() override
    {
        // The replacements go in before a test loads its page, so the views find them from their
        // first binding on.
        clock.install();
        DuplicateViews::setSharedInstance(&views);
        installDuplicateThumbnailStore(&thumbnails);
        LumenfoldQuickLookController::setSharedInstance(&preview);
    }
    void TearDown() override
    {
        // The page goes first, while the services its items use are still installed. Then the pool
        // is drained and the queued answers are delivered to objects that still exist, and only
        // after that are the shared pointers cleared. Clearing them earlier would leave late
        // answers without their receiver.
        QmlPageTest::TearDown();
        // Answers still on their way must not outlive what they report to.
        corvane::backgroundPool().waitForDone();
        QCoreApplication::processEvents();
        LumenfoldQuickLookController::setSharedInstance(nullptr);
        installDuplicateThumbnailStore(nullptr);
        DuplicateViews::setSharedInstance(nullptr);
        clock.uninstall();
    }

    // Loads the page and runs the clock on by half a second, so that opening animations are over
    // before anything is measured. A fatal failure inside loadPage() only returns to here, so it
    // is checked before going on; callers have to check again after this call.
    void load(const QVariantMap& properties, bool reduceMotion = false)
    {
        loadPage(QStringLiteral("DuplicateGallery.qml"), properties, reduceMotion);
        if (!HasFatalFailure())
            clock.advance(0.5);
    }
    void loadDetail(const DuplicateGroup& group, const QVariantList& selection = {})
    {
        load({{"state", "detail"}, {"group", duplicateViewsGroup(group)}, {"selection", selection}});
    }

    QQuickItem* in(QQuickItem* from, const char* name) const
    {
        // A null parent gives null, so lookups can be chained on a card that was not found, and
        // shown() and textOf() accept the result.
        return from ? test::findVisualItem(from, QString::fromLatin1(name)) : nullptr;
    }
    QList<QQuickItem*> cards() const
    {
        QList<QQuickItem*> shown;
        for (QQuickItem* card : test::findVisualItems(window->contentItem(), QStringLiteral("copyCard"))) {
            // Hidden cards count as absent, so cardOf() gives null for a copy whose card exists
            // but is not visible.
            if (card->isVisible())
                shown << card;
        }
        return shown;
    }
    QQuickItem* cardOf(const QString& id) const
    {
        for (QQuickItem* card : cards()) {
            // The id is read from the record the card was given and not from its place, since a
            // grid creates its cards in no promised order.
            if (card->property("item").value<DuplicateCopyRecord>().id() == id)
                return card;
        }
        return nullptr;
    }
    QStringList calls() const { return window->property("calls").toStringList(); }
    void clearCalls() { window->setProperty("calls", QStringList()); }
    QStringList selection() const
    {
        QStringList ids = window->property("selection").toStringList();
        // The page may report the ticks in any order; sorting makes the lists comparable.
        ids.sort();
        return ids;
    }
    QString attached(QObject* target, const char* name) const
    {
        // Attached properties such as ToolTip.text are found through the imports of the target's
        // own QML context, which is why the context is passed along.
        return QQmlProperty(target, QString::fromLatin1(name), qmlContext(target)).read().toString();
    }
    // isVisible() already takes hidden parents into account, while opacity() is the item's own, so
    // an item inside a faded parent still counts as shown.
    static bool shown(QQuickItem* item) { return item && item->isVisible() && item->opacity() > 0; }
    static QString textOf(QQuickItem* item) { return item ? item->property("text").toString() : QString(); }

    QPoint centreOf(QQuickItem* target) const
    {
        return target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
    }
    // The card's own face, clear of its controls: a click there is the card's.
    QPoint faceOf(QQuickItem* card) const { return card->mapToScene(QPointF(card->width() / 2, 30)).toPoint(); }
    // The clock moves on after the click, so an expectation that follows sees the state after its
    // transition and not the middle of it.
    void click(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(window, button, modifiers, at);
        clock.advance(0.3);
    }
    // Two clicks within the double-click interval, as a person makes them.
    void doubleClick(QPoint at)
    {
        // QTest sends both presses and releases here, so the card also sees the first click of the
        // pair.
        QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, at);
        clock.advance(0.3);
    }

    // Members are destroyed in reverse order. The clock, the list of revealed paths and the read
    // counter are declared before the objects whose callbacks use them, so they outlive those
    // objects.
    ManualAnimationClock clock;
    QList<QStringList> revealed;
    DuplicateViews views{QStringLiteral("/home/bob"), [this](const QStringList& paths) { revealed << paths; }};
    // Atomic because the reader runs on the pool's threads while the test reads the count.
    std::atomic<int> thumbnailReads = 0;
    // Not owned; while set, each read stops at it. A test that sets it has to open the gate before
    // it ends, since the tear-down waits for the pool.
    test::Gate* thumbnailGate = nullptr;
    // The reader makes up its answer from the name alone: a small blue picture for .jpg, a null
    // image otherwise, which the views turn into an icon. No file has to exist for the paths the
    // tests use.
    FileThumbnailStore thumbnails{[this](const QString& path, int) {
                                      ++thumbnailReads;
                                      if (thumbnailGate)
                                          thumbnailGate->wait();
                                      if (!path.endsWith(QLatin1String(".jpg")))
                                          return QImage();
                                      QImage picture(40, 30, QImage::Format_RGB32);
                                      picture.fill(QColor(0x7F, 0xB2, 0xE5));
                                      return picture;
                                  },
                                  duplicateThumbnailCountLimit, duplicateThumbnailKeeping};
    // Only the name is filled in, so a preview opens without reading the file; the tests look at
    // the URL it was asked for.
    LumenfoldQuickLookController preview{[](const QString& path) {
        FilePreviewContent content;
        content.name = path;
        return content;
    }};
};

TEST_F(DuplicateViewsTest, EveryViewLoadsWithoutWarningsInEveryLook)
{
    const QVariant pair = duplicateViewsGroup(viewGroup(2));
    const QVariant five = duplicateViewsGroup(viewGroup(5));
    // A group without copies has to load too, as bindings that reach for the first copy would
    // otherwise warn.
    const QVariant none = duplicateViewsGroup(DuplicateGroup());
    const QList<PageCase> cases = {
        {{{"state", "detail"}, {"group", pair}, {"selection", idList({"2"})}}, QStringLiteral("pair")},
        {{{"state", "detail"}, {"group", five}, {"selection", idList({"2", "3"})}}, QStringLiteral("grid")},
        {{{"state", "detail"}, {"group", none}}, QStringLiteral("empty-detail")},
        {{{"state", "row"}, {"group", pair}, {"isSelected", true}}, QStringLiteral("row")},
        {{{"state", "row"}, {"group", none}}, QStringLiteral("empty-row")},
        {{{"state", "chips"}}, QStringLiteral("chips")},
        {{{"state", "thumbnail"}, {"thumbnailUrl", QUrl::fromLocalFile("/home/bob/a.jpg")}}, QStringLiteral("thumb")},
        {{{"state", "scanning"}, {"modeTitle", "Deep Scan"}}, QStringLiteral("scanning")},
        {{{"state", "twins"}, {"phase", idle}, {"idleTag", "never checked"}}, QStringLiteral("twins-idle")},
        {{{"state", "twins"}, {"phase", scanning}}, QStringLiteral("twins-scanning")},
        {{{"state", "twins"}, {"phase", done}, {"movedCount", 2}}, QStringLiteral("twins-done")},
    };
    // The order counts: first the animations, then the reads on the pool, then the events that
    // bring their answers to the page. Without the last step a view could still show its
    // placeholder.
    loadInEveryLook(QStringLiteral("DuplicateGallery.qml"), cases, QStringLiteral("duplicates"), [this] {
        clock.advance(1.5);
        corvane::backgroundPool().waitForDone();
        QCoreApplication::processEvents();
    });
}

TEST_F(DuplicateViewsTest, TwoCopiesLieSideBySideAroundTheEqualsSignAndMoreFillAGrid)
{
    ASSERT_NO_FATAL_FAILURE(loadDetail(viewGroup(2)));
    ASSERT_EQ(cards().size(), 2);
    QQuickItem* first = cardOf("1");
    QQuickItem* second = cardOf("2");
    QQuickItem* sign = item("equalsSign");
    ASSERT_TRUE(first && second && sign);
    EXPECT_EQ(first->rotation(), -1.2);
    EXPECT_EQ(second->rotation(), 0.8);
    EXPECT_EQ(first->width(), 240);
    EXPECT_EQ(second->width(), 240);
    // The cards are tilted, so edges are compared in scene coordinates at one corner of each. The
    // gap has to hold on both sides of the sign.
    const double signX = sign->mapToScene(QPointF(0, 0)).x();
    EXPECT_LT(first->mapToScene(QPointF(first->width(), 0)).x(), signX);
    EXPECT_GT(second->mapToScene(QPointF(0, 0)).x(), signX + sign->width());
    // In the pair layout the grid is not there at all, and below the sign is missing from the grid
    // layout, so only one of the two is built.
    EXPECT_EQ(item("gridScroller"), nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(sign)->text(QAccessible::Name),
              QStringLiteral("Identical, byte for byte"));

    struct Case {
        int copies;
        std::vector<double> tilts;
    };
    // A single copy uses the grid as well; only exactly two make a pair. With five, the last card
    // takes up the first tilt again.
    for (const Case& c : {Case{1, {-1.2}}, Case{3, {-1.2, 0.8, -0.6}}, Case{5, {-1.2, 0.8, -0.6, 1.0, -1.2}}}) {
        ASSERT_NO_FATAL_FAILURE(loadDetail(viewGroup(c.copies)));
        EXPECT_NE(item("gridScroller"), nullptr) << c.copies;
        EXPECT_EQ(item("equalsSign"), nullptr) << c.copies;
        ASSERT_EQ(cards().size(), c.copies);
        for (int index = 0; index < c.copies; ++index)
            EXPECT_EQ(cardOf(QString::number(index + 1))->rotation(), c.tilts[std::size_t(index)]) << index;
    }
    // Side by side while they fit: three columns across this detail, the fourth card below the first.
    // (Centres: the cards turn about them.)
    const auto middleOf = [this](const char* id) { return centreOf(cardOf(QString::fromLatin1(id))); };
    // These read the page of the last round, the one with five copies. Card 4 shares its column
    // with card 1, and card 3 its row.
    EXPECT_NEAR(middleOf("4").x(), middleOf("1").x(), 1);
    EXPECT_NEAR(middleOf("3").y(), middleOf("1").y(), 1);
    EXPECT_GT(middleOf("4").y(), middleOf("3").y() + 100);
}

TEST_F(DuplicateViewsTest, TheGridBuildsOnlyTheCardsInView)
{
    ASSERT_NO_FATAL_FAILURE(loadDetail(viewGroup(60)));
    const qsizetype built = cards().size();
    // Loose limits on purpose: more than one row of three has to be there, but fewer than half of
    // the sixty, whatever margin the grid builds outside its view.
    EXPECT_GT(built, 3);
    EXPECT_LT(built, 30);
    EXPECT_EQ(cardOf("60"), nullptr);
    // Cards that are not built ask for no thumbnail, so the reads stay under the same limit as the
    // cards.
    EXPECT_LT(thumbnailReads, 30);
    auto* scroller = qobject_cast<QQuickItem*>(item("gridScroller"));
    ASSERT_NE(scroller, nullptr);
    // The content height less the visible height is the lowest scroll position.
    scroller->setProperty("contentY", scroller->property("contentHeight").toDouble() - scroller->height());
    clock.advance(0.1);
    ASSERT_NE(cardOf("60"), nullptr);
    EXPECT_EQ(cardOf("1"), nullptr);
    // Card 60 stands at position 59, and 59 mod 4 = 3 gives the fourth tilt. The tilt follows the
    // place in the group and not the order in which cards were built.
    EXPECT_EQ(cardOf("60")->rotation(), 1.0);
}

TEST_F(DuplicateViewsTest, TheFirstUntickedCopyIsKeptOnceAnyIsTickedAndTheBadgeSaysWhatTheTicksFree)
{
    struct Case {
        QVariantList selection;
        const char* keeper; // empty: none
        const char* badge; // empty: no badge
    };
    // The badge follows the bytes and not the number of ticks: with only the link ticked there is
    // a keeper but no badge. With all three ticked the sum is 4 + 1.5 + 0 = 5.5 MB.
    const Case cases[] = {
        {{}, "", ""},
        // The second's private 1.5 MB: a clone frees only what it holds alone.
        {idList({"2"}), "1", "1.5 MB to free"},
        {idList({"1"}), "2", "4 MB to free"},
        // Only a hard link ticked: the first is kept and nothing is freed.
        {idList({"3"}), "1", ""},
        // Every copy ticked (ticks handed to the detail as they are): no keeper, all but the link.
        {idList({"1", "2", "3"}), "", "5.5 MB to free"},
        // Ticks of other groups change nothing here.
        {idList({"elsewhere"}), "", ""},
    };
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(loadDetail(keeperGroup(), c.selection));
        const QString keeper = QString::fromLatin1(c.keeper);
        SCOPED_TRACE(QVariant(c.selection).toStringList().join(QLatin1Char(',')).toStdString());
        for (const char* id : {"1", "2", "3"}) {
            QQuickItem* card = cardOf(QString::fromLatin1(id));
            ASSERT_NE(card, nullptr);
            const bool kept = keeper == QLatin1String(id);
            EXPECT_EQ(card->property("isKeeper").toBool(), kept) << id;
            EXPECT_EQ(shown(in(card, "keepLabel")), kept) << id;
            // The hard link is a name of a file that stays: no tick, its reason in its place.
            const bool link = QByteArray(id) == "3";
            // A card shows one of three things in its tick area: the keep label, the reason why
            // there is no tick, or the Remove button. Being the keeper comes first, so a kept card
            // shows neither of the other two.
            EXPECT_EQ(shown(in(card, "removeButton")), !kept && !link) << id;
            EXPECT_EQ(shown(in(card, "tickReason")), !kept && link) << id;
            EXPECT_EQ(shown(in(card, "keeperNote")), kept) << id;
            if (kept) {
                EXPECT_TRUE(test::visibleTexts(in(card, "keeperNote")).contains("kept this copy for you"));
                EXPECT_TRUE(test::visibleTexts(in(card, "keepLabel")).contains("Keep"));
            }
            // The box is checked even where its button is hidden: a hard link that arrives ticked
            // still carries the ticked state 1.
            EXPECT_EQ(in(card, "removeCheckbox")->property("checkState").toInt(),
                      c.selection.contains(QString::fromLatin1(id)) ? 1 : 0)
                << id;
        }
        EXPECT_EQ(shown(item("toFreeBadge")), QByteArray(c.badge).size() > 0);
        if (QByteArray(c.badge).size() > 0) {
            EXPECT_EQ(textOf(item("toFreeText")), QString::fromLatin1(c.badge));
        }
    }
    // The header: one copy's size, each.
    EXPECT_EQ(textOf(item("detailCopies")), QStringLiteral("3 identical copies · "));
    EXPECT_EQ(textOf(item("detailSize")), QStringLiteral("4 MB"));
    EXPECT_EQ(textOf(item("detailName")), QStringLiteral("beach.jpg"));
}

TEST_F(DuplicateViewsTest, TheBadgeLeavesOutACopyWhoseFileKeepsANameOutsideTheScanAndItsTickSaysSo)
{
    // The second copy's file has two names; the other lies outside the scanned folders.
    DuplicateGroup group = viewGroup(3);
    // The link count says two names, but the group holds just one of them, so the other must be
    // elsewhere. Removing this one leaves the data in use.
    group.items[1].linkCount = 2;
    const QList<DuplicateCopyRecord> records = DuplicateGroupRecord(group).items();
    EXPECT_EQ(records[0].keepsANameElsewhere(), false);
    EXPECT_EQ(records[1].keepsANameElsewhere(), true);
    // Sharing a file is about other names within the group, and this copy has none there.
    EXPECT_EQ(records[1].sharesItsFile(), false);
    const QString elsewhere =
        QStringLiteral("Its file has another name outside the scanned folders: removing it frees nothing");
    const struct {
        QVariantList selection;
        const char* badge; // empty: no badge
    } cases[] = {
        {idList({"2"}), ""},
        {idList({"1"}), "4 MB to free"},
        {idList({"1", "2"}), "4 MB to free"},
        {idList({"2", "3"}), "4 MB to free"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QVariant(c.selection).toStringList().join(QLatin1Char(',')).toStdString());
        ASSERT_NO_FATAL_FAILURE(loadDetail(group, c.selection));
        // The copy can still be ticked: removing it tidies the folder, it only frees nothing,
        // and the card says so under its tick, whole.
        // Kept, it has neither.
        const bool kept = cardOf(QStringLiteral("2"))->property("isKeeper").toBool();
        QQuickItem* remove = in(cardOf(QStringLiteral("2")), "removeButton");
        EXPECT_EQ(shown(remove), !kept);
        EXPECT_TRUE(remove->isEnabled());
        QQuickItem* reason = in(cardOf(QStringLiteral("2")), "tickReason");
        EXPECT_EQ(shown(reason), !kept);
        // The text is set whether or not it is shown, so it can be compared in the round where the
        // copy is kept as well.
        EXPECT_EQ(textOf(reason), elsewhere);
        EXPECT_FALSE(reason->property("truncated").toBool());
        // Measured in the button's coordinates, so the tilt of the card does not matter: the
        // reason has to begin at or below the button's lower edge.
        EXPECT_GE(reason->mapToItem(remove, QPointF(0, 0)).y(), remove->height());
        // A screen reader user meets the button without seeing the line under it, so the reason is
        // part of the button's name.
        EXPECT_EQ(attached(remove, "Accessible.name"), QStringLiteral("Remove, ") + elsewhere);
        EXPECT_EQ(attached(in(cardOf(QStringLiteral("3")), "removeButton"), "Accessible.name"),
                  QStringLiteral("Remove"));
        EXPECT_FALSE(shown(in(cardOf(QStringLiteral("3")), "tickReason")));
        EXPECT_EQ(shown(item("toFreeBadge")), QByteArray(c.badge).size() > 0);
        if (QByteArray(c.badge).size() > 0) {
            EXPECT_EQ(textOf(item("toFreeText")), QString::fromLatin1(c.badge));
        }
    }
}

TEST_F(DuplicateViewsTest, TheKeeperIgnoresClicksButADoubleClickPreviewsAnyCopy)
{
    // With copy 2 ticked, copy 1 is the keeper, and its clicks must not reach the page.
    ASSERT_NO_FATAL_FAILURE(loadDetail(viewGroup(3), idList({"2"})));
    const QList<DuplicateCopyRecord> items = DuplicateGroupRecord(viewGroup(3)).items();

    click(faceOf(cardOf("1")));
    EXPECT_EQ(calls(), QStringList());
    doubleClick(faceOf(cardOf("1")));
    EXPECT_EQ(calls(), QStringList());
    // The preview opens although neither click on the keeper was passed on, so it does not depend
    // on the toggle.
    EXPECT_EQ(preview.previewURL(), items[0].url());

    // Another copy: a click ticks it; a double click ticks and unticks it, and previews it.
    click(faceOf(cardOf("3")));
    EXPECT_EQ(calls(), QStringList{"toggle:3"});
    clearCalls();
    doubleClick(faceOf(cardOf("2")));
    // A double click is two clicks first, so the tick goes off and on again and the selection ends
    // as it began: 2 from the start, 3 from the click before.
    EXPECT_EQ(calls(), (QStringList{"toggle:2", "toggle:2"}));
    EXPECT_EQ(preview.previewURL(), items[1].url());
    EXPECT_EQ(selection(), (QStringList{"2", "3"}));

    // The Remove tick is a button of its own: one click, one toggle.
    clearCalls();
    // The box lies on the card, which handles clicks too. If the click reached both, the copy
    // would be toggled twice and nothing would change.
    click(centreOf(in(cardOf("3"), "removeCheckbox")));
    EXPECT_EQ(calls(), QStringList{"toggle:3"});
}

TEST_F(DuplicateViewsTest, ANameOfAFileThatStaysHasNothingToTick)
{
    // Copies 1 and 3 are two names of one file, copy 2 a file of its own.
    DuplicateGroup group = viewGroup(3);
    // The same volume and file identifiers mark two entries as names of one file. Positions 0 and
    // 2 are the copies "1" and "3".
    for (const std::size_t index : {std::size_t(0), std::size_t(2)}) {
        group.items[index].volumeIdentifier = QStringLiteral("16777220");
        group.items[index].fileResourceIdentifier = QStringLiteral("4711");
    }
    // Only the later name carries the hard link flag, yet sharesItsFile() has to be true for both,
    // as removing either one alone frees nothing.
    group.items[2].isHardLink = true;
    const QList<DuplicateCopyRecord> records = DuplicateGroupRecord(group).items();
    EXPECT_EQ(records[0].sharesItsFile(), true);
    EXPECT_EQ(records[1].sharesItsFile(), false);
    EXPECT_EQ(records[2].sharesItsFile(), true);
    ASSERT_NO_FATAL_FAILURE(loadDetail(group, idList({"2"})));
    const QString shared = QStringLiteral("Another name of a file that stays: removing it frees nothing");

    // Copy 1 is the keeper; copy 3 says where its tick would be why it has none.
    EXPECT_TRUE(shown(in(cardOf("1"), "keepLabel")));
    EXPECT_FALSE(shown(in(cardOf("1"), "tickReason")));
    // One card is the keeper and the other a mere name, and for both a click on the face has to do
    // nothing.
    for (const char* id : {"1", "3"}) {
        SCOPED_TRACE(id);
        QQuickItem* card = cardOf(QString::fromLatin1(id));
        ASSERT_NE(card, nullptr);
        EXPECT_FALSE(shown(in(card, "removeButton")));
        click(faceOf(card));
        EXPECT_EQ(calls(), QStringList());
    }
    QQuickItem* reason = in(cardOf("3"), "tickReason");
    EXPECT_TRUE(shown(reason));
    EXPECT_EQ(textOf(reason), shared);
    EXPECT_FALSE(reason->property("truncated").toBool());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(cardOf("3"))->text(QAccessible::Name),
              QStringLiteral("beach.jpg, ") + shared);
    // The reason sits where the tick would be, so a click aimed there must not count as one.
    click(centreOf(reason));
    EXPECT_EQ(calls(), QStringList());
    EXPECT_TRUE(shown(in(cardOf("2"), "removeButton")));
    EXPECT_FALSE(shown(in(cardOf("2"), "tickReason")));
    click(faceOf(cardOf("2")));
    EXPECT_EQ(calls(), QStringList{"toggle:2"});
    // Checked last, so that it covers warnings from the loading and from the clicks.
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

// Hard links of one file are no copies of anything: the detail and the row say they are names
// of one file, and no card has a tick.
TEST_F(DuplicateViewsTest, AGroupOfOneFilesNamesSaysSo)
{
    DuplicateGroup group = viewGroup(2);
    for (DuplicateFileItem& copy : group.items) {
        copy.volumeIdentifier = QStringLiteral("2049");
        copy.fileResourceIdentifier = QStringLiteral("4711");
        // The link count equals the number of names in the group, so no name lies outside it.
        copy.linkCount = 2;
    }
    group.items[1].isHardLink = true;
    ASSERT_TRUE(group.isNamesOfOneFile());
    ASSERT_NO_FATAL_FAILURE(loadDetail(group));
    EXPECT_EQ(textOf(item("detailCopies")), QStringLiteral("2 names of one file \u00B7 "));
    EXPECT_EQ(textOf(item("detailSize")), QStringLiteral("4 MB"));
    // " each" would be wrong here, since the size is taken up only once.
    EXPECT_EQ(textOf(item("detailEach")), QString());
    int reasons = 0;
    for (QQuickItem* card : cards()) {
        EXPECT_FALSE(shown(in(card, "removeButton")));
        reasons += shown(in(card, "tickReason")) ? 1 : 0;
    }
    // Nothing is ticked, so there is no keeper, and both names give their reason, the first one
    // included.
    EXPECT_EQ(reasons, 2);

    load({{"state", "row"}, {"group", duplicateViewsGroup(group)}});
    // load() returns normally after a fatal failure inside it, so the test has to stop itself.
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(textOf(item("rowCopies")), QStringLiteral("2 names of one file"));

    // Two names of one file beside a copy of its own are duplicates again.
    DuplicateGroup mixed = group;
    // This copy has no file identifiers, so it counts as a file of its own. One such copy is
    // enough to bring back the wording for duplicates and the size for each.
    mixed.items.push_back(viewCopy(QStringLiteral("3"), QStringLiteral("/home/bob/Other/beach.jpg")));
    EXPECT_FALSE(mixed.isNamesOfOneFile());
    ASSERT_NO_FATAL_FAILURE(loadDetail(mixed));
    EXPECT_EQ(textOf(item("detailCopies")), QStringLiteral("3 identical copies \u00B7 "));
    EXPECT_EQ(textOf(item("detailEach")), QStringLiteral(" each"));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

// In the grid every card keeps to its cell, the ones with a reason under or in place of their
// tick too.
TEST_F(DuplicateViewsTest, GridCellsHoldTheTallestTickAreaOfTheirGroup)
{
    // Makes one card of each kind: copy 1 the keeper, copy 2 ticked with a reason under its
    // button, copies 3 and 4 two names of one file with a reason in place of it. The tallest of
    // these has to set the height of all cells.
    DuplicateGroup group = viewGroup(4);
    group.items[1].linkCount = 2;
    for (const std::size_t index : {std::size_t(2), std::size_t(3)}) {
        group.items[index].volumeIdentifier = QStringLiteral("2049");
        group.items[index].fileResourceIdentifier = QStringLiteral("99");
    }
    group.items[3].isHardLink = true;
    ASSERT_NO_FATAL_FAILURE(loadDetail(group, idList({"2"})));
    ASSERT_EQ(cards().size(), 4);
    for (QQuickItem* card : cards()) {
        const QString id = card->property("item").value<DuplicateCopyRecord>().id();
        QQuickItem* tickArea = in(card, "tickArea");
        ASSERT_NE(tickArea, nullptr) << id.toStdString();
        // The lower edge of the tick area is taken in the card's own coordinates, so the tilt does
        // not disturb the comparison.
        EXPECT_LE(tickArea->mapToItem(card, QPointF(0, tickArea->height())).y(), card->height()) << id.toStdString();
        // The card's parent is its grid cell. A card with less in it is stretched to the same
        // height, so rows stay even.
        EXPECT_EQ(card->height(), card->parentItem()->height()) << id.toStdString();
    }
    EXPECT_TRUE(shown(in(cardOf("1"), "keepLabel")));
    for (const char* id : {"2", "3", "4"})
        EXPECT_TRUE(shown(in(cardOf(QString::fromLatin1(id)), "tickReason"))) << id;
}

TEST_F(DuplicateViewsTest, AShiftClickTicksEveryCopyFromTheOneClickedLastAndUnticksNone)
{
    // Copy 1 clicked last, while copy 3 is ticked (and copy 1 the keeper again).
    ASSERT_NO_FATAL_FAILURE(loadDetail(viewGroup(5)));
    // The first click ticks copy 1 and makes copy 2 the keeper, so copy 1 can be clicked again.
    // The third click unticks it, which leaves only 3 ticked and copy 1 as both the anchor and the
    // keeper.
    click(faceOf(cardOf("1")));
    click(faceOf(cardOf("3")));
    click(faceOf(cardOf("1")));
    EXPECT_EQ(calls(), (QStringList{"toggle:1", "toggle:3", "toggle:1"}));
    ASSERT_EQ(selection(), QStringList{"3"});
    clearCalls();
    click(faceOf(cardOf("4")), Qt::ShiftModifier);
    // The range arrives as one change with the whole new selection, not as a toggle for each copy,
    // which would have unticked copy 3. Copy 1 is ticked with the rest although it was the keeper.
    EXPECT_EQ(calls(), QStringList{"apply:1,2,3,4"});
    EXPECT_EQ(selection(), (QStringList{"1", "2", "3", "4"}));
    // The range's end is the new anchor; a range back over ticked copies unticks nothing.
    clearCalls();
    // The range now runs from 4 back to 2. Copy 1 lies outside it and stays ticked, so the result
    // is the same four copies.
    click(faceOf(cardOf("2")), Qt::ShiftModifier);
    EXPECT_EQ(calls(), QStringList{"apply:1,2,3,4"});
    // Without Shift a click is a toggle again (copy 5, unticked, is the keeper now).
    clearCalls();
    click(faceOf(cardOf("4")));
    EXPECT_EQ(calls(), QStringList{"toggle:4"});

    // An anchor no longer in the group (its location ignored meanwhile): a plain toggle.
    DuplicateGroup fewer = viewGroup(5);
    // Position 3 is copy "4", the one clicked last and so the anchor.
    fewer.items.erase(fewer.items.begin() + 3);
    // The group is changed on the loaded page. Loading anew would start without an anchor and
    // would not test one that has gone.
    window->setProperty("group", duplicateViewsGroup(fewer));
    clock.advance(0.3);
    clearCalls();
    click(faceOf(cardOf("2")), Qt::ShiftModifier);
    EXPECT_EQ(calls(), QStringList{"toggle:2"});
}

TEST_F(DuplicateViewsTest, ABandDrawnOverTheGridTicksTheCardsItTouches)
{
    // Copy 5 is ticked beforehand to show that the band adds to the selection and does not replace
    // it.
    ASSERT_NO_FATAL_FAILURE(loadDetail(viewGroup(5), idList({"5"})));
    QQuickItem* first = cardOf("1");
    QQuickItem* second = cardOf("2");
    ASSERT_TRUE(first && second);
    // From the empty space above the first row, down into the first two cards.
    const QPoint start = first->mapToScene(QPointF(10, -20)).toPoint();
    const QPoint end = second->mapToScene(QPointF(second->width() / 2, 60)).toPoint();
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, start);
    // Moved in small steps, as a drag is recognised only after the pointer has travelled some way
    // with the button down, and the band grows with each move.
    for (int step = 1; step <= 8; ++step)
        QTest::mouseMove(window, start + (end - start) * step / 8);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, end);
    clock.advance(0.3);
    // Copy 1 was the keeper when the band began and is ticked all the same. The page gets the
    // result without single toggles, which could untick a card touched twice.
    EXPECT_EQ(selection(), (QStringList{"1", "2", "5"}));
    EXPECT_FALSE(calls().contains("toggle:1"));
    EXPECT_FALSE(calls().contains("toggle:2"));
}

TEST_F(DuplicateViewsTest, PathsInTheHomeFolderStartWithATildeAndTheTooltipIsTheWholePath)
{
    DuplicateGroup group;
    group.id = QStringLiteral("10:ab");
    group.fileSize = 10;
    // The second folder only begins like the home folder, so its path has to stay whole.
    group.items = {viewCopy("a", "/home/bob/Documents/a.pdf", 10), viewCopy("b", "/home/bobby/x.pdf", 10)};
    // Without a date the card hides the line instead of showing an invalid one.
    group.items[1].modificationDate.reset();
    ASSERT_NO_FATAL_FAILURE(loadDetail(group));
    struct Case {
        const char* id;
        const char* shown;
        const char* full;
        bool dated;
    };
    for (const Case& c : {Case{"a", "~/Documents/a.pdf", "/home/bob/Documents/a.pdf", true},
                          Case{"b", "/home/bobby/x.pdf", "/home/bobby/x.pdf", false}}) {
        QQuickItem* card = cardOf(QString::fromLatin1(c.id));
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(textOf(in(card, "cardPath")), QString::fromLatin1(c.shown));
        EXPECT_EQ(attached(in(card, "cardPointer"), "ToolTip.text"), QString::fromLatin1(c.full));
        EXPECT_EQ(shown(in(card, "cardModified")), c.dated) << c.id;
        if (c.dated) {
            // Only the start is compared, since the day depends on the time zone of the machine.
            EXPECT_TRUE(textOf(in(card, "cardModified")).startsWith(QLatin1String("Modified Nov ")))
                << textOf(in(card, "cardModified")).toStdString();
        }
        EXPECT_EQ(textOf(in(card, "chipText")), QStringLiteral("PDF"));
    }
}

TEST_F(DuplicateViewsTest, ACardsMenuPreviewsShowsInTheFileManagerOrHidesTheLocation)
{
    ASSERT_NO_FATAL_FAILURE(loadDetail(viewGroup(2)));
    QQuickItem* card = cardOf("2");
    ASSERT_NE(card, nullptr);
    // Built on the first right click.
    EXPECT_EQ(card->findChild<QObject*>(QStringLiteral("cardMenu")), nullptr);
    struct Case {
        const char* entry;
        const char* text;
    };
    const Case cases[] = {
        {"quickLook", "Quick Look"}, {"showInFinder", "Show in Finder"}, {"ignoreLocation", "Ignore This Location"}};
    for (const Case& c : cases) {
        // Choosing an entry closes the menu, so each round opens it again. That also shows that
        // the menu built in the first round can be used again.
        click(faceOf(card), Qt::NoModifier, Qt::RightButton);
        QObject* menu = card->findChild<QObject*>(QStringLiteral("cardMenu"));
        ASSERT_TRUE(menu && menu->property("opened").toBool()) << c.entry;
        auto* entry = menu->findChild<QQuickItem*>(QString::fromLatin1(c.entry));
        ASSERT_NE(entry, nullptr);
        // Entries have no height until the menu is laid out, and before that their centre would be
        // the wrong place to click.
        ASSERT_TRUE(test::waitUntil([&] { return entry->height() > 0; }));
        EXPECT_EQ(textOf(entry), QString::fromLatin1(c.text));
        click(centreOf(entry));
        EXPECT_FALSE(menu->property("visible").toBool()) << c.entry;
    }
    // In the menu's order, and no tick changed on the way.
    const QString path = QStringLiteral("/home/bob/Folder 2/beach.jpg");
    EXPECT_EQ(preview.previewURL(), QUrl::fromLocalFile(path));
    // The file manager gets one call with a list of one path. Quick Look and this entry go through
    // the shared services, so the page's own log holds only the ignored location.
    EXPECT_EQ(revealed, QList<QStringList>{{path}});
    EXPECT_EQ(calls(), QStringList{"ignoreLocation:2"});
}

TEST_F(DuplicateViewsTest, AGroupRowSaysWhatKeepingOneCopyFreesAndSelectsOrHidesItsGroup)
{
    DuplicateGroup group = viewGroup(3);
    // The row takes its name and chip from the first copy, so changing that copy alone is enough.
    group.items[0].url = "/home/bob/notes.markdown";
    group.items[0].displayName = QStringLiteral("notes.markdown");
    load({{"state", "row"}, {"group", duplicateViewsGroup(group)}});
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* row = item("groupRow");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(textOf(item("rowName")), QStringLiteral("notes.markdown"));
    EXPECT_EQ(textOf(item("rowCopies")), QStringLiteral("3 copies"));
    // Keeping one of three copies of 4 MB frees the other two: 2 × 4 = 8 MB.
    EXPECT_EQ(textOf(item("rowWasted")), QStringLiteral("8 MB"));
    EXPECT_EQ(textOf(in(item("rowChip"), "chipText")), QStringLiteral("MARK"));

    // The pointer over it lightens its background; leaving takes that back.
    QQuickItem* background = item("rowBackground");
    EXPECT_EQ(background->property("color").value<QColor>().alpha(), 0);
    QTest::mouseMove(window, centreOf(row));
    clock.advance(0.3);
    EXPECT_NEAR(background->property("color").value<QColor>().alphaF(), 0.55, 0.01);
    // A point near the window's corner, outside the row.
    QTest::mouseMove(window, QPoint(5, 5));
    clock.advance(0.3);
    EXPECT_EQ(background->property("color").value<QColor>().alpha(), 0);

    click(centreOf(row));
    // The group's id has a colon of its own, so only the part up to the first one is the action.
    EXPECT_EQ(calls(), QStringList{"select:4000000:cafe"});
    click(centreOf(row), Qt::NoModifier, Qt::RightButton);
    QObject* menu = row->findChild<QObject*>(QStringLiteral("rowMenu"));
    ASSERT_TRUE(menu && menu->property("opened").toBool());
    auto* ignore = menu->findChild<QQuickItem*>(QStringLiteral("ignoreGroup"));
    ASSERT_TRUE(test::waitUntil([&] { return ignore->height() > 0; }));
    EXPECT_EQ(textOf(ignore), QStringLiteral("Ignore This Group"));
    click(centreOf(ignore));
    EXPECT_EQ(calls(), (QStringList{"select:4000000:cafe", "ignore:4000000:cafe"}));

    // A group without copies still reads as one.
    window->setProperty("group", duplicateViewsGroup(DuplicateGroup()));
    EXPECT_EQ(textOf(item("rowName")), QStringLiteral("Duplicate item"));
    EXPECT_EQ(textOf(item("rowCopies")), QStringLiteral("0 copies"));
    EXPECT_EQ(textOf(in(item("rowChip"), "chipText")), QStringLiteral("FILE"));

    // Selected: on the card colour with the red edge.
    window->setProperty("isSelected", true);
    clock.advance(0.3);
    // A border is a grouped property, an object of its own, so its colour is read in two steps.
    EXPECT_EQ(background->property("border").value<QObject*>()->property("color").value<QColor>(),
              QColor(0xC2, 0x40, 0x2B));
    EXPECT_EQ(background->property("color").value<QColor>().alpha(), 255);
}

TEST_F(DuplicateViewsTest, ChipsNameTheTypeOnTheColourOfItsFileIcon)
{
    load({{"state", "chips"}});
    ASSERT_FALSE(HasFatalFailure());
    // Grabbed once after loading. The picture is in device pixels, while item positions are in
    // logical ones.
    const QImage drawn = window->grabWindow();
    struct Case {
        const char* chip;
        const char* extension;
        const char* label;
    };
    const Case cases[] = {
        {"chip0", "jpeg", "JPEG"}, {"chip1", "markdown", "MARK"}, {"chip2", "", "FILE"}, {"chip3", "pdf", "PDF"}};
    for (const Case& c : cases) {
        QQuickItem* chip = item(c.chip);
        ASSERT_NE(chip, nullptr);
        EXPECT_EQ(textOf(in(chip, "chipText")), QString::fromLatin1(c.label));
        // Even a short label keeps the chip at least this wide, so that chips look alike in a
        // list.
        EXPECT_GE(chip->width(), 34);
        // Drawn in the tint of the file icon of that type, just inside its left edge.
        const QColor tint(QRgb(fileKindTint(fileKindForExtension(QString::fromLatin1(c.extension)))));
        // The point is scaled by the picture's pixel ratio. 2.5 from the left edge is inside the
        // chip but before its text, so the pixel is plain background.
        const QPoint inside = chip->mapToScene(QPointF(2.5, chip->height() / 2)).toPoint() * drawn.devicePixelRatio();
        const QColor pixel = drawn.pixelColor(inside);
        // A few steps of tolerance for rounding when the colour is drawn.
        EXPECT_NEAR(pixel.red(), tint.red(), 3) << c.chip;
        EXPECT_NEAR(pixel.green(), tint.green(), 3) << c.chip;
        EXPECT_NEAR(pixel.blue(), tint.blue(), 3) << c.chip;
    }
}

TEST_F(DuplicateViewsTest, AThumbnailShowsTheDocSymbolUntilItsPictureOrIconComes)
{
    test::Gate gate;
    // Set before the page loads, since the read begins with the page. The reader now waits, which
    // holds the view in its first state for as long as the checks need.
    thumbnailGate = &gate;
    load({{"state", "thumbnail"},
          {"thumbnailUrl", QUrl::fromLocalFile("/home/bob/photo.jpg")},
          {"fileExtension", "jpg"}});
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* placeholder = item("thumbnailPlaceholder");
    ASSERT_NE(placeholder, nullptr);
    EXPECT_TRUE(shown(placeholder));
    // The symbol is inset by 7 on both sides of the 92 wide thumbnail, which leaves 78.
    EXPECT_EQ(placeholder->x(), 7);
    EXPECT_EQ(placeholder->width(), 92 - 14);
    EXPECT_FALSE(shown(item("thumbnailPicture")));
    gate.open();
    ASSERT_TRUE(test::waitUntil([&] { return shown(item("thumbnailPicture")); }));
    EXPECT_FALSE(shown(placeholder));
    EXPECT_FALSE(shown(item("thumbnailIcon")));

    // A file with no picture: its drawn icon, and a later view of it is answered from memory.
    thumbnailGate = nullptr;
    window->setProperty("thumbnailUrl", QUrl::fromLocalFile("/home/bob/report.pdf"));
    window->setProperty("fileExtension", "pdf");
    ASSERT_TRUE(test::waitUntil([&] { return shown(item("thumbnailIcon")); }));
    EXPECT_EQ(item("thumbnailIcon")->property("fileExtension").toString(), QStringLiteral("pdf"));
    // Taken once the icon is shown, so the read for report.pdf is already counted.
    const int reads = thumbnailReads;
    // The path is spelled differently but cleans up to the same file. That it had no picture is
    // remembered too, so the icon is there at once, without a wait and without another read.
    load({{"state", "thumbnail"},
          {"thumbnailUrl", QUrl::fromLocalFile("/home/bob/x/../report.pdf")},
          {"fileExtension", "pdf"}});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(shown(item("thumbnailIcon")));
    EXPECT_FALSE(shown(item("thumbnailPlaceholder")));
    EXPECT_EQ(thumbnailReads, reads);
}

TEST_F(DuplicateViewsTest, TheScanningPageNamesTheModeAndStopsThroughItsAction)
{
    load({{"state", "scanning"}, {"modeTitle", "Deep Scan"}, {"detail", "/home/bob/Movies/trip.mov"}});
    ASSERT_FALSE(HasFatalFailure());
    // More time than load() gives, for the parts of this page that come in later.
    clock.advance(1.0);
    EXPECT_EQ(textOf(item("scanningDetail")),
              QStringLiteral("Deep Scan scan · comparing sizes, fingerprints and full contents"));
    EXPECT_EQ(textOf(item("currentLocation")), QStringLiteral("/home/bob/Movies/trip.mov"));
    EXPECT_EQ(textOf(item("statusTitle")), QStringLiteral("  ·  SCANNING"));
    EXPECT_EQ(textOf(item("statusLead")), QStringLiteral("DUPLICATES"));
    QQuickItem* twins = item("scanningTwins");
    ASSERT_NE(twins, nullptr);
    EXPECT_EQ(twins->property("phase").toInt(), scanning);
    // The tag belongs to the idle folder, and the scanning page passes none.
    EXPECT_FALSE(twins->property("hasIdleTag").toBool());
    QQuickItem* stop = item("columnStopButton");
    ASSERT_TRUE(shown(stop));
    EXPECT_EQ(textOf(stop), QStringLiteral("Stop"));
    click(centreOf(stop));
    // Counted and not just flagged, so a stop sent twice would show.
    EXPECT_EQ(window->property("stopCount").toInt(), 1);
}

class TwinsFolderTest : public DuplicateViewsTest {
protected:
    // The clock stands where the scene came into view.
    void loadFolder(int phase, const QVariant& tag = {}, bool reduceMotion = false, int moved = 0)
    {
        // Calls loadPage() and not load(), which would move the clock by half a second and put the
        // twins past their starting pose.
        loadPage(QStringLiteral("DuplicateGallery.qml"),
                 {{"state", "twins"}, {"phase", phase}, {"idleTag", tag}, {"movedCount", moved}}, reduceMotion);
    }
    QQuickItem* folder() const { return item("twinsFolder"); }
    QString label() const { return folder()->property("accessibilityLabel").toString(); }
    // The scene of the phase before is gone once this returns.
    void setPhase(int phase)
    {
        window->setProperty("phase", phase);
        // Objects given to deleteLater() are not reliably destroyed by processEvents() alone, so
        // their deletion is sent by hand. Otherwise a lookup by name could still find a twin of
        // the old scene.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    double turn(const char* twin) const { return item(twin)->property("turn").toDouble(); }
    QPointF offset(const char* twin) const { return item(twin)->property("offset").toPointF(); }
};

TEST_F(TwinsFolderTest, IdleTwinsSleepAndLeanUnderTheTagThatNamesTheToolsState)
{
    struct Case {
        QVariant tag;
        const char* label;
    };
    for (const Case& c :
         {Case{{}, "Duplicates folder"}, Case{QStringLiteral("never checked"), "Duplicates folder, never checked"}}) {
        ASSERT_NO_FATAL_FAILURE(loadFolder(idle, c.tag));
        EXPECT_EQ(label(), QString::fromLatin1(c.label));
        EXPECT_EQ(QAccessible::queryAccessibleInterface(folder())->text(QAccessible::Name),
                  QString::fromLatin1(c.label));
        QQuickItem* tag = item("idleTag");
        ASSERT_NE(tag, nullptr);
        // The tag item exists either way; without a text it is only hidden.
        EXPECT_EQ(tag->isVisible(), c.tag.isValid());
        EXPECT_EQ(item("equalsBadge"), nullptr);
        EXPECT_EQ(item("doneNote"), nullptr);
        EXPECT_EQ(in(item("leftTwin"), "twinFace")->property("mood").toString(), QStringLiteral("asleep"));
    }
    // They start at ±6° and straighten to ±1° over 2.25 s, and back.
    ASSERT_NO_FATAL_FAILURE(loadFolder(idle));
    EXPECT_EQ(turn("leftTwin"), -6);
    EXPECT_EQ(turn("rightTwin"), 6);
    // Half of the swing; the second advance brings the twins back, so a full cycle takes 4.5 s.
    // The tolerance allows for an easing curve that ends close to, but not exactly on, its last
    // value.
    clock.advance(2.25);
    EXPECT_NEAR(turn("leftTwin"), -1, 0.05);
    EXPECT_NEAR(turn("rightTwin"), 1, 0.05);
    clock.advance(2.25);
    EXPECT_NEAR(turn("leftTwin"), -6, 0.05);
    // Only the angle changes while they sleep. The twins stand 100 apart at the same height.
    EXPECT_EQ(offset("leftTwin"), QPointF(27, -84));
    EXPECT_EQ(offset("rightTwin"), QPointF(127, -84));
}

TEST_F(TwinsFolderTest, ScanningTwinsPeekAndGlanceUnderThePulsingBadge)
{
    ASSERT_NO_FATAL_FAILURE(loadFolder(scanning, QStringLiteral("never checked")));
    EXPECT_EQ(label(), QStringLiteral("Comparing files"));
    // The tag may be missing or hidden here, both count. It was handed in on purpose, to show that
    // scanning ignores it.
    EXPECT_FALSE(item("idleTag") && item("idleTag")->isVisible());
    EXPECT_EQ(item("doneNote"), nullptr);
    QQuickItem* badge = item("equalsBadge");
    ASSERT_TRUE(shown(badge));
    EXPECT_EQ(turn("leftTwin"), -6);
    EXPECT_EQ(turn("rightTwin"), 6);
    EXPECT_TRUE(item("leftTwin")->property("glancing").toBool());
    EXPECT_EQ(in(item("rightTwin"), "twinFace")->property("mood").toString(), QStringLiteral("awake"));
    EXPECT_EQ(badge->scale(), 1.0);
    EXPECT_EQ(offset("leftTwin"), QPointF(27, -92));
    // Half a second in: the badge at its largest; a second in, the twins at their highest.
    clock.advance(0.5);
    // The badge pulses with a period of 1 s, from 1.0 to 1.15 and back. The twins take 1 s to rise
    // from -92 to -106 and another to sink, so they are halfway, at -99, when the badge is
    // largest.
    EXPECT_NEAR(badge->scale(), 1.15, 0.005);
    EXPECT_NEAR(offset("leftTwin").y(), -99, 0.5);
    clock.advance(0.5);
    EXPECT_NEAR(badge->scale(), 1.0, 0.005);
    EXPECT_NEAR(offset("leftTwin").y(), -106, 0.05);
    EXPECT_NEAR(offset("rightTwin").y(), -106, 0.05);
    clock.advance(1.0);
    EXPECT_NEAR(offset("leftTwin").y(), -92, 0.05);
}

TEST_F(TwinsFolderTest, DoneOneTwinFliesOffOnceAndANewCountKeepsTheScene)
{
    ASSERT_NO_FATAL_FAILURE(loadFolder(scanning));
    setPhase(done);
    window->setProperty("movedCount", 1);
    QQuickItem* scene = item("twinsDone");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(label(), QStringLiteral("1 copy moved to the Trash"));
    // The new scene starts from the right twin's scanning pose.
    EXPECT_EQ(offset("leavingTwin"), QPointF(127, -92));
    EXPECT_EQ(turn("leavingTwin"), 6);
    EXPECT_EQ(turn("stayingTwin"), -5);
    EXPECT_EQ(item("doneNotePlace")->opacity(), 0.0);
    EXPECT_EQ(in(item("stayingTwin"), "twinFace")->property("mood").toString(), QStringLiteral("happy"));
    clock.advance(0.25);
    // For the first quarter of a second nothing leaves yet; at 0.95 s in all the departure is
    // complete.
    EXPECT_EQ(scene->property("gone").toDouble(), 0.0);
    clock.advance(0.7);
    EXPECT_EQ(scene->property("gone").toDouble(), 1.0);
    // The end pose is compared exactly: once finished, the values have to be the final ones and
    // not nearly so.
    EXPECT_EQ(offset("leavingTwin"), QPointF(168, -150));
    EXPECT_EQ(turn("leavingTwin"), 26);
    EXPECT_EQ(item("leavingTwin")->opacity(), 0.0);
    EXPECT_EQ(item("doneNotePlace")->opacity(), 1.0);
    EXPECT_EQ(textOf(item("noteText")), QStringLiteral("one of each"));

    window->setProperty("movedCount", 3);
    // Would carry out the deletion of a replaced scene, so the check that follows cannot pass on
    // an old scene still waiting to be deleted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The same object and not just an equal one: a new count that rebuilt the scene would make the
    // twin fly off a second time.
    EXPECT_EQ(item("twinsDone"), scene);
    EXPECT_EQ(scene->property("gone").toDouble(), 1.0);
    EXPECT_EQ(label(), QStringLiteral("3 copies moved to the Trash"));

    // Back to idle: the twins lean out at ±6° again.
    setPhase(idle);
    EXPECT_EQ(turn("leftTwin"), -6);
    EXPECT_EQ(turn("rightTwin"), 6);
}

TEST_F(TwinsFolderTest, WithMotionReducedNothingMovesAndTheDepartureIsOver)
{
    struct Case {
        int phase;
        const char* twin;
        double turn;
        QPointF offset;
    };
    // The poses are the ones the moving scenes start from, except when done, where the scene
    // stands at its end at once.
    const Case cases[] = {
        {idle, "leftTwin", -6, {27, -84}},
        {scanning, "rightTwin", 6, {127, -92}},
        {done, "stayingTwin", -5, {77, -92}},
    };
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(loadFolder(c.phase, {}, true, 0));
        // Looks at 0, 0.7 and 1.4 s. None of these falls on a full cycle of the movements except
        // the first, so a twin that still moved would be caught.
        for (int step = 0; step < 3; ++step) {
            EXPECT_EQ(turn(c.twin), c.turn) << c.phase;
            EXPECT_EQ(offset(c.twin), c.offset) << c.phase;
            EXPECT_FALSE(item(c.twin)->property("glancing").toBool()) << c.phase;
            if (c.phase == scanning) {
                EXPECT_EQ(item("equalsBadge")->scale(), 1.0);
            }
            if (c.phase == done) {
                // The note is there and the twin gone before the clock has moved at all, so the
                // news is not lost together with the animation.
                EXPECT_EQ(item("doneNotePlace")->opacity(), 1.0);
                EXPECT_EQ(item("leavingTwin")->opacity(), 0.0);
            }
            clock.advance(0.7);
        }
    }
}

} // namespace
} // namespace corvane
