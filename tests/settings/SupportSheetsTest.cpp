/*
 * Opens the contact and bug report sheets from the support row and walks them through typing,
 * sending, failing, thanking and closing, by mouse and by keyboard. SupportSheetSources hands the
 * sheets their send, machine details, mail routes and clock, so the sources are installed before a
 * page loads and uninstalled after the views are gone. The test answers a send itself through
 * manualSend and moves the thank-you wait with sentClock; one test puts a real TLS server in their
 * place. The last two tests load the attachment and the failure line alone.
 */
#include "SettingsPageFixture.h"
#include "SupportSheetModel.h"
#include "SupportSheetSources.h"
#include "settings/support/SupportSendModel.h"
#include "settings/support/SupportSender.h"
#include "support/ManualMotionClock.h"
#include "support/ManualSupportSend.h"
#include "support/TestReportServer.h"
#include "support/TestTlsAuthority.h"
#include "support/WaitUntil.h"
#include "ui/Fuzzle.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QSignalSpy>
#include <QSslSocket>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace corvane {
namespace {

// With the keyboard's outline and Return for plain buttons, as every window of the application.
const char* const supportRowPage = R"(
import QtQuick
import Corvane.UI
import Corvane.Settings
Window {
    id: page
    required property QtObject defaults
    width: 620; height: 680; visible: true
    LFKeyboardFocus {}
    Column {
        x: 20; width: 580
        SupportSettingsRow { objectName: "supportRow"; defaults: page.defaults }
    }
}
)";

// The .invalid ending is reserved and never resolves, so no mail can reach anyone through this
// address.
const QString supportTestAddress = QStringLiteral("help@corvane.invalid");

// Fixed details, so the texts do not depend on the machine running the tests. The version and
// build show up again as "1.4 (88)" in the reports and the attachment line.
SupportMail::Details supportSheetsDetails()
{
    return SupportMail::Details::from(QStringLiteral("1.4"), QStringLiteral("88"),
                                      QStringLiteral("Debian GNU/Linux 12 (bookworm)"), QStringLiteral("Mac14,2"));
}

// The support row in a window, its sheets sending through a send the test finishes, waiting on a
// clock the test moves, and handing mail to a mail program that takes nothing.
class SupportSheetsTest : public test::SettingsPageTest {
protected:
    // Runs before any page is loaded, so the sheets opened later find these sources in place.
    SupportSheetsTest() { installSources(manualSend.function()); }

    ~SupportSheetsTest() override
    {
        // The views cancel their waits on the test's clock as they go, so they go first.
        root.reset();
        // The sources go last, when no view is left that could still ask for them.
        engine.reset();
        SupportSheetSources::uninstall();
    }

    // Replaces only the way a report is sent; details, mail and clock stay those of the fixture.
    // Call it before load() to use another send.
    void installSources(SupportSendModel::Send send)
    {
        // Returning false says that no mail program took the link, which leads to the address
        // being copied. Both routes only record, so nothing leaves the test.
        SupportMail::MailRoutes mail{[this](const QUrl& link) {
                                         openedMail.append(link);
                                         return false;
                                     },
                                     [this](const QString& text) { clipboard.append(text); }, supportTestAddress};
        SupportSheetSources::install({std::move(send), supportSheetsDetails, mail, sentClock.scheduler()});
    }

    QObject* row() const { return item(QStringLiteral("supportRow")); }
    int rowSheet() const { return row()->property("sheet").toInt(); }
    // Read from the row on every call, because each opening builds a new sheet. A pointer kept
    // from an earlier sheet must not be used after that one closes.
    QQuickItem* sheet() const { return row()->property("sheetItem").value<QQuickItem*>(); }
    SupportSheetModel* sheetModel() const
    {
        return sheet() ? qobject_cast<SupportSheetModel*>(sheet()->property("model").value<QObject*>()) : nullptr;
    }
    // Searches the open sheet only, and gives null both when no sheet is open and when the sheet
    // has no such item.
    QQuickItem* inSheet(const QString& name) const { return sheet() ? test::findVisualItem(sheet(), name) : nullptr; }

