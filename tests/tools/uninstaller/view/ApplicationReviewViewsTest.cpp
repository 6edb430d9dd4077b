/*
 * Drives the review pane from first listing to receipt and compares what the QML shows with what
 * the view model holds. A test shapes the fake home and the running state first, then calls
 * review(), which builds a fresh model over them. page() hands that model to the confirmation and
 * the receipt, and show() or loadInEveryLook() puts the gallery page on screen. Nothing moves by
 * itself: animations advance through one manual clock and the checks on a quitting app through
 * another, so a state in between holds still while it is examined. Helpers that assert return to
 * the test on failure, hence the HasFatalFailure() checks after them.
 */
#include "tools/uninstaller/view/ApplicationRemoveConfirmation.h"
#include "tools/uninstaller/view/RemovalReceiptModel.h"

#include "../ReviewFixture.h"
#include "tools/uninstaller/HoppingAppsIconCache.h"
#include "ui/ManualAnimationClock.h"
#include "ui/QmlPageTest.h"
#include "ui/remove/LFRemovePresentation.h"

#include <QFileInfo>
#include <QQuickItem>

#include <stdexcept>

namespace corvane {
namespace {

using namespace std::chrono_literals;
using test::waitFor;

// The review pane, its action bar, the spinner and the receipt footer, over a view model that
// reviews "Viewer" in a home of its own.
class ApplicationReviewViewsTest : public test::QmlPageTest {
protected:
    // Runs before a page is loaded, so the animations of that page run on the manual clock from
    // their first frame.
    void SetUp() override
    {
        animations.install();
        // Gives the review a place with a known size of 5000 bytes, stored under the app's
        // identifier rather than its name.
        fixture.home.addFile(QStringLiteral("Library/Application Support/com.example.viewer/state"),
                             QByteArray(5000, 's'));
    }

    // Viewer's scripts folder as a link to a folder elsewhere: never reviewed nor removed, so the
    // check after a removal finds it left behind.
    void linkScriptsElsewhere()
    {
        // The link's target lies in the same temporary home and holds a file, so the link points
        // at a real folder with content and does not dangle.
        const QString elsewhere = fixture.home.path(QStringLiteral("elsewhere"));
        fixture.home.addFile(QStringLiteral("elsewhere/x"), QByteArray(10, 'x'));
        fixture.home.addSymlink(QStringLiteral("Library/Application Scripts/com.example.viewer"), elsewhere);
    }

    // The order matters: the page goes down while the manual clock is still installed, and the
    // clock is taken out afterwards.
    void TearDown() override
    {
        QmlPageTest::TearDown();
        animations.uninstall();
    }

    // Replaces the previous model, so pointers and spies taken from the old one are dead after a
    // second call. Set the fixture's switches before calling. The page must be loaded again
    // afterwards, since page() is what passes the new model on.
    void review()
    {
        model = fixture.make();
        waitFor(model->reviewApplication(fixture.bundle));
        ASSERT_EQ(model->stateKind(), AppUninstallerState::Kind::ready) << model->failureMessage().toStdString();
    }

    // Returns once the removal has completed and its residue report is there, which the footer
    // tests need before they load the page. Needs a model that review() left ready.
    void removeAll(RemovalMode mode)
    {
        // The spy exists before the removal starts, so a change signalled during the call is
        // recorded too.
        QSignalSpy states(model.get(), &AppUninstallerViewModel::stateChanged);
        model->removeSelectedItems(mode);
        // The state is read before waiting: a removal that has already ended skips the loop
        // instead of waiting for a signal that will not come. The 30 seconds apply to one wait,
        // not to the whole removal.
        while (model->stateKind() != AppUninstallerState::Kind::completed
               && model->stateKind() != AppUninstallerState::Kind::failed) {
            ASSERT_TRUE(states.wait(30000));
        }
        ASSERT_EQ(model->stateKind(), AppUninstallerState::Kind::completed) << model->failureMessage().toStdString();
        // Completion does not imply the report, which may follow with a signal of its own. Waiting
        // without this check would time out when the report is already there.
        if (!model->residueReport()) {
            QSignalSpy report(model.get(), &AppUninstallerViewModel::residueReportChanged);
            ASSERT_TRUE(report.wait(30000));
        }
    }

