/*
 * Loads the startup QML offscreen and checks what it shows and how it reacts to clicks, keys,
 * scrolling and resizing. One fixture loads a gallery of separate pieces from plain properties and
 * steps their animations by a manual clock; the other loads the full page over the view models of
 * StartupTools. Page tests bring the tools to a state, load the page over them, then act by mouse,
 * key or model call. They wait with waitUntil where a scan or removal has to finish, since that
 * work runs on worker threads.
 */
#include "StartupPageFixture.h"

#include "support/ManualAnimationClock.h"
#include "support/PageWalk.h"
#include "support/QuickItemSearch.h"
#include "tools/maintenance/MaintenanceExecutionError.h"
#include "tools/startup/LoginItemError.h"
#include "ui/QmlPageTest.h"

#include <QCoreApplication>
#include <QQmlProperty>
#include <QQuickItem>
#include <QSize>
#include <QStringList>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

#include <algorithm>

// Static QML plugins must be named like this to be linked in and registered; without it their
// imports would not resolve at run time.
Q_IMPORT_QML_PLUGIN(Corvane_UIPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_StartupPlugin)

namespace corvane {
namespace {

using test::startupHelper;
using test::startupLoginItem;
using test::StartupTools;
using test::waitUntil;

// The cards and the power folder on their own.
class StartupPiecesTest : public test::QmlPageTest {
protected:
    // Installed before a piece is loaded, so its animations take their time from the test's
    // advance calls and not from real time.
    void SetUp() override { clock.install(); }
    void TearDown() override
    {
        // The base fixture is torn down first, while the manual clock is still in place.
        QmlPageTest::TearDown();
        clock.uninstall();
    }

    void load(const QVariantMap& properties, bool reduceMotion = false)
    {
        loadPage(QStringLiteral("StartupGallery.qml"), properties, reduceMotion);
    }
    void click(QQuickItem* target, Qt::MouseButton button = Qt::LeftButton)
    {
        // The mouse event needs window coordinates, so the item's centre is mapped to the scene;
        // the target must lie inside the window for the click to reach it.
        const QPointF middle = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window, button, Qt::NoModifier, middle.toPoint());
    }

