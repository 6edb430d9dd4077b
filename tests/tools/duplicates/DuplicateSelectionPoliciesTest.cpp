/*
 * Checks which duplicate copies get ticked, first on plain values and then through a view model
 * loaded with a scan result. The table tests build their groups from bare paths, dates and a hard
 * link flag, so that path, depth, date and place in the group decide. Policy ticks are worked out
 * by two routes over the same groups, the view model's static function and DuplicateTickedCopies
 * fed with DuplicateResultGroups, and the two must agree. The fixture tests follow a choice to the
 * ticked identifiers, the byte total, the remembered policy and the selectionChanged signal.
 * Identifiers are plain paths here, because duplicateCopy uses the path as the id when none is
 * given.
 */
#include "tools/duplicates/DuplicateFinderViewModel.h"

#include "support/TestConstants.h"
#include "tools/duplicates/DuplicateFinderFixture.h"
#include "tools/duplicates/DuplicateKeeperChoice.h"
#include "tools/duplicates/DuplicateResultGroups.h"
#include "tools/duplicates/DuplicateTestSupport.h"
#include "tools/duplicates/DuplicateTickedCopies.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace corvane {
namespace {

using test::duplicateCopy;
using test::duplicateGroup;
using test::scanFixture;
using Policy = DuplicateSelectionPolicy;
using DuplicateSelectionPoliciesTest = test::DuplicateFinderFixture;

DuplicateFileItem copyAt(const QString& path)
{
    // The same size for each copy, so that size cannot decide between two of them.
    return duplicateCopy(path, 100);
}

// A copy last changed `seconds` after the epoch; none for neither date.
DuplicateFileItem datedCopy(const QString& path, std::optional<qint64> modified,
                            std::optional<qint64> created = std::nullopt)
{
    DuplicateFileItem item = copyAt(path);
    // The nanosecond part stays 0, so two copies given the same second have exactly equal dates
    // and fall through to the next tie-break.
    if (modified)
        item.modificationDate = FileTimestamp{*modified, 0};
    if (created)
        item.creationDate = FileTimestamp{*created, 0};
    return item;
}

DuplicateFileItem hardLinkAt(const QString& path)
{
    DuplicateFileItem item = copyAt(path);
    // The flag is the one thing that marks this copy as another name of a file: no volume, file
    // number or link count is set, so the tests that use it rest on isHardLink alone.
    item.isHardLink = true;
    return item;
}

TEST(DuplicateKeeperScoreTest, ThePathDecidesInTheOrderOfTheRules)
{
    // A lower score makes a better keeper: 0 for Applications, Documents and Pictures, 10 for
    // Desktop, 30 for Downloads, 50 for caches and build output, and 20 when no rule matches, as
    // for Music. The long literals are split after \x9c because a hex escape swallows each hex
    // digit that follows it, and the next letter, b, is one.
    const struct {
        const char* path;
        int score;
    } cases[] = {
        {"/Applications/Tool.app", 0},
        {"/Users/x/Applications/Tool.app", 20}, // only the first rule is anchored
        {"/Users/x/Documents/a.pdf", 0},
        {"/home/u/Pictures/Trips/p.jpg", 0},
        {"/home/u/Desktop/a.txt", 10},
        {"/home/u/Downloads/cache-old.zip", 30}, // the Downloads rule comes before the cache one
        {"/home/u/DOWNLOADS/a.zip", 30}, // case does not matter
        {"/home/u/Projects/cachedata/x", 50}, // "/cache" has no closing slash
        {"/Users/x/Library/Caches/com.example/blob", 50},
        {"/home/u/src/app/build/out.o", 50},
        {"/Users/x/Library/Developer/Xcode/DerivedData/a", 50},
        {"/tmp/x.bin", 50},
        {"/home/u/Music/a.mp3", 20},
        {"/home/u/Documents/Downloads/a.pdf", 0}, // the first rule that matches wins
        {"/home/u/dEsKtOp/a.txt", 10},
        {"/home/u/cache", 50}, // a rule at the very end
        {"/a", 20}, // shorter than every rule
        {"/APPLICATIONS/Tool.app", 0},
        // Paths that are not ASCII: their letters are lower-cased as text.
        {"/home/u/Caf\xc3\xa9/Downloads/x.zip", 30},
        {"/home/u/\xc3\x9c"
         "bersicht/DESKTOP/a.txt",
         10},
        {"/home/u/Des\xe2\x84\xaatop/a.txt", 10}, // the Kelvin sign lower-cases to k
        {"/home/u/\xc3\x9c"
         "bersicht/a.txt",
         20},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.path);
        // The table holds raw UTF-8 bytes, so they are decoded explicitly; read as Latin-1, the
        // Kelvin sign would become three unrelated characters and the Desktop rule would not
        // match.
        EXPECT_EQ(DuplicateFinderViewModel::keeperScore(copyAt(QString::fromUtf8(testCase.path))), testCase.score);
    }
}

