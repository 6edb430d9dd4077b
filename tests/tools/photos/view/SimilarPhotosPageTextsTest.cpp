/*
 * Pins the wording, counts and layout figures that the similar photos page takes from the
 * functions in similar_photos_page. The tests call those functions directly with plain values or
 * with sets built by textsSet, so no window or scan takes part. The spacing in seconds handed to
 * textsSet decides whether a set passes as a burst, and the filter, shown set and pill tests rest
 * on that. No state is shared between the tests, so they can run in any order.
 */
#include "tools/photos/view/SimilarPhotosPageTexts.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace corvane {
namespace {

namespace pageTexts = similar_photos_page;

// A set of `count` photos named "<id>-1.<extension>" …, taken `apart` seconds apart.
SimilarPhotoGroup textsSet(const QString& id, int count, qint64 apart, const QString& extension = QStringLiteral("jpg"))
{
    // The span from the first photo to the last is (count − 1) × apart. Three photos one second
    // apart cover 2 seconds and pass as a burst, while two photos 120 seconds apart do not.
    SimilarPhotoGroup group;
    group.id = id;
    for (int index = 1; index <= count; ++index) {
        PhotoItem photo;
        photo.id = id + u'-' + QString::number(index);
        // An empty extension gives a path that ends in a bare dot, which stands for a photo
        // without an extension in the remove dialog test.
        photo.url = QUrl::fromLocalFile(QStringLiteral("/home/bob/Pictures/") + photo.id + u'.' + extension);
        photo.capturedDate = FileTimestamp{1'700'000'000 + index * apart, 0};
        group.items.push_back(photo);
    }
    return group;
}

TEST(SimilarPhotosPageTextsTest, TheListColumnTakesThirtyPercentBetweenItsBounds)
{
    // Thirty percent of 850 is 255 and is used as it stands. For 700 it is 210, raised to the
    // lower bound of 230, and for 1200 it is 360, cut to the upper bound of 290.
    const struct {
        double container;
        double column;
    } cases[] = {{600, 230}, {700, 230}, {850, 255}, {900, 270}, {1200, 290}};
    for (const auto& example : cases)
        EXPECT_DOUBLE_EQ(pageTexts::listColumnWidth(example.container), example.column) << example.container;
}

TEST(SimilarPhotosPageTextsTest, TheFilterSetsTheVisibleSetsAndTheDetailFallsBackToTheFirst)
{
    const std::vector<SimilarPhotoGroup> filtered = {textsSet(QStringLiteral("far"), 2, 3600),
                                                     textsSet(QStringLiteral("burst"), 3, 1),
                                                     textsSet(QStringLiteral("near"), 2, 120)};
    // Lists the ids in the order the sets come back, so the comparisons below check that filtering
    // keeps the order as well as the right sets.
    const auto ids = [](const std::vector<SimilarPhotoGroup>& groups) {
        QStringList listed;
        for (const SimilarPhotoGroup& group : groups)
            listed << group.id;
        return listed;
    };
    EXPECT_EQ(ids(pageTexts::visibleSets(filtered, {SimilarSetFilter::all})), QStringList({"far", "burst", "near"}));
    EXPECT_EQ(ids(pageTexts::visibleSets(filtered, {SimilarSetFilter::bursts})), QStringList({"burst"}));
    EXPECT_EQ(ids(pageTexts::visibleSets(filtered, {SimilarSetFilter::lookalikes})), QStringList({"far", "near"}));

    // Held in a variable because the pointer from shownSet is read after the call, and the sets
    // have to be alive then.
    const std::vector<SimilarPhotoGroup> lookalikes = pageTexts::visibleSets(filtered, {SimilarSetFilter::lookalikes});
    const struct {
        std::optional<QString> chosen;
        QString shown;
    } cases[] = {
        {QStringLiteral("near"), QStringLiteral("near")},
        {QStringLiteral("burst"), QStringLiteral("far")}, // chosen but filtered out
        {QStringLiteral("gone"), QStringLiteral("far")},
        {std::nullopt, QStringLiteral("far")},
    };
    for (const auto& example : cases) {
        const SimilarPhotoGroup* shown = pageTexts::shownSet(lookalikes, example.chosen);
        // Stops the test here on null, since the next line dereferences the pointer.
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->id, example.shown) << example.chosen.value_or(QStringLiteral("none")).toStdString();
    }
    // No lookalike is a burst, so the second filtering leaves an empty list. With nothing to fall
    // back to the result is null, even though a set was chosen.
    EXPECT_EQ(
        pageTexts::shownSet(pageTexts::visibleSets(lookalikes, {SimilarSetFilter::bursts}), QStringLiteral("near")),
        nullptr);
}

TEST(SimilarPhotosPageTextsTest, PillsCountTheFilteredSetsWhateverFilterIsOn)
{
    std::vector<SimilarPhotoGroup> filtered;
    // The first two sets have photos 1 second apart and count as bursts. The other five have them
    // 600 seconds apart.
    for (int index = 0; index < 7; ++index)
        filtered.push_back(textsSet(QStringLiteral("set%1").arg(index), 2, index < 2 ? 1 : 600));
    const int bursts = pageTexts::burstCount(filtered);
    EXPECT_EQ(bursts, 2);
    // The total and the burst count are passed in, both taken before any filter applies. The
    // lookalikes are what remains, 7 − 2 = 5.
    EXPECT_EQ(pageTexts::pillCount(SimilarSetFilter::all, 7, bursts), 7);
    EXPECT_EQ(pageTexts::pillCount(SimilarSetFilter::bursts, 7, bursts), 2);
    EXPECT_EQ(pageTexts::pillCount(SimilarSetFilter::lookalikes, 7, bursts), 5);
    EXPECT_EQ(pageTexts::totalPhotos(filtered), 14);
}

TEST(SimilarPhotosPageTextsTest, ScanningAndDoneTexts)
{
    // The text changes between 0.09 and 0.1, and a progress of exactly 0.1 already gets the
    // comparing text.
    const struct {
        double progress;
        const char* detail;
    } scanning[] = {
        {0.05, "photos found \u00B7 looking through your folders"},
        {0.09, "photos found \u00B7 looking through your folders"},
        {0.1, "photos \u00B7 comparing composition, colour and sharpness"},
        {0.6, "photos \u00B7 comparing composition, colour and sharpness"},
    };
    for (const auto& example : scanning)
        EXPECT_EQ(pageTexts::scanningDetail(example.progress), QString::fromUtf8(example.detail)) << example.progress;

    // The note depends on both counts. Photos left in place take precedence over the praise for
    // kept ones, even when 3 others were deleted, and with nothing removed and nothing left there
    // is no note at all.
    const struct {
        int count;
        bool permanently;
        const char* detail;
        std::optional<QString> note;
        int leftInPlace = 0;
    } done[] = {
        {0, false, "\u00B7 0 photos moved to the Trash", std::nullopt},
        {1, false, "\u00B7 1 photo moved to the Trash", QStringLiteral("kept the sharpest ones")},
        {1, true, "\u00B7 1 photo deleted for good", QStringLiteral("kept the sharpest ones")},
        {1234, true, "\u00B7 1,234 photos deleted for good", QStringLiteral("kept the sharpest ones")},
        // Photos left in place must not read as kept on purpose.
        {0, false, "\u00B7 0 photos moved to the Trash", QStringLiteral("2 couldn\u2019t be removed"), 2},
        {3, true, "\u00B7 3 photos deleted for good", QStringLiteral("1 couldn\u2019t be removed"), 1},
    };
    for (const auto& example : done) {
        EXPECT_EQ(pageTexts::doneDetail(example.count, example.permanently), QString::fromUtf8(example.detail));
        EXPECT_EQ(pageTexts::doneNote(example.count, example.leftInPlace), example.note) << example.count;
    }
}

TEST(SimilarPhotosPageTextsTest, TheDoneLineCountsTickedPhotosNothingWasDoneTo)
{
    // The last two arguments count photos already gone and photos kept as the last of their set. A
    // part whose count is zero is dropped from the line.
    EXPECT_EQ(pageTexts::doneDetail(2, true, {}, 1, 0),
              QStringLiteral("\u00B7 2 photos deleted for good \u00B7 1 already gone"));
    EXPECT_EQ(pageTexts::doneDetail(1, false, {}, 0, 1),
              QStringLiteral("\u00B7 1 photo moved to the Trash \u00B7 1 kept: no other photo of its set is left"));
    // Zero removed photos are still stated, unlike the two optional parts. The kept part turns
    // from "its set" to "their sets" when the count goes above one.
    EXPECT_EQ(pageTexts::doneDetail(0, false, {}, 2, 3),
              QStringLiteral("\u00B7 0 photos moved to the Trash \u00B7 2 already gone \u00B7 3 kept: no other photo "
                             "of their sets is left"));
}

TEST(SimilarPhotosPageTextsTest, TheRemoveDialogNamesTheCountAndTheFirstThreeExtensionsInSetOrder)
{
    EXPECT_EQ(pageTexts::removeDialogTitle(1), QStringLiteral("Remove 1 photo?"));
    EXPECT_EQ(pageTexts::removeDialogTitle(5), QStringLiteral("Remove 5 photos?"));
    EXPECT_EQ(pageTexts::removeDialogTitle(1234), QStringLiteral("Remove 1,234 photos?"));

    const std::vector<SimilarPhotoGroup> groups = {textsSet(QStringLiteral("a"), 3, 1, QStringLiteral("heic")),
                                                   textsSet(QStringLiteral("b"), 3, 1, QStringLiteral("png")),
                                                   textsSet(QStringLiteral("c"), 2, 1, QString())};
    const struct {
        // The ticks are an unordered set, so the order of the result can come only from walking
        // the groups. Five ticks on a-2, a-3, b-1, b-3 and c-1 give heic, heic, png: repeats stay,
        // and the list is cut after three.
        QSet<QString> ticks;
        QStringList extensions;
    } cases[] = {
        {{"b-2"}, {"png"}},
        // Set order then photo order, whatever order the ticks were made in.
        {{"c-1", "b-3", "a-2", "b-1", "a-3"}, {"heic", "heic", "png"}},
        {{"c-1", "b-1"}, {"png", ""}},
        {{}, {}},
    };
    for (const auto& example : cases)
        EXPECT_EQ(pageTexts::removeDialogExtensions(groups, example.ticks), example.extensions) << example.ticks.size();
}

TEST(SimilarPhotosPageTextsTest, DeskLabelsCountWithTheLocalesGroupingOnlyWhereTheyAreFigures)
{
    // A fixed locale keeps the comma in 1,234 independent of the machine's settings wherever the
    // function takes one.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // No policy and the deselecting policy share the phrase "none", but as a menu title the latter
    // reads as an action.
    EXPECT_EQ(pageTexts::policyPhrase(std::nullopt), QStringLiteral("none"));
    EXPECT_EQ(pageTexts::policyPhrase(SimilarPhotosSelectionPolicy::deselectAll), QStringLiteral("none"));
    EXPECT_EQ(pageTexts::policyPhrase(SimilarPhotosSelectionPolicy::smartly), QStringLiteral("keep the sharpest"));
    EXPECT_EQ(pageTexts::policyPhrase(SimilarPhotosSelectionPolicy::largest), QStringLiteral("keep the largest"));
    EXPECT_EQ(pageTexts::policyMenuTitle(SimilarPhotosSelectionPolicy::deselectAll), QStringLiteral("Clear selection"));
    EXPECT_EQ(pageTexts::ignoreListItemTitle(0), QStringLiteral("Ignore List (0)\u2026"));
    EXPECT_EQ(pageTexts::ignoreListItemTitle(1234), QStringLiteral("Ignore List (1,234)\u2026"));

    EXPECT_EQ(pageTexts::foundCounts(1234, 56, english), QStringLiteral("1,234 photos in 56 sets"));
    const struct {
        int count;
        const char* tail;
        const char* button;
    } cases[] = {
        {0, nullptr, "Nothing selected"},
        {1, " selected \u00B7 1 photo", "Remove 1 photo"},
        {1234, " selected \u00B7 1,234 photos", "Remove 1,234 photos"},
    };
    for (const auto& example : cases) {
        // With a count of zero there is no tail to compare, so that case checks just the button
        // title.
        if (example.tail) {
            EXPECT_EQ(pageTexts::actionSelectionTail(example.count, english), QString::fromUtf8(example.tail));
        }
        EXPECT_EQ(pageTexts::removeButtonTitle(example.count, english), QString::fromUtf8(example.button));
    }
    EXPECT_EQ(pageTexts::actionHint(), QStringLiteral("Tick the photos you don\u2019t need, or use Auto-select"));
}

TEST(SimilarPhotosPageTextsTest, TheFilterRowGoesOnOneLineOnlyWhereTheGapFits)
{
    // 300 + 20 + 12 + 20 + 200 = 552.
    EXPECT_TRUE(pageTexts::filterRowFitsOneLine(300, 200, 552));
    // One less than the sum fails while the exact sum passes, so the limit is inclusive.
    EXPECT_FALSE(pageTexts::filterRowFitsOneLine(300, 200, 551));
}

} // namespace
} // namespace corvane
