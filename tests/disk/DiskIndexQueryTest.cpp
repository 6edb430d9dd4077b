// Queries below a folder of a prepared index, and the exact file times worked back from it.

#include "disk/IndexedFileTimestamp.h"

#include "DiskIndexFixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {
namespace {

// Puts the slash before each component that follows existing text, so {"Music", "Live"} gives
// "Music/Live" and an empty list gives an empty string.
QByteArray joinedComponents(const std::vector<QByteArray>& components)
{
    QByteArray joined;
    for (const QByteArray& component : components)
        joined += (joined.isEmpty() ? "" : "/") + component;
    return joined;
}

// Works for file hits and folders alike, since both carry relativeComponents. Sorting by bytes
// frees the comparisons from the walk's order; expected lists must be written in that order too,
// with ".hidden" before "Music" and capitals before small letters.
template <typename Entry>
std::vector<QByteArray> sortedRelative(const std::vector<Entry>& entries)
{
    std::vector<QByteArray> relative;
    for (const Entry& entry : entries)
        relative.push_back(joinedComponents(entry.relativeComponents));
    std::sort(relative.begin(), relative.end());
    return relative;
}

// The index is a member of the derived struct, so it is destroyed before the clock and the
// temporary folders it was configured with.
struct QueryFixture : test::DiskIndexFixture {
    std::unique_ptr<DiskIndex> index;

    QueryFixture()
    {
        // Has to come before makeIndex(), which copies the threshold into the configuration. At
        // 1000 even the 10-byte small.txt is listed by itself where it takes up a 4096-byte block,
        // because allocated size counts as well as logical size.
        threshold = 1000;
        home.writeFile(QStringLiteral("top.bin"), QByteArray(2000, 'a'));
        home.writeFile(QStringLiteral("small.txt"), QByteArray(10, 'b'));
        home.writeFile(QStringLiteral("Music/song.mp3"), QByteArray(3000, 'c'));
        home.writeFile(QStringLiteral("Music/Live/encore.mp3"), QByteArray(4000, 'd'));
        home.writeFile(QStringLiteral("Skipped/inside.bin"), QByteArray(5000, 'e'));
        home.writeFile(QStringLiteral(".hidden/secret.bin"), QByteArray(6000, 'f'));
        // Watching is off, so the index keeps the tree as prepare() found it. The test that adds a
        // folder afterwards depends on that.
        index = makeIndex(false);
        index->prepare();
    }

