#include "ui/QmlPageTest.h"

#include "tools/performance/view/PerformanceBoostPageModel.h"
#include "tools/performance/view/PerformanceDriver.h"

#include <QQmlContext>
#include <QQmlProperty>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

Q_IMPORT_QML_PLUGIN(Corvane_UIPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_PerformancePlugin)

namespace corvane {
namespace {

using test::PerformanceDriver;
using test::waitUntil;
using State = PerformanceViewModel::State;

class PerformanceViewsTest : public test::QmlPageTest {
protected:
    void TearDown() override
    {
        QmlPageTest::TearDown();
        driver.reset();
    }

    void load(const char* state, bool reduceMotion = true)
    {
        loadPage(QStringLiteral("PerformanceGallery.qml"),
                 {{"state", QString::fromLatin1(state)},
                  {"viewModel", QVariant::fromValue(static_cast<QObject*>(driver->model.get()))}},
                 reduceMotion);
    }
    // The page on screen, with `count` apps measured by its first pass.
    void loadPageWith(int count)
    {
        load("page");
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(driver->model->pagesShown(), 1);
        ASSERT_TRUE(driver->publish(test::sample(2, 30, PerformanceDriver::apps(count))));
        QCoreApplication::processEvents();
    }
    // The model observed by a page of its own, as when another page shows it.
    void observe(int count)
    {
        driver->model->startMonitoring();
        ASSERT_TRUE(driver->publish(test::sample(2, 30, PerformanceDriver::apps(count))));
    }

    // Scrolls the page's column until `control` is on screen, as a person would before a click.
    void scrollIntoView(QQuickItem* control)
    {
        QQuickItem* content = item("performanceContent");
        if (!content || !content->isAncestorOf(control))
            return;
        auto* flickable = qobject_cast<QQuickItem*>(content->property("contentItem").value<QObject*>());
        ASSERT_NE(flickable, nullptr);
        const QRectF shown = control->mapRectToScene(QRectF(0, 0, control->width(), control->height()));
        if (shown.top() >= 0 && shown.bottom() <= window->height())
            return;
        const qreal contentY = flickable->property("contentY").toReal();
        flickable->setProperty("contentY", std::max(0.0, contentY + shown.center().y() - window->height() / 2.0));
        QCoreApplication::processEvents();
    }
    void click(QQuickItem* control)
    {
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->isVisible());
        ASSERT_NO_FATAL_FAILURE(scrollIntoView(control));
        const QPointF centre = control->mapToScene(QPointF(control->width() / 2, control->height() / 2));
        QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
        QCoreApplication::processEvents();
    }
    QList<QQuickItem*> items(const char* name) const
    {
        return test::findVisualItems(window->contentItem(), QString::fromLatin1(name));
    }
    // The Accessible attached property of a control.
    QString spokenName(QQuickItem* control) const
    {
        return QQmlProperty::read(control, QStringLiteral("Accessible.name"), qmlContext(control)).toString();
    }
    PerformanceBoostPageModel* page() const
    {
        QQuickItem* view = item("performanceView");
        return view ? qobject_cast<PerformanceBoostPageModel*>(view->property("page").value<QObject*>()) : nullptr;
    }
    bool sheetOpen() const
    {
        QObject* sheet = window->findChild<QObject*>(QStringLiteral("boostReviewSheet"));
        return sheet && sheet->property("opened").toBool();
    }
    // The boost review, opened from the page's card.
    void openSheet()
    {
        ASSERT_NO_FATAL_FAILURE(click(item("reviewAndBoostButton")));
        ASSERT_TRUE(waitUntil([this] { return sheetOpen(); }));
        // The list is laid out at the next frame; clicks before that land nowhere.
        ASSERT_TRUE(waitUntil([this] { return !page()->hasSnapshot() || item("reviewList")->height() > 0; }));
    }

