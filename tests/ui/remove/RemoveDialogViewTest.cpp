/*
 * Shows the removal dialog in a real Qt Quick window and checks what it draws, where focus goes
 * and what it reports back. A test passes a content description to present(), which hands it to
 * the one presentation object and puts the dialog's quitter on manual time. load() then builds a
 * QML engine around that presentation and returns once the card is fully opaque, so a dialog has
 * to be presented first. After that the tests find items by object name, send clicks and keys, and
 * compare pageLog, the presentation's state and the captured QML warnings with what they expect.
 * The presentation, the log and the theme outlive each engine, so tests that run a table of cases
 * drop the engine and null the window between cases.
 */
#include "FakeRunningApplication.h"
#include "platform/foundation/UserDefaults.h"
#include "support/TemporaryDirectory.h"
#include "ui/DrawnTextSize.h"
#include "ui/SpringAnimationParameters.h"
#include "ui/quick/LFTheme.h"
#include "ui/remove/LFRemoveDialog.h"
#include "ui/remove/LFRemovePresentation.h"

#include <QDir>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <QtQml/qqmlextensionplugin.h>

#include "support/QmlWarningCapture.h"
#include "support/QuickItemSearch.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

// A statically linked QML plugin is registered only if something in the program refers to it.
// Without these two lines the linker may drop the plugins, and the engine could not resolve their
// modules.
Q_IMPORT_QML_PLUGIN(Corvane_UIPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_UI_RemovePlugin)

using namespace corvane;
using test::fakeInstance;
using test::heldApp;

namespace {

// The simplest content: no summary rows and no held apps, so the dialog shows plainBody and
// confirming has no quit step to go through. Tests that need a variation change a copy.
LFRemoveDialog::Content viewBaseContent()
{
    LFRemoveDialog::Content content;
    content.title = QStringLiteral("Clean 3 files");
    content.detail = QStringLiteral("From Downloads");
    content.bytes = 48'300'000;
    content.trashDetail = QStringLiteral("Put back any time from the Trash.");
    content.illustration = LFRemoveIllustration::files({"pdf", "zip", "png", "mov"});
    return content;
}

// Adds summary rows, a choice and held apps to the base content, which makes the dialog show
// summaryBody.
LFRemoveDialog::Content summaryContent()
{
    LFRemoveDialog::Content content = viewBaseContent();
    content.title = QStringLiteral("Clean System Junk");
    content.detail = QStringLiteral("Caches, logs and simulators");
    // The two rows cover both ways to state an amount: Caches has a byte count and no text,
    // Simulators has no byte count and the text "3 devices" instead.
    content.summary = {{QStringLiteral("Caches"), QStringLiteral("Rebuilt by each app"), 30'000'000, std::nullopt},
                       {QStringLiteral("Simulators"), QStringLiteral("Removed by their own tool"), std::nullopt,
                        QStringLiteral("3 devices")}};
    // The choice covers the Caches row alone, so its bytes equal that row's 30,000,000 and not the
    // 48,300,000 total.
    content.choiceLabel = QStringLiteral("Caches");
    content.choiceBytes = 30'000'000;
    // The first app starts unticked and carries a note, the second starts ticked. Keep this order:
    // ClicksAndKeysReachTheDialog replaces index 1, and several expectations rest on the notes app
    // being the only ticked one.
    content.heldApps = {
        heldApp(QStringLiteral("dev.warp.Warp-Stable"), 2'000'000, false, {fakeInstance(QStringLiteral("Warp"), false)},
                LFHeldApp::untickedNote(QStringLiteral("dev.warp.Warp-Stable"))),
        heldApp(QStringLiteral("com.example.notes"), 800'000, true, {fakeInstance(QStringLiteral("Notes"), false)}),
    };
    return content;
}

// The members are public because the case tables' lambdas reach them through a
// RemoveDialogViewTest reference. Each TEST_F body belongs to a derived class, and C++ refuses it
// protected members through a reference to the base.
class RemoveDialogViewTest : public ::testing::Test {
public:
    test::QmlWarningCapture warnings_;

    void SetUp() override
    {
        warnings_.clear();
        // The theme becomes the shared one before any test loads QML, so the first bindings
        // already see it.
        LFTheme::setSharedInstance(&theme);
    }

    void TearDown() override
    {
        // The engine goes first, since its items are bound to the presentation and may still read
        // the theme. The shared pointer is cleared next, because the theme is destroyed with the
        // fixture right after this.
        engine.reset();
        LFTheme::setSharedInstance(nullptr);
    }

    // Presents the content with answers that write to pageLog, one line per call, such as "confirm
    // moveToTrash". Tests can then compare the whole list, which catches a missing, doubled or
    // wrong answer alike.
    LFRemoveDialog* present(LFRemoveDialog::Content content, bool withQuitStep = true)
    {
        LFRemovePresentation::PageAnswers answers;
        answers.onConfirm = [this](LFRemovalMethod method) {
            pageLog << QStringLiteral("confirm ") + toString(method);
        };
        // With this answer set, confirming while an app is ticked ends in a "confirmQuitting"
        // line, whereas skipping the apps still gives a plain "confirm" line.
        if (withQuitStep) {
            answers.onConfirmQuitting = [this](LFRemovalMethod method, const LFQuitOutcome&) {
                pageLog << QStringLiteral("confirmQuitting ") + toString(method);
            };
        }
        LFRemoveDialog* dialog = presentation.present(std::move(content), answers);
        // The quitter is reached through the dialog, so this is repeated for each one presented.
        // It has to happen before confirm() starts a quit run, or the polls would not be under the
        // test's control.
        time.install(dialog->quitter());
        // Giving up a quit run reopens apps that were closed. The empty reopener keeps a test from
        // launching anything; a test that counts reopenings sets its own afterwards.
        dialog->quitter().setReopener([](const QList<QUrl>&) {});
        return dialog;
    }

    // Builds a fresh engine and window for the current presentation. A fatal assertion in here
    // ends only this method, so a caller that must stop with it wraps the call in
    // ASSERT_NO_FATAL_FAILURE.
    void load()
    {
        engine = std::make_unique<QQmlApplicationEngine>();
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        // Watching starts before the load so that warnings raised while the page is being created
        // are caught too.
        warnings_.watch(*engine);
        // Initial properties are applied while the root object is created, so they must be set
        // before load().
        engine->setInitialProperties({{"presentation", QVariant::fromValue<QObject*>(&presentation)}});
        engine->load(QUrl::fromLocalFile(QStringLiteral(CORVANE_UI_TEST_DIR "/RemoveDialogPage.qml")));
        ASSERT_EQ(engine->rootObjects().size(), 1) << warnings_.text();
        window = qobject_cast<QQuickWindow*>(engine->rootObjects().first());
        ASSERT_NE(window, nullptr);
        // Clicks, focus and grabbed pictures all need a window that is really on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        // Let the card finish coming in before anything is clicked or drawn.
        QQuickItem* card = item("removeDialog");
        ASSERT_NE(card, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return card->opacity() == 1.0; }, 3000)) << card->opacity();
    }