    test::ManualAnimationClock clock;
};

TEST_F(StartupPiecesTest, EveryPieceLoadsWithoutWarnings)
{
    const QList<PageCase> cases{
        {{{"state", "cards"}}, QStringLiteral("cards")},
        {{{"state", "folder"}, {"phase", "idle"}, {"idleTag", QStringLiteral("never checked")}},
         QStringLiteral("idle")},
        {{{"state", "folder"}, {"phase", "reading"}}, QStringLiteral("reading")},
        {{{"state", "folder"}, {"phase", "done"}, {"removedCount", 3}}, QStringLiteral("done")},
    };
    // The clock moves 1.5 s on, enough for the done note to be fully shown and for the second
    // reading ring to join.
    loadInEveryLook(QStringLiteral("StartupGallery.qml"), cases, QStringLiteral("corvane-startup"),
                    [this] { clock.advance(1.5); });
}

TEST_F(StartupPiecesTest, TheFolderSaysWhatItShowsAndItsNoteCountsTheRemovedItems)
{
    const struct {
        const char* phase;
        int count;
        // An invalid variant means the property is not passed at all, and a null note further down
        // means the row has no done note to check.
        QVariant tag;
        const char* label;
        const char* note;
    } cases[] = {
        {"done", 1, {}, "1 fewer items at login", "1 fewer at login"},
        {"done", 7, {}, "7 fewer items at login", "7 fewer at login"},
        {"done", 0, {}, "0 fewer items at login", "0 fewer at login"},
        {"idle", 0, {}, "Startup Items folder", nullptr},
        {"idle", 0, QStringLiteral("never checked"), "Startup Items folder, never checked", nullptr},
        {"reading", 0, {}, "Reading what starts with your Mac", nullptr},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(std::string(row.phase) + " " + std::to_string(row.count));
        QVariantMap properties{{"state", "folder"}, {"phase", row.phase}, {"removedCount", row.count}};
        if (row.tag.isValid())
            properties.insert("idleTag", row.tag);
        load(properties);
        // A fatal assertion inside load only leaves load itself, so the test has to stop here on
        // its own.
        ASSERT_FALSE(HasFatalFailure());
        QQuickItem* folder = item("folder");
        ASSERT_NE(folder, nullptr);
        EXPECT_EQ(folder->property("accessibilityLabel").toString(), QString::fromUtf8(row.label));
        if (row.note) {
            clock.advance(1);
            QQuickItem* note = item("doneNote");
            ASSERT_NE(note, nullptr);
            EXPECT_EQ(note->property("text").toString(), QString::fromUtf8(row.note));
        }
        // A missing tag item and a hidden one both count as no tag. Only the row with "never
        // checked" expects a visible one.
        EXPECT_EQ(item("idleTag") != nullptr && item("idleTag")->isVisible(), row.tag.isValid());
    }
}

TEST_F(StartupPiecesTest, UnderReducedMotionNothingPulsesAndTheDonePictureIsWholeAtOnce)
{
    for (const char* phase : {"idle", "reading"}) {
        SCOPED_TRACE(phase);
        load({{"state", "folder"}, {"phase", phase}}, true);
        ASSERT_FALSE(HasFatalFailure());
        for (const char* ring : {"idleRing", "readingRing"}) {
            // A ring may be absent or present but hidden; either way nothing pulses.
            QQuickItem* found = item(ring);
            EXPECT_TRUE(found == nullptr || !found->isVisible()) << ring;
        }
        QQuickItem* light = item("powerLight");
        ASSERT_NE(light, nullptr);
        EXPECT_DOUBLE_EQ(light->opacity(), 0);
    }

    // The clock is not advanced between this load and its checks, so full opacity and scale show
    // that the picture starts finished instead of animating there.
    load({{"state", "folder"}, {"phase", "done"}, {"removedCount", 2}}, true);
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* place = item("doneNotePlace");
    ASSERT_NE(place, nullptr);
    EXPECT_DOUBLE_EQ(place->opacity(), 1);
    EXPECT_DOUBLE_EQ(item("doneCheck")->scale(), 1);
    EXPECT_TRUE(item("powerRim")->isVisible());

    // With motion the check waits, then springs in; the second reading ring joins after 0.8 s.
    load({{"state", "folder"}, {"phase", "done"}, {"removedCount", 2}});
    ASSERT_FALSE(HasFatalFailure());
    // Until the clock moves the note is still transparent; 1.5 s later it is fully shown.
    EXPECT_DOUBLE_EQ(item("doneNotePlace")->opacity(), 0);
    clock.advance(1.5);
    EXPECT_DOUBLE_EQ(item("doneNotePlace")->opacity(), 1);
    load({{"state", "folder"}, {"phase", "reading"}});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(item("secondReadingRing"), nullptr);
    // 0.9 s lies just past the 0.8 s delay. Before that the second ring does not exist at all,
    // hence the null check above.
    clock.advance(0.9);
    EXPECT_NE(item("secondReadingRing"), nullptr);
}

TEST_F(StartupPiecesTest, RowsTickThroughTheirCallbacksAndTheUnlinkedCardHasItsOwnLook)
{
    load({{"state", "cards"}});
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* card = item("appCard");
    ASSERT_NE(card, nullptr);
    // Rows are found by "cardRow-" plus the item's path, and the search stays inside one card so
    // that the two cards cannot be mixed up.
    QQuickItem* loginRow = test::findVisualItem(card, QStringLiteral("cardRow-/Applications/Sync.app"));
    QQuickItem* helperRow =
        test::findVisualItem(card, QStringLiteral("cardRow-/Library/LaunchAgents/com.sync.agent.plist"));
    ASSERT_NE(loginRow, nullptr);
    ASSERT_NE(helperRow, nullptr);
    EXPECT_LT(loginRow->mapToScene({0, 0}).y(), helperRow->mapToScene({0, 0}).y());
    click(loginRow);
    click(helperRow);
    // The list holds kind and path in click order, so it proves both which callback ran and for
    // which row.
    EXPECT_EQ(window->property("toggled").toStringList(),
              QStringList({"login /Applications/Sync.app", "helper /Library/LaunchAgents/com.sync.agent.plist"}));
    EXPECT_TRUE(test::findVisualItem(card, QStringLiteral("cardSurface"))->isVisible());
    EXPECT_FALSE(test::findVisualItem(card, QStringLiteral("unlinkedPanel"))->isVisible());

    QQuickItem* unlinked = item("unlinkedCard");
    ASSERT_NE(unlinked, nullptr);
    EXPECT_EQ(test::findVisualItem(unlinked, QStringLiteral("cardIcon"))->property("fallbackSystemImage").toString(),
              QStringLiteral("questionmark"));
    QQuickItem* note = test::findVisualItem(unlinked, QStringLiteral("unlinkedNote"));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->property("text").toString(), QStringLiteral("no app found for these"));
    EXPECT_TRUE(test::findVisualItem(unlinked, QStringLiteral("unlinkedPanel"))->isVisible());
    EXPECT_FALSE(test::findVisualItem(unlinked, QStringLiteral("cardSurface"))->isVisible());
    // A helper listed but not removable here has no tick box, and clicking it ticks nothing.
    QQuickItem* listedOnly =
        test::findVisualItem(unlinked, QStringLiteral("cardRow-/Library/LaunchAgents/org.stray@2.plist"));
    ASSERT_NE(listedOnly, nullptr);
    // The tick box is still an item of the row, only hidden, so the check is on visibility and not
    // on existence.
    EXPECT_FALSE(test::findVisualItem(listedOnly, QStringLiteral("rowCheckbox"))->isVisible());
    EXPECT_TRUE(test::findVisualItem(unlinked, QStringLiteral("cardRow-/Library/LaunchDaemons/org.stray.plist"))
                    ->property("isRemovable")
                    .toBool());
    click(listedOnly);
    // Still the two entries from the earlier clicks; a third would mean this click got through.
    EXPECT_EQ(window->property("toggled").toStringList().size(), 2);