    void open(const QString& button)
    {
        click(button);
        // A failed ASSERT leaves this helper but not the calling test, which goes on; the warnings
        // printed with it usually name the cause.
        ASSERT_TRUE(test::waitUntil([&] { return sheet() != nullptr && sheet()->isVisible(); })) << warnings.text();
    }
    void clickInSheet(const QString& name)
    {
        QQuickItem* target = inSheet(name);
        ASSERT_NE(target, nullptr) << name.toStdString();
        QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(target));
    }
    // The row must both report no sheet and have let go of the item, since a sheet on its way out
    // may still be there for a moment.
    bool closed() const { return rowSheet() == 0 && sheet() == nullptr; }
    // The object name of what has the focus, or of its nearest named ancestor.
    QString focused() const
    {
        // Goes up through the parents because the focus may sit on an unnamed inner item of a
        // control, while the tests name the control.
        for (QQuickItem* at = window->activeFocusItem(); at; at = at->parentItem()) {
            if (!at->objectName().isEmpty())
                return at->objectName();
        }
        return QStringLiteral("<none>");
    }
    QString tab(Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(window, Qt::Key_Tab, modifiers);
        // What the focus change sets off runs once the event loop comes round.
        QCoreApplication::processEvents();
        return focused();
    }
    // Whether the keyboard's outline shows on `name`: drawn by the control itself, or by the
    // window for a plain button.
    bool outlined(const QString& name) const
    {
        QQuickItem* own = test::findVisualItem(inSheet(name), QStringLiteral("focusRing"));
        if (own)
            return own->isVisible();
        QQuickItem* ring = item(QStringLiteral("windowFocusRing"));
        // The window has one outline for its plain buttons, so its being visible is not enough:
        // the named button must also hold the focus.
        return ring && ring->isVisible() && inSheet(name)->hasActiveFocus();
    }
    void type(const QString& text)
    {
        for (const QChar c : text) {
            if (c == u'\n')
                QTest::keyClick(window, Qt::Key_Return);
            else
                QTest::keyClick(window, c.toLatin1());
        }
        QCoreApplication::processEvents();
    }

    test::ManualSupportSend manualSend;
    test::ManualMotionClock sentClock;
    QList<QUrl> openedMail;
    QStringList clipboard;
    // Becomes null by itself when the model is deleted, so a test can watch a send outlive its
    // sheet without keeping it alive.
    QPointer<SupportSendModel> sendModelOfLastSheet;
};

TEST_F(SupportSheetsTest, EachOpeningBuildsAFreshSheetWithItsFirstValues)
{
    load(supportRowPage);
    open(QStringLiteral("supportContact"));
    EXPECT_EQ(sheet()->objectName(), QStringLiteral("contactSheet"));
    EXPECT_EQ(sheet()->width(), 470);
    EXPECT_EQ(sheetModel()->topic(), QStringLiteral("Question"));
    EXPECT_TRUE(inSheet(QStringLiteral("supportChip_Question"))->property("selected").toBool());

    // Typed, sent and failed, then closed: the next sheet starts empty and in its first state.
    type(QStringLiteral("Hello"));
    EXPECT_EQ(sheetModel()->message(), QStringLiteral("Hello"));
    clickInSheet(QStringLiteral("supportSend"));
    // The index counts the sends of this test, so 0 is the one just made.
    manualSend.fail(0, SupportSendFailure::offline(QStringLiteral("127.0.0.1")));
    ASSERT_TRUE(test::waitUntil([&] { return sheetModel()->isFailed(); }));
    clickInSheet(QStringLiteral("supportCancel"));
    ASSERT_TRUE(test::waitUntil([&] { return closed(); }));

    open(QStringLiteral("supportContact"));
    EXPECT_TRUE(sheetModel()->message().isEmpty());
    // A new sheet must start with a new send model as well; otherwise the failure of the closed
    // one would still show.
    EXPECT_EQ(sheetModel()->sender()->state(), SupportSendModel::State::editing);
    EXPECT_TRUE(inSheet(QStringLiteral("supportTextPlaceholder"))->isVisible());
    QTest::keyClick(window, Qt::Key_Escape);
    ASSERT_TRUE(test::waitUntil([&] { return closed(); }));

    open(QStringLiteral("supportReportBug"));
    EXPECT_EQ(sheet()->objectName(), QStringLiteral("bugReportSheet"));
    EXPECT_EQ(sheet()->width(), 460);
    EXPECT_TRUE(sheetModel()->sendsMac());
    // The state 1 is ticked: the machine details are attached unless the user takes them out.
    EXPECT_EQ(inSheet(QStringLiteral("supportAttachmentBox"))->property("checkState").toInt(), 1);
    EXPECT_TRUE(inSheet(QStringLiteral("bugMessage"))->property("focused").toBool());
    EXPECT_TRUE(warnings.text().empty()) << warnings.text();
}

