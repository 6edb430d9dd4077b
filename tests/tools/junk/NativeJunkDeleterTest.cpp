/*
 * Runs the native deletion pass on real files in a temporary folder and checks that a file is
 * removed while what was recorded about it still holds, and left in place when it does not.
 * DeleterFixture writes a file and records its fingerprint and the identity of the approved root
 * in an authorization; run then hands authorizations to runNativeDeletionPass with a thread pool.
 * A test makes its change between these two steps, or from within the running test that the pass
 * calls back. The leaf name check, the grouping into parent buckets and the worker count are
 * tested on their own.
 */
#include "tools/junk/NativeJunkDeleter.h"
#include "platform/concurrency/ManualClock.h"
#include "platform/fs/EntryStatus.h"
#include "support/TemporaryDirectory.h"
#include "tools/junk/JunkCleanupRunningApplicationTracker.h"
#include "tools/junk/JunkCleanupService.h"

#include <QDir>
#include <QFile>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <mutex>

#include <sys/stat.h>
#include <unistd.h>

namespace corvane {
namespace {

using D = JunkCleanupOutcomeDisposition;
using test::TemporaryDirectory;

// The outcome messages are compared word for word, so a change of wording in the deleter has to be
// made here too.
const QString deletedSentence = QStringLiteral("Permanently deleted after a native identity check.");
const QString changedSentence = QStringLiteral("The file changed after review and was left in place.");
const QString startedRunningSentence =
    QStringLiteral("The related application started running, so this file was left in place.");

QByteArray bytes(const QString& path)
{
    return QFile::encodeName(path);
}

// Uses lstat, so a link counts as present in its own right, even when its target is gone. Links
// higher up in the path are still followed, so a file can be found through a linked folder.
bool exists(const QString& path)
{
    struct stat info {};
    return ::lstat(bytes(path).constData(), &info) == 0;
}

// The default running test of run, which applies the service's own rule. Tests that count or steer
// the calls wrap it or replace it.
bool ownerRuns(const std::optional<QString>& owner, const RunningBundleIdentifierSnapshot& running)
{
    return JunkCleanupService::ownerIsRunning(owner, running);
}

// A folder tree with an approved root, and authorizations made as the fresh check makes them.
class DeleterFixture {
public:
    // The root lies two levels deep, so that the folder above it, real, can itself be reached
    // through a link. With four threads, several buckets may be worked on at once.
    DeleterFixture()
    {
        pool.setMaxThreadCount(4);
        directory.makeDirectory(QStringLiteral("real/root"));
    }

    QString path(const QString& relative) const { return directory.filePath(relative); }
    QString root() const { return path(QStringLiteral("real/root")); }

    // A file below the root, and its authorization at position `index`.
    NativeJunkDeletionAuthorization file(const QString& relativeParent, const QString& name, qsizetype index,
                                         const std::optional<QString>& owner = std::nullopt)
    {
        // An empty parent means the root itself; joining it like any other would add a stray
        // slash.
        const QString relative = relativeParent.isEmpty() ? name : relativeParent + QLatin1Char('/') + name;
        // The 12 characters match the logicalSize set below. The allocated size is a stated 4096
        // and not read from the disk, so the bytes expected in the outcomes are the same on any
        // file system.
        const QString full = directory.writeFile(QStringLiteral("real/root/") + relative, "cached bytes");
        NativeJunkDeletionAuthorization authorization;
        // Shared by the authorizations of one fixture, so files of one folder fall into one bucket
        // unless a test replaces it.
        authorization.sessionIdentifier = session;
        authorization.originalIndex = index;
        authorization.item.id = QStringLiteral("item-%1").arg(index);
        authorization.item.url = full;
        authorization.item.displayName = name;
        authorization.item.logicalSize = 12;
        authorization.item.allocatedSize = 4096;
        authorization.item.ownerBundleIdentifier = owner;
        authorization.allowedRootPath = root();
        // Records which folder the root is and not just its path, so another folder put at the
        // same path can be told apart. The dereference needs the root to exist, which the
        // constructor sees to.
        authorization.allowedRootIdentity = *directoryIdentity(root());
        authorization.relativeParentPath = relativeParent;
        authorization.leafName = name;
        // A failure throws, because the ASSERT macros of gtest work only in functions that return
        // void.
        EntryStatus status;
        if (readEntryStatus(bytes(full).constData(), &status) != 0)
            throw std::runtime_error("cannot read the fixture");
        // Describes the file as approved. A test has to make its change after this point; one made
        // earlier would be part of the fingerprint and go unnoticed.
        authorization.fingerprint = NativeJunkFileFingerprint(status);
        return authorization;
    }