    // Walks the visual tree: items made by a Repeater are not the QObject children of anything.

    QQuickItem* item(const char* name) const
    {
        return test::findVisualItem(window->contentItem(), QString::fromLatin1(name));
    }

    // Sends the click to the window at the item's centre, not to the item itself. Whatever lies on
    // top at that point gets it, so a covered control fails the test as it would fail a user.
    void click(QQuickItem* target)
    {
        ASSERT_NE(target, nullptr);
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
        QCoreApplication::processEvents();
    }

    // Switches the appearance through the same defaults the theme was built on, lets the pending
    // events run so that bindings catch up, then draws the window into an image.
    QImage render(const QString& appearance)
    {
        defaults.setValue("appearance", appearance);
        QCoreApplication::processEvents();
        return window->grabWindow();
    }

    // The order of the next three matters: the defaults file lives in this directory and the theme
    // reads those defaults. They are built top to bottom and destroyed in reverse.
    test::TemporaryDirectory dir;
    // A file in the temporary directory keeps the test away from the user's own settings.
    UserDefaults defaults{dir.filePath("defaults.plist")};
    LFTheme theme{defaults, nullptr};
    LFRemovePresentation presentation;
    test::ManualTime time;
    // Lasts for the whole test, so tests with several cases that check it clear it at the start of
    // each.
    QStringList pageLog;
    std::unique_ptr<QQmlApplicationEngine> engine;
    // Belongs to the engine as its root object. It dangles once the engine is reset, which is why
    // tests set it to null right after.
    QQuickWindow* window = nullptr;
};

} // namespace