// Once Tab is on a topic, the arrow keys move the pick and the focus along the chips, as in a
// radio group, and stop at either end.
TEST_F(SupportSheetsTest, TheArrowKeysMoveThePickBetweenTheTopics)
{
    load(supportRowPage);
    open(QStringLiteral("supportContact"));
    // Given the Tab reason, so the chip treats the focus as coming from the keyboard.
    inSheet(QStringLiteral("supportChip_Question"))->forceActiveFocus(Qt::TabFocusReason);
    // Starts from "Question" and each step builds on the one before. Two presses of Right reach
    // "Something else", and the third stays there instead of wrapping round. Up and Down act like
    // Left and Right.
    const struct {
        Qt::Key key;
        const char* topic;
    } steps[] = {
        {Qt::Key_Right, "Idea"}, {Qt::Key_Right, "Something else"}, {Qt::Key_Right, "Something else"},
        {Qt::Key_Left, "Idea"},  {Qt::Key_Up, "Question"},          {Qt::Key_Down, "Idea"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.topic) + " after key " + std::to_string(step.key));
        QTest::keyClick(window, step.key);
        QCoreApplication::processEvents();
        EXPECT_EQ(sheetModel()->topic(), QString::fromUtf8(step.topic));
        // Pick and focus have to move together, or the next arrow key would start from another
        // chip than the one shown as picked.
        EXPECT_TRUE(inSheet(QStringLiteral("supportChip_") + QString::fromUtf8(step.topic))->hasActiveFocus());
    }
    EXPECT_TRUE(sheetModel()->message().isEmpty()) << "a key reached the message";
    EXPECT_TRUE(warnings.text().empty()) << warnings.text();
}

TEST_F(SupportSheetsTest, ContactHeaderAsksForAnAddressAndOneChipIsSelected)
{
    load(supportRowPage);
    open(QStringLiteral("supportContact"));
    QQuickItem* detail = inSheet(QStringLiteral("supportHeaderDetail"));
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->property("text").toString(),
              QStringLiteral("A person reads every message, usually within a day.\n"
                             "Want a reply? Put your email in the message."));
    // The line break in the text is the only one, so neither sentence wraps at the width of the
    // sheet.
    EXPECT_EQ(detail->property("lineCount").toInt(), 2);

    const QStringList topics{"Question", "Idea", "Something else"};
    // Collects every selected chip rather than the first, so two selected at once would fail the
    // comparison.
    const auto selectedChips = [&] {
        QStringList selected;
        for (const QString& topic : topics)
            if (inSheet(QStringLiteral("supportChip_") + topic)->property("selected").toBool())
                selected << topic;
        return selected;
    };
    // The second press hits a chip that is already selected. It must stay selected, as chips do
    // not toggle off.
    for (int press = 0; press < 2; ++press) {
        clickInSheet(QStringLiteral("supportChip_Idea"));
        EXPECT_EQ(selectedChips(), QStringList{"Idea"}) << press;
        EXPECT_TRUE(accessibleState(inSheet(QStringLiteral("supportChip_Idea"))).checked);
        EXPECT_FALSE(accessibleState(inSheet(QStringLiteral("supportChip_Question"))).checked);
    }

    // The message goes as typed, around spaces and line breaks included, under the chosen topic.
    QQuickItem* editor = inSheet(QStringLiteral("supportTextEditor"));
    // Clicking the chips has left the focus in the message box, so the typing below needs no click
    // first.
    ASSERT_TRUE(editor->hasActiveFocus());
    type(QStringLiteral(" Dark mode? "));
    // Taken now, because the sheet and its model can no longer be asked once the sheet has closed.
    sendModelOfLastSheet = sheetModel()->sender();
    QTest::keyClick(window, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(manualSend.reports.size(), 1);
    // The spaces around the message are kept, unlike in a bug report, which goes trimmed. A
    // contact message carries the version but no machine details.
    EXPECT_EQ(manualSend.reports[0],
              (SupportReport{SupportReport::Kind::contact, "Idea", " Dark mode? ", "", "1.4 (88)", std::nullopt}));
    EXPECT_TRUE(inSheet(QStringLiteral("supportSending"))->isVisible());
    EXPECT_FALSE(inSheet(QStringLiteral("supportSend"))->isVisible());
    // Cancel stays enabled while sending, and Escape closes the sheet.
    EXPECT_TRUE(inSheet(QStringLiteral("supportCancel"))->isEnabled());
    QTest::keyClick(window, Qt::Key_Escape);
    ASSERT_TRUE(test::waitUntil([&] { return closed(); }));
    // The send outlives the closed sheet; its answer lands on no sheet.
    const QPointer<SupportSendModel> orphan = sendModelOfLastSheet;
    // The sheet is gone while its send is still unanswered, and the send model has to live until
    // the answer comes.
    ASSERT_FALSE(orphan.isNull());
    manualSend.succeed(0, QStringLiteral("R-late"));
    // The answer is the last thing the model waits for, after which it is deleted. A model still
    // there would be a leak.
    ASSERT_TRUE(test::waitUntil([&] { return orphan.isNull(); }));
    EXPECT_TRUE(closed());
    EXPECT_TRUE(warnings.text().empty()) << warnings.text();
}