    // Returns the outcomes by originalIndex, whatever order the workers delivered them in.
    // batchSizes keeps the order of delivery and is not cleared, so a second run on the same
    // fixture adds to it.
    QList<IndexedJunkCleanupOutcome> run(const QList<NativeJunkDeletionAuthorization>& authorizations,
                                         const NativeJunkRunningTest& isRunning = ownerRuns, std::stop_token stop = {})
    {
        QList<IndexedJunkCleanupOutcome> outcomes;
        runNativeDeletionPass(
            authorizations, tracker, isRunning,
            [&](const QList<IndexedJunkCleanupOutcome>& batch) {
                // Deliveries may come from several pool threads, and both lists are appended to
                // here. The sort after the pass takes no lock, so it relies on the pass returning
                // only after its last delivery.
                std::lock_guard lock(mutex);
                batchSizes.append(batch.size());
                outcomes.append(batch);
            },
            clock, &pool, std::move(stop));
        std::sort(outcomes.begin(), outcomes.end(),
                  [](const auto& left, const auto& right) { return left.originalIndex < right.originalIndex; });
        return outcomes;
    }

    TemporaryDirectory directory;
    QUuid session = QUuid::createUuid();
    // The tracker reads this set through the function given to it below, so inserting a name tells
    // it nothing until it reads again. The set is declared before the tracker and therefore exists
    // when the tracker is constructed.
    QSet<QString> running;
    JunkCleanupRunningApplicationTracker tracker{QSet<QString>{},
                                                 [this] { return RunningBundleIdentifierSnapshot(running); }};
    ManualClock clock;
    QThreadPool pool;
    std::mutex mutex;
    QList<qsizetype> batchSizes;
};

TEST(NativeJunkDeleter, RemovesAFileInTheRootOrBelowIt)
{
    DeleterFixture fixture;
    const NativeJunkDeletionAuthorization inRoot = fixture.file({}, QStringLiteral("in-root.cache"), 0);
    const NativeJunkDeletionAuthorization below = fixture.file(QStringLiteral("a/b"), QStringLiteral("below.cache"), 1);

    const QList<IndexedJunkCleanupOutcome> outcomes = fixture.run({inRoot, below});

    ASSERT_EQ(outcomes.size(), 2);
    for (const IndexedJunkCleanupOutcome& outcome : outcomes) {
        EXPECT_EQ(outcome.outcome.disposition, D::deleted) << outcome.outcome.message.toStdString();
        EXPECT_EQ(outcome.outcome.message, deletedSentence);
        EXPECT_EQ(outcome.outcome.bytes, 4096); // the allocated size, the item's reclaimable bytes
    }
    EXPECT_EQ(outcomes.at(0).itemName, QStringLiteral("in-root.cache"));
    EXPECT_EQ(outcomes.at(0).outcome.itemIdentifier, QStringLiteral("item-0"));
    EXPECT_FALSE(exists(inRoot.item.url));
    EXPECT_FALSE(exists(below.item.url));
}

TEST(NativeJunkDeleter, LeavesTheFileWhenAnythingChangedSinceTheReview)
{
    struct Case {
        const char* name;
        // Changes the disk or the authorization after the review; returns what must still exist.
        std::function<QStringList(DeleterFixture&, NativeJunkDeletionAuthorization&)> change;
        D disposition;
        QString message; // a message that ends in the system's text is matched by its beginning
        bool prefix = false;
    };
    // The first case ends in a deletion, the others in a skip whose message names the reason.
    const Case cases[] = {
        {"the root reached through a link higher up",
         [](DeleterFixture& fixture, NativeJunkDeletionAuthorization& authorization) {
             ::symlink("real", bytes(fixture.path(QStringLiteral("above"))).constData());
             // above points to real, so above/root ends in a true folder with the recorded
             // identity. A link on the way to the root is accepted; the last part of the path is
             // what must not be one.
             authorization.allowedRootPath = fixture.path(QStringLiteral("above/root"));
             return QStringList{};
         },
         D::deleted, deletedSentence},
        {"the root is a link",
         [](DeleterFixture& fixture, NativeJunkDeletionAuthorization& authorization) {
             ::symlink("real/root", bytes(fixture.path(QStringLiteral("rootlink"))).constData());
             // Here the last part is the link, and it is refused although it leads to the very
             // folder that was approved.
             authorization.allowedRootPath = fixture.path(QStringLiteral("rootlink"));
             return QStringList{authorization.item.url};
         },
         D::skipped, QStringLiteral("The verified parent folder could not be opened ("), true},
        {"the root replaced by another folder",
         [](DeleterFixture& fixture, NativeJunkDeletionAuthorization& authorization) {
             // The new root has the same path, the same subfolder and a file with the same
             // contents. The path gives no hint of the swap, but the identity recorded for the
             // root does, and the new file has to survive.
             QDir().rename(fixture.root(), fixture.path(QStringLiteral("real/old-root")));
             fixture.directory.writeFile(QStringLiteral("real/root/sub/file.cache"), "cached bytes");
             return QStringList{authorization.item.url};
         },
         D::skipped, QStringLiteral("The approved cleanup root changed after review.")},
        {"a link in the folder path",
         [](DeleterFixture& fixture, NativeJunkDeletionAuthorization& authorization) {
             // The relative link is resolved from real/root and leads to real/elsewhere, where the
             // approved file now lies. It is still not followed, and the message names sub, the
             // folder that could not be opened.
             QDir().rename(fixture.path(QStringLiteral("real/root/sub")),
                           fixture.path(QStringLiteral("real/elsewhere")));
             ::symlink("../elsewhere", bytes(fixture.path(QStringLiteral("real/root/sub"))).constData());
             // Both paths name the same file, once directly and once through the link.
             return QStringList{fixture.path(QStringLiteral("real/elsewhere/file.cache")), authorization.item.url};
         },
         D::skipped,
         QStringLiteral("The verified parent folder could not be opened (sub): Too many levels of symbolic links.")},
        {"the file replaced by a link of the same name",
         [](DeleterFixture& fixture, NativeJunkDeletionAuthorization& authorization) {
             const QString target = fixture.directory.writeFile(QStringLiteral("precious"), "keep");
             QFile::remove(authorization.item.url);
             ::symlink(bytes(target).constData(), bytes(authorization.item.url).constData());
             // The link and the file it points to must both survive; for the first path exists
             // looks at the link itself.
             return QStringList{authorization.item.url, target};
         },
         D::skipped, changedSentence},
        {"a permission change",
         [](DeleterFixture&, NativeJunkDeletionAuthorization& authorization) {
             ::chmod(bytes(authorization.item.url).constData(), 0600);
             // The contents and the size are as before: changed metadata alone is enough to leave
             // the file.
             return QStringList{authorization.item.url};
         },
         D::skipped, changedSentence},
        {"a new hard link",
         [](DeleterFixture& fixture, NativeJunkDeletionAuthorization& authorization) {
             ::link(bytes(authorization.item.url).constData(),
                    bytes(fixture.path(QStringLiteral("second"))).constData());
             // The link count rises from 1 to 2, and removing the reviewed name would no longer
             // free the space.
             return QStringList{authorization.item.url};
         },
         D::skipped, changedSentence},
        {"a write of the same length",
         [](DeleterFixture& fixture, NativeJunkDeletionAuthorization& authorization) {
             // The new text is 12 bytes long like the old one, so the size does not give the write
             // away.
             fixture.directory.writeFile(QStringLiteral("real/root/sub/file.cache"), "CACHED BYTES");
             return QStringList{authorization.item.url};
         },
         D::skipped, changedSentence},
        {"removed by someone else",
         [](DeleterFixture&, NativeJunkDeletionAuthorization& authorization) {
             QFile::remove(authorization.item.url);
             // A file that is already gone counts as skipped and not as deleted, so its bytes are
             // not reported as freed.
             return QStringList{};
         },
         D::skipped, QStringLiteral("The file was already missing.")},
        {"another policy",
         [](DeleterFixture&, NativeJunkDeletionAuthorization& authorization) {
             // Nothing on the disk changes here; the version in the authorization alone stops the
             // deletion.
             authorization.policyVersion = 2;
             return QStringList{authorization.item.url};
         },
         D::skipped, QStringLiteral("The cleanup policy changed after review.")},
        {"a leaf name with a slash",
         [](DeleterFixture&, NativeJunkDeletionAuthorization& authorization) {
             // Starting from sub, this name leads back to the very same file, so it is refused for
             // its form and not for where it points.
             authorization.leafName = QStringLiteral("../sub/file.cache");
             return QStringList{authorization.item.url};
         },
         D::skipped, QStringLiteral("The reviewed filename is no longer safe.")},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        DeleterFixture fixture;
        NativeJunkDeletionAuthorization authorization =
            fixture.file(QStringLiteral("sub"), QStringLiteral("file.cache"), 0);
        // Runs after the authorization was made and before the pass, and may alter the
        // authorization as well as the disk.
        const QStringList kept = test.change(fixture, authorization);

        const QList<IndexedJunkCleanupOutcome> outcomes = fixture.run({authorization});

        ASSERT_EQ(outcomes.size(), 1);
        EXPECT_EQ(outcomes.at(0).outcome.disposition, test.disposition);
        if (test.prefix) {
            EXPECT_TRUE(outcomes.at(0).outcome.message.startsWith(test.message))
                << outcomes.at(0).outcome.message.toStdString();
        } else {
            EXPECT_EQ(outcomes.at(0).outcome.message, test.message);
        }
        // A file left in place frees nothing, so its outcome must not carry the item's 4096 bytes.
        if (test.disposition != D::deleted) {
            EXPECT_EQ(outcomes.at(0).outcome.bytes, 0);
        }
        for (const QString& path : kept)
            EXPECT_TRUE(exists(path)) << path.toStdString();
    }
}

TEST(NativeJunkDeleter, RefusesUnsafeLeafNamesBeforeTouchingTheDisk)
{
    // An empty name, a folder's names for itself and its parent, and a name with a slash do not
    // denote a plain entry of the opened folder.
    for (const QString& name : {QString(), QStringLiteral("."), QStringLiteral(".."), QStringLiteral("a/b")})
        EXPECT_FALSE(isSafeLeafName(name)) << name.toStdString();
    // The test looks at the whole name: ..cache begins like the parent entry but is an ordinary
    // file name.
    EXPECT_TRUE(isSafeLeafName(QStringLiteral("..cache")));
}

TEST(NativeJunkDeleter, LeavesTheRestOfABucketWhenItsOwnerStartsRunning)
{
    DeleterFixture fixture;
    const QString owner = QStringLiteral("com.example.app");
    QList<NativeJunkDeletionAuthorization> authorizations;
    // One parent folder puts the five files into one bucket, which is worked through in ascending
    // position. File 0 is therefore the first one asked about, and the plain counter below is not
    // shared between buckets.
    for (int index = 0; index < 5; ++index)
        authorizations.append(
            fixture.file(QStringLiteral("com.example.app"), QStringLiteral("file-%1").arg(index), index, owner));
    int asked = 0;
    // The application starts right after the first file was let through.
    const NativeJunkRunningTest isRunning = [&](const std::optional<QString>& candidate,
                                                const RunningBundleIdentifierSnapshot& running) {
        // Worked out before the application is added, so file 0 is let through on the state it was
        // asked about.
        const bool answer = ownerRuns(candidate, running);
        if (++asked == 1) {
            fixture.running.insert(owner);
            // Makes the tracker take up the new set, after which the answer remembered for this
            // owner no longer counts. File 1 is asked about anew, and that second answer, true,
            // then serves files 1 to 4.
            fixture.tracker.refresh();
        }
        return answer;
    };

    const QList<IndexedJunkCleanupOutcome> outcomes = fixture.run(authorizations, isRunning);

    ASSERT_EQ(outcomes.size(), 5);
    EXPECT_EQ(outcomes.at(0).outcome.disposition, D::deleted);
    for (qsizetype index = 1; index < 5; ++index) {
        EXPECT_EQ(outcomes.at(index).outcome.disposition, D::skipped);
        EXPECT_EQ(outcomes.at(index).outcome.message, startedRunningSentence);
        EXPECT_TRUE(exists(authorizations.at(index).item.url));
    }
    EXPECT_EQ(asked, 2); // once per owner while the generation holds
}

TEST(NativeJunkDeleter, DeliversInBatchesAndStopsBetweenFiles)
{
    DeleterFixture fixture;
    QList<NativeJunkDeletionAuthorization> many;
    for (int index = 0; index < 150; ++index)
        many.append(fixture.file(QStringLiteral("many"), QStringLiteral("f%1").arg(index), index));
    EXPECT_EQ(fixture.run(many).size(), 150);
    // The 150 files share one folder and so one bucket, which fills two batches of 64 and hands
    // over the remaining 22 at the end.
    EXPECT_EQ(fixture.batchSizes, (QList<qsizetype>{64, 64, 22}));

    DeleterFixture stopped;
    QList<NativeJunkDeletionAuthorization> files;
    // These files have no owner, and without one no answer is remembered, so the running test is
    // called for each file. The third call therefore belongs to file 2.
    for (int index = 0; index < 6; ++index)
        files.append(stopped.file(QStringLiteral("few"), QStringLiteral("f%1").arg(index), index));
    std::stop_source stop;
    int asked = 0;
    const NativeJunkRunningTest stopAtThird = [&](const std::optional<QString>&,
                                                  const RunningBundleIdentifierSnapshot&) {
        // The request arrives in the middle of file 2, which is still finished; the stop takes
        // effect before file 3.
        if (++asked == 3)
            stop.request_stop();
        return false;
    };
    const QList<IndexedJunkCleanupOutcome> outcomes = stopped.run(files, stopAtThird, stop.get_token());
    // Three outcomes do not fill a batch of 64, so a part-filled batch has to be handed over at a
    // stop as well.
    ASSERT_EQ(outcomes.size(), 3); // gathered before the stop, still delivered
    for (qsizetype index = 3; index < 6; ++index)
        EXPECT_TRUE(exists(files.at(index).item.url));
}

TEST(NativeJunkDeleter, GroupsByParentFolderLargestFirst)
{
    DeleterFixture fixture;
    const QUuid otherClean = QUuid::createUuid();
    // For a and c the higher position is added first, so the ascending order expected below comes
    // from sorting and not from the list.
    QList<NativeJunkDeletionAuthorization> authorizations{
        fixture.file(QStringLiteral("b"), QStringLiteral("1"), 5),
        fixture.file(QStringLiteral("a"), QStringLiteral("1"), 4),
        fixture.file(QStringLiteral("c"), QStringLiteral("1"), 3),
        fixture.file(QStringLiteral("c"), QStringLiteral("2"), 1),
        fixture.file(QStringLiteral("a"), QStringLiteral("2"), 2),
    };
    NativeJunkDeletionAuthorization ofAnotherClean = fixture.file(QStringLiteral("c"), QStringLiteral("3"), 0);
    // Same root and same folder as the files of c, but another session. If the grouping ignored
    // the session, there would be three buckets, with three files in c.
    ofAnotherClean.sessionIdentifier = otherClean;
    authorizations.append(ofAnotherClean);

    const QList<NativeJunkParentBucket> buckets = makeParentBuckets(authorizations);

    ASSERT_EQ(buckets.size(), 4);
    QList<std::pair<QString, QList<qsizetype>>> seen;
    // The buckets hold pointers to authorizations, not copies; the list they were made from stays
    // alive and unchanged while they are read here.
    for (const NativeJunkParentBucket& bucket : buckets) {
        QList<qsizetype> indexes;
        for (const NativeJunkDeletionAuthorization* authorization : bucket.authorizations)
            indexes.append(authorization->originalIndex);
        seen.append({bucket.relativeParentPath, indexes});
    }
    // The two buckets of two first, by key; files in ascending position; another clean's file of
    // the same folder in a bucket of its own.
    EXPECT_EQ(seen.at(0), (std::pair<QString, QList<qsizetype>>{QStringLiteral("a"), {2, 4}}));
    EXPECT_EQ(seen.at(1), (std::pair<QString, QList<qsizetype>>{QStringLiteral("c"), {1, 3}}));
    // b and the other clean's c hold one file each, so the key decides between them. The session
    // identifiers are created anew in each run, so the test compares the keys and does not expect
    // a particular one in third place.
    EXPECT_LT(buckets.at(2).key, buckets.at(3).key);
    EXPECT_EQ(seen.at(2).second.size() + seen.at(3).second.size(), 2);
}

TEST(NativeJunkDeleter, WorkerCountKeepsWithinTheOpenFileBudget)
{
    struct Case {
        int requested;
        qsizetype buckets;
        // Empty when the limit on open files is not known. The table also holds the largest
        // possible value, on which a calculation that wrapped around could come out too low.
        std::optional<std::uint64_t> limit;
        int workers;
    };
    // The request, the number of buckets and the open-file limit each cap the result, which stays
    // between 1 and 4: 3 buckets give 3 workers, 0 buckets still give 1, and a request of 9 gives
    // 4. A limit of 100 leaves room for 3 workers and one of 20 for 1, while an unknown limit does
    // not lower the request of 4.
    const Case cases[] = {
        {2, 10, 1024, 2},         {4, 10, 1024, 4},
        {4, 10, 100, 3},          {4, 10, 20, 1},
        {4, 10, std::nullopt, 4}, {4, 3, 1024, 3},
        {2, 0, 1024, 1},          {9, 10, std::numeric_limits<std::uint64_t>::max(), 4},
    };
    for (const Case& test : cases)
        EXPECT_EQ(nativeWorkerCount(test.requested, test.buckets, test.limit), test.workers)
            << test.requested << " " << test.buckets;
}

} // namespace
} // namespace corvane
