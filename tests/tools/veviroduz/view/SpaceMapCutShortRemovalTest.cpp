/*
 * Plays a process that ends in the middle of removing two applications, and checks what the next
 * launch reports. A journal wrapped around the real database journal blocks the removal's worker
 * at the first Trash move of the second application. While it is blocked, the test opens the same
 * database again, as a new launch would, and sweeps it twice: the first sweep must count the
 * finished application, the second nothing. After that the worker is let go and the move runs to
 * its end.
 */
#include "tools/veviroduz/view/SpaceMapRemovalFixture.h"

#include "cleanup/recovery/SQLiteRecoveryVaultStore.h"
#include "cleanup/recovery/SQLiteRemovalJournal.h"
#include "cleanup/removal/HostRemoval.h"
#include "cleanup/removal/InterruptedRemovalSweep.h"
#include "cleanup/removal/RemovalJournal.h"
#include "cleanup/removal/RemovalsUnrecordableError.h"
#include "support/TemporaryDirectory.h"
#include "support/WaitUntil.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>

namespace corvane {

// GoogleTest finds this through the argument's namespace, so it has to stand in corvane itself and
// not in the unnamed namespace below. Without it a failed comparison would print in a less
// readable form.
void PrintTo(const InterruptedRemovalSweep::CutShortRemovals& removed, std::ostream* out)
{
    *out << removed.movedToTrash << " moved (" << removed.movedToTrashBytes << " bytes), " << removed.deleted
         << " deleted (" << removed.deletedBytes << " bytes)";
}

namespace {

using namespace test;
using CutShort = InterruptedRemovalSweep::CutShortRemovals;

// The recovery database's journal, which holds the removal still, as a process killed there
// would leave it, at the first Trash move of the second application: that move written down,
// nothing of it done. Once let go, that move is refused and the rest goes on as recorded.
class FreezingJournal final : public RemovalJournal {
public:
    explicit FreezingJournal(std::shared_ptr<RemovalJournal> inner)
        : inner_(std::move(inner))
    {
    }

    // Apart from beginTrashMove, the calls go straight through, so the database holds just what
    // the real journal would have written.
    qint64 beginRun() override { return inner_->beginRun(); }
    void endRun(qint64 run) override { inner_->endRun(run); }
    qint64 beginTrashMove(const std::string& trashFolder, const std::string& nameInTrash,
                          const std::string& originalPath, const FileIdentity& identity, qint64 run,
                          qint64 countedBytes) override
    {
        // Written to the database first and without holding the mutex, so the entry of the blocked
        // move is already there when the test sweeps.
        const qint64 id = inner_->beginTrashMove(trashFolder, nameInTrash, originalPath, identity, run, countedBytes);
        // Tells the applications apart by path: one containing "viewer" in any case, such as
        // Viewer.app or com.example.viewer.plist, belongs to that one, and any other path to the
        // editor.
        const std::string app =
            QString::fromStdString(originalPath).contains(QStringLiteral("viewer"), Qt::CaseInsensitive) ? "viewer"
                                                                                                         : "editor";
        std::unique_lock lock(mutex_);
        // Which application goes first is left to the removal, so it is learned from the first
        // move and not assumed.
        if (firstApp_.empty())
            firstApp_ = app;
        // Moves of the first application always pass. Those of the second pass only after the
        // release.
        if (app == firstApp_ || released_)
            return id;
        frozen_ = true;
        changed_.notify_all();
        // Waiting gives the mutex up, which lets the test thread call frozen and release
        // meanwhile. The predicate guards against wake-ups that come without a release.
        changed_.wait(lock, [this] { return released_; });
        // Thrown although the inner journal has the entry: the caller is told that the move could
        // not be recorded and so must not carry it out.
        throw RemovalsUnrecordableError(QStringLiteral("the test let the removal go"));
    }
    void renameTrashMove(qint64 id, const std::string& nameInTrash) override
    {
        inner_->renameTrashMove(id, nameInTrash);
    }
    qint64 beginStaging(const std::string& folderPath, const std::string& stagingName, const std::string& originalName,
                        const FileIdentity& identity, qint64 run, qint64 countedBytes) override
    {
        return inner_->beginStaging(folderPath, stagingName, originalName, identity, run, countedBytes);
    }
    qint64 beginGathering(const std::string& folderPath, const std::string& name, const std::string& placePath,
                          const FileIdentity& identity, qint64 run, qint64 countedBytes) override
    {
        return inner_->beginGathering(folderPath, name, placePath, identity, run, countedBytes);
    }
    void commitStaging(qint64 id) override { inner_->commitStaging(id); }
    void finish(qint64 id) override { inner_->finish(id); }
    void forgetFinished() override { inner_->forgetFinished(); }
    std::vector<RemovalInProgress> leftByEarlierLaunches() override { return inner_->leftByEarlierLaunches(); }
    void forget(qint64 id) override { inner_->forget(id); }

