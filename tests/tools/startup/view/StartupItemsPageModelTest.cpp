/*
 * Drives the startup page's model through reviews, removals, filters and the helper's approval,
 * and compares the phase, sentences, pills and cards it shows. The fixture joins the page to the
 * login items' and background items' view models, whose scanners and removers answer with what a
 * test puts in their "next". Scans and removals end asynchronously, so tests wait for them with
 * waitUntil, or hold them at the "reading" and "removing" gates to look at the page halfway. Time
 * passes by advancing the fixture's clock, which is how the scanning page's hold is brought to its
 * end.
 */
#include "StartupPageFixture.h"

#include "platform/concurrency/BackgroundPool.h"
#include "platform/foundation/PathText.h"
#include "platform/foundation/SystemLocations.h"
#include "support/FutureWait.h"
#include "support/HomeFixture.h"
#include "support/ItemModelCheck.h"
#include "support/ModelRows.h"
#include "support/TemporaryDirectory.h"
#include "tools/startup/LegacyBackgroundItemScanService.h"
#include "tools/startup/LoginItemError.h"
#include "tools/startup/SystemdUnitStates.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <iterator>

namespace corvane {
namespace {

using test::startupHelper;
using test::startupLoginItem;
using test::StartupTools;
using test::waitUntil;
using Status = MaintenanceHelperStatus;

// Turns one role of every row into text, so flags compare as "true" or "false" and counts as
// digits. A role that a row lacks gives an empty string, not a failure of its own.
QStringList startupColumn(QAbstractItemModel* model, const char* role)
{
    QStringList values;
    for (const QVariant& row : test::modelRows(*model))
        values.append(row.toMap().value(QString::fromLatin1(role)).toString());
    return values;
}

// A card's rows are a model of their own, carried as a QObject under "rows". If there is none the
// cast gives null and the list comes back empty, so a test that indexes the list checks its size
// first.
QVariantList startupCardRows(QAbstractItemModel* cards, int card)
{
    auto* rows =
        qobject_cast<QAbstractItemModel*>(test::modelRow(*cards, card).value(QStringLiteral("rows")).value<QObject*>());
    return rows ? test::modelRows(*rows) : QVariantList();
}

class StartupItemsPageModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        page = std::make_unique<StartupItemsPageModel>(tools.host());
        page->setLoginItems(tools.login.get());
        page->setBackgroundItems(tools.background.get());
    }
    // The page was handed plain pointers to the view models that tools owns, so it has to go
    // before them. Members are destroyed in reverse order, which is why tools is also declared
    // ahead of the page.
    void TearDown() override { page.reset(); }

    StartupTools tools;
    std::unique_ptr<StartupItemsPageModel> page;
};

TEST_F(StartupItemsPageModelTest, TheScanningPageStaysUntilTheLatestReviewsHoldEnds)
{
    EXPECT_EQ(page->phase(), QStringLiteral("start"));
    tools.loginScanner->next = [] { return QList<LoginItemRecord>{startupLoginItem("Notes")}; };

    // Both reads finish at once, yet the scanning page waits out the hold.
    page->startReview();
    // With both reads over, the hold is the one thing left that can keep the page on "scanning".
    ASSERT_TRUE(waitUntil([&] { return !tools.busy(); }));
    EXPECT_EQ(page->phase(), QStringLiteral("scanning"));
    // The hold lasts 2.4 seconds: at 2.39 the page still scans, and the last 0.01 brings the
    // results.
    tools.clock.advance(2.39);
    EXPECT_EQ(page->phase(), QStringLiteral("scanning"));
    tools.clock.advance(0.01);
    EXPECT_EQ(page->phase(), QStringLiteral("results"));

    // Review, Stop, Review within the hold: the first hold's end finds the second and leaves it.
    page->startOver();
    page->startReview();
    tools.clock.advance(1);
    page->stopReview();
    EXPECT_EQ(page->phase(), QStringLiteral("start"));
    page->startReview();
    ASSERT_TRUE(waitUntil([&] { return !tools.busy(); }));
    // Counted from the first review, Stop and the second review come at 1 second. This step
    // reaches 2.4, where the first hold ends while the second has run for 1.4. One more second
    // reaches 3.4, which is 1 + 2.4, and the second hold ends.
    tools.clock.advance(1.4);
    EXPECT_TRUE(page->isHeld());
    EXPECT_EQ(page->phase(), QStringLiteral("scanning"));
    tools.clock.advance(1);
    EXPECT_FALSE(page->isHeld());
    EXPECT_EQ(page->phase(), QStringLiteral("results"));
}