TEST_F(RemoveDialogViewTest, DrawsEveryStateWithoutWarnings)
{
    // The after step runs between present() and load(), so the window opens with the dialog
    // already in the state under test.
    struct Case {
        const char* name;
        std::function<LFRemoveDialog::Content()> content;
        std::function<void(LFRemoveDialog&)> after;
        const char* visibleBody;
    };
    const Case cases[] = {
        {"plain", [] { return viewBaseContent(); }, [](auto&) {}, "plainBody"},
        {"delete-now",
         [] {
             LFRemoveDialog::Content content = viewBaseContent();
             // With no illustration there is no fanCard2, so the wait for the fan further down is
             // skipped for this case.
             content.illustration = LFRemoveIllustration::none();
             content.deleteNowDetail = QStringLiteral("Simulator data can't go to the Trash.");
             return content;
         },
         [](auto&) {}, "plainBody"},
        {"summary", [] { return summaryContent(); }, [](auto&) {}, "summaryBody"},
        {"summary-without-choice",
         [] {
             LFRemoveDialog::Content content = summaryContent();
             // Leaves the choice's label in place but takes away its size, a mix the summary has
             // to draw without warnings.
             content.choiceBytes.reset();
             return content;
         },
         [](auto&) {}, "summaryBody"},
        {"quitting", [] { return summaryContent(); }, [](auto& d) { d.confirm(); }, "quittingBody"},
    };
    for (const Case& c : cases) {
        LFRemoveDialog* dialog = present(c.content());
        c.after(*dialog);
        load();
        // The pointer was nulled after the previous case, so a load that failed before finding its
        // window stops the test here.
        ASSERT_NE(window, nullptr) << c.name;
        QQuickItem* body = item(c.visibleBody);
        ASSERT_NE(body, nullptr) << c.name;
        EXPECT_TRUE(body->isVisible()) << c.name;
        // A picture of files spreads into a fan once shown; the last card ends tilted outward.
        if (QQuickItem* lastCard = item("fanCard2")) {
            // Waiting for the exact end angle means the pictures are taken with the fan at rest,
            // not halfway through its spring.
            ASSERT_TRUE(QTest::qWaitFor([&] { return lastCard->rotation() == 11.0; }, 3000)) << lastCard->rotation();
        }
        for (const char* appearance : {"light", "dark"}) {
            const QImage image = render(QString::fromLatin1(appearance));
            ASSERT_FALSE(image.isNull()) << c.name;
            // Kept for a person to look at; the test never depends on it being written.
            image.save(QDir::temp().filePath(
                QStringLiteral("corvane-remove-%1-%2.png").arg(QLatin1String(c.name), QLatin1String(appearance))));
        }
        EXPECT_TRUE(warnings_.isEmpty()) << c.name << ": " << warnings_.text();
        engine.reset();
        window = nullptr;
    }
}

