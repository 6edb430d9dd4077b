/*
 * Runs the boost page's model over a real view model, with a scripted monitor and a manual clock
 * standing behind it, so that measurements and boosts happen only when a test says so. The fixture
 * joins the page to the driver's view model, and `observe` publishes one sample as the usual
 * starting point. The tests then press the page's buttons and compare two things: what the page
 * shows, and what reached the view model or the monitor. Ticks live in the view model, while the
 * open review sheet is state of the page, and several tests depend on that split.
 */
#include "tools/performance/view/PerformanceBoostPageModel.h"

#include "support/ItemModelCheck.h"
#include "tools/performance/PerformanceMonitorError.h"
#include "tools/performance/view/PerformanceDriver.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace corvane {
namespace {

using test::PerformanceDriver;
using AppRole = PerformanceBoostPageModel::ApplicationRole;

// Members are built in the order declared and destroyed in reverse. The page therefore goes away
// before the driver, and the view model it was given outlives it.
class PerformanceBoostPageModelTest : public ::testing::Test {
protected:
    PerformanceBoostPageModelTest()
        : page(PerformanceBoostPageModel::Environment{[this] {
            // Counts the request and answers false. The review sheet is expected to stay open
            // after that answer.
            ++loginItemsOpened;
            return false;
        }})
    {
        page.setViewModel(driver.model.get());
    }

    // A page on screen with `count` apps measured.
    void observe(int count)
    {
        // Monitoring has to start first: `publish` returns false when the monitor holds no request
        // to answer.
        driver.model->startMonitoring();
        // A failed ASSERT leaves only this helper, not the test that called it, so callers wrap
        // `observe` in ASSERT_NO_FATAL_FAILURE to stop there too.
        ASSERT_TRUE(driver.publish(test::sample(2, 30, PerformanceDriver::apps(count))));
    }

    // The process identifiers of the ticked rows, the same on the page's list and the sheet's.
    QList<int> tickedRows() const
    {
        // Filled from the full list, which the loop visits first, and then used as the expectation
        // for the shorter one. The two can agree only while each ticked app is in both lists; the
        // callers use three apps, well under the eight that the shorter list shows.
        QList<int> ticked;
        for (ValueRowsModel* rows : {page.applicationRows(), page.heavyApplicationRows()}) {
            QList<int> here;
            for (int row = 0; row < rows->rowCount(); ++row) {
                if (rows->value(row, int(AppRole::isSelected)).toBool())
                    here << rows->value(row, int(AppRole::processIdentifier)).toInt();
            }
            if (rows == page.applicationRows())
                ticked = here;
            else
                EXPECT_EQ(here, ticked);
        }
        return ticked;
    }