// The start page's sticker says "never checked" only until a review has shown its results; a
// review stopped on the way checked nothing. What the review listed and when is kept for the
// next launch.
TEST_F(StartupItemsPageModelTest, TheStartPageSaysWhenTheLastReviewWas)
{
    test::TemporaryDirectory dir;
    // The store is a file in the test's own folder. The second page model below gets the same
    // object, and so finds what the first one saved.
    UserDefaults defaults(dir.filePath(QStringLiteral("defaults.plist")));
    page->setDefaults(&defaults);
    EXPECT_EQ(page->idleTag(), QStringLiteral("never checked"));
    EXPECT_EQ(page->folderValue(), QStringLiteral("Not reviewed"));
    tools.helperScanner->next = [] { return QList<BackgroundItemRecord>{startupHelper("org.a.agent")}; };
    page->startReview();
    ASSERT_TRUE(waitUntil([&] { return !tools.busy(); }));
    // The reads are done but the hold is not, so no results were shown and the tag must stay as it
    // was.
    page->stopReview();
    EXPECT_EQ(page->phase(), QStringLiteral("start"));
    EXPECT_EQ(page->idleTag(), QStringLiteral("never checked"));

    page->startReview();
    ASSERT_TRUE(waitUntil([&] { return !tools.busy(); }));
    EXPECT_EQ(page->idleTag(), QStringLiteral("never checked")) << "still on the scanning page";
    tools.clock.advance(2.4);
    ASSERT_EQ(page->phase(), QStringLiteral("results"));
    page->startOver();
    EXPECT_EQ(page->phase(), QStringLiteral("start"));
    // The one helper is the "1 item", and the clock hasn't moved since the results came, hence
    // "just now".
    EXPECT_EQ(page->idleTag(), QStringLiteral("1 item \u00B7 just now"));
    EXPECT_EQ(page->folderValue(), QStringLiteral("Reviewed"));

    // This model is given neither view model, so the count in its tag can't come from a list; it
    // has to come from the defaults.
    StartupItemsPageModel relaunched(tools.host());
    relaunched.setDefaults(&defaults);
    EXPECT_EQ(relaunched.idleTag(), QStringLiteral("1 item \u00B7 just now"));
    EXPECT_EQ(relaunched.folderValue(), QStringLiteral("Reviewed"));
}

TEST_F(StartupItemsPageModelTest, StopDuringAScanEmptiesBothListsAndShowsTheStartPage)
{
    // Both lists are filled first; otherwise the total of 0 after Stop would prove nothing.
    ASSERT_TRUE(tools.read({startupLoginItem("Notes")}, {startupHelper("com.notes.agent", "Notes")}));
    // The read waits at the gate, so Stop is sure to come while it is still under way.
    tools.loginScanner->next = [this] {
        tools.reading.wait();
        return QList<LoginItemRecord>{startupLoginItem("Late")};
    };
    page->startReview();
    EXPECT_EQ(page->phase(), QStringLiteral("scanning"));
    page->stopReview();
    EXPECT_FALSE(page->isHeld());
    EXPECT_EQ(page->total(), 0);
    EXPECT_EQ(page->phase(), QStringLiteral("start"));

    // The stopped read and the pending hold change nothing when they end.
    tools.reading.open();
    // The order matters: once the gate is open the pool has to finish, and then this thread has to
    // take the events the workers queued for it. Without the second step a late result might not
    // have arrived yet, and the checks would pass for the wrong reason. The 3 seconds then go past
    // the 2.4 second hold.
    corvane::backgroundPool().waitForDone();
    QCoreApplication::processEvents();
    tools.clock.advance(3);
    EXPECT_EQ(page->phase(), QStringLiteral("start"));
    EXPECT_EQ(page->total(), 0);
}

// The review's Stop ends the reading only: a removal under way has already taken items off, so
// its outcome still shows and what it removed leaves the list.
TEST_F(StartupItemsPageModelTest, StopDuringARemovalLeavesTheRemovalItsOutcome)
{
    const QList<BackgroundItemRecord> helpers{startupHelper("org.a.agent"), startupHelper("org.b.agent")};
    ASSERT_TRUE(tools.read({startupLoginItem("Notes")}, helpers));
    page->toggleHelper(helpers.first().id());
    // The reply names the tokens that were removed, so giving back what came in means that
    // everything asked for is gone.
    tools.helperRemover->next = [this](const QStringList& tokens) {
        tools.removing.wait();
        return tokens;
    };
    page->confirmRemoval();
    // The removal has to be under way before the review starts, as the test is about the two
    // overlapping.
    ASSERT_EQ(tools.background->stateCase(), BackgroundItemsViewModel::State::Removing);
    tools.loginScanner->next = [this] {
        tools.reading.wait();
        return QList<LoginItemRecord>{startupLoginItem("Notes")};
    };
    page->startReview();
    EXPECT_EQ(page->phase(), QStringLiteral("scanning"));
    page->stopReview();
    // One Stop, two answers: the login items were being read and go back to idle, while the
    // background items were removing and keep their state.
    EXPECT_EQ(tools.login->state(), LoginItemsViewState::idle());
    EXPECT_EQ(tools.background->stateCase(), BackgroundItemsViewModel::State::Removing);

    tools.removing.open();
    ASSERT_TRUE(waitUntil([&] { return !tools.busy(); }));
    // One token came back, so the outcome counts 1, the first helper leaves the list and the
    // second stays.
    EXPECT_EQ(tools.background->state(), BackgroundItemsViewState::completed(1));
    EXPECT_EQ(tools.background->records(), QList<BackgroundItemRecord>{helpers.at(1)});
    EXPECT_EQ(page->removedCount(), 1);
}

