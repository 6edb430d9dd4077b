/*
 * Checks the wording of the startup page and of its app cards, from plain values with no window
 * and no scan. The page tests pass in view states, counts or a helper status and compare whole
 * sentences, so plurals, separators and the order of parts are all fixed here. The card tests
 * build groups with small helpers and compare the header line and the rows, with their titles,
 * ticks and reasons. The texts are compared exactly, so a change of wording has to be made here as
 * well.
 */
#include "tools/startup/StartupAppCardTexts.h"
#include "tools/startup/StartupItemsPageTexts.h"

#include <gtest/gtest.h>

namespace corvane {

namespace {

using State = LoginItemsViewState;

// The full-page failure needs both lists empty, at least one side failed and neither side read. A
// failed login read beside ready helpers therefore gives no message, even with nothing to list.
TEST(StartupItemsPageTexts, TheFailedPageNeedsEmptyListsAndTakesTheLoginItemsFailureFirst)
{
    const struct {
        const char* name;
        State login;
        State background;
        // Passed in separately, because the states do not say whether records from an earlier read
        // are still shown: both sides may have failed while a list is there.
        bool bothEmpty;
        std::optional<QString> message;
    } cases[] = {
        {"both failed", State::failed("a"), State::failed("b"), true, QStringLiteral("a")},
        {"login failed, helpers idle", State::failed("a"), State::idle(), true, QStringLiteral("a")},
        {"login idle, helpers failed", State::idle(), State::failed("b"), true, QStringLiteral("b")},
        {"login failed, helpers read", State::failed("a"), State::ready(), true, std::nullopt},
        {"login read, helpers failed", State::ready(), State::failed("b"), true, std::nullopt},
        {"both failed beside records", State::failed("a"), State::failed("b"), false, std::nullopt},
        {"both idle", State::idle(), State::idle(), true, std::nullopt},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(startup_page::failureMessage(row.login, row.background, row.bothEmpty), row.message);
    }

    // The error line of the results names the helpers' failure before the login items', and
    // both when both failed.
    EXPECT_EQ(startup_page::readErrorLine(State::failed("a"), State::failed("b")),
              QStringLiteral("Background helpers couldn\u2019t be read: b\nLogin items couldn\u2019t be read: a"));
    // A failure made without a kind is worded as a failed read. The side that is ready adds
    // neither a line nor a line break.
    EXPECT_EQ(startup_page::readErrorLine(State::failed("a"), State::ready()),
              QStringLiteral("Login items couldn\u2019t be read: a"));
    // A completed removal is not a failure and adds nothing to the error line.
    EXPECT_EQ(startup_page::readErrorLine(State::completed(2), State::ready()), QString());
}

// Each failure is said as what it stopped: a removal that failed is no list that could not be read.
TEST(StartupItemsPageTexts, TheErrorLineSaysWhatFailed)
{
    using Failure = State::Failure;
    // Ends with a full stop, so the row that uses it shows that no second one is added before the
    // closing sentence.
    const QString helperFailure = QStringLiteral(
        "macOS could not remove the selected background items: The background item "
        "com.example.b could not be removed: Operation not permitted.");
    // The kind of failure picks the opening words, and only a failed removal gets the closing
    // sentence about what is still listed. That sentence needs a full stop before it: "it broke"
    // gains one, while "x." keeps its own. When both sides failed, the helpers' line comes first.
    const struct {
        const char* name;
        State login;
        State background;
        const char* line;
    } cases[] = {
        {"helpers not read", State::ready(), State::failed("x.", Failure::reading),
         "Background helpers couldn\u2019t be read: x."},
        {"helpers not removed", State::ready(), State::failed(helperFailure, Failure::removing),
         "Background helpers weren\u2019t removed: macOS could not remove the selected background items: The "
         "background item com.example.b could not be removed: Operation not permitted. Those still listed are as "
         "they were."},
        {"a sentence without its stop", State::ready(), State::failed("it broke", Failure::removing),
         "Background helpers weren\u2019t removed: it broke. Those still listed are as they were."},
        {"the helper not turned on", State::ready(), State::failed("Denied.", Failure::turningOnHelper),
         "Corvane\u2019s helper couldn\u2019t be turned on: Denied."},
        {"the helper not turned on, then a login item not removed",
         State::failed("macOS could not remove Beta from Login Items (status 30: Read-only file system).",
                       Failure::removing),
         State::failed("Denied.", Failure::turningOnHelper),
         "Corvane\u2019s helper couldn\u2019t be turned on: Denied.\nLogin items weren\u2019t removed: macOS could "
         "not remove Beta from Login Items (status 30: Read-only file system). Those still listed are as they "
         "were."},
        {"login items not removed",
         State::failed("macOS could not remove Beta from Login Items (status 13: Permission denied).",
                       Failure::removing),
         State::ready(),
         "Login items weren\u2019t removed: macOS could not remove Beta from Login Items (status 13: Permission "
         "denied). Those still "
         "listed are as they were."},
    };
    // The expected texts are plain char literals with characters outside ASCII, so they are
    // decoded as UTF-8 before the comparison.
    for (const auto& row : cases)
        EXPECT_EQ(startup_page::readErrorLine(row.login, row.background), QString::fromUtf8(row.line)) << row.name;
}

// The verb changes along with the noun: "1 thing starts" but "3 things start".
TEST(StartupItemsPageTexts, HeadlineAndSummaryCountInTheirOwnGrammar)
{
    // The space at the end belongs to the text, since the accent that follows starts without one.
    EXPECT_EQ(startup_page::headlineLead(1), QStringLiteral("1 thing starts "));
    EXPECT_EQ(startup_page::headlineLead(3), QStringLiteral("3 things start "));
    EXPECT_EQ(startup_page::headlineAccent(), QStringLiteral("with your Mac"));
    // A count of zero drops its whole part together with its separator: 1 and 0 give only the app
    // part and the closing words.
    const struct {
        int login;
        int helpers;
        const char* summary;
    } cases[] = {
        {2, 1,
         "2 apps open when you log in \u00B7 1 helper runs in the background \u00B7 grouped by the app they belong "
         "to"},
        {1, 0, "1 app opens when you log in \u00B7 grouped by the app they belong to"},
        {0, 3, "3 helpers run in the background \u00B7 grouped by the app they belong to"},
    };
    for (const auto& row : cases)
        EXPECT_EQ(startup_page::summary(row.login, row.helpers), QString::fromUtf8(row.summary));
    // Helpers their own file turns off are not said to run.
    EXPECT_EQ(startup_page::summary(2, 2, 1),
              QStringLiteral("2 apps open when you log in \u00B7 2 helpers run in the background \u00B7 1 turned off "
                             "\u00B7 grouped by the app they belong to"));
    // The third count stands beside the second and is not taken from it: 2, 2 and 1 read as two
    // helpers running and one turned off. Here the first two counts are zero, so the line opens
    // with the helpers that are off.
    EXPECT_EQ(startup_page::summary(0, 0, 2), QStringLiteral("2 turned off \u00B7 grouped by the app they belong to"));
}

// Two of the statuses offer something to do, allowing or approving the helper. Three others keep
// the title "Remove" with no action, and the sentence says why. With the helper enabled, both
// texts are empty.
TEST(StartupItemsPageTexts, EveryHelperStatusHasItsSentenceAndButton)
{
    using Status = MaintenanceHelperStatus;
    using Action = startup_page::HelperAction;
    const struct {
        Status status;
        const char* text;
        const char* button;
        Action action;
    } cases[] = {
        {Status::notRegistered, "Removing background helpers needs Corvane\u2019s helper. You approve it once.",
         "Allow helper", Action::allow},
        {Status::requiresApproval, "Approve Corvane in Login Items & Extensions, then come back.",
         "Approve in Settings", Action::approve},
        {Status::requiresInstallation, "Move Corvane to Applications to remove background helpers.", "Remove",
         Action::none},
        {Status::notFound, "This build can\u2019t remove background helpers.", "Remove", Action::none},
        {Status::unavailable, "macOS couldn\u2019t report the helper\u2019s status.", "Remove", Action::none},
        {Status::enabled, "", "", Action::none},
    };
    for (const auto& row : cases) {
        // Names the status in a failure, as the rows have no name of their own.
        SCOPED_TRACE(toString(row.status).toStdString());
        EXPECT_EQ(startup_page::helperStatusText(row.status), QString::fromUtf8(row.text));
        EXPECT_EQ(startup_page::helperButton(row.status),
                  (startup_page::HelperButton{QString::fromUtf8(row.button), row.action}));
    }
}

TEST(StartupItemsPageTexts, TheBarTheConfirmationAndTheResultCountWhatWasTicked)
{
    EXPECT_EQ(startup_page::selectedText(2), QStringLiteral("2 selected"));
    EXPECT_EQ(startup_page::removeButtonTitle(2), QStringLiteral("Remove 2 from startup"));
    // With nothing ticked the title loses its count, so it never says "Remove 0".
    EXPECT_EQ(startup_page::removeButtonTitle(0), QStringLiteral("Remove"));

    // The sentences about stopped helpers and about features that may stop appear only when a
    // helper is among the items. The row with login items alone goes straight to the closing
    // sentence.
    const struct {
        int login;
        int helpers;
        const char* title;
        const char* message;
    } cases[] = {
        {1, 0, "Remove 1 item from startup?", "1 app will stop opening at login. No apps are deleted."},
        {2, 1, "Remove 3 items from startup?",
         "2 apps will stop opening at login. 1 background helper will be stopped and its settings file put aside. "
         "Updaters, sync or menu-bar features of those apps may stop until the app sets them up again. No apps are "
         "deleted."},
        {0, 2, "Remove 2 items from startup?",
         "2 background helpers will be stopped and their settings files put aside. Updaters, sync or menu-bar "
         "features of those apps may stop until the app sets them up again. No apps are deleted."},
    };
    for (const auto& row : cases) {
        // The title takes the sum and the message the separate counts: 2 login items and 1 helper
        // ask about 3 items, then speak of 2 apps and 1 helper.
        EXPECT_EQ(startup_page::removalTitle(row.login + row.helpers), QString::fromUtf8(row.title));
        EXPECT_EQ(startup_page::removalMessage(row.login, row.helpers), QString::fromUtf8(row.message));
    }

    // Zero takes the plural, as in "0 items"; only one is singular.
    EXPECT_EQ(startup_page::resultText(0), QStringLiteral("Removed 0 items from startup. No apps were deleted."));
    EXPECT_EQ(startup_page::resultText(1), QStringLiteral("Removed 1 item from startup. No apps were deleted."));
    EXPECT_EQ(startup_page::resultText(5), QStringLiteral("Removed 5 items from startup. No apps were deleted."));
}

// Path and bundle identifier both follow from the name: "Sync" gives /Applications/Sync.app and
// com.example.sync.
LoginItemRecord cardLoginItem(const QString& name)
{
    return {QUrl::fromLocalFile("/Applications/" + name + ".app"), name, "com.example." + name.toLower()};
}

// The path is built from the label for every kind, daemons included, so tests can work out a
// record's id from its label.
BackgroundItemRecord cardHelper(BackgroundItemKind kind, const QString& label, const QString& displayName,
                                BackgroundItemStatus status = BackgroundItemStatus::enabled)
{
    BackgroundItemRecord record;
    record.plistURL = QUrl::fromLocalFile("/Library/LaunchAgents/" + label + ".plist");
    record.label = label;
    record.displayName = displayName;
    record.kind = kind;
    record.status = status;
    return record;
}

// The id and the application URL use the same path, as in a group that belongs to an app. The
// bundle identifier is left unset.
StartupAppGroup cardGroup(const QString& name, std::optional<LoginItemRecord> login,
                          QList<BackgroundItemRecord> helpers)
{
    return {"/Applications/" + name + ".app",
            name,
            QUrl::fromLocalFile("/Applications/" + name + ".app"),
            std::nullopt,
            std::move(login),
            std::move(helpers)};
}

// Takes its id from StartupAppGroup and has no application URL and no login item, the form of the
// group for helpers whose app was not found.
StartupAppGroup unlinkedGroup(QList<BackgroundItemRecord> helpers)
{
    return {StartupAppGroup::unlinkedGroupId(),
            "No app found",
            std::nullopt,
            std::nullopt,
            std::nullopt,
            std::move(helpers)};
}

// For an app's card, running comes before the last use, and the last use before the item count. A
// card without an app ignores both and counts its helpers: the last row passes running and "Used
// today", and still gets "3 helpers still set to run".
TEST(StartupAppCardTexts, TheHeaderLineIsTheFirstThatApplies)
{
    using Kind = BackgroundItemKind;
    const StartupAppGroup loginOnly = cardGroup("Notes", cardLoginItem("Notes"), {});
    // One login item and two helpers, hence "3 items" in the rows below.
    const StartupAppGroup three =
        cardGroup("Sync", cardLoginItem("Sync"),
                  {cardHelper(Kind::userAgent, "com.sync.a", "Sync"), cardHelper(Kind::userAgent, "com.sync.b", "B")});
    const struct {
        const char* name;
        StartupAppGroup group;
        bool running;
        std::optional<QString> phrase;
        const char* subtitle;
    } cases[] = {
        {"login item alone", loginOnly, false, std::nullopt, "1 item"},
        {"three items", three, false, std::nullopt, "3 items"},
        {"running beats the last use", three, true, QStringLiteral("Used today"), "Running now"},
        {"last use", three, false, QStringLiteral("Used last week"), "Used last week"},
        {"one unlinked helper", unlinkedGroup({cardHelper(Kind::userAgent, "x", "x")}), false, std::nullopt,
         "1 helper still set to run"},
        {"three unlinked helpers",
         unlinkedGroup({cardHelper(Kind::userAgent, "x", "x"), cardHelper(Kind::userAgent, "y", "y"),
                        cardHelper(Kind::systemDaemon, "z", "z")}),
         true, QStringLiteral("Used today"), "3 helpers still set to run"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(startup_card::subtitle(row.group, row.running, row.phrase), QString::fromUtf8(row.subtitle));
    }
    // The fallback symbol depends on the kind of group and not on its content: the group without
    // an app is empty here and still gets the question mark.
    EXPECT_EQ(startup_card::fallbackSymbol(loginOnly), QStringLiteral("app.dashed"));
    EXPECT_EQ(startup_card::fallbackSymbol(unlinkedGroup({})), QStringLiteral("questionmark"));
}

// Rows follow the group's own order after the login item; nothing is sorted here.
TEST(StartupAppCardTexts, RowsComeLoginFirstWithTheirTitlesSubtitlesAndTicks)
{
    using Kind = BackgroundItemKind;
    using Status = BackgroundItemStatus;
    const LoginItemRecord login = cardLoginItem("Sync");
    // The first helper is called "Sync" like its app, so its row shows the label instead. The
    // second is "sync" and keeps its name, which shows that the comparison minds upper and lower
    // case.
    StartupAppGroup group =
        cardGroup("Sync", login,
                  {cardHelper(Kind::userAgent, "com.sync.agent", "Sync"),
                   cardHelper(Kind::sharedAgent, "com.sync.shared", "sync", Status::disabled),
                   cardHelper(Kind::systemDaemon, "com.sync.daemon", "Sync Daemon", Status::approvalRequired),
                   cardHelper(Kind::userAgent, "com.sync.gone", "Gone", Status::unavailable)});
    // Ticks are standardized paths: a record stored with a detour is still ticked.
    group.helpers[1].plistURL = QUrl::fromLocalFile("/Library/LaunchAgents/../LaunchAgents/com.sync.shared.plist");
    const QSet<QString> loginTicks{login.id()};
    // Holds the path without the detour, though the record's URL above has one. The row is ticked
    // only if the record's id is the cleaned path.
    const QSet<QString> helperTicks{"/Library/LaunchAgents/com.sync.shared.plist"};

    const QList<startup_card::Row> rows = startup_card::rows(group, loginTicks, helperTicks);
    ASSERT_EQ(rows.size(), 5);
    // The symbol follows the helper's kind. The status changes the subtitle for a helper that is
    // off or waits for approval; an unavailable one reads just like an enabled one.
    const struct {
        bool isLogin;
        const char* symbol;
        const char* title;
        const char* subtitle;
        bool ticked;
    } expected[] = {
        {true, "power", "Sync", "Opens at login", true},
        {false, "gearshape", "com.sync.agent", "Runs in the background", false},
        {false, "person.2", "sync", "Turned off \u00B7 doesn\u2019t start", true},
        {false, "server.rack", "Sync Daemon", "System helper \u00B7 needs your OK", false},
        {false, "gearshape", "Gone", "Runs in the background", false},
    };
    for (int i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].isLoginItem, expected[i].isLogin);
        EXPECT_EQ(rows[i].symbol, QString::fromUtf8(expected[i].symbol));
        EXPECT_EQ(rows[i].title, QString::fromUtf8(expected[i].title));
        EXPECT_EQ(rows[i].subtitle, QString::fromUtf8(expected[i].subtitle));
        EXPECT_EQ(rows[i].isTicked, expected[i].ticked);
        EXPECT_EQ(rows[i].accessibilityValue,
                  expected[i].ticked ? QStringLiteral("Selected for removal") : QStringLiteral("Not selected"));
    }
    EXPECT_EQ(rows[0].accessibilityLabel, QStringLiteral("Sync, Opens at login"));
    // A login item's row has no file to show, so its path is empty.
    EXPECT_EQ(rows[0].revealPath, QString());
    // The tooltip shows the path as stored; the key and the file shown are the record's.
    EXPECT_EQ(rows[2].tooltip, QStringLiteral("/Library/LaunchAgents/../LaunchAgents/com.sync.shared.plist"));
    EXPECT_EQ(rows[2].key, QStringLiteral("/Library/LaunchAgents/com.sync.shared.plist"));
    // A helper's row reveals its plist.
    EXPECT_EQ(rows[3].revealPath, QStringLiteral("/Library/LaunchAgents/com.sync.daemon.plist"));

