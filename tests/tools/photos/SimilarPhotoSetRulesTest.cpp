/*
 * Tests the rules applied to sets of similar photos once they are found: which photo to keep,
 * which to tick, which sets to list and in what order, and which to hide. The functions take the
 * sets and hand back a result, such as ticked ids, positions or remaining sets, so most cases are
 * one call and one comparison. Two rules recur: ticking leaves at least one photo of a set
 * unticked, and a set reduced to fewer than two photos is dropped. The helpers make photos alike
 * by default, so a case changes just the property that should decide.
 */
#include "tools/photos/SimilarPhotoIgnoring.h"
#include "tools/photos/SimilarPhotoSetListing.h"
#include "tools/photos/SimilarPhotosScanJob.h"
#include "tools/photos/SimilarPhotosSelection.h"

#include "support/TestConstants.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace corvane {
namespace {

// A photo file at `path` taking `bytes`; 12 megapixels, no dates.
PhotoItem rulesPhoto(const QString& id, const QString& path, qint64 bytes = 1000)
{
    // The relative path is the path without its leading slash, so "/p/a.jpg" becomes "p/a.jpg".
    // Both sizes get the same value, so size rules give the same result whichever one they read.
    PhotoItem photo;
    photo.id = id;
    photo.url = QUrl::fromLocalFile(path);
    photo.displayName = QFileInfo(path).fileName();
    photo.relativePath = path.mid(1);
    photo.fileSize = bytes;
    photo.allocatedSize = bytes;
    photo.width = 4000;
    photo.height = 3000;
    photo.megapixels = 12;
    return photo;
}

PhotoItem dated(PhotoItem photo, std::optional<qint64> captured, std::optional<qint64> modified)
{
    // An absent value leaves that date as it was. The photo is a copy, so the caller's own stays
    // undated and can be used again.
    if (captured)
        photo.capturedDate = FileTimestamp{*captured, 0};
    if (modified)
        photo.modificationDate = FileTimestamp{*modified, 0};
    return photo;
}

SimilarPhotoGroup rulesGroup(const QString& id, std::vector<PhotoItem> photos)
{
    return SimilarPhotoGroup{id, 90, std::move(photos)};
}

QStringList idsOf(const std::vector<SimilarPhotoGroup>& groups, const std::vector<std::size_t>& positions)
{
    // Listing returns positions rather than groups, so they must be read against the same vector
    // they were made from.
    QStringList ids;
    for (const std::size_t position : positions)
        ids.append(groups[position].id);
    return ids;
}

QSet<QString> idSet(std::initializer_list<const char*> ids)
{
    QSet<QString> set;
    for (const char* id : ids)
        set.insert(QString::fromLatin1(id));
    return set;
}

TEST(SimilarPhotoSetRulesTest, KeepersOfEachPolicy)
{
    const PhotoItem plain = rulesPhoto(QStringLiteral("a"), QStringLiteral("/p/a.jpg"));
    PhotoItem sharper = rulesPhoto(QStringLiteral("b"), QStringLiteral("/p/b.jpg"));
    // At 1000 bytes this file is half the size of the third photo, so choosing it shows that
    // megapixels are compared before file size.
    sharper.megapixels = 24;
    PhotoItem larger = rulesPhoto(QStringLiteral("c"), QStringLiteral("/p/c.jpg"), 2000);
    larger.megapixels = 12;

    struct Case {
        const char* name;
        SimilarPhotosSelectionPolicy policy;
        std::vector<PhotoItem> photos;
        std::optional<QString> keeper;
    };
    // The smart cases tie on the earlier criteria to reach the next one. For captured dates, 600
    // beats 500 although the modification dates, 100 against 900, point the other way. Where the
    // captured date is missing, modification date 700 is set against captured date 500. An undated
    // photo loses under both oldest and newest as long as another has a date.
    const Case cases[] = {
        {"smartly: most megapixels", SimilarPhotosSelectionPolicy::smartly, {plain, sharper, larger}, "b"},
        {"smartly: equal megapixels, the larger file", SimilarPhotosSelectionPolicy::smartly, {plain, larger}, "c"},
        {"smartly: equal size, the later captured date",
         SimilarPhotosSelectionPolicy::smartly,
         {dated(plain, 500, 900), dated(rulesPhoto("d", "/p/d.jpg"), 600, 100)},
         "d"},
        {"smartly: a modification date stands in for a missing captured date",
         SimilarPhotosSelectionPolicy::smartly,
         {dated(plain, 500, std::nullopt), dated(rulesPhoto("d", "/p/d.jpg"), std::nullopt, 700)},
         "d"},
        {"smartly: a full tie keeps the first",
         SimilarPhotosSelectionPolicy::smartly,
         {plain, rulesPhoto("d", "/p/d.jpg")},
         "a"},
        {"oldest: one undated photo",
         SimilarPhotosSelectionPolicy::oldest,
         {plain, dated(rulesPhoto("d", "/p/d.jpg"), std::nullopt, 700),
          dated(rulesPhoto("e", "/p/e.jpg"), std::nullopt, 300)},
         "e"},
        {"oldest: none dated keeps the first",
         SimilarPhotosSelectionPolicy::oldest,
         {plain, rulesPhoto("d", "/p/d.jpg")},
         "a"},
        {"newest: an undated photo is older than any",
         SimilarPhotosSelectionPolicy::newest,
         {plain, dated(rulesPhoto("d", "/p/d.jpg"), std::nullopt, 300),
          dated(rulesPhoto("e", "/p/e.jpg"), std::nullopt, 700)},
         "e"},
        {"smallest", SimilarPhotosSelectionPolicy::smallest, {larger, plain}, "a"},
        {"largest on equal sizes keeps the first",
         SimilarPhotosSelectionPolicy::largest,
         {plain, rulesPhoto("d", "/p/d.jpg")},
         "a"},
        {"deselect all keeps nothing", SimilarPhotosSelectionPolicy::deselectAll, {plain, larger}, std::nullopt},
        {"no photos", SimilarPhotosSelectionPolicy::largest, {}, std::nullopt},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.name);
        const PhotoItem* keeper = similarPhotosPolicyKeeper(example.photos, example.policy);
        // The keeper comes back as a pointer that is null when nothing is kept. Turning it into an
        // optional id lets one comparison cover both outcomes.
        EXPECT_EQ(keeper ? std::make_optional(keeper->id) : std::nullopt, example.keeper);
    }
}