TEST_F(StartupItemsPageModelTest, AReviewThatFindsNothingShowsTheHeaderAlone)
{
    // Neither scanner is given a reply here, and what they answer by themselves is an empty list.
    page->startReview();
    ASSERT_TRUE(waitUntil([&] { return !tools.busy(); }));
    tools.clock.advance(2.4);
    EXPECT_EQ(page->phase(), QStringLiteral("results"));
    EXPECT_EQ(page->total(), 0);
    // With nothing found the sentences are empty rather than counting zero things, and even the
    // "All" pill is gone.
    EXPECT_EQ(page->headlineLead(), QString());
    EXPECT_EQ(page->summary(), QString());
    EXPECT_EQ(page->readErrorLine(), QString());
    EXPECT_EQ(page->pills()->rowCount(), 0);
    EXPECT_EQ(page->cards()->rowCount(), 0);
}

// What is turned off is listed but never counted among what starts, whether its own file says so
// or the host does (a unit with no link in a "*.wants" folder): the rows, the headline, the
// summary and the card give one answer, read from what the scan found on disk.
TEST_F(StartupItemsPageModelTest, TheRowsAndEveryCountAgreeOnWhatIsTurnedOff)
{
    test::HomeFixture fixture;
    const QString units = fixture.path(".config/systemd/user");
    // The four files make one item that is on and one that is off for each way of telling:
    // sync.service has its link and stray.service has none; org.on.agent has no Disabled key and
    // org.off.agent sets it to true.
    fixture.addFile(units + "/sync.service", "[Service]\nExecStart=/usr/bin/sync-agent\n");
    fixture.addSymlink(units + "/default.target.wants/sync.service", units + "/sync.service");
    fixture.addFile(units + "/stray.service", "[Service]\nExecStart=/usr/bin/stray\n");
    fixture.addFile("Library/LaunchAgents/org.on.agent.plist",
                    test::plistXml({{"Label", "org.on.agent"}, {"Program", "/usr/bin/on"}}));
    fixture.addFile("Library/LaunchAgents/org.off.agent.plist",
                    test::plistXml({{"Label", "org.off.agent"}, {"Program", "/usr/bin/off"}, {"Disabled", true}}));
    // The locations and unit states are built from the fixture's home and root, so the items come
    // from the files written above. The lookup answers that there is no app, which leaves all four
    // items on the one card for helpers without an app.
    const LegacyBackgroundItemScanService scan(
        LegacyBackgroundItemScanService::defaultLocations(fixture.homePath(),
                                                          SystemLocations::underRoot(fixture.rootPath())),
        [](const QString&) { return std::optional<QUrl>(); },
        LegacyBackgroundItemScanService::hostStatus(
            SystemdUnitStates::forUser(fixture.homePath(), SystemLocations::underRoot(fixture.rootPath()), {})));
    const QList<BackgroundItemRecord> found = scan.scan({});
    ASSERT_EQ(found.size(), 4);

    ASSERT_TRUE(tools.read({}, found));
    // The total counts all that is listed, 4, while the headline counts what starts, 4 - 2 = 2.
    EXPECT_EQ(page->total(), 4);
    EXPECT_EQ(page->headlineLead(), QStringLiteral("2 things start "));
    EXPECT_EQ(page->summary(),
              QStringLiteral("2 helpers run in the background \u00B7 2 turned off \u00B7 grouped by "
                             "the app they belong to"));
    ASSERT_EQ(page->cards()->rowCount(), 1);
    EXPECT_EQ(startupColumn(page->cards(), "subtitle"), QStringList({"2 helpers still set to run"}));
    QStringList rows;
    for (const QVariant& row : startupCardRows(page->cards(), 0)) {
        const QVariantMap values = row.toMap();
        rows.append(values.value("title").toString() + ": " + values.value("subtitle").toString());
    }
    const QString off = QStringLiteral("Turned off \u00B7 doesn\u2019t start");
    // The rows come in the order of their titles, with those turned off standing among the others.
    EXPECT_EQ(rows,
              QStringList({"org.off.agent: " + off, "org.on.agent: Runs in the background", "stray.service: " + off,
                           "sync.service: Runs in the background"}));
}

