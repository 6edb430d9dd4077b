/*
 * Drives the removal dialog without a window: a test fills a Content, builds a dialog on it, calls
 * the actions a user could take, and compares the texts, model rows and answers that come out.
 * Many tests run a table of named cases through one loop, so a failure prints the case it came
 * from. Two shared helpers carry the dialog tests: a log that records the answers given to the
 * page in order, and a wrapper that puts the dialog's quitter on a manual clock, so polling for
 * closed apps advances only when a test runs the next tick. The later tests cover the illustration
 * and summary line values, and the presentation object that owns a dialog and closes it once it
 * has answered.
 */
#include "FakeRunningApplication.h"
#include "platform/foundation/ValueRowsModel.h"
#include "support/ItemModelCheck.h"
#include "support/ModelRows.h"
#include "ui/remove/LFAppQuitter.h"
#include "ui/remove/LFRemoveDialog.h"
#include "ui/remove/LFRemovePresentation.h"

#include <QSignalSpy>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace corvane;
using test::fakeInstance;
using test::heldApp;
using test::ManualTime;
using Method = LFRemovalMethod;

namespace {

// Needed to build expected sizes by hand: "2 MB" typed with an ordinary space looks the same in a
// failure message but compares unequal.
const QChar kNoBreakSpace(0x00A0);

// The plainest card: no summary, held apps, choice size or delete-now reason. Tests add only what
// they are about, and several rely on the method left unset here being moveToTrash. Sizes are
// decimal, so 1'200'000 bytes shows as "1.2 MB"; changing it breaks the labels and sums expected
// further down.
LFRemoveDialog::Content baseContent()
{
    LFRemoveDialog::Content content;
    content.title = QStringLiteral("Clean System Junk");
    content.detail = QStringLiteral("Caches and logs");
    content.bytes = 1'200'000;
    content.trashDetail = QStringLiteral("Put back any time from the Trash.");
    return content;
}

// Leaves the trailing text out, so the line has just its 1'000'000 bytes to show. That size is not
// added to the dialog's total, which stays at 1.2 MB with such a line present.
LFRemoveSummaryLine summaryLine(const QString& title)
{
    return {title, QStringLiteral("What this part is"), 1'000'000, std::nullopt};
}

// What the page was told, in order.
struct PageLog {
    // One list for answers and reopen calls alike, so a single comparison proves both their order
    // and that nothing came twice.
    QStringList calls;
    // Stays empty until a confirm of either kind arrives, which is how a test tells a cancel from
    // a confirm.
    std::optional<Method> method;
    std::optional<LFQuitOutcome> outcome;
    // One inner list per reopen call, so two calls with one URL each differ from one call with
    // two.
    QList<QList<QUrl>> reopened;

    // The callbacks hold a pointer to this log, so it must neither move nor die before the dialog
    // that received them. Without the quit step onConfirmQuitting stays empty, and the dialog then
    // ignores held apps altogether.
    LFRemoveDialog::Answers answers(bool withQuitStep)
    {
        LFRemoveDialog::Answers made;
        made.onConfirm = [this](Method chosen) {
            calls << QStringLiteral("confirm");
            method = chosen;
        };
        made.onCancel = [this] { calls << QStringLiteral("cancel"); };
        if (withQuitStep) {
            made.onConfirmQuitting = [this](Method chosen, const LFQuitOutcome& result) {
                calls << QStringLiteral("confirmQuitting");
                method = chosen;
                outcome = result;
            };
        }
        return made;
    }
};

// A dialog whose quitter runs on a manual clock and records what it would reopen.
struct DialogUnderTest {
    // Hands out callbacks that point into log while dialog is still being built, which works
    // because log is declared, and so constructed, first.
    DialogUnderTest(LFRemoveDialog::Content content, bool withQuitStep = true)
        : dialog(std::move(content), log.answers(withQuitStep))
    {
        // Has to happen before a test calls confirm(), or the first poll would not land on the
        // manual clock and runNext() would have nothing to run.
        time.install(dialog.quitter());
        // Replaces the real reopening with a log entry, so no application is launched by a test.
        dialog.quitter().setReopener([this](const QList<QUrl>& urls) {
            log.calls << QStringLiteral("reopen");
            log.reopened << urls;
        });
    }

    // The order of these three members matters. They are destroyed in reverse, so the dialog goes
    // first, and a dialog destroyed in the middle of quitting still calls the reopener, which
    // writes to log.
    PageLog log;
    ManualTime time;
    LFRemoveDialog dialog;
};

// Keeps the order of the apps instead of sorting, so comparisons built on it check the order too.
QStringList ids(const QList<LFHeldApp>& apps)
{
    QStringList list;
    for (const LFHeldApp& app : apps)
        list << app.id;
    return list;
}

} // namespace