    // While the page removes, no row reacts.
    window->setProperty("disabled", true);
    // This same row toggled when clicked earlier, so an unchanged count now comes from the
    // disabled property.
    click(loginRow);
    EXPECT_EQ(window->property("toggled").toStringList().size(), 2);
}

// The page itself, loaded offscreen over the two view models in each state.
class StartupItemsViewTest : public test::QmlPageTest {
protected:
    // The page gets plain pointers and the tools keep ownership, so the view models have to be
    // alive while the page is used. This fixture installs no manual animation clock; with motion
    // reduced by default, most checks need not wait for animations in real time.
    void loadOver(StartupTools& tools, bool reduceMotion = true)
    {
        loadPage(QStringLiteral("StartupPage.qml"),
                 {{QStringLiteral("loginItems"), QVariant::fromValue(tools.login.get())},
                  {QStringLiteral("backgroundItems"), QVariant::fromValue(tools.background.get())}},
                 reduceMotion);
    }
    // The item once it is on screen.
    QQuickItem* shown(const char* name)
    {
        // Looked up again on each poll, since the page may create the item only after a state
        // change. The captured pointer keeps the last poll's answer.
        QQuickItem* found = nullptr;
        (void)waitUntil([&] { return (found = item(name)) != nullptr && found->isVisible(); });
        return found;
    }
    void click(QQuickItem* target)
    {
        const QPointF middle = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, middle.toPoint());
    }
    static QList<BackgroundItemRecord> someHelpers()
    {
        // One helper of the app Sync and one of no app, so the results hold an app card as well as
        // the unlinked card.
        return {startupHelper("com.sync.agent", "Sync"), startupHelper("org.stray.agent")};
    }
};