TEST_F(StartupItemsPageModelTest, AFailedReadFailsThePageOnlyWithNothingElseListed)
{
    // A scanner fails by throwing. The return type is written out because a lambda that does
    // nothing but throw would be deduced to return void, which doesn't fit a reply that is a list.
    tools.loginScanner->next = []() -> QList<LoginItemRecord> { throw LoginItemError::storeUnavailable(); };
    tools.helperScanner->next = [] {
        return QList<BackgroundItemRecord>{startupHelper("org.a.agent"), startupHelper("org.b.agent"),
                                           startupHelper("org.c.agent")};
    };
    page->startReview();
    ASSERT_TRUE(waitUntil([&] { return !tools.busy(); }));
    tools.clock.advance(2.4);
    EXPECT_EQ(page->phase(), QStringLiteral("results"));
    // The error's own sentence follows a lead that says which of the two reads failed, and the
    // helpers that were read are still listed and counted below it.
    EXPECT_EQ(page->readErrorLine(),
              QStringLiteral("Login items couldn\u2019t be read: macOS did not make the current user\u2019s Login "
                             "Items list available."));
    EXPECT_EQ(page->headlineLead(), QStringLiteral("3 things start "));
    EXPECT_EQ(page->summary(),
              QStringLiteral("3 helpers run in the background \u00B7 grouped by the app they belong to"));

    // With both failing the page fails with the login items' sentence, and its retry reviews again.
    tools.helperScanner->next = []() -> QList<BackgroundItemRecord> { throw std::runtime_error("helpers"); };
    page->startOver();
    page->startReview();
    ASSERT_TRUE(waitUntil([&] { return !tools.busy(); }));
    tools.clock.advance(2.4);
    EXPECT_EQ(page->phase(), QStringLiteral("failed"));
    // Here the login items' sentence stands without the lead that the results page gives it, and
    // the helpers' own error text isn't shown.
    EXPECT_EQ(page->failureMessage(),
              QStringLiteral("macOS did not make the current user\u2019s Login Items list available."));
}

TEST_F(StartupItemsPageModelTest, PillsCountAndFilterTheCardsAndStartOverShowsEverything)
{
    // The checks collect failures through every change that follows, so they are set up before the
    // first read and asked for their result at the end.
    test::ItemModelCheck pillsCheck(page->pills());
    test::ItemModelCheck cardsCheck(page->cards());
    const QList<BackgroundItemRecord> stray{startupHelper("org.stray.one"), startupHelper("org.stray.two")};
    ASSERT_TRUE(tools.read({}, QList<BackgroundItemRecord>{startupHelper("com.sync.agent", "Sync")} + stray));
    EXPECT_EQ(startupColumn(page->pills(), "title"), QStringList({"All", "Opens at login", "No app found"}));
    // Three helpers, two of them without an app: "All" is 3, "No app found" is 2, and "Opens at
    // login" keeps its pill at 0.
    EXPECT_EQ(startupColumn(page->pills(), "count"), QStringList({"3", "0", "2"}));
    EXPECT_EQ(startupColumn(page->pills(), "isOn"), QStringList({"true", "false", "false"}));
    EXPECT_EQ(startupColumn(page->cards(), "groupId"), QStringList({"/Applications/Sync.app", "startup-unlinked"}));

    // No login items: the pill reads 0 and the grid is empty.
    page->chooseFilter(QStringLiteral("opensAtLogin"));
    EXPECT_EQ(page->filterName(), QStringLiteral("opensAtLogin"));
    EXPECT_EQ(startupColumn(page->pills(), "isOn"), QStringList({"false", "true", "false"}));
    EXPECT_EQ(page->cards()->rowCount(), 0);

    // The helpers without an app removed: their pill goes, the filter stays and shows nothing.
    page->chooseFilter(QStringLiteral("noApp"));
    EXPECT_EQ(startupColumn(page->cards(), "groupId"), QStringList({"startup-unlinked"}));
    for (const BackgroundItemRecord& record : stray)
        page->toggleHelper(record.id());
    tools.helperRemover->next = [](const QStringList& tokens) { return tokens; };
    page->confirmRemoval();
    // The removal ends asynchronously; the lists are compared after its result has been shown and
    // dismissed.
    ASSERT_TRUE(waitUntil([&] { return page->showsResult(); }));
    page->dismissResult();
    // A count of 0 takes away the "No app found" pill but not "Opens at login", which stood at 0
    // from the start.
    EXPECT_EQ(startupColumn(page->pills(), "title"), QStringList({"All", "Opens at login"}));
    EXPECT_EQ(page->filterName(), QStringLiteral("noApp"));
    // Sync's helper was not removed; the grid is empty because the chosen filter leaves that
    // helper out.
    EXPECT_EQ(page->cards()->rowCount(), 0);

    // Starting over puts the filter back to "all"; otherwise the next review would open on a
    // filter that has no pill.
    page->startOver();
    EXPECT_EQ(page->filterName(), QStringLiteral("all"));
    EXPECT_EQ(page->phase(), QStringLiteral("start"));
    EXPECT_TRUE(pillsCheck.failures().isEmpty()) << pillsCheck.text();
    EXPECT_TRUE(cardsCheck.failures().isEmpty()) << cardsCheck.text();
}