TEST(SimilarPhotoSetRulesTest, PolicyTicksEverythingButTheKeeperInSetsOfTwoOrMore)
{
    const std::vector<SimilarPhotoGroup> groups = {
        rulesGroup(QStringLiteral("pair"), {rulesPhoto("a", "/p/a.jpg", 100), rulesPhoto("b", "/p/b.jpg", 300)}),
        rulesGroup(QStringLiteral("single"), {rulesPhoto("c", "/p/c.jpg")}),
        rulesGroup(
            QStringLiteral("trio"),
            {rulesPhoto("d", "/p/d.jpg", 500), rulesPhoto("e", "/p/e.jpg", 100), rulesPhoto("f", "/p/f.jpg", 200)}),
    };
    // "b" with 300 bytes and "d" with 500 are kept. "c" gets no tick, being the only photo in its
    // set.
    EXPECT_EQ(similarPhotosPolicyTicks(groups, SimilarPhotosSelectionPolicy::largest), idSet({"a", "e", "f"}));
    // The id limits the policy to one set: "e" is the smallest there, and the pair gets no ticks.
    EXPECT_EQ(similarPhotosPolicyTicks(groups, SimilarPhotosSelectionPolicy::smallest, QStringLiteral("trio")),
              idSet({"d", "f"}));
    // Having no keeper must not be read as ticking everything.
    EXPECT_TRUE(similarPhotosPolicyTicks(groups, SimilarPhotosSelectionPolicy::deselectAll).isEmpty());
}

TEST(SimilarPhotoSetRulesTest, ADragNeverTicksAWholeSet)
{
    PhotoItem best = rulesPhoto("b", "/p/b.jpg");
    best.megapixels = 48;
    const std::vector<SimilarPhotoGroup> groups = {
        rulesGroup(QStringLiteral("one"), {rulesPhoto("a", "/p/a.jpg"), best, rulesPhoto("c", "/p/c.jpg")}),
        rulesGroup(QStringLiteral("two"), {rulesPhoto("d", "/p/d.jpg"), rulesPhoto("e", "/p/e.jpg")}),
    };
    struct Case {
        const char* name;
        QSet<QString> dragged;
        QSet<QString> ticks;
    };
    // A set dragged in full gives up one tick: "b" is spared for its 48 megapixels, and "d"
    // because it ties with "e" and comes first. A set that still has an undragged photo takes its
    // ticks as they are, so "e" stays ticked in the second case.
    const Case cases[] = {
        {"a whole set keeps its best photo", idSet({"a", "b", "c"}), idSet({"a", "c"})},
        {"over two sets, both are affected", idSet({"a", "b", "c", "e"}), idSet({"a", "c", "e"})},
        {"two whole sets", idSet({"a", "b", "c", "d", "e"}), idSet({"a", "c", "e"})},
        {"ids of no photo are dropped", idSet({"a", "zzz"}), idSet({"a"})},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.name);
        EXPECT_EQ(similarPhotosRangeTicks(groups, example.dragged), example.ticks);
    }
}

