/*
 * Checks the value rules behind the similar-photos tool: resolution labels, the date of a group,
 * the key of a group, reasons to skip a path, stored ignore rules, and the texts of the selection
 * and sort choices. Several tests run a table of cases through one function, so a new rule usually
 * means a new row. The tests share nothing but the photoAt helper, and their paths are plain
 * strings for which no file is created.
 */
#include "tools/photos/PhotoCandidateSkipReason.h"
#include "tools/photos/PhotoItem.h"
#include "tools/photos/SimilarPhotoGroup.h"
#include "tools/photos/SimilarPhotoIgnoreRule.h"
#include "tools/photos/SimilarPhotosSelectionPolicy.h"
#include "tools/photos/SimilarPhotosSortOption.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace corvane {
namespace {

// Sets the url and nothing else, so a test sees just the dates it adds itself.
PhotoItem photoAt(const QString& path)
{
    PhotoItem photo;
    photo.url = QUrl::fromLocalFile(path);
    return photo;
}

TEST(SimilarPhotosModelTest, ResolutionLabelsByBand)
{
    struct Case {
        qint64 width;
        qint64 height;
        const char16_t* label;
    };
    // The rows sit on the edges of the bands, and one side reaching its bound is enough: 100×2160
    // is 4K by height alone and 1920×1 is HD by width alone. One pixel less on both sides drops a
    // band, as 3839×2159 shows. A zero on either side gives the unknown label, whatever the other
    // side holds.
    const Case cases[] = {
        {3840, 2160, u"4K (3840×2160)"}, {3839, 2159, u"HD (3839×2159)"}, {1920, 1, u"HD (1920×1)"},
        {1919, 1079, u"1919×1079"},      {100, 2160, u"4K (100×2160)"},   {0, 500, u"Unknown resolution"},
        {500, 0, u"Unknown resolution"},
    };
    for (const Case& example : cases) {
        PhotoItem photo;
        photo.width = example.width;
        photo.height = example.height;
        EXPECT_EQ(photo.resolutionLabel(), QString::fromUtf16(example.label));
    }
}

TEST(SimilarPhotosModelTest, LatestDateTakesCapturedElseModifiedNeverCreated)
{
    PhotoItem captured = photoAt(QStringLiteral("/a.jpg"));
    captured.capturedDate = FileTimestamp{1000, 0};
    captured.modificationDate = FileTimestamp{9000, 0}; // the captured date wins for this photo
    PhotoItem modifiedOnly = photoAt(QStringLiteral("/b.jpg"));
    modifiedOnly.modificationDate = FileTimestamp{2000, 0};
    PhotoItem createdOnly = photoAt(QStringLiteral("/c.jpg"));
    createdOnly.creationDate = FileTimestamp{5000, 0};

    struct Case {
        const char* name;
        std::vector<PhotoItem> items;
        std::optional<FileTimestamp> latest;
    };
    // A date is first chosen for each photo and the latest of those is then taken. In the first
    // row the captured photo gives 1000, not its modification at 9000, and the other gives 2000,
    // so the group answers 2000. A creation date of 5000 counts for nothing, which leaves the
    // third row without a date.
    const Case cases[] = {
        {"one captured, one modification only", {captured, modifiedOnly}, FileTimestamp{2000, 0}},
        {"captured date over a later modification", {captured}, FileTimestamp{1000, 0}},
        {"neither date", {createdOnly, photoAt(QStringLiteral("/d.jpg"))}, std::nullopt},
        {"no photos", {}, std::nullopt},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.name);
        SimilarPhotoGroup group;
        group.items = example.items;
        EXPECT_EQ(group.latestPhotoDate(), example.latest);
    }
}