TEST_F(StartupItemsPageModelTest, EveryPillCountsTheItemsItsFilterLists)
{
    // Two apps with a login item, one of them with two helpers, and helpers of no app, one of them
    // turned off: more items than cards, and more than start.
    BackgroundItemRecord off = startupHelper("org.stray.off");
    off.status = BackgroundItemStatus::disabled;
    ASSERT_TRUE(tools.read({startupLoginItem("Notes"), startupLoginItem("Sync")},
                           {startupHelper("com.sync.agent", "Sync"), startupHelper("com.sync.other", "Sync"),
                            startupHelper("org.stray.one"), startupHelper("org.stray.two"), off}));
    // The loop below pairs each pill with a filter by position, so their order is settled first.
    ASSERT_EQ(startupColumn(page->pills(), "title"), QStringList({"All", "Opens at login", "No app found"}));
    // The counts are taken once, with "all" still chosen, and then held against what each filter
    // lists.
    const QStringList counts = startupColumn(page->pills(), "count");
    // A card can carry rows that its filter doesn't count. Sync has one login item and two
    // helpers, and "opensAtLogin" counts the login item alone.
    const struct {
        const char* filter;
        const char* rowKind; // the rows of its cards that it counts: "" for every row
    } pills[] = {{"all", ""}, {"opensAtLogin", "login"}, {"noApp", ""}};
    for (qsizetype index = 0; index < qsizetype(std::size(pills)); ++index) {
        SCOPED_TRACE(pills[index].filter);
        page->chooseFilter(QString::fromLatin1(pills[index].filter));
        const bool loginRowsOnly = QLatin1String(pills[index].rowKind) == QLatin1String("login");
        int listed = 0;
        for (int card = 0; card < page->cards()->rowCount(); ++card) {
            // The whole "or" is the condition of the "?:", so a row adds 1 unless the filter
            // counts login rows and this row is a helper.
            for (const QVariant& row : startupCardRows(page->cards(), card))
                listed += !loginRowsOnly || row.toMap().value(QStringLiteral("isLoginItem")).toBool() ? 1 : 0;
        }
        EXPECT_EQ(counts.at(index), QString::number(listed));
    }
    // Fixed numbers catch a pill and its cards being wrong in the same way: 2 login items + 5
    // helpers = 7, 2 login items, and 3 helpers without an app, the one turned off included.
    EXPECT_EQ(counts, QStringList({"7", "2", "3"}));
    // Of the 7 listed one is turned off, which leaves 6.
    EXPECT_EQ(page->headlineLead(), QStringLiteral("6 things start "));
}

TEST_F(StartupItemsPageModelTest, AUnitWhoseNameIsNotUtf8IsARowThatReadsAsTextAndSaysWhyItStays)
{
    // The scan keeps the name by its bytes: "caf", the Latin-1 byte of "é", "-agent.service".
    const QString label = pathText("caf\xE9-agent.service");
    BackgroundItemRecord unit = startupHelper(label);
    unit.plistURL = QUrl::fromLocalFile("/home/me/.config/systemd/user/" + label);
    ASSERT_TRUE(tools.read({}, {unit}));
    ASSERT_EQ(startupColumn(page->cards(), "groupId"), QStringList({"startup-unlinked"}));
    const QVariantList rows = startupCardRows(page->cards(), 0);
    ASSERT_EQ(rows.size(), 1);
    const QVariantMap row = rows.constFirst().toMap();
    EXPECT_EQ(row.value("title").toString(), QStringLiteral("caf\uFFFD-agent.service"));
    EXPECT_EQ(row.value("subtitle").toString(), QStringLiteral("Not removable here"));
    EXPECT_EQ(row.value("notRemovableReason").toString(),
              QStringLiteral("The service manager skips a unit whose name has bytes that aren’t text, so it never "
                             "starts, and it can’t be removed here."));
    EXPECT_TRUE(row.value("tooltip").toString().startsWith(
        QStringLiteral("/home/me/.config/systemd/user/caf\uFFFD-agent.service\n")));
    // The texts show U+FFFD for the odd byte, but the path to reveal keeps the name as the scan
    // gave it. A path with U+FFFD in it would name another file.
    EXPECT_EQ(row.value("revealPath").toString(), unit.plistURL.toLocalFile());
}