TEST(SimilarPhotoSetRulesTest, AClickNeverTicksTheLastUntickedPhotoOfASet)
{
    const std::vector<SimilarPhotoGroup> groups = {
        rulesGroup(QStringLiteral("trio"),
                   {rulesPhoto("a", "/p/a.jpg"), rulesPhoto("b", "/p/b.jpg"), rulesPhoto("c", "/p/c.jpg")}),
    };
    struct Case {
        const char* name;
        QSet<QString> ticks;
        const char* photo;
        const char* group;
        // An empty optional stands for a refused click, which is different from an empty set of
        // ticks.
        std::optional<QSet<QString>> after;
    };
    // With "a" and "b" ticked, "c" is the last one free, so its tick is refused, while removing a
    // tick can only leave more photos free. The photo must also belong to the named set, so "a"
    // together with "other" gives nothing although "a" exists.
    const Case cases[] = {
        {"the first tick", {}, "a", "trio", idSet({"a"})},
        {"the second tick", idSet({"a"}), "b", "trio", idSet({"a", "b"})},
        {"the third tick is refused", idSet({"a", "b"}), "c", "trio", std::nullopt},
        {"unticking is always allowed", idSet({"a", "b"}), "b", "trio", idSet({"a"})},
        {"a photo of another set", {}, "a", "other", std::nullopt},
        {"an unknown photo", {}, "zzz", "trio", std::nullopt},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.name);
        EXPECT_EQ(togglingSimilarPhotoTick(groups, example.ticks, QString::fromLatin1(example.photo),
                                           QString::fromLatin1(example.group)),
                  example.after);
    }
}

TEST(SimilarPhotoSetRulesTest, SetsSortByTheirKeyThenNameThenId)
{
    // Equal totals: by first name; equal names too: by id ascending whatever the direction.
    const std::vector<SimilarPhotoGroup> sized = {
        rulesGroup(QStringLiteral("s2"), {rulesPhoto("a", "/p/beach.jpg", 500), rulesPhoto("b", "/p/x.jpg", 500)}),
        rulesGroup(QStringLiteral("s1"), {rulesPhoto("c", "/q/Beach.jpg", 500), rulesPhoto("d", "/q/y.jpg", 500)}),
        rulesGroup(QStringLiteral("s3"), {rulesPhoto("e", "/p/alps.jpg", 500), rulesPhoto("f", "/p/z.jpg", 500)}),
        rulesGroup(QStringLiteral("s0"), {rulesPhoto("g", "/p/zoo.jpg", 9000), rulesPhoto("h", "/p/w.jpg", 1)}),
    };
    // By date: no date counts as the earliest.
    const std::vector<SimilarPhotoGroup> datedSets = {
        rulesGroup(QStringLiteral("none"), {rulesPhoto("a", "/p/a.jpg"), rulesPhoto("b", "/p/b.jpg")}),
        rulesGroup(QStringLiteral("late"),
                   {dated(rulesPhoto("c", "/p/c.jpg"), 900, std::nullopt), rulesPhoto("d", "/p/d.jpg")}),
        rulesGroup(QStringLiteral("early"),
                   {dated(rulesPhoto("e", "/p/e.jpg"), std::nullopt, 100), rulesPhoto("f", "/p/f.jpg")}),
    };
    // Names by value: photo 9 before photo 10.
    const std::vector<SimilarPhotoGroup> named = {
        rulesGroup(QStringLiteral("n10"), {rulesPhoto("a", "/p/photo 10.jpg"), rulesPhoto("b", "/p/b.jpg")}),
        rulesGroup(QStringLiteral("n9"), {rulesPhoto("c", "/p/photo 9.jpg"), rulesPhoto("d", "/p/d.jpg")}),
    };

    struct Case {
        const char* name;
        // The reference stays valid because the vectors above are declared before the cases and
        // outlive them.
        const std::vector<SimilarPhotoGroup>& groups;
        SimilarPhotosSortOption option;
        bool ascending;
        QStringList order;
    };
    // In sized, s0 totals 9001 bytes and the others 1000 each. A set's name is that of its first
    // photo: alps, then beach and Beach, which count as equal. So s3 leads the ties ascending and
    // ends them descending, while s1 stays before s2 both ways. In datedSets one dated photo is
    // enough to date a set, and a modification date serves when there is no captured one.
    const Case cases[] = {
        {"size descending", sized, SimilarPhotosSortOption::size, false, {"s0", "s1", "s2", "s3"}},
        {"size ascending", sized, SimilarPhotosSortOption::size, true, {"s3", "s1", "s2", "s0"}},
        {"date descending: undated last", datedSets, SimilarPhotosSortOption::date, false, {"late", "early", "none"}},
        {"date ascending: undated first", datedSets, SimilarPhotosSortOption::date, true, {"none", "early", "late"}},
        {"name ascending, numbers by value", named, SimilarPhotosSortOption::name, true, {"n9", "n10"}},
        {"name descending", named, SimilarPhotosSortOption::name, false, {"n10", "n9"}},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.name);
        EXPECT_EQ(idsOf(example.groups,
                        listedSimilarPhotoGroupPositions(example.groups, {}, example.option, example.ascending)),
                  example.order);
    }
}