    PerformanceDriver driver;
    int loginItemsOpened = 0;
    PerformanceBoostPageModel page;
};

TEST_F(PerformanceBoostPageModelTest, RowsCarryTheirTextsAndThePageListsEightOfTwelve)
{
    // Attached while the list is still empty, so it is in place when the twelve rows arrive. Its
    // findings are read at the end of the test.
    const test::ItemModelCheck check(page.applicationRows());
    EXPECT_TRUE(page.showsObservingCard());
    EXPECT_EQ(page.applicationRows()->rowCount(), 0);
    EXPECT_FALSE(page.hasApplications());
    ASSERT_NO_FATAL_FAILURE(observe(12));
    EXPECT_FALSE(page.showsObservingCard());
    EXPECT_TRUE(page.hasApplications());
    ASSERT_EQ(page.applicationRows()->rowCount(), 12);
    ASSERT_EQ(page.heavyApplicationRows()->rowCount(), 8);
    // Identifiers run from 101 and CPU falls by one point per app, so the eighth row is 101 + 7 =
    // 108.
    EXPECT_EQ(page.heavyApplicationRows()->value(7, int(AppRole::processIdentifier)).toInt(), 108);

    const auto first = [this](AppRole role) { return page.applicationRows()->value(0, int(role)); };
    // The driver's first app has 60% CPU, a 2 second window and 100,000,000 bytes, which reads as
    // 100 MB in decimal units.
    EXPECT_EQ(first(AppRole::processIdentifier).toInt(), 101);
    EXPECT_EQ(first(AppRole::name).toString(), QStringLiteral("App 101"));
    EXPECT_EQ(first(AppRole::cpuText).toString(), QStringLiteral("60%"));
    EXPECT_EQ(first(AppRole::memoryText).toString(), QStringLiteral("100 MB"));
    EXPECT_EQ(first(AppRole::observedText).toString(), QStringLiteral("Observed for 2s"));
    EXPECT_EQ(first(AppRole::reviewDetail).toString(), QStringLiteral("100 MB · 60% CPU"));
    EXPECT_EQ(first(AppRole::selectLabel).toString(), QStringLiteral("Select App 101 to quit"));
    EXPECT_EQ(first(AppRole::applicationURL).toUrl(), QUrl::fromLocalFile(QStringLiteral("/Applications/App 101.app")));
    EXPECT_FALSE(first(AppRole::isSelected).toBool());
    EXPECT_TRUE(check.failures().isEmpty()) << check.text();
}

TEST_F(PerformanceBoostPageModelTest, TicksGoThroughTheViewModelAndEnableTheBoost)
{
    ASSERT_NO_FATAL_FAILURE(observe(3));
    // Created after the sample was published, so its count starts with the first tick.
    QSignalSpy selection(&page, &PerformanceBoostPageModel::selectionChanged);
    EXPECT_FALSE(page.canBoost());

    page.toggleSelection(102);
    EXPECT_EQ(driver.model->selectedProcessIdentifiers(), QSet<qint32>{102});
    EXPECT_EQ(tickedRows(), (QList<int>{102}));
    EXPECT_TRUE(page.canBoost());
    EXPECT_EQ(page.selectionSummary(),
              QStringLiteral("1 selected app can be asked to quit, followed by a measured recheck."));
    // One signal per press: the count is 1 after ticking and 2 after unticking.
    EXPECT_EQ(selection.size(), 1);

    page.toggleSelection(102);
    EXPECT_EQ(tickedRows(), QList<int>());
    EXPECT_FALSE(page.canBoost());
    EXPECT_EQ(selection.size(), 2);
}

TEST_F(PerformanceBoostPageModelTest, TheSheetClosesBeforeTheBoostAndNeverBoostsWithNothingTicked)
{
    ASSERT_NO_FATAL_FAILURE(observe(3));
    page.openReview();
    ASSERT_TRUE(page.showsBoostReview());

    // With nothing ticked, "Boost My Mac" does nothing at all.
    page.boostMyMac();
    EXPECT_TRUE(page.showsBoostReview());
    EXPECT_EQ(driver.model->stateCase(), PerformanceViewModel::State::Ready);
    EXPECT_TRUE(driver.monitor->asked.isEmpty());

    page.toggleSelection(101);
    // The handler looks at the sheet at the moment the view model reports its new state. If the
    // sheet closed only afterwards, the flag would stay false although the checks after the call
    // still passed.
    bool closedBeforeBoost = false;
    QObject::connect(driver.model.get(), &PerformanceViewModel::stateChanged, &page,
                     [&] { closedBeforeBoost = !page.showsBoostReview(); });
    page.boostMyMac();
    EXPECT_TRUE(closedBeforeBoost);
    EXPECT_FALSE(page.showsBoostReview());
    EXPECT_TRUE(page.showsBoostingOverlay());
    // One request naming one app. The earlier press with nothing ticked must not have left a
    // request behind.
    ASSERT_EQ(driver.monitor->asked.size(), 1);
    EXPECT_EQ(driver.monitor->asked.first().size(), 1);
}

TEST_F(PerformanceBoostPageModelTest, VerifiedCleanupAndLoginItemsLeaveTheSelectionAlone)
{
    ASSERT_NO_FATAL_FAILURE(observe(3));
    page.toggleSelection(103);
    QSignalSpy cleanup(&page, &PerformanceBoostPageModel::verifiedCleanupRequested);

    page.openReview();
    page.manageLoginItems();
    EXPECT_EQ(loginItemsOpened, 1);
    // Login items are handled beside the review, so the sheet stays open, unlike the cleanup
    // below, which closes it.
    EXPECT_TRUE(page.showsBoostReview());

    // The handler runs while the signal is being emitted, so it sees whether the sheet was already
    // closed when the listener was told.
    bool closedFirst = false;
    QObject::connect(&page, &PerformanceBoostPageModel::verifiedCleanupRequested, &page,
                     [&] { closedFirst = !page.showsBoostReview(); });
    page.reviewVerifiedCleanup();
    EXPECT_EQ(cleanup.size(), 1);
    EXPECT_TRUE(closedFirst);
    // Leaving for the cleanup keeps the tick on 103 and starts no boost.
    EXPECT_EQ(driver.model->selectedProcessIdentifiers(), QSet<qint32>{103});
    EXPECT_EQ(driver.model->stateCase(), PerformanceViewModel::State::Ready);

    // Without an opener of its own, the page asks the desktop, which has none here.
    PerformanceBoostPageModel plain;
    // Both pages share one view model, yet each has its own sheet: the first page's has just
    // closed when this one opens.
    plain.setViewModel(driver.model.get());
    plain.openReview();
    plain.manageLoginItems();
    EXPECT_TRUE(plain.showsBoostReview());
    EXPECT_EQ(driver.model->selectedProcessIdentifiers(), QSet<qint32>{103});
}

TEST_F(PerformanceBoostPageModelTest, TheResultReadsTheBoostAndDoneResumesObserving)
{
    // With no boost finished there is no result to describe, and the title is empty rather than a
    // placeholder.
    EXPECT_TRUE(page.resultTitle().isEmpty());
    ASSERT_NO_FATAL_FAILURE(observe(3));
    page.toggleSelection(101);
    page.toggleSelection(102);
    // 101 is gone afterwards; 102 agreed but is still open, so only 101 counts.
    PerformanceSnapshot after =
        test::sample(2, 30, {PerformanceDriver::apps(3).at(1), PerformanceDriver::apps(3).at(2)});
    // The sample taken before the boost has 0 here, so this single byte is the whole gain reported
    // below.
    after.availableMemoryBytes = 1;
    // Requests the boost, moves the clock past the pause so that the recheck is asked for, answers
    // it with `after` and waits for the completed state.
    ASSERT_TRUE(driver.boostTo(after));

    EXPECT_TRUE(page.showsResult());
    EXPECT_FALSE(page.showsBoostingOverlay());
    EXPECT_EQ(page.resultTitle(), QStringLiteral("Boost complete"));
    EXPECT_EQ(page.cpuBeforeText(), QStringLiteral("30%"));
    EXPECT_EQ(page.pressureAfterText(), QStringLiteral("Healthy"));
    EXPECT_EQ(page.closedCountText(), QStringLiteral("1"));
    EXPECT_EQ(page.closedSentence(),
              QStringLiteral("App 101 closed normally. They were using approximately 100 MB before closing."));
    EXPECT_TRUE(page.hasMemorySentence());
    EXPECT_EQ(page.memorySentence(),
              QStringLiteral("Available memory increased by 1 byte during the measured recheck."));

    // Dropping the result also puts the view model back to Ready with monitoring on, so the page
    // does not need to start it again.
    page.finishBoost();
    EXPECT_FALSE(page.showsResult());
    EXPECT_TRUE(page.resultTitle().isEmpty());
    EXPECT_EQ(driver.model->stateCase(), PerformanceViewModel::State::Ready);
    EXPECT_TRUE(driver.model->isMonitoring());
}

TEST_F(PerformanceBoostPageModelTest, AFailureBeforeAnySnapshotShowsThePanelInsteadOfTheObservingCard)
{
    driver.model->startMonitoring();
    driver.monitor->fail(PerformanceMonitorError::systemMetricsUnavailable());
    // The failure may arrive after `fail` returns, so the panel is waited for instead of being
    // checked at once.
    ASSERT_TRUE(test::waitUntil([&] { return page.showsFailurePanel(); }));
    EXPECT_FALSE(page.showsObservingCard());
    EXPECT_EQ(page.failureMessage(), QStringLiteral("Corvane could not read performance metrics on this Mac."));
}

} // namespace
} // namespace corvane