TEST(SimilarPhotosModelTest, GroupKeyDependsOnlyOnWhichFiles)
{
    const PhotoItem first = photoAt(QStringLiteral("/Users/me/Pictures/b.jpg"));
    // Cleans to /Users/me/Pictures/a.jpg, because "trip/.." cancels out. It therefore sorts before
    // b.jpg, although its raw spelling differs.
    const PhotoItem second = photoAt(QStringLiteral("/Users/me/Pictures/./trip/../a.jpg"));
    // The key is the cleaned paths in sorted order, joined by U+001F. Both argument orders must
    // give this same text, or an ignored group would come back when a later scan lists its photos
    // differently.
    const QString expected =
        QStringLiteral("/Users/me/Pictures/a.jpg") + QChar(u'\x1F') + QStringLiteral("/Users/me/Pictures/b.jpg");
    EXPECT_EQ(similarPhotoGroupKey({first, second}), expected);
    EXPECT_EQ(similarPhotoGroupKey({second, first}), expected);
    // A single photo gives its path with no separator, and no photos give an empty key.
    EXPECT_EQ(similarPhotoGroupKey({first}), QStringLiteral("/Users/me/Pictures/b.jpg"));
    EXPECT_EQ(similarPhotoGroupKey({}), QString());
}

TEST(SimilarPhotosModelTest, SkipReasonsInRuleOrder)
{
    const QString home = QStringLiteral("/Users/me");
    using Reason = PhotoCandidateSkipReason;
    struct Case {
        const char* path;
        std::optional<Reason> reason;
    };
    // Folder names are compared as whole components, so LibraryOld is not Library, and dot
    // segments are resolved first. The Build, XCARCHIVE and PhotosLibrary rows show that letter
    // case doesn't matter there. Where two rules fit, the earlier one decides: build/Foo.app is
    // reported as a package. Some names need company: resources counts below windows/runner but
    // not directly below windows, and res needs a mipmap folder rather than drawable.
    const Case cases[] = {
        {"/Users/me/Library", Reason::userLibrary},
        {"/Users/me/Library/Caches/a.png", Reason::userLibrary},
        {"/Users/me/./Pictures/../Library/x.jpg", Reason::userLibrary},
        {"/Users/me/LibraryOld/a.jpg", std::nullopt},
        {"/Users/me/Pictures/Trip.PhotosLibrary/originals/a.heic", Reason::photosLibrary},
        {"/Applications/Tool.app/Contents/Resources/icon.png", Reason::package},
        {"/Users/me/code/build/Foo.app/icon.png", Reason::package}, // the package wins over build
        {"/Users/me/Archive.XCARCHIVE/a.png", Reason::package},
        {"/Users/me/code/Assets.xcassets/a.png", Reason::assetCatalog},
        {"/Users/me/code/AppIcon.appiconset/a.png", Reason::assetCatalog},
        {"/Users/me/code/Build/a.png", Reason::developerFolder},
        {"/Users/me/code/ios/Pods/a.png", Reason::developerFolder},
        {"/Users/me/code/node_modules/x/a.png", Reason::developerFolder},
        {"/Users/me/code/windows/runner/resources/app_icon.ico", Reason::appIconResources},
        {"/Users/me/code/web/icons/Icon-192.png", Reason::appIconResources},
        {"/Users/me/code/android/app/src/main/res/mipmap-hdpi/ic.png", Reason::appIconResources},
        {"/Users/me/code/res/mipmap/ic.png", Reason::appIconResources},
        {"/Users/me/code/res/drawable/ic.png", std::nullopt},
        {"/Users/me/code/windows/resources/a.png", std::nullopt},
        {"/Users/me/Pictures/res", std::nullopt}, // its only res component is the last
        {"/Users/me/Pictures/2024/beach.jpg", std::nullopt},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.path);
        EXPECT_EQ(photoCandidateSkipReason(QString::fromUtf8(example.path), home), example.reason);
    }
}