TEST_F(StartupItemsViewTest, EveryScreenLoadsWithoutWarnings)
{
    struct Screen {
        const char* label;
        // Brings the tools into the state before the page is loaded. It returns void, which the
        // ASSERT macros in these lambdas require; the loop below then checks whether one of them
        // failed.
        std::function<void(StartupTools&)> reach;
        const char* shown;
    };
    const Screen screens[] = {
        {"start", [](StartupTools&) {}, "startupIdlePage"},
        {"scanning",
         [](StartupTools& t) {
             // The scan is held at the gate, so the page is loaded while it still runs. The test
             // itself never opens the gate: the destructor of StartupTools does, which lets the
             // worker finish.
             t.loginScanner->next = [&t] {
                 t.reading.wait();
                 return QList<LoginItemRecord>{};
             };
             (void)t.login->scan();
         },
         "startupScanningHero"},
        {"failed",
         [](StartupTools& t) {
             t.loginScanner->next = []() -> QList<LoginItemRecord> { throw std::runtime_error("unreadable"); };
             (void)t.login->scan();
             // The scan has to be over before the page loads, or the page could still show it as
             // running.
             ASSERT_TRUE(waitUntil([&] { return !t.busy(); }));
         },
         "startupFailed"},
        {"results", [](StartupTools& t) { ASSERT_TRUE(t.read({startupLoginItem("Sync")}, someHelpers())); },
         "startupCards"},
        {"nothing", [](StartupTools& t) { ASSERT_TRUE(t.read({}, {})); }, "startupAllClear"},
        {"removing",
         [](StartupTools& t) {
             // The lists are read with plain results first, since there must be an item to select
             // before a removal can be held at its gate.
             ASSERT_TRUE(t.read({startupLoginItem("Sync")}, someHelpers()));
             t.loginRemover->next = [&t](const QList<QUrl>& urls) {
                 t.removing.wait();
                 return urls;
             };
             // A freshly built record will do: selection goes by id, and the same name gives the
             // same id.
             t.login->toggleSelection(startupLoginItem("Sync"));
             (void)t.login->removeSelected();
         },
         "removingProgress"},
        {"result",
         [](StartupTools& t) {
             ASSERT_TRUE(t.read({startupLoginItem("Sync")}, someHelpers()));
             t.login->toggleSelection(startupLoginItem("Sync"));
             (void)t.login->removeSelected();
             ASSERT_TRUE(waitUntil([&] { return !t.busy(); }));
         },
         "startupResultCard"},
    };
    // Seven screens in two motion settings make 14 loads, each over fresh tools so that no state
    // carries over.
    for (bool reduced : {true, false}) {
        for (const Screen& screen : screens) {
            SCOPED_TRACE(std::string(screen.label) + (reduced ? " reduced" : " motion"));
            StartupTools tools;
            screen.reach(tools);
            if (HasFatalFailure())
                return;
            loadOver(tools, reduced);
            if (HasFatalFailure())
                return;
            EXPECT_NE(shown(screen.shown), nullptr);
            // Grabbing renders the page, so warnings raised while drawing are gathered before the
            // check below. The saved picture is for looking at; nothing here compares it.
            const QImage image = window->grabWindow();
            image.save(QDir::temp().filePath(
                QStringLiteral("corvane-startup-page-%1-%2.png")
                    .arg(QLatin1String(screen.label), reduced ? QStringLiteral("reduced") : QStringLiteral("motion"))));
            EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
            // The engine goes before tools does at the end of this round, so its bindings do not
            // outlive the view models they read.
            engine.reset();
        }
    }
}

TEST_F(StartupItemsViewTest, NothingFoundShowsTheTitleAloneOverTheAllClearPanel)
{
    StartupTools tools;
    ASSERT_TRUE(tools.read({}, {}));
    loadOver(tools);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(shown("startupAllClear"), nullptr);
    const QStringList texts = test::visibleTexts(window->contentItem());
    EXPECT_TRUE(texts.contains(QStringLiteral("Startup Items")));
    // Accepts the words as a text of their own or as part of a longer one.
    EXPECT_TRUE(texts.contains(QStringLiteral("Nothing extra")) || texts.join(' ').contains("Nothing extra"));
    // The parts for results stay in the page and are hidden, so the checks are on visibility and
    // not on existence.
    EXPECT_FALSE(item("startupHeadline")->isVisible());
    EXPECT_FALSE(item("startupSummary")->isVisible());
    EXPECT_FALSE(item("startupPills")->isVisible());
    EXPECT_FALSE(item("startupReadError")->isVisible());
    EXPECT_FALSE(item("startupBar")->isVisible());
}