TEST(SimilarPhotoSetRulesTest, TheSearchLooksAtNamesAndRelativePathsInAnyCase)
{
    PhotoItem inTrip = rulesPhoto("a", "/p/a.jpg");
    // The display name remains a.jpg, so "holiday/" can match through the path alone.
    inTrip.relativePath = QStringLiteral("Holiday/TRIP/a.jpg");
    const std::vector<SimilarPhotoGroup> groups = {
        rulesGroup(QStringLiteral("trip"), {inTrip, rulesPhoto("b", "/p/b.jpg")}),
        rulesGroup(QStringLiteral("named"), {rulesPhoto("c", "/p/Trips.JPG"), rulesPhoto("d", "/p/d.jpg")}),
        rulesGroup(QStringLiteral("other"), {rulesPhoto("e", "/p/e.jpg"), rulesPhoto("f", "/p/f.jpg")}),
    };
    struct Case {
        const char* search;
        QStringList listed;
    };
    // Blanks around the search are dropped, and a search of blanks alone lists everything. One
    // matching photo brings in its whole set, as b.jpg and d.jpg match none of the words
    // themselves.
    const Case cases[] = {
        {"trip", {"named", "trip"}},
        {"  TRIP\n", {"named", "trip"}},
        {"holiday/", {"trip"}},
        {"   ", {"named", "other", "trip"}},
        {"nothing", {}},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.search);
        QStringList listed = idsOf(groups,
                                   listedSimilarPhotoGroupPositions(groups, QString::fromLatin1(example.search),
                                                                    SimilarPhotosSortOption::size, false));
        // Both lists are sorted because order is not under test here.
        listed.sort();
        QStringList expected = example.listed;
        expected.sort();
        EXPECT_EQ(listed, expected);
    }
}

TEST(SimilarPhotoSetRulesTest, SavingsCountEveryPhotoButTheBest)
{
    PhotoItem best = rulesPhoto("b", "/p/b.jpg", 700);
    best.megapixels = 30;
    const std::vector<SimilarPhotoGroup> groups = {
        rulesGroup(QStringLiteral("one"), {rulesPhoto("a", "/p/a.jpg", 1000), best, rulesPhoto("c", "/p/c.jpg", 50)}),
        rulesGroup(QStringLiteral("two"), {rulesPhoto("d", "/p/d.jpg", 10), rulesPhoto("e", "/p/e.jpg", 20)}),
    };
    // The first set keeps its 30-megapixel photo although "a" takes more bytes, and frees 1000 +
    // 50. In the second the megapixels tie, so the 20-byte file is kept and 10 bytes are freed.
    EXPECT_EQ(similarPhotoGroupSavings(groups[0]), 1050);
    EXPECT_EQ(similarPhotosPotentialSavings(groups), 1050 + 10);
    EXPECT_EQ(similarPhotoGroupSavings(SimilarPhotoGroup{}), 0);
}