    // On the card of helpers without an app, every helper goes by its label.
    const QList<startup_card::Row> unlinked =
        startup_card::rows(unlinkedGroup({cardHelper(Kind::userAgent, "org.stray.agent", "Stray")}), {}, {});
    ASSERT_EQ(unlinked.size(), 1);
    // The label is used even though the display name, "Stray", differs from the group's name.
    EXPECT_EQ(unlinked[0].title, QStringLiteral("org.stray.agent"));
}

// A helper that does not start says so, whether its own file or the host turns it off, and the
// card's count leaves it out; one the maintenance helper would not remove is listed with its
// reason and can never be ticked, whatever reason stands in the way.
TEST(StartupAppCardTexts, HelpersThatDoNotStartOrCannotBeRemovedSaySo)
{
    using Kind = BackgroundItemKind;
    using Status = BackgroundItemStatus;
    // Turned off by its own file, unlike the unit further down, which has the same status without
    // the flag. Both must read the same on the card.
    BackgroundItemRecord off = cardHelper(Kind::userAgent, "org.off.agent", "Off", Status::disabled);
    off.isDisabledByItsFile = true;
    // The "@" alone makes this one impossible to remove; the record carries no reason, so the card
    // works it out from the label.
    const BackgroundItemRecord postgres = cardHelper(Kind::userAgent, "homebrew.mxcl.postgresql@14", "postgresql@14");
    BackgroundItemRecord linked = cardHelper(Kind::systemDaemon, "org.linked", "Linked", Status::approvalRequired);
    // A reason already on the record is shown as it stands.
    linked.notRemovableReason = QStringLiteral("Its folder is a link.");
    // Blanks around the label rule out removal, and the helper is off as well, so the subtitle has
    // to say both.
    BackgroundItemRecord blanks = cardHelper(Kind::userAgent, " org.blank ", "blank ", Status::disabled);
    blanks.isDisabledByItsFile = true;
    // A unit with no link in a "*.wants" folder: its file says nothing, the host says off.
    const BackgroundItemRecord unwanted = cardHelper(Kind::userAgent, "stray.service", "stray", Status::disabled);
    // Ticks every record, also those that cannot be removed, to show that the rows refuse such a
    // tick.
    const QSet<QString> everyTick{off.id(), postgres.id(), linked.id(), blanks.id(), unwanted.id()};

    const StartupAppGroup unlinked = unlinkedGroup({off, postgres, linked, blanks, unwanted});
    // Of five helpers, three are disabled and left out. The two that count are the postgres one
    // and the linked one: waiting for approval still counts as set to run, and so does being
    // impossible to remove.
    EXPECT_EQ(startup_card::subtitle(unlinked, false, std::nullopt), QStringLiteral("2 helpers still set to run"));
    const QList<startup_card::Row> rows = startup_card::rows(unlinked, {}, everyTick);
    const struct {
        const char* subtitle;
        bool removable;
        const char* reason;
    } expected[] = {
        {"Turned off \u00B7 doesn\u2019t start", true, ""},
        {"Not removable here", false, "The maintenance helper doesn\u2019t take a label with \u201C@\u201D in it."},
        {"Not removable here \u00B7 needs your OK", false, "Its folder is a link."},
        {"Turned off \u00B7 not removable here", false,
         "The maintenance helper doesn\u2019t take a label with blanks around it."},
        {"Turned off \u00B7 doesn\u2019t start", true, ""},
    };
    // Stops before the loop if the counts differ, as the loop indexes the expected rows by the
    // number of actual ones. The cast avoids comparing a signed size with an unsigned one.
    ASSERT_EQ(rows.size(), qsizetype(std::size(expected)));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& want = expected[i];
        EXPECT_EQ(rows[i].subtitle, QString::fromUtf8(want.subtitle));
        EXPECT_EQ(rows[i].isRemovable, want.removable);
        EXPECT_EQ(rows[i].notRemovableReason, QString::fromUtf8(want.reason));
        // Every id was ticked, so a row's tick must equal whether it can be removed.
        EXPECT_EQ(rows[i].isTicked, want.removable);
        // For a row that cannot be ticked, the reason takes the place of "Not selected" for
        // assistive tools and is the last line of the tooltip.
        if (!want.removable) {
            EXPECT_EQ(rows[i].accessibilityValue, QString::fromUtf8(want.reason));
            EXPECT_TRUE(rows[i].tooltip.endsWith(QLatin1Char('\n') + QString::fromUtf8(want.reason)));
        }
    }
}

} // namespace
} // namespace corvane