TEST_F(SupportSheetsTest, OnlySpacesAndLineBreaksCannotBeSent)
{
    load(supportRowPage);
    open(QStringLiteral("supportReportBug"));
    QQuickItem* send = inSheet(QStringLiteral("supportSend"));
    QQuickItem* placeholder = inSheet(QStringLiteral("supportTextPlaceholder"));
    EXPECT_TRUE(placeholder->isVisible());
    EXPECT_FALSE(send->isEnabled());

    type(QStringLiteral("  "));
    QTest::keyClick(window, Qt::Key_Return);
    type(QStringLiteral(" \n "));
    // Two spaces, a line break, a space, a line break and a space: the whole input is kept as
    // typed, though none of it counts as text.
    EXPECT_EQ(sheetModel()->message(), QStringLiteral("  \n \n "));
    EXPECT_FALSE(placeholder->isVisible());
    EXPECT_FALSE(sheetModel()->canSend());
    EXPECT_FALSE(send->isEnabled());
    EXPECT_DOUBLE_EQ(send->opacity(), 0.4);
    // Both ways of sending are tried, since the keyboard shortcut does not pass through the
    // disabled button and needs its own guard.
    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(send));
    QTest::keyClick(window, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(manualSend.reports.isEmpty());
    EXPECT_EQ(sheetModel()->sender()->state(), SupportSendModel::State::editing);

    // Emptied, the box shows its placeholder again.
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(window, Qt::Key_Backspace);
    EXPECT_TRUE(sheetModel()->message().isEmpty());
    EXPECT_TRUE(placeholder->isVisible());

    // Text makes Send whole; a problem report goes trimmed, with the machine's details.
    type(QStringLiteral("  It froze.\n"));
    EXPECT_TRUE(send->isEnabled());
    EXPECT_DOUBLE_EQ(send->opacity(), 1.0);
    QTest::mouseClick(window, Qt::LeftButton, {}, centreOf(send));
    ASSERT_EQ(manualSend.reports.size(), 1);
    // The two leading spaces and the final line break are gone, while the text itself is
    // untouched.
    EXPECT_EQ(manualSend.reports[0].message, QStringLiteral("It froze."));
    EXPECT_EQ(manualSend.reports[0].topic, QStringLiteral("Settings"));
    // The attachment was never unticked, so the details go along.
    EXPECT_TRUE(manualSend.reports[0].details.has_value());
    EXPECT_TRUE(warnings.text().empty()) << warnings.text();
}

