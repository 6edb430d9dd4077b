/*
 * Keeps at most one open removal run per thread, in a thread-local slot that current() reads. A
 * RemovalRun fills the slot itself, while a shared run fills it only through `Joined`. Either must
 * be destroyed on the thread that created it, since the slot is cleared there.
 */
#include "cleanup/removal/RemovalRun.h"

#include "cleanup/CleanupLogging.h"
#include "cleanup/removal/RemovalJournal.h"
#include "platform/foundation/AppError.h"

namespace corvane {

namespace {

struct OpenRun {
    const RemovalJournal* journal = nullptr;
    qint64 id = 0;
};

thread_local OpenRun openRun;

// A failure to open gives 0, the same as a journal that keeps no runs, so the removal goes on
// without one.
qint64 begunRun(RemovalJournal& journal)
{
    try {
        return journal.beginRun();
    } catch (...) {
        qCWarning(lcCleanup, "A removal run could not be opened: %s", qUtf8Printable(describeCurrentException()));
        return 0;
    }
}

} // namespace

RemovalRun::RemovalRun(std::shared_ptr<RemovalJournal> journal)
{
    // A nested run keeps id 0, so its destructor leaves the outer run open.
    if (!journal || openRun.id != 0)
        return;
    id_ = begunRun(*journal);
    if (id_ == 0)
        return;
    journal_ = std::move(journal);
    onThisThread_ = true;
    openRun = OpenRun{journal_.get(), id_};
}

RemovalRun::RemovalRun(std::shared_ptr<RemovalJournal> journal, Shared)
    : id_(begunRun(*journal))
{
    if (id_ != 0)
        journal_ = std::move(journal);
}

RemovalRun::~RemovalRun()
{
    if (id_ == 0)
        return;
    if (onThisThread_)
        openRun = {};
    try {
        journal_->endRun(id_);
    } catch (...) {
        // Its ended acts are forgotten with the journal's next write instead.
        qCWarning(lcCleanup, "The end of a removal run could not be recorded: %s",
                  qUtf8Printable(describeCurrentException()));
    }
}

qint64 RemovalRun::current(const RemovalJournal* journal)
{
    return journal != nullptr && openRun.journal == journal ? openRun.id : 0;
}

std::shared_ptr<const RemovalRun> RemovalRun::openShared(std::shared_ptr<RemovalJournal> journal)
{
    if (!journal)
        return nullptr;
    std::shared_ptr<const RemovalRun> run(new RemovalRun(std::move(journal), Shared{}));
    return run->id_ != 0 ? run : nullptr;
}

RemovalRun::Joined::Joined(std::shared_ptr<const RemovalRun> run)
{
    if (!run || openRun.id != 0)
        return;
    run_ = std::move(run);
    openRun = OpenRun{run_->journal_.get(), run_->id_};
}

RemovalRun::Joined::~Joined()
{
    // Runs before `run_` is released, so the slot is already empty if this was the last holder.
    if (run_)
        openRun = {};
}

} // namespace corvane