TEST_F(StartupItemsPageModelTest, TheBarsActionFollowsTheTicksAndTheHelpersStatus)
{
    const BackgroundItemRecord helper = startupHelper("com.sync.agent", "Sync");
    ASSERT_TRUE(tools.read({startupLoginItem("Notes"), startupLoginItem("Sync")}, {helper}));
    const QString removalNote = QStringLiteral("Removing something stops it starting. The app stays installed.");
    EXPECT_EQ(page->selectedText(), QString());
    EXPECT_EQ(page->actionTitle(), QStringLiteral("Remove"));
    EXPECT_FALSE(page->actionEnabled());
    // The model itself refuses a press with nothing ticked; it doesn't rely on the button being
    // disabled.
    page->pressAction();
    EXPECT_FALSE(page->confirmsRemoval());

    // With login items alone ticked the helper isn't needed, so the bar goes straight to the
    // removal.
    page->toggleLogin(startupLoginItem("Notes").id());
    page->toggleLogin(startupLoginItem("Sync").id());
    EXPECT_EQ(page->selectedText(), QStringLiteral("2 selected"));
    EXPECT_EQ(page->actionTitle(), QStringLiteral("Remove 2 from startup"));
    EXPECT_TRUE(page->actionEnabled());
    EXPECT_EQ(page->barFirstLine(), removalNote);
    EXPECT_EQ(page->barSecondLine(),
              QStringLiteral("You can add login items back in System Settings \u203A General \u203A Login Items."));

    // Each row is what the bar says for one status of the helper while two login items and one
    // background helper are ticked. For notFound the button is off although the login items alone
    // could be removed, as the action covers all that is ticked.
    struct Case {
        Status status;
        const char* line;
        const char* button;
        bool enabled;
    };
    const Case cases[] = {
        {Status::requiresApproval, "Approve Corvane in Login Items & Extensions, then come back.",
         "Approve in Settings", true},
        {Status::notRegistered, "Removing background helpers needs Corvane\u2019s helper. You approve it once.",
         "Allow helper", true},
        {Status::notFound, "This build can\u2019t remove background helpers.", "Remove", false},
        {Status::enabled, "Removing something stops it starting. The app stays installed.", "Remove 3 from startup",
         true},
    };
    page->toggleHelper(helper.id());
    for (const Case& row : cases) {
        SCOPED_TRACE(toString(row.status).toStdString());
        // Setting the status changes what the manager will answer; the page learns of it by the
        // refresh, so the two calls belong together.
        tools.manager->setStatus(row.status);
        page->refreshHelperStatus();
        EXPECT_EQ(page->needsHelper(), row.status != Status::enabled);
        // The sentences hold characters such as U+2019, which take several bytes in a plain
        // literal, so they are read as UTF-8; as Latin-1 each byte would become a character.
        EXPECT_EQ(page->barFirstLine(), QString::fromUtf8(row.line));
        EXPECT_EQ(page->actionTitle(), QString::fromUtf8(row.button));
        EXPECT_EQ(page->actionEnabled(), row.enabled);
        EXPECT_EQ(page->selectedText(), QStringLiteral("3 selected"));
    }

    // Not registered: the button asks first, and "Continue" registers the helper.
    tools.manager->setStatus(Status::notRegistered);
    // Sets what a registration leads to: the manager goes on to requiresApproval, which is the
    // status waited for below.
    tools.manager->setRegistration(std::nullopt, Status::requiresApproval);
    page->refreshHelperStatus();
    page->pressAction();
    EXPECT_TRUE(page->confirmsHelperEnable());
    EXPECT_FALSE(page->confirmsRemoval());
    page->confirmHelperEnable();
    EXPECT_FALSE(page->confirmsHelperEnable());
    // Registering ends asynchronously, so the counters are read after the status has arrived. One
    // "Continue" gives one registration and opens the approval once.
    ASSERT_TRUE(waitUntil([&] { return tools.background->helperStatus() == Status::requiresApproval; }));
    EXPECT_EQ(tools.manager->registrations(), 1);
    EXPECT_EQ(tools.manager->approvalsOpened(), 1);

    // Waiting for approval: the button opens the approval again, without asking.
    page->pressAction();
    ASSERT_TRUE(waitUntil([&] { return tools.manager->approvalsOpened() == 2; }));
    EXPECT_FALSE(page->confirmsHelperEnable());

    // Unticking the helper brings the removal back.
    page->toggleHelper(helper.id());
    EXPECT_EQ(page->barFirstLine(), removalNote);
    EXPECT_EQ(page->actionTitle(), QStringLiteral("Remove 2 from startup"));
    page->pressAction();
    EXPECT_TRUE(page->confirmsRemoval());
    EXPECT_EQ(page->removalTitle(), QStringLiteral("Remove 2 items from startup?"));
    // The title counts items and the message counts apps; with login items alone ticked both
    // numbers are 2.
    EXPECT_EQ(page->removalMessage(), QStringLiteral("2 apps will stop opening at login. No apps are deleted."));
}

