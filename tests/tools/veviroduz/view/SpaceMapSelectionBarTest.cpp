/*
 * Drives the selection bar's page with mouse clicks and the Escape key and compares what it shows
 * with the state of the view model behind it. The disk fixture plants files, feeds a finished scan
 * to the view model and opens a folder; SpaceMapRemovalModel then links that view model to the
 * page. The page tests follow one order: plant, scan, show the folder, set the view model, load,
 * and only then tick. The last test loads no page and checks the dialog's content directly.
 */
#include "ui/QmlPageTest.h"

#include "platform/foundation/ByteCountFormatter.h"
#include "support/AllocatedBytes.h"
#include "support/Gate.h"
#include "tools/veviroduz/view/SpaceMapRemovalFixture.h"
#include "tools/veviroduz/view/SpaceMapRemovalModel.h"
#include "ui/remove/LFRemovePresentation.h"

#include <QFile>
#include <QQuickItem>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <memory>

// Corvane.UI and Corvane.Tools.VevirOduz are imported once for this executable, by the views test.
Q_IMPORT_QML_PLUGIN(Corvane_UI_RemovePlugin)

namespace corvane {
namespace {

// Paths on the map have no leading slash. A file planted as Old/a.txt lies below this folder on
// the map, so the two spellings have to be kept in step.
const QString barHome = QStringLiteral("Users/tester");

class SpaceMapSelectionBarTest : public test::QmlPageTest {
protected:
    // The base class takes its part down while removal still has its view model; only afterwards
    // is removal detached from it.
    void TearDown() override
    {
        QmlPageTest::TearDown();
        removal.setViewModel(nullptr);
    }

    // The page gets a pointer to the fixture's own member, which stays the owner. A fatal
    // assertion in a helper leaves only that helper, so callers check HasFatalFailure before they
    // go on.
    void load()
    {
        loadPage(QStringLiteral("SpaceMapSelectionBarPage.qml"), {{"removal", QVariant::fromValue(&removal)}}, true);
    }

    // The click goes to a point in the window and not to the item, so a hidden target would let it
    // land on whatever else is there. That is why visibility is asserted first and the item's
    // centre is mapped to scene coordinates.
    void click(QQuickItem* target)
    {
        ASSERT_NE(target, nullptr);
        ASSERT_TRUE(target->isVisible());
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
    }

    // A missing item gives a marker text, so the comparison fails with a readable message instead
    // of following a null pointer.
    QString textOf(const char* name) const
    {
        QQuickItem* found = item(name);
        return found ? found->property("text").toString() : QStringLiteral("(missing)");
    }

    // An item folded to height 0 counts as not shown even while its visible flag is set.
    bool shows(const char* name) const
    {
        QQuickItem* found = item(name);
        return found && found->isVisible() && found->height() > 0;
    }

