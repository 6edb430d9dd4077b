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

} // namespace

RemovalRun::RemovalRun(std::shared_ptr<RemovalJournal> journal)
{
    if (!journal || openRun.id != 0)
        return;
    try {
        id_ = journal->beginRun();
    } catch (...) {
        qCWarning(lcCleanup, "A removal run could not be opened: %s", qUtf8Printable(describeCurrentException()));
        return;
    }
    if (id_ == 0)
        return;
    journal_ = std::move(journal);
    openRun = OpenRun{journal_.get(), id_};
}

RemovalRun::~RemovalRun()
{
    if (id_ == 0)
        return;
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

} // namespace corvane
