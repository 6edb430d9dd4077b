/*
 * Tests how similar photos are found, from the hash index up to finished, scored sets. A tree
 * answers which 64-bit hashes lie within a given number of bits. A pair test weighs hash distance,
 * shape, average colour and signature, and clustering takes photos in input order as seeds that
 * gather later ones passing it. The helpers build photos that agree in everything but what a case
 * changes, so a failing case points to one rule.
 */
#include "tools/photos/SimilarPhotoClustering.h"
#include "tools/photos/PerceptualHashTree.h"
#include "tools/photos/VisualSignatureDistance.h"

#include "platform/foundation/AppError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <random>

namespace corvane {
namespace {

// A signature of 64 grey pixels (red = green = blue, so each pixel's luminance is its value).
QByteArray greySignature(const std::vector<int>& greys)
{
    // Each grey is written three times, once per channel, so 64 greys make 192 bytes. The cast
    // keeps eight bits, so greys must lie in 0 to 255.
    QByteArray bytes;
    for (const int grey : greys)
        bytes.append(3, char(grey));
    return bytes;
}

QByteArray flatSignature(int grey)
{
    return greySignature(std::vector<int>(64, grey));
}

// Half the pixels at `high`, half at `low`: against a black signature the colour difference is
// their mean and the structure difference half their spread.
QByteArray splitSignature(int high, int low)
{
    std::vector<int> greys(64, low);
    std::fill(greys.begin(), greys.begin() + 32, high);
    return greySignature(greys);
}

PhotoItem clusterPhoto(const QString& id, quint64 hash, QByteArray signature = flatSignature(0),
                       std::array<int, 3> average = {100, 100, 100}, qint64 width = 4000, qint64 height = 3000)
{
    // Photos built with the defaults share their shape, average colour and black signature,
    // leaving the hash to decide a match. The averages are narrowed to eight bits, so callers must
    // stay within 0 to 255.
    PhotoItem photo;
    photo.id = id;
    photo.url = QUrl::fromLocalFile(QStringLiteral("/photos/") + id + QStringLiteral(".jpg"));
    photo.perceptualHash = hash;
    photo.width = width;
    photo.height = height;
    photo.averageRed = quint8(average[0]);
    photo.averageGreen = quint8(average[1]);
    photo.averageBlue = quint8(average[2]);
    photo.visualSignature = std::move(signature);
    return photo;
}

QStringList idsOf(const SimilarPhotoGroup& group)
{
    QStringList ids;
    for (const PhotoItem& photo : group.items)
        ids.append(photo.id);
    return ids;
}

TEST(PerceptualHashTreeTest, QueriesFindExactlyTheHashesWithinTheRadius)
{
    std::mt19937_64 random(20260301);
    std::vector<quint64> hashes;
    // Families around a few bases, so that many hashes lie a few bits apart, and some repeats.
    const quint64 bases[] = {random(), random(), random(), random()};
    for (int index = 0; index < 1500; ++index) {
        quint64 hash = bases[index % 4];
        // Up to 11 flips are made, and flipping the same bit twice undoes it, so a hash lies at
        // most 11 bits from its base.
        const int flips = int(random() % 12);
        for (int flip = 0; flip < flips; ++flip)
            hash ^= quint64(1) << (random() % 64);
        hashes.push_back(hash);
    }
    hashes.push_back(hashes[7]);
    hashes.push_back(hashes[7]);

    std::unique_ptr<PerceptualHashTreeNode> tree;
    for (std::size_t index = 0; index < hashes.size(); ++index)
        PerceptualHashTreeNode::insert(hashes[index], int(index), tree);

    // Radius 0 finds equal hashes only, and 64 must find every one, as two 64-bit values cannot
    // differ in more bits.
    for (const int radius : {0, 1, 4, 10, 64}) {
        for (std::size_t probe = 0; probe < hashes.size(); probe += 37) {
            std::vector<int> expected;
            for (std::size_t index = 0; index < hashes.size(); ++index) {
                if (std::popcount(hashes[index] ^ hashes[probe]) <= radius)
                    expected.push_back(int(index));
            }
            std::vector<int> found = PerceptualHashTreeNode::query(hashes[probe], radius, tree.get());
            // The expected list is built in ascending index order, while the tree's order depends
            // on its shape, so the result is sorted before comparing.
            std::sort(found.begin(), found.end());
            ASSERT_EQ(found, expected) << "radius " << radius << ", probe " << probe;
        }
    }
    EXPECT_TRUE(PerceptualHashTreeNode::query(0, 64, nullptr).empty());
}

TEST(PerceptualHashTreeTest, EqualHashesShareOneNodeInInsertionOrder)
{
    std::unique_ptr<PerceptualHashTreeNode> tree;
    PerceptualHashTreeNode::insert(0x55, 0, tree);
    PerceptualHashTreeNode::insert(0xFF, 1, tree);
    PerceptualHashTreeNode::insert(0x55, 2, tree);
    PerceptualHashTreeNode::insert(0x55, 3, tree);
    // The first hash becomes the root. 0x55 and 0xFF differ in 4 bits, so index 1 goes to a child,
    // while later copies of 0x55 add their index to the root.
    EXPECT_EQ(tree->indices, (std::vector<int>{0, 2, 3}));
    ASSERT_EQ(tree->children.size(), 1u);
    EXPECT_EQ(PerceptualHashTreeNode::query(0x55, 0, tree.get()), (std::vector<int>{0, 2, 3}));
}

TEST(SimilarPhotoClusteringTest, PairTestsAtTheirEdges)
{
    const PhotoItem seed = clusterPhoto(QStringLiteral("seed"), 0);
    // The signature examples first prove the distances they stand for.
    const auto signatureDistance = [&seed](const QByteArray& signature) {
        PhotoItem other = seed;
        other.visualSignature = signature;
        return visualSignatureDistance(seed, other);
    };
    // Half the pixels at 50 and half at 18 give a mean of 34 and a half spread of 16. With 51 and
    // 17 the mean is unchanged and the half spread becomes 17, so only the structure moves.
    ASSERT_EQ(signatureDistance(splitSignature(50, 18)), (VisualSignatureDistance{34, 16}));
    ASSERT_EQ(signatureDistance(splitSignature(51, 17)), (VisualSignatureDistance{34, 17}));
    QByteArray justOverColor = flatSignature(34);
    // Raising one of 192 bytes by 20 lifts the mean by 20 / 192, about 0.1, which is enough to
    // pass the colour limit of 34.
    justOverColor[0] = char(54);
    ASSERT_GT(signatureDistance(justOverColor)->color, 34.0);
    ASSERT_LE(signatureDistance(justOverColor)->structure, 16.0);

    struct Case {
        const char* what;
        PhotoItem candidate;
        bool joins;
    };
    const auto withShape = [](qint64 width, qint64 height) {
        return clusterPhoto(QStringLiteral("shape"), 0, flatSignature(0), {100, 100, 100}, width, height);
    };
    const auto withAverage = [](int offset) {
        return clusterPhoto(QStringLiteral("colour"), 0, flatSignature(0), {100 + offset, 100 + offset, 100 + offset});
    };
    // The limits are inclusive: 4 bits, colour 34 and structure 16 still join. A missing value
    // skips its check instead of failing it, as with a width of 0 or an empty signature. The
    // 189-byte signature has grey 200, far over the colour limit if it were compared, so joining
    // shows that it is not.
    const Case cases[] = {
        {"4 bits apart", clusterPhoto(QStringLiteral("4"), 0xF), true},
        {"5 bits apart, whatever its colours", clusterPhoto(QStringLiteral("5"), 0x1F), false},
        {"16:9 against the seed's 4:3", withShape(1600, 900), false},
        {"unknown width", withShape(0, 3000), true},
        {"unknown height", withShape(4000, 0), true},
        {"colours 40 apart on each channel", withAverage(40), true},
        {"colours 60 apart on each channel", withAverage(60), false},
        {"signature differences 34 and 16", clusterPhoto(QStringLiteral("edge"), 0, splitSignature(50, 18)), true},
        {"signature structure 17", clusterPhoto(QStringLiteral("structure"), 0, splitSignature(51, 17)), false},
        {"signature colour just over 34", clusterPhoto(QStringLiteral("color"), 0, justOverColor), false},
        {"no signature", clusterPhoto(QStringLiteral("none"), 0, QByteArray()), true},
        {"a signature of another length", clusterPhoto(QStringLiteral("short"), 0, flatSignature(200).left(189)), true},
    };
    for (const Case& example : cases)
        EXPECT_EQ(similarPhotoPairMatches(seed, example.candidate, 4), example.joins) << example.what;

    // 1.5 against 1.3 differs by 0.133 of the larger, 1.5 against 1.35 by 0.1.
    const PhotoItem wide = withShape(1500, 1000);
    EXPECT_FALSE(similarPhotoPairMatches(wide, withShape(1300, 1000), 4));
    EXPECT_TRUE(similarPhotoPairMatches(wide, withShape(1350, 1000), 4));
}

TEST(SimilarPhotoClusteringTest, ScoresAndTheirFloor)
{
    struct Case {
        const char* what;
        std::vector<PhotoItem> items;
        int score;
    };
    // A five-pixel signature whose bytes differ from black by 12.8 on average.
    QByteArray fivePixels(15, char(13));
    // Three bytes of 12 and twelve of 13 add up to 192, and 192 / 15 = 12.8.
    fivePixels[0] = fivePixels[1] = fivePixels[2] = char(12);
    // The hash part is the share of equal bits. 0x3 differs in 2 of 64, giving 62 / 64 = 96.875
    // percent, and 0xFFFFF in 20, giving 44 / 64 = 68.75, cut to 68.
    const Case cases[] = {
        {"identical", {clusterPhoto(QStringLiteral("a"), 7), clusterPhoto(QStringLiteral("b"), 7)}, 100},
        // Member 95.3 and hash 96.875, both truncated.
        {"the worked example",
         {clusterPhoto(QStringLiteral("a"), 0, QByteArray(15, char(0))),
          clusterPhoto(QStringLiteral("b"), 0x3, fivePixels, {110, 100, 100})},
         95},
        // Member 71 and hash 68 give way to the floor.
        {"distance 20",
         {clusterPhoto(QStringLiteral("a"), 0, flatSignature(0)),
          clusterPhoto(QStringLiteral("b"), 0xFFFFF, flatSignature(34), {150, 150, 150})},
         75},
    };
    for (const Case& example : cases)
        EXPECT_EQ(similarPhotoSetScore(example.items), example.score) << example.what;

    // At distance 20 the member passes every pair test and the set is still reported.
    const std::vector<SimilarPhotoGroup> groups = clusterSimilarPhotos(cases[2].items, 20);
    // The pair sits exactly on the bit limit of 20 and the colour limit of 34, so neither limit
    // may be exclusive here.
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups.front().similarityScorePercentage, 75);
}

TEST(SimilarPhotoClusteringTest, SeedsGatherOnlyLaterPhotosTestedAgainstThemselves)
{
    struct Case {
        const char* what;
        std::vector<PhotoItem> photos;
        std::vector<QStringList> sets; // members after the seed sorted, as their order is free
    };
    // Cases with no set expect an empty list, as a photo alone makes no set. In the second-seed
    // case C is 8 bits from A and D is 9, so both escape the first set, and being 1 bit apart they
    // form the next.
    const Case cases[] = {
        {"a single photo", {clusterPhoto(QStringLiteral("a"), 0)}, {}},
        {"two copies share a node",
         {clusterPhoto(QStringLiteral("first"), 42), clusterPhoto(QStringLiteral("second"), 42)},
         {{QStringLiteral("first"), QStringLiteral("second")}}},
        // B and C lie 8 bits apart, each 4 from A: members are never tested against each other.
        {"a star around the seed",
         {clusterPhoto(QStringLiteral("A"), 0), clusterPhoto(QStringLiteral("B"), 0xF),
          clusterPhoto(QStringLiteral("C"), 0xF0)},
         {{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}}},
        // A takes B; B is no seed any more, and C, 8 bits from A, stays alone.
        {"a chain",
         {clusterPhoto(QStringLiteral("A"), 0), clusterPhoto(QStringLiteral("B"), 0xF),
          clusterPhoto(QStringLiteral("C"), 0xFF)},
         {{QStringLiteral("A"), QStringLiteral("B")}}},
        // D is like C only, and comes after it: C seeds the second set.
        {"a second seed",
         {clusterPhoto(QStringLiteral("A"), 0), clusterPhoto(QStringLiteral("B"), 0x3),
          clusterPhoto(QStringLiteral("C"), 0xFF00), clusterPhoto(QStringLiteral("D"), 0xFF01)},
         {{QStringLiteral("A"), QStringLiteral("B")}, {QStringLiteral("C"), QStringLiteral("D")}}},
        {"5 bits apart", {clusterPhoto(QStringLiteral("A"), 0), clusterPhoto(QStringLiteral("B"), 0x1F)}, {}},
    };
    for (const Case& example : cases) {
        const std::vector<SimilarPhotoGroup> groups = clusterSimilarPhotos(example.photos, 4);
        std::vector<QStringList> sets;
        for (const SimilarPhotoGroup& group : groups) {
            QStringList ids = idsOf(group);
            // A set takes its id from its seed, which must stand first. Sorting therefore starts
            // at the second id.
            EXPECT_EQ(group.id, ids.front()) << example.what;
            std::sort(ids.begin() + 1, ids.end());
            sets.push_back(ids);
        }
        EXPECT_EQ(sets, example.sets) << example.what;
    }

    // This index must keep pointing at the two equal photos if cases are added before them.
    const std::vector<SimilarPhotoGroup> copies = clusterSimilarPhotos(cases[1].photos, 4);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies.front().similarityScorePercentage, 100);
    EXPECT_EQ(copies.front().items.front(), cases[1].photos.front());
}

TEST(SimilarPhotoClusteringTest, AStopEndsClusteringWithTheCancellationError)
{
    std::vector<PhotoItem> photos;
    // Hashes 0, 1 and 2 are at most 2 bits apart, so without the stop these photos would match.
    // The stop is requested before the call, so the outcome does not depend on timing.
    for (int index = 0; index < 600; ++index)
        photos.push_back(clusterPhoto(QString::number(index), quint64(index % 3)));
    std::stop_source stop;
    stop.request_stop();
    EXPECT_THROW(clusterSimilarPhotos(photos, 4, stop.get_token()), CancellationError);
}

} // namespace
} // namespace corvane
