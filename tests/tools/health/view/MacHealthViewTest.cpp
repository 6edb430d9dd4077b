/*
 * Loads the Mac Health gallery page over held models and checks its texts, badges and buttons, and
 * where clicks lead. Most tests call show(), which loads the page and hands its page model an
 * environment that collects links in `opened`, then finishCheck(), which supplies results and lets
 * the running check end. Clicks are real mouse events sent to the window, and their effects are
 * read back from `opened`, the window's routes or the models. Animation time is manual, so
 * layOut() has to run after a change before positions can be relied on.
 */
#include "MacHealthPageFixture.h"
#include "support/ManualAnimationClock.h"
#include "support/PageWalk.h"
#include "ui/QmlPageTest.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QSize>
#include <QStringList>

namespace corvane {
namespace {

using Kind = StartupFinding::Signature::Kind;

// The Mac Health page over held models; animations move only when the test moves them.
class MacHealthViewTest : public test::QmlPageTest {
protected:
    // Installed before a test loads its page, so that the page's animations start under the manual
    // clock.
    void SetUp() override { animations.install(); }
    // The base teardown runs while the manual clock is still in place; the clock goes last, the
    // reverse of how a test sets up.
    void TearDown() override
    {
        QmlPageTest::TearDown();
        animations.uninstall();
    }

    // Starts one page load with the models bound to it as bare pointers; the fixture keeps owning
    // them. A fatal assertion in here ends only this function, so callers have to test
    // HasFatalFailure() before they touch an item.
    void show(bool appStore = false, bool reduceMotion = false)
    {
        loadPage(QStringLiteral("MacHealthGallery.qml"),
                 {{"health", QVariant::fromValue<QObject*>(models.health.get())},
                  {"performance", QVariant::fromValue<QObject*>(models.performance.get())},
                  {"tuneUp", QVariant::fromValue<QObject*>(models.tuneUp.get())},
                  {"appStoreEdition", appStore}},
                 reduceMotion);
        // loadPage() can fail fatally and still return here; without this check the next line
        // would use a window that may not have been loaded.
        if (HasFatalFailure())
            return;
        page = window->findChild<MacHealthPageModel*>(QStringLiteral("macHealthPageModel"));
        ASSERT_NE(page, nullptr);
        // The page model comes into being with the page, so its environment can be set only after
        // the load and before a test clicks anything.
        page->setEnvironment(models.environment(&opened));
        layOut();
    }

    // Columns place what became visible when the next frame is drawn, as a screen would.
    void layOut()
    {
        // The clock steps first, so the frame drawn next already shows the moved animations. The
        // grabbed image is thrown away: what matters is that rendering makes Qt Quick position its
        // items.
        animations.advance(0.1);
        window->grabWindow();
    }

    // Needs a check under way, as show() leaves one. The results are put into the held work before
    // the check is let go, or it would end with what the work held earlier.
    void finishCheck(QList<SecurityCheck> checks, QList<StartupFinding> findings)
    {
        models.work->checks = std::move(checks);
        models.work->findings = std::move(findings);
        ASSERT_TRUE(models.finishCheck());
        layOut();
    }