    std::unique_ptr<PerformanceDriver> driver = std::make_unique<PerformanceDriver>();
};

TEST_F(PerformanceViewsTest, EveryViewLoadsOverTheViewModelWithoutAWarning)
{
    struct ViewCase {
        const char* state;
        int apps; // -1: nothing measured yet
        bool completed;
    };
    const ViewCase cases[] = {
        {"page", -1, false}, {"observing", -1, false}, {"overlay", -1, false}, {"header", -1, false}, {"row", 3, false},
        {"card", 3, false},  {"sheet", 0, false},      {"result", 3, true},    {"page", 0, false},
    };
    for (const ViewCase& shown : cases) {
        SCOPED_TRACE(shown.state);
        driver = std::make_unique<PerformanceDriver>();
        if (shown.apps >= 0) {
            ASSERT_NO_FATAL_FAILURE(observe(shown.apps));
        }
        if (shown.completed) {
            driver->model->toggleSelection(101);
            ASSERT_TRUE(driver->boostTo(test::sample(2, 20)));
        }
        for (bool reduced : {true, false}) {
            load(shown.state, reduced);
            ASSERT_FALSE(HasFatalFailure());
            QTest::qWait(50);
            EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
        }
        engine.reset();
        QCoreApplication::processEvents();
    }
}

TEST_F(PerformanceViewsTest, TheObservingCardShowsUntilTheFirstMeasurementThenTheRowsAndCard)
{
    load("page");
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(item("observingCard")->isVisible());
    EXPECT_FALSE(item("boostCard")->isVisible());

    ASSERT_TRUE(driver->publish(test::sample(2, 30, PerformanceDriver::apps(12))));
    QCoreApplication::processEvents();
    EXPECT_FALSE(item("observingCard")->isVisible());
    EXPECT_TRUE(item("boostCard")->isVisible());
    EXPECT_EQ(items("applicationRow").size(), 8);
    EXPECT_FALSE(item("noApplications")->isVisible());
    EXPECT_EQ(item("selectionSummary")->property("text").toString(),
              QStringLiteral("Select any apps you are finished using, then review the boost plan."));
}

TEST_F(PerformanceViewsTest, ARowShowsItsFiguresAsPlainTextWithTheSpokenQuitTick)
{
    QList<PerformanceAppObservation> apps = PerformanceDriver::apps(2);
    apps[0].name = QStringLiteral("<b>Bold</b> & Co");
    apps[0].averageCPUPercent = 7.8;
    apps[0].observedDuration = 61.2;
    apps[1].applicationURL.reset();
    driver->model->startMonitoring();
    ASSERT_TRUE(driver->publish(test::sample(2, 30, apps)));
    load("row");
    ASSERT_FALSE(HasFatalFailure());

    const QList<QQuickItem*> rows = items("applicationRow");
    ASSERT_EQ(rows.size(), 2);
    QQuickItem* name = test::findVisualItem(rows[0], QStringLiteral("applicationName"));
    EXPECT_EQ(name->property("text").toString(), QStringLiteral("<b>Bold</b> & Co"));
    EXPECT_EQ(name->property("textFormat").toInt(), Qt::PlainText);
    EXPECT_EQ(test::findVisualItem(rows[0], QStringLiteral("observedFor"))->property("text").toString(),
              QStringLiteral("Observed for 1m 1s"));
    QQuickItem* cpu = test::findVisualItem(rows[0], QStringLiteral("cpuColumn"));
    EXPECT_EQ(cpu->width(), 72);
    EXPECT_EQ(test::findVisualItem(cpu, QStringLiteral("metricValue"))->property("text").toString(),
              QStringLiteral("8%"));
    QQuickItem* memory = test::findVisualItem(rows[0], QStringLiteral("memoryColumn"));
    EXPECT_EQ(memory->width(), 92);
    EXPECT_EQ(test::findVisualItem(memory, QStringLiteral("metricValue"))->property("text").toString(),
              QStringLiteral("100 MB"));

    QQuickItem* tick = test::findVisualItem(rows[0], QStringLiteral("quitCheckbox"));
    EXPECT_EQ(spokenName(tick), QStringLiteral("Select <b>Bold</b> & Co to quit"));
    EXPECT_EQ(QQmlProperty::read(tick, QStringLiteral("ToolTip.text"), qmlContext(tick)).toString(),
              QStringLiteral("Select to quit during Performance Boost"));

    // Without a bundle the row draws the app symbol instead of an icon.
    EXPECT_TRUE(test::findVisualItem(rows[0], QStringLiteral("applicationIcon"))->isVisible());
    EXPECT_FALSE(test::findVisualItem(rows[1], QStringLiteral("applicationIcon"))->isVisible());
    EXPECT_TRUE(test::findVisualItem(rows[1], QStringLiteral("applicationSymbol"))->isVisible());

    ASSERT_NO_FATAL_FAILURE(click(tick));
    EXPECT_EQ(driver->model->selectedProcessIdentifiers(), QSet<qint32>{101});
    EXPECT_TRUE(tick->property("selected").toBool());
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(PerformanceViewsTest, ATickOnThePageShowsInTheSheetAndTheOtherWayRound)
{
    ASSERT_NO_FATAL_FAILURE(loadPageWith(3));
    const QList<QQuickItem*> rows = items("applicationRow");
    ASSERT_EQ(rows.size(), 3);
    ASSERT_NO_FATAL_FAILURE(click(test::findVisualItem(rows[0], QStringLiteral("quitCheckbox"))));
    EXPECT_EQ(item("selectionSummary")->property("text").toString(),
              QStringLiteral("1 selected app can be asked to quit, followed by a measured recheck."));

    ASSERT_NO_FATAL_FAILURE(openSheet());
    const QList<QQuickItem*> reviewTicks = items("reviewCheckbox");
    ASSERT_EQ(reviewTicks.size(), 3);
    EXPECT_TRUE(reviewTicks[0]->property("selected").toBool());
    EXPECT_FALSE(reviewTicks[1]->property("selected").toBool());
    EXPECT_EQ(items("reviewDetail")[0]->property("text").toString(), QStringLiteral("100 MB · 60% CPU"));
    EXPECT_TRUE(item("boostMyMacButton")->isEnabled());

    // Ticked in the sheet, shown on the page; unticked in the sheet, gone from both.
    ASSERT_NO_FATAL_FAILURE(click(reviewTicks[1]));
    EXPECT_TRUE(test::findVisualItem(rows[1], QStringLiteral("quitCheckbox"))->property("selected").toBool());
    ASSERT_NO_FATAL_FAILURE(click(reviewTicks[0]));
    ASSERT_NO_FATAL_FAILURE(click(reviewTicks[1]));
    EXPECT_FALSE(test::findVisualItem(rows[0], QStringLiteral("quitCheckbox"))->property("selected").toBool());
    EXPECT_FALSE(test::findVisualItem(rows[1], QStringLiteral("quitCheckbox"))->property("selected").toBool());
    EXPECT_FALSE(item("boostMyMacButton")->isEnabled());

    // Cancel closes; the ticks stay with the view model.
    ASSERT_NO_FATAL_FAILURE(click(reviewTicks[2]));
    ASSERT_NO_FATAL_FAILURE(click(item("cancelButton")));
    EXPECT_TRUE(waitUntil([this] { return !sheetOpen(); }));
    EXPECT_EQ(driver->model->selectedProcessIdentifiers(), QSet<qint32>{103});
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(PerformanceViewsTest, ReviewVerifiedCleanupClosesTheSheetAndHandsOverWithTheTicksKept)
{
    ASSERT_NO_FATAL_FAILURE(loadPageWith(3));
    driver->model->toggleSelection(102);
    ASSERT_NO_FATAL_FAILURE(openSheet());

    ASSERT_NO_FATAL_FAILURE(click(item("reviewVerifiedCleanupButton")));
    EXPECT_TRUE(waitUntil([this] { return !sheetOpen(); }));
    EXPECT_FALSE(page()->showsBoostReview());
    EXPECT_EQ(window->property("verifiedCleanupRequests").toInt(), 1);
    EXPECT_EQ(driver->model->selectedProcessIdentifiers(), QSet<qint32>{102});

    // Login Items: nothing to open on this desktop, and nothing on the page moves.
    ASSERT_NO_FATAL_FAILURE(click(item("manageLoginItemsButton")));
    EXPECT_FALSE(sheetOpen());
    EXPECT_EQ(driver->model->selectedProcessIdentifiers(), QSet<qint32>{102});
    EXPECT_EQ(driver->model->stateCase(), State::Ready);
    EXPECT_TRUE(item("boostCard")->isVisible());
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(PerformanceViewsTest, ALongListScrollsInsideTheSheetWhileHeaderNoteAndFooterStay)
{
    ASSERT_NO_FATAL_FAILURE(loadPageWith(14));
    ASSERT_NO_FATAL_FAILURE(openSheet());
    QQuickItem* list = item("reviewList");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(items("reviewRow").size(), 14);
    EXPECT_EQ(list->height(), 260);
    const qreal contentHeight = list->property("contentHeight").toReal();
    EXPECT_GT(contentHeight, list->height());

    QQuickItem* header = item("reviewHeader");
    QQuickItem* note = item("reviewNote");
    QQuickItem* footer = item("reviewFooter");
    const QPointF headerAt = header->mapToScene({0, 0});
    const QPointF noteAt = note->mapToScene({0, 0});
    const QPointF footerAt = footer->mapToScene({0, 0});
    // The footer is inside the window, under the list.
    EXPECT_LE(footerAt.y() + footer->height(), window->height());
    EXPECT_GE(noteAt.y(), list->mapToScene({0, list->height()}).y());

    list->setProperty("contentY", contentHeight - list->height());
    QCoreApplication::processEvents();
    EXPECT_GT(list->property("contentY").toReal(), 0);
    EXPECT_EQ(header->mapToScene({0, 0}), headerAt);
    EXPECT_EQ(note->mapToScene({0, 0}), noteAt);
    EXPECT_EQ(footer->mapToScene({0, 0}), footerAt);
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(PerformanceViewsTest, TheOverlayShowsExactlyWhileBoostingAndTheResultFollows)
{
    ASSERT_NO_FATAL_FAILURE(loadPageWith(3));
    QQuickItem* overlay = item("boostingOverlay");
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->isVisible());

    driver->model->toggleSelection(101);
    ASSERT_NO_FATAL_FAILURE(openSheet());
    ASSERT_NO_FATAL_FAILURE(click(item("boostMyMacButton")));
    EXPECT_TRUE(waitUntil([this] { return !sheetOpen(); }));
    EXPECT_EQ(driver->model->stateCase(), State::Boosting);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(item("boostingCard")->width(), 430);

    // Measured after the settle: the same health, one byte more memory free.
    PerformanceSnapshot after = test::sample(2, 30, PerformanceDriver::apps(3).mid(1));
    after.availableMemoryBytes = 1;
    const std::size_t asked = driver->monitor->requests.size();
    driver->clock.advance(PerformanceViewModel::pause);
    ASSERT_TRUE(waitUntil([&] { return driver->monitor->requests.size() == asked + 1; }));
    EXPECT_TRUE(overlay->isVisible());
    driver->monitor->answer(after);
    ASSERT_TRUE(waitUntil([&] { return driver->model->stateCase() == State::Completed; }));
    EXPECT_FALSE(overlay->isVisible());

    ASSERT_TRUE(waitUntil([this] { return item("resultView") != nullptr; }));
    EXPECT_FALSE(item("performanceContent")->isVisible());
    EXPECT_EQ(item("resultTitle")->property("text").toString(), QStringLiteral("Boost complete"));
    EXPECT_EQ(item("memorySentence")->property("text").toString(),
              QStringLiteral("Available memory increased by 1 byte during the measured recheck."));
    EXPECT_TRUE(item("memorySentence")->isVisible());
    QQuickItem* closedTile = item("appsClosedTile");
    EXPECT_EQ(test::findVisualItem(closedTile, QStringLiteral("beforeText"))->property("text").toString(),
              QStringLiteral("\u2014"));
    EXPECT_EQ(test::findVisualItem(closedTile, QStringLiteral("afterText"))->property("text").toString(),
              QStringLiteral("1"));

    ASSERT_NO_FATAL_FAILURE(click(item("doneButton")));
    EXPECT_EQ(driver->model->stateCase(), State::Ready);
    EXPECT_TRUE(waitUntil([this] { return item("resultView") == nullptr; }));
    EXPECT_TRUE(item("performanceContent")->isVisible());
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

TEST_F(PerformanceViewsTest, TheResultScrollsInAShortWindowAndItsBadgeRestsAtOnceWithMotionReduced)
{
    ASSERT_NO_FATAL_FAILURE(observe(3));
    driver->model->toggleSelection(101);
    ASSERT_TRUE(driver->boostTo(test::sample(2, 30)));

    load("result", true);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(item("badgeDisc")->scale(), 1.0);
    EXPECT_EQ(item("badgeRing")->opacity(), 0.0);
    EXPECT_NEAR(item("badgeRing")->scale(), 1.32, 1e-9);
    EXPECT_FALSE(item("memorySentence")->isVisible());

    window->resize(700, 360);
    QCoreApplication::processEvents();
    QQuickItem* scroller = item("resultScroll");
    auto* flickable = qobject_cast<QQuickItem*>(scroller->property("contentItem").value<QObject*>());
    ASSERT_NE(flickable, nullptr);
    const qreal contentHeight = flickable->property("contentHeight").toReal();
    EXPECT_GT(contentHeight, flickable->height());
    flickable->setProperty("contentY", contentHeight - flickable->height());
    QCoreApplication::processEvents();
    EXPECT_GT(flickable->property("contentY").toReal(), 0);

    ASSERT_NO_FATAL_FAILURE(click(item("doneButton")));
    EXPECT_EQ(window->property("doneCount").toInt(), 1);

    // With motion the badge springs from its small pose and comes to the same rest.
    load("result", false);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(waitUntil([this] { return item("badgeRing")->opacity() == 0.0; }));
    EXPECT_TRUE(waitUntil([this] { return std::abs(item("badgeDisc")->scale() - 1.0) < 1e-3; }));
    EXPECT_TRUE(warnings_.isEmpty()) << warnings_.text();
}

} // namespace
} // namespace corvane