    // Has a side effect besides building the properties: it binds the confirmation and the receipt
    // to the current model, so call it after review(). The map carries raw pointers to objects
    // this fixture owns.
    QVariantMap page(const char* state, double footerWidth = 520)
    {
        confirmation.setViewModel(model.get());
        receipt.setViewModel(model.get());
        return {{"viewModel", QVariant::fromValue<QObject*>(model.get())},
                {"confirmation", QVariant::fromValue<QObject*>(&confirmation)},
                {"receipt", QVariant::fromValue<QObject*>(&receipt)},
                {"state", QString::fromLatin1(state)},
                {"footerWidth", footerWidth}};
    }

    // Loads the page and then advances the clock by 1, so that opening animations do not leave
    // half-faded items for the checks that follow.
    void show(const char* state, double footerWidth = 520)
    {
        loadPage(QStringLiteral("ApplicationReviewGallery.qml"), page(state, footerWidth), false);
        animations.advance(1);
    }

    // A missing item gives a text such as "<missing reviewName>", so the comparison fails with the
    // name in its message instead of crashing on a null pointer.
    QString text(const char* name) const
    {
        QQuickItem* found = item(name);
        return found ? found->property("text").toString() : QStringLiteral("<missing %1>").arg(name);
    }

    // The row showing the place of this category.
    QQuickItem* rowOf(ApplicationDataCategory category) const
    {
        // Goes from category to identifier to row, because rows expose an identifier and not a
        // category. If several places share the category, the last one wins, as the loop does not
        // stop at the first match.
        QString id;
        // Kept in a local so that the items outlive the loop over them. The footprint is
        // dereferenced unchecked, so a review must have succeeded.
        const auto footprint = model->footprint();
        for (const OwnedApplicationItem& owned : footprint->items)
            if (owned.category == category)
                id = owned.id();
        // Looks at reviewRow0 to reviewRow9. An index without a row is skipped, and a place shown
        // further down gives null, which callers assert against.
        for (int index = 0; index < 10; ++index) {
            QQuickItem* row = item(QStringLiteral("reviewRow%1").arg(index).toLatin1().constData());
            if (row && row->property("identifier").toString() == id)
                return row;
        }
        return nullptr;
    }

    // Sends a real mouse click to the middle of the item, so a disabled control gets the chance to
    // ignore it. The item's own coordinates are mapped to the scene first: a 100 by 20 row placed
    // at (30, 200) is clicked at (80, 210). The target must not be null.
    void click(QQuickItem* target)
    {
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
        animations.advance(0.1);
    }

