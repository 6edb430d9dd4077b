/*
 * Tests whether an item picked on a space map is still what the map showed, by comparing the
 * returned reason with one fixed text. Folders are walked on a real temporary home and judged by
 * their newest date against the map date. A file is looked up in a listing of its parent and
 * compared with the size and date the item carries. The scripted reader is shared by the check and
 * its tree sizer, so a failure inserted there reaches both ways of reading. The last test needs no
 * disk, as it scripts the whole listing.
 */
#include "tools/veviroduz/SpaceMapChangeCheck.h"
#include "tools/veviroduz/VevirOduzItem.h"

#include "disk/FallbackDirectoryReader.h"
#include "support/HomeFixture.h"
#include "support/ScriptedDirectoryReader.h"
#include "support/TestConstants.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

namespace corvane {
namespace {

const QString changedText = QStringLiteral("changed since the map was made; rescan, or move it to the Trash");
// The 400,000,000 ns leave room to shift the date by 2 ms either way and keep the nanoseconds
// between 0 and 999,999,999.
constexpr FileTimestamp changeCheckShownDate{1'700'000'000, 400'000'000};

VevirOduzItem changeCheckItem(VevirOduzItemKind kind, qint64 logicalSize, std::optional<FileTimestamp> modified)
{
    VevirOduzItem item;
    item.kind = kind;
    item.logicalSize = logicalSize;
    item.allocatedSize = logicalSize;
    item.modificationDate = modified;
    return item;
}

class SpaceMapChangeCheckOnDisk : public ::testing::Test {
protected:
    // A folder with a file and a subfolder holding another file, every entry and the folder
    // itself dated `when`.
    QString datedFolder(const QString& relative, const QDateTime& when) const
    {
        // Both files are made before any date is set, because creating an entry moves the
        // modification date of the folder that holds it. The empty string in the list below stands
        // for the folder itself.
        home.addFile(relative + QStringLiteral("/a.txt"), QByteArray("aaa"));
        home.addFile(relative + QStringLiteral("/sub/b.txt"), QByteArray("bb"));
        for (const char* inner : {"/a.txt", "/sub/b.txt", "/sub", ""})
            home.setModificationTime(relative + QString::fromUtf8(inner), when);
        return home.path(relative);
    }

    // The item carries no date and an arbitrary size, yet an untouched folder still passes, so for
    // folders the answer rests on the walk and on mappedAt.
    std::optional<QString> folderReason(const QString& path, std::optional<QDateTime> mappedAt,
                                        std::stop_token stop = {}) const
    {
        // As the screens make it: the folder's URL ends in "/".
        return check.changeReason(QUrl::fromLocalFile(path + QLatin1Char('/')),
                                  changeCheckItem(VevirOduzItemKind::directory, 4096, std::nullopt), mappedAt, stop);
    }

    // The file as a fresh listing shows it, the way the screens list a folder.
    VevirOduzItem listedFileItem(const QString& path) const
    {
        // Splits at the last slash and compares names as encoded bytes, the form in which the
        // reader reports them. The listing comes from a standard reader, so failures inserted in
        // the scripted one do not disturb it.
        const QString parent = path.left(path.lastIndexOf(QLatin1Char('/')));
        const QByteArray name = QFile::encodeName(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1));
        for (const VevirOduzDirectoryEntry& entry : makeStandardDirectoryReader()->entries(QFile::encodeName(parent))) {
            if (entry.name.toByteArray() == name)
                return changeCheckItem(VevirOduzItemKind::file, entry.logicalSize, entry.modificationDate);
        }
        // Throwing ends the test here; a default item would let the later comparisons run against
        // a size and date that were never listed.
        throw std::runtime_error("not listed: " + path.toStdString());
    }

    test::HomeFixture home;
    const QDateTime mapDate = test::fixedNow;
    // Has to stay above check, since members are initialised in declaration order and check takes
    // this pointer. The test framework builds a new fixture for each test, so inserted failures do
    // not carry over.
    std::shared_ptr<test::ScriptedDirectoryReader> reader = std::make_shared<test::ScriptedDirectoryReader>();
    SpaceMapChangeCheck check{reader, NativeTreeSizer(reader)};
};

TEST_F(SpaceMapChangeCheckOnDisk, AFolderUntouchedSinceTheMapIsUnchanged)
{
    const QString folder = datedFolder(QStringLiteral("Projects/old"), mapDate.addSecs(-1));
    EXPECT_EQ(folderReason(folder, mapDate), std::nullopt);
}

TEST_F(SpaceMapChangeCheckOnDisk, AFolderChangedAtOrAfterTheMapDateOrWithoutOneIsChanged)
{
    const QString folder = datedFolder(QStringLiteral("Projects/old"), mapDate.addSecs(-1));
    // A missing map date and an invalid QDateTime count alike: without a usable date nothing
    // proves the folder unchanged, even though its content is old.
    EXPECT_EQ(folderReason(folder, std::nullopt), changedText);
    EXPECT_EQ(folderReason(folder, QDateTime()), changedText);

    // Newest content at the map date to the nanosecond.
    home.setModificationTime(QStringLiteral("Projects/old/sub/b.txt"), mapDate);
    EXPECT_EQ(folderReason(folder, mapDate), changedText);
    // The comparison is strict. Content dated exactly at the map date counts as changed, while a
    // map made 1 ms later accepts the same folder.
    EXPECT_EQ(folderReason(folder, mapDate.addMSecs(1)), std::nullopt);

    // Only the folder's own date is late: an entry was removed or renamed in it.
    const QString other = datedFolder(QStringLiteral("Projects/other"), mapDate.addSecs(-1));
    home.setModificationTime(QStringLiteral("Projects/other"), mapDate.addSecs(5));
    EXPECT_EQ(folderReason(other, mapDate), changedText);
}

TEST_F(SpaceMapChangeCheckOnDisk, AFolderReplacedByALinkToACopyOrGoneIsChanged)
{
    const QString folder = datedFolder(QStringLiteral("Projects/old"), mapDate.addSecs(-1));
    const QString copy = datedFolder(QStringLiteral("Projects/copy"), mapDate.addSecs(-1));
    // Shows that the copy passes by itself, so the refusal of the link below cannot come from old
    // or unreadable content in its target.
    ASSERT_EQ(folderReason(copy, mapDate), std::nullopt);

    // The name has to be free before the link can take its place. The gap in between is also the
    // case of a folder that is gone.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    EXPECT_EQ(folderReason(folder, mapDate), changedText);
    home.addSymlink(QStringLiteral("Projects/old"), copy);
    EXPECT_EQ(folderReason(folder, mapDate), changedText);
}

TEST_F(SpaceMapChangeCheckOnDisk, AFolderThatCannotBeWalkedWholeOrWhoseWalkIsStoppedIsChanged)
{
    const QString folder = datedFolder(QStringLiteral("Projects/old"), mapDate.addSecs(-1));
    // The stop is requested before the walk starts. The folder is old enough to pass, so a
    // cut-short walk must be reported as changed and not as a clean result.
    std::stop_source stop;
    stop.request_stop();
    EXPECT_EQ(folderReason(folder, mapDate, stop.get_token()), changedText);

    // The key is the encoded absolute path of the subfolder. The rest of the folder stays readable
    // and old, so one unreadable part is enough to refuse the whole.
    reader->failures.insert(QFile::encodeName(folder + QStringLiteral("/sub")), EACCES);
    EXPECT_EQ(folderReason(folder, mapDate), changedText);
}

TEST_F(SpaceMapChangeCheckOnDisk, AFileIsComparedWithHowItWasListedWhateverTheMapDate)
{
    const QString file = home.addFile(QStringLiteral("Projects/notes.txt"), QByteArray("0123456789"));
    // Taken before anything is altered; the later steps compare the file on disk with this
    // snapshot.
    const VevirOduzItem item = listedFileItem(file);
    const QUrl url = QUrl::fromLocalFile(file);
    EXPECT_EQ(check.changeReason(url, item, mapDate), std::nullopt);
    EXPECT_EQ(check.changeReason(url, item, std::nullopt), std::nullopt);

    // The failure is set on the parent, not on the file, because the file is looked up through its
    // parent's listing. It is cleared afterwards so that the next steps fail for their own
    // reasons.
    reader->failures.insert(QFile::encodeName(home.path(QStringLiteral("Projects"))), EACCES);
    EXPECT_EQ(check.changeReason(url, item, mapDate), changedText);
    reader->failures.clear();

    // A new size under the old date.
    const QDateTime listedDate = item.modificationDate->toDateTime();
    home.addFile(QStringLiteral("Projects/notes.txt"), QByteArray("0123456789a"));
    home.setModificationTime(QStringLiteral("Projects/notes.txt"), listedDate);
    // The control for the next line: an item listed now matches the rewritten file, which leaves
    // the size, 10 bytes against 11, as the reason the old item is refused.
    EXPECT_EQ(check.changeReason(url, listedFileItem(file), mapDate), std::nullopt) << "the fixture keeps its date";
    EXPECT_EQ(check.changeReason(url, item, mapDate), changedText);

    ASSERT_TRUE(QFile::remove(file));
    EXPECT_EQ(check.changeReason(url, item, mapDate), changedText);
    // The name exists again but belongs to a folder, which cannot stand in for the listed file.
    home.addDirectory(QStringLiteral("Projects/notes.txt"));
    EXPECT_EQ(check.changeReason(url, item, mapDate), changedText);
}

TEST(SpaceMapChangeCheck, AFileEntryMustBeAPlainFileReadCleanlyWithTheShownSizeAndDate)
{
    constexpr FileTimestamp shown = changeCheckShownDate;
    // Makes a change that shifts the listed date by the given nanoseconds, counted from the shown
    // date: 2,000,000 turns 400,000,000 into 402,000,000.
    const auto moved = [](qint32 nanoseconds) {
        return std::function<void(VevirOduzDirectoryEntry&)>([nanoseconds](VevirOduzDirectoryEntry& entry) {
            entry.modificationDate =
                FileTimestamp{changeCheckShownDate.seconds, changeCheckShownDate.nanoseconds + nanoseconds};
        });
    };
    // The change is applied to the listed entry, while itemDate is what the map item showed. An
    // empty change leaves the entry as it was.
    struct Case {
        const char* what;
        std::function<void(VevirOduzDirectoryEntry&)> change;
        std::optional<FileTimestamp> itemDate;
        bool changed;
    };
    // Dates may differ by up to and including 1 ms; 2 ms is too much in either direction. Two
    // missing dates agree, but a date on one side alone is a change. Names must match in letter
    // case too.
    const Case cases[] = {
        {"as shown", {}, shown, false},
        {"an error code", [](VevirOduzDirectoryEntry& entry) { entry.errorCode = EIO; }, shown, true},
        {"a link", [](VevirOduzDirectoryEntry& entry) { entry.type = VevirOduzEntryType::symbolicLink; }, shown, true},
        {"a folder", [](VevirOduzDirectoryEntry& entry) { entry.type = VevirOduzEntryType::directory; }, shown, true},
        {"another size", [](VevirOduzDirectoryEntry& entry) { entry.logicalSize = 11; }, shown, true},
        {"another name", [](VevirOduzDirectoryEntry& entry) { entry.name = EntryName("Notes.txt"); }, shown, true},
        {"0.0005 s later", moved(500'000), shown, false},
        {"0.001 s later", moved(1'000'000), shown, false},
        {"0.002 s later", moved(2'000'000), shown, true},
        {"0.002 s earlier", moved(-2'000'000), shown, true},
        {"no date on either side", [](VevirOduzDirectoryEntry& entry) { entry.modificationDate.reset(); }, std::nullopt,
         false},
        {"a date where none was shown", {}, std::nullopt, true},
        {"no date where one was shown", [](VevirOduzDirectoryEntry& entry) { entry.modificationDate.reset(); }, shown,
         true},
    };
    const QByteArray parent("/fixture/listing");
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        auto reader = std::make_shared<test::ScriptedDirectoryReader>();
        VevirOduzDirectoryEntry entry = test::listedFile("notes.txt", 1, 2, 10);
        entry.modificationDate = shown;
        if (row.change)
            row.change(entry);
        // Another entry comes first in the listing, so the check has to find the file by name and
        // cannot take the first entry.
        reader->listings.insert(parent, {test::listedFolder("other"), entry});
        const SpaceMapChangeCheck check(reader, NativeTreeSizer(reader));
        const VevirOduzItem item = changeCheckItem(VevirOduzItemKind::file, 10, row.itemDate);
        // No map date is given, which would refuse a folder at once; for a file the rows marked
        // unchanged must still pass.
        const std::optional<QString> reason =
            check.changeReason(QUrl::fromLocalFile(QString::fromUtf8(parent + "/notes.txt")), item, std::nullopt);
        EXPECT_EQ(reason, row.changed ? std::optional<QString>(changedText) : std::nullopt);
    }
}

} // namespace
} // namespace corvane