TEST_F(StartupItemsViewTest, TickingAsksToConfirmThenTheResultCardClosesOnEscape)
{
    StartupTools tools;
    ASSERT_TRUE(tools.read({startupLoginItem("Sync")}, someHelpers()));
    loadOver(tools);
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* action = shown("barAction");
    ASSERT_NE(action, nullptr);
    // With nothing ticked the button keeps its place, but is disabled and dimmed.
    EXPECT_FALSE(action->isEnabled());
    EXPECT_DOUBLE_EQ(action->opacity(), 0.45);

    QQuickItem* row = shown("cardRow-/Applications/Sync.app");
    ASSERT_NE(row, nullptr);
    click(row);
    EXPECT_EQ(tools.login->selectedRecordIDs(), QSet<QString>{startupLoginItem("Sync").id()});
    EXPECT_EQ(item("selectedText")->property("text").toString(), QStringLiteral("1 selected"));
    EXPECT_EQ(action->property("text").toString(), QStringLiteral("Remove 1 from startup"));
    EXPECT_TRUE(action->isEnabled());

    click(action);
    QObject* alert = window->findChild<QObject*>(QStringLiteral("removalAlert"));
    ASSERT_NE(alert, nullptr);
    // Waits until the alert has finished opening, so that the close below acts on an open alert.
    ASSERT_TRUE(waitUntil([&] { return alert->property("opened").toBool(); }));
    EXPECT_EQ(alert->property("title").toString(), QStringLiteral("Remove 1 item from startup?"));
    EXPECT_EQ(alert->property("message").toString(),
              QStringLiteral("1 app will stop opening at login. No apps are deleted."));
    // Stands in for pressing the alert's own button: first the confirmation that starts the
    // removal, then the close.
    QMetaObject::invokeMethod(alert, "confirmed");
    QMetaObject::invokeMethod(alert, "close");

    QQuickItem* card = shown("startupResultCard");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(item("resultText")->property("text").toString(),
              QStringLiteral("Removed 1 item from startup. No apps were deleted."));
    auto* page = qvariant_cast<StartupItemsPageModel*>(item("page")->property("page"));
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->confirmsRemoval());
    // The key is delivered within the call, so the result can be checked at once without waiting.
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(page->showsResult());
    // The default remover reports each URL it was given as removed, so the one login item is gone
    // from the model and its row from the page.
    EXPECT_EQ(tools.login->recordCount(), 0);
    EXPECT_EQ(item("cardRow-/Applications/Sync.app"), nullptr);
}

TEST_F(StartupItemsViewTest, TheResultsDoneTakesTheFocusSoTheKeysPressIt)
{
    // Each key gets new tools and a new page, since the pass before it has already removed the
    // item and closed the result.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
        SCOPED_TRACE(key);
        StartupTools tools;
        ASSERT_TRUE(tools.read({startupLoginItem("Sync")}, someHelpers()));
        loadOver(tools);
        ASSERT_FALSE(HasFatalFailure());
        click(shown("cardRow-/Applications/Sync.app"));
        click(shown("barAction"));
        QObject* alert = window->findChild<QObject*>(QStringLiteral("removalAlert"));
        ASSERT_NE(alert, nullptr);
        ASSERT_TRUE(waitUntil([&] { return alert->property("opened").toBool(); }));
        QMetaObject::invokeMethod(alert, "confirmed");
        QMetaObject::invokeMethod(alert, "close");
        ASSERT_NE(shown("startupResultCard"), nullptr);
        auto* page = qvariant_cast<StartupItemsPageModel*>(item("page")->property("page"));
        ASSERT_NE(page, nullptr);
        // A key press goes to the item with focus, so the test waits until Done has it; sent
        // earlier, the key could land elsewhere on the page.
        ASSERT_TRUE(waitUntil([&] { return item("resultDone")->hasActiveFocus(); }));

        QTest::keyClick(window, key);
        EXPECT_FALSE(page->showsResult());
    }
}

