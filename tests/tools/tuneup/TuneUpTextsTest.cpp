/*
 * Pins the wording and arithmetic behind the tune-up's texts: labels, estimates, ages, elapsed
 * times, catalogue phrases and the measure built from process lists. The calls need no model, page
 * or clock, so a failure points straight at a text or a rounding rule. Most checks sit at the edge
 * where one wording gives way to the next.
 */
#include "tools/tuneup/TuneUpFix.h"
#include "tools/tuneup/TuneUpResult.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using FixSet = QSet<TuneUpFix>;

TEST(TuneUpTexts, DurationLabelsAndEstimates)
{
    EXPECT_EQ(durationLabel(TuneUpFix::openWithList), QStringLiteral("~1 min"));
    EXPECT_EQ(durationLabel(TuneUpFix::snapshots), QStringLiteral("~20 s"));
    EXPECT_EQ(durationLabel(TuneUpFix::dock), QStringLiteral("~1 s"));
    EXPECT_EQ(durationLabel(TuneUpFix::memory), QStringLiteral("~2 s"));

    const FixSet all(allTuneUpFixes().cbegin(), allTuneUpFixes().cend());
    // Estimates round to whole minutes once past the short phrases: 68 s is 1.13 minutes and reads
    // as one, 94 s is 1.57 and reads as two. An empty set still gets a phrase.
    const struct {
        const char* name;
        FixSet fixes;
        QString phrase;
    } cases[] = {
        {"none", {}, QStringLiteral("a few seconds")},
        {"the helper's four (26 s)",
         {TuneUpFix::spotlight, TuneUpFix::dns, TuneUpFix::snapshots, TuneUpFix::memory},
         QStringLiteral("under a minute")},
        {"the Open With list alone", {TuneUpFix::openWithList}, QStringLiteral("about a minute")},
        {"the default ticks (68 s)", defaultTickedTuneUpFixes(), QStringLiteral("about a minute")},
        {"all eleven (94 s)", all, QStringLiteral("about 2 minutes")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(estimatePhrase(c.fixes), c.phrase) << c.name;
}

TEST(TuneUpTexts, RunningForPhrase)
{
    // Minutes and hours are cut down but days are rounded: 35 h 59 min stays 35 hours, while 36 h
    // is 1.5 days and reads 2. Hours start at 90 minutes, so "60 minutes" is a valid text.
    const struct {
        double seconds;
        const char* phrase;
    } cases[] = {
        {59, "under a minute"},
        {60, "1 minute"},
        {5 * 60, "5 minutes"},
        {89 * 60 + 59, "89 minutes"},
        {90 * 60, "1 hour"},
        {2 * 3600, "2 hours"},
        {35 * 3600 + 59 * 60, "35 hours"},
        {36 * 3600, "2 days"},
        {84 * 3600, "4 days"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TuneUpMeasure::runningForPhrase(c.seconds), QString::fromUtf8(c.phrase)) << c.seconds;
}

TEST(TuneUpTexts, DurationText)
{
    // The format is picked before rounding: 9.96 is under 10, keeps its decimal and becomes "10.0
    // s", and 59.6 becomes "60 s", not "1:00".
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {0.04, "0.0 s"}, {4.26, "4.3 s"}, {9.96, "10.0 s"}, {42.6, "43 s"},
        {59.6, "60 s"},  {60, "1:00"},    {125.4, "2:05"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TuneUpResult::durationText(c.seconds), QString::fromUtf8(c.text)) << c.seconds;
}

TEST(TuneUpTexts, CatalogueRowsAndRawValues)
{
    EXPECT_EQ(symptom(TuneUpFix::dns), QStringLiteral("Websites that won\u2019t load"));
    EXPECT_EQ(donePhrase(TuneUpFix::openWithList),
              (TuneUpDonePhrase{QStringLiteral("The \u201COpen With\u201D list is "), QStringLiteral("rebuilt")}));
    EXPECT_EQ(donePhrase(TuneUpFix::snapshots),
              (TuneUpDonePhrase{QStringLiteral("Snapshots are "), QStringLiteral("thinned")}));
    // Raw names match by case, and an unknown one gives no value.
    EXPECT_EQ(tuneUpFixFromString(u"Dock"), std::nullopt);
    EXPECT_EQ(tuneUpFixFromString(u"dns"), TuneUpFix::dns);

    // Joined in order, the groups must give back the catalogue exactly, so a fix that is missing,
    // repeated or out of place fails here.
    QList<TuneUpFix> grouped;
    for (const TuneUpGroup group : allTuneUpGroups())
        grouped += fixes(group);
    EXPECT_EQ(grouped, QList<TuneUpFix>(allTuneUpFixes().cbegin(), allTuneUpFixes().cend()));
}

TEST(TuneUpTexts, ProcessMeasureKeepsMemoryOnlyForMatchingLooks)
{
    const TuneUpProcessSnapshot young{100, 30};
    const TuneUpProcessSnapshot old{200, 7200};
    EXPECT_EQ(TuneUpMeasure::processes({}, {young}), TuneUpMeasure{});

    // The age is the oldest process's, 7200 s; memory is summed, 100 + 200 before and 100 + 50
    // after.
    TuneUpMeasure both;
    both.runningFor = 7200;
    both.memoryBefore = 300;
    both.memoryAfter = 150;
    EXPECT_EQ(TuneUpMeasure::processes({young, old}, {young, {50, 1}}), both);

    // Two processes before and one after cannot be compared, so the memory stays unset and the age
    // remains.
    TuneUpMeasure ageOnly;
    ageOnly.runningFor = 7200;
    EXPECT_EQ(TuneUpMeasure::processes({young, old}, {young}), ageOnly);
}

} // namespace
} // namespace corvane