TEST(SimilarPhotosModelTest, IgnoreRulesRoundTripAndFailAsAWhole)
{
    // The time is 1500 ms past the 978307200000 ms mark. The stored createdAt counts seconds from
    // that mark, which is why it is expected to be 1.5 below, a value a double holds exactly.
    const SimilarPhotoIgnoreRule group{QUuid::fromString(QStringLiteral("{6f1c2a3b-1111-4abc-8def-0123456789ab}")),
                                       SimilarPhotoIgnoreKind::group,
                                       QStringLiteral("/a.jpg") + QChar(u'\x1F') + QStringLiteral("/b.jpg"),
                                       QStringLiteral("2 photos"),
                                       QStringLiteral("Pictures"),
                                       QDateTime::fromMSecsSinceEpoch(978307200000LL + 1500, Qt::UTC)};
    // Starts as a copy, so the second rule differs from the first in id, kind and key alone.
    SimilarPhotoIgnoreRule location = group;
    location.id = QUuid::fromString(QStringLiteral("{00000000-0000-0000-0000-0000000000a1}"));
    location.kind = SimilarPhotoIgnoreKind::location;
    location.key = QStringLiteral("/a.jpg");

    const QByteArray stored = encodeSimilarPhotoIgnoreRules({group, location});
    EXPECT_EQ(decodeSimilarPhotoIgnoreRules(stored), (std::vector<SimilarPhotoIgnoreRule>{group, location}));

    const QJsonArray array = QJsonDocument::fromJson(stored).array();
    ASSERT_EQ(array.size(), 2);
    const QJsonObject first = array[0].toObject();
    // The id is stored in upper case without braces, unlike the text QUuid::toString() gives by
    // default. The round trip above can't notice a change of this form, since encoder and decoder
    // would change together.
    EXPECT_EQ(first.value(QStringLiteral("id")).toString(), QStringLiteral("6F1C2A3B-1111-4ABC-8DEF-0123456789AB"));
    EXPECT_EQ(first.value(QStringLiteral("kind")).toString(), QStringLiteral("group"));
    EXPECT_EQ(first.value(QStringLiteral("createdAt")).toDouble(), 1.5);
    EXPECT_EQ(array[1].toObject().value(QStringLiteral("kind")).toString(), QStringLiteral("location"));

    QJsonArray withoutDetail = array;
    // toObject() returns a copy, so the shortened object has to be put back into the array. The
    // first rule stays complete, and decoding must still give nothing rather than that one rule.
    QJsonObject lacking = withoutDetail[1].toObject();
    lacking.remove(QStringLiteral("detail"));
    withoutDetail[1] = lacking;
    EXPECT_EQ(decodeSimilarPhotoIgnoreRules(QJsonDocument(withoutDetail).toJson()), std::nullopt);
    EXPECT_EQ(decodeSimilarPhotoIgnoreRules("{}"), std::nullopt);
    EXPECT_EQ(decodeSimilarPhotoIgnoreRules("not json"), std::nullopt);
    // An empty list is a valid result and differs from nullopt, which stands for data that
    // couldn't be read.
    EXPECT_EQ(decodeSimilarPhotoIgnoreRules("[]"), std::vector<SimilarPhotoIgnoreRule>());
}

TEST(SimilarPhotosModelTest, PolicyAndSortTextsInOrder)
{
    QStringList policies;
    // Each text must lead back to its own value, and the collected list also fixes the order in
    // which the choices are offered.
    for (const SimilarPhotosSelectionPolicy policy : allSimilarPhotosSelectionPolicies) {
        policies.append(toString(policy));
        EXPECT_EQ(similarPhotosSelectionPolicyFromString(toString(policy)), policy);
    }
    EXPECT_EQ(policies,
              (QStringList{QStringLiteral("Smartly"), QStringLiteral("Oldest"), QStringLiteral("Newest"),
                           QStringLiteral("Smallest"), QStringLiteral("Largest"), QStringLiteral("Deselect All")}));
    QStringList sorts;
    for (const SimilarPhotosSortOption option : allSimilarPhotosSortOptions) {
        sorts.append(toString(option));
        EXPECT_EQ(similarPhotosSortOptionFromString(toString(option)), option);
    }
    EXPECT_EQ(sorts, (QStringList{QStringLiteral("Size"), QStringLiteral("Name"), QStringLiteral("Date")}));
    // Reading a text back is case-sensitive: "Smartly" is known, "smartly" is not.
    EXPECT_EQ(similarPhotosSelectionPolicyFromString(u"smartly"), std::nullopt);
    EXPECT_EQ(similarPhotosSortOptionFromString(u"size"), std::nullopt);
}

} // namespace
} // namespace corvane
