/*
 * Holds the directory readers to one contract: which entries a folder gives, with which kinds,
 * sizes and identities, and which error a refused folder raises. The parameterised tests run for
 * three readers on real temporary folders; separate tests cover what sets the native, foundation
 * and kind readers apart. The fallback logic is tested with scripted readers whose calls are
 * counted, which shows when the second reader is asked. The last tests cover how much of a file's
 * allocation is its own, with a fake query driven by variables that are set before each case.
 */
#include "disk/ExclusiveAllocatedSize.h"
#include "disk/FallbackDirectoryReader.h"
#include "disk/FoundationDirectoryReader.h"
#include "disk/NativeBulkDirectoryReader.h"
#include "disk/NativeKindDirectoryReader.h"
#include "disk/VevirOduzDirectoryReaderError.h"

#include "platform/fs/ForkedChild.h"
#include "support/TemporaryDirectory.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <map>
#include <ostream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {
namespace {

using test::TemporaryDirectory;

// The readers take paths as bytes, since a file name need not be valid text.
QByteArray bytesOf(const QString& path)
{
    return QFile::encodeName(path);
}

// Readers promise no order, so tests look entries up by name. If a name came twice, emplace would
// keep the first entry.
std::map<QByteArray, VevirOduzDirectoryEntry> byName(const std::vector<VevirOduzDirectoryEntry>& entries)
{
    std::map<QByteArray, VevirOduzDirectoryEntry> result;
    for (const VevirOduzDirectoryEntry& entry : entries)
        result.emplace(entry.name.toByteArray(), entry);
    return result;
}

// Holds a factory and not a reader, so each test gets a fresh one. The name shows up in test names
// and failure messages.
struct ReaderKind {
    const char* name;
    std::function<std::shared_ptr<const VevirOduzDirectoryReading>()> make;
};

// Found by GoogleTest through the parameter's namespace; without it a failure would print the raw
// bytes of the struct.
void PrintTo(const ReaderKind& kind, std::ostream* stream)
{
    *stream << kind.name;
}

// The members are initialised in this order, and root needs directory to exist already.
class EveryReaderTest : public ::testing::TestWithParam<ReaderKind> {
protected:
    std::shared_ptr<const VevirOduzDirectoryReading> reader = GetParam().make();
    TemporaryDirectory directory;
    QByteArray root = bytesOf(directory.path());
};

TEST_P(EveryReaderTest, EmptyDirectoryYieldsNothing)
{
    // Also shows that "." and ".." are left out, since the system lists them in an empty folder as
    // well.
    EXPECT_TRUE(reader->entries(root).empty());
}

TEST_P(EveryReaderTest, ReportsKindsSizesAndHardLinksWithNativeIdentity)
{
    directory.writeFile(QStringLiteral("data"), QByteArray(5000, 'x'));
    directory.writeFile(QStringLiteral("empty"));
    directory.makeDirectory(QStringLiteral("folder"));
    // A hard link: data and twin are one file under two names, so both must show link count 2 and
    // the same file identifier.
    ASSERT_EQ(link((root + "/data").constData(), (root + "/twin").constData()), 0);
    ASSERT_EQ(symlink("folder", (root + "/link").constData()), 0);
    struct stat dataInfo {};
    // How much 5000 bytes occupy depends on the file system, so the expected allocation is taken
    // from the system and not written down.
    ASSERT_EQ(lstat((root + "/data").constData(), &dataInfo), 0);

    const auto entries = byName(reader->entries(root));
    ASSERT_EQ(entries.size(), 5u);

    struct Case {
        const char* name;
        VevirOduzEntryType type;
        quint32 linkCount;
        qint64 logicalSize;
        qint64 allocatedSize;
    };
    // st_blocks counts units of 512 bytes whatever the block size of the file system. With blocks
    // of 4096 bytes, 5000 bytes take two of them: 16 units, or 8192 bytes.
    const qint64 dataAllocated = qint64(dataInfo.st_blocks) * 512;
    // Folders and links are expected with link count 1 and both sizes 0, whatever the file system
    // keeps for them, so adding up entries counts file contents alone.
    for (const Case& testCase :
         {Case{"data", VevirOduzEntryType::file, 2, 5000, dataAllocated},
          Case{"twin", VevirOduzEntryType::file, 2, 5000, dataAllocated},
          Case{"empty", VevirOduzEntryType::file, 1, 0, 0}, Case{"folder", VevirOduzEntryType::directory, 1, 0, 0},
          Case{"link", VevirOduzEntryType::symbolicLink, 1, 0, 0}}) {
        SCOPED_TRACE(testCase.name);
        const VevirOduzDirectoryEntry& entry = entries.at(testCase.name);
        EXPECT_EQ(entry.type, testCase.type);
        EXPECT_EQ(entry.linkCount, testCase.linkCount);
        EXPECT_EQ(entry.logicalSize, testCase.logicalSize);
        EXPECT_EQ(entry.allocatedSize, testCase.allocatedSize);
        EXPECT_TRUE(entry.hasNativeIdentity);
        // All five lie in one folder on one volume, so the device of a single file serves for each
        // of them.
        EXPECT_EQ(entry.deviceIdentifier, quint64(dataInfo.st_dev));
        EXPECT_FALSE(entry.isMountPoint);
        EXPECT_EQ(entry.errorCode, 0);
    }
    EXPECT_EQ(entries.at("data").fileIdentifier, quint64(dataInfo.st_ino));
    EXPECT_EQ(entries.at("twin").fileIdentifier, quint64(dataInfo.st_ino));
}

TEST_P(EveryReaderTest, KeepsNameBytesAndShowsThemWithReplacementCharacters)
{
    // The first two escaped bytes are an e with an acute accent in UTF-8; the last byte cannot
    // occur in UTF-8 at all. The bytes must survive as they are, while the text form shows U+FFFD
    // for the last one.
    const QByteArray name("caf\xc3\xa9-\xff");
    // Created through the system call, because a QString path could not carry the invalid byte.
    const int descriptor = open((root + "/" + name).constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
    ASSERT_GE(descriptor, 0);
    close(descriptor);

    const auto entries = reader->entries(root);
    // Must stop the test when the count is wrong, since the next lines index the first entry.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name.toByteArray(), name);
    EXPECT_EQ(entries[0].name.toString(), QStringLiteral(u"caf\u00e9-\ufffd"));
    unlink((root + "/" + name).constData()); // the temporary folder cannot remove what it cannot name
}

TEST_P(EveryReaderTest, FailsWithTheErrnoOfTheRefusedOpen)
{
    directory.writeFile(QStringLiteral("file"));
    directory.makeDirectory(QStringLiteral("folder"));
    // Leads to a real folder and must be refused all the same: following it would let a listing
    // leave the tree it was asked for.
    ASSERT_EQ(symlink("folder", (root + "/link").constData()), 0);

    struct Case {
        QByteArray path;
        qint32 code;
    };
    for (const Case& testCase :
         {Case{root + "/link", ENOTDIR}, Case{root + "/file", ENOTDIR}, Case{root + "/missing", ENOENT}}) {
        SCOPED_TRACE(testCase.path.constData());
        try {
            reader->entries(testCase.path);
            // Reached just when nothing was thrown, which would otherwise pass unnoticed.
            ADD_FAILURE() << "listed what is not a directory";
        } catch (const VevirOduzDirectoryReaderError& error) {
            // Equality covers the path as well as the code, so the error must name the path
            // exactly as it was given.
            EXPECT_EQ(error, VevirOduzDirectoryReaderError(testCase.path, testCase.code));
        }
    }
}

// Visiting reuses memory from one folder to the next, also while another folder is
// listed from inside a visit; every visit must still hand over the folder's own entries.
TEST_P(EveryReaderTest, VisitingHandsOverWhatTheListHolds)
{
    // Many long names make this listing far bigger than the small one, and each file's size equals
    // its index, so entries mixed up between folders would not compare equal.
    for (int index = 0; index < 300; ++index)
        directory.writeFile(QStringLiteral("large/a-rather-long-file-name-%1").arg(index), QByteArray(index, 'x'));
    directory.writeFile(QStringLiteral("small/one"), "1");
    directory.makeDirectory(QStringLiteral("small/folder"));
    ASSERT_EQ(symlink("one", (root + "/small/link").constData()), 0);

    // Collects copies of what is handed over. during runs once, at the first entry, while the rest
    // of the folder is still to come.
    const auto visited = [&](const QByteArray& path, const std::function<void()>& during = {}) {
        std::vector<VevirOduzDirectoryEntry> entries;
        reader->visitEntries(path, [&](const VevirOduzDirectoryEntry& entry) {
            entries.push_back(entry);
            if (during && entries.size() == 1)
                during();
        });
        return entries;
    };
    // Listed before any visit, as the measure for the comparisons below. These include the order,
    // as the folders do not change in between.
    const std::vector<VevirOduzDirectoryEntry> large = reader->entries(root + "/large");
    const std::vector<VevirOduzDirectoryEntry> small = reader->entries(root + "/small");
    EXPECT_EQ(visited(root + "/large"), large);
    EXPECT_EQ(visited(root + "/small"), small);
    std::vector<VevirOduzDirectoryEntry> inner;
    // Nests the small folder inside the large one and then, two lines on, the large inside the
    // small. The inner visit must not overwrite what the outer one has yet to hand over.
    EXPECT_EQ(visited(root + "/large", [&] { inner = visited(root + "/small"); }), large);
    EXPECT_EQ(inner, small);
    EXPECT_EQ(visited(root + "/small", [&] { inner = visited(root + "/large"); }), small);
    EXPECT_EQ(inner, large);

    int calls = 0;
    try {
        // A folder that cannot be opened must fail before the visitor is called, as the count of 0
        // confirms.
        reader->visitEntries(root + "/missing", [&](const VevirOduzDirectoryEntry&) { ++calls; });
        ADD_FAILURE() << "visited a folder that is not there";
    } catch (const VevirOduzDirectoryReaderError& error) {
        EXPECT_EQ(error, VevirOduzDirectoryReaderError(root + "/missing", ENOENT));
    }
    EXPECT_EQ(calls, 0);
}

// A reader added to this list gets the whole suite. The last argument turns the name into the
// test's suffix, so names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Readers, EveryReaderTest,
    ::testing::Values(ReaderKind{"Native", [] { return std::make_shared<NativeBulkDirectoryReader>(); }},
                      ReaderKind{"Foundation", [] { return std::make_shared<FoundationDirectoryReader>(); }},
                      ReaderKind{"Standard", [] { return makeStandardDirectoryReader(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The quick reader gives every entry the native reader gives, of the same kind; folders as the
// native reader gives them, the rest with nothing that only examining a file tells.
TEST(DirectoryReadersTest, KindReaderGivesTheNativeKindsAndFoldersWhole)
{
    TemporaryDirectory directory;
    const QByteArray root = bytesOf(directory.path());
    directory.writeFile(QStringLiteral("Screenshot 2024-01-02 at 09.00.00.png"), QByteArray(5000, 'x'));
    directory.makeDirectory(QStringLiteral("album.png"));
    directory.makeDirectory(QStringLiteral("folder"));
    ASSERT_EQ(symlink("album.png", (root + "/link.png").constData()), 0);
    // A pipe is neither file, folder nor link, so it covers the remaining kind. It is examined and
    // not opened, as opening one for reading could block.
    ASSERT_EQ(mkfifo((root + "/pipe").constData(), 0644), 0);

    const auto native = byName(NativeBulkDirectoryReader().entries(root));
    const auto quick = byName(NativeKindDirectoryReader().entries(root));
    // Equal sizes together with the lookup by name below mean that both readers found the same
    // names. The 5 then rules out that both missed the same one.
    ASSERT_EQ(quick.size(), native.size());
    ASSERT_EQ(quick.size(), 5u);
    for (const auto& [name, entry] : quick) {
        SCOPED_TRACE(name.constData());
        const VevirOduzDirectoryEntry& examined = native.at(name);
        EXPECT_EQ(entry.type, examined.type);
        EXPECT_EQ(entry.errorCode, 0);
        if (entry.type == VevirOduzEntryType::directory) {
            // Folders must match in each field, because a walk decides from them whether to go in,
            // for instance by their mount point flag.
            EXPECT_EQ(entry, examined);
            continue;
        }
        // The file identifier agrees with the native one although the entry claims no native
        // identity: the device is missing, and an identifier alone does not tell files on
        // different volumes apart.
        EXPECT_EQ(entry.fileIdentifier, examined.fileIdentifier);
        EXPECT_FALSE(entry.hasNativeIdentity);
        EXPECT_EQ(entry.deviceIdentifier, 0u);
        EXPECT_EQ(entry.logicalSize, 0);
        EXPECT_EQ(entry.modificationDate, std::nullopt);
    }

    // The link points to a folder that exists, so ENOTDIR shows that it was not followed.
    for (const QByteArray& refused : {root + "/link.png", root + "/missing"}) {
        SCOPED_TRACE(refused.constData());
        try {
            makeKindDirectoryReader()->entries(refused);
            ADD_FAILURE() << "listed what is not a directory";
        } catch (const VevirOduzDirectoryReaderError& error) {
            // The missing path must give ENOENT, the link ENOTDIR.
            EXPECT_EQ(error, VevirOduzDirectoryReaderError(refused, refused.endsWith("missing") ? ENOENT : ENOTDIR));
        }
    }
}

TEST(DirectoryReadersTest, OnlyTheNativeReaderKeepsBirthAccessTimesAndTreatsEpochAsUnknown)
{
    TemporaryDirectory directory;
    const QByteArray root = bytesOf(directory.path());
    directory.writeFile(QStringLiteral("old"));
    directory.writeFile(QStringLiteral("dated"));
    // utimensat takes the access time first and the modification time second. For "dated" the two
    // differ, so a reader that swapped them would be caught.
    const timespec epoch[2] = {{0, 0}, {0, 0}};
    const timespec dated[2] = {{1'600'000'000, 0}, {1'700'000'000, 250'000'000}};
    ASSERT_EQ(utimensat(AT_FDCWD, (root + "/old").constData(), epoch, 0), 0);
    ASSERT_EQ(utimensat(AT_FDCWD, (root + "/dated").constData(), dated, 0), 0);

    const auto native = byName(NativeBulkDirectoryReader().entries(root));
    // The native reader takes a time of exactly 0 as not known and gives no date.
    EXPECT_FALSE(native.at("old").modificationDate.has_value());
    EXPECT_FALSE(native.at("old").accessDate.has_value());
    EXPECT_EQ(native.at("dated").modificationDate, (FileTimestamp{1'700'000'000, 250'000'000}));
    // Listing a folder does not read the files in it, so the access time set above is still in
    // place.
    EXPECT_EQ(native.at("dated").accessDate, (FileTimestamp{1'600'000'000, 0}));

    const auto slow = byName(FoundationDirectoryReader().entries(root));
    // The foundation reader hands the same 0 on as a real date, so the two readers differ for this
    // file.
    EXPECT_EQ(slow.at("old").modificationDate, (FileTimestamp{0, 0}));
    EXPECT_EQ(slow.at("dated").modificationDate, (FileTimestamp{1'700'000'000, 250'000'000}));
    // What this reader does not supply must be absent or 0 and not some made-up value.
    for (const auto& [name, entry] : slow) {
        SCOPED_TRACE(name.constData());
        EXPECT_FALSE(entry.creationDate.has_value());
        EXPECT_FALSE(entry.accessDate.has_value());
        EXPECT_EQ(entry.flags, 0u);
    }
}

TEST(DirectoryReadersTest, ErrorDescriptionNamesPathAndSystemText)
{
    struct Case {
        QByteArray path;
        qint32 code;
        QString text;
    };
    for (const Case& testCase : {
             Case{"/tmp/x", EACCES, QStringLiteral("/tmp/x could not be inspected: Permission denied")},
             Case{"/gone", ENOENT, QStringLiteral("/gone could not be inspected: No such file or directory")},
             Case{"/tmp/caf\xc3\xa9", EIO,
                  QStringLiteral(u"/tmp/caf\u00e9 could not be inspected: Input/output error")},
             Case{"/odd", 9999, QStringLiteral("/odd could not be inspected: Unknown error 9999")},
         }) {
        EXPECT_EQ(VevirOduzDirectoryReaderError(testCase.path, testCase.code).description(), testCase.text);
    }
}

// A reader whose every answer is scripted; counts how often it was asked.
class ScriptedReader final : public VevirOduzDirectoryReading {
public:
    explicit ScriptedReader(std::function<std::vector<VevirOduzDirectoryEntry>(const QByteArray&)> answer)
        : answer_(std::move(answer))
    {
    }
    // Counts before it answers, so an answer that throws is counted too. The tests of visiting get
    // their entries and their count through this method as well.
    std::vector<VevirOduzDirectoryEntry> entries(const QByteArray& path) const override
    {
        ++calls;
        return answer_(path);
    }
    // Mutable because entries() is const in the interface.
    mutable int calls = 0;

private:
    std::function<std::vector<VevirOduzDirectoryEntry>(const QByteArray&)> answer_;
};

TEST(DirectoryReadersTest, FallbackIsAskedOnlyForErrorsOfBulkReading)
{
    struct Case {
        const char* description;
        // Run by the primary reader in place of an answer; it throws in each case of the table.
        std::function<void()> primaryThrows;
        bool fallbackAsked;
        qint32 passedOnCode = 0; // the reader error that comes through; 0 for the error of another kind
    };
    // Makes a function that throws the given code. The code is captured by value, since the
    // function outlives this call.
    auto readerError = [](qint32 code) { return [code] { throw VevirOduzDirectoryReaderError("/d", code); }; };
    // The first five codes say that this way of reading did not work, so another reader may do
    // better. The next five concern the path or the caller's rights and must come through
    // unchanged, as must an error of another type.
    const std::vector<Case> cases{
        {"EIO", readerError(EIO), true},
        {"EINVAL", readerError(EINVAL), true},
        {"ERANGE", readerError(ERANGE), true},
        {"ENOTSUP", readerError(ENOTSUP), true},
        {"ENOSYS", readerError(ENOSYS), true},
        {"EPERM", readerError(EPERM), false, EPERM},
        {"EACCES", readerError(EACCES), false, EACCES},
        {"ENOENT", readerError(ENOENT), false, ENOENT},
        {"ENOTDIR", readerError(ENOTDIR), false, ENOTDIR},
        {"ELOOP", readerError(ELOOP), false, ELOOP},
        {"an error of another kind", [] { throw std::runtime_error("other"); }, false},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.description);
        // The return type is spelled out because the empty braces below would not tell the
        // compiler which type is meant.
        auto primary = std::make_shared<ScriptedReader>([&](const QByteArray&) -> std::vector<VevirOduzDirectoryEntry> {
            testCase.primaryThrows();
            return {};
        });
        auto fallback = std::make_shared<ScriptedReader>([](const QByteArray&) {
            // Sets the name and leaves the other fields at their defaults; the name is enough to
            // tell which reader answered.
            return std::vector<VevirOduzDirectoryEntry>{VevirOduzDirectoryEntry{.name = "from-fallback"}};
        });
        const FallbackDirectoryReader reader(primary, fallback);
        if (testCase.fallbackAsked) {
            const auto entries = reader.entries("/d");
            ASSERT_EQ(entries.size(), 1u);
            EXPECT_EQ(entries[0].name, EntryName("from-fallback"));
        } else {
            // 0 marks the case whose error is not a reader error and so has no code to compare.
            if (testCase.passedOnCode != 0) {
                try {
                    reader.entries("/d");
                    ADD_FAILURE() << "nothing was thrown";
                } catch (const VevirOduzDirectoryReaderError& error) {
                    EXPECT_EQ(error, VevirOduzDirectoryReaderError("/d", testCase.passedOnCode));
                }
            } else {
                EXPECT_THROW(reader.entries("/d"), std::runtime_error);
            }
        }
        // Checked for both outcomes: a fallback asked needlessly would go unnoticed if just the
        // entries or the error were compared.
        EXPECT_EQ(fallback->calls, testCase.fallbackAsked ? 1 : 0);
    }
}

TEST(DirectoryReadersTest, FallbackPassesOnThePrimaryAnswerAndTheFallbackError)
{
    auto primaryAnswers = std::make_shared<ScriptedReader>(
        [](const QByteArray&) { return std::vector<VevirOduzDirectoryEntry>{VevirOduzDirectoryEntry{.name = "a"}}; });
    auto primaryFails = std::make_shared<ScriptedReader>([](const QByteArray&) -> std::vector<VevirOduzDirectoryEntry> {
        throw VevirOduzDirectoryReaderError("/d", EIO);
    });
    // Uses another code than the failing primary, so the check below can tell whose error came
    // through: EACCES is the fallback's, EIO would be the primary's.
    auto fallbackFails =
        std::make_shared<ScriptedReader>([](const QByteArray&) -> std::vector<VevirOduzDirectoryEntry> {
            throw VevirOduzDirectoryReaderError("/d", EACCES);
        });

    // This fallback throws when asked, so getting an entry already shows that it was left alone.
    EXPECT_EQ(FallbackDirectoryReader(primaryAnswers, fallbackFails).entries("/d").size(), 1u);
    EXPECT_EQ(fallbackFails->calls, 0);
    try {
        FallbackDirectoryReader(primaryFails, fallbackFails).entries("/d");
        ADD_FAILURE() << "the fallback's error was swallowed";
    } catch (const VevirOduzDirectoryReaderError& error) {
        EXPECT_EQ(error.code(), EACCES);
    }
}

TEST(DirectoryReadersTest, FallbackVisitRetriesOnlyAListingThatFailedBeforeItsFirstEntry)
{
    // Fails before any entry is handed over. Starting again with the other reader then repeats
    // nothing for the visitor.
    auto primaryFails = std::make_shared<ScriptedReader>([](const QByteArray&) -> std::vector<VevirOduzDirectoryEntry> {
        throw VevirOduzDirectoryReaderError("/d", EIO);
    });
    auto primaryAnswers = std::make_shared<ScriptedReader>([](const QByteArray&) {
        return std::vector<VevirOduzDirectoryEntry>{VevirOduzDirectoryEntry{.name = "a"},
                                                    VevirOduzDirectoryEntry{.name = "b"}};
    });
    auto fallback = std::make_shared<ScriptedReader>([](const QByteArray&) {
        return std::vector<VevirOduzDirectoryEntry>{VevirOduzDirectoryEntry{.name = "from-fallback"}};
    });

    std::vector<QByteArray> names;
    const auto collect = [&](const VevirOduzDirectoryEntry& entry) { names.push_back(entry.name.toByteArray()); };
    // EIO is one of the codes that lead to the fallback, and the visitor sees its single entry.
    FallbackDirectoryReader(primaryFails, fallback).visitEntries("/d", collect);
    EXPECT_EQ(names, std::vector<QByteArray>{"from-fallback"});
    EXPECT_EQ(fallback->calls, 1);

    // An error the visitor raises mid-listing is its own, not the listing's: passed on,
    // and nothing is handed over a second time.
    names.clear();
    // Raises the very code that would lead to the fallback if the listing had failed with it.
    // Where the error came from must decide, not its number.
    const auto refuseSecond = [&](const VevirOduzDirectoryEntry& entry) {
        collect(entry);
        if (names.size() == 2)
            throw VevirOduzDirectoryReaderError("/d/b", EIO);
    };
    EXPECT_THROW(FallbackDirectoryReader(primaryAnswers, fallback).visitEntries("/d", refuseSecond),
                 VevirOduzDirectoryReaderError);
    // Both primary entries arrived once. A retry at this point would have added "from-fallback",
    // and a and b would have been followed by a second listing.
    EXPECT_EQ(names, (std::vector<QByteArray>{"a", "b"}));
    // Still the one call from the first half of the test.
    EXPECT_EQ(fallback->calls, 1);
}

TEST(DirectoryReadersTest, UnreadableFolderFailsWithPermissionErrorAndIsNotRetried)
{
    TemporaryDirectory directory;
    const QByteArray root = bytesOf(directory.path());
    directory.writeFile(QStringLiteral("locked/secret"));
    ASSERT_EQ(chmod(root.constData(), 0755), 0); // the child must reach the folder
    // Leaves the folder to its owner alone, so the other user in the child is refused with EACCES.
    ASSERT_EQ(chmod((root + "/locked").constData(), 0700), 0);

    // Permission bits do not stop root, hence the child with fewer rights. What happens there
    // stays in the child's memory, so the result comes back as text, the call count included.
    const test::ChildOutcome outcome = test::runInChild([&] {
        test::dropToNobody();
        // Would answer with an empty listing if it were asked, and the child would then report
        // "listed".
        auto fallback =
            std::make_shared<ScriptedReader>([](const QByteArray&) { return std::vector<VevirOduzDirectoryEntry>{}; });
        const FallbackDirectoryReader reader(std::make_shared<NativeBulkDirectoryReader>(), fallback);
        try {
            reader.entries(root + "/locked");
            return std::string("listed");
        } catch (const VevirOduzDirectoryReaderError& error) {
            return error.description().toStdString() + " fallback=" + std::to_string(fallback->calls);
        }
    });
    // The helper may report that it could not run the child this way; the test is then skipped and
    // not failed.
    if (outcome.skipped)
        GTEST_SKIP() << outcome.text;
    ASSERT_FALSE(outcome.failed) << outcome.text;
    EXPECT_EQ(outcome.text, (root + "/locked could not be inspected: Permission denied fallback=0").toStdString());
}

// The fake query is a plain function with nothing captured, so what it should answer and how often
// it was called live here. The test sets all three before each case, and none may carry over.
int fakeQueryResult = 0;
std::int64_t fakeQuerySize = 0;
int fakeQueryCalls = 0;

// Answers like a system query: 0 with the size filled in, or -1 with the error number, in which
// case the size is left untouched.
int fakeCloneQuery(const char*, std::int64_t* size, std::int32_t* error)
{
    ++fakeQueryCalls;
    if (fakeQueryResult != 0) {
        *error = fakeQueryResult;
        return -1;
    }
    *size = fakeQuerySize;
    *error = 0;
    return 0;
}

TEST(DirectoryReadersTest, ExclusiveAllocatedSizeAllowsForClones)
{
    // privateSize is what the query would report. It is set even in cases that must not ask, so
    // that using it by mistake would change the result.
    struct Case {
        const char* description;
        VevirOduzEntryType kind;
        bool mayShareBlocks;
        int queryError;
        std::int64_t privateSize;
        qint64 expected;
        bool queried;
    };
    const qint64 allocated = 1'048'576;
    // With 1,048,576 bytes allocated, a private size of 4096 gives 4096, while 2,097,152 is cut
    // back to the allocation. When the query fails or nothing is shared, the full allocation
    // stands. Links and other kinds give 0 without a query.
    const std::vector<Case> cases{
        {"a clone with one private block", VevirOduzEntryType::file, true, 0, 4096, 4096, true},
        {"private size above the allocation is capped", VevirOduzEntryType::file, true, 0, 2 * allocated, allocated,
         true},
        {"a file that cannot be queried", VevirOduzEntryType::file, true, ENOTSUP, 0, allocated, true},
        {"a file that shares nothing is not queried", VevirOduzEntryType::file, false, 0, 4096, allocated, false},
        {"a folder that may share", VevirOduzEntryType::directory, true, 0, 8192, 8192, true},
        {"a symbolic link frees nothing", VevirOduzEntryType::symbolicLink, true, 0, 4096, 0, false},
        {"another kind frees nothing", VevirOduzEntryType::other, false, 0, 4096, 0, false},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.description);
        fakeQueryResult = testCase.queryError;
        fakeQuerySize = testCase.privateSize;
        fakeQueryCalls = 0;
        EXPECT_EQ(exclusiveAllocatedSize("/x", allocated, testCase.mayShareBlocks, testCase.kind, fakeCloneQuery),
                  testCase.expected);
        // A query costs a call per file, so the cases that can be settled without one must not
        // make it.
        EXPECT_EQ(fakeQueryCalls, testCase.queried ? 1 : 0);
    }
}

TEST(DirectoryReadersTest, ExclusiveAllocatedSizeKeepsTheAllocationWhereTheHostCannotTell)
{
    TemporaryDirectory directory;
    // The 10,000 bytes are written out, so the file has blocks of its own to count.
    const QString path = directory.writeFile(QStringLiteral("file"), QByteArray(10000, 'x'));
    struct stat info {};
    ASSERT_EQ(stat(QFile::encodeName(path).constData(), &info), 0);
    // With blocks of 4096 bytes the file takes three: 24 units of 512, or 12,288 bytes. No query
    // is passed below, so the function's default one asks the real file system.
    const qint64 allocated = qint64(info.st_blocks) * 512;
    // Either the file system cannot share (the allocation stands) or the file was never
    // cloned (all of it is its own): the answer is the allocation both ways.
    EXPECT_EQ(exclusiveAllocatedSize(QFile::encodeName(path), allocated, true, VevirOduzEntryType::file), allocated);
}

} // namespace
} // namespace corvane