TEST_F(StartupItemsPageModelTest, AFailedRemovalBesideAResultKeepsItsSentenceAfterDone)
{
    const QList<LoginItemRecord> logins{startupLoginItem("Notes"), startupLoginItem("Sync")};
    const QList<BackgroundItemRecord> helpers{startupHelper("com.sync.agent", "Sync"),
                                              startupHelper("com.sync.other", "Sync")};
    ASSERT_TRUE(tools.read(logins, helpers));
    for (const LoginItemRecord& record : logins)
        page->toggleLogin(record.id());
    for (const BackgroundItemRecord& record : helpers)
        page->toggleHelper(record.id());
    // The helpers' reply comes only when the test lets it.
    tools.helperRemover->next = [this](const QStringList&) -> QStringList {
        // Holding the helpers' reply makes a moment when the login items are done and the helpers
        // are not, which the check before the gate opens needs.
        tools.removing.wait();
        throw std::runtime_error("The maintenance helper returned an invalid background-item result.");
    };
    page->confirmRemoval();
    EXPECT_TRUE(page->isRemoving());
    ASSERT_TRUE(waitUntil([&] { return tools.login->stateCase() == LoginItemsViewModel::State::Completed; }));
    EXPECT_FALSE(page->showsResult()) << "the result waits for every removal";
    tools.removing.open();
    ASSERT_TRUE(waitUntil([&] { return page->showsResult(); }));
    // Four items were ticked and the helpers' removal failed, so the result counts the 2 login
    // items that did go.
    EXPECT_EQ(page->removedCount(), 2);
    EXPECT_EQ(page->resultText(), QStringLiteral("Removed 2 items from startup. No apps were deleted."));

    page->dismissResult();
    EXPECT_FALSE(page->showsResult());
    EXPECT_EQ(page->phase(), QStringLiteral("results"));
    // The failure waits until the result is dismissed and then takes the line that also reports
    // failed reads, with a lead of its own around the thrown text.
    EXPECT_EQ(page->readErrorLine(),
              QStringLiteral("Background helpers weren\u2019t removed: The maintenance helper returned an invalid "
                             "background-item result. Those still listed are as they were."));
    EXPECT_EQ(page->removedCount(), 2) << "the words stay while the card fades";
    // The two helpers are still listed, which is why the page went back to "results" and not to
    // the start page.
    EXPECT_EQ(page->helperCount(), 2);
    EXPECT_EQ(page->loginCount(), 0);
}

TEST_F(StartupItemsPageModelTest, BothRemovalsCountInOneResultAndEverythingGoneIsTheStartPage)
{
    const QList<LoginItemRecord> logins{startupLoginItem("Notes"), startupLoginItem("Sync")};
    const QList<BackgroundItemRecord> helpers{startupHelper("org.a.agent"), startupHelper("org.b.agent"),
                                              startupHelper("org.c.agent")};
    ASSERT_TRUE(tools.read(logins, helpers));
    for (const LoginItemRecord& record : logins)
        page->toggleLogin(record.id());
    for (const BackgroundItemRecord& record : helpers)
        page->toggleHelper(record.id());
    // The title adds up the ticks of both lists, 2 + 3, before the question has even been asked.
    EXPECT_EQ(page->removalTitle(), QStringLiteral("Remove 5 items from startup?"));
    page->pressAction();
    ASSERT_TRUE(page->confirmsRemoval());
    page->confirmRemoval();
    EXPECT_FALSE(page->confirmsRemoval());
    // While removing no tick changes.
    page->toggleLogin(logins.first().id());
    // Had the tick above been taken off, the list or the count could differ; the result still
    // speaks of all 5.
    ASSERT_TRUE(waitUntil([&] { return page->showsResult(); }));
    EXPECT_EQ(page->resultText(), QStringLiteral("Removed 5 items from startup. No apps were deleted."));
    page->dismissResult();
    // Nothing is left to list, so dismissing the result leads to the start page without a new
    // scan.
    EXPECT_EQ(page->phase(), QStringLiteral("start"));
}