TEST_F(StartupItemsViewTest, AfterAFailedRemovalScrolledCardsDrawNothingOverTheHeader)
{
    StartupTools tools;
    QList<LoginItemRecord> logins;
    QList<BackgroundItemRecord> helpers;
    for (int n = 0; n < 24; ++n) {
        // The row looked up below and the failing remover's error both use the name Sync, so the
        // first app carries it. The rest are App1 to App23, each with a login item and a helper of
        // the same app.
        const QString name = n == 0 ? QStringLiteral("Sync") : QStringLiteral("App%1").arg(n);
        logins << startupLoginItem(name);
        helpers << startupHelper(QStringLiteral("com.%1.agent").arg(name.toLower()), name);
    }
    ASSERT_TRUE(tools.read(logins, helpers));
    loadOver(tools);
    ASSERT_FALSE(HasFatalFailure());
    // The page area of the smallest window.
    window->resize(988, 705);
    auto* cards = qobject_cast<QQuickItem*>(shown("startupCards"));
    ASSERT_NE(cards, nullptr);
    const double overflow = cards->property("contentHeight").toDouble() - cards->height();
    // A grid that fits could not scroll, and the pixel checks would then pass without testing
    // anything.
    ASSERT_GT(overflow, 100) << "the cards go on below the page";
    EXPECT_EQ(pixelsDrawnOutsideWhileScrolling(cards, 23), 0) << "before the removal";
    // Scrolled halfway before the removal, so the error line appears while cards are cut at the
    // top edge of the grid.
    cards->setProperty("contentY", overflow / 2);

    // The exception is thrown on a worker thread and ends up as the page's error line.
    tools.loginRemover->next = [](const QList<QUrl>&) -> QList<QUrl> {
        throw LoginItemError::removalFailed(QStringLiteral("Sync"), 1);
    };
    QQuickItem* row = shown("cardRow-/Applications/Sync.app");
    ASSERT_NE(row, nullptr);
    auto* page = qvariant_cast<StartupItemsPageModel*>(item("page")->property("page"));
    ASSERT_NE(page, nullptr);
    // Goes through the page model and not through clicks, so it does not matter where the scroll
    // has put the row.
    page->toggleLogin(logins.first().id());
    page->confirmRemoval();
    // Both conditions are needed: the removal may be over before the page has shown its error
    // line.
    ASSERT_TRUE(waitUntil([&] { return !tools.busy() && item("startupReadError")->isVisible(); }));
    QCoreApplication::processEvents();
    EXPECT_FALSE(item("startupReadError")->property("text").toString().isEmpty());
    // The cards move down under the error line and stay inside their scroll, at any place in it.
    EXPECT_EQ(pixelsDrawnOutsideWhileScrolling(cards, 23), 0);
    window->grabWindow().save(QDir::temp().filePath(QStringLiteral("corvane-startup-failed-removal.png")));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

// The card grid scrolls in a layer of its own; it shows the page behind its cards, at the
// default and the smallest window, scrolled or not and after a resize, and cuts them clear of
// the summary above it.
TEST_F(StartupItemsViewTest, TheCardGridShowsThePageBehindItsCardsAtEverySize)
{
    StartupTools tools;
    QList<LoginItemRecord> logins;
    QList<BackgroundItemRecord> helpers;
    for (int n = 0; n < 24; ++n) {
        const QString name = QStringLiteral("App%1").arg(n);
        logins << startupLoginItem(name);
        helpers << startupHelper(QStringLiteral("com.%1.agent").arg(name.toLower()), name);
    }
    ASSERT_TRUE(tools.read(logins, helpers));
    loadOver(tools);
    ASSERT_FALSE(HasFatalFailure());
    auto* cards = qobject_cast<QQuickItem*>(shown("startupCards"));
    ASSERT_NE(cards, nullptr);
    // The page area of the default window and of the smallest.
    for (const QSize size : {QSize(988, 757), QSize(988, 705), QSize(988, 757)}) {
        // The last size repeats the first, so the grid is checked after growing as well as after
        // shrinking.
        window->resize(size);
        QCoreApplication::processEvents();
        for (const qreal share : {0.0, 0.5, 1.0}) {
            // Worked out anew each time, because the grid's height can change with the window.
            // With a content height of 1500 in a grid 500 high the overflow is 1000, so the shares
            // give 0, 500 and 1000. The lower bound of 0 keeps a grid that fits from getting a
            // negative position.
            const qreal overflow = std::max(0.0, cards->property("contentHeight").toReal() - cards->height());
            cards->setProperty("contentY", overflow * share);
            QCoreApplication::processEvents();
            EXPECT_EQ(blackPixelsOnScreen(cards), 0) << size.width() << " x " << size.height() << " at " << share;
            // Scrolled cards are cut clear of the summary, however many lines it takes.
            QQuickItem* summary = item("startupSummary");
            ASSERT_NE(summary, nullptr);
            // Scene coordinates make the two items comparable. If the summary ends at 200, the
            // cards may begin at 208 or further down.
            EXPECT_GE(cards->mapToScene(QPointF(0, 0)).y(), summary->mapToScene(QPointF(0, summary->height())).y() + 8)
                << size.width() << " x " << size.height();
        }
    }
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

// More cards than fit, walked at the default window and the smallest, the second time after a
// resize of the window the first walk scrolled.
TEST_F(StartupItemsViewTest, PageWalkALongGridOfCardsAtBothWindowSizes)
{
    StartupTools tools;
    QList<LoginItemRecord> logins;
    QList<BackgroundItemRecord> helpers;
    for (int n = 0; n < 12; ++n) {
        const QString name = QStringLiteral("App%1").arg(n);
        logins << startupLoginItem(name);
        helpers << startupHelper(QStringLiteral("com.%1.agent").arg(name.toLower()), name);
    }
    ASSERT_TRUE(tools.read(logins, helpers));
    loadOver(tools);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(shown("startupCards"), nullptr);
    QStringList faults;
    for (const QSize size : test::PageWalk::windowSizes()) {
        // The page is loaded without the rest of the window around it, so the window size is first
        // turned into the area the page gets.
        window->resize(test::PageWalk::pageArea(size));
        QCoreApplication::processEvents();
        test::PageWalk walk(*window, window->contentItem());
        walk.keepMenuCornerFree();
        // Faults from the sizes are gathered and checked once at the end, so a fault at one size
        // does not hide those at the next. The label carries the size to tell them apart.
        faults << walk.faults(QStringLiteral("startup-cards-%1x%2").arg(size.width()).arg(size.height()));
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

// The card of helpers that belong to no app in the first row, walked at both window sizes: its
// note over the card's top edge is seen whole, inside the card's sides, over none of its texts.
TEST_F(StartupItemsViewTest, PageWalkTheNoteOfTheCardOfNoAppAtBothWindowSizes)
{
    StartupTools tools;
    // Notes has a login item, Sync has a helper, and the last helper has no app, which brings up
    // the card with the note.
    ASSERT_TRUE(tools.read({startupLoginItem(QStringLiteral("Notes"))},
                           {startupHelper(QStringLiteral("com.sync.agent"), QStringLiteral("Sync")),
                            startupHelper(QStringLiteral("org.stray.agent"))}));
    loadOver(tools);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(shown("unlinkedNote"), nullptr);
    QStringList faults;
    for (const QSize size : test::PageWalk::windowSizes()) {
        window->resize(test::PageWalk::pageArea(size));
        QCoreApplication::processEvents();
        test::PageWalk walk(*window, window->contentItem());
        walk.keepMenuCornerFree();
        faults << walk.faults(QStringLiteral("startup-no-app-%1x%2").arg(size.width()).arg(size.height()));
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

// The result of a removal that took many login items with long names off startup while the
// helper failed on one of its helpers, walked at both window sizes: the card over the page and
// the failure line under it whole, Tab held on the card.
TEST_F(StartupItemsViewTest, PageWalkTheResultOfARemovalWithAFailedHelperAtBothWindowSizes)
{
    QStringList faults;
    for (const QSize size : test::PageWalk::windowSizes()) {
        // Fresh tools for each size, since the removal below takes items out of the lists.
        StartupTools tools;
        QList<LoginItemRecord> logins;
        QList<BackgroundItemRecord> helpers;
        for (int n = 0; n < 14; ++n) {
            const QString name = QStringLiteral("Northwind Cloud Backup and Sync Assistant %1").arg(n);
            logins << startupLoginItem(name);
            helpers << startupHelper(QStringLiteral("com.northwind.cloud-backup-and-sync.agent%1").arg(n), name);
        }
        ASSERT_TRUE(tools.read(logins, helpers));
        // The helper removal fails while the login remover keeps its default and succeeds, so the
        // page has a result and an error to show together. The error carries the first token it
        // was given along with the message.
        tools.helperRemover->next = [](const QStringList& tokens) -> QStringList {
            throw MaintenanceExecutionError::backgroundItemRemovalFailed(
                QStringLiteral("The background item com.northwind.cloud-backup-and-sync.agent3 could not be removed: "
                               "Operation not permitted."),
                {tokens.first()});
        };
        loadOver(tools);
        ASSERT_FALSE(HasFatalFailure());
        // Resized before the removal, so the result card first appears at the size being walked.
        window->resize(test::PageWalk::pageArea(size));
        ASSERT_NE(shown("startupCards"), nullptr);
        auto* page = qvariant_cast<StartupItemsPageModel*>(item("page")->property("page"));
        ASSERT_NE(page, nullptr);
        // Nine login items and helpers 0 to 3 get ticked; the message above names agent3, the last
        // of these four.
        for (int n = 0; n < 9; ++n)
            page->toggleLogin(logins[n].id());
        for (int n = 0; n < 4; ++n)
            page->toggleHelper(helpers[n].id());
        page->confirmRemoval();
        // The two removals run in separate view models, so the page is judged only once neither is
        // busy and the result is up.
        ASSERT_TRUE(waitUntil([&] { return !tools.busy() && page->showsResult(); }));
        ASSERT_NE(shown("startupResultCard"), nullptr);
        // The failure line must be there along with the card, or the walk would judge a simpler
        // page than the one meant.
        ASSERT_TRUE(item("startupReadError")->isVisible());
        QCoreApplication::processEvents();
        test::PageWalk walk(*window, window->contentItem());
        walk.keepMenuCornerFree();
        faults << walk.faults(QStringLiteral("startup-result-%1x%2").arg(size.width()).arg(size.height()));
        // This round's engine goes before its tools do, and the next size starts with a new page.
        engine.reset();
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(StartupItemsViewTest, ARowsPathTooltipNeverShowsOverTheResult)
{
    StartupTools tools;
    ASSERT_TRUE(tools.read({startupLoginItem("Sync")}, someHelpers()));
    loadOver(tools);
    ASSERT_FALSE(HasFatalFailure());
    // This is the helper without an app, which the removal of Sync leaves in place, so the tooltip
    // cannot vanish merely because its row did.
    QQuickItem* row = shown("cardRow-/Users/me/Library/LaunchAgents/org.stray.agent.plist");
    ASSERT_NE(row, nullptr);
    const auto tooltipShown = [&] {
        // ToolTip.visible is an attached property whose name is resolved through the row's QML
        // context, hence the last argument. It is read anew on each call, so the lambda serves
        // both the wait and the later check.
        return QQmlProperty::read(row, QStringLiteral("ToolTip.visible"), qmlContext(row)).toBool();
    };
    // The pointer rests on the row until its path shows.
    QTest::mouseMove(window, row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint());
    // The path has to be seen first; otherwise its absence later would prove nothing.
    ASSERT_TRUE(waitUntil(tooltipShown));

    // A removal ends with the pointer still there: the result lies over the card, and the path goes.
    tools.login->toggleSelection(startupLoginItem("Sync"));
    (void)tools.login->removeSelected();
    ASSERT_NE(shown("startupResultCard"), nullptr);
    EXPECT_FALSE(tooltipShown());
    auto* page = qvariant_cast<StartupItemsPageModel*>(item("page")->property("page"));
    ASSERT_NE(page, nullptr);
    page->dismissResult();
    // The layer may take a moment to go, so its hiding is waited for, and the warnings are read
    // after that.
    ASSERT_TRUE(waitUntil([&] { return !item("startupResultLayer")->isVisible(); }));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(StartupItemsViewTest, ATickedHelperSwapsTheBarForTheHelpersSentenceAndButton)
{
    StartupTools tools;
    // Set on the shared manager before the scan and the load, so the page meets an unregistered
    // helper from the start.
    tools.manager->setStatus(MaintenanceHelperStatus::notRegistered);
    ASSERT_TRUE(tools.read({startupLoginItem("Sync")}, someHelpers()));
    loadOver(tools);
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* row = shown("cardRow-/Users/me/Library/LaunchAgents/org.stray.agent.plist");
    ASSERT_NE(row, nullptr);
    click(row);
    // The ticked item is a background helper, and with Corvane's own helper not registered the bar
    // asks for approval instead of offering removal.
    EXPECT_EQ(item("barFirstLine")->property("text").toString(),
              QStringLiteral("Removing background helpers needs Corvane\u2019s helper. You approve it once."));
    QQuickItem* action = item("barAction");
    EXPECT_EQ(action->property("text").toString(), QStringLiteral("Allow helper"));
    // The same bar button leads to a different alert here: helperAlert in place of removalAlert.
    click(action);
    QObject* alert = window->findChild<QObject*>(QStringLiteral("helperAlert"));
    ASSERT_NE(alert, nullptr);
    ASSERT_TRUE(waitUntil([&] { return alert->property("opened").toBool(); }));
    EXPECT_EQ(alert->property("title").toString(), QStringLiteral("Allow Corvane\u2019s helper?"));
    QMetaObject::invokeMethod(alert, "close");
    // Waits for visible to turn false, the point at which the alert is off the screen, before the
    // page's state is read.
    ASSERT_TRUE(waitUntil([&] { return !alert->property("visible").toBool(); }));
    auto* page = qvariant_cast<StartupItemsPageModel*>(item("page")->property("page"));
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->confirmsHelperEnable());
    // Closing the alert without confirming it must not register the helper.
    EXPECT_EQ(tools.manager->registrations(), 0);

    // A second click unticks the row. With nothing ticked the bar returns to its general sentence,
    // although the helper is still not registered.
    click(row);
    EXPECT_EQ(item("barFirstLine")->property("text").toString(),
              QStringLiteral("Removing something stops it starting. The app stays installed."));
}

} // namespace
} // namespace corvane
