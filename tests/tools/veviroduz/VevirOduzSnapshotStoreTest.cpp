/*
 * Saves small folder maps through the snapshot store in a temporary directory, reopens them and
 * compares both the maps and the raw bytes. One fixture holds the store with its current and its
 * legacy folder, and the helpers patch bytes or list folders behind the store's back. Saving,
 * rewriting, cancelling, cleaning up and migrating are judged by what is left on disk as much as
 * by what is returned. A damaged file yields a VevirOduzSnapshotError with its own sentence, while
 * a path that is no regular file yields an OwnedStorageError.
 */
#include "tools/veviroduz/VevirOduzSnapshotStore.h"
#include "tools/veviroduz/VevirOduzCompactMapBuilder.h"
#include "tools/veviroduz/VevirOduzSnapshotError.h"

#include "platform/foundation/AppError.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/UuidText.h"
#include "storage/owned/OwnedStorageError.h"

#include "support/TemporaryDirectory.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>
#include <QtEndian>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stop_token>

#include <sys/stat.h>
#include <unistd.h>

namespace corvane {
namespace {

// The body follows the header: 32-byte records, then 4-byte child entries, then the name pool.
// Header offsets used below are 0 magic, 8 version, 12 record size, 16 node count, 24 edge count,
// 56 names offset, 64 total, 72 scan identifier as 36 characters, 108 checksum of 32 bytes, 140
// removal mark of 8 bytes, and 12 zero bytes from 148. The last ones join up: 72 + 36 = 108, 108 +
// 32 = 140, 140 + 8 + 12 = 160. Numbers are little-endian.
constexpr qint64 headerBytes = 160;

// Root "Disk" with a, a/b, c and c/.d: child table 1 3 | 2 | 4.
VevirOduzMapHandle fiveNodeMap(const QUuid& scan, quint64 bBytes = 8192)
{
    // Indices follow the order in which paths are first asked for: Disk 0, a 1 (made on the way to
    // a/b), a/b 2, c 3, c/.d 4. Tests below rely on this, for example record(2) for the size of
    // a/b, so reordering these calls breaks them.
    VevirOduzCompactMapBuilder builder(QStringLiteral("Disk"));
    builder.setMeasuredTotal(bBytes, builder.nodeIndex(QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    builder.nodeIndex(QStringList{QStringLiteral("c")});
    builder.setMeasuredTotal(4096, builder.nodeIndex(QStringList{QStringLiteral("c"), QStringLiteral(".d")}));
    // Bytes put on the root itself. With the default size the map's total is 10 + 8192 + 4096 =
    // 12298.
    builder.addLooseBytes(10, 0);
    return builder.finish(scan);
}

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, the same as an empty file. Callers that slice
    // the result need a file long enough for it, since sliced() requires its range to exist.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void writeContents(const QString& path, const QByteArray& bytes)
{
    // Truncating matters because one path is rewritten for many cases of different lengths. A
    // failed write throws, so a broken set-up cannot pass for something the store did.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error("could not write " + path.toStdString());
}

void putUInt32(QByteArray& bytes, qint64 offset, quint32 value)
{
    // The caller must keep offset + 4 within the array, as nothing is checked here. The non-const
    // data() first detaches a shared QByteArray, so patching a copy leaves the array it was copied
    // from unchanged.
    qToLittleEndian(value, bytes.data() + offset);
}

// The body changed on purpose, with a checksum that matches it again.
void reseal(QByteArray& bytes)
{
    // The checksum covers only what follows the header, so changes to header fields need no
    // resealing. Without this step a changed body would stop at the checksum and never reach the
    // layout checks. The digest replaces 32 bytes with 32, so no offset moves.
    const QByteArray digest = QCryptographicHash::hash(bytes.sliced(headerBytes), QCryptographicHash::Sha256);
    bytes.replace(108, 32, digest);
}

QStringList entriesOf(const QString& folder)
{
    // Hidden entries are included because temporary files may start with a dot, and System brings
    // in dangling links. A missing folder also gives an empty list, so an empty result does not
    // prove that the folder exists. Sorting by name puts scan files first, since the hex digits of
    // an identifier come before "notes" and "other".
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

mode_t permissionsOf(const QString& path)
{
    // lstat describes a link itself rather than its target. The mask drops the file type bits, and
    // 0 on failure cannot match the modes expected below.
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// Each test gets its own directory and store. The paths mirror the real layout, a cache folder for
// current maps and a support folder for legacy ones, so that the parents of both can be checked
// too.
class VevirOduzSnapshotStoreTest : public ::testing::Test {
protected:
    QString base() const { return directory.filePath(QStringLiteral("Caches/app.corvane.Corvane/VevirOduz")); }
    QString legacy() const { return directory.filePath(QStringLiteral("Support/Corvane/VevirOduz")); }

    // What opening the file gives: the error's sentence, or "opened".
    QString openingOutcome(const QString& path, const QUuid& scan) const
    {
        // Only snapshot errors become a sentence. An OwnedStorageError is not caught here and
        // fails the calling test.
        try {
            store.readSnapshot(path, scan);
            return QStringLiteral("opened");
        } catch (const VevirOduzSnapshotError& error) {
            return error.description();
        }
    }

    // Must stay declared before the store: members are initialised in this order, and the store's
    // initialiser calls base() and legacy(), which read this one.
    test::TemporaryDirectory directory;
    VevirOduzSnapshotStore store{{base(), legacy()}};
};

TEST_F(VevirOduzSnapshotStoreTest, AWrittenMapReopensMappedWithEveryRecordChildAndName)
{
    const QUuid scan = QUuid::createUuid();
    const VevirOduzMapHandle map = fiveNodeMap(scan);
    const VevirOduzSnapshotMetadata metadata = store.write(map);

    const QString path = base() + QLatin1Char('/') + uuidText(scan) + QStringLiteral(".lflens");
    EXPECT_EQ(store.snapshotPath(scan), path);
    EXPECT_EQ(metadata.scanIdentifier, scan);
    EXPECT_EQ(metadata.url, QUrl::fromLocalFile(path));
    EXPECT_EQ(metadata.version, 1u);
    EXPECT_EQ(metadata.nodeCount, 5);
    EXPECT_EQ(metadata.totalAllocatedBytes, 10 + 8192 + 4096);
    const QByteArray bytes = contentsOf(path);
    // Ties the returned checksum to the bytes on disk: SHA-256 of everything after the header.
    EXPECT_EQ(metadata.checksum, QCryptographicHash::hash(bytes.sliced(headerBytes), QCryptographicHash::Sha256));
    EXPECT_EQ(bytes.first(8), QByteArray("LFLENS01"));
    EXPECT_EQ(bytes.sliced(72, 36), uuidText(scan).toLatin1());
    // 160 for the header, 5 × 32 = 160 for the records and 4 × 4 = 16 for the child entries make
    // 336 bytes before the names. Five nodes have four edges because each node but the root is
    // listed once. No padding is allowed.
    EXPECT_EQ(bytes.size(), headerBytes + 5 * 32 + 4 * 4 + map.namePoolLength());
    // File and folder are open to their owner only, whatever umask the test runs under.
    EXPECT_EQ(permissionsOf(path), 0600u);
    EXPECT_EQ(permissionsOf(base()), 0700u);

    const VevirOduzMapHandle reopened = store.readSnapshot(path, scan);
    ASSERT_TRUE(reopened.isMapped());
    EXPECT_EQ(reopened.scanIdentifier(), scan);
    // These two stop the test on a mismatch, because the loops below use the counts of the
    // original map and dereference the records they find.
    ASSERT_EQ(reopened.nodeCount(), map.nodeCount());
    ASSERT_EQ(reopened.edgeCount(), map.edgeCount());
    EXPECT_EQ(reopened.namePool(), map.namePool());
    for (qint64 index = 0; index < map.nodeCount(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(reopened.record(index), map.record(index));
        EXPECT_EQ(reopened.name(*reopened.record(index)), map.name(*map.record(index)));
        EXPECT_EQ(reopened.children(VevirOduzNodeID{static_cast<quint32>(index)}),
                  map.children(VevirOduzNodeID{static_cast<quint32>(index)}));
    }
    for (qint64 slot = 0; slot < map.edgeCount(); ++slot)
        EXPECT_EQ(reopened.childIndex(slot), map.childIndex(slot));
    // The first index past each table gives an empty result instead of reading on: nodes run from
    // 0 to 4 and child slots from 0 to 3.
    EXPECT_FALSE(reopened.record(5));
    EXPECT_FALSE(reopened.childIndex(4));
    EXPECT_EQ(reopened.nodeID(QStringLiteral("/c/.d")), VevirOduzNodeID{4});
    EXPECT_EQ(reopened.view(VevirOduzNodeID{4}), map.view(VevirOduzNodeID{4}));
}

// The smallest map that can be saved: one record, an empty child table and a total of 0. Neither a
// missing child nor a zero size may be taken for damage.
TEST_F(VevirOduzSnapshotStoreTest, AMapOfTheRootAloneSavesAndReopens)
{
    const QUuid scan = QUuid::createUuid();
    const VevirOduzSnapshotMetadata metadata =
        store.write(VevirOduzCompactMapBuilder(QStringLiteral("HD")).finish(scan));
    const VevirOduzMapHandle reopened = store.readSnapshot(metadata.url.toLocalFile(), scan);
    EXPECT_EQ(reopened.nodeCount(), 1);
    EXPECT_EQ(reopened.edgeCount(), 0);
    EXPECT_EQ(reopened.view(VevirOduzNodeID{0})->displayName, QStringLiteral("HD"));
    EXPECT_EQ(metadata.totalAllocatedBytes, 0);
}

TEST_F(VevirOduzSnapshotStoreTest, AMapWithoutNodesIsRefusedAndLeavesNothingBehind)
{
    try {
        store.write(VevirOduzMapHandle());
        // FAIL records the failure and returns from the test, so it does not end up in the catch
        // below.
        FAIL() << "an empty map was saved";
    } catch (const VevirOduzSnapshotError& error) {
        EXPECT_EQ(error, VevirOduzSnapshotError::invalidLayout());
    }
    // Neither a map nor a temporary file may remain. This holds whether or not the folder itself
    // was created.
    EXPECT_EQ(entriesOf(base()), QStringList{});
}

TEST_F(VevirOduzSnapshotStoreTest, DamagedFilesGiveTheirSentenceAndAreLeftAsTheyWere)
{
    const QUuid scan = QUuid::createUuid();
    // The valid bytes each case starts from, which later also prove that the undamaged file opens.
    const QByteArray sound = contentsOf(store.write(fiveNodeMap(scan)).url.toLocalFile());
    const QString layout = QStringLiteral("The Vevir Oduz snapshot layout is invalid or truncated.");
    const QString header = QStringLiteral("The Vevir Oduz snapshot header is invalid.");
    const QString checksum = QStringLiteral("The Vevir Oduz snapshot checksum does not match.");
    const qint64 records = headerBytes;
    // The child table starts after five records, at 160 + 160 = 320. Its slots 0 to 3 hold 1, 3,
    // 2, 4.
    const qint64 children = headerBytes + 5 * 32;

    // The damage function may change bytes or length; the outcome is the sentence of the check
    // that must answer first, or "opened".
    struct Case {
        const char* name;
        std::function<void(QByteArray&)> damage;
        QString outcome;
    };
    // Counts and offsets are chosen to upset careless arithmetic. 2^62 records of 32 bytes are
    // 2^67 bytes, which wraps to 0 in 64 bits; an edge count of all ones is -1 when read as
    // signed; and the largest signed offset overflows once a length is added. All three must give
    // the layout sentence. The total at 64 and the bytes from 148 on lie in the header, outside
    // the checksum, and changing them does not stop a file from opening.
    const Case cases[] = {
        {"159 bytes", [](QByteArray& b) { b.truncate(159); }, header},
        {"empty", [](QByteArray& b) { b.clear(); }, header},
        {"other magic", [](QByteArray& b) { b[7] = '2'; }, header},
        {"version 2", [](QByteArray& b) { putUInt32(b, 8, 2); },
         QStringLiteral("Vevir Oduz snapshot version 2 is not supported.")},
        {"record size 64", [](QByteArray& b) { putUInt32(b, 12, 64); }, layout},
        {"one byte short", [](QByteArray& b) { b.chop(1); }, layout},
        {"one byte more", [](QByteArray& b) { b.append('x'); }, layout},
        {"no nodes", [](QByteArray& b) { qToLittleEndian(quint64{0}, b.data() + 16); }, layout},
        {"huge node count", [](QByteArray& b) { qToLittleEndian(quint64{1} << 62, b.data() + 16); }, layout},
        {"negative edge count", [](QByteArray& b) { qToLittleEndian(~quint64{0}, b.data() + 24); }, layout},
        {"names offset past the end",
         [](QByteArray& b) { qToLittleEndian(quint64{0x7fffffffffffffff}, b.data() + 56); }, layout},
        {"scan identifier garbled", [](QByteArray& b) { b[72] = '\xff'; }, header},
        {"body byte changed", [=](QByteArray& b) { b[records + 16] = '\x7f'; }, checksum},
        {"checksum byte changed", [](QByteArray& b) { b[108] = static_cast<char>(b[108] ^ 1); }, checksum},
        {"parent after the node",
         [=](QByteArray& b) {
             // A record starts with the index of its parent. Record 2 is a/b and gets parent 3,
             // but a parent must come before its children.
             putUInt32(b, records + 2 * 32, 3);
             reseal(b);
         },
         layout},
        {"child entry outside the map",
         [=](QByteArray& b) {
             // Slot 2 is the only child entry of a. Node 99 does not exist in a map of five.
             putUInt32(b, children + 2 * 4, 99);
             reseal(b);
         },
         layout},
        {"child of another parent",
         [=](QByteArray& b) {
             // Node 4 exists, yet its record names c as parent while slot 2 belongs to a. Parent
             // and child have to agree.
             putUInt32(b, children + 2 * 4, 4);
             reseal(b);
         },
         layout},
        {"name past the pool",
         [=](QByteArray& b) {
             // Byte 12 of a record belongs to its name reference. In record 3, which is c, 1000
             // reaches far beyond a pool of five short names.
             putUInt32(b, records + 3 * 32 + 12, 1000);
             reseal(b);
         },
         layout},
        {"reserved byte changed", [](QByteArray& b) { b[150] = 'r'; }, QStringLiteral("opened")},
        {"total changed", [](QByteArray& b) { b[64] = '\x01'; }, QStringLiteral("opened")},
        {"node its parent does not list",
         [=](QByteArray& b) {
             // The root now lists one child instead of two, so c still names the root as its
             // parent without being listed by it. A listed child must point back to its parent,
             // but a node missing from the list does not keep the map from opening.
             putUInt32(b, records + 8, 1);
             reseal(b);
         },
         QStringLiteral("opened")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so damage does not add up.
        QByteArray damaged = sound;
        c.damage(damaged);
        const QString path = directory.filePath(QStringLiteral("damaged.lflens"));
        writeContents(path, damaged);
        EXPECT_EQ(openingOutcome(path, scan).toStdString(), c.outcome.toStdString());
        // Opening only reads: a file that is refused is neither repaired nor deleted.
        EXPECT_EQ(contentsOf(path), damaged);
    }

    const QString path = directory.filePath(QStringLiteral("sound.lflens"));
    writeContents(path, sound);
    // The same bytes are refused under another scan's identifier and accepted under their own, so
    // the identifier alone causes the header error.
    EXPECT_EQ(openingOutcome(path, QUuid::createUuid()).toStdString(), header.toStdString());
    EXPECT_EQ(openingOutcome(path, scan).toStdString(), "opened");
    // The saved map itself was never touched.
    EXPECT_EQ(contentsOf(store.snapshotPath(scan)), sound);
}

TEST_F(VevirOduzSnapshotStoreTest, OnlyRegularFilesAreOpened)
{
    const QUuid scan = QUuid::createUuid();
    const QString saved = store.write(fiveNodeMap(scan)).url.toLocalFile();
    const QString link = directory.filePath(QStringLiteral("link.lflens"));
    // The link leads to a valid map, so a refusal can only be due to the link itself.
    ASSERT_EQ(::symlink(QFile::encodeName(saved).constData(), QFile::encodeName(link).constData()), 0);
    EXPECT_THROW(store.readSnapshot(link, scan), OwnedStorageError);
    EXPECT_THROW(store.readSnapshot(directory.filePath(QStringLiteral("missing.lflens")), scan), OwnedStorageError);
    // A folder is refused with the same kind of error as a link or a missing file. The error type
    // lets a caller tell these apart from a file with bad contents.
    EXPECT_THROW(store.readSnapshot(base(), scan), OwnedStorageError);
}

TEST_F(VevirOduzSnapshotStoreTest, WritingAgainReplacesTheScansFileAndKeepsOnlyTheNewestScan)
{
    const QUuid scan = QUuid::createUuid();
    store.write(fiveNodeMap(scan, 8192));
    // It has the map extension but no scan identifier for a name. Clean-up has to go by the whole
    // name, or it would delete this file along with old maps.
    directory.writeFile(QStringLiteral("Caches/app.corvane.Corvane/VevirOduz/notes.lflens"), "mine");
    directory.writeFile(QStringLiteral("Caches/app.corvane.Corvane/VevirOduz/other.txt"), "mine");
    const QString elsewhere = directory.writeFile(QStringLiteral("elsewhere"), "keep me");

    const VevirOduzSnapshotMetadata again = store.write(fiveNodeMap(scan, 16384));
    // Record 2 is a/b, so 16384 proves that the second map took the place of the first under the
    // same name.
    EXPECT_EQ(store.readSnapshot(again.url.toLocalFile(), scan).record(2)->allocatedBytes, 16384u);
    EXPECT_EQ(entriesOf(base()),
              (QStringList{uuidText(scan) + QStringLiteral(".lflens"), QStringLiteral("notes.lflens"),
                           QStringLiteral("other.txt")}));

    // A link at the name is replaced, never written through.
    const QUuid next = QUuid::createUuid();
    // Puts a link where the next map will go. Opening that name for writing would overwrite the
    // file the link leads to.
    ASSERT_EQ(
        ::symlink(QFile::encodeName(elsewhere).constData(), QFile::encodeName(store.snapshotPath(next)).constData()),
        0);
    store.write(fiveNodeMap(next));
    EXPECT_FALSE(QFileInfo(store.snapshotPath(next)).isSymLink());
    EXPECT_EQ(contentsOf(elsewhere), QByteArray("keep me"));
    // The earlier scan's map is gone once the next one is saved; the two files not named after a
    // scan remain.
    EXPECT_EQ(entriesOf(base()),
              (QStringList{uuidText(next) + QStringLiteral(".lflens"), QStringLiteral("notes.lflens"),
                           QStringLiteral("other.txt")}));
}

TEST_F(VevirOduzSnapshotStoreTest, ACancelledWriteKeepsThePreviousMapAndLeavesNoTemporaryFile)
{
    const QUuid scan = QUuid::createUuid();
    const QByteArray previous = contentsOf(store.write(fiveNodeMap(scan)).url.toLocalFile());
    std::stop_source stop;
    // The stop is requested before the write begins, so the write has to notice it before it
    // replaces the file. The new map differs in size from the saved one, and any replacement would
    // show in the bytes.
    stop.request_stop();
    EXPECT_THROW(store.write(fiveNodeMap(scan, 1), stop.get_token()), CancellationError);
    EXPECT_EQ(contentsOf(store.snapshotPath(scan)), previous);
    // The exact listing, hidden files included, proves both that the old map stayed and that no
    // partial file did.
    EXPECT_EQ(entriesOf(base()), QStringList{uuidText(scan) + QStringLiteral(".lflens")});
}

TEST_F(VevirOduzSnapshotStoreTest, ARewriteReplacesOnlyItsScansFileAndKeepsTheRemovalMark)
{
    const QUuid scan = QUuid::createUuid();
    store.write(fiveNodeMap(scan, 8192));
    // Another scan's map, which a save would delete, and a file that is nobody's scan.
    writeContents(store.snapshotPath(QUuid::createUuid()), contentsOf(store.snapshotPath(scan)));
    directory.writeFile(QStringLiteral("Caches/app.corvane.Corvane/VevirOduz/notes.lflens"), "mine");
    // Taken before the rewrite, since a rewrite, unlike a save, must leave the maps of other scans
    // in place.
    const QStringList before = entriesOf(base());

    VevirOduzMapHandle lowered = fiveNodeMap(scan, 2048);
    // The odd 123 milliseconds show that the mark keeps its full precision through the file.
    const QDateTime through = QDateTime::fromMSecsSinceEpoch(1'767'000'000'123, QTimeZone::utc());
    // The mark travels with the map handle, so it has to be set before the rewrite stores it.
    lowered.setRemovalsTakenOffThrough(through);
    const std::optional<VevirOduzSnapshotMetadata> metadata = store.rewrite(lowered);
    // The result is empty when nothing was rewritten, so it is checked before it is dereferenced.
    ASSERT_TRUE(metadata);
    EXPECT_EQ(metadata->url, QUrl::fromLocalFile(store.snapshotPath(scan)));
    // 10 + 2048 + 4096 = 6154: the total is that of the lowered map, not of the first save.
    EXPECT_EQ(metadata->totalAllocatedBytes, 10 + 2048 + 4096);
    EXPECT_EQ(entriesOf(base()), before);
    const VevirOduzMapHandle reopened = store.readSnapshot(store.snapshotPath(scan), scan);
    EXPECT_EQ(reopened.record(2)->allocatedBytes, 2048u);
    EXPECT_EQ(reopened.removalsTakenOffThrough(), through);
    // Still the first version of the format: the mark lies in bytes older readers never checked.
    const QByteArray bytes = contentsOf(store.snapshotPath(scan));
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 8), 1u);
    EXPECT_EQ(qFromLittleEndian<qint64>(bytes.constData() + 140), through.toMSecsSinceEpoch());
    // The mark takes 8 of the last 20 header bytes, and the other 12 stay zero.
    EXPECT_EQ(bytes.sliced(148, 12), QByteArray(12, '\0'));

    // A scan whose file a later save or a clearing removed gets none back.
    store.removeSnapshots({});
    // A rewrite needs an existing file for its scan and returns an empty result without one.
    // Creating it would bring back a map that had been removed.
    EXPECT_FALSE(store.rewrite(lowered));
    // Clearing the snapshots also spares a file that is not named after a scan.
    EXPECT_EQ(entriesOf(base()), QStringList{QStringLiteral("notes.lflens")});
}

TEST_F(VevirOduzSnapshotStoreTest, AFileWithoutARemovalMarkOpensAsAMapAsScanned)
{
    const QUuid scan = QUuid::createUuid();
    const QByteArray written = contentsOf(store.write(fiveNodeMap(scan)).url.toLocalFile());
    // What every file held there before the mark existed, and what a fresh scan still writes.
    EXPECT_EQ(written.sliced(140, 20), QByteArray(20, '\0'));
    // The mark is read as signed milliseconds since 1970. Both 0 and a negative value mean that
    // there is none, and neither makes the file invalid.
    const struct {
        const char* name;
        qint64 mark;
    } cases[] = {{"no mark", 0}, {"before 1970", -5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray file = written;
        // The mark lies in the header, outside the checksum, so no resealing is needed.
        qToLittleEndian(c.mark, file.data() + 140);
        const QString path = directory.filePath(QStringLiteral("marked.lflens"));
        writeContents(path, file);
        const VevirOduzMapHandle map = store.readSnapshot(path, scan);
        EXPECT_EQ(map.record(2)->allocatedBytes, 8192u);
        EXPECT_FALSE(map.removalsTakenOffThrough());
    }
}

TEST_F(VevirOduzSnapshotStoreTest, LeftoverTemporaryFilesAreRemoved)
{
    QDir().mkpath(base());
    // A hidden name built from two identifiers. Together with the visible plain.tmp it shows that
    // neither the leading dot nor the form of the name saves a temporary file, while keep.lflens
    // stays though it names no scan.
    const QString hidden =
        QStringLiteral(".%1.%2.tmp").arg(uuidText(QUuid::createUuid()), uuidText(QUuid::createUuid()));
    directory.writeFile(QStringLiteral("Caches/app.corvane.Corvane/VevirOduz/") + hidden, "partial");
    directory.writeFile(QStringLiteral("Caches/app.corvane.Corvane/VevirOduz/plain.tmp"), "partial");
    directory.writeFile(QStringLiteral("Caches/app.corvane.Corvane/VevirOduz/keep.lflens"), "map");
    store.removeTemporaryFiles();
    EXPECT_EQ(entriesOf(base()), QStringList{QStringLiteral("keep.lflens")});
}

TEST_F(VevirOduzSnapshotStoreTest, TheNewestLegacyMapMovesInAndTheLegacyFolderGoes)
{
    const QString older = uuidText(QUuid::createUuid()) + QStringLiteral(".lflens");
    const QString newer = uuidText(QUuid::createUuid()) + QStringLiteral(".lflens");
    // ASSERT_TRUE returns from the lambda only, so after a failure here the test is marked failed
    // but runs on. The file must be open before setFileTime can change it.
    auto writeAged = [&](const QString& name, const QByteArray& contents, int daysAgo) {
        QFile file(directory.writeFile(QStringLiteral("Support/Corvane/VevirOduz/") + name, contents));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(
            file.setFileTime(QDateTime::currentDateTimeUtc().addDays(-daysAgo), QFileDevice::FileModificationTime));
    };
    // The newer map is written first, so the order of creation contradicts the modification times.
    // The store has to go by the latter.
    writeAged(newer, "newer map", 1);
    writeAged(older, "older map", 30);
    directory.writeFile(QStringLiteral("Support/Corvane/VevirOduz/readme.txt"), "text");

    store.prepareDirectory();
    // Only the newest map moves; the older one and the readme go with the legacy folder. The
    // contents here are plain text, so moving does not depend on a map that can be opened.
    EXPECT_EQ(entriesOf(base()), QStringList{newer});
    EXPECT_EQ(contentsOf(base() + QLatin1Char('/') + newer), QByteArray("newer map"));
    EXPECT_FALSE(QFileInfo::exists(legacy()));
    // Only the innermost folder is removed, because its parent may hold other data.
    EXPECT_TRUE(QFileInfo(directory.filePath(QStringLiteral("Support/Corvane"))).isDir());
}

TEST_F(VevirOduzSnapshotStoreTest, ALegacyMapNeverReplacesOneAlreadyMovedIn)
{
    const QString name = uuidText(QUuid::createUuid()) + QStringLiteral(".lflens");
    // Both folders hold a file of the same name, and the differing contents tell which one
    // survived.
    directory.writeFile(QStringLiteral("Caches/app.corvane.Corvane/VevirOduz/") + name, "current");
    directory.writeFile(QStringLiteral("Support/Corvane/VevirOduz/") + name, "legacy");
    store.migrateLegacySnapshots();
    EXPECT_EQ(contentsOf(base() + QLatin1Char('/') + name), QByteArray("current"));
    // The legacy folder goes even though its map was not taken over, so that copy is dropped.
    EXPECT_FALSE(QFileInfo::exists(legacy()));

    // A legacy folder without maps is simply removed.
    directory.writeFile(QStringLiteral("Support/Corvane/VevirOduz/readme.txt"), "text");
    // Preparing the directory includes the migration, so a legacy folder that turns up again is
    // dealt with here as well.
    store.prepareDirectory();
    EXPECT_FALSE(QFileInfo::exists(legacy()));
    EXPECT_EQ(entriesOf(base()), QStringList{name});
}

TEST_F(VevirOduzSnapshotStoreTest, ALinkInPlaceOfTheLegacyFolderIsLeftAlone)
{
    const QString outside = directory.makeDirectory(QStringLiteral("outside"));
    const QString map = uuidText(QUuid::createUuid()) + QStringLiteral(".lflens");
    directory.writeFile(QStringLiteral("outside/") + map, "not ours");
    // Creates only the parent of the legacy folder, because symlink needs it and the last part
    // must be free for the link.
    QDir().mkpath(QFileInfo(legacy()).absolutePath());
    ASSERT_EQ(::symlink(QFile::encodeName(outside).constData(), QFile::encodeName(legacy()).constData()), 0);
    store.prepareDirectory();
    EXPECT_TRUE(QFileInfo(legacy()).isSymLink());
    // The map behind the link has a name that would qualify for migration, so its staying put is
    // due to the link. It is neither moved nor deleted.
    EXPECT_EQ(entriesOf(outside), QStringList{map});
    EXPECT_EQ(entriesOf(base()), QStringList{});
}

TEST(VevirOduzSnapshotStoreFolders, TheMapFolderIsTheOwnedStoragesAndTheLegacyOneLiesInApplicationSupport)
{
    // Fixed locations keep the expected paths independent of the environment of the host.
    const AppPaths paths(AppPaths::Locations{.home = QStringLiteral("/home/me"),
                                             .genericData = QStringLiteral("/home/me/.local/share"),
                                             .genericCache = QStringLiteral("/home/me/.cache"),
                                             .runtimeDirectory = {},
                                             .temporaryDirectory = QStringLiteral("/tmp")});
    const VevirOduzSnapshotStore::Folders folders = VevirOduzSnapshotStore::productionFolders(paths);
    // Current maps lie in the cache, under the application's identifier; the legacy folder lies in
    // the data location, under its plain name.
    EXPECT_EQ(folders.base, QStringLiteral("/home/me/.cache/app.corvane.Corvane/VevirOduz"));
    EXPECT_EQ(folders.legacy, QStringLiteral("/home/me/.local/share/Corvane/VevirOduz"));
}

TEST(VevirOduzSnapshotError, EachCaseHasItsSentence)
{
    EXPECT_EQ(VevirOduzSnapshotError::unsupportedVersion(7).description(),
              QStringLiteral("Vevir Oduz snapshot version 7 is not supported."));
    EXPECT_EQ(VevirOduzSnapshotError::invalidHeader().description(),
              QStringLiteral("The Vevir Oduz snapshot header is invalid."));
    EXPECT_EQ(VevirOduzSnapshotError::invalidLayout().description(),
              QStringLiteral("The Vevir Oduz snapshot layout is invalid or truncated."));
    EXPECT_EQ(VevirOduzSnapshotError::checksumMismatch().description(),
              QStringLiteral("The Vevir Oduz snapshot checksum does not match."));
    EXPECT_EQ(VevirOduzSnapshotError::unsupportedVersion(2), VevirOduzSnapshotError::unsupportedVersion(2));
    // Equality takes in the version number, not just the kind of error.
    EXPECT_FALSE(VevirOduzSnapshotError::unsupportedVersion(2) == VevirOduzSnapshotError::unsupportedVersion(3));
    EXPECT_FALSE(VevirOduzSnapshotError::invalidHeader() == VevirOduzSnapshotError::invalidLayout());
}

} // namespace
} // namespace corvane