    bool frozen() const
    {
        const std::lock_guard lock(mutex_);
        return frozen_;
    }
    std::string firstApp() const
    {
        const std::lock_guard lock(mutex_);
        return firstApp_;
    }
    // May be called more than once; the test calls it directly and again through its cleanup
    // object.
    void release()
    {
        const std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }

private:
    std::shared_ptr<RemovalJournal> inner_;
    // Guards the name and the two flags below, which the removal's worker and the test thread
    // share. It is mutable so that the const getters can lock it.
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::string firstApp_;
    bool frozen_ = false;
    bool released_ = false;
};

class SpaceMapCutShortRemovalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each application gets its bundle, a preferences file of 3000 bytes and a cache file of
        // 9000, so that its removal takes more than one move.
        for (const QString& name : {QStringLiteral("Viewer"), QStringLiteral("Editor")}) {
            const QString identifier = QStringLiteral("com.example.") + name.toLower();
            disk.files.addApplication({.name = name, .bundleIdentifier = identifier});
            disk.files.addFile(QStringLiteral("Library/Preferences/%1.plist").arg(identifier), QByteArray(3000, 'p'));
            disk.files.addFile(QStringLiteral("Library/Caches/%1/data").arg(identifier), QByteArray(9000, 'c'));
        }
        // The files are declared first, then made on disk, and only then does the scan result that
        // lists the two bundles come in.
        disk.make();
        disk.completeScan(spaceMapOfFolders({{"Applications/Viewer.app", 70000}, {"Applications/Editor.app", 50000}}));
        disk.show(QStringLiteral("Applications"));
    }

    // The next launch: the store opened again and the sweep run over what the removal left.
    CutShort nextLaunch() const
    {
        // Opens its own store over the same folder while the frozen removal still has one open, so
        // it sees only what has reached the database.
        return InterruptedRemovalSweep::sweep(
                   std::make_shared<SQLiteRemovalJournal>(SQLiteRecoveryVaultStore::open(application)))
            .cutShort;
    }

    SpaceMapRemovalDisk disk;
    TemporaryDirectory recovery;
    // Must come after recovery, since its initial value is a path inside that directory.
    QString application = recovery.filePath(QStringLiteral("recovery"));
};

// Each application goes through an uninstaller of its own, on a worker of its own; the receipt
// of them all is noted only once the last one is done. A process ended during the second one
// has the whole first application counted once at the next launch, with the bytes its review
// counted, and nothing of the second.
TEST_F(SpaceMapCutShortRemovalTest, AProcessEndedDuringTheSecondAppHasTheFirstCountedOnceAtTheNextLaunch)
{
    VevirOduzToolViewModel& model = *disk.viewModel;
    const QString apps[] = {QStringLiteral("Applications/Viewer.app"), QStringLiteral("Applications/Editor.app")};
    for (const QString& app : apps)
        model.toggleItem(app);
    ASSERT_TRUE(waitUntil([&] { return !model.isCheckingSelectedApps(); }));
    // What each application's review counts, before the removal takes the reviews.
    std::map<QString, SpaceMapAppCheck::Ready> reviewed;
    // Copied by value, because readyCheck gives a pointer into the model's reviews and those are
    // gone once the removal starts.
    for (const QString& app : apps) {
        const SpaceMapAppCheck::Ready* ready = model.selection().review(app)->check.readyCheck();
        ASSERT_NE(ready, nullptr);
        reviewed.emplace(app, *ready);
    }

    const auto journal = std::make_shared<FreezingJournal>(
        std::make_shared<SQLiteRemovalJournal>(SQLiteRecoveryVaultStore::open(application)));
    // Installed before the move starts, so that the removal records its work through the freezing
    // journal.
    installRemovalJournal(journal);
    // Cleans up on every way out of the test. A failed ASSERT returns early, and without the
    // release the worker would wait for ever; the installed journal would also carry over into
    // later tests.
    struct LetGo {
        FreezingJournal& journal;
        ~LetGo()
        {
            journal.release();
            installRemovalJournal(nullptr);
        }
    } letGo{*journal};

    const QFuture<void> move = model.moveSelectedItems(false, true);
    // From here on the worker stands still in the second application, and firstApp has its final
    // value.
    ASSERT_TRUE(waitUntil([&] { return journal->frozen(); }));
    const QString first = journal->firstApp() == "viewer" ? apps[0] : apps[1];
    const QString second = first == apps[0] ? apps[1] : apps[0];
    const SpaceMapAppCheck::Ready& ready = reviewed.at(first);

    const CutShort counted = nextLaunch();
    // The bundle itself is one item on top of the related ones: with 2 related items, 3 moves are
    // expected. Nothing was deleted outright, hence the two zeros.
    EXPECT_EQ(counted, (CutShort{static_cast<int>(ready.relatedCount) + 1, ready.bytes, 0, 0}));
    // The first sweep has used up the entries it reported, so another launch must not count them
    // again.
    EXPECT_EQ(nextLaunch(), CutShort{});
    // The disk agrees with the count: the first bundle has left its place, while the second, whose
    // move was only written down, is still there.
    EXPECT_FALSE(QFileInfo::exists(disk.files.rootPath() + QLatin1Char('/') + first));
    EXPECT_TRUE(QFileInfo::exists(disk.files.rootPath() + QLatin1Char('/') + second));

    // The blocked move fails now and the rest carries on, so the wait can end before the disk
    // fixture is taken down.
    journal->release();
    EXPECT_TRUE(disk.waitForMove(move));
}

} // namespace
} // namespace corvane
