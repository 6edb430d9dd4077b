#include "tools/duplicates/DuplicateCopyRemoval.h"

#include "tools/duplicates/DuplicateContentReader.h"
#include "tools/duplicates/DuplicateRemovalVerification.h"

#include "cleanup/removal/UserSelectedFileTrashService.h"
#include "platform/concurrency/BackgroundWork.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/PathText.h"

#include <QPromise>

#include <algorithm>
#include <optional>

namespace corvane {

namespace {

// One removal from its first check to its outcome. Let go by the last step that holds it; a
// promise not finished by then is finished by its own destructor, so waiting never hangs.
struct DuplicateRemovalRun {
    std::shared_ptr<DuplicateRemovalVerification> verification;
    DuplicateScanServices::CheckCopy checkCopy;
    DuplicateRemovalServices::MakeRemover makeRemover;
    UserSelectedFileTrashService::MeasureFolder measureFolder;
    QList<AuthorizedScanRoot> roots;
    RemovalMode mode = RemovalMode::moveToTrash;
    std::function<void(DuplicateRemovalOutcome)> done;
    QPromise<void> promise;
};

struct CheckedDuplicateCopy {
    DuplicateCopyCheck check;
    std::optional<qint64> folderBytes;
};

void finishDuplicateRemoval(const std::shared_ptr<DuplicateRemovalRun>& run, DuplicateRemovalOutcome outcome)
{
    run->done(std::move(outcome));
    run->promise.finish();
}

DuplicateRemovalServices::Remover hostDuplicateRemover(bool allowsFolders)
{
    auto service = std::make_shared<UserSelectedFileTrashService>(UserSelectedFileTrashService::hostMoveToTrash(),
                                                                  UserSelectedFileTrashService::hostRemovePermanently(),
                                                                  allowsFolders);
    return [service](const QList<UserSelectedFileItem>& items, const QList<AuthorizedScanRoot>& roots,
                     RemovalMode mode) { return service->remove(items, roots, mode); };
}

void handOverDuplicateCopies(QObject* context, const std::shared_ptr<DuplicateRemovalRun>& run)
{
    runInBackground<DuplicateRemovalOutcome>(
        context, WorkPriority::userInitiated,
        [run] {
            DuplicateRemovalOutcome outcome;
            try {
                const DuplicateRemovalServices::Remover remove = run->makeRemover(run->verification->holdsPackage());
                outcome.result = remove(run->verification->items(), run->roots, run->mode);
                // The service counts every name it moved; a file with a name left frees nothing.
                outcome.result.trashedBytes =
                    std::max<qint64>(0,
                                     outcome.result.trashedBytes
                                         - run->verification->bytesStillHeld(outcome.result.movedItemIdentifiers));
                outcome.kind = DuplicateRemovalOutcome::Kind::finished;
                outcome.handed = run->verification->tickedCopies();
            } catch (...) {
                outcome.kind = DuplicateRemovalOutcome::Kind::failed;
                outcome.failure = describeCurrentException();
            }
            return outcome;
        },
        [run](DuplicateRemovalOutcome outcome) { finishDuplicateRemoval(run, std::move(outcome)); });
}

void continueDuplicateRemoval(QObject* context, const std::shared_ptr<DuplicateRemovalRun>& run)
{
    const std::optional<DuplicateRemovalVerification::Check> next = run->verification->next();
    if (!next) {
        if (const std::optional<DuplicateRemovalVerification::Refusal> refusal = run->verification->refusal()) {
            DuplicateRemovalOutcome refused;
            refused.failure = DuplicateRemovalVerification::refusalSentence(*refusal);
            finishDuplicateRemoval(run, std::move(refused));
        } else
            handOverDuplicateCopies(context, run);
        return;
    }
    // Each check is a job of its own; the next starts only once this one has answered.
    runInBackground<CheckedDuplicateCopy>(
        context, WorkPriority::userInitiated,
        [run, next = *next] {
            CheckedDuplicateCopy checked{run->checkCopy(next.copy, next.expected), std::nullopt};
            if (checked.check.matches && next.measuresFolder) {
                const NativeTreeSummary summary = run->measureFolder(pathText(next.copy.url));
                if (!summary.encounteredError)
                    checked.folderBytes = summary.allocatedBytes;
            }
            return checked;
        },
        [context, run](CheckedDuplicateCopy checked) {
            run->verification->record(checked.check, checked.folderBytes);
            continueDuplicateRemoval(context, run);
        });
}

} // namespace

QFuture<void> removeVerifiedDuplicateCopies(QObject* context,
                                            std::shared_ptr<DuplicateRemovalVerification> verification,
                                            const DuplicateRemovalServices& services,
                                            const QList<AuthorizedScanRoot>& roots, RemovalMode mode,
                                            std::function<void(DuplicateRemovalOutcome)> done)
{
    auto run = std::make_shared<DuplicateRemovalRun>();
    run->verification = std::move(verification);
    run->checkCopy =
        services.checkCopy ? services.checkCopy : [](const DuplicateFileItem& copy, const QString& expected) {
            return checkDuplicateCopy(FileSystemDuplicateContentReader(), copy, expected);
        };
    run->makeRemover = services.makeRemover ? services.makeRemover : &hostDuplicateRemover;
    run->measureFolder = UserSelectedFileTrashService::hostMeasureFolder();
    run->roots = roots;
    run->mode = mode;
    run->done = std::move(done);
    run->promise.start();
    QFuture<void> future = run->promise.future();
    continueDuplicateRemoval(context, run);
    return future;
}

} // namespace corvane
