/*
 * Pins the value types of the duplicate finder without touching a disk: sizes and totals of copies
 * and groups, categories by extension, stored texts, ignore rules as JSON, and the equality of
 * states. Copies are put together by two small helpers that fill in just the fields the sums
 * depend on. Most tests walk a table of cases, with SCOPED_TRACE naming the case that fails. The
 * texts and JSON names are compared literally because saved values have to read back under the
 * same spelling.
 */
#include "tools/duplicates/DuplicateCategory.h"
#include "tools/duplicates/DuplicateFinderState.h"
#include "tools/duplicates/DuplicateGroup.h"
#include "tools/duplicates/DuplicateIgnoreRule.h"
#include "tools/duplicates/DuplicateScanMode.h"
#include "tools/duplicates/DuplicateSelectionPolicy.h"
#include "tools/duplicates/DuplicateSortOption.h"

#include "support/TestConstants.h"

#include <QJsonObject>
#include <QJsonValue>

#include <gtest/gtest.h>

#include <limits>

namespace corvane {
namespace {

// A copy with no volume, file number or link count set, so it stands for a file of its own in the
// group sums. Without a private size the allocated size counts; a private size of 0 is a known
// value and something else than none.
DuplicateFileItem copyOf(qint64 allocatedSize, std::optional<qint64> privateSize = std::nullopt,
                         bool isHardLink = false)
{
    DuplicateFileItem item;
    item.logicalSize = 100;
    item.allocatedSize = allocatedSize;
    item.privateSize = privateSize;
    item.isHardLink = isHardLink;
    return item;
}

// A name of the file numbered `inode`, which has `linkCount` names on its volume.
DuplicateFileItem nameOf(qint64 allocatedSize, int inode, quint32 linkCount, bool isHardLink = false)
{
    DuplicateFileItem item = copyOf(allocatedSize, std::nullopt, isHardLink);
    // Volume and file number together say which file a name belongs to. Two items with the same
    // pair are names of one file, and its bytes must be counted once.
    item.volumeIdentifier = QStringLiteral("16777220");
    item.fileResourceIdentifier = QString::number(inode);
    item.linkCount = linkCount;
    return item;
}

TEST(DuplicateModelTest, EffectiveSizeTakesThePrivateSizeOnlyBelowTheAllocatedSize)
{
    // The effective size is the smaller of the two when a private size is known: 4096 with 1024
    // gives 1024, 4096 with 8192 gives 4096.
    EXPECT_EQ(copyOf(4096).effectiveSize(), 4096);
    EXPECT_EQ(copyOf(4096, 1024).effectiveSize(), 1024);
    EXPECT_EQ(copyOf(4096, 0).effectiveSize(), 0); // a clone sharing every block
    EXPECT_EQ(copyOf(4096, 4096).effectiveSize(), 4096);
    EXPECT_EQ(copyOf(4096, 8192).effectiveSize(), 4096); // a private size above the allocation counts the allocation
}

TEST(DuplicateModelTest, GroupTotalsCountAFileOnceAndOnlyWhatRemovalFrees)
{
    // The list freeing runs parallel to items: entry i says whether removing copy i can free its
    // file. freeingCopies is a separate figure, since one copy of the group has to stay.
    struct Case {
        const char* name;
        std::vector<DuplicateFileItem> items;
        qint64 totalBytes;
        qint64 wastedBytes;
        qint64 freeingCopies;
        std::vector<bool> freeing;
    };
    // Adding two such sizes would overflow a qint64, so the last case shows that the sums stop at
    // the limit instead of wrapping to a negative number.
    constexpr qint64 largest = std::numeric_limits<qint64>::max();
    // Worked for three plain copies: the total is 3 x 4096 = 12288, and with one kept 2 x 4096 =
    // 8192 can go. With a full clone the sizes are 4096, 4096 and 0; the total is 8192 and so is
    // the waste, because the copy kept in the sum is the one that costs nothing.
    const Case cases[] = {
        {"three plain copies", {copyOf(4096), copyOf(4096), copyOf(4096)}, 12288, 8192, 2, {true, true, true}},
        {"one copy a full clone", {copyOf(4096), copyOf(4096), copyOf(4096, 0)}, 8192, 8192, 2, {true, true, true}},
        {"a copy and its hard link", {nameOf(4096, 7, 2), nameOf(4096, 7, 2, true)}, 4096, 0, 0, {false, false}},
        {"three names of one file",
         {nameOf(4096, 7, 3), nameOf(4096, 7, 3, true), nameOf(4096, 7, 3, true)},
         4096,
         0,
         0,
         {false, false, false}},
        // The file's names stay whatever is ticked: the single copy can go whole.
        {"two names of a file and a copy of it",
         {nameOf(8192, 7, 2), nameOf(8192, 7, 2, true), copyOf(4096)},
         12288,
         4096,
         1,
         {false, false, true}},
        // The other name lies outside the scanned folders: its copy here frees nothing.
        {"a copy whose file has a name elsewhere", {nameOf(8192, 7, 2), copyOf(4096)}, 12288, 4096, 1, {false, true}},
        {"every file with a name elsewhere", {nameOf(4096, 7, 2), nameOf(4096, 8, 3)}, 8192, 0, 0, {false, false}},
        {"private size above the allocation", {copyOf(4096, 9000), copyOf(4096)}, 8192, 4096, 1, {true, true}},
        {"no copies", {}, 0, 0, 0, {}},
        {"sums stop at the largest value",
         {copyOf(largest), copyOf(largest), copyOf(largest)},
         largest,
         largest,
         2,
         {true, true, true}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        DuplicateGroup group;
        group.items = testCase.items;
        EXPECT_EQ(group.totalBytes(), testCase.totalBytes);
        // Names of a file that also has a name staying behind add nothing here. Two names of an
        // 8192 file beside a 4096 copy make a total of 12288, of which just the 4096 can be freed.
        EXPECT_EQ(group.wastedBytes(), testCase.wastedBytes);
        // Three plain copies count 2, as one must stay. Where a linked file stays in any case, the
        // single copy beside it counts in full, so one true entry gives 1.
        EXPECT_EQ(group.freeingCopyCount(), testCase.freeingCopies);
        // Compared entry by entry, so the answer must have one value per copy, in the order of the
        // items, and be empty for a group without copies.
        EXPECT_EQ(group.copiesFreeingTheirFile(), testCase.freeing);
    }
}

TEST(DuplicateModelTest, GroupNameAndNewestDate)
{
    DuplicateGroup empty;
    EXPECT_EQ(empty.displayName(), QStringLiteral("Duplicate item"));
    EXPECT_EQ(empty.newestModificationDate(), std::nullopt);

    DuplicateGroup group;
    group.items = {copyOf(1), copyOf(1), copyOf(1)};
    group.items[0].displayName = QStringLiteral("first.jpg");
    group.items[1].displayName = QStringLiteral("second.jpg");
    // The seconds are equal, so the second number decides: 7 beats 5. The copy in the middle has
    // no date and is passed over; the newest date comes from the last copy, not the first.
    group.items[0].modificationDate = FileTimestamp{100, 5};
    group.items[2].modificationDate = FileTimestamp{100, 7};
    EXPECT_EQ(group.displayName(), QStringLiteral("first.jpg"));
    EXPECT_EQ(group.newestModificationDate(), (FileTimestamp{100, 7}));
}

TEST(DuplicateModelTest, CategoryOfAPathByItsLastExtension)
{
    // Upper-case extensions count like lower-case ones, and just the part after the last dot is
    // looked at: archive.tar.gz is judged by gz. A trailing slash, as on a package folder, does
    // not hide the extension, and an empty extension after a final dot falls to other.
    const std::pair<const char*, DuplicateCategory> cases[] = {
        {"/Users/u/PHOTO.JPG", DuplicateCategory::pictures},
        {"/Users/u/archive.tar.gz", DuplicateCategory::archives},
        {"/Users/u/backup.tar.xz", DuplicateCategory::archives},
        {"/Users/u/notes", DuplicateCategory::other},
        {"/Users/u/v1.2/notes", DuplicateCategory::other}, // a dot in a folder name is no extension
        {"/Users/u/Report.PDF", DuplicateCategory::documents},
        {"/Users/u/song.flac", DuplicateCategory::audio},
        {"/Users/u/clip.webm", DuplicateCategory::videos},
        {"/Users/u/Tool.plugin/", DuplicateCategory::applications},
        {"/Users/u/data.json", DuplicateCategory::other},
        {"/Users/u/trailing.", DuplicateCategory::other},
    };
    for (const auto& [path, category] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(duplicateCategoryOfPath(QString::fromUtf8(path)), category);
    }
}

TEST(DuplicateModelTest, StoredTextsReadBackExactlyAndNothingElseReads)
{
    // The texts are gathered while each value is read back, so one loop checks the round trip and
    // the comparison after it fixes both the spelling and the order of the list.
    QStringList categoryTexts;
    for (const DuplicateCategory category : allDuplicateCategories) {
        categoryTexts.append(toString(category));
        EXPECT_EQ(duplicateCategoryFromString(toString(category)), category);
    }
    EXPECT_EQ(
        categoryTexts,
        (QStringList{"All Files", "Applications", "Archives", "Audio", "Documents", "Pictures", "Videos", "Other"}));
    QStringList sortTexts;
    for (const DuplicateSortOption option : allDuplicateSortOptions) {
        sortTexts.append(toString(option));
        EXPECT_EQ(duplicateSortOptionFromString(toString(option)), option);
    }
    // The text Date belongs to the value newest. The stored word and the name in the code differ
    // here, so renaming either one needs a look at the other.
    EXPECT_EQ(sortTexts, (QStringList{"Size", "Name", "Copies", "Date"}));
    QStringList policyTexts;
    for (const DuplicateSelectionPolicy policy : allDuplicateSelectionPolicies) {
        policyTexts.append(toString(policy));
        EXPECT_EQ(duplicateSelectionPolicyFromString(toString(policy)), policy);
    }
    EXPECT_EQ(policyTexts,
              (QStringList{"Smart Selection", "Keep Oldest", "Keep Newest", "Keep Shortest Path", "None"}));
    // Scan modes and rule kinds are stored in lower case, unlike the capitalised texts above.
    EXPECT_EQ(duplicateScanModeFromString(u"deep"), DuplicateScanMode::deep);
    EXPECT_EQ(duplicateIgnoreKindFromString(u"location"), DuplicateIgnoreKind::location);

    // Reading is exact: another case, or the name used in the code in place of the stored text,
    // gives no value and not a near match.
    EXPECT_EQ(duplicateSortOptionFromString(u"date"), std::nullopt);
    EXPECT_EQ(duplicateSortOptionFromString(u"Date"), DuplicateSortOption::newest);
    EXPECT_EQ(duplicateSortOptionFromString(u"newest"), std::nullopt);
    EXPECT_EQ(duplicateCategoryFromString(u"pictures"), std::nullopt);
    EXPECT_EQ(duplicateSelectionPolicyFromString(u"smart"), std::nullopt);
    EXPECT_EQ(duplicateScanModeFromString(u"Deep"), std::nullopt);
    EXPECT_EQ(duplicateIgnoreKindFromString(u"folder"), std::nullopt);
}

TEST(DuplicateModelTest, ScanModesSetTheSmallestSizeOffered)
{
    // A decimal million here, but 1024 for the deep scan: the two limits are not in the same kind
    // of unit.
    EXPECT_EQ(minimumFileSize(DuplicateScanMode::recommended), 1'000'000);
    EXPECT_EQ(minimumFileSize(DuplicateScanMode::deep), 1024);
}

DuplicateIgnoreRule sampleIgnoreRule()
{
    // The id is given in lower case with braces; the JSON has it in upper case without them, so
    // the test sees the conversion.
    return DuplicateIgnoreRule{QUuid::fromString(QStringLiteral("{6f1c2a3b-1111-4abc-8def-0123456789ab}")),
                               DuplicateIgnoreKind::location,
                               QStringLiteral("/Users/u/Pictures"),
                               QStringLiteral("Pictures"),
                               QStringLiteral("~/Pictures"),
                               test::fixedNow};
}

TEST(DuplicateModelTest, IgnoreRuleCodesUnderItsFieldNamesAndReadsBack)
{
    const DuplicateIgnoreRule rule = sampleIgnoreRule();
    const QJsonObject json = rule.toJson();
    EXPECT_EQ(json.value(QStringLiteral("id")).toString(), QStringLiteral("6F1C2A3B-1111-4ABC-8DEF-0123456789AB"));
    EXPECT_EQ(json.value(QStringLiteral("kind")).toString(), QStringLiteral("location"));
    EXPECT_EQ(json.value(QStringLiteral("createdAt")).toDouble(), 770457600.0); // seconds since 2001
    EXPECT_EQ(json.keys(), (QStringList{"createdAt", "detail", "displayName", "id", "key", "kind"}));
    // Equality covers the whole rule, so a field lost or altered on the way through JSON fails
    // here even if it is not named above.
    EXPECT_EQ(DuplicateIgnoreRule::fromJson(json), rule);
}

TEST(DuplicateModelTest, IgnoreRuleWithAMissingKeyAWrongTypeOrAnUnknownKindDoesNotDecode)
{
    // Each damage is done to a new copy of this valid object, so one fault at a time has to be
    // enough to reject the rule.
    const QJsonObject good = sampleIgnoreRule().toJson();
    const std::pair<const char*, std::function<void(QJsonObject&)>> damages[] = {
        {"missing key", [](QJsonObject& json) { json.remove(QStringLiteral("detail")); }},
        {"number for text", [](QJsonObject& json) { json.insert(QStringLiteral("key"), 3); }},
        {"text for date", [](QJsonObject& json) { json.insert(QStringLiteral("createdAt"), QStringLiteral("x")); }},
        {"unknown kind", [](QJsonObject& json) { json.insert(QStringLiteral("kind"), QStringLiteral("folder")); }},
        {"kind in capitals", [](QJsonObject& json) { json.insert(QStringLiteral("kind"), QStringLiteral("Group")); }},
    };
    for (const auto& [name, damage] : damages) {
        SCOPED_TRACE(name);
        QJsonObject json = good;
        damage(json);
        EXPECT_EQ(DuplicateIgnoreRule::fromJson(json), std::nullopt);
    }
    // A bare string is valid as a JSON value but is no object, so there are no fields to read.
    EXPECT_EQ(DuplicateIgnoreRule::fromJson(QJsonValue(QStringLiteral("rule"))), std::nullopt);
}

TEST(DuplicateModelTest, StatesAreEqualWhenCaseAndPayloadAre)
{
    // A state made without arguments is the idle one.
    EXPECT_EQ(DuplicateFinderState(), DuplicateFinderState::idle());
    EXPECT_EQ(DuplicateFinderState::scanning(0.5, QStringLiteral("a")),
              DuplicateFinderState::scanning(0.5, QStringLiteral("a")));
    EXPECT_NE(DuplicateFinderState::scanning(0.5, QStringLiteral("a")),
              DuplicateFinderState::scanning(0.2, QStringLiteral("a")));
    // The same case with the same count but other bytes: each part of the payload takes part in
    // the comparison.
    EXPECT_NE(DuplicateFinderState::completed(2, 10), DuplicateFinderState::completed(2, 11));
    // An empty result is still a result and must not be taken for a state that carries no groups.
    EXPECT_NE(DuplicateFinderState::loaded({}), DuplicateFinderState::executing());
    EXPECT_EQ(DuplicateFinderState::failed(QStringLiteral("x")).failureMessage()->toStdString(), "x");
    // Asking for groups in a state without them gives a null pointer, so callers have to test it
    // before use.
    EXPECT_EQ(DuplicateFinderState::idle().loadedGroups(), nullptr);
}

} // namespace
} // namespace corvane