// Pins the precedence: a delete-now reason forces deletion, then a summary without a positive
// choice size does, then the user's pick counts, then the default. The first two also make the
// method fixed.
TEST(RemoveDialog, EffectiveMethodAndWhetherTheUserMayChoose)
{
    struct Case {
        const char* name;
        bool deleteNow;
        bool summary;
        // Matters here together with a summary: absent and 0 both mean there is nothing to choose
        // about, while a single byte is enough to bring the choice back. On a plain card it may be
        // absent and the user can still choose.
        std::optional<qint64> choiceBytes;
        Method defaultMethod;
        std::optional<Method> picked;
        Method expected;
        bool fixed;
        LFRemoveDialog::CompactForm compactForm;
    };
    using Form = LFRemoveDialog::CompactForm;
    const Case cases[] = {
        {"plain, Trash by default", false, false, std::nullopt, Method::moveToTrash, std::nullopt, Method::moveToTrash,
         false, Form::Switch},
        {"plain, deletion by default", false, false, std::nullopt, Method::deletePermanently, std::nullopt,
         Method::deletePermanently, false, Form::Switch},
        {"the user's pick wins over the default", false, false, std::nullopt, Method::moveToTrash,
         Method::deletePermanently, Method::deletePermanently, false, Form::Switch},
        {"a delete-now reason wins over a pick", true, false, std::nullopt, Method::moveToTrash, Method::moveToTrash,
         Method::deletePermanently, true, Form::DeleteNow},
        {"a summary without a choice size", false, true, std::nullopt, Method::moveToTrash, Method::moveToTrash,
         Method::deletePermanently, true, Form::DeleteFixed},
        {"a summary with a zero choice size", false, true, 0, Method::moveToTrash, std::nullopt,
         Method::deletePermanently, true, Form::DeleteFixed},
        {"a summary with a choice size of 1", false, true, 1, Method::moveToTrash, std::nullopt, Method::moveToTrash,
         false, Form::Switch},
    };
    // A new dialog for each case, so a pick made in one cannot leak into the next.
    for (const Case& c : cases) {
        LFRemoveDialog::Content content = baseContent();
        if (c.deleteNow)
            content.deleteNowDetail = QStringLiteral("Simulators can't go to the Trash.");
        if (c.summary)
            content.summary = {summaryLine(QStringLiteral("Caches"))};
        content.choiceBytes = c.choiceBytes;
        content.defaultMethod = c.defaultMethod;
        DialogUnderTest under(content);
        // The pick is made even where the method is fixed. In the delete-now case the user picks
        // Trash and the expected result is still deletion.
        if (c.picked)
            under.dialog.pick(toString(*c.picked));
        EXPECT_EQ(under.dialog.effectiveMethod(), c.expected) << c.name;
        EXPECT_EQ(under.dialog.isMethodFixed(), c.fixed) << c.name;
        EXPECT_EQ(under.dialog.compactForm(), c.compactForm) << c.name;
        // Whenever nothing can be chosen and deletion is what happens, the dialog says so.
        EXPECT_EQ(under.dialog.deleteStatement().isEmpty(), !c.fixed) << c.name;
    }
}