    test::ManualAnimationClock animations;
    // Declared ahead of the members below because their initialisers read its home path, and
    // members are initialised in declaration order. The model is destroyed before the fixture it
    // was made from.
    ReviewFixture fixture;
    test::ScopedHome scopedHome{fixture.home.homePath()};
    std::unique_ptr<AppUninstallerViewModel> model;
    QStringList revealed;
    // The callback stands where a file manager would be opened: it records the paths, so a test
    // can compare them and no window appears.
    RemovalReceiptModel receipt{fixture.home.homePath(), [this](const QStringList& paths) { revealed = paths; }};
    // Yields a null image for any path, so the dialog's icons do not depend on the machine.
    // Declared before the confirmation, which keeps its address and is therefore destroyed first.
    HoppingAppsIconCache icons{[](const QString&) { return QImage(); }};
    ApplicationRemoveConfirmation confirmation{
        {.availableSpace = [](const QString&) { return std::optional<qint64>(1'000); },
         .home = fixture.home.homePath(),
         .icons = &icons}};
};

// Walks one app through open, quitting, did not quit, closed, removing and receipt, loading the
// page afresh at each stop.
TEST_F(ApplicationReviewViewsTest, PaneBarAndFooterLoadInTheirStatesInEveryLookWithoutWarnings)
{
    linkScriptsElsewhere();
    fixture.lastOpened = QDateTime::currentDateTime().addDays(-120);
    review();
    const auto settle = [&] { animations.advance(1); };
    loadInEveryLook(QStringLiteral("ApplicationReviewGallery.qml"),
                    {{page("review"), QStringLiteral("open")}, {page("rows"), QStringLiteral("rows")}},
                    QStringLiteral("corvane-app-review"), settle);

    // The future is held, not awaited: the quit sleeps on the fixture's clock, which stands still,
    // so the page can be loaded in several looks while the state stays at quitting.
    QFuture<void> quit = model->quitApplication();
    loadInEveryLook(QStringLiteral("ApplicationReviewGallery.qml"), {{page("review"), QStringLiteral("quitting")}},
                    QStringLiteral("corvane-app-review"), settle);
    // 40 steps of 250 ms make 10 seconds of fake time, after which the quit gives up. Waiting for
    // a sleeper before each step matters: an advance made before the next sleep begins would not
    // count towards it.
    for (int sleep = 0; sleep < 40; ++sleep) {
        ASSERT_TRUE(fixture.clock.waitForSleepers(1));
        fixture.clock.advance(250ms);
    }
    waitFor(quit);
    ASSERT_TRUE(model->quitDidNotFinish());
    loadInEveryLook(QStringLiteral("ApplicationReviewGallery.qml"), {{page("review"), QStringLiteral("didNotQuit")}},
                    QStringLiteral("corvane-app-review"), settle);

    // With 0 the app counts as closed from the start, so the new review shows the remove step
    // instead of the quit step.
    fixture.listingsWhileRunning = 0;
    review();
    loadInEveryLook(QStringLiteral("ApplicationReviewGallery.qml"), {{page("review"), QStringLiteral("closed")}},
                    QStringLiteral("corvane-app-review"), settle);
    // Waiting for the disk turn: the removal has started and reported nothing yet.
    QFuture<DiskWorkTurn> held = fixture.coordinator.acquireAsync();
    ASSERT_TRUE(held.isFinished());
    // While the test holds this turn, the removal cannot begin its disk work, which pins the page
    // at the spinner.
    DiskWorkTurn otherTool = held.takeResult();
    const QFuture<void> removal = model->removeSelectedItems(RemovalMode::deletePermanently);
    QCoreApplication::processEvents();
    ASSERT_EQ(model->stateKind(), AppUninstallerState::Kind::executing);
    ASSERT_FALSE(model->removalProgress());
    loadInEveryLook(QStringLiteral("ApplicationReviewGallery.qml"), {{page("spinner"), QStringLiteral("spinner")}},
                    QStringLiteral("corvane-app-review"), settle);
    EXPECT_EQ(text("removalSpinnerText"), QStringLiteral("Deleting…"));
    // Must come before the wait below: the removal is queued behind this turn and would not finish
    // while it is held.
    otherTool.release();
    waitFor(removal);
    ASSERT_EQ(model->stateKind(), AppUninstallerState::Kind::completed) << model->failureMessage().toStdString();
    if (!model->residueReport()) {
        QSignalSpy report(model.get(), &AppUninstallerViewModel::residueReportChanged);
        ASSERT_TRUE(report.wait(30000));
    }
    loadInEveryLook(QStringLiteral("ApplicationReviewGallery.qml"), {{page("footer"), QStringLiteral("receipt")}},
                    QStringLiteral("corvane-app-review"), settle);
}

TEST_F(ApplicationReviewViewsTest, HeaderRowsAndTicksFollowTheViewModel)
{
    fixture.lastOpened = QDateTime::currentDateTime().addDays(-120);
    review();
    // Created before the load, since the dates may arrive while the load is awaited. If they have,
    // the spy is not empty and the second wait is skipped.
    QSignalSpy dates(model.get(), &AppUninstallerViewModel::lastUsedDatesChanged);
    waitFor(model->loadInstalledApplications());
    if (dates.isEmpty()) {
        ASSERT_TRUE(dates.wait(30000));
    }
    show("review");
    ASSERT_FALSE(HasFatalFailure());

    EXPECT_EQ(text("reviewName"), QStringLiteral("Viewer"));
    EXPECT_TRUE(text("reviewInfoLine").startsWith(QStringLiteral("Version 1.0 · ")));
    ASSERT_TRUE(item("reviewStickyNote")->isVisible());
    EXPECT_TRUE(text("reviewStickyNote").startsWith(QStringLiteral("last opened in ")));
    EXPECT_FALSE(item("reviewAdvisoryLine")->isVisible());

    QQuickItem* bundle = rowOf(ApplicationDataCategory::application);
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->property("helpText").toString(), QStringLiteral("Selected application"));
    EXPECT_TRUE(test::findVisualItem(bundle, QStringLiteral("reviewRowAppIcon"))->isVisible());
    QQuickItem* cache = rowOf(ApplicationDataCategory::cache);
    ASSERT_NE(cache, nullptr);
    EXPECT_TRUE(cache->property("ticked").toBool());
    EXPECT_EQ(test::findVisualItem(cache, QStringLiteral("reviewRowPath"))->property("text").toString(),
              QStringLiteral("~/Library/Caches/com.example.viewer"));
    // The tick is checked in the model and in the row, so a click that changed just one of them
    // would fail. Selecting the recommended items then ticks the cache again.
    click(cache);
    EXPECT_FALSE(model->selectedItemIdentifiers().contains(cache->property("identifier").toString()));
    EXPECT_FALSE(cache->property("ticked").toBool());
    click(item("selectRecommendedButton"));
    EXPECT_TRUE(cache->property("ticked").toBool());

    // The bar: one segment per place, none narrower than 4 points.
    for (int index = 0; index < int(model->footprint()->items.size()); ++index) {
        QQuickItem* segment = item(QStringLiteral("sizeBarSegment%1").arg(index).toLatin1().constData());
        ASSERT_NE(segment, nullptr) << index;
        EXPECT_GE(segment->width(), 4) << index;
    }
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(ApplicationReviewViewsTest, ScrolledRowsStayInsideTheirListAndClearOfTheFooter)
{
    // Adds places with different parents so that the list grows by whole rows; more files in one
    // folder would not lengthen it.
    for (const char* place :
         {"Library/Caches/com.example.viewer/c", "Library/Containers/com.example.viewer/c",
          "Library/Saved Application State/com.example.viewer.savedState/c", "Library/WebKit/com.example.viewer/c",
          "Library/HTTPStorages/com.example.viewer/c", "Library/Logs/Viewer/c", "Library/Caches/Viewer/c"})
        fixture.home.addFile(QString::fromLatin1(place), QByteArray(3000, 'c'));
    review();
    ASSERT_FALSE(HasFatalFailure());
    // Loaded directly and not through show(), so the pane gets its smaller height before the
    // animations are run to their end.
    loadPage(QStringLiteral("ApplicationReviewGallery.qml"), page("review"), false);
    ASSERT_FALSE(HasFatalFailure());
    window->setProperty("paneHeight", 420);
    animations.advance(1);
    auto* list = qobject_cast<QQuickItem*>(item("reviewList"));
    ASSERT_NE(list, nullptr);
    const double overflow = list->property("contentHeight").toDouble() - list->height();
    // Guards the scroll check below, which would pass without testing anything if the rows fitted.
    // With rows 460 high in a list of 300 the overflow is 160, enough to go on.
    ASSERT_GT(overflow, 100) << "the rows go on below the list";

    // All the way down the scroll, nothing of a row shows past the list: not over the footer's
    // lines, not below the card.
    EXPECT_EQ(pixelsDrawnOutsideWhileScrolling(list), 0);
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(ApplicationReviewViewsTest, RowThatCannotBeTickedIsFadedIgnoresClicksAndKeepsItsHelp)
{
    review();
    show("rows");
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* held = item("reviewRow0");
    QQuickItem* toReview = item("reviewRow1");
    ASSERT_NE(held, nullptr);
    ASSERT_NE(toReview, nullptr);
    EXPECT_DOUBLE_EQ(test::findVisualItem(held, QStringLiteral("reviewRowContent"))->opacity(), 0.35);
    EXPECT_DOUBLE_EQ(test::findVisualItem(toReview, QStringLiteral("reviewRowContent"))->opacity(), 1);
    EXPECT_EQ(held->property("helpText").toString(), QStringLiteral("Exact signed identifier"));
    EXPECT_EQ(test::findVisualItem(held, QStringLiteral("reviewRowBadge"))->property("tint").value<QColor>(),
              QColor(0xC2530B));
    // The refused click leaves the record empty. The same kind of click on the next row is
    // recorded, which shows that clicks do arrive and that the first was ignored rather than
    // missed.
    click(held);
    EXPECT_EQ(window->property("lastToggled").toString(), QString());
    click(toReview);
    EXPECT_EQ(window->property("lastToggled").toString(), QStringLiteral("review"));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(ApplicationReviewViewsTest, QuitFirstBarGoesThroughItsStatesAndFadesToTheRemoveButton)
{
    review();
    show("review");
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* quitButton = item("quitButton");
    EXPECT_EQ(text("openSentence"), QStringLiteral("Viewer is open. Quit it here first, then uninstall."));
    EXPECT_EQ(quitButton->property("text").toString(), QStringLiteral("Quit Viewer"));
    EXPECT_TRUE(quitButton->isEnabled());
    EXPECT_FALSE(item("removePart")->isVisible());

    click(quitButton);
    ASSERT_TRUE(model->isQuittingApplication());
    EXPECT_EQ(quitButton->property("text").toString(), QStringLiteral("Quitting…"));
    EXPECT_FALSE(quitButton->isEnabled());
    EXPECT_DOUBLE_EQ(quitButton->opacity(), 0.6);
    for (int sleep = 0; sleep < 40; ++sleep) {
        ASSERT_TRUE(fixture.clock.waitForSleepers(1));
        fixture.clock.advance(250ms);
    }
    // Spied on after the clock has run out; the loop reads the state first, so a quit that has
    // already ended needs no signal.
    QSignalSpy quitting(model.get(), &AppUninstallerViewModel::quittingChanged);
    while (model->isQuittingApplication()) {
        ASSERT_TRUE(quitting.wait(30000));
    }
    animations.advance(0.1);
    EXPECT_TRUE(item("didNotQuitSentence")->isVisible());
    EXPECT_EQ(item("didNotQuitSentence")->property("color").value<QColor>(), QColor(0xC2530B));
    EXPECT_EQ(text("didNotQuitSentence"),
              QStringLiteral("It didn’t quit. It may be waiting for you to save something."));
    EXPECT_EQ(quitButton->property("text").toString(), QStringLiteral("Quit Viewer"));
    EXPECT_TRUE(quitButton->isEnabled());
    EXPECT_DOUBLE_EQ(quitButton->opacity(), 1);

    // This time it goes after two checks: the bar fades over to the remove step.
    fixture.listingsWhileRunning = 3;
    // The second attempt reuses the same button and spy. Two steps, 500 ms of fake time, are
    // enough here, against the 40 that ran out before.
    click(quitButton);
    for (int sleep = 0; sleep < 2; ++sleep) {
        ASSERT_TRUE(fixture.clock.waitForSleepers(1));
        fixture.clock.advance(250ms);
    }
    while (model->isQuittingApplication()) {
        ASSERT_TRUE(quitting.wait(30000));
    }
    EXPECT_FALSE(model->quitDidNotFinish());
    // The animation clock has not moved since the quit ended, so the fade cannot have finished
    // yet. The advance of 0.3 below completes it.
    EXPECT_LT(item("removePart")->opacity(), 1) << "fades in, not at once";
    animations.advance(0.3);
    EXPECT_DOUBLE_EQ(item("removePart")->opacity(), 1);
    EXPECT_FALSE(item("quitFirstPart")->isVisible());
    QQuickItem* removeButton = item("removeButton");
    EXPECT_TRUE(removeButton->property("text").toString().startsWith(QStringLiteral("Uninstall · ")));

    // Nothing ticked: disabled and faint.
    model->setSelectedItemIdentifiers({});
    EXPECT_FALSE(removeButton->isEnabled());
    EXPECT_DOUBLE_EQ(removeButton->opacity(), 0.4);
    EXPECT_TRUE(removeButton->property("text").toString().startsWith(QStringLiteral("Remove selected · ")));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
    // Ticks have to come back first, because the button is disabled with an empty selection and
    // the click would open no dialog.
    model->selectRecommendedItems();
    click(removeButton);
    EXPECT_TRUE(confirmation.confirmsMove());
    EXPECT_EQ(confirmation.presentation()->dialog()->title(), QStringLiteral("Uninstall Viewer?"));
}

TEST_F(ApplicationReviewViewsTest, ThisProgramUnderReviewKeepsQuitDisabled)
{
    // Set before review(), which makes the model from the fixture. It equals the reviewed app's
    // identifier, so the program finds itself under review.
    fixture.ownBundleIdentifier = QStringLiteral("com.example.viewer");
    review();
    show("review");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(item("quitButton")->isEnabled());
    click(item("quitButton"));
    EXPECT_FALSE(model->isQuittingApplication());
}

TEST_F(ApplicationReviewViewsTest, FooterShowsThePlaceLeftBehindWithItsReasonAndShowsItInTheFileManager)
{
    fixture.listingsWhileRunning = 0;
    review();
    const QString cache = fixture.home.path(QStringLiteral("Library/Caches/com.example.viewer"));
    // Throwing for this one path makes a single move fail while the others go on, and the removal
    // still ends as completed. The hook refers to a local of this test, so the removal must end
    // before the test returns; removeAll() sees to that.
    fixture.beforeMove = [&](const ApplicationFileCandidate& candidate) {
        if (candidate.url == cache)
            throw std::runtime_error("busy");
    };
    removeAll(RemovalMode::moveToTrash);
    ASSERT_FALSE(HasFatalFailure());
    // Half the usual width of 520, narrow enough that the path must be shortened, which the
    // truncation check relies on.
    show("footer", 260);
    ASSERT_FALSE(HasFatalFailure());

    EXPECT_FALSE(item("receiptTrashSentence")->isVisible()) << "nothing stays in the Trash after a move there";
    EXPECT_EQ(text("leftBehindHeading"), QStringLiteral("1 small folder was left behind"));
    QQuickItem* path = item("leftBehindPath");
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->property("text").toString(), QStringLiteral("~/Library/Caches/com.example.viewer"));
    EXPECT_EQ(path->property("elide").toInt(), int(Qt::ElideMiddle));
    EXPECT_TRUE(path->property("truncated").toBool()) << "a long path loses its middle";
    EXPECT_TRUE(item("leftBehindReason")->isVisible());
    EXPECT_EQ(text("leftBehindReason"), model->leftInPlaceReasons().value(cache));
    EXPECT_FALSE(item("nothingLeftHeading")->isVisible());
    click(item("showInFinderButton"));
    // The footer shows the path shortened with "~", but the callback has to receive the full one.
    EXPECT_EQ(revealed, QStringList{cache});
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(ApplicationReviewViewsTest, FooterSaysNothingWasLeftBehind)
{
    fixture.listingsWhileRunning = 0;
    review();
    removeAll(RemovalMode::moveToTrash);
    ASSERT_FALSE(HasFatalFailure());
    show("footer");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(item("nothingLeftHeading")->isVisible());
    EXPECT_EQ(text("nothingLeftHeading"), QStringLiteral("Nothing left behind"));
    EXPECT_FALSE(item("leftBehindHeading")->isVisible());
    EXPECT_TRUE(text("nothingLeftSentence").startsWith(QStringLiteral("All ")));
    EXPECT_FALSE(item("unmatchedSentence")->isVisible());
    EXPECT_FALSE(item("nameOnlySentence")->isVisible());
    EXPECT_FALSE(item("nameOnlyHeading")->isVisible());
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(ApplicationReviewViewsTest, FooterSaysWhereDataOfTheAppMayRemainUnlookedAt)
{
    // A group container named by the maker's team: nothing here can tell it as the viewer's.
    const QString groupContainer =
        fixture.home.addDirectory(QStringLiteral("Library/Group Containers/ABCDE12345.com.example.shared"));
    // The file gives the container content whose survival can be checked at the end: the softer
    // heading is right because this data really is still there.
    fixture.home.addFile(QStringLiteral("Library/Group Containers/ABCDE12345.com.example.shared/data.db"), "131 KB");
    fixture.listingsWhileRunning = 0;
    review();
    removeAll(RemovalMode::moveToTrash);
    ASSERT_FALSE(HasFatalFailure());
    show("footer");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(text("nothingLeftHeading"), QStringLiteral("Nothing left in the places checked"));
    EXPECT_TRUE(text("nothingLeftSentence").startsWith(QStringLiteral("All ")));
    EXPECT_TRUE(item("unmatchedSentence")->isVisible());
    EXPECT_EQ(text("unmatchedSentence"),
              QStringLiteral("Folders it shares with apps of the same maker can\u2019t be matched here, so some of its "
                             "data may remain in Group Containers in your Library."));
    EXPECT_TRUE(QFileInfo::exists(groupContainer + QStringLiteral("/data.db")));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

// Viewer keeps its support folder and its log under its name, not its identifier: the removal
// leaves them, and the footer heads them as left, never as an all-clear over empty places.
TEST_F(ApplicationReviewViewsTest, FooterNamesTheEntriesThatCarryOnlyTheNameAndNeverCallsThemEmpty)
{
    // The folder carries the bare name "Viewer". The log below has it in lower case with more
    // letters after it, so the name match is tried beyond an exact one.
    const QString support =
        fixture.home.addFile(QStringLiteral("Library/Application Support/Viewer/settings.json"), QByteArray(400, 'j'));
    const QString log = fixture.home.addFile(QStringLiteral("Library/Logs/viewerinstall.log"), QByteArray(90, 'l'));
    const QString identified = fixture.home.path(QStringLiteral("Library/Application Support/com.example.viewer"));
    fixture.listingsWhileRunning = 0;
    review();
    // Makes sure the identified folder exists beforehand; otherwise its absence after the removal
    // would prove nothing.
    ASSERT_TRUE(QFileInfo::exists(identified));
    removeAll(RemovalMode::moveToTrash);
    ASSERT_FALSE(HasFatalFailure());
    show("footer");
    ASSERT_FALSE(HasFatalFailure());

    EXPECT_FALSE(QFileInfo::exists(fixture.bundle));
    EXPECT_FALSE(QFileInfo::exists(identified));
    EXPECT_TRUE(QFileInfo::exists(support)) << "a name is no proof: never removed on it";
    EXPECT_TRUE(QFileInfo::exists(log));
    // For the support data the folder is reported, not the settings file inside it, while the
    // loose log is reported itself. The comparison depends on order, and the sentence below names
    // the two in the same order.
    EXPECT_EQ(model->residueReport()->nameOnlyPlaces,
              (QStringList{fixture.home.path(QStringLiteral("Library/Application Support/Viewer")), log}));
    EXPECT_TRUE(item("nameOnlyHeading")->isVisible());
    EXPECT_EQ(text("nameOnlyHeading"), QStringLiteral("2 items with its name were left in place"));
    EXPECT_FALSE(item("nothingLeftHeading")->isVisible());
    EXPECT_FALSE(item("nothingLeftSentence")->isVisible());
    EXPECT_TRUE(item("nameOnlySentence")->isVisible());
    EXPECT_EQ(text("nameOnlySentence"),
              QStringLiteral("2 items in your Library carry its name but can\u2019t be tied to it with certainty, so "
                             "they were left where they are: Application Support/Viewer and Logs/viewerinstall.log. "
                             "Review them in Finder."));
    EXPECT_FALSE(item("leftBehindHeading")->isVisible());
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

} // namespace
} // namespace corvane