TEST_F(SupportSheetsTest, UntickedMachineDetailsStayHome)
{
    load(supportRowPage);
    open(QStringLiteral("supportReportBug"));
    EXPECT_FALSE(inSheet(QStringLiteral("supportAttachmentShow"))->isVisible());
    clickInSheet(QStringLiteral("supportAttachmentCheck"));
    EXPECT_FALSE(sheetModel()->sendsMac());
    // Unticking dims the attachment's texts but does not remove them, so the user still sees what
    // would have been sent.
    EXPECT_DOUBLE_EQ(inSheet(QStringLiteral("supportAttachmentTexts"))->opacity(), 0.6);
    EXPECT_EQ(
        inSheet(QStringLiteral("supportAttachmentDetail"))->property("text").toString(),
        QStringLiteral("Corvane 1.4 (88) \u00B7 Website build \u00B7 Debian GNU/Linux 12 (bookworm) \u00B7 Mac14,2"));
    // The click may have left the focus on the attachment, and type() writes to whatever has it.
    inSheet(QStringLiteral("supportTextEditor"))->forceActiveFocus();
    type(QStringLiteral("Broken"));
    QTest::keyClick(window, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(manualSend.reports.size(), 1);
    // The report holds no details at all, not an empty set of them.
    EXPECT_FALSE(manualSend.reports[0].details.has_value());
}

// Tab leaves the message box: Tab and Shift+Tab walk every control of a sheet round and round
// with an outline, Space and Return press what has the focus, and Escape closes from anywhere.
TEST_F(SupportSheetsTest, TabAndShiftTabWalkEveryControlOfASheetAndTheKeysPressIt)
{
    load(supportRowPage);
    // Focus and its outline depend on the window being active, which the system grants only after
    // a while, so the test waits before the first Tab.
    window->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    const QString editor = QStringLiteral("supportTextEditor");
    struct Case {
        const char* button;
        QStringList order; // from the message box, which has the focus when the sheet opens
    };
    const Case cases[] = {
        {"supportReportBug", {"supportAttachmentCheck", "supportCancel", "supportSend", editor}},
        {"supportContact",
         {"supportCancel", "supportSend", "supportChip_Question", "supportChip_Idea", "supportChip_Something else",
          editor}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        open(QString::fromLatin1(c.button));
        ASSERT_EQ(focused(), editor);
        type(QStringLiteral("Hi"));
        QStringList walked;
        // One Tab for each entry makes a full round: for the bug report, four presses go over the
        // attachment, Cancel and Send and back to the message box.
        for (qsizetype n = 0; n < c.order.size(); ++n) {
            walked << tab();
            // The outline is asked of the controls only; the message box is left out of this
            // check.
            if (walked.last() != editor) {
                EXPECT_TRUE(outlined(walked.last())) << walked.last().toStdString();
            }
        }
        EXPECT_EQ(walked.join(u' ').toStdString(), c.order.join(u' ').toStdString());
        QStringList back;
        for (qsizetype n = 0; n < c.order.size(); ++n)
            back << tab(Qt::ShiftModifier);
        // The way back starts at the control before the message box and ends in the box.
        // Attachment, Cancel, Send, box becomes Send, Cancel, attachment, box; hence the last
        // entry is skipped in the reversal and added again at the end.
        QStringList reversed{c.order.rbegin() + 1, c.order.rend()};
        reversed << c.order.last();
        EXPECT_EQ(back.join(u' ').toStdString(), reversed.join(u' ').toStdString());
        EXPECT_EQ(sheetModel()->message(), QStringLiteral("Hi")) << "no tab was typed";
        QTest::keyClick(window, Qt::Key_Escape);
        ASSERT_TRUE(test::waitUntil([&] { return closed(); }));
    }

    // Space and Return press a chip, the attachment's box, Cancel and Send.
    open(QStringLiteral("supportContact"));
    // Going backwards from the message box meets the chips from the last to the first.
    EXPECT_EQ(tab(Qt::ShiftModifier), QStringLiteral("supportChip_Something else"));
    QTest::keyClick(window, Qt::Key_Space);
    EXPECT_EQ(sheetModel()->topic(), QStringLiteral("Something else"));
    EXPECT_EQ(tab(Qt::ShiftModifier), QStringLiteral("supportChip_Idea"));
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_EQ(sheetModel()->topic(), QStringLiteral("Idea"));
    // Escape from a chip closes too.
    QTest::keyClick(window, Qt::Key_Escape);
    ASSERT_TRUE(test::waitUntil([&] { return closed(); }));

    open(QStringLiteral("supportReportBug"));
    ASSERT_EQ(tab(), QStringLiteral("supportAttachmentCheck"));
    QTest::keyClick(window, Qt::Key_Space);
    EXPECT_FALSE(sheetModel()->sendsMac());
    // The second key undoes the first, so each of the two has to toggle the box once and only
    // once.
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_TRUE(sheetModel()->sendsMac());
    ASSERT_EQ(tab(), QStringLiteral("supportCancel"));
    QTest::keyClick(window, Qt::Key_Return);
    ASSERT_TRUE(test::waitUntil([&] { return closed(); }));
    open(QStringLiteral("supportReportBug"));
    // The first Tab stops at the attachment; the second reaches Cancel.
    tab();
    ASSERT_EQ(tab(), QStringLiteral("supportCancel"));
    QTest::keyClick(window, Qt::Key_Space);
    ASSERT_TRUE(test::waitUntil([&] { return closed(); }));

    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
        open(QStringLiteral("supportReportBug"));
        type(QStringLiteral("Broken"));
        tab(Qt::ShiftModifier);
        ASSERT_EQ(focused(), QStringLiteral("supportSend"));
        QTest::keyClick(window, key);
        // The reports add up over the test, and the sheets before this loop were closed without
        // sending. Space therefore makes the first report and Return the second; a key that sent
        // twice would show here.
        ASSERT_EQ(manualSend.reports.size(), key == Qt::Key_Space ? 1 : 2);
        EXPECT_EQ(manualSend.reports.last().message, QStringLiteral("Broken"));
        // The send is left unanswered, so the sheet is still sending when Escape closes it.
        QTest::keyClick(window, Qt::Key_Escape);
        ASSERT_TRUE(test::waitUntil([&] { return closed(); }));
    }
    EXPECT_TRUE(warnings.text().empty()) << warnings.text();
}

// The thank-you view closes the sheet on Return at once, by itself after 6 s, and a view that
// went away early never touches a sheet again.
TEST_F(SupportSheetsTest, ThankYouViewClosesOnReturnOrAfterSixSeconds)
{
    // Stored before the page loads, so the figure in the thank-you view can be checked against a
    // style the test has chosen.
    defaults.setValue(fuzzleStyleKey(), toString(FuzzleStyle::Mint));
    load(supportRowPage);
    enum class SentBy { click, keyboard };
    // Opens a new bug report, sends it and waits for the thank-you view. The id given here is the
    // one the view must show.
    const auto sendAndSee = [&](const QString& id, SentBy sentBy = SentBy::click) {
        open(QStringLiteral("supportReportBug"));
        type(QStringLiteral("Broken"));
        if (sentBy == SentBy::keyboard)
            QTest::keyClick(window, Qt::Key_Return, Qt::ControlModifier);
        else
            clickInSheet(QStringLiteral("supportSend"));
        // Answers the newest send, which has the highest index.
        manualSend.succeed(manualSend.pending.size() - 1, id);
        ASSERT_TRUE(test::waitUntil([&] { return inSheet(QStringLiteral("supportSentTitle")) != nullptr; }));
    };

    // Sent from the keyboard, the message box that had the focus is gone: Return is Done's.
    sendAndSee(QStringLiteral("R-1"), SentBy::keyboard);
    EXPECT_TRUE(test::visibleTexts(sheet()).contains(QStringLiteral("Sent. Thank you!")));
    EXPECT_TRUE(inSheet(QStringLiteral("supportSentText"))->property("text").toString().contains(u"R-1"));
    EXPECT_EQ(inSheet(QStringLiteral("supportSentFigure"))->property("style").toInt(), int(FuzzleStyle::Mint));
    EXPECT_FALSE(inSheet(QStringLiteral("bugFooter"))->isVisible());
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_TRUE(closed());
    // Nothing may be left waiting on the clock, or the early close would be followed by a second
    // one later.
    EXPECT_EQ(sentClock.pending(), 0u);

    sendAndSee(QStringLiteral("R-2"));
    // 5.9 s stays short of the limit and the next 0.2 s bring it to 6.1 s, so the view closes
    // between the two checks.
    sentClock.advance(5.9);
    EXPECT_FALSE(closed());
    sentClock.advance(0.2);
    EXPECT_TRUE(closed());

    // Closed with Done at 2 s, and another sheet opened: the first view's wait is gone with it.
    sendAndSee(QStringLiteral("R-3"));
    sentClock.advance(2);
    clickInSheet(QStringLiteral("supportSentDone"));
    ASSERT_TRUE(test::waitUntil([&] { return closed(); }));
    open(QStringLiteral("supportContact"));
    QQuickItem* reopened = sheet();
    // With the 2 s before, this makes 12 s since the third thank-you view appeared, well past its
    // 6 s. A wait that had survived would close the new sheet here.
    sentClock.advance(10);
    QCoreApplication::processEvents();
    // Compares the item itself, because a sheet closed and built anew would have the same name.
    EXPECT_EQ(sheet(), reopened);
    EXPECT_EQ(sheet()->objectName(), QStringLiteral("contactSheet"));
    EXPECT_EQ(sheetModel()->sender()->state(), SupportSendModel::State::editing);
    EXPECT_TRUE(warnings.text().empty()) << warnings.text();
}

// The sheet against a report server of its own, over TLS that trusts the test's authority only.
TEST_F(SupportSheetsTest, SendsToAReportServerAndFallsBackToMailWhenItIsGone)
{
    if (!QSslSocket::supportsSsl())
        GTEST_SKIP() << "no TLS backend";
    const test::TestTlsAuthority authority = test::TestTlsAuthority::make();
    QNetworkAccessManager network;
    // Captured by reference and filled in once the server runs. The send reads it when it is
    // called, so it is known before the first report goes out.
    quint16 port = 0;
    installSources([&](const SupportReport& report) {
        SupportSenderSession session{&network};
        // The test's authority is the only one in this configuration, so the connection succeeds
        // just because the server's certificate comes from it.
        session.tls.setCaCertificates({authority.authority});
        QUrl endpoint = SupportSender::endpointFor(QStringLiteral("127.0.0.1"));
        // The endpoint is built for the host, and then the port the server actually got is put in.
        endpoint.setPort(port);
        return SupportSender::send(report, session, endpoint, QStringLiteral("1.4"));
    });
    auto server = std::make_unique<test::TestReportServer>(authority.serverCertificate, authority.serverKey,
                                                           test::TestReportServer::Answer{201, R"({"id":"CV-7731"})"});
    port = server->port();
    load(supportRowPage);

    open(QStringLiteral("supportReportBug"));
    type(QStringLiteral("The scan stops at 40 %."));
    clickInSheet(QStringLiteral("supportSend"));
    // The answer needs the event loop, so straight after the click the sheet is still sending.
    EXPECT_TRUE(inSheet(QStringLiteral("supportSending"))->isVisible());
    EXPECT_TRUE(test::visibleTexts(sheet()).contains(QStringLiteral("Sending\u2026")));
    ASSERT_TRUE(test::waitUntil([&] { return sheetModel()->isSent(); })) << sheetModel()->failureText().toStdString();
    EXPECT_TRUE(test::visibleTexts(sheet()).contains(QStringLiteral("Sent. Thank you!")));
    EXPECT_TRUE(inSheet(QStringLiteral("supportSentText"))->property("text").toString().contains(u"CV-7731"));
    // One press makes one request; a repeated or retried send would show up here.
    ASSERT_EQ(server->requests().size(), 1);
    const QJsonObject sent = QJsonDocument::fromJson(server->requests()[0].body).object();
    EXPECT_EQ(sent.value(QStringLiteral("kind")).toString(), QStringLiteral("bug"));
    EXPECT_EQ(sent.value(QStringLiteral("message")).toString(), QStringLiteral("The scan stops at 40 %."));
    QTest::keyClick(window, Qt::Key_Return);
    ASSERT_TRUE(test::waitUntil([&] { return closed(); }));

    // The server stopped: the offline sentence, the text kept, and mail offered instead.
    server.reset();
    open(QStringLiteral("supportReportBug"));
    type(QStringLiteral("Still stuck."));
    clickInSheet(QStringLiteral("supportSend"));
    ASSERT_TRUE(test::waitUntil([&] { return sheetModel()->isFailed(); }));
    const QString offline = QStringLiteral("Couldn\u2019t reach 127.0.0.1. Check you\u2019re online and try again.");
    EXPECT_EQ(inSheet(QStringLiteral("supportFailureMessage"))->property("text").toString(), offline);
    // The typed text has to survive the failure, so that the user can try again or send it by
    // mail.
    EXPECT_EQ(sheetModel()->message(), QStringLiteral("Still stuck."));
    EXPECT_TRUE(inSheet(QStringLiteral("supportSend"))->isVisible());
    ASSERT_TRUE(inSheet(QStringLiteral("supportFailureEmail"))->isVisible());
    clickInSheet(QStringLiteral("supportFailureEmail"));
    // The link was handed over once and refused by the mail route, which is what puts the address
    // on the clipboard and the note under the message.
    ASSERT_EQ(openedMail.size(), 1);
    // The query is taken in its encoded form and decoded per item, so a character encoded inside
    // the subject cannot be read as a separator.
    EXPECT_EQ(QUrlQuery(openedMail[0].query(QUrl::FullyEncoded)).queryItemValue("subject", QUrl::FullyDecoded),
              QStringLiteral("Corvane bug report (1.4)"));
    EXPECT_EQ(clipboard, QStringList{supportTestAddress});
    EXPECT_EQ(inSheet(QStringLiteral("supportFailureNote"))->property("text").toString(),
              QStringLiteral("No mail app is set up, so help@corvane.invalid is copied. Paste it into your email."));
    EXPECT_TRUE(warnings.text().empty()) << warnings.text();
}

// Holds the two blocks without a sheet or a model, so a test can set their properties directly,
// including combinations that a sheet would not reach.
const char* const blocksPage = R"qml(
import QtQuick
import Corvane.Settings
Window {
    required property QtObject defaults
    width: 480; height: 400; visible: true
    Column {
        width: 460
        SupportAttachment {
            objectName: "attachment"; width: parent.width
            symbol: "desktopcomputer"; title: "Mac details"; detail: "Corvane 1.4 (88)"
            preview: Text { objectName: "previewText"; text: "preview" }
        }
        SupportFailureLine { objectName: "failure"; width: 420 }
    }
}
)qml";