TEST_F(RemoveDialogViewTest, SmallPiecesFollowTheirInputs)
{
    present(viewBaseContent());
    load();
    struct Case {
        const char* name;
        // For five icons of 24 the sum is three widths, 72, less two overlaps of 6.72 each, which
        // gives 58.56. With no icons the row takes no width at all.
        double width;
    };
    // Icons overlap by 28 % of their size, and only the first three are drawn.
    const Case cases[] = {{"fiveIcons", 3 * 24 - 2 * 0.28 * 24}, {"noIcons", 0}};
    for (const Case& c : cases) {
        QQuickItem* icons = item(c.name);
        ASSERT_NE(icons, nullptr) << c.name;
        EXPECT_NEAR(icons->width(), c.width, 0.01) << c.name;
    }
    QQuickItem* tag = item("quitsTag");
    ASSERT_NE(tag, nullptr);
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(RemoveDialogViewTest, TheQuitListShowsWhatTheQuitterSees)
{
    LFRemoveDialog* dialog = present(summaryContent());
    // Confirming before the load starts the quit run at time zero, so the window opens on the quit
    // list and no poll has run yet.
    dialog->confirm();
    load();
    // Looks the entry up afresh on each call, so it holds no pointer to an item the list may have
    // rebuilt. A missing entry gives a readable text instead of a crash.
    const auto statusText = [this]() -> QString {
        QQuickItem* entry = item("quittingEntry_com.example.notes");
        QQuickItem* status = entry ? test::findVisualItem(entry, QStringLiteral("quittingStatus")) : nullptr;
        return status ? status->property("text").toString() : QStringLiteral("(no entry)");
    };
    EXPECT_EQ(statusText(), QStringLiteral("Quitting…"));
    // Eight polls of 0.25 s bring the run to 2 s.
    for (int poll = 0; poll < 8; ++poll)
        ASSERT_TRUE(time.runNext());
    // The notes app is still running after eight manual polls, and at 2 s the entry changes from
    // quitting to waiting for the user. No real waiting is involved.
    EXPECT_EQ(statusText(), QStringLiteral("Waiting for you to save…"));
    const QImage image = window->grabWindow();
    image.save(QDir::temp().filePath(QStringLiteral("corvane-remove-waiting-light.png")));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(RemoveDialogViewTest, ClicksAndKeysReachTheDialog)
{
    struct Case {
        const char* name;
        // Receives the fixture as well as the dialog, so one case can click items, send keys and
        // check the dialog's own state.
        std::function<void(RemoveDialogViewTest&, LFRemoveDialog&)> act;
        QStringList pageLog;
        bool stillPresented;
    };
    const Case cases[] = {
        {"confirm",
         [](auto& t, auto&) { t.click(t.item("summaryConfirmButton")); },
         {"confirmQuitting moveToTrash"},
         false},
        {"the switch link, then confirm",
         [](auto& t, auto& d) {
             QQuickItem* text = t.item("methodLineText");
             ASSERT_NE(text, nullptr);
             // Emits the signal directly, because where the link sits inside the text depends on
             // fonts and line breaks.
             QMetaObject::invokeMethod(text, "linkActivated", Q_ARG(QString, QStringLiteral("corvane-choice:switch")));
             // Any other address must be ignored. If this link switched the method as well, it
             // would be back at moveToTrash and the next check would fail.
             QMetaObject::invokeMethod(text, "linkActivated", Q_ARG(QString, QStringLiteral("https://example.com/")));
             EXPECT_EQ(d.effectiveMethod(), LFRemovalMethod::deletePermanently);
             t.click(t.item("summaryConfirmButton"));
         },
         {"confirmQuitting deletePermanently"},
         false},
        {"a quit row toggles its app",
         [](auto& t, auto& d) {
             // The notes app is the only ticked one, so a click on its row leaves the set of
             // ticked apps empty. It neither answers the page nor closes the dialog.
             t.click(t.item("quitRow_com.example.notes"));
             EXPECT_TRUE(d.tickedIDs().isEmpty());
         },
         {},
         true},
        {"skip all", [](auto& t, auto&) { t.click(t.item("skipAll")); }, {"confirm moveToTrash"}, false},
        {"a click on the dimmed page",
         [](auto& t, auto&) { QTest::mouseClick(t.window, Qt::LeftButton, {}, QPoint(20, 20)); },
         {},
         false},
        {"Escape", [](auto& t, auto&) { QTest::keyClick(t.window, Qt::Key_Escape); }, {}, false},
        {"Return",
         [](auto& t, auto&) { QTest::keyClick(t.window, Qt::Key_Return); },
         {"confirmQuitting moveToTrash"},
         false},
    };
    for (const Case& c : cases) {
        pageLog.clear();
        LFRemoveDialog::Content content = summaryContent();
        // The one ticked app is gone already, so Return goes through the quit step at once.
        auto gone = fakeInstance(QStringLiteral("Notes"), false);
        gone->terminated = true;
        content.heldApps[1] = heldApp(QStringLiteral("com.example.notes"), 800'000, true, {gone});
        LFRemoveDialog* dialog = present(content);
        load();
        c.act(*this, *dialog);
        // An empty expected list is a check too: clicking the dimmed page or pressing Escape
        // closes the dialog without any answer.
        EXPECT_EQ(pageLog, c.pageLog) << c.name;
        EXPECT_EQ(presentation.isPresented(), c.stillPresented) << c.name;
        // No click may pass through to the page, not even the one at (20, 20) that closes the
        // dialog.
        EXPECT_EQ(window->property("pageClicks").toInt(), 0) << c.name;
        EXPECT_TRUE(warnings_.isEmpty()) << c.name << ": " << warnings_.text();
        engine.reset();
        window = nullptr;
    }
}

// Tab takes the controls in the order they stand: the methods, then Cancel, then the action at
// the trailing edge; Shift+Tab takes them back. Each showing starts the walk afresh.
TEST_F(RemoveDialogViewTest, TabTakesTheMethodsThenCancelThenTheAction)
{
    present(viewBaseContent());
    ASSERT_NO_FATAL_FAILURE(load());
    // Qt Quick reports an active focus item only while its window is active, so the walk cannot
    // start before that.
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // Sends one Tab, or Shift+Tab, and returns the object name of the item that then has focus, or
    // "none".
    const auto tab = [&](Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(window, Qt::Key_Tab, modifiers);
        QCoreApplication::processEvents();
        return window->activeFocusItem() ? window->activeFocusItem()->objectName().toStdString() : "none";
    };
    const std::vector<std::string> order{"option_moveToTrash", "option_deletePermanently", "plainCancelButton",
                                         "plainConfirmButton"};
    std::vector<std::string> walked;
    for (std::size_t n = 0; n < order.size(); ++n)
        walked.push_back(tab());
    EXPECT_EQ(walked, order);
    // A fifth Tab landing on the first method shows that the ring has exactly these four stops.
    // Shift+Tab from there has to wrap to the last one.
    EXPECT_EQ(tab(), order.front()) << "round again";
    EXPECT_EQ(tab(Qt::ShiftModifier), order.back());
    EXPECT_EQ(tab(Qt::ShiftModifier), "plainCancelButton");
    // Cancel stands left of the action.
    EXPECT_LT(item("plainCancelButton")->mapToScene(QPointF(0, 0)).x(),
              item("plainConfirmButton")->mapToScene(QPointF(0, 0)).x());

    // Shown again after leaving with the action focused, it starts on the card: Space presses
    // nothing unseen, and the first Tab takes the first method again.
    ASSERT_EQ(tab(), "plainConfirmButton");
    QTest::keyClick(window, Qt::Key_Escape);
    ASSERT_FALSE(presentation.isPresented());
    present(viewBaseContent());
    // The engine and window are the same as before and only the dialog is presented anew, so this
    // shows that focus is reset on each showing and not just on the first load.
    ASSERT_TRUE(QTest::qWaitFor([&] { return item("removeDialog")->hasActiveFocus(); }));
    // Had focus stayed on the confirm button, Space would press it and leave a line in pageLog.
    QTest::keyClick(window, Qt::Key_Space);
    QCoreApplication::processEvents();
    EXPECT_TRUE(pageLog.isEmpty()) << pageLog.join(u',').toStdString();
    EXPECT_TRUE(presentation.isPresented());
    EXPECT_EQ(tab(), order.front());
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

// Once Tab is on a method, the arrow keys move the pick and the focus along the rows, as in a
// radio group, and stop at either end.
TEST_F(RemoveDialogViewTest, TheArrowKeysMoveThePickBetweenTheMethods)
{
    LFRemoveDialog* dialog = present(viewBaseContent());
    ASSERT_NO_FATAL_FAILURE(load());
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_Tab);
    ASSERT_EQ(window->activeFocusItem(), item("option_moveToTrash"));
    const LFRemovalMethod first = dialog->effectiveMethod();
    // The steps build on each other, each starting where the one before ended. The repeated Down
    // and the repeated Up check that the pick stays put at either end instead of wrapping.
    const struct {
        Qt::Key key;
        const char* focused;
        LFRemovalMethod picked;
    } steps[] = {
        {Qt::Key_Down, "option_deletePermanently", LFRemovalMethod::deletePermanently},
        {Qt::Key_Down, "option_deletePermanently", LFRemovalMethod::deletePermanently},
        {Qt::Key_Up, "option_moveToTrash", LFRemovalMethod::moveToTrash},
        {Qt::Key_Up, "option_moveToTrash", LFRemovalMethod::moveToTrash},
        {Qt::Key_Right, "option_deletePermanently", LFRemovalMethod::deletePermanently},
        {Qt::Key_Left, "option_moveToTrash", LFRemovalMethod::moveToTrash},
    };
    EXPECT_EQ(first, LFRemovalMethod::moveToTrash);
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.focused) + " after key " + std::to_string(step.key));
        QTest::keyClick(window, step.key);
        QCoreApplication::processEvents();
        EXPECT_EQ(window->activeFocusItem(), item(step.focused));
        EXPECT_EQ(dialog->effectiveMethod(), step.picked);
    }
    // Moving the pick must neither answer the page nor close the dialog.
    EXPECT_TRUE(pageLog.isEmpty()) << pageLog.join(u',').toStdString();
    EXPECT_TRUE(presentation.isPresented());
    // Return on a focused method confirms with it, as it does with nothing focused.
    QTest::keyClick(window, Qt::Key_Return);
    QCoreApplication::processEvents();
    // The last step went Left, so the pick is back on moveToTrash. The line says "confirm" because
    // this content holds no apps to quit.
    EXPECT_EQ(pageLog, QStringList{QStringLiteral("confirm moveToTrash")});
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(RemoveDialogViewTest, TabStaysOnTheDialogsControlsAndNeverReachesThePage)
{
    present(summaryContent());
    ASSERT_NO_FATAL_FAILURE(load());
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QQuickItem* card = item("removeDialog");
    // Climbs the visual parents from the focused item until it meets the dialog. With nothing
    // focused the loop does not run and the answer is false, so lost focus counts as a failure.
    const auto onCard = [&](QQuickItem* focused) {
        for (QQuickItem* at = focused; at; at = at->parentItem()) {
            if (at == card)
                return true;
        }
        return false;
    };
    QList<QQuickItem*> reached;
    // Walks forwards and then backwards, since focus could leak to the page in one direction only.
    for (const Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        for (int n = 0; n < 12; ++n) {
            QTest::keyClick(window, Qt::Key_Tab, modifiers);
            QCoreApplication::processEvents();
            QQuickItem* focused = window->activeFocusItem();
            EXPECT_TRUE(onCard(focused)) << (focused ? focused->objectName().toStdString() : "none");
            if (!reached.contains(focused))
                reached << focused;
        }
    }
    // Guards against a walk that passes merely because focus never moves off a single item.
    EXPECT_GE(reached.size(), 2) << "Tab moves among the dialog's controls";
    EXPECT_FALSE(reached.contains(item("pageButton")));
    EXPECT_EQ(window->property("pageClicks").toInt(), 0);
    EXPECT_TRUE(presentation.isPresented());
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

// The card keeps every click its controls do not take: the scrim behind it cancels, and while
// quitting it would also give up the quit step and reopen the apps already closed.
TEST_F(RemoveDialogViewTest, ClicksOnTheCardKeepItOpenAndOneScrimClickCancelsOnce)
{
    struct Case {
        const char* state;
        std::function<LFRemoveDialog::Content()> content;
        bool quitting;
        const char* cancel;
        // The tenth point: a part of the body that is not a control.
        std::function<QPointF(RemoveDialogViewTest&)> bodyPoint;
    };
    // The offset is added in the item's own coordinates, before the point is mapped to the scene.
    const auto centre = [](QQuickItem* item, QPointF offset = {}) {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2) + offset);
    };
    const Case cases[] = {
        {"plain", [] { return viewBaseContent(); }, false, "plainCancelButton",
         [](auto& t) { return t.item("plainCancelButton")->mapToScene(QPointF(20, -10)); }},
        {"summary", [] { return summaryContent(); }, false, "summaryCancelButton",
         [](auto& t) { return t.item("summaryBody")->mapToScene(QPointF(6, 16 + 14)); }},
        {"quitting", [] { return summaryContent(); }, true, "quittingCancel",
         [centre](auto& t) { return centre(t.item("quittingList")); }},
    };
    for (const Case& c : cases) {
        pageLog.clear();
        LFRemoveDialog* dialog = present(c.content());
        int reopens = 0;
        // Replaces the empty reopener from present() with one that counts. It is set before
        // confirm(), so the whole quit run uses it.
        dialog->quitter().setReopener([&reopens](const QList<QUrl>&) { ++reopens; });
        if (c.quitting)
            dialog->confirm();
        load();
        ASSERT_EQ(dialog->isQuitting(), c.quitting) << c.state;
        // Created after the load, so it counts only changes caused by the clicks below.
        QSignalSpy presented(&presentation, &LFRemovePresentation::presentedChanged);

        QQuickItem* card = item("removeCard");
        QQuickItem* heading = item("heading");
        QQuickItem* cancel = item(c.cancel);
        ASSERT_NE(card, nullptr) << c.state;
        ASSERT_NE(heading, nullptr) << c.state;
        ASSERT_NE(cancel, nullptr) << c.state;
        ASSERT_TRUE(cancel->isVisible()) << c.state;
        // The points are worked out once, before the first click, so later clicks do not depend on
        // items that an unexpected close might take away.
        const QList<QPointF> points = {
            card->mapToScene(QPointF(card->width() / 2, 10)), // top padding
            card->mapToScene(QPointF(10, card->height() / 2)), // left padding
            card->mapToScene(QPointF(card->width() - 10, card->height() / 2)), // right padding
            card->mapToScene(QPointF(card->width() / 2, card->height() - 8)), // bottom padding
            centre(heading),
            centre(item("headerLine")),
            heading->mapToScene(QPointF(heading->width() - 4, heading->height() / 2)), // beyond the heading's text
            cancel->mapToScene(QPointF(-24, cancel->height() / 2)), // beside Cancel
            cancel->mapToScene(QPointF(cancel->width() + 4, cancel->height() / 2)), // between the buttons
            c.bodyPoint(*this),
        };
        for (const QPointF& point : points) {
            QTest::mouseClick(window, Qt::LeftButton, {}, point.toPoint());
            QCoreApplication::processEvents();
        }
        EXPECT_TRUE(presentation.isPresented()) << c.state;
        // Checked along with isPresented() because a dialog that closed and came back would look
        // unchanged by its state alone.
        EXPECT_EQ(presented.count(), 0) << c.state;
        EXPECT_TRUE(pageLog.isEmpty()) << c.state << ": " << pageLog.join(", ").toStdString();
        EXPECT_EQ(dialog->isQuitting(), c.quitting) << c.state;
        EXPECT_EQ(reopens, 0) << c.state;
        EXPECT_EQ(window->property("pageClicks").toInt(), 0) << c.state;

        // The dimmed page around the card cancels, once.
        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(20, 20));
        QCoreApplication::processEvents();
        // The second click follows at once. It must not cancel again, so the spy still counts one
        // change, and it must not reach the page behind.
        QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(20, 20));
        QCoreApplication::processEvents();
        EXPECT_FALSE(presentation.isPresented()) << c.state;
        EXPECT_EQ(presented.count(), 1) << c.state;
        EXPECT_TRUE(pageLog.isEmpty()) << c.state;
        EXPECT_FALSE(dialog->isQuitting()) << c.state;
        // An upper bound because only the quitting case can have anything to reopen, and even
        // there one cancel may ask for it at most once.
        EXPECT_LE(reopens, 1) << c.state;
        EXPECT_EQ(window->property("pageClicks").toInt(), 0) << c.state;
        EXPECT_TRUE(warnings_.isEmpty()) << c.state << ": " << warnings_.text();
        engine.reset();
        window = nullptr;
    }
}

