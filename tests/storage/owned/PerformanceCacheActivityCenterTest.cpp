/*
 * Checks the names of the cache features and the center that tracks which of them are busy. Work
 * is represented by tokens: a caller inserts a UUID with a feature, and the feature stays busy
 * while at least one of its tokens remains. The threading cases check that a worker can ask for
 * the count and that the shared center belongs to the GUI thread; they need a QCoreApplication to
 * exist before they run.
 */
#include "storage/owned/PerformanceCacheActivityCenter.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace corvane;

namespace {

TEST(PerformanceCacheFeature, RawValuesAndTitles)
{
    const struct {
        PerformanceCacheFeature feature;
        const char* rawValue;
        const char* title;
    } cases[] = {
        {PerformanceCacheFeature::duplicateFinder, "duplicateFinder", "Duplicate Finder"},
        {PerformanceCacheFeature::similarPhotos, "similarPhotos", "Similar Photos"},
        {PerformanceCacheFeature::vevirOduz, "vevirOduz", "Vevir Oduz"},
    };
    // The sizes are asserted first, so the loop cannot index past the end of the list; comparing
    // by index also fixes the order of the features.
    ASSERT_EQ(allPerformanceCacheFeatures.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.rawValue);
        EXPECT_EQ(allPerformanceCacheFeatures[i], c.feature);
        EXPECT_EQ(toString(c.feature), QLatin1String(c.rawValue));
        EXPECT_EQ(title(c.feature), QLatin1String(c.title));
        EXPECT_EQ(performanceCacheFeatureFromString(QLatin1String(c.rawValue)), c.feature);
    }
    // Parsing is exact: a title, a misspelling, empty text and the wrong case all give no feature.
    for (const char* text : {"Duplicate Finder", "vevirduz", "", "VEVIRODUZ"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(performanceCacheFeatureFromString(QLatin1String(text)), std::nullopt);
    }
}

TEST(PerformanceCacheActivityCenter, TitlesNameEachBusyFeatureOnceInAscendingOrder)
{
    using F = PerformanceCacheFeature;
    // Tokens go in out of order. With two maps and one duplicate scan the token count is 3 while
    // only two titles come back, Duplicate Finder first.
    const struct {
        const char* name;
        std::vector<F> tokens;
        QStringList titles;
    } cases[] = {
        {"no token", {}, {}},
        {"two maps and one duplicate scan",
         {F::vevirOduz, F::vevirOduz, F::duplicateFinder},
         {QStringLiteral("Duplicate Finder"), QStringLiteral("Vevir Oduz")}},
        {"all three",
         {F::vevirOduz, F::similarPhotos, F::duplicateFinder},
         {QStringLiteral("Duplicate Finder"), QStringLiteral("Similar Photos"), QStringLiteral("Vevir Oduz")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PerformanceCacheActivityCenter center;
        for (const F feature : c.tokens)
            center.insertToken(QUuid::createUuid(), feature);
        EXPECT_EQ(center.activeFeatureTitles(), c.titles);
        EXPECT_EQ(center.activeTokenCount(), int(c.tokens.size()));
    }
}

TEST(PerformanceCacheActivityCenter, AFeatureStaysBusyUntilItsLastTokenIsRemoved)
{
    PerformanceCacheActivityCenter center;
    QSignalSpy changed(&center, &PerformanceCacheActivityCenter::activeTokensChanged);
    const QUuid first = QUuid::createUuid();
    const QUuid second = QUuid::createUuid();
    center.insertToken(first, PerformanceCacheFeature::vevirOduz);
    center.insertToken(second, PerformanceCacheFeature::vevirOduz);

    center.removeToken(first);
    EXPECT_EQ(center.activeFeatureTitles(), QStringList{QStringLiteral("Vevir Oduz")});
    EXPECT_TRUE(center.hasActiveTokens());

    center.removeToken(first); // already gone: no change to announce
    center.removeToken(second);
    EXPECT_FALSE(center.hasActiveTokens());
    EXPECT_TRUE(center.activeFeatureTitles().isEmpty());
    // Two insertions and two effective removals make 4 signals; the repeated removal adds none.
    EXPECT_EQ(changed.count(), 4);
}

TEST(PerformanceCacheActivityCenter, WorkersCountTokensOnTheGuiThread)
{
    PerformanceCacheActivityCenter center;
    center.insertToken(QUuid::createUuid(), PerformanceCacheFeature::similarPhotos);
    center.insertToken(QUuid::createUuid(), PerformanceCacheFeature::duplicateFinder);

    // -1 stands for no answer yet, since 0 would be a valid count. Joining the worker before
    // processing events would leave both threads waiting for each other.
    std::atomic<int> counted{-1};
    std::thread worker([&] { counted = countPerformanceCacheTokensOnGuiThread(center); });
    // The worker's request is answered by this thread's event loop.
    while (counted.load() < 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    worker.join();

    EXPECT_EQ(counted.load(), 2);
    // On the GUI thread the call must answer directly, as no event loop is running here to serve a
    // queued request.
    EXPECT_EQ(countPerformanceCacheTokensOnGuiThread(center), 2);
}

TEST(PerformanceCacheActivityCenter, TheSharedCenterLivesOnTheGuiThreadWhoeverAsksFirst)
{
    PerformanceCacheActivityCenter* fromWorker = nullptr;
    // The worker is joined without processing events, so shared() must not wait for this thread's
    // event loop. The join also makes the plain pointer readable here without a race.
    std::thread worker([&] { fromWorker = &PerformanceCacheActivityCenter::shared(); });
    worker.join();
    EXPECT_EQ(fromWorker, &PerformanceCacheActivityCenter::shared());
    EXPECT_EQ(fromWorker->thread(), QCoreApplication::instance()->thread());
}

} // namespace