TEST_F(StartupItemsPageModelTest, CardsSayWhetherTheAppRunsOrWhenItWasUsedReadOncePerChangeOrSecond)
{
    test::ItemModelCheck cardsCheck(page->cards());
    LoginItemRecord entry{QUrl::fromLocalFile("/home/me/.config/autostart/tool.desktop"), "Tool", std::nullopt};
    // Tool is entered both as running and as used, yet its card reads "1 item": its path is a
    // .desktop file and not an app bundle, and neither fact is shown for it.
    tools.running = {"/Applications/Sync.app", "/home/me/.config/autostart/tool.desktop"};
    tools.lastOpened.insert("/Applications/Notes.app", QDateTime(QDate(2025, 6, 1), QTime(8, 0), Qt::UTC));
    tools.lastOpened.insert("/home/me/.config/autostart/tool.desktop", QDateTime(QDate(2025, 6, 1), QTime(8, 0)));
    ASSERT_TRUE(tools.read({startupLoginItem("Notes"), startupLoginItem("Sync"), startupLoginItem("Zip"), entry},
                           {startupHelper("com.zip.b", "Zip"), startupHelper("com.zip.a", "Zip")}));
    EXPECT_EQ(startupColumn(page->cards(), "name"), QStringList({"Notes", "Sync", "Tool", "Zip"}));
    // What is known of the app goes before the number of its items. Zip is neither running nor
    // dated, so it falls back to "3 items", one login item and two helpers.
    EXPECT_EQ(startupColumn(page->cards(), "subtitle"),
              QStringList({"Used today", "Running now", "1 item", "3 items"}));
    // Within a card the login item comes first and the helpers follow by title, "a" before "b"
    // although the scan gave them the other way round. The titles leave out the "com.zip." the two
    // labels share.
    const QVariantList zipRows = startupCardRows(page->cards(), 3);
    ASSERT_EQ(zipRows.size(), 3);
    EXPECT_EQ(zipRows[0].toMap().value("title").toString(), QStringLiteral("Zip"));
    EXPECT_TRUE(zipRows[0].toMap().value("isLoginItem").toBool());
    EXPECT_EQ(zipRows[1].toMap().value("title").toString(), QStringLiteral("a"));
    EXPECT_EQ(zipRows[2].toMap().value("title").toString(), QStringLiteral("b"));

    // One read of the running apps for the list; a tick reads nothing again.
    const int runningReads = tools.runningReads;
    const int dateReads = tools.dateReads;
    page->toggleLogin(startupLoginItem("Zip").id());
    EXPECT_TRUE(startupCardRows(page->cards(), 3)[0].toMap().value("isTicked").toBool());
    EXPECT_EQ(tools.runningReads, runningReads);
    EXPECT_EQ(tools.dateReads, dateReads);

    // While shown, once a second: Sync quits and Zip starts.
    auto* timer = page->findChild<QTimer*>(QStringLiteral("factsTimer"));
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(timer->isActive());
    page->setShown(true);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 1000);
    tools.running = {"/Applications/Zip.app"};
    QMetaObject::invokeMethod(timer, "timeout");
    // One tick of the timer moves both cards: Sync falls back to "1 item" and Zip's "Running now"
    // takes the place of its count.
    EXPECT_EQ(startupColumn(page->cards(), "subtitle"), QStringList({"Used today", "1 item", "1 item", "Running now"}));
    page->setShown(false);
    EXPECT_FALSE(timer->isActive());
    EXPECT_TRUE(cardsCheck.failures().isEmpty()) << cardsCheck.text();
}

TEST_F(StartupItemsPageModelTest, ComingBackToTheFrontReadsTheHelpersStatusOnlyWhileShown)
{
    tools.manager->setStatus(Status::requiresApproval);
    // The manager's status has changed, but the page isn't shown, so the view model keeps the
    // status it had.
    page->applicationBecameActive();
    EXPECT_EQ(tools.background->helperStatus(), Status::enabled);
    page->setShown(true);
    page->applicationBecameActive();
    EXPECT_EQ(tools.background->helperStatus(), Status::requiresApproval);

    page->reveal(QStringLiteral("/Users/me/Library/LaunchAgents/a.plist"));
    // An empty path is dropped and doesn't reach the host, so the list holds the first path alone.
    page->reveal(QString());
    EXPECT_EQ(tools.revealed, QStringList({"/Users/me/Library/LaunchAgents/a.plist"}));
}

} // namespace
} // namespace corvane