TEST(SimilarPhotoSetRulesTest, IgnoreRulesHideSetsAndPhotos)
{
    const SimilarPhotoGroup trio =
        rulesGroup(QStringLiteral("trio"),
                   {rulesPhoto("a", "/p/a.jpg"), rulesPhoto("b", "/p/b.jpg"), rulesPhoto("c", "/p/c.jpg")});
    const SimilarPhotoGroup pair =
        rulesGroup(QStringLiteral("pair"), {rulesPhoto("d", "/q/d.jpg"), rulesPhoto("e", "/q/e.jpg")});
    const std::vector<SimilarPhotoGroup> groups = {trio, pair};
    // The same files in another order and under another id are the same set.
    const SimilarPhotoIgnoreRule setRule = makeSimilarPhotoGroupRule({pair.items[1], pair.items[0]}, test::fixedNow);
    // While a set rule hides a whole set, a location rule takes out just the photo at its path.
    const SimilarPhotoIgnoreRule photoA = makeSimilarPhotoLocationRule(trio.items[0], test::fixedNow);
    const SimilarPhotoIgnoreRule photoB = makeSimilarPhotoLocationRule(trio.items[1], test::fixedNow);

    EXPECT_EQ(setRule.kind, SimilarPhotoIgnoreKind::group);
    // The name is that of the first photo handed in, here "e.jpg" because the pair was given in
    // reverse.
    EXPECT_EQ(setRule.displayName, QStringLiteral("e.jpg"));
    EXPECT_EQ(setRule.detail, QStringLiteral("2 similar images"));
    EXPECT_EQ(setRule.createdAt, test::fixedNow);
    EXPECT_EQ(photoA.kind, SimilarPhotoIgnoreKind::location);
    EXPECT_EQ(photoA.key, QStringLiteral("/p/a.jpg"));
    EXPECT_EQ(photoA.displayName, QStringLiteral("a.jpg"));
    EXPECT_EQ(photoA.detail, QStringLiteral("/p"));
    // With no photo to name the rule after, a general label is used.
    EXPECT_EQ(makeSimilarPhotoGroupRule({}, test::fixedNow).displayName, QStringLiteral("Similar photos"));

    struct Case {
        const char* name;
        std::vector<SimilarPhotoIgnoreRule> rules;
        std::vector<SimilarPhotoGroup> visible;
    };
    // One photo less leaves the trio with "b" and "c", still a set under the same id. Two less
    // leave "c" alone, and the set goes as well. Groups that no rule touches come through
    // unchanged and in order.
    const Case cases[] = {
        {"no rules", {}, groups},
        {"a set rule", {setRule}, {trio}},
        {"one photo of three", {photoA}, {rulesGroup("trio", {trio.items[1], trio.items[2]}), pair}},
        {"two photos of three leave too few", {photoA, photoB}, {pair}},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.name);
        EXPECT_EQ(applyingSimilarPhotoIgnoreRules(groups, example.rules), example.visible);
    }
}

TEST(SimilarPhotoSetRulesTest, RemovedPhotosLeaveSetsOfTwoOrMore)
{
    // Paths are compared standardized.
    const SimilarPhotoGroup trio =
        rulesGroup(QStringLiteral("trio"),
                   {rulesPhoto("a", "/p/a.jpg"), rulesPhoto("b", "/p/x/../b.jpg"), rulesPhoto("c", "/p/c.jpg")});
    const SimilarPhotoGroup four = rulesGroup(QStringLiteral("four"),
                                              {rulesPhoto("d", "/q/d.jpg"), rulesPhoto("e", "/q/e.jpg"),
                                               rulesPhoto("f", "/q/f.jpg"), rulesPhoto("g", "/q/g.jpg")});
    // The trio is dropped with one photo left, while the other set keeps its first and last photo,
    // in order and under its own id.
    const std::vector<SimilarPhotoGroup> expected = {rulesGroup("four", {four.items[0], four.items[3]})};
    EXPECT_EQ(removingSimilarPhotosWithIdentifiers({trio, four}, idSet({"a", "b", "e", "f"})), expected);
    // "/p/x/../b.jpg" has to equal "/p/b.jpg" for this result. Compared as plain text, "b" would
    // stay, and the trio would remain with "b" and "c".
    EXPECT_EQ(removingSimilarPhotosAtPaths({trio, four},
                                           {QStringLiteral("/p/a.jpg"), QStringLiteral("/p/b.jpg"),
                                            QStringLiteral("/q/e.jpg"), QStringLiteral("/q/f.jpg")}),
              expected);
}

TEST(SimilarPhotoSetRulesTest, TheWalkFillsTheFirstTenthOfTheBar)
{
    // The expected values fit 0.02 + 0.08 × n / (n + 400): 0 gives 0.02, 400 gives 0.02 + 0.04,
    // and 4000 gives about 0.02 + 0.0727. On that curve the share grows ever more slowly and stays
    // below 0.1, so no total needs to be known beforehand.
    EXPECT_DOUBLE_EQ(similarPhotosWalkProgress(0), 0.02);
    EXPECT_DOUBLE_EQ(similarPhotosWalkProgress(400), 0.06);
    EXPECT_NEAR(similarPhotosWalkProgress(4000), 0.0927, 0.0001);
}

} // namespace
} // namespace corvane