// Ticked apps add their bytes to the size and change the label, but only when the page can take a
// quit answer. With 1'200'000 in the base and 300'000 per app, one ticked app gives 1.5 MB and two
// give 1.8 MB.
TEST(RemoveDialog, ConfirmLabelAndShownSize)
{
    struct Case {
        const char* name;
        // Edits a fresh base content in place, so a case spells out just its difference from the
        // plain card.
        std::function<void(LFRemoveDialog::Content&)> shape;
        bool withQuitStep;
        const char* label;
        const char* shownSize;
    };
    // Every app made here weighs 300'000 bytes, so the size shown reveals how many were counted.
    // The false means the instance would keep running if asked to quit.
    const auto app = [](const QString& id, bool ticked) {
        return heldApp(id, 300'000, ticked, {fakeInstance(id, false)});
    };
    const Case cases[] = {
        {"no choice size", [](auto& c) { c.summary = {summaryLine(QStringLiteral("Caches"))}; }, true, "Delete 1.2 MB",
         "1.2 MB"},
        {"Trash", [](auto&) {}, true, "Move to Trash", "1.2 MB"},
        {"a page's own title", [](auto& c) { c.confirmTitle = QStringLiteral("Uninstall"); }, true, "Uninstall",
         "1.2 MB"},
        {"delete-now with a page title",
         [](auto& c) {
             // The page's own title wins even where deletion is forced, and it replaces the whole
             // label, so no size is appended to it.
             c.deleteNowDetail = QStringLiteral("Why");
             c.confirmTitle = QStringLiteral("Erase");
         },
         true, "Erase", "1.2 MB"},
        {"delete chosen", [](auto& c) { c.defaultMethod = Method::deletePermanently; }, true, "Delete 1.2 MB",
         "1.2 MB"},
        {"one ticked app", [&](auto& c) { c.heldApps = {app(QStringLiteral("Warp"), true)}; }, true,
         "Quit 1 app and clean 1.5 MB", "1.5 MB"},
        {"two ticked apps",
         [&](auto& c) {
             c.heldApps = {app(QStringLiteral("Warp"), true), app(QStringLiteral("Zed"), true)};
         },
         true, "Quit 2 apps and clean 1.8 MB", "1.8 MB"},
        {"only the ticked apps count",
         [&](auto& c) {
             // The unticked app adds neither to the count nor to the size: 1.2 MB plus 300'000
             // bytes, not plus 600'000.
             c.heldApps = {app(QStringLiteral("Warp"), true), app(QStringLiteral("Zed"), false)};
         },
         true, "Quit 1 app and clean 1.5 MB", "1.5 MB"},
        {"every app unticked",
         [&](auto& c) {
             // With nothing ticked there is no quitting to announce, so the label falls back to
             // the one for the method and the size to the base 1.2 MB.
             c.heldApps = {app(QStringLiteral("Warp"), false), app(QStringLiteral("Zed"), false)};
         },
         true, "Move to Trash", "1.2 MB"},
        {"held apps but no quit step", [&](auto& c) { c.heldApps = {app(QStringLiteral("Warp"), true)}; }, false,
         "Move to Trash", "1.2 MB"},
    };
    for (const Case& c : cases) {
        LFRemoveDialog::Content content = baseContent();
        c.shape(content);
        DialogUnderTest under(content, c.withQuitStep);
        EXPECT_EQ(under.dialog.confirmLabel(), QString::fromUtf8(c.label)) << c.name;
        EXPECT_EQ(under.dialog.shownSizeText(), QString::fromUtf8(c.shownSize)) << c.name;
        // The line under the heading must carry the same size as the button, so both are checked
        // against one expected value.
        EXPECT_EQ(under.dialog.lineText(), QStringLiteral("Caches and logs · ") + QString::fromUtf8(c.shownSize))
            << c.name;
    }
}

// Covers the singular and plural headings while the quit step is still waiting. The fake apps
// ignore the request and the clock is never advanced, so the dialog cannot leave that state during
// the checks.
TEST(RemoveDialog, QuittingHeadingCountsTheAppsAsked)
{
    struct Case {
        int apps;
        const char* heading;
    };
    const Case cases[] = {{1, "Quitting 1 app…"}, {2, "Quitting 2 apps…"}};
    for (const Case& c : cases) {
        LFRemoveDialog::Content content = baseContent();
        for (int index = 0; index < c.apps; ++index) {
            // Numbered from 0 so that each held app has its own id; ticks are kept as a set of
            // ids, where two equal ones would merge.
            const QString id = QStringLiteral("com.example.app%1").arg(index);
            content.heldApps << heldApp(id, 300'000, true, {fakeInstance(id, false)});
        }
        DialogUnderTest under(content);
        under.dialog.confirm();
        // Confirm with a live ticked app starts the quit step and does not answer the page yet,
        // which is why the log is still empty below.
        ASSERT_TRUE(under.dialog.isQuitting()) << c.apps;
        EXPECT_EQ(under.dialog.heading(), QString::fromUtf8(c.heading));
        EXPECT_EQ(under.dialog.body(), LFRemoveDialog::Body::Quitting);
        EXPECT_TRUE(under.log.calls.isEmpty());
        // Compares the first 14 characters, the exact length of "Then cleaning " with its trailing
        // space; what follows is left to other tests.
        EXPECT_EQ(under.dialog.lineText().left(14), QStringLiteral("Then cleaning "));
    }
}

// The sentence names the current method and ends with a link to the other one. A label goes in
// front with a colon and the sentence continues in lower case; without one it starts with a
// capital.
TEST(RemoveDialog, ChoiceSentenceWithItsSwitchLink)
{
    struct Case {
        std::optional<QString> label;
        Method method;
        QString line;
    };
    const QString twoMegabytes = QStringLiteral("2") + kNoBreakSpace + QStringLiteral("MB");
    const Case cases[] = {
        {QStringLiteral("Caches"), Method::moveToTrash,
         QStringLiteral("Caches: moved to the Trash; put back any time. Delete now instead")},
        {std::nullopt, Method::moveToTrash,
         QStringLiteral("Moved to the Trash; put back any time. Delete now instead")},
        {QStringLiteral("Caches"), Method::deletePermanently,
         QStringLiteral("Caches: deleted now, frees ") + twoMegabytes
             + QStringLiteral(" at once. Move to Trash instead")},
        {std::nullopt, Method::deletePermanently,
         QStringLiteral("Deleted now, frees ") + twoMegabytes + QStringLiteral(" at once. Move to Trash instead")},
    };
    for (const Case& c : cases) {
        LFRemoveDialog::Content content = baseContent();
        // A summary alone would fix the method to deletion, so the positive choice size set below
        // is what keeps the switch link there. The sentence quotes that size, 2 MB, and not the
        // card's 1.2 MB.
        content.summary = {summaryLine(QStringLiteral("Caches")), summaryLine(QStringLiteral("Simulators"))};
        content.choiceLabel = c.label;
        content.choiceBytes = 2'000'000;
        content.defaultMethod = c.method;
        DialogUnderTest under(content);
        EXPECT_EQ(under.dialog.choiceLineText(), c.line);
    }
}

// Sizes inside the choice use a no-break space so that a line wrap cannot part "2" from "MB". The
// button label and the size on the card keep an ordinary space.
TEST(RemoveDialog, ChoiceSizesKeepNumberAndUnitTogetherOnlyInTheChoice)
{
    LFRemoveDialog::Content content = baseContent();
    content.choiceLabel = QStringLiteral("Caches");
    content.choiceBytes = 2'000'000;
    // The default is listed first among the options, so this makes row 0 the deletion row, the one
    // whose detail quotes a size.
    content.defaultMethod = Method::deletePermanently;
    DialogUnderTest under(content);

    const QString choiceTexts[] = {
        under.dialog.choiceSizeText(),
        under.dialog.choiceSentence(),
        test::modelRow(*under.dialog.options(), 0).value(QStringLiteral("detail")).toString(),
    };
    // Both halves are needed: the first rejects a text that has an ordinary space before the unit,
    // the second rejects one that has lost the size altogether.
    for (const QString& text : choiceTexts) {
        EXPECT_FALSE(text.contains(QLatin1Char(' ') + QStringLiteral("MB"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("2") + kNoBreakSpace + QStringLiteral("MB"))) << text.toStdString();
    }
    EXPECT_EQ(test::modelRow(*under.dialog.options(), 0).value(QStringLiteral("detail")).toString(),
              QStringLiteral("Frees 2") + kNoBreakSpace + QStringLiteral("MB now. This can’t be undone."));
    // These two come from bytes, 1.2 MB, and not from the 2 MB choice size, even with deletion
    // chosen.
    EXPECT_EQ(under.dialog.shownSizeText(), QStringLiteral("1.2 MB"));
    EXPECT_EQ(under.dialog.confirmLabel(), QStringLiteral("Delete 1.2 MB"));
}

// Feeds the dialog its own link and foreign ones. The return value tells the caller whether the
// link was consumed; an unknown link must come back false and leave the method as it was.
TEST(RemoveDialog, TheSwitchLinkIsHandledInsideTheDialog)
{
    LFRemoveDialog::Content content = baseContent();
    // Holds characters that mean something in rich text, so a label inserted without escaping
    // would fail the prefix check.
    content.choiceLabel = QStringLiteral("<b>Caches</b> & logs");
    DialogUnderTest under(content);

    // The page's label shows as text, never as markup; the only link is the switch.
    const QString markup = under.dialog.choiceLineMarkup();
    EXPECT_TRUE(markup.startsWith(QStringLiteral("&lt;b&gt;Caches&lt;/b&gt; &amp; logs: moved")))
        << markup.toStdString();
    EXPECT_TRUE(markup.endsWith(QStringLiteral("<a href=\"corvane-choice:switch\">Delete now instead</a>")));

    struct Step {
        QString link;
        bool handled;
        Method after;
    };
    // The steps share one dialog, so each expected method builds on the step before. The link
    // toggles: the first use goes to deletion, the two foreign links change nothing, and the last
    // use goes back to Trash.
    const Step steps[] = {
        {QStringLiteral("corvane-choice:switch"), true, Method::deletePermanently},
        {QStringLiteral("https://example.com/"), false, Method::deletePermanently},
        {QStringLiteral("corvane-choice:other"), false, Method::deletePermanently},
        {QStringLiteral("corvane-choice:switch"), true, Method::moveToTrash},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(under.dialog.followLink(step.link), step.handled) << step.link.toStdString();
        EXPECT_EQ(under.dialog.effectiveMethod(), step.after) << step.link.toStdString();
    }
}

// The rows keep the order set by the default method; a pick moves the selection and never the
// rows. A fixed method leaves a single row.
TEST(RemoveDialog, OptionCardListsTheDefaultFirstAndMarksTheChosen)
{
    // Turns rows into short strings with a star on the selected one, for example "moveToTrash*",
    // so one comparison covers order and selection.
    const auto methods = [](const QVariantList& options) {
        QStringList list;
        for (const QVariant& option : options)
            list << option.toMap().value(QStringLiteral("method")).toString()
                    + (option.toMap().value(QStringLiteral("selected")).toBool() ? QStringLiteral("*") : QString());
        return list;
    };
    LFRemoveDialog::Content content = baseContent();
    content.defaultMethod = Method::deletePermanently;
    DialogUnderTest under(content);
    EXPECT_EQ(methods(test::modelRows(*under.dialog.options())), (QStringList{"deletePermanently*", "moveToTrash"}));
    {
        // The block limits the model check and the spy to this one pick.
        const test::ItemModelCheck check(under.dialog.options());
        QSignalSpy changed(under.dialog.options(), &QAbstractItemModel::dataChanged);
        under.dialog.pick(QStringLiteral("moveToTrash"));
        // A pick changes two rows, the one losing the selection and the one gaining it. They are
        // announced as one range, so a view updates once and does not pass through a state with
        // two rows selected or none.
        EXPECT_EQ(changed.count(), 1) << "both rows in one range";
        EXPECT_TRUE(check.failures().isEmpty()) << check.text();
    }
    EXPECT_EQ(methods(test::modelRows(*under.dialog.options())), (QStringList{"deletePermanently", "moveToTrash*"}));
    // Picking a method leaves the card on its plain body; it does not start another step.
    EXPECT_EQ(under.dialog.body(), LFRemoveDialog::Body::Plain);

    content.deleteNowDetail = QStringLiteral("Simulators are deleted by their own tool.");
    DialogUnderTest fixed(content);
    const QVariantList options = test::modelRows(*fixed.dialog.options());
    // Stops the test here if the list is empty, because first() below needs an element.
    ASSERT_EQ(options.size(), 1);
    EXPECT_EQ(options.first().toMap().value(QStringLiteral("title")).toString(), QStringLiteral("Deleted now"));
    EXPECT_TRUE(options.first().toMap().value(QStringLiteral("selected")).toBool());
    // The single row states a fact and offers no choice, so it is selected but not styled as a
    // delete option.
    EXPECT_FALSE(options.first().toMap().value(QStringLiteral("deleteStyle")).toBool());
    EXPECT_TRUE(fixed.dialog.optionsFixed());
}

TEST(RemoveDialog, HeldAppRowsShowNotesAndToggle)
{
    const QString terminalNote = QStringLiteral("May be running something, so not ticked for you");
    LFRemoveDialog::Content content = baseContent();
    // Three different states: ticked, unticked with a reason, and unticked without one. No running
    // instances are given, since the rows are built from the held app's own data.
    content.heldApps = {
        heldApp(QStringLiteral("Notes"), 1000, true, {}),
        heldApp(QStringLiteral("Terminal"), 2000, false, {}, terminalNote),
        heldApp(QStringLiteral("Mail"), 3000, false, {}),
    };
    DialogUnderTest under(content);

    struct Expected {
        const char* id;
        bool ticked;
        QString notePrefix;
        QString tooltip;
        QString accessibleLabel;
    };
    // The note's prefix is the part before the comma, "May be running something", while the
    // tooltip holds the whole note. Without a note the tooltip depends on the tick, and the
    // accessible label names what a click would do, not the current state.
    const Expected expected[] = {
        {"Notes", true, QString(), QStringLiteral("Asked to quit, never forced, and opened again after"),
         QStringLiteral("Untick Notes")},
        {"Terminal", false, QStringLiteral("May be running something"), terminalNote, QStringLiteral("Tick Terminal")},
        {"Mail", false, QString(), QStringLiteral("Stays open; what it holds is skipped"), QStringLiteral("Tick Mail")},
    };
    const QVariantList rows = test::modelRows(*under.dialog.heldAppRows());
    // The loop indexes expected[] by row, so a wrong row count has to end the test before it reads
    // past the array.
    ASSERT_EQ(rows.size(), 3);
    for (qsizetype index = 0; index < rows.size(); ++index) {
        const QVariantMap row = rows.at(index).toMap();
        const Expected& e = expected[index];
        EXPECT_EQ(row.value("appId").toString(), QLatin1String(e.id));
        EXPECT_EQ(row.value("ticked").toBool(), e.ticked) << e.id;
        EXPECT_EQ(row.value("notePrefix").toString(), e.notePrefix) << e.id;
        EXPECT_EQ(row.value("tooltip").toString(), e.tooltip) << e.id;
        EXPECT_EQ(row.value("accessibleLabel").toString(), e.accessibleLabel) << e.id;
    }

    {
        // A tick changes its own row only, and the method options not at all.
        const test::ItemModelCheck check(under.dialog.heldAppRows());
        QSignalSpy changed(under.dialog.heldAppRows(), &QAbstractItemModel::dataChanged);
        QSignalSpy optionsChanged(under.dialog.options(), &QAbstractItemModel::dataChanged);
        QSignalSpy reset(under.dialog.heldAppRows(), &QAbstractItemModel::modelReset);
        under.dialog.toggleApp(QStringLiteral("Notes"));
        // Must hold before changed.first() is used. The two arguments checked next are the
        // top-left and bottom-right index of the change; both being row 0 means that row 0 alone
        // was announced.
        ASSERT_EQ(changed.count(), 1);
        EXPECT_EQ(changed.first().at(0).toModelIndex().row(), 0);
        EXPECT_EQ(changed.first().at(1).toModelIndex().row(), 0);
        EXPECT_EQ(optionsChanged.count(), 0);
        EXPECT_EQ(reset.count(), 0);
        EXPECT_TRUE(check.failures().isEmpty()) << check.text();
    }
    // Notes was the only app ticked at the start, so unticking it empties the set.
    EXPECT_TRUE(under.dialog.tickedIDs().isEmpty());
    // Ticked in the reverse of the list order on purpose. The apps to quit must still come out as
    // Notes, Mail, the order of the content and not of the clicks.
    under.dialog.toggleApp(QStringLiteral("Mail"));
    under.dialog.toggleApp(QStringLiteral("Notes"));
    EXPECT_EQ(under.dialog.tickedIDs(), (QSet<QString>{QStringLiteral("Notes"), QStringLiteral("Mail")}));
    EXPECT_EQ(ids(under.dialog.appsToQuit()), (QStringList{"Notes", "Mail"}));
}

// Checks which bundle identifiers get a reason for starting unticked. A known identifier also
// covers dotted extensions of itself, but not longer words or another case:
// "com.apple.Terminal.agent" matches, "com.apple.TerminalX" and "com.apple.terminal" do not.
TEST(HeldApp, UntickNotesFollowTheTable)
{
    const QString terminals = QStringLiteral("May be running something, so not ticked for you");
    const QString editors = QStringLiteral("May be building or running agents, so not ticked for you");
    const QString machines = QStringLiteral("Runs other systems, so not ticked for you");
    const QString agents = QStringLiteral("May be running agents, so not ticked for you");
    struct Case {
        const char* identifier;
        // No value means the app has no note at all, which is also the expected result for an
        // empty identifier.
        std::optional<QString> note;
    };
    const Case cases[] = {
        {"dev.warp.Warp-Stable", terminals},     {"dev.warp", std::nullopt},
        {"com.jetbrains.pycharm", editors},      {"com.apple.Terminal", terminals},
        {"com.apple.Terminal.agent", terminals}, {"com.apple.TerminalX", std::nullopt},
        {"com.apple.terminal", std::nullopt},    {"com.openai.chat", agents},
        {"com.openai.chatgpt", std::nullopt},    {"com.docker.docker", machines},
        {"com.mitchellh.ghostty", terminals},    {"com.mitchellh.ghosttyx", std::nullopt},
        {"com.example.notes", std::nullopt},     {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LFHeldApp::untickedNote(QString::fromLatin1(c.identifier)), c.note) << c.identifier;
}

// An instance counts as live when it has not ended, is not background-only and does not carry this
// program's own identifier. Each case holds one instance, so the result has size 1 or 0.
TEST(HeldApp, LiveApplicationsLeaveOutEndedHiddenAndOwnInstances)
{
    using Policy = RunningApplicationInstance::ActivationPolicy;
    struct Case {
        const char* name;
        std::optional<QString> identifier;
        Policy policy;
        bool terminated;
        std::optional<QString> own;
        bool live;
    };
    const QString other = QStringLiteral("com.example.notes");
    const QString own = QStringLiteral("app.corvane.Corvane");
    // The last two cases pin how missing identifiers compare: two absent ones are equal, so the
    // instance counts as this program and is left out, while an absent one differs from a present
    // one and stays in.
    const Case cases[] = {
        {"a regular app", other, Policy::regular, false, own, true},
        {"an accessory app", other, Policy::accessory, false, own, true},
        {"a background-only process", other, Policy::prohibited, false, own, false},
        {"an ended instance", other, Policy::regular, true, own, false},
        {"this program itself", own, Policy::regular, false, own, false},
        {"no identifier while this program has one", std::nullopt, Policy::regular, false, own, true},
        {"no identifier while this program has none", std::nullopt, Policy::regular, false, std::nullopt, false},
    };
    for (const Case& c : cases) {
        auto instance =
            std::make_shared<test::FakeRunningApplication>(QStringLiteral("/A.app"), c.identifier, c.policy);
        instance->terminated = c.terminated;
        const LFHeldApp app = heldApp(QStringLiteral("A"), 1, true, {instance});
        EXPECT_EQ(app.liveApplications(c.own).size(), c.live ? 1 : 0) << c.name;
    }
    // A default-made held app has no instances, and asking it for live ones gives an empty list.
    EXPECT_TRUE(LFHeldApp{}.liveApplications().isEmpty());
}

// Once the page has been answered, later actions on the same dialog do nothing. Several cases
// therefore keep pressing buttons after the first answer and expect the log not to grow.
TEST(RemoveDialog, AnswersThePageExactlyOnce)
{
    struct Case {
        const char* name;
        bool appTicked;
        // Marks the instance as ended before the dialog sees it, so the quit step finishes inside
        // confirm() and needs no tick of the clock.
        bool appAlreadyGone;
        std::function<void(LFRemoveDialog&)> act;
        QStringList calls;
    };
    const Case cases[] = {
        {"confirm without apps",
         false,
         false,
         [](auto& d) {
             d.confirm();
             d.confirm();
             d.cancel();
         },
         {"confirm"}},
        {"Return confirms", false, false, [](auto& d) { d.defaultAction(); }, {"confirm"}},
        {"cancel",
         true,
         false,
         [](auto& d) {
             d.cancel();
             d.confirm();
         },
         {"cancel"}},
        {"skip all leaves the apps open",
         true,
         false,
         [](auto& d) {
             // Takes the plain confirm path although an app is ticked, so the page hears that
             // nothing was quit on its behalf.
             d.skipAll();
             d.confirm();
         },
         {"confirm"}},
        {"every app unticked", false, false, [](auto& d) { d.confirm(); }, {"confirm"}},
        {"the ticked app has quit already",
         true,
         true,
         [](auto& d) {
             d.confirm();
             d.confirm();
         },
         {"confirmQuitting"}},
    };
    for (const Case& c : cases) {
        auto instance = fakeInstance(QStringLiteral("Warp"), false);
        instance->terminated = c.appAlreadyGone;
        LFRemoveDialog::Content content = baseContent();
        content.heldApps = {heldApp(QStringLiteral("Warp"), 300'000, c.appTicked, {instance})};
        DialogUnderTest under(content);
        c.act(under.dialog);
        EXPECT_EQ(under.log.calls, c.calls) << c.name;
        // Both kinds of confirm pass a method, here the default moveToTrash; a cancel passes none,
        // so the logged method must still be empty.
        const bool answeredWithMethod = !c.calls.contains(QStringLiteral("cancel"));
        EXPECT_EQ(under.log.method, answeredWithMethod ? std::optional(Method::moveToTrash) : std::nullopt) << c.name;
        // Only a confirm with ticked apps asks them to quit.
        EXPECT_EQ(instance->terminateCount, 0) << c.name;
    }
}

// With nothing left to wait for, confirm() answers directly and schedules no poll. An app that had
// already ended still counts as closed in the outcome.
TEST(RemoveDialog, AnAppAlreadyGoneIsAnsweredBeforeConfirmReturns)
{
    auto instance = fakeInstance(QStringLiteral("Warp"), false);
    instance->terminated = true;
    LFRemoveDialog::Content content = baseContent();
    content.heldApps = {heldApp(QStringLiteral("Warp"), 300'000, true, {instance})};
    DialogUnderTest under(content);

    under.dialog.confirm();
    EXPECT_EQ(under.log.calls, QStringList{"confirmQuitting"});
    // Guards the access to the optional in the next check.
    ASSERT_TRUE(under.log.outcome.has_value());
    EXPECT_EQ(ids(under.log.outcome->closed), QStringList{"Warp"});
    EXPECT_FALSE(under.dialog.isQuitting());
    EXPECT_FALSE(under.dialog.quitter().hasTask());
    EXPECT_TRUE(under.time.pending.empty());
}

namespace {

// The two sizes differ so that a total shows which app was counted: 1.2 MB becomes 1.5 MB with
// Quick, 1.7 MB with Slow and 2 MB with both.
LFRemoveDialog::Content twoAppsContent(const test::FakeApp& quick, const test::FakeApp& slow)
{
    LFRemoveDialog::Content made = baseContent();
    made.heldApps = {heldApp(QStringLiteral("Quick"), 300'000, true, {quick}),
                     heldApp(QStringLiteral("Slow"), 500'000, true, {slow})};
    return made;
}

// One app that quits when asked and one that keeps running (an unsaved document), after the
// first poll has found the quick one gone.
struct TwoAppsQuitting {
    // Runs after the members below are initialised, so it can already use the references.
    // confirm() asks both apps to quit, and the one tick that follows is the poll that sees Quick
    // gone and Slow still there.
    TwoAppsQuitting()
    {
        dialog.confirm();
        time.runNext();
    }

    // Keep this order: the content for the dialog is made from quick and slow, and the references
    // bind to parts of under. A copy of this struct would still refer to the original's dialog,
    // clock and log.
    test::FakeApp quick = fakeInstance(QStringLiteral("Quick"), true);
    test::FakeApp slow = fakeInstance(QStringLiteral("Slow"), false);
    DialogUnderTest under{twoAppsContent(quick, slow)};
    LFRemoveDialog& dialog = under.dialog;
    ManualTime& time = under.time;
    PageLog& log = under.log;
};

} // namespace

// Slow never closes by itself here, so each case leaves the step by an action. Cancelling or
// leaving reopens Quick; going ahead does not, and instead passes Quick's URL to the page in the
// outcome.
TEST(RemoveDialog, LeavingTheQuitStepEarly)
{
    struct Case {
        const char* name;
        std::function<void(TwoAppsQuitting&)> act;
        QStringList calls;
        bool reopensQuick;
    };
    // The order in the first case is part of the rule: Quick is reopened before the page hears the
    // cancel. In the last one, takeReady() after leave() must add nothing.
    const Case cases[] = {
        {"Cancel reopens only what closed, then cancels",
         [](auto& t) { t.dialog.cancel(); },
         {"reopen", "cancel"},
         true},
        {"the ready button goes ahead with what closed",
         [](auto& t) { t.dialog.takeReady(); },
         {"confirmQuitting"},
         false},
        {"Return takes what is ready", [](auto& t) { t.dialog.defaultAction(); }, {"confirmQuitting"}, false},
        {"leaving reopens and answers nothing",
         [](auto& t) {
             t.dialog.leave();
             t.dialog.takeReady();
         },
         {"reopen"},
         true},
    };
    for (const Case& c : cases) {
        TwoAppsQuitting under;
        ASSERT_TRUE(under.dialog.isQuitting()) << c.name;
        // Counts the card's 1.2 MB and Quick's 300'000 bytes; Slow's 500'000 stay out as long as
        // it runs.
        EXPECT_EQ(under.dialog.readyLabel(), QStringLiteral("Clean what’s ready · 1.5 MB")) << c.name;

        c.act(under);
        EXPECT_EQ(under.log.calls, c.calls) << c.name;
        EXPECT_FALSE(under.dialog.isQuitting()) << c.name;
        EXPECT_FALSE(under.dialog.quitter().hasTask()) << c.name;
        // Exactly one reopen call with Quick alone, since Slow never closed and so needs no
        // reopening.
        const QList<QList<QUrl>> reopened = c.reopensQuick
            ? QList<QList<QUrl>>{{QUrl::fromLocalFile("/Applications/Quick.app")}}
            : QList<QList<QUrl>>{};
        EXPECT_EQ(under.log.reopened, reopened) << c.name;
        // An outcome exists just in the cases that went ahead; cancel and leave record none.
        if (under.log.outcome) {
            EXPECT_EQ(ids(under.log.outcome->closed), QStringList{"Quick"}) << c.name;
            EXPECT_EQ(under.log.outcome->reopenURLs, QList<QUrl>{QUrl::fromLocalFile("/Applications/Quick.app")})
                << c.name;
        }
        // A poll that was already on its way changes nothing and answers nothing.
        under.slow->terminated = true;
        // Runs ticks until runNext() reports that none is left. Slow now looks closed, so a poll
        // that still acted would show up as a further log entry.
        while (under.time.runNext()) {}
        EXPECT_EQ(under.log.calls, c.calls) << c.name;
        // The one request is the one made by confirm(); leaving the step must not ask a second
        // time.
        EXPECT_EQ(under.slow->terminateCount, 1) << c.name;
    }
}

// Built from the parts instead of DialogUnderTest, because the log and the list of reopened URLs
// have to outlive the dialog to be read after its destructor has run.
TEST(RemoveDialog, DestroyingTheDialogWhileQuittingReopensWhatClosed)
{
    const test::FakeApp quick = fakeInstance(QStringLiteral("Quick"), true);
    const test::FakeApp slow = fakeInstance(QStringLiteral("Slow"), false);
    PageLog log;
    QList<QUrl> reopened;
    {
        LFRemoveDialog::Content content = twoAppsContent(quick, slow);
        LFRemoveDialog dialog(content, log.answers(true));
        ManualTime time;
        time.install(dialog.quitter());
        dialog.quitter().setReopener([&](const QList<QUrl>& urls) { reopened << urls; });
        dialog.confirm();
        // Lets the poll notice that Quick has closed; the end of this block then destroys the
        // dialog while it is still waiting for Slow.
        time.runNext();
    }
    // Destruction puts the closed app back but gives the page no answer, neither a confirm nor a
    // cancel.
    EXPECT_TRUE(log.calls.isEmpty());
    EXPECT_EQ(reopened, QList<QUrl>{QUrl::fromLocalFile("/Applications/Quick.app")});
}

// Starts after the first poll has found Quick gone. Slow then ends, the second poll sees it, and
// the dialog answers without a further action and leaves no poll behind.
TEST(RemoveDialog, AllAppsClosingAnswersWithEveryOneOfThem)
{
    TwoAppsQuitting under;
    under.slow->terminated = true;
    ASSERT_TRUE(under.time.runNext());
    EXPECT_EQ(under.log.calls, QStringList{"confirmQuitting"});
    EXPECT_EQ(ids(under.log.outcome->closed), (QStringList{"Quick", "Slow"}));
    EXPECT_TRUE(under.time.pending.empty());
}

// The picture gives way to a summary or to quit rows. What counts is whether the rows are shown,
// not whether the content has held apps: without a quit step they are ignored and the picture
// stays.
TEST(RemoveIllustration, CardIsIllustratedOnlyWithoutSummaryOrQuitRows)
{
    struct Case {
        const char* name;
        LFRemoveIllustration illustration;
        bool summary;
        bool heldApps;
        bool withQuitStep;
        bool illustrated;
    };
    const LFRemoveIllustration files = LFRemoveIllustration::files({"pdf"});
    const Case cases[] = {
        {"files on a plain card", files, false, false, true, true},
        {"an app on a plain card", LFRemoveIllustration::app(QUrl::fromLocalFile("/Applications/A.app")), false, false,
         true, true},
        {"nothing to picture", LFRemoveIllustration::none(), false, false, true, false},
        {"a summary", files, true, false, true, false},
        {"quit rows", files, false, true, true, false},
        {"held apps without a quit step", files, false, true, false, true},
    };
    for (const Case& c : cases) {
        LFRemoveDialog::Content content = baseContent();
        content.illustration = c.illustration;
        if (c.summary)
            content.summary = {summaryLine(QStringLiteral("Caches"))};
        if (c.heldApps)
            content.heldApps = {heldApp(QStringLiteral("A"), 1, true, {})};
        DialogUnderTest under(content, c.withQuitStep);
        EXPECT_EQ(under.dialog.isIllustrated(), c.illustrated) << c.name;
        // Ties the two getters together: the kind is None exactly when the card is not
        // illustrated.
        EXPECT_EQ(under.dialog.illustrationKind() == LFRemoveDialog::Illustration::None, !c.illustrated) << c.name;
    }
}

// At most three cards are made, from the first extensions given, in their order: five extensions
// yield a, b and c. Outer cards mirror each other around zero, and the middle one of three has the
// same values as a card on its own.
TEST(RemoveIllustration, FanCardsSpreadAroundTheMiddle)
{
    using Card = LFRemoveIllustration::FanCard;
    struct Case {
        QStringList extensions;
        QList<Card> cards;
    };
    const Case cases[] = {
        {{}, {}},
        {{"pdf"}, {{"pdf", 0, 0, 8}}},
        {{"pdf", "zip"}, {{"pdf", -5.5, -20, 12}, {"zip", 5.5, 20, 12}}},
        {{"pdf", "zip", "png"}, {{"pdf", -11, -40, 16}, {"zip", 0, 0, 8}, {"png", 11, 40, 16}}},
        {{"a", "b", "c", "d", "e"}, {{"a", -11, -40, 16}, {"b", 0, 0, 8}, {"c", 11, 40, 16}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LFRemoveIllustration::files(c.extensions).fanCards(), c.cards)
            << c.extensions.join(',').toStdString();
    EXPECT_TRUE(LFRemoveIllustration::app(QUrl::fromLocalFile("/A.app")).fanCards().isEmpty());

    // Equal by case and payload; the other case's payload never counts.
    EXPECT_EQ(LFRemoveIllustration::none(), LFRemoveIllustration{});
    // A file illustration with no extensions has no cards either, yet it is still a different kind
    // from none.
    EXPECT_NE(LFRemoveIllustration::files({}), LFRemoveIllustration::none());
    EXPECT_NE(LFRemoveIllustration::files({"a"}), LFRemoveIllustration::files({"b"}));
}

// Bytes win over a given text, the text is used when there are no bytes, and with neither the row
// shows an empty string. Sizes are decimal here as well: 1'000 bytes reads "1 KB".
TEST(RemoveSummaryLine, TheTrailingEdgeShowsTheBytesElseTheTextElseNothing)
{
    struct Case {
        const char* name;
        std::optional<qint64> bytes;
        std::optional<QString> trailing;
        const char* shown;
    };
    const Case cases[] = {
        {"both: the formatted bytes", 2'500'000, QStringLiteral("3 devices"), "2.5 MB"},
        {"bytes", 1'000, std::nullopt, "1 KB"},
        {"the text", std::nullopt, QStringLiteral("3 devices"), "3 devices"},
        {"neither", std::nullopt, std::nullopt, ""},
    };
    LFRemoveDialog::Content content = baseContent();
    // All cases go into one dialog as its summary, so row i belongs to cases[i] and the title
    // doubles as a check of the order.
    for (const Case& c : cases)
        content.summary << LFRemoveSummaryLine{QString::fromLatin1(c.name), QStringLiteral("Why"), c.bytes, c.trailing};
    DialogUnderTest under(content);
    const QVariantList rows = test::modelRows(*under.dialog.summaryRows());
    // Ends the test on a wrong count, since the loop uses the row index to read cases[].
    ASSERT_EQ(rows.size(), std::size(cases));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QVariantMap row = rows.at(i).toMap();
        EXPECT_EQ(row.value("title").toString(), QString::fromLatin1(cases[i].name));
        EXPECT_EQ(row.value("trailingText").toString(), QString::fromUtf8(cases[i].shown)) << cases[i].name;
    }

    // An absent trailing text is not an empty one.
    const LFRemoveSummaryLine absent{QStringLiteral("Caches"), QStringLiteral("Why"), std::nullopt, std::nullopt};
    LFRemoveSummaryLine empty = absent;
    // Sets a value that happens to be an empty string. The optional now holds something, which
    // makes the two lines unequal although neither has text to show.
    empty.trailing = QString();
    EXPECT_NE(absent, empty);
}

// The page's callback runs while the dialog still counts as presented, and closing follows before
// confirm() returns.
TEST(RemovePresentation, ThePageHearsFirstThenTheDialogCloses)
{
    LFRemovePresentation presentation;
    QStringList log;
    LFRemovePresentation::PageAnswers answers;
    // Reads the presentation from inside the answer, so the log keeps the state at that very
    // moment; the true value prints as 1.
    answers.onConfirm = [&](Method method) {
        log << QStringLiteral("confirm %1 while presented %2").arg(toString(method)).arg(presentation.isPresented());
    };
    LFRemoveDialog* dialog = presentation.present(baseContent(), answers);
    ASSERT_TRUE(presentation.isPresented());
    dialog->confirm();
    EXPECT_EQ(log, QStringList{"confirm moveToTrash while presented 1"});
    EXPECT_FALSE(presentation.isPresented());
    // Still readable while the card fades out, but it acts no more.
    EXPECT_EQ(presentation.dialog(), dialog);
    dialog->confirm();
    EXPECT_EQ(log.size(), 1);
}

// Closes a dialog in three ways and then presents the same content again, to show that neither the
// closed state nor the switched method carries over.
TEST(RemovePresentation, EveryWayOutClosesAndANewDialogStartsAfresh)
{
    struct Case {
        const char* name;
        std::function<void(LFRemovePresentation&, LFRemoveDialog&)> close;
    };
    const Case cases[] = {
        {"the scrim or Escape", [](auto& p, auto&) { p.dismiss(); }},
        {"Cancel", [](auto&, auto& d) { d.cancel(); }},
        {"Skip all", [](auto&, auto& d) { d.skipAll(); }},
    };
    for (const Case& c : cases) {
        LFRemovePresentation presentation;
        int answers = 0;
        LFRemovePresentation::PageAnswers page;
        page.onConfirm = [&](Method) { ++answers; };
        LFRemoveDialog::Content content = baseContent();
        LFRemoveDialog* first = presentation.present(content, page);
        // Moves away from the default first; otherwise the check on the second dialog would pass
        // even if the old choice were kept.
        first->switchMethod();
        ASSERT_EQ(first->effectiveMethod(), Method::deletePermanently);
        c.close(presentation, *first);
        EXPECT_FALSE(presentation.isPresented()) << c.name;
        // An upper bound because the ways out differ: dismissing and cancelling do not confirm,
        // while skipping all confirms once.
        EXPECT_LE(answers, 1) << c.name;

        LFRemoveDialog* second = presentation.present(content, page);
        // Compares the pointers only. After the second present() nothing here reads through the
        // first one.
        EXPECT_NE(second, first) << c.name;
        EXPECT_TRUE(presentation.isPresented()) << c.name;
        EXPECT_EQ(second->effectiveMethod(), Method::moveToTrash) << c.name;
    }
}

// The held app is ticked and running, so the missing onConfirmQuitting is the one reason for the
// absent rows. The presentation has to pass that absence on to the dialog, which then offers no
// quit step and keeps the plain body.
TEST(RemovePresentation, WithoutAQuitAnswerThereAreNoQuitRows)
{
    LFRemovePresentation presentation;
    LFRemoveDialog::Content content = baseContent();
    content.heldApps = {heldApp(QStringLiteral("A"), 1, true, {fakeInstance(QStringLiteral("A"), true)})};
    LFRemovePresentation::PageAnswers page;
    page.onConfirm = [](Method) {};
    LFRemoveDialog* dialog = presentation.present(content, page);
    EXPECT_FALSE(dialog->quitStepOffered());
    EXPECT_EQ(dialog->heldAppRows()->rowCount(), 0);
    EXPECT_EQ(dialog->body(), LFRemoveDialog::Body::Plain);
}
