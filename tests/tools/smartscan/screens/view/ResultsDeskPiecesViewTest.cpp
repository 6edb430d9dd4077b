/*
 * Checks the parts that make up the Smart Scan results desk: the list inside a finding, the
 * checkup pills, the clean bar and the Tune-up row with its pane. The fixture makes the list and
 * pill models, and showPage hands them to one QML page, with a Tune-up model where a test has one.
 * Tests then change a model and read the page's items by object name, or click an item and read
 * what came back in the fixture's records, the model or the window's properties. A fake helper
 * decides which Tune-up groups can run. Tests of page text need the US English locale that SetUp
 * sets.
 */
#include "support/FakeMaintenanceHelperManager.h"
#include "tools/smartscan/SmartScanCheckups.h"
#include "tools/smartscan/screens/CheckupPills.h"
#include "tools/smartscan/screens/view/SmartScanCheckupListModel.h"
#include "tools/smartscan/screens/view/SmartScanCleanBarModel.h"
#include "tools/smartscan/screens/view/SmartScanInsideList.h"
#include "tools/smartscan/screens/view/SmartScanTuneUpDesk.h"
#include "tools/tuneup/TuneUpModel.h"
#include "ui/QmlPageTest.h"

#include <QAbstractItemModelTester>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

using namespace corvane;

