// Every database the application keeps of its own, opened over every kind of damage at its
// name: the damaged entry is kept aside as it was, the store works on a new database, and the
// next opening uses that one without setting anything aside again.
#include "cleanup/recovery/SQLiteRecoveryVaultStore.h"
#include "cleanup/recovery/SQLiteRemovalJournal.h"
#include "platform/concurrency/BackgroundPool.h"
#include "platform/fs/FileIdentity.h"
#include "platform/sqlite/Database.h"
#include "platform/sqlite/DatabaseQueue.h"
#include "storage/FileInventoryStore.h"
#include "storage/FileInventoryStoreFactory.h"
#include "storage/LiveFileInventoryStore.h"
#include "storage/StorageStateStore.h"
#include "storage/fingerprints/ContentFingerprintCache.h"
#include "storage/fingerprints/ContentFingerprintCacheOpening.h"
#include "support/TemporaryDirectory.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <QUuid>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

using namespace corvane;

namespace {

// What the fingerprint cases store under "key" in the first opening and expect back in the next.
const QString digest = QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");

// Counts from a fixed base, so session times do not depend on the clock; at(1) is one second
// before at(2).
QDateTime at(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(1'700'000'000 + seconds, QTimeZone::utc());
}

// What an entry is, read without following it: a file's bytes, a link's target, a FIFO, a
// folder's names.
QString entryDescription(const QString& path)
{
    // lstat looks at the entry itself; with stat a link would be described as its target. A
    // failure for whatever reason reads as "nothing", not just a missing entry.
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return QStringLiteral("nothing");
    if (S_ISLNK(status.st_mode))
        return QStringLiteral("link to ") + QFile::symLinkTarget(path);
    // Answered before the open below, which would block on a FIFO until something opened it for
    // writing.
    if (S_ISFIFO(status.st_mode))
        return QStringLiteral("FIFO");
    // Names only; what the files inside hold is not part of the description.
    if (S_ISDIR(status.st_mode))
        return QStringLiteral("folder of ") + QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(u',');
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("unreadable");
    // The whole contents as hex, so two such descriptions are equal only when all bytes are.
    return QStringLiteral("file of ") + QString::fromLatin1(file.readAll().toHex());
}

// A real database of some size, its pages filled with rows.
void writeRealDatabase(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    DatabaseQueue queue(path);
    queue.write([](Database& database) {
        database.execute(QStringLiteral("CREATE TABLE filler (bytes BLOB)"));
        // 100 rows of 1,000 bytes make 100,000 bytes of content, so the cut at 20,000 bytes
        // further down loses most of it. The bytes are random and differ between runs, which is
        // why the test compares against a description read from disk.
        for (int row = 0; row < 100; ++row)
            database.execute(QStringLiteral("INSERT INTO filler VALUES (randomblob(1000))"));
    });
}

// Gives an empty array when the file cannot be opened. An ASSERT macro would not compile here,
// because it needs a function returning void.
QByteArray realDatabaseBytes(const QString& scratch)
{
    writeRealDatabase(scratch);
    QFile file(scratch);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed ASSERT leaves this function only and the caller goes on; openOverDamage() then stops if
// no entry at all was made. Parent folders are created first, so writing to path/inside also turns
// path itself into a folder. The local QFile closes on return, which flushes what it buffered.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

struct Damage {
    const char* name;
    // Puts the damage at the database's path; outside lies in the test's folder, away from the
    // application's folders.
    std::function<void(const QString& path, const QString& outside)> make;
};

// The first seven put the damage at the database's own name; the other five put it at a companion,
// -wal or -shm, beside a whole database or beside none. Cases that point at something outside name
// it target.sqlite, because openOverDamage() compares that one path before and after.
const Damage damages[] = {
    {"random bytes",
     [](const QString& path, const QString&) {
         QByteArray bytes(4096, Qt::Uninitialized);
         // The fixed seed gives the same 4,096 bytes on each run, filled as 4,096 / 4 = 1,024
         // words.
         QRandomGenerator generator(7);
         generator.fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
         writeBytes(path, bytes);
     }},
    {"a real database cut short",
     [](const QString& path, const QString& outside) {
         // The scratch database is made in the outside folder, so it leaves nothing of its own
         // beside the path under test.
         writeBytes(path, realDatabaseBytes(outside + QStringLiteral("/whole.sqlite")).left(20'000));
     }},
    {"only a database's header",
     [](const QString& path, const QString& outside) {
         // SQLite's file header is 100 bytes long, so the file begins like a database but holds
         // not even one complete page.
         writeBytes(path, realDatabaseBytes(outside + QStringLiteral("/whole.sqlite")).left(100));
     }},
    {"a zeroed header, with a log beside it",
     [](const QString& path, const QString& outside) {
         // Swaps 100 bytes for 100 bytes: the length and the rest of the file stay, and only the
         // header with SQLite's signature is gone.
         writeBytes(path,
                    realDatabaseBytes(outside + QStringLiteral("/whole.sqlite")).replace(0, 100, QByteArray(100, 0)));
         // A second entry beside the first, so the log has to be set aside together with its
         // database.
         writeBytes(path + QStringLiteral("-wal"), "a log of the damaged file");
     }},
    {"a FIFO",
     [](const QString& path, const QString&) {
         QDir().mkpath(QFileInfo(path).absolutePath());
         ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
     }},
    {"a link to a database outside the application's folder",
     [](const QString& path, const QString& outside) {
         // The target is a working database, so an opening that followed the link could succeed
         // and write there; the comparison of the target would show it.
         writeRealDatabase(outside + QStringLiteral("/target.sqlite"));
         QDir().mkpath(QFileInfo(path).absolutePath());
         ASSERT_TRUE(QFile::link(outside + QStringLiteral("/target.sqlite"), path));
     }},
    {"a folder", [](const QString& path, const QString&) { writeBytes(path + QStringLiteral("/inside"), "kept"); }},
    // SQLite opens a database's log and shared index beside it as it opens the file: through a
    // link it would write into what the link points at, on a FIFO it fails every write.
    {"a whole database whose log is a link to a database outside",
     [](const QString& path, const QString& outside) {
         // The database itself is intact, yet the test expects it aside along with the link, since
         // whatever lies at the three names must be kept.
         writeRealDatabase(path);
         writeRealDatabase(outside + QStringLiteral("/target.sqlite"));
         ASSERT_TRUE(QFile::link(outside + QStringLiteral("/target.sqlite"), path + QStringLiteral("-wal")));
     }},
    {"a whole database whose log is a FIFO",
     [](const QString& path, const QString&) {
         writeRealDatabase(path);
         ASSERT_EQ(::mkfifo(QFile::encodeName(path + QStringLiteral("-wal")).constData(), 0600), 0);
     }},
    {"a whole database whose shared index is a link to a file outside",
     [](const QString& path, const QString& outside) {
         writeRealDatabase(path);
         // Not a database, but named target.sqlite all the same so that the before-and-after
         // comparison covers it.
         writeBytes(outside + QStringLiteral("/target.sqlite"), QByteArray(32'768, 'x'));
         ASSERT_TRUE(QFile::link(outside + QStringLiteral("/target.sqlite"), path + QStringLiteral("-shm")));
     }},
    {"a whole database whose log is a folder",
     [](const QString& path, const QString&) {
         writeRealDatabase(path);
         writeBytes(path + QStringLiteral("-wal/inside"), "kept");
     }},
    {"no database, and a link where its log would be",
     [](const QString& path, const QString& outside) {
         // Only the -wal name exists beside the missing database, so exactly one entry must be set
         // aside.
         writeRealDatabase(outside + QStringLiteral("/target.sqlite"));
         QDir().mkpath(QFileInfo(path).absolutePath());
         ASSERT_TRUE(QFile::link(outside + QStringLiteral("/target.sqlite"), path + QStringLiteral("-wal")));
     }},
};

// The inventory's scan history, as the application opens it; the background import is waited for.
std::shared_ptr<FileInventoryStore> openInventory(const QString& applicationFolder)
{
    auto store = makeFileInventoryStore({false, applicationFolder});
    // Waits for the whole shared pool, so background work has ended before the caller reads
    // sessions or the folder is listed.
    corvane::backgroundPool().waitForDone();
    return store;
}

// Adds one completed session. The callers expect a count of 1 right after it and again after
// reopening, so a lost session and a stray one both fail.
void recordSession(FileInventoryStore& store)
{
    const QUuid session = store.beginSession(QUuid::createUuid(), QStringLiteral("Home"), at(1));
    store.completeSession(session, InventoryScanStatus::completed, 1, 0, at(2));
}

// Both fingerprint cases use this setup and differ only in which of its files is damaged:
// Fingerprints-v2.sqlite under Caches or the legacy one under Support.
ContentFingerprintCacheSetup fingerprintSetup(const QString& root)
{
    return {.cachesFolder = root + QStringLiteral("/Caches/Corvane"),
            .legacyDatabasePath = root + QStringLiteral("/Support/Corvane/Fingerprints.sqlite"),
            .maximumPhysicalBytes = 33'554'432,
            .importsLegacyDatabase = true};
}

// The openings get the root and not the database's path, because one opening can involve several
// files below it. Each has to let go of its store before returning, so that the next one reads
// what was stored and not a live object.
struct OwnDatabase {
    const char* name;
    QString relativePath; // under the test's "root"
    // Opens the store as the application does, writes to it and reads it back.
    std::function<void(const QString& root)> firstOpening;
    // Opens it again and finds what the first opening wrote.
    std::function<void(const QString& root)> nextOpening;
};

const OwnDatabase ownDatabases[] = {
    {"the scan history", "Support/Corvane/State.sqlite",
     [](const QString& root) {
         const auto store = openInventory(root + QStringLiteral("/Support/Corvane"));
         recordSession(*store);
         EXPECT_EQ(store->sessions().size(), 1);
     },
     [](const QString& root) {
         EXPECT_EQ(openInventory(root + QStringLiteral("/Support/Corvane"))->sessions().size(), 1);
     }},
    {"the earlier inventory imported once", "Support/Corvane/Inventory.sqlite",
     [](const QString& root) {
         // State.sqlite does not exist yet in this case; the damage lies at the import's source,
         // and the history must open and work regardless.
         const auto store = openInventory(root + QStringLiteral("/Support/Corvane"));
         recordSession(*store);
         EXPECT_EQ(store->sessions().size(), 1);
     },
     [](const QString& root) {
         EXPECT_EQ(openInventory(root + QStringLiteral("/Support/Corvane"))->sessions().size(), 1);
         // Counted done: no later launch tries it again.
         EXPECT_EQ(StorageStateStore::open(root + QStringLiteral("/Support/Corvane"))
                       ->migrationValue(LiveFileInventoryStore::legacyMigrationKey),
                   QStringLiteral("complete"));
     }},
    {"the fingerprint cache", "Caches/Corvane/Fingerprints-v2.sqlite",
     [](const QString& root) {
         const auto cache = openContentFingerprintCache(fingerprintSetup(root));
         // Checked on its own, because storing and reading through one cache object could succeed
         // without a database.
         EXPECT_TRUE(cache->usesDatabase());
         cache->storeFullHashes({{QStringLiteral("key"), digest}});
         EXPECT_EQ(cache->fullHashes({QStringLiteral("key")}).value(QStringLiteral("key")), digest);
     },
     [](const QString& root) {
         // A new cache object, so the digest has to come from what the first opening stored.
         const auto cache = openContentFingerprintCache(fingerprintSetup(root));
         EXPECT_TRUE(cache->usesDatabase());
         EXPECT_EQ(cache->fullHashes({QStringLiteral("key")}).value(QStringLiteral("key")), digest);
     }},
    {"the older fingerprint cache imported once", "Support/Corvane/Fingerprints.sqlite",
     [](const QString& root) {
         // The same steps as in the case above, but with the legacy file damaged and no current
         // cache under Caches beforehand.
         const auto cache = openContentFingerprintCache(fingerprintSetup(root));
         EXPECT_TRUE(cache->usesDatabase());
         cache->storeFullHashes({{QStringLiteral("key"), digest}});
         EXPECT_EQ(cache->fullHashes({QStringLiteral("key")}).value(QStringLiteral("key")), digest);
     },
     [](const QString& root) {
         const auto cache = openContentFingerprintCache(fingerprintSetup(root));
         EXPECT_TRUE(cache->usesDatabase());
         EXPECT_EQ(cache->fullHashes({QStringLiteral("key")}).value(QStringLiteral("key")), digest);
     }},
    {"the recovery database", "Support/Corvane/Recovery.sqlite",
     [](const QString& root) {
         const auto store = SQLiteRecoveryVaultStore::open(root + QStringLiteral("/Support/Corvane"));
         SQLiteRemovalJournal journal(store);
         // Begun and not finished, so the entry stays in the journal and the next opening must
         // find exactly one left over.
         journal.beginStaging("/items", ".corvane-removing-1", "item", FileIdentity{1, 2}, 0, 0);
     },
     [](const QString& root) {
         const auto store = SQLiteRecoveryVaultStore::open(root + QStringLiteral("/Support/Corvane"));
         EXPECT_EQ(SQLiteRemovalJournal(store).leftByEarlierLaunches().size(), 1u);
     }},
};

// The entries of the folder set aside from the database's name, by the part after that name.
std::map<QString, QString> setAside(const QString& databasePath)
{
    // Keys are the part of a name after the database's own, such as .corrupt-5 or .corrupt-5-wal,
    // so the result has the same shape for each database.
    const QFileInfo database(databasePath);
    std::map<QString, QString> aside;
    const QString prefix = database.fileName() + QStringLiteral(".corrupt-");
    // QDir::System is needed for FIFOs, which AllEntries alone leaves out; without it one set
    // aside would be missed and the count in openOverDamage() would fall short.
    for (const QString& name : database.dir().entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        if (name.startsWith(prefix))
            aside.emplace(name.mid(database.fileName().size()), entryDescription(database.dir().filePath(name)));
    }
    return aside;
}

// One database over one damage; a fatal failure ends only this case.
void openOverDamage(const OwnDatabase& database, const Damage& damage)
{
    // A folder for each case, so nothing set aside in an earlier one is counted here.
    test::TemporaryDirectory dir;
    const QString root = dir.makeDirectory(QStringLiteral("root"));
    const QString outside = dir.makeDirectory(QStringLiteral("outside"));
    const QString path = root + QLatin1Char('/') + database.relativePath;
    damage.make(path, outside);
    // What lies at the name and beside it, by the part after the name.
    std::map<QString, QString> damaged;
    // Taken before the first opening, while the damage is still as it was made. A whole database
    // whose log is a FIFO gives at least two entries: the file's bytes under the empty suffix and
    // "FIFO" under -wal.
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        if (const QString entry = entryDescription(path + suffix); entry != QStringLiteral("nothing"))
            damaged.emplace(suffix, entry);
    }
    ASSERT_FALSE(damaged.empty()) << "the damage was not made";
    // Reads "nothing" in a case without a target, and the later comparison then demands that none
    // has appeared.
    const QString target = entryDescription(outside + QStringLiteral("/target.sqlite"));

    // A failed opening is reported but does not end the case, so the checks below still show what
    // became of the damaged entries.
    try {
        database.firstOpening(root);
    } catch (const std::exception& error) {
        ADD_FAILURE() << "the first opening failed: " << error.what();
    }

    // Kept whole under one aside name, with its companions; what a link pointed at is untouched.
    const std::map<QString, QString> aside = setAside(path);
    // Equal sizes, together with the lookups below, mean one aside entry for each damaged one and
    // no others. As `damaged` is not empty, this also makes aside.begin() valid on the next line.
    ASSERT_EQ(aside.size(), damaged.size());
    // Keeps the first two fields between dashes: .corrupt-5-wal gives .corrupt-5. The cut is
    // needed because, with no file at the database's name, the first key already carries -wal. It
    // relies on a stamp without a dash of its own.
    const QString stamp = aside.begin()->first.section(QLatin1Char('-'), 0, 1);
    for (const auto& [suffix, entry] : damaged) {
        ASSERT_TRUE(aside.count(stamp + suffix)) << "not kept: " << suffix.toStdString();
        EXPECT_EQ(aside.at(stamp + suffix), entry) << suffix.toStdString();
    }
    EXPECT_EQ(entryDescription(outside + QStringLiteral("/target.sqlite")), target);

    try {
        database.nextOpening(root);
    } catch (const std::exception& error) {
        ADD_FAILURE() << "the next opening failed: " << error.what();
    }
    // Compares names and descriptions, so the second opening may neither set anything more aside
    // nor alter what the first one kept.
    EXPECT_EQ(setAside(path), aside);
}

TEST(DamagedOwnDatabases, AreKeptAsideAsTheyWereAndANewDatabaseTakesTheirPlace)
{
    // Five databases over twelve damages make 60 cases. The trace names the pair, which a failure
    // reported from the shared helper would not show by itself.
    for (const OwnDatabase& database : ownDatabases) {
        for (const Damage& damage : damages) {
            SCOPED_TRACE(std::string(database.name) + ", " + damage.name);
            openOverDamage(database, damage);
        }
    }
}

} // namespace