    // Lays out before reading the geometry, since a control that has just appeared may not be in
    // its place yet. A control of 80 by 24 is hit at its own (40, 12), mapped to the scene. A
    // missing or hidden control fails the test instead of being clicked, and events are processed
    // so that queued effects are there when the caller looks.
    void click(QQuickItem* control)
    {
        layOut();
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->isVisible());
        const QPointF centre = control->mapToScene(QPointF(control->width() / 2, control->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
        QCoreApplication::processEvents();
    }

    QQuickItem* in(QQuickItem* parent, const char* name) const
    {
        return parent ? test::findVisualItem(parent, QString::fromLatin1(name)) : nullptr;
    }
    QString text(QQuickItem* shown) const
    {
        return shown ? shown->property("text").toString() : QStringLiteral("<none>");
    }
    QString sentence() const { return item("summarySentence")->property("plainText").toString(); }
    // A row carries its kind in its name: "firewall" looks for "securityRow-firewall".
    QQuickItem* securityRow(const char* kind) const { return item(QByteArray("securityRow-") + kind); }
    // Hides the base class's item(), which takes a C string; the qualified call is what keeps this
    // one from calling itself.
    QQuickItem* item(const QByteArray& name) const { return QmlPageTest::item(name.constData()); }
    QStringList routes() const { return window->property("routes").toStringList(); }

    // The page works on bare pointers to these models, so they must outlive it. As fixture members
    // they are destroyed only after TearDown() has run.
    test::MacHealthModels models;
    test::ManualAnimationClock animations;
    // Found anew by each show(). It belongs to the loaded page, so it is stale once the engine is
    // reset.
    MacHealthPageModel* page = nullptr;
    QList<QUrl> opened;
};

TEST_F(MacHealthViewTest, ThePageLoadsWithoutWarningsInEveryLook)
{
    // Opened up front, so checks run through by themselves and the lambda below only has to wait
    // for them.
    models.work->open();
    models.work->checks = test::macHealthReadings({{SecurityCheckKind::firewall, HealthCheckState::needsFix},
                                                   {SecurityCheckKind::xprotect, HealthCheckState::unknown}});
    models.work->findings = {
        test::macHealthFinding("/Library/LaunchAgents/a.plist", "Agent", {Kind::unsigned_, {}}),
        test::macHealthFinding("/Library/LaunchAgents/b.plist", "B", {Kind::apple, {}}),
    };
    const QList<PageCase> cases{{{{"health", QVariant::fromValue<QObject*>(models.health.get())},
                                  {"performance", QVariant::fromValue<QObject*>(models.performance.get())},
                                  {"tuneUp", QVariant::fromValue<QObject*>(models.tuneUp.get())}},
                                 QStringLiteral("checked")}};
    loadInEveryLook(QStringLiteral("MacHealthGallery.qml"), cases, QStringLiteral("corvane-machealth"), [this] {
        // Both conditions count: before the first check starts, isChecking() alone could already
        // be false, and in later looks lastCheckedAt() may still be valid from an earlier check.
        EXPECT_TRUE(
            test::waitUntil([&] { return models.health->lastCheckedAt().isValid() && !models.health->isChecking(); }));
        animations.advance(2);
    });
}

TEST_F(MacHealthViewTest, TheFirstVisitShowsEveryProtectionBeingChecked)
{
    // No finishCheck() follows, so everything below is read while the first check is still held.
    show();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(models.health->isChecking());
    EXPECT_EQ(sentence(), QStringLiteral("Checking your Mac…"));
    EXPECT_FALSE(item("securityPill")->isVisible());
    EXPECT_FALSE(item("startupPill")->isVisible());
    for (const char* kind : {"firewall", "fileVault", "gatekeeper", "systemIntegrity", "xprotect", "macOSUpdates"}) {
        QQuickItem* row = securityRow(kind);
        ASSERT_NE(row, nullptr) << kind;
        EXPECT_TRUE(in(row, "badgeSpinner")->isVisible()) << kind;
        EXPECT_EQ(text(in(row, "securityDetail")), QStringLiteral("Checking…")) << kind;
        EXPECT_FALSE(in(row, "settingsButton")->isVisible()) << kind;
    }
    EXPECT_EQ(text(item("startupEmpty")), QStringLiteral("Looking at the helpers that start with your Mac…"));
    QQuickItem* button = item("checkAgainButton");
    EXPECT_EQ(text(button), QStringLiteral("Checking…"));
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(item("checklistFolder")->property("phase").toInt(), 1);
    EXPECT_EQ(text(item("measuringText")), QStringLiteral("Measuring…"));
    EXPECT_TRUE(item("measuringText")->isVisible());
    EXPECT_EQ(text(in(item("performanceCard"), "pillText")), QStringLiteral("Excellent"));
    EXPECT_EQ(text(item("lastTuneUp")), QStringLiteral("never run"));
    // Showing the page is enough to start performance monitoring; the store edition is expected to
    // leave it off.
    EXPECT_TRUE(models.performance->isMonitoring());
}

TEST_F(MacHealthViewTest, SecurityRowsShowTheirBadgeAndOnlyFixableOnesABUtton)
{
    show();
    ASSERT_FALSE(HasFatalFailure());
    // Two protections need a fix and one is unread. The sentence and the pill count only the two,
    // and the unread one adds the second half of the sentence.
    finishCheck(test::macHealthReadings({{SecurityCheckKind::firewall, HealthCheckState::needsFix},
                                         {SecurityCheckKind::systemIntegrity, HealthCheckState::needsFix},
                                         {SecurityCheckKind::xprotect, HealthCheckState::unknown}}),
                {});
    ASSERT_FALSE(HasFatalFailure());
    // The protection that could not be read is not said to look good.
    EXPECT_EQ(sentence(), QStringLiteral("2 things need you. Some things couldn’t be checked."));
    EXPECT_EQ(text(in(item("securityPill"), "pillText")), QStringLiteral("2 to fix"));
    EXPECT_EQ(text(in(item("startupPill"), "pillText")), QStringLiteral("All good"));
    EXPECT_EQ(text(item("startupEmpty")), QStringLiteral("No background helper starts with your Mac."));
    EXPECT_FALSE(item("startupCount")->isVisible());

    // Needing a fix does not by itself bring a button: system integrity shows "!" without one,
    // while the firewall below offers "Turn on".
    QQuickItem* integrity = securityRow("systemIntegrity");
    EXPECT_EQ(text(in(integrity, "badgeMark")), QStringLiteral("!"));
    EXPECT_FALSE(in(integrity, "settingsButton")->isVisible());
    QQuickItem* malware = securityRow("xprotect");
    EXPECT_EQ(text(in(malware, "badgeMark")), QStringLiteral("?"));
    EXPECT_EQ(text(in(malware, "securityDetail")), QStringLiteral("Couldn’t read this setting."));
    EXPECT_FALSE(in(malware, "settingsButton")->isVisible());
    EXPECT_FALSE(in(securityRow("gatekeeper"), "settingsButton")->isVisible());

    QQuickItem* firewall = in(securityRow("firewall"), "settingsButton");
    EXPECT_EQ(text(firewall), QStringLiteral("Turn on"));
    click(firewall);
    EXPECT_EQ(
        opened,
        QList<QUrl>{QUrl(QStringLiteral("x-apple.systempreferences:com.apple.Network-Settings.extension?Firewall"))});

    QQuickItem* button = item("checkAgainButton");
    EXPECT_EQ(text(button), QStringLiteral("Check again"));
    click(button);
    EXPECT_TRUE(models.health->isChecking());
    // The check runs off the GUI thread: counted for sure only once it has ended.
    ASSERT_TRUE(models.finishCheck());
    // Two runs: the one show() started and the one the click asked for.
    EXPECT_EQ(models.work->securityRuns, 2);
}

TEST_F(MacHealthViewTest, StartupRowsAndTheCardsMoveTheWindowToTheirTools)
{
    show();
    ASSERT_FALSE(HasFatalFailure());
    // One helper lacks its program and one is Apple's. Both count as starting with the Mac, but
    // only the first gets a row and needs attention; the second is folded into the summary as "1
    // signed item".
    finishCheck(test::macHealthReadings(),
                {test::macHealthFinding(models.home + "/Library/LaunchAgents/a.plist", "Helper Agent",
                                        {Kind::missingProgram, {}}),
                 test::macHealthFinding("/Library/LaunchAgents/b.plist", "B", {Kind::apple, {}})});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(sentence(), QStringLiteral("1 thing needs you. Everything else looks good."));
    EXPECT_EQ(text(item("startupCount")), QStringLiteral("2 helpers start with your Mac"));
    // The row's name ends in the full path of the property list, while the detail text below
    // shortens the home folder to "~".
    QQuickItem* row = item("startupRow-" + QByteArray(models.home.toUtf8()) + "/Library/LaunchAgents/a.plist");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(in(row, "startupDetail")->property("plainText").toString(),
              QStringLiteral("Program is missing · ~/Library/LaunchAgents"));
    EXPECT_EQ(text(item("settledCount")), QStringLiteral("1 signed item"));
    EXPECT_EQ(text(item("signerList")), QStringLiteral("Apple"));
    EXPECT_TRUE(item("startupSummaryRow")->property("first").toBool() == false);

    click(in(row, "reviewButton"));
    click(item("seeAllButton"));
    click(item("openPerformanceButton"));
    click(item("openTuneUpButton"));
    // Routes are listed in click order. The review button and "see all" lead to the same tool, so
    // its route appears twice.
    EXPECT_EQ(routes(), (QStringList{"backgroundItems", "backgroundItems", "performance", "tuneUp"}));
}

TEST_F(MacHealthViewTest, SettledFindingsAloneMakeTheSummaryTheFirstRow)
{
    show();
    ASSERT_FALSE(HasFatalFailure());
    // An unread signature asks nothing of the user, so it gets no row and is folded into the
    // summary, yet it keeps the sentence from saying all looks good.
    finishCheck(test::macHealthReadings(),
                {test::macHealthFinding("/Library/LaunchAgents/b.plist", "B", {Kind::unknown, {}})});
    ASSERT_FALSE(HasFatalFailure());
    // A signature not read is no sign of a known developer.
    EXPECT_EQ(sentence(), QStringLiteral("Nothing needs you. Some things couldn’t be checked."));
    EXPECT_TRUE(item("startupSummaryRow")->property("first").toBool());
    EXPECT_EQ(text(item("settledCount")), QStringLiteral("1 item"));
    EXPECT_EQ(text(item("signerList")), QStringLiteral("Their signatures couldn’t be read."));
    EXPECT_EQ(text(in(item("settledBadge"), "badgeMark")), QStringLiteral("?"));
    EXPECT_EQ(text(item("startupCount")), QStringLiteral("1 helper starts with your Mac"));
}

// The page a check leaves, with protections to fix and one unread, and many helpers of long
// names starting with the Mac, walked at both window sizes: every row and card whole, in its
// column, every control by keyboard.
TEST_F(MacHealthViewTest, PageWalkTheCheckedPageAtBothWindowSizes)
{
    // The index modulo four picks the kind, so helper 5 is unsigned_ and each kind occurs three
    // times among the twelve.
    QList<StartupFinding> findings;
    const Kind kinds[] = {Kind::missingProgram, Kind::unsigned_, Kind::unknown, Kind::apple};
    for (int n = 0; n < 12; ++n)
        findings << test::macHealthFinding(
            models.home
                + QStringLiteral("/Library/LaunchAgents/com.northwind.cloud-backup-and-sync-assistant.helper%1.plist")
                      .arg(n),
            QStringLiteral("Northwind Cloud Backup and Sync Assistant Helper %1").arg(n), {kinds[n % 4], {}});
    QStringList faults;
    for (const QSize size : test::PageWalk::windowSizes()) {
        show();
        ASSERT_FALSE(HasFatalFailure());
        window->resize(test::PageWalk::pageArea(size));
        finishCheck(test::macHealthReadings({{SecurityCheckKind::firewall, HealthCheckState::needsFix},
                                             {SecurityCheckKind::fileVault, HealthCheckState::needsFix},
                                             {SecurityCheckKind::xprotect, HealthCheckState::unknown}}),
                    findings);
        ASSERT_FALSE(HasFatalFailure());
        // Moves the animations well on before the walk measures; the frame step in layOut() is
        // only 0.1.
        animations.advance(2);
        layOut();
        // Without visible rows the walk would have nothing to find wrong with them and would pass
        // for no reason.
        ASSERT_TRUE(item("startupRows")->isVisible());
        test::PageWalk walk(*window, window->contentItem());
        walk.keepMenuCornerFree();
        faults << walk.faults(QStringLiteral("mac-health-checked-%1x%2").arg(size.width()).arg(size.height()));
        // Drops this round's page before the next one loads; window and page must not be used
        // until show() has set them again.
        engine.reset();
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(MacHealthViewTest, TheStoreEditionShowsOnlyTheSecurityCheckup)
{
    show(true);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(item("startupSection")->isVisible());
    EXPECT_FALSE(item("cardsRow")->isVisible());
    EXPECT_FALSE(models.performance->isMonitoring());
    // The security check still runs in this edition, so there is one to finish.
    ASSERT_TRUE(models.finishCheck());
}

} // namespace
} // namespace corvane