TEST(DuplicateIdentifiersToTickTest, EachPolicyKeepsItsKeeperAndTicksTheRest)
{
    // The Applications path scores 0 and the Downloads one 30, so smart can choose between them by
    // path. The three paths below them tie at 20, which leaves depth, date and order to decide: a
    // and b lie equally deep, deep one folder further down.
    const QString apps = QStringLiteral("/Applications/Tool.zip");
    const QString downloads = QStringLiteral("/home/u/Downloads/Tool.zip");
    const QString a = QStringLiteral("/home/u/Music/a.mp3");
    const QString b = QStringLiteral("/home/u/Other/a.mp3");
    const QString deep = QStringLiteral("/home/u/Music/Old/a.mp3");
    // Smart compares score, then depth, then date, and on a full tie keeps the copy listed first.
    // An undated copy loses to a dated one under smart but is the one kept under keepOldest and
    // keepNewest, so the three policies cannot share one date comparison unchanged.
    const struct {
        const char* name;
        std::vector<DuplicateFileItem> copies;
        Policy policy;
        // The ids expected to be ticked. The keeper is left out, and so are hard links, even when
        // that leaves nothing to tick in a group of three.
        QSet<QString> ticked;
    } cases[] = {
        {"smart keeps the Applications copy listed first",
         {copyAt(apps), copyAt(downloads)},
         Policy::smart,
         {downloads}},
        {"smart keeps the Applications copy listed last",
         {copyAt(downloads), copyAt(apps)},
         Policy::smart,
         {downloads}},
        {"smart: equal score, the shallower", {copyAt(deep), copyAt(a)}, Policy::smart, {deep}},
        {"smart: equal score and depth, the later date", {datedCopy(a, 10), datedCopy(b, 20)}, Policy::smart, {a}},
        {"smart: a creation date stands in", {datedCopy(a, std::nullopt, 30), datedCopy(b, 20)}, Policy::smart, {b}},
        {"smart: equal dates, the first", {datedCopy(a, 10), datedCopy(b, 10)}, Policy::smart, {b}},
        {"smart: the best of three in the middle, a tie after it",
         {copyAt(downloads), copyAt(apps), copyAt(QStringLiteral("/Applications/Other.zip"))},
         Policy::smart,
         {downloads, QStringLiteral("/Applications/Other.zip")}},
        {"smart: a dated copy before an undated one",
         {datedCopy(a, std::nullopt), datedCopy(b, 5)},
         Policy::smart,
         {a}},
        {"keepOldest", {datedCopy(a, 20), datedCopy(b, 10), datedCopy(deep, 30)}, Policy::keepOldest, {a, deep}},
        {"keepOldest: an undated copy wins", {datedCopy(a, 10), datedCopy(b, std::nullopt)}, Policy::keepOldest, {a}},
        {"keepNewest", {datedCopy(a, 20), datedCopy(b, 30), datedCopy(deep, 10)}, Policy::keepNewest, {a, deep}},
        {"keepNewest: an undated copy wins", {datedCopy(a, 10), datedCopy(b, std::nullopt)}, Policy::keepNewest, {a}},
        {"keepShallowest: same depth, the first", {copyAt(b), copyAt(a)}, Policy::keepShallowest, {a}},
        {"keepShallowest: a shallower later copy", {copyAt(deep), copyAt(b)}, Policy::keepShallowest, {deep}},
        {"hard links are never ticked", {copyAt(apps), hardLinkAt(downloads), hardLinkAt(a)}, Policy::smart, {}},
        {"a group of one copy is skipped", {copyAt(downloads)}, Policy::keepNewest, {}},
        {"deselectAll ticks nothing", {copyAt(apps), copyAt(downloads)}, Policy::deselectAll, {}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const std::vector<DuplicateGroup> groups{duplicateGroup(QStringLiteral("100:x"), testCase.copies)};
        EXPECT_EQ(DuplicateFinderViewModel::identifiersToTick(groups, testCase.policy), testCase.ticked);
        // The keepers a result keeps for the page tick the same, asked once or twice.
        const DuplicateResultGroups result(std::make_shared<const std::vector<DuplicateGroup>>(groups), nullptr);
        // A fresh set for each case, so no tick of an earlier case can be carried over. No group
        // is named, which applies the policy to the whole result.
        DuplicateTickedCopies ticks;
        ticks.applyPolicy(testCase.policy, std::nullopt, result);
        EXPECT_EQ(ticks.identifiers(), testCase.ticked);
        // Comparing addresses shows that the second call hands back the same stored list instead
        // of working out a new one.
        EXPECT_EQ(&result.keepers(testCase.policy), &result.keepers(testCase.policy));
        if (testCase.policy != Policy::deselectAll) {
            // There is one entry per group, the position of its keeper in the group's items: with
            // the Applications copy listed last of two, the list is {1}. Under deselectAll there
            // is no keeper to compare with.
            EXPECT_EQ(result.keepers(testCase.policy),
                      std::vector<std::size_t>{duplicateKeeperPlace(groups[0], testCase.policy)});
        }
    }
}

TEST_F(DuplicateSelectionPoliciesTest, APolicyCoversEveryGroupWhateverTheFilterAndTwiceGivesTheSameTicks)
{
    std::unique_ptr<DuplicateFinderViewModel> model = loadedWith(scanFixture(home));
    model->setSelectedCategory(DuplicateFinderViewModel::Category::pictures);
    // The filter has to be in force before the policy runs, or the test would not show that the
    // three groups it hides are covered too.
    ASSERT_TRUE(test::waitUntil([&] { return model->filteredGroupsModel()->rowCount() == 1; }));
    // Smart ticks this copy as well, since it keeps the song on the Desktop. A tick made by hand
    // beforehand must neither be lost nor have its bytes counted twice.
    model->toggleItem(home + "/Music/song.mp3", QStringLiteral("3000:song"));

    const QSet<QString> smart{home + "/Downloads/IMG_2.jpg", home + "/Music/song.mp3", home + "/Downloads/song.mp3",
                              home + "/Downloads/report.pdf"};
    // The second round starts from the ticks of the first, so a policy that toggled copies instead
    // of setting them would fail here.
    for (int round = 0; round < 2; ++round) {
        model->applySelectionPolicy(DuplicateFinderViewModel::SelectionPolicy::smart);
        EXPECT_EQ(model->selectedItemIdentifiers(), smart);
        // One photo of 4096, two of the three songs at 3000 each and one report of 1000 make
        // 11,096 bytes.
        EXPECT_EQ(model->totalWastedBytes(), 4096 + 3000 + 3000 + 1000);
        EXPECT_EQ(model->selectedPolicy(), DuplicateFinderViewModel::SelectionPolicy::smart);
    }

    model->applySelectionPolicy(Policy::deselectAll);
    EXPECT_TRUE(model->selectedItemIdentifiers().isEmpty());
    EXPECT_EQ(model->totalWastedBytes(), 0);
    EXPECT_EQ(model->selectedPolicy(), DuplicateFinderViewModel::SelectionPolicy::deselectAll);
}

TEST_F(DuplicateSelectionPoliciesTest, APolicyForOneGroupLeavesTheTicksOfTheOthers)
{
    std::unique_ptr<DuplicateFinderViewModel> model = loadedWith(scanFixture(home));
    const QString photo = home + "/Downloads/IMG_2.jpg";
    // One tick in the group the policy will work on and one outside it; the photo's must come
    // through untouched.
    model->toggleItem(photo, QStringLiteral("4096:photo"));
    model->toggleItem(home + "/Desktop/song.mp3", QStringLiteral("3000:song"));

    model->applySelectionPolicy(Policy::keepShallowest, QStringLiteral("3000:song"));
    // The song's old tick goes; the first of the three equally deep copies stays.
    EXPECT_EQ(model->selectedItemIdentifiers(),
              (QSet<QString>{photo, home + "/Desktop/song.mp3", home + "/Downloads/song.mp3"}));
    // The photo's 4096 plus two songs of 3000: the bytes of the untouched group stay in the total.
    EXPECT_EQ(model->totalWastedBytes(), 4096 + 6000);
    EXPECT_EQ(model->selectedPolicy(), DuplicateFinderViewModel::SelectionPolicy::keepShallowest);

    // Created after the earlier changes, so it counts from zero. A policy for a group that does
    // not exist moves no tick and sends no signal, yet it still becomes the selected policy.
    QSignalSpy selection(model.get(), &DuplicateFinderViewModel::selectionChanged);
    model->applySelectionPolicy(Policy::smart, QStringLiteral("no such group"));
    EXPECT_EQ(selection.count(), 0);
    EXPECT_EQ(model->selectedPolicy(), DuplicateFinderViewModel::SelectionPolicy::smart);
}

TEST_F(DuplicateSelectionPoliciesTest, AWholeSelectionKeepsAKeeperInEveryGroup)
{
    const QString pictures = home + "/Pictures/IMG_2.jpg";
    const QString downloadsPhoto = home + "/Downloads/IMG_2.jpg";
    const QString music = home + "/Music/song.mp3";
    const QString desktop = home + "/Desktop/song.mp3";
    const QString downloadsSong = home + "/Downloads/song.mp3";
    const QString clip = home + "/Movies/clip.mov";
    const QString clipLink = home + "/Movies/Old/clip.mov";
    // `before` is ticked first and `handed` is then given as the whole new selection.
    // `keepsPolicy` says whether the policy set in between survives; when it does not, the model
    // falls back to deselectAll.
    const struct {
        const char* name;
        QSet<QString> before;
        QSet<QString> handed;
        QSet<QString> ticked;
        bool keepsPolicy;
    } cases[] = {
        // The keeper by score: Pictures before Downloads, Desktop before Music before Downloads.
        {"every copy of two groups",
         {},
         {pictures, downloadsPhoto, music, desktop, downloadsSong},
         {downloadsPhoto, music, downloadsSong},
         true},
        {"only adding keeps the policy", {downloadsPhoto}, {downloadsPhoto, music}, {downloadsPhoto, music}, true},
        {"dropping a tick is an edit by hand", {downloadsPhoto, music}, {music, desktop}, {music, desktop}, false},
        // Removing either name of the clip would leave the other: nothing of its group is ticked.
        {"names of one file and unknown ids are never ticked", {}, {clip, clipLink, QStringLiteral("gone")}, {}, true},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        std::unique_ptr<DuplicateFinderViewModel> model = loadedWith(scanFixture(home));
        model->setSelectedItemIdentifiers(testCase.before);
        // Naming an unknown group sets keepNewest without changing a tick, so afterwards the
        // policy shows whether setSelection counted the change as an edit by hand.
        model->applySelectionPolicy(Policy::keepNewest, QStringLiteral("no such group"));
        QSignalSpy selection(model.get(), &DuplicateFinderViewModel::selectionChanged);

        model->setSelection(testCase.handed);
        EXPECT_EQ(model->selectedItemIdentifiers(), testCase.ticked);
        EXPECT_EQ(model->selectedPolicy(),
                  testCase.keepsPolicy ? DuplicateFinderViewModel::SelectionPolicy::keepNewest
                                       : DuplicateFinderViewModel::SelectionPolicy::deselectAll);
        // Photos and songs are the only copies expected to be ticked, so the name is enough to
        // tell 4096 from 3000. The first case adds up to 4096 + 3000 + 3000 = 10,096.
        qint64 expectedBytes = 0;
        for (const QString& id : testCase.ticked)
            expectedBytes += id.contains(QStringLiteral("IMG")) ? 4096 : 3000;
        EXPECT_EQ(model->totalWastedBytes(), expectedBytes);

        // The same set again changes nothing.
        const qsizetype emitted = selection.count();
        model->setSelection(model->selectedItemIdentifiers());
        EXPECT_EQ(selection.count(), emitted);
    }
}

TEST(DuplicateTickedCopiesTest, OneGroupHandedOverKeepsItsKeeperAndTheOtherGroupsTicks)
{
    const QString apps = QStringLiteral("/Applications/a.zip");
    const QString downloads = QStringLiteral("/Users/x/Downloads/a.zip");
    const QString desktop = QStringLiteral("/Users/x/Desktop/a.zip");
    const QString otherKept = QStringLiteral("/Applications/b.zip");
    const QString otherTicked = QStringLiteral("/Users/x/Downloads/b.zip");
    const QString linked = QStringLiteral("/Users/x/Downloads/c.zip");
    const QString linkedName = QStringLiteral("/Users/x/Desktop/c.zip");
    // Both names carry the hard link flag, so this group has no copy that may be ticked.
    DuplicateFileItem hardLinked = duplicateCopy(linked, 300);
    hardLinked.isHardLink = true;
    DuplicateFileItem hardLinkedName = duplicateCopy(linkedName, 300);
    hardLinkedName.isHardLink = true;
    // Sizes of 100, 200 and 300 make a byte total tell which groups its ticks come from: 400 is
    // the other group's 200 plus two copies of 100.
    const DuplicateResultGroups groups(
        std::make_shared<const std::vector<DuplicateGroup>>(std::vector<DuplicateGroup>{
            duplicateGroup(QStringLiteral("100:a"),
                           {duplicateCopy(apps, 100), duplicateCopy(downloads, 100), duplicateCopy(desktop, 100)}),
            duplicateGroup(QStringLiteral("200:b"), {duplicateCopy(otherKept, 200), duplicateCopy(otherTicked, 200)}),
            duplicateGroup(QStringLiteral("300:c"), {hardLinked, hardLinkedName}),
        }),
        nullptr);
    using Handover = DuplicateTickedCopies::Handover;
    // The result of a handover says what it did to the group: `added` when ticks only came in,
    // `edited` when one was dropped, `unchanged` when the ticks came out the same, even if ids
    // were given that do not count.
    const struct {
        const char* name;
        QSet<QString> before;
        QString group;
        QSet<QString> handed;
        QSet<QString> ticked;
        qint64 bytes;
        Handover handover;
    } cases[] = {
        {"every copy given: the keeper stays",
         {otherTicked},
         QStringLiteral("100:a"),
         {apps, downloads, desktop},
         {otherTicked, downloads, desktop},
         400,
         Handover::added},
        {"a tick of the group dropped is an edit",
         {otherTicked, downloads, desktop},
         QStringLiteral("100:a"),
         {desktop},
         {otherTicked, desktop},
         300,
         Handover::edited},
        {"nothing given unticks the group alone",
         {otherTicked, downloads},
         QStringLiteral("100:a"),
         {},
         {otherTicked},
         200,
         Handover::edited},
        {"another group's copies given are not its ticks",
         {downloads},
         QStringLiteral("100:a"),
         {downloads, otherTicked},
         {downloads},
         100,
         Handover::unchanged},
        {"names of one file are never ticked",
         {},
         QStringLiteral("300:c"),
         {linked, linkedName},
         {},
         0,
         Handover::unchanged},
        {"an unknown group changes nothing",
         {downloads},
         QStringLiteral("no such group"),
         {apps},
         {downloads},
         100,
         Handover::unchanged},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        DuplicateTickedCopies ticks;
        // Sets the starting ticks across all groups; the handover after it may touch those of the
        // named group alone.
        ticks.replace(testCase.before, groups);
        EXPECT_EQ(ticks.handOverGroup(testCase.group, testCase.handed, groups), testCase.handover);
        EXPECT_EQ(ticks.identifiers(), testCase.ticked);
        EXPECT_EQ(ticks.totalBytes(), testCase.bytes);
    }
}

TEST(DuplicateTickedCopiesTest, APolicyOverEveryGroupKeepsTicksOfCopiesInNoGroupWithTheirBytesLeftOut)
{
    const QString kept = QStringLiteral("/Applications/a.zip");
    const QString ticked = QStringLiteral("/Users/x/Downloads/a.zip");
    // This path is in none of the groups, like the tick of a copy that has since left the result.
    const QString gone = QStringLiteral("/Users/x/Downloads/gone.zip");
    const DuplicateResultGroups groups(
        std::make_shared<const std::vector<DuplicateGroup>>(std::vector<DuplicateGroup>{
            duplicateGroup(QStringLiteral("100:a"), {duplicateCopy(kept, 100), duplicateCopy(ticked, 100)})}),
        nullptr);
    const struct {
        const char* name;
        QSet<QString> before;
        QSet<QString> ticked;
    } cases[] = {
        {"no ticks before", {}, {ticked}},
        {"the policy's own ticks before", {ticked}, {ticked}},
        {"a tick of a copy in no group", {gone}, {ticked, gone}},
        {"the keeper ticked by hand", {kept}, {ticked}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        DuplicateTickedCopies ticks;
        ticks.replace(testCase.before, groups);
        // Applied to the whole result, the policy unticks a keeper ticked by hand but leaves the
        // tick of a path it finds in no group.
        ticks.applyPolicy(Policy::smart, std::nullopt, groups);
        EXPECT_EQ(ticks.identifiers(), testCase.ticked);
        // The total is 100 in each case: a ticked path outside the groups has no copy to take a
        // size from, so it adds nothing.
        EXPECT_EQ(ticks.totalBytes(), 100);
        // Applied again, the same ticks: nothing changes.
        EXPECT_FALSE(ticks.applyPolicy(Policy::smart, std::nullopt, groups));
        EXPECT_EQ(ticks.identifiers(), testCase.ticked);
    }
}

} // namespace
} // namespace corvane