    // Members are destroyed in reverse order, so removal goes before the disk fixture that made
    // its view model. Keep disk declared first.
    test::SpaceMapRemovalDisk disk;
    SpaceMapRemovalModel removal;
};

TEST_F(SpaceMapSelectionBarTest, TheBarShowsTheTicksThenTheReceiptWithTheLockAndDismissClearsIt)
{
    disk.files.addFile(QStringLiteral("Old/a.txt"), "first");
    disk.files.addFile(QStringLiteral("Old/b.txt"), "second");
    disk.files.addFile(QStringLiteral("Old/c.txt"), "third");
    VevirOduzToolViewModel& model = disk.make();
    // The map's 48000 is far more than the text in the three small files, which keeps the map's
    // figure apart from the measured one in the receipt below.
    disk.completeScan(test::spaceMapOfFolders({{barHome + QStringLiteral("/Old"), 48000}}));
    disk.show(barHome);
    removal.setViewModel(&model);
    load();
    ASSERT_FALSE(HasFatalFailure());

    EXPECT_EQ(textOf("selectionSummary"), QStringLiteral("No personal files selected"));
    EXPECT_EQ(item("selectionSymbol")->property("name").toString(), QStringLiteral("lock.shield"));
    EXPECT_FALSE(shows("removeButton"));
    EXPECT_FALSE(shows("deselectAll"));
    EXPECT_FALSE(shows("noticeStrip"));

    model.toggleItem(barHome + QStringLiteral("/Old"));
    EXPECT_EQ(textOf("selectionSummary"), QStringLiteral("1 folder selected · ") + formatByteCount(48000));
    EXPECT_EQ(item("selectionSymbol")->property("name").toString(), QStringLiteral("checkmark.circle.fill"));
    EXPECT_EQ(textOf("removeButton"), QStringLiteral("Remove 1 item"));
    EXPECT_TRUE(shows("deselectAll"));

    // The dialog comes over the page and Escape takes it away again.
    click(item("removeButton"));
    ASSERT_TRUE(removal.confirmsMove());
    EXPECT_EQ(removal.presentation()->dialog()->title(), QStringLiteral("Remove 1 item?"));
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(removal.confirmsMove());

    // Escape left the folder ticked, so the button is still there to open the dialog a second
    // time.
    click(item("removeButton"));
    ASSERT_TRUE(removal.confirmsMove());
    // The receipt counts what the folder held as it went, not the map's figure.
    const qint64 held = test::allocatedTreeBytes({disk.files.path(QStringLiteral("Old"))});
    // The size above has to be taken before this call, because the removal moves the folder away
    // from that path.
    removal.presentation()->dialog()->confirm();
    EXPECT_FALSE(removal.confirmsMove());
    // The removal finishes later than confirm() returns. Both conditions are awaited, so the bar
    // is read only when the receipt is there and nothing is moving any more.
    ASSERT_TRUE(test::waitUntil([&] { return model.hasMoveReceipt() && !model.isMovingItems(); }));

    EXPECT_EQ(textOf("selectionSummary"), QStringLiteral("No personal files selected"));
    EXPECT_EQ(item("selectionSymbol")->property("name").toString(), QStringLiteral("lock.shield"));
    EXPECT_FALSE(shows("removeButton"));
    EXPECT_FALSE(shows("deselectAll"));
    ASSERT_TRUE(shows("noticeStrip"));
    EXPECT_TRUE(shows("receiptBanner"));
    EXPECT_FALSE(shows("errorBanner"));
    EXPECT_FALSE(removal.noticeIsWarning());
    EXPECT_EQ(item("movedLine")->property("text").toString(),
              QStringLiteral("Moved 1 item, ") + formatByteCount(held) + QStringLiteral(", to the Trash."));
    EXPECT_FALSE(shows("skippedLine"));

    click(item("dismissReceipt"));
    EXPECT_FALSE(model.hasMoveReceipt());
    EXPECT_FALSE(model.hasOperationError());
    EXPECT_FALSE(shows("noticeStrip"));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

// Held at one ticked folder, the Remove button counts those the remover is through; the count
// goes with the removal.
TEST_F(SpaceMapSelectionBarTest, ARemovalHeldAtAFolderSaysOnTheButtonHowManyOfTheTickedWent)
{
    struct Case {
        int heldAt; // the folder of the three ticked, counted from 1, whose move waits
        QString line;
    };
    // The trash service's function holds these by reference, and each round below sets them anew.
    // The counters are atomic because the move runs on another thread: it waits at the gate while
    // this one goes on checking the button.
    std::shared_ptr<test::Gate> release;
    std::atomic<int> moves = 0;
    std::atomic<int> heldAt = 0;
    std::atomic<bool> holding = false;
    disk.trashService = std::make_shared<UserSelectedFileTrashService>(
        [&, move = UserSelectedFileTrashService::hostMoveToTrash()](const RemovalTarget& target) {
            // Counted before the comparison, so the first folder is number 1. Held at 3, two
            // folders are already through and the button must read "Removing 2 of 3 items…".
            if (++moves == heldAt) {
                holding = true;
                release->wait();
            }
            return move(target);
        },
        UserSelectedFileTrashService::hostRemovePermanently(), true);
    QList<std::pair<QString, quint64>> folders;
    // Six folders for two rounds of three. The first round removes Old1 to Old3, so the second has
    // to tick Old4 to Old6, and the index into the list runs on across the rounds.
    for (int index = 1; index <= 6; ++index) {
        disk.files.addFile(QStringLiteral("Old%1/a.txt").arg(index), "old");
        folders.append({barHome + QStringLiteral("/Old%1").arg(index), 6000});
    }
    VevirOduzToolViewModel& model = disk.make();
    disk.completeScan(test::spaceMapOfFolders(folders));
    disk.show(barHome);
    removal.setViewModel(&model);
    load();
    ASSERT_FALSE(HasFatalFailure());

    int ticked = 0;
    for (const Case& held : {Case{1, QStringLiteral("Removing 0 of 3 items\u2026")},
                             Case{3, QStringLiteral("Removing 2 of 3 items\u2026")}}) {
        SCOPED_TRACE(held.heldAt);
        // The folder is listed again after a removal: its rows are ticked from the new listing.
        ASSERT_TRUE(test::waitUntil([&] { return !model.isLoadingDirectory(); }));
        for (int index = 0; index < 3; ++index)
            model.toggleItem(folders.at(ticked++).first);
        ASSERT_EQ(model.selectedCount(), 3);
        // The gate and the counters have to be in place before the move starts, as its thread
        // reads them with the first folder. A new gate is needed too, since the last round's was
        // opened.
        release = std::make_shared<test::Gate>();
        moves = 0;
        heldAt = held.heldAt;
        holding = false;

        const QFuture<void> move = model.moveSelectedItems(false, true);
        ASSERT_TRUE(test::waitUntil([&] { return holding.load(); }));
        // The button's text may follow a little after the move has come to the gate, so it is
        // awaited and not compared at once.
        EXPECT_TRUE(test::waitUntil([&] { return textOf("removeButton") == held.line; }))
            << textOf("removeButton").toStdString();
        // The gate has to open before the wait for the move, or the move would never end.
        release->open();
        ASSERT_TRUE(disk.waitForMove(move));
        EXPECT_EQ(model.moveReceipt()->itemCount, 3);
        // Once the move is done the progress line is empty and nothing is ticked, so the title
        // falls back to a count of 0.
        EXPECT_TRUE(model.removalProgressLine().isEmpty());
        EXPECT_EQ(removal.removeTitle(), QStringLiteral("Remove 0 items"));
    }
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(SpaceMapSelectionBarTest, NothingMovedShowsOnlyTheLeftAloneLineAndAFailureItsErrorBothAsWarnings)
{
    disk.files.addFile(QStringLiteral("Projects/changed.txt"), "soon changed");
    disk.files.addFile(QStringLiteral("Projects/kept.txt"), "kept");
    VevirOduzToolViewModel& model = disk.make();
    disk.completeScan(test::spaceMapOfFolders({{barHome + QStringLiteral("/Projects"), 100}}));
    disk.show(barHome + QStringLiteral("/Projects"));
    removal.setViewModel(&model);
    load();
    ASSERT_FALSE(HasFatalFailure());

    model.toggleItem(barHome + QStringLiteral("/Projects/changed.txt"));
    // Written to after the scan: the removal leaves it alone (one found gone is no failure).
    {
        // The block closes the file before the removal starts, so the added byte is on disk by
        // then and the size is 13 instead of the 12 the scan met.
        QFile file(disk.files.path(QStringLiteral("Projects/changed.txt")));
        ASSERT_TRUE(file.open(QIODevice::Append));
        ASSERT_EQ(file.write("!"), 1);
    }
    ASSERT_TRUE(disk.waitForMove(model.moveSelectedItems(false, true)));
    ASSERT_TRUE(shows("receiptBanner"));
    EXPECT_TRUE(removal.noticeIsWarning());
    // Nothing went and one item was left alone, the one case in which the moved line gives way to
    // the skipped line.
    EXPECT_FALSE(shows("movedLine"));
    EXPECT_EQ(item("skippedLine")->property("text").toString(),
              QStringLiteral("1 item was left alone:\nchanged.txt: file size changed after the scan; rescan first"));
    // Still ticked: the bar offers the removal again.
    EXPECT_TRUE(shows("removeButton"));

    // A folder listing that fails afterwards leaves its error for when the receipt is dismissed.
    disk.reader->failures.insert(QFile::encodeName(disk.files.path(QStringLiteral("Projects"))), ENOENT);
    // changed.txt is still ticked from the first attempt, so toggling it unticks it. The second
    // removal therefore takes kept.txt alone.
    model.toggleItem(barHome + QStringLiteral("/Projects/kept.txt"));
    model.toggleItem(barHome + QStringLiteral("/Projects/changed.txt"));
    ASSERT_TRUE(disk.waitForMove(model.moveSelectedItems(false, true)));
    ASSERT_TRUE(test::waitUntil([&] { return model.hasOperationError(); }));
    // A receipt and an error are now both present, and the receipt takes the strip.
    EXPECT_TRUE(shows("receiptBanner"));
    EXPECT_FALSE(shows("errorBanner"));
    // One call empties the strip, although two notices were waiting.
    model.dismissNotice();
    EXPECT_FALSE(shows("noticeStrip"));

    // The folder's listing is made to fail once more, now without a receipt, so this time the
    // error banner has the strip to itself.
    disk.reader->failures.insert(QFile::encodeName(disk.files.path(QStringLiteral("Projects"))), ENOENT);
    model.reloadCurrentFolder();
    ASSERT_TRUE(test::waitUntil([&] { return model.hasOperationError(); }));
    ASSERT_TRUE(shows("errorBanner"));
    EXPECT_FALSE(shows("receiptBanner"));
    EXPECT_TRUE(removal.noticeIsWarning());
    EXPECT_EQ(item("errorLine")->property("text").toString(), model.operationErrorText());
    click(item("dismissError"));
    EXPECT_FALSE(model.hasOperationError());
    EXPECT_FALSE(shows("noticeStrip"));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(SpaceMapSelectionBarTest, AnOpenTickedApplicationCountsOnceInTheDialog)
{
    // The cache folder bears the application's bundle identifier, which makes it data that goes
    // with the application.
    disk.files.addApplication(
        {.name = QStringLiteral("Viewer"), .bundleIdentifier = QStringLiteral("com.example.viewer")});
    disk.files.addFile(QStringLiteral("Library/Caches/com.example.viewer/data"), QByteArray(9000, 'c'));
    disk.files.addFile(QStringLiteral("Projects/notes.txt"), QByteArray(300, 'n'));
    VevirOduzToolViewModel& model = disk.make();
    disk.completeScan(
        test::spaceMapOfFolders({{QStringLiteral("Applications/Viewer.app"), 70000}, {barHome + "/Projects", 300}}));
    disk.show(QStringLiteral("Applications"));
    model.toggleItem(QStringLiteral("Applications/Viewer.app"));
    disk.show(barHome + QStringLiteral("/Projects"));
    model.toggleItem(barHome + QStringLiteral("/Projects/notes.txt"));
    // The ready check is read right below, and it is there only once the review of the application
    // has ended.
    ASSERT_TRUE(test::waitUntil([&] { return !model.isCheckingSelectedApps(); }));
    const qint64 appBytes =
        model.selection().review(QStringLiteral("Applications/Viewer.app"))->check.readyCheck()->bytes;
    // Both parts come from the model: the application's from its check, not from the map's 70000,
    // and the note's from its listed row. The total selected must be exactly their sum.
    const qint64 noteBytes = model.bytes(disk.shown(QStringLiteral("notes.txt")));
    ASSERT_EQ(model.selectedBytes(), appBytes + noteBytes);

    // Open or closed, the same two things are ticked. An open application is held back, so the
    // content's bytes are the note's alone, while the total beside the choice still covers both.
    for (const bool open : {false, true}) {
        SCOPED_TRACE(open ? "open" : "closed");
        disk.setRunning(open ? RunningApplicationInstances{std::make_shared<test::SpaceMapRunningApp>(
                            QStringLiteral("com.example.viewer"))}
                             : RunningApplicationInstances{});
        // Built anew in each round, after the running applications were set, since the held
        // applications depend on them.
        const LFRemoveDialog::Content content = SpaceMapRemovalModel::dialogContent(model);
        EXPECT_EQ(content.title, QStringLiteral("Remove 2 items?"));
        EXPECT_EQ(content.detail, QStringLiteral("Apps go with their own data, folders with everything inside"));
        EXPECT_EQ(content.heldApps.size(), open ? 1 : 0);
        EXPECT_EQ(content.bytes, open ? noteBytes : appBytes + noteBytes);
        EXPECT_EQ(content.choiceLabel, QStringLiteral("Total"));
        EXPECT_EQ(content.choiceBytes, appBytes + noteBytes);
        ASSERT_EQ(content.summary.size(), 2);
        EXPECT_EQ(content.summary.first().title, QStringLiteral("Viewer"));
        EXPECT_EQ(content.summary.last().title, QStringLiteral("1 file and folder"));

        // The dialog's size line, which adds the apps it will quit, counts the application once.
        LFRemoveDialog dialog(content, {[](LFRemovalMethod, const LFQuitOutcome&) {}, [](LFRemovalMethod) {}, [] {}});
        // When open, the dialog adds the held application to the note's bytes; when closed, it has
        // nothing to add. If the content's bytes already included an open application, its size
        // would be counted twice here.
        EXPECT_EQ(dialog.shownBytes(), appBytes + noteBytes);
    }
}

} // namespace
} // namespace corvane
