/*
 * Exercises the cache of feature prints against real files in temporary folders, along with the
 * keys it is used with and its default place on disk. Prints go into memory with store() and reach
 * the file only with save(), which writes when something new was stored since the last attempt. A
 * cache reads its file at the first load() and not again, so the tests open a second cache on the
 * same path to see what was really written.
 */
#include "tools/photos/FeaturePrintCache.h"

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/PropertyList.h"

#include "support/TemporaryDirectory.h"

#include <QFile>
#include <QFileInfo>
#include <QVariantList>
#include <QVariantMap>

#include <gtest/gtest.h>

namespace corvane {
namespace {

using test::TemporaryDirectory;

// A file that cannot be opened gives the same empty bytes as an empty file. Tests that care
// whether the file exists ask QFileInfo instead.
QByteArray printCacheFileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The dictionary the file holds, or an invalid value when it holds none.
QVariant printCacheFileContents(const QString& path)
{
    return parsePropertyList(printCacheFileBytes(path)).value_or(QVariant());
}

TEST(FeaturePrintKeyTest, SecondsAreTheShortestDecimalWithAPoint)
{
    // No date and the epoch itself share the key ending in 0.0. Nanoseconds count forward from the
    // second, so -86400 s and 250,000,000 ns make -86399.75. Around 1.7 billion, neighbouring
    // doubles lie about 0.00000024 apart, so .123456789 cannot be kept in full and .1234567 is the
    // shortest text that still names the same double.
    const struct {
        std::optional<FileTimestamp> date;
        const char* key;
    } cases[] = {
        {std::nullopt, "ABC/L0/001|0.0"},
        {FileTimestamp{1'700'000'000, 0}, "ABC/L0/001|1700000000.0"},
        {FileTimestamp{1'700'000'000, 500'000'000}, "ABC/L0/001|1700000000.5"},
        {FileTimestamp{1'700'000'000, 123'456'789}, "ABC/L0/001|1700000000.1234567"},
        {FileTimestamp{0, 0}, "ABC/L0/001|0.0"},
        {FileTimestamp{-86'400, 250'000'000}, "ABC/L0/001|-86399.75"},
    };
    for (const auto& example : cases)
        EXPECT_EQ(featurePrintKey(QStringLiteral("ABC/L0/001"), example.date), QString::fromUtf8(example.key));
}

TEST(FeaturePrintCacheTest, TheDefaultFileLiesInTheAppsCachesFolder)
{
    const AppPaths paths(AppPaths::Locations{
        .home = "/home/u", .genericData = "/home/u/.local/share", .genericCache = "/home/u/.cache"});
    EXPECT_EQ(FeaturePrintCache::defaultURL(paths),
              QStringLiteral("/home/u/.cache/app.corvane.Corvane/SimilarPhotos/feature-prints.plist"));
    // Without a caches location there is no default file at all; the home folder is not used in
    // its place.
    const AppPaths withoutCaches(AppPaths::Locations{.home = "/home/u", .genericData = "/home/u/.local/share"});
    EXPECT_EQ(FeaturePrintCache::defaultURL(withoutCaches), std::nullopt);
}

TEST(FeaturePrintCacheTest, PrintsSurviveASaveAsABinaryDictionaryOfData)
{
    TemporaryDirectory folder;
    // None of these folders exists yet, so save() has to create the whole chain before it can
    // write.
    const QString path =
        folder.filePath(QStringLiteral("caches/app.corvane.Corvane/SimilarPhotos/feature-prints.plist"));
    FeaturePrintCache cache(path);
    cache.load();
    EXPECT_FALSE(cache.print("A|0.0"));
    cache.store("first", "A|0.0");
    // A second store under the same key replaces the first print.
    cache.store("second", "A|0.0");
    // The length is given because the first byte is zero; taken as a C string the print would end
    // before it began.
    cache.store(QByteArray("\x00\xff", 2), "B|1.5");
    EXPECT_EQ(cache.print("A|0.0"), QByteArray("second"));
    cache.save();

    // Every binary property list starts with these eight bytes, so this tells the binary form from
    // the XML one, which would parse to the same dictionary.
    EXPECT_TRUE(printCacheFileBytes(path).startsWith("bplist00"));
    EXPECT_EQ(printCacheFileContents(path),
              QVariant(QVariantMap{{"A|0.0", QByteArray("second")}, {"B|1.5", QByteArray("\x00\xff", 2)}}));

    FeaturePrintCache reread(path);
    EXPECT_FALSE(reread.print("A|0.0")) << "nothing before load";
    reread.load();
    EXPECT_EQ(reread.print("A|0.0"), QByteArray("second"));
    EXPECT_EQ(reread.print("B|1.5"), QByteArray("\x00\xff", 2));
}

TEST(FeaturePrintCacheTest, AFileOfAnotherShapeCountsAsEmptyAndIsReplacedAtTheNextSave)
{
    const struct {
        const char* name;
        QByteArray contents;
    } cases[] = {
        {"not a property list", "feature prints"},
        {"an empty file", ""},
        {"an array root", binaryPropertyList(QVariantList{QByteArray("x")})},
        {"a value that is not data",
         binaryPropertyList(QVariantMap{{"A|0.0", QByteArray("print")}, {"B|0.0", QStringLiteral("text")}})},
        {"a nested dictionary", binaryPropertyList(QVariantMap{{"A|0.0", QVariantMap{{"x", QByteArray("y")}}}})},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        TemporaryDirectory folder;
        const QString path = folder.writeFile(QStringLiteral("SimilarPhotos/feature-prints.plist"), example.contents);
        FeaturePrintCache cache(path);
        cache.load();
        EXPECT_FALSE(cache.print("A|0.0"));
        cache.save();
        // Loading an unusable file does not count as a change, so the file keeps its bytes until a
        // print is stored.
        EXPECT_EQ(printCacheFileBytes(path), example.contents) << "a save with nothing new writes nothing";
        cache.store("new", "C|0.0");
        cache.save();
        // The old contents are replaced, not merged: only the new key is left.
        EXPECT_EQ(printCacheFileContents(path), QVariant(QVariantMap{{"C|0.0", QByteArray("new")}}));
    }
}

TEST(FeaturePrintCacheTest, TheFileIsReadOnceEvenWhenThatReadFailed)
{
    TemporaryDirectory folder;
    const QString path = folder.filePath(QStringLiteral("feature-prints.plist"));
    FeaturePrintCache cache(path);
    // Finding no file uses up the one read, so the file written next is not seen by this cache.
    cache.load(); // nothing there yet
    folder.writeFile(QStringLiteral("feature-prints.plist"),
                     binaryPropertyList(QVariantMap{{"A|0.0", QByteArray("x")}}));
    cache.load();
    EXPECT_FALSE(cache.print("A|0.0"));

    FeaturePrintCache loaded(path);
    loaded.load();
    loaded.store("y", "B|0.0");
    loaded.load(); // would drop the stored print if it read again
    EXPECT_EQ(loaded.print("A|0.0"), QByteArray("x"));
    EXPECT_EQ(loaded.print("B|0.0"), QByteArray("y"));
}

TEST(FeaturePrintCacheTest, AFailedWriteIsNotTriedAgainUntilAnotherStore)
{
    TemporaryDirectory folder;
    // A file where the folder should be: the write cannot make it.
    folder.writeFile(QStringLiteral("SimilarPhotos"), "in the way");
    const QString path = folder.filePath(QStringLiteral("SimilarPhotos/feature-prints.plist"));
    FeaturePrintCache cache(path);
    cache.load();
    cache.store("x", "A|0.0");
    cache.save();
    EXPECT_FALSE(QFileInfo::exists(path));

    QFile::remove(folder.filePath(QStringLiteral("SimilarPhotos")));
    // The way is clear now and a write would succeed, so a file appearing here would mean that
    // save() had tried the old print again.
    cache.save();
    EXPECT_FALSE(QFileInfo::exists(path)) << "the failed save left the cache clean";
    cache.store("y", "B|0.0");
    cache.save();
    // The print from the failed save was still in memory, and the next store makes save() write
    // both.
    EXPECT_EQ(printCacheFileContents(path),
              QVariant(QVariantMap{{"A|0.0", QByteArray("x")}, {"B|0.0", QByteArray("y")}}));
}

TEST(FeaturePrintCacheTest, WithoutAPathTheCacheStaysInMemory)
{
    // With no path, load() and save() have no file to work on, yet stored prints can still be read
    // back.
    FeaturePrintCache cache(std::nullopt);
    cache.load();
    cache.store("x", "A|0.0");
    cache.save();
    EXPECT_EQ(cache.print("A|0.0"), QByteArray("x"));
}

} // namespace
} // namespace corvane