    // Skips no folder and keeps each file and folder offered, so what comes back depends on the
    // path alone.
    DiskIndexEntries everything(const QByteArray& under) const
    {
        return index->indexedEntries(
            under, [](const DiskIndexFolder&) { return false; }, [](const DiskIndexFileHit&) { return true; },
            [](const DiskIndexFolder&) { return true; });
    }
};

TEST(DiskIndexQuery, WalksBelowAFolderUnderTheRulesGiven)
{
    QueryFixture fixture;
    // The three rules are, in order, which folders not to enter, which files to keep and which
    // folders to keep. The last does not steer the walk: "Live" is dropped from the folders, yet
    // encore.mp3 below it is still found. inside.bin, at 5000 bytes, would pass the size rule but
    // lies below "Skipped", while top.bin is reached and fails it at 2000.
    const DiskIndexEntries found = fixture.index->indexedEntries(
        fixture.root(), [](const DiskIndexFolder& folder) { return folder.name == "Skipped"; },
        [](const DiskIndexFileHit& hit) { return hit.file.logicalSize >= 3000; },
        [](const DiskIndexFolder& folder) { return folder.name != "Live"; });

    // A skipped folder is still kept, but nothing below it is reached.
    EXPECT_EQ(sortedRelative(found.files),
              (std::vector<QByteArray>{".hidden/secret.bin", "Music/Live/encore.mp3", "Music/song.mp3"}));
    EXPECT_EQ(sortedRelative(found.folders), (std::vector<QByteArray>{".hidden", "Music", "Skipped"}));
    for (const DiskIndexFileHit& hit : found.files) {
        EXPECT_EQ(hit.path, fixture.root() + "/" + joinedComponents(hit.relativeComponents));
        EXPECT_EQ(hit.file.name, hit.relativeComponents.back());
    }
    for (const DiskIndexFolder& folder : found.folders) {
        // Joining the root and the bare name is enough here because the three folders kept lie
        // directly in the root; "Live", the one deeper folder reached, was left out by the rule.
        EXPECT_EQ(folder.path, fixture.root() + "/" + folder.name);
        EXPECT_EQ(folder.isHidden, folder.name == ".hidden") << folder.name.constData();
    }
    // Depth first: what lies below a folder comes right after the folder's own files.
    const auto position = [&](const char* relative) {
        // Gives the index in the unsorted result, or the number of files when nothing matches. The
        // order of the folders in the root is left open, so the check compares two neighbours and
        // no absolute positions.
        return std::find_if(
                   found.files.begin(), found.files.end(),
                   [&](const DiskIndexFileHit& hit) { return joinedComponents(hit.relativeComponents) == relative; })
            - found.files.begin();
    };
    EXPECT_EQ(position("Music/Live/encore.mp3"), position("Music/song.mp3") + 1);
}

TEST(DiskIndexQuery, CarriesAFlagDownTheTreeToEveryRule)
{
    QueryFixture fixture;
    // Running with both start values shows which flags are inherited from the caller and which are
    // set on the way down: the entries under "Music" are true in both runs, the others follow
    // start.
    for (const bool start : {false, true}) {
        std::map<QByteArray, bool> fileFlags;
        std::map<QByteArray, bool> folderFlags;
        // This form of the query takes a start flag, and its folder rule returns the flag for what
        // lies below, or nullopt to stay out. With start false, "Music" turns the flag to true,
        // "Live" inherits it through parent, and encore.mp3 is offered with true.
        const DiskIndexEntries found = fixture.index->indexedEntries(
            fixture.root(), start,
            [](const DiskIndexFolder& folder, bool parent) -> std::optional<bool> {
                if (folder.name == "Skipped")
                    return std::nullopt;
                return parent || folder.name == "Music";
            },
            [&](const DiskIndexFileHit& hit, bool parent) {
                // Records the flag before deciding, so the map also holds files the rule then
                // turns down: top.bin and small.txt have one component each and are missing from
                // found.files.
                fileFlags[joinedComponents(hit.relativeComponents)] = parent;
                return hit.relativeComponents.size() > 1;
            },
            [&](const DiskIndexFolder& folder, bool parent) {
                // The flag passed here belongs to the folder's parent, not to the folder itself.
                // "Music" is therefore recorded with start, although its own rule returned true,
                // and "Music/Live" with true.
                folderFlags[joinedComponents(folder.relativeComponents)] = parent;
                return true;
            });

        // A folder left out is still offered to the folder rule, but nothing below it is reached.
        EXPECT_EQ(fileFlags,
                  (std::map<QByteArray, bool>{{".hidden/secret.bin", start},
                                              {"Music/Live/encore.mp3", true},
                                              {"Music/song.mp3", true},
                                              {"small.txt", start}, // counted by its blocks
                                              {"top.bin", start}}))
            << start;
        EXPECT_EQ(folderFlags,
                  (std::map<QByteArray, bool>{
                      {".hidden", start}, {"Music", start}, {"Music/Live", true}, {"Skipped", start}}))
            << start;
        EXPECT_EQ(sortedRelative(found.files),
                  (std::vector<QByteArray>{".hidden/secret.bin", "Music/Live/encore.mp3", "Music/song.mp3"}));
    }
}

TEST(DiskIndexQuery, AnswersForWhereAPathLeads)
{
    QueryFixture fixture;
    test::TemporaryDirectory outside;
    // The link lies outside the indexed root, so its path matches nothing in the tree as text; the
    // query must find out where it leads.
    const QByteArray linkToMusic = QFile::encodeName(outside.filePath(QStringLiteral("music-link")));
    ASSERT_EQ(::symlink(fixture.path("Music").constData(), linkToMusic.constData()), 0);
    // Made after prepare() with watching off, so the folder exists on disk but not in the index.
    fixture.home.makeDirectory(QStringLiteral("Later"));

    struct Case {
        const char* what;
        QByteArray under;
        std::vector<QByteArray> files;
        std::vector<QByteArray> folders;
    };
    // The first three cases expect empty results rather than an error. In the last two, components
    // are relative to the folder asked about, hence "Live/encore.mp3" and not
    // "Music/Live/encore.mp3".
    const Case cases[] = {
        {"a folder the index never saw", fixture.path("Later"), {}, {}},
        {"a folder outside the root", QFile::encodeName(outside.path()), {}, {}},
        {"a path that does not exist", fixture.path("Gone"), {}, {}},
        {"a link to an indexed folder", linkToMusic, {"Live/encore.mp3", "song.mp3"}, {"Live"}},
        {"the folder itself, with a trailing slash", fixture.path("Music/"), {"Live/encore.mp3", "song.mp3"}, {"Live"}},
    };
    for (const Case& c : cases) {
        const DiskIndexEntries found = fixture.everything(c.under);
        EXPECT_EQ(sortedRelative(found.files), c.files) << c.what;
        EXPECT_EQ(sortedRelative(found.folders), c.folders) << c.what;
        // Asking through the link must still give paths below the real folder, not below the link.
        // The cases without hits skip this loop.
        for (const DiskIndexFileHit& hit : found.files)
            EXPECT_TRUE(hit.path.startsWith(fixture.path("Music/"))) << c.what << ": " << hit.path.constData();
    }
}

TEST(DiskIndexQuery, AnIndexNotYetPreparedAnswersNothing)
{
    test::DiskIndexFixture fixture;
    fixture.threshold = 1000;
    fixture.home.writeFile(QStringLiteral("top.bin"), QByteArray(2000, 'a'));
    const std::unique_ptr<DiskIndex> index = fixture.makeIndex(false);
    // The file is above the threshold and the rules accept everything, so an empty answer can come
    // from nothing but the missing prepare() call.
    const DiskIndexEntries found = index->indexedEntries(
        fixture.root(), [](const DiskIndexFolder&) { return false; }, [](const DiskIndexFileHit&) { return true; },
        [](const DiskIndexFolder&) { return true; });
    EXPECT_TRUE(found.files.empty());
    EXPECT_TRUE(found.folders.empty());
}

TEST(IndexedFileTimestamp, SecondsSplitAtTheNearestNanosecond)
{
    // Nanoseconds count forward from the whole second below, also before 1970: -0.25 is second -1
    // plus 750,000,000. In the last case the fraction gives 999,999,999.6 nanoseconds, which
    // rounds to a full billion and has to carry into the seconds.
    const std::pair<double, FileTimestamp> cases[] = {
        {0.0, FileTimestamp{0, 0}},
        {1.5, FileTimestamp{1, 500'000'000}},
        {-0.25, FileTimestamp{-1, 750'000'000}},
        // Just below a whole second rounds up to it rather than to a billion nanoseconds.
        {0.9999999996, FileTimestamp{1, 0}},
    };
    for (const auto& [seconds, expected] : cases)
        EXPECT_EQ(fileTimestampFromSeconds(seconds), expected) << seconds;
}

TEST(IndexedFileTimestamp, TheFileGivesTheNanosecondsWhileItIsUnchanged)
{
    test::TemporaryDirectory folder;
    const QByteArray path = QFile::encodeName(folder.writeFile(QStringLiteral("clip.mov"), QByteArray(4000, 'x')));
    // A time whose nanoseconds a double of seconds since 1970 cannot hold.
    const FileTimestamp exact{1'765'432'100, 123'456'789};
    // utimensat takes the access time first and the modification time second; UTIME_OMIT leaves
    // the access time as it is.
    const timespec times[2] = {{0, UTIME_OMIT}, {exact.seconds, exact.nanoseconds}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.constData(), times, AT_SYMLINK_NOFOLLOW), 0);
    struct stat info {};
    ASSERT_EQ(::lstat(path.constData(), &info), 0);
    // Doubles of this size lie about 238 nanoseconds apart, so the round trip must lose digits. If
    // it did not, the exact time and the fallback would be equal and the cases below could not
    // tell them apart.
    ASSERT_NE(fileTimestampFromSeconds(exact.secondsSince1970()), exact);

    // Filled in by hand to match the file on disk in size, device, inode and time. Each copy below
    // changes one of these, so that a mismatch in that field alone must turn the exact answer
    // down.
    IndexedFile file;
    file.name = "clip.mov";
    file.logicalSize = 4000;
    file.modificationDate = exact.secondsSince1970();
    file.deviceIdentifier = info.st_dev;
    file.fileIdentifier = info.st_ino;

    IndexedFile other = file;
    other.fileIdentifier = info.st_ino + 1;
    IndexedFile resized = file;
    resized.logicalSize = 4001;
    IndexedFile older = file;
    // Ten seconds is far more than the rounding of a double can explain, so the time really
    // differs.
    older.modificationDate = exact.secondsSince1970() - 10;
    IndexedFile undated = file;
    undated.modificationDate.reset();

    struct Case {
        const char* what;
        const IndexedFile& file;
        QByteArray path;
        std::optional<FileTimestamp> expected;
    };
    // Where the file no longer fits the record, the answer is the recorded time converted from
    // seconds, not the time on disk. Without a recorded time there is no answer, even though the
    // file itself could still give one.
    const Case cases[] = {
        {"unchanged", file, path, exact},
        {"another file now at the path", other, path, fileTimestampFromSeconds(*other.modificationDate)},
        {"a different size", resized, path, fileTimestampFromSeconds(*resized.modificationDate)},
        {"a different time", older, path, fileTimestampFromSeconds(*older.modificationDate)},
        {"gone", file, path + ".gone", fileTimestampFromSeconds(*file.modificationDate)},
        {"no recorded time", undated, path, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(indexedModificationTimestamp(c.path, c.file), c.expected) << c.what;
}

} // namespace
} // namespace corvane