namespace {

// A fixed noon in UTC stands for the present, so wording such as "last week" comes out the same
// whatever day the tests run.
const QDateTime deskNow(QDate(2026, 3, 10), QTime(12, 0), Qt::UTC);

// Builds a part whose id is also its name and the end of its detail line, so one string serves the
// search, the row's object name and the tick callback. A part without a date or url leaves those
// optionals empty, which the dates test relies on.
InsidePart part(const QString& id, qint64 bytes, std::optional<QDateTime> modified = std::nullopt,
                std::optional<QString> url = std::nullopt)
{
    InsidePart made;
    made.id = id;
    made.name = id;
    made.detail = QStringLiteral("~/Library/") + id;
    made.bytes = bytes;
    made.modified = modified;
    made.url = url;
    return made;
}

// A tune-up model over `helper`, whose status the test changes and the model then reads again.
std::unique_ptr<TuneUpModel> tuneUpModel(const std::shared_ptr<test::FakeMaintenanceHelperManager>& helper)
{
    TuneUpModel::Environment environment;
    environment.helperManager = helper;
    // A constant reading of normal pressure keeps the host's real memory out of the model.
    environment.readMemory = [] { return TuneUpMemoryReading{MemoryPressureLevel::normal, std::nullopt}; };
    return std::make_unique<TuneUpModel>(std::move(environment));
}

// The order matters: the model takes the status in when it refreshes, so refreshing before the
// change would leave it with the old one.
void setHelperStatus(TuneUpModel& tuneUp, test::FakeMaintenanceHelperManager& helper, MaintenanceHelperStatus status)
{
    helper.setStatus(status);
    tuneUp.refreshHelperStatus();
}

// Holds the inside list and the checkup pills for one test and records what the list asks of the
// outside. The model testers are declared after the models they watch, so they are destroyed
// before them.
class ResultsDeskPiecesViewTest : public test::QmlPageTest {
protected:
    void SetUp() override
    {
        // The default locale belongs to the whole process, so the old one is kept first and put
        // back in TearDown. Without the change, texts such as "1.5 MB" would follow the machine's
        // settings.
        savedLocale = QLocale();
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        SmartScanInsideList::Environment environment;
        environment.now = [] { return deskNow; };
        environment.reveal = [this](const QStringList& paths) { revealed.append(paths); };
        environment.togglePart = [this](const QString& partId, const QString& rule) { toggled.append({partId, rule}); };
        insideList = std::make_unique<SmartScanInsideList>(std::move(environment));
        // In Fatal mode a broken model rule, such as a row count that changes without its signals,
        // ends the program at once. The tester watches the rows through each change the tests
        // make.
        rowsTester = std::make_unique<QAbstractItemModelTester>(insideList->rows(),
                                                                QAbstractItemModelTester::FailureReportingMode::Fatal);
        checkups = std::make_unique<SmartScanCheckupListModel>();
        checkupsTester = std::make_unique<QAbstractItemModelTester>(
            checkups.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    }

    void TearDown() override
    {
        // The base class tears down while the fixture's models are still alive, because the smart
        // pointers free them later, when the fixture itself is destroyed.
        QmlPageTest::TearDown();
        QLocale::setDefault(savedLocale);
    }

    // Loads the page over the fixture's models; without an argument the page gets a null Tune-up
    // model. A fatal failure in here ends this helper but not the test that called it, hence the
    // HasFatalFailure check after the calls.
    void showPage(QObject* tuneUp = nullptr)
    {
        loadPage(QStringLiteral("DeskPiecesPage.qml"),
                 {{"insideList", QVariant::fromValue(insideList.get())},
                  {"checkups", QVariant::fromValue(checkups.get())},
                  {"tuneUp", QVariant::fromValue(tuneUp)}},
                 true);
    }

    QList<QQuickItem*> visibleTicks() const
    {
        // The search by name also returns hidden items, so a tick that was built but is not shown
        // must be filtered out before counting.
        QList<QQuickItem*> ticks;
        for (QQuickItem* item : test::findVisualItems(window->contentItem(), QStringLiteral("partTick"))) {
            if (item->isVisible())
                ticks.append(item);
        }
        return ticks;
    }

    // One call of the list's togglePart callback: the part that was pressed and the finding's rule
    // it belongs to.
    struct Toggle {
        QString partId;
        QString rule;
    };

    QLocale savedLocale;
    std::unique_ptr<SmartScanInsideList> insideList;
    std::unique_ptr<QAbstractItemModelTester> rowsTester;
    std::unique_ptr<SmartScanCheckupListModel> checkups;
    std::unique_ptr<QAbstractItemModelTester> checkupsTester;
    // Both records grow with each callback and are not cleared within a test, so a size that stays
    // the same proves that no further call came.
    QStringList revealed;
    QList<Toggle> toggled;
};

} // namespace

TEST_F(ResultsDeskPiecesViewTest, LeftoversTickEachPartAndDeveloperBreakdownsDoNot)
{
    const QString leftover = QStringLiteral("leftover.com.example.Gone");
    const QList<InsidePart> three{part(QStringLiteral("a"), 30), part(QStringLiteral("b"), 20),
                                  part(QStringLiteral("c"), 10)};
    insideList->setFinding(leftover, three);
    // The first argument names the findings that are ticked, the second the parts left out of them
    // with their bytes. Here the leftover is ticked without b's 20 bytes, so a and c show on and b
    // shows off.
    insideList->setTicks({leftover}, {{leftover, {{QStringLiteral("b"), 20}}}});
    showPage();
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* nameHeader = test::findVisualItem(window->contentItem(), QStringLiteral("insideNameHeader"));
    ASSERT_NE(nameHeader, nullptr);
    // With ticks the name column starts at 74, without them at 40, as checked further down: the
    // tick column takes 34 points.
    EXPECT_EQ(nameHeader->x(), 74);
    ASSERT_EQ(visibleTicks().size(), 3);
    QStringList states;
    for (QQuickItem* tick : visibleTicks())
        states.append(QString::number(tick->property("checkState").toInt()));
    EXPECT_EQ(states, (QStringList{"1", "0", "1"})) << "only the unticked part shows off";

    // The click travels from the QML tick through the list to the fixture's callback, which only
    // records it. The first tick belongs to part a.
    QMetaObject::invokeMethod(visibleTicks().first(), "clicked");
    ASSERT_EQ(toggled.size(), 1);
    EXPECT_EQ(toggled[0].partId, QStringLiteral("a"));
    EXPECT_EQ(toggled[0].rule, leftover);

    insideList->setTicks({}, {});
    for (QQuickItem* tick : visibleTicks())
        EXPECT_EQ(tick->property("checkState").toInt(), 0) << "an unticked finding shows every part off";

    // The parts are the same three as before and just the finding's identifier differs, so it is
    // the identifier that decides whether parts can be ticked one by one.
    insideList->setFinding(QStringLiteral("developer.xcode.derived-data.v1"), three);
    EXPECT_TRUE(visibleTicks().isEmpty());
    EXPECT_EQ(nameHeader->x(), 40);
    // The page has no visible tick left to press, so the list is called directly. The record
    // staying at one call shows that the list itself turns the request down.
    insideList->togglePart(QStringLiteral("a"));
    EXPECT_EQ(toggled.size(), 1) << "a finding ticked as a whole takes no part tick";
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(ResultsDeskPiecesViewTest, DatesSearchAndShow)
{
    const QString trash = QStringLiteral("trash.installers");
    // The three parts cover a date in the future, one nine days back and none at all. Only the
    // first has a url, which decides on its Show button later.
    insideList->setFinding(trash,
                           {part(QStringLiteral("Setup.dmg"), 30, deskNow.addDays(1), QStringLiteral("/x/Setup.dmg")),
                            part(QStringLiteral("Old.pkg"), 20, deskNow.addDays(-9)),
                            part(QStringLiteral("Notes"), 10)});
    insideList->setTicks({trash}, {});
    showPage();
    ASSERT_FALSE(HasFatalFailure());

    QQuickItem* order = test::findVisualItem(window->contentItem(), QStringLiteral("insideOrder"));
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->property("options").toList().size(), 3);
    QStringList changed;
    for (QQuickItem* item : test::findVisualItems(window->contentItem(), QStringLiteral("changed")))
        changed.append(item->property("text").toString());
    // Nine days before the fixed present reads "last week", and a part without a date keeps its
    // text item with an empty string, so the three texts still line up with the three rows.
    EXPECT_EQ(changed, (QStringList{"now", "last week", ""})) << "a part dated tomorrow reads now";

    QQuickItem* search = test::findVisualItem(window->contentItem(), QStringLiteral("insideSearch"));
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->property("placeholder").toString(), QStringLiteral("Search 3 items"));
    // A no-break space and a tab count as blank too, so the query is empty after trimming and the
    // three rows stay.
    search->setProperty("text", QStringLiteral(" \u00A0\t "));
    EXPECT_EQ(insideList->rows()->rowCount(), 3) << "spaces only are no query";
    EXPECT_FALSE(insideList->showsNoMatch());