TEST_F(SupportSheetsTest, AttachmentShowsOffAndIgnoresPressesWhenDisabled)
{
    load(blocksPage);
    QQuickItem* attachment = item(QStringLiteral("attachment"));
    // Connected by name, because the signal is declared in QML and has no C++ member to point to.
    QSignalSpy toggles(attachment, SIGNAL(toggleRequested()));
    // Being disabled wins over everything else: in the first case the block is on and open, yet
    // the box is empty, the texts are dimmed and neither "Show" nor the preview appears. When
    // enabled, the box and the opacity follow isOn.
    const struct {
        bool isEnabled, isOn, isOpen;
        int box; // LFCheckbox state
        double textOpacity;
        bool showOffered, previewShown, pressToggles;
    } cases[] = {
        {false, true, true, 0, 0.6, false, false, false}, {false, false, false, 0, 0.6, false, false, false},
        {true, false, false, 0, 0.6, true, false, true},  {true, true, false, 1, 1.0, true, false, true},
        {true, true, true, 1, 1.0, true, true, true},
    };
    for (const auto& c : cases) {
        // Three digits in the order enabled, on, open; "110" is the enabled and ticked block with
        // its preview closed.
        const std::string name = std::to_string(c.isEnabled) + std::to_string(c.isOn) + std::to_string(c.isOpen);
        attachment->setProperty("isEnabled", c.isEnabled);
        attachment->setProperty("isOn", c.isOn);
        attachment->setProperty("isOpen", c.isOpen);
        QCoreApplication::processEvents();
        EXPECT_EQ(item(QStringLiteral("supportAttachmentBox"))->property("checkState").toInt(), c.box) << name;
        EXPECT_DOUBLE_EQ(item(QStringLiteral("supportAttachmentTexts"))->opacity(), c.textOpacity) << name;
        QQuickItem* show = item(QStringLiteral("supportAttachmentShow"));
        EXPECT_EQ(show->isVisible(), c.showOffered) << name;
        if (c.showOffered) {
            EXPECT_EQ(show->property("text").toString(), c.isOpen ? "Hide" : "Show") << name;
        }
        QQuickItem* preview = item(QStringLiteral("previewText"));
        // The preview may be missing altogether or merely hidden; both count as not shown.
        EXPECT_EQ(preview != nullptr && preview->isVisible(), c.previewShown) << name;
        // The spy serves all cases, so earlier presses are dropped before this one is counted.
        toggles.clear();
        click(QStringLiteral("supportAttachmentCheck"));
        EXPECT_EQ(toggles.size(), c.pressToggles ? 1 : 0) << name;
    }
    EXPECT_TRUE(warnings.text().empty()) << warnings.text();
}