// Qt's font.pixelSize is a whole number, so a size such as 12.5 cannot simply be set through it.
// The test therefore compares the size the text is drawn at, not a font property.
TEST_F(RemoveDialogViewTest, HalfPointTypeIsDrawnAtItsSize)
{
    struct Case {
        const char* state;
        std::function<void(LFRemoveDialog&)> after;
        std::vector<std::pair<const char*, double>> texts;
    };
    const Case cases[] = {
        {"summary",
         [](auto&) {},
         {{"summaryRowSize", 12.5},
          {"quitRowsHeader", 11.5},
          {"quitRowNote", 11.5},
          {"quitRowSize", 12.5},
          {"quitsTagText", 10.5}}},
        {"quitting", [](auto& d) { d.confirm(); }, {{"quittingName", 13.5}}},
    };
    for (const Case& c : cases) {
        c.after(*present(summaryContent()));
        load();
        for (const auto& [name, size] : c.texts) {
            QQuickItem* text = item(name);
            ASSERT_NE(text, nullptr) << name;
            EXPECT_NEAR(test::drawnTextSize(text), size, 0.01) << c.state << " " << name;
        }
        engine.reset();
        window = nullptr;
    }

    // The option list, with a label for the part the choice is about.
    LFRemoveDialog::Content content = viewBaseContent();
    content.choiceLabel = QStringLiteral("Caches");
    present(content);
    load();
    // std::pair turns each string literal into a plain pointer, so both entries have the same type
    // and can share one list although the names differ in length.
    for (const auto& [name, size] : {std::pair{"optionTitle", 13.5}, std::pair{"choiceLabelLine", 12.5}}) {
        QQuickItem* text = item(name);
        ASSERT_NE(text, nullptr) << name;
        EXPECT_NEAR(test::drawnTextSize(text), size, 0.01) << name;
    }
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(RemoveDialogViewTest, WithNothingToPictureTheFanAreaStaysEmpty)
{
    struct Case {
        const char* name;
        LFRemoveIllustration illustration;
    };
    const Case cases[] = {{"no files", LFRemoveIllustration::files({})}, {"none", LFRemoveIllustration::none()}};
    for (const Case& c : cases) {
        LFRemoveDialog::Content content = viewBaseContent();
        content.illustration = c.illustration;
        present(content);
        load();
        QQuickItem* fan = item("removeFan");
        ASSERT_NE(fan, nullptr) << c.name;
        // The area keeps its full 220 by 96 even when empty, so the space for the picture is the
        // same with or without one.
        EXPECT_DOUBLE_EQ(fan->width(), 220) << c.name;
        EXPECT_DOUBLE_EQ(fan->height(), 96) << c.name;
        // The two kinds of picture are absent in different ways: file cards are not created at
        // all, while the app icon item exists and is hidden.
        EXPECT_EQ(item("fanCard0"), nullptr) << c.name;
        EXPECT_FALSE(item("fanAppIcon")->isVisible()) << c.name;
        EXPECT_TRUE(warnings_.isEmpty()) << c.name << ": " << warnings_.text();
        engine.reset();
        window = nullptr;
    }
}

TEST_F(RemoveDialogViewTest, AnAppWithNoIconToDrawShowsTheDrawnAppTile)
{
    // An empty directory with the .app ending stands for a bundle that exists but has no icon. The
    // second case names a path that is not created, so both routes to a missing icon are covered.
    ASSERT_TRUE(QDir().mkpath(dir.filePath(QStringLiteral("App 3.app"))));
    struct Case {
        const char* name;
        QString bundle;
    };
    const Case cases[] = {{"a bundle with no icon", dir.filePath(QStringLiteral("App 3.app"))},
                          {"a bundle gone since", dir.filePath(QStringLiteral("Gone.app"))}};
    for (const Case& c : cases) {
        LFRemoveDialog::Content content = viewBaseContent();
        content.illustration = LFRemoveIllustration::app(QUrl::fromLocalFile(c.bundle));
        present(content);
        load();
        QQuickItem* icon = item("fanAppIcon");
        ASSERT_NE(icon, nullptr) << c.name;
        EXPECT_TRUE(icon->isVisible()) << c.name;
        // Searched from the icon and not from the window, so a drawn tile elsewhere cannot satisfy
        // the check.
        QQuickItem* drawn = test::findVisualItem(icon, QStringLiteral("drawnIcon"));
        ASSERT_NE(drawn, nullptr) << c.name;
        EXPECT_TRUE(drawn->isVisible()) << c.name;
        EXPECT_TRUE(warnings_.isEmpty()) << c.name << ": " << warnings_.text();
        engine.reset();
        window = nullptr;
    }
}

TEST_F(RemoveDialogViewTest, FileCardsSpringOpenATenthOfASecondAfterShowing)
{
    present(viewBaseContent());
    load();
    QQuickItem* fan = item("removeFan");
    QQuickItem* card = item("fanCard2");
    ASSERT_NE(card, nullptr);
    // The interval is in milliseconds, so 100 is the tenth of a second in the test's name.
    EXPECT_EQ(fan->findChild<QObject*>(QStringLiteral("fanDelay"))->property("interval").toInt(), 100);
    // Opening the fan now rather than waiting for the delay; a behaviour makes its animation
    // on its first change.
    fan->setProperty("isFanned", true);
    // The expected values come from the same conversion function and not from copied numbers, so
    // the test checks which spring the cards use, not how it is converted.
    const QtSpringParameters expected = qtSpringParameters({0.55, 0.62});
    int springs = 0;
    // Behaviours are QObject children of the card, so the plain child list finds them, with other
    // children passed over by class name.
    for (QObject* child : card->children()) {
        if (!child->inherits("QQuickBehavior"))
            continue;
        // Across, down and turning: each on the same spring.
        QObject* animation = child->findChild<QObject*>();
        ASSERT_NE(animation, nullptr);
        EXPECT_TRUE(animation->inherits("QQuickSpringAnimation")) << animation->metaObject()->className();
        EXPECT_NEAR(animation->property("spring").toReal(), expected.spring, 1e-9);
        EXPECT_NEAR(animation->property("damping").toReal(), expected.damping, 1e-9);
        ++springs;
    }
    // Without this count the loop would pass on a card that has no behaviours at all.
    EXPECT_EQ(springs, 3);
}