    // The text is set on the page's field and read back from the list, which covers the binding
    // between them. The message quotes the trimmed query, "zebra", and not the spaces around it.
    search->setProperty("text", QStringLiteral("  zebra "));
    EXPECT_EQ(insideList->rows()->rowCount(), 0);
    EXPECT_TRUE(insideList->showsNoMatch());
    EXPECT_EQ(insideList->noMatchText(), QStringLiteral("Nothing matches \u201Czebra\u201D."));
    // The date column and the order choices stay as they were although no row is left, so they
    // cannot depend on the rows that the query lets through.
    EXPECT_TRUE(test::findVisualItem(window->contentItem(), QStringLiteral("insideChangedHeader"))->isVisible());
    EXPECT_EQ(order->property("options").toList().size(), 3) << "Oldest stays offered with nothing left";

    // The query must be cleared first, because the rows looked up next are filtered out while it
    // is "zebra".
    search->setProperty("text", QString());
    QQuickItem* setup = test::findVisualItem(window->contentItem(), QStringLiteral("insidePart-Setup.dmg"));
    ASSERT_NE(setup, nullptr);
    QList<QQuickItem*> shows = test::findVisualItems(setup, QStringLiteral("showButton"));
    ASSERT_EQ(shows.size(), 1);
    ASSERT_TRUE(shows.first()->isVisible());
    QMetaObject::invokeMethod(shows.first(), "clicked");
    // The list passes on the part's url, not its detail line, which begins with "~/Library/".
    EXPECT_EQ(revealed, QStringList{QStringLiteral("/x/Setup.dmg")});
    QQuickItem* notes = test::findVisualItem(window->contentItem(), QStringLiteral("insidePart-Notes"));
    ASSERT_NE(notes, nullptr);
    // The part without a url still has a button in its row, but hidden, since there is no path to
    // reveal.
    EXPECT_FALSE(test::findVisualItems(notes, QStringLiteral("showButton")).first()->isVisible());
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(ResultsDeskPiecesViewTest, TwoHundredRowsThenTheHiddenOnes)
{
    QList<InsidePart> parts;
    // The sizes fall from 1,000,000 to 999,800 bytes, so with a limit of 200 rows the one left
    // over is p200. Its 999,800 bytes round to "1 MB".
    for (int index = 0; index < 201; ++index)
        parts.append(part(QStringLiteral("p%1").arg(index), 1'000'000 - index));
    insideList->setFinding(QStringLiteral("junk.applicationCaches"), parts);
    EXPECT_EQ(insideList->rows()->rowCount(), 200);
    EXPECT_EQ(insideList->hiddenCount(), 1);
    EXPECT_EQ(insideList->hiddenBytesText(), QStringLiteral("1 MB"));
    // The limit applies after the search: p20 and p200 match, two rows are well below 200, and
    // nothing is hidden.
    insideList->setQuery(QStringLiteral("p20"));
    EXPECT_EQ(insideList->hiddenCount(), 0);
}

TEST_F(ResultsDeskPiecesViewTest, CentredCheckupsHaveNoCaptionAndOpenTheirTools)
{
    checkups->setRows(checkupPills({{QStringLiteral("Firewall is off")}, QStringList{QStringLiteral("Vellum")}}));
    showPage();
    ASSERT_FALSE(HasFatalFailure());
    // The page shows the same pills twice, once centred and once as on the desk. Object names
    // repeat between the two, so later lookups start from one of them and not from the window.
    QQuickItem* tidy = test::findVisualItem(window->contentItem(), QStringLiteral("tidyCheckups"));
    QQuickItem* desk = test::findVisualItem(window->contentItem(), QStringLiteral("deskCheckups"));
    ASSERT_NE(tidy, nullptr);
    ASSERT_NE(desk, nullptr);
    EXPECT_FALSE(test::findVisualItem(tidy, QStringLiteral("checkupsCaption"))->isVisible());
    EXPECT_TRUE(test::findVisualItem(desk, QStringLiteral("checkupsCaption"))->isVisible());

    QQuickItem* health = test::findVisualItem(tidy, QStringLiteral("healthPill"));
    QQuickItem* updates = test::findVisualItem(tidy, QStringLiteral("updatesPill"));
    ASSERT_NE(health, nullptr);
    ASSERT_NE(updates, nullptr);
    // Only the two pills, side by side and centred: no caption, no space after them.
    QQuickItem* row = test::findVisualItem(tidy, QStringLiteral("checkupsRow"));
    // The 10 is the gap between the pills. A hidden caption or a trailing spacer that still took
    // up room would make the row wider than this sum.
    EXPECT_DOUBLE_EQ(row->width(), health->width() + 10 + updates->width());
    // Half of the free width lies to the left: in a parent 500 wide, a row of 300 would start at
    // 100.
    EXPECT_DOUBLE_EQ(row->x(), (tidy->width() - row->width()) / 2);
    EXPECT_EQ(health->property("text").toString(), QStringLiteral("Firewall is off"));
    EXPECT_EQ(updates->property("text").toString(), QStringLiteral("Vellum has an update"));

    // Both pills write to the same window property, so the route is read after each click, before
    // the next one replaces it.
    QMetaObject::invokeMethod(health, "clicked");
    EXPECT_EQ(window->property("openedRoute").toString(), QStringLiteral("macHealth"));
    QMetaObject::invokeMethod(updates, "clicked");
    EXPECT_EQ(window->property("openedRoute").toString(), QStringLiteral("appUpdater"));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(ResultsDeskPiecesViewTest, AFixThatCannotRunIsNotCounted)
{
    const auto helper = std::make_shared<test::FakeMaintenanceHelperManager>(MaintenanceHelperStatus::enabled);
    const std::unique_ptr<TuneUpModel> tuneUp = tuneUpModel(helper);
    tuneUp->toggleGroup(TuneUpGroup::opening); // on by default: now off
    tuneUp->toggleGroup(TuneUpGroup::password);
    showPage(tuneUp.get());
    ASSERT_FALSE(HasFatalFailure());
    auto* bar = qobject_cast<SmartScanCleanBarModel*>(
        test::findVisualItem(window->contentItem(), QStringLiteral("cleanBar"))->property("bar").value<QObject*>());
    ASSERT_NE(bar, nullptr);
    // The opening group is off and the password group on, which leaves the password group's three
    // fixes to count.
    EXPECT_EQ(bar->buttonTitle(), QStringLiteral("Run 3 fixes"));
    QQuickItem* button = test::findVisualItem(window->contentItem(), QStringLiteral("cleanBarButton"));
    QMetaObject::invokeMethod(button, "clicked");
    EXPECT_EQ(window->property("fixRuns").toInt(), 1);

    // Losing the helper does not untick anything: spotlight stays in the model's ticks, while the
    // bar counts what can run now and falls from three to none.
    setHelperStatus(*tuneUp, *helper, MaintenanceHelperStatus::requiresApproval);
    EXPECT_TRUE(tuneUp->ticked().contains(TuneUpFix::spotlight));
    EXPECT_EQ(bar->buttonTitle(), QStringLiteral("Nothing selected"));
    EXPECT_EQ(bar->summaryRest(), QStringLiteral(" selected \u00B7 0 of 3 places"));
    EXPECT_FALSE(button->isEnabled());
    EXPECT_DOUBLE_EQ(button->opacity(), 0.5);

    // Bytes to clean bring the button back although the fixes still cannot run, and the title
    // names just the size. Units are decimal, so 1,500,000 bytes read 1.5 MB. The same button now
    // asks for a clean, where it asked for a run of fixes before.
    window->setProperty("tickedBytes", 1'500'000.0);
    EXPECT_EQ(bar->buttonTitle(), QStringLiteral("Clean 1.5 MB"));
    QMetaObject::invokeMethod(button, "clicked");
    EXPECT_EQ(window->property("cleans").toInt(), 1);
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

// Tests the desk's Tune-up model without a page, so a failure here lies in the C++ side and not in
// the QML that shows it.
TEST(SmartScanTuneUpDeskTest, RowAndPaneFollowTheModel)
{
    const auto helper = std::make_shared<test::FakeMaintenanceHelperManager>(MaintenanceHelperStatus::notFound);
    const std::unique_ptr<TuneUpModel> tuneUp = tuneUpModel(helper);
    SmartScanTuneUpDesk desk;
    QAbstractItemModelTester tester(desk.groups(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    desk.setTuneUp(tuneUp.get());
    tuneUp->toggleGroup(TuneUpGroup::opening); // only the five glitch fixes stay ticked
    // Fixes outside the quick groups are still ticked at this point, yet the row reads zero and
    // off, so its count and tick leave them out.
    EXPECT_EQ(desk.quickFixCount(), 0);
    EXPECT_EQ(desk.quickFixText(), QStringLiteral("0 fixes"));
    EXPECT_EQ(desk.rowTickState(), int(TuneUpModel::TickState::off));
    EXPECT_EQ(desk.rowTickLabel(), QStringLiteral("Tick Tune-up"));

    // Without the helper the row ticks just the two fixes of the opening group, and that is enough
    // for it to show on rather than partly on.
    desk.toggleRow();
    EXPECT_EQ(desk.quickFixCount(), 2);
    EXPECT_EQ(desk.rowTickState(), int(TuneUpModel::TickState::on));
    EXPECT_EQ(desk.rowTickLabel(), QStringLiteral("Untick Tune-up"));
    EXPECT_EQ(desk.rowAccessibleName(), QStringLiteral("Tune-up, 2 fixes"));

    // The password row ignores taps without the helper, and wakes up with it.
    const QModelIndex password = desk.groups()->index(1);
    const int available = int(SmartScanTuneUpGroupListModel::Role::isAvailable);
    EXPECT_FALSE(password.data(available).toBool());
    desk.toggleGroup(1);
    EXPECT_FALSE(tuneUp->ticked().contains(TuneUpFix::spotlight));
    // The spy starts after the ignored tap, so the single signal it counts comes from the change
    // of the helper's status.
    QSignalSpy changed(desk.groups(), &QAbstractItemModel::dataChanged);
    setHelperStatus(*tuneUp, *helper, MaintenanceHelperStatus::enabled);
    EXPECT_EQ(changed.size(), 1);
    EXPECT_TRUE(password.data(available).toBool());
    // Now that the group is available, the same call adds its three fixes to the two already
    // ticked, which makes five.
    desk.toggleGroup(1);
    EXPECT_EQ(desk.quickFixCount(), 5);
}

// Runs the steps of the model test through the page's own items, so it covers the bindings and the
// click handlers as well.
TEST_F(ResultsDeskPiecesViewTest, TheTuneUpRowAndPaneFollowTheModel)
{
    const auto helper = std::make_shared<test::FakeMaintenanceHelperManager>(MaintenanceHelperStatus::notFound);
    const std::unique_ptr<TuneUpModel> tuneUp = tuneUpModel(helper);
    tuneUp->toggleGroup(TuneUpGroup::opening); // only the five glitch fixes stay ticked
    showPage(tuneUp.get());
    ASSERT_FALSE(HasFatalFailure());
    QQuickItem* row = test::findVisualItem(window->contentItem(), QStringLiteral("tuneUpRow"));
    QQuickItem* count = test::findVisualItem(row, QStringLiteral("tuneUpCount"));
    QQuickItem* tick = test::findVisualItem(row, QStringLiteral("tuneUpTick"));
    ASSERT_NE(count, nullptr);
    ASSERT_NE(tick, nullptr);
    EXPECT_EQ(count->property("text").toString(), QStringLiteral("0 fixes"));
    EXPECT_EQ(tick->property("checkState").toInt(), 0);
    QMetaObject::invokeMethod(tick, "clicked");
    EXPECT_EQ(count->property("text").toString(), QStringLiteral("2 fixes"));
    EXPECT_EQ(tick->property("checkState").toInt(), 1);

    // Without the helper the password group is dimmed and takes no clicks.
    QQuickItem* password = test::findVisualItem(window->contentItem(), QStringLiteral("tuneUpGroup-1"));
    ASSERT_NE(password, nullptr);
    EXPECT_DOUBLE_EQ(password->opacity(), 0.55);
    EXPECT_FALSE(password->isEnabled());
    EXPECT_EQ(test::findVisualItem(password, QStringLiteral("groupSubtitle"))->property("text").toString(),
              QStringLiteral("Turn on Corvane\u2019s helper on the Tune-up page to use these"));
    // A real mouse click is needed here: calling the item's signal directly would get past the
    // disabled state that this step is about.
    QTest::mouseClick(window, Qt::LeftButton, {},
                      password->mapToScene(QPointF(password->width() / 2, password->height() / 2)).toPoint());
    EXPECT_FALSE(tuneUp->ticked().contains(TuneUpFix::spotlight));

    QQuickItem* open = test::findVisualItem(window->contentItem(), QStringLiteral("tuneUpOpen"));
    ASSERT_NE(open, nullptr);
    QMetaObject::invokeMethod(open, "clicked");
    EXPECT_EQ(window->property("openedRoute").toString(), QStringLiteral("tuneUp"));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}