TEST_F(SupportSheetsTest, FailureLineShowsTheWholeMessageAndMailOnlyWhenGiven)
{
    load(blocksPage);
    QQuickItem* line = item(QStringLiteral("failure"));
    QQuickItem* message = item(QStringLiteral("supportFailureMessage"));
    QQuickItem* email = item(QStringLiteral("supportFailureEmail"));
    EXPECT_FALSE(line->isVisible());
    // Without a failure the line takes no height, so it leaves no gap in the sheet.
    EXPECT_EQ(line->implicitHeight(), 0);

    // The sentence has 35 characters; nine of them make 315, cut to 300. The tags are there to
    // show that a server's words are treated as plain text and not as markup.
    const QString longText = QString(QStringLiteral("The endpoint said no <b>again</b>. ")).repeated(9).left(300);
    ASSERT_EQ(longText.size(), 300);
    line->setProperty("failed", true);
    line->setProperty("message", longText);
    QCoreApplication::processEvents();
    EXPECT_TRUE(line->isVisible());
    EXPECT_FALSE(email->isVisible());
    QStringList shown = test::visibleTexts(line);
    // The same text may be listed more than once, and only the set of different texts matters: the
    // message alone, with nothing about mail.
    shown.removeDuplicates();
    EXPECT_EQ(shown, QStringList{longText});
    EXPECT_TRUE(item(QStringLiteral("supportFailureSymbol"))->isVisible());
    EXPECT_GT(message->property("lineCount").toInt(), 2);
    // Long messages wrap over several lines and are not cut off, so the user can read the whole
    // reason.
    EXPECT_FALSE(message->property("truncated").toBool());
    // The line grows to the whole message once laid out.
    EXPECT_TRUE(test::waitUntil([&] { return line->height() >= message->height(); }));

    QSignalSpy asked(line, SIGNAL(emailRequested(QUrl)));
    // Giving a mail link is what makes the button appear; until now the line had none.
    line->setProperty("mail", QUrl(QStringLiteral("mailto:help@corvane.invalid?subject=Corvane")));
    QCoreApplication::processEvents();
    ASSERT_TRUE(email->isVisible());
    // The message has to make room for the button: its right edge may touch the button but not run
    // under it.
    EXPECT_LE(message->x() + message->width(), email->x());
    click(QStringLiteral("supportFailureEmail"));
    EXPECT_EQ(asked.size(), 1);
    EXPECT_TRUE(warnings.text().empty()) << warnings.text();
}

} // namespace
} // namespace corvane
