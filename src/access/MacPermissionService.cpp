/*
 * Turns the folder picker's answer into a future that yields a new scan root. chooseScanRoot makes
 * one shared PendingChoice, takes its future and gives the presenter a completion that keeps the
 * choice alive. Whichever of answer, fail or the destructor sets the atomic flag first settles the
 * future, and later calls do nothing. The picker is shown at once or queued, depending on the
 * calling thread.
 */
#include "access/MacPermissionService.h"

#include "access/Bookmark.h"

#include <QCoreApplication>
#include <QDir>
#include <QPromise>
#include <QThread>

#include <atomic>
#include <memory>

namespace corvane {

namespace {

// One pending choice. Whatever the presenter does, the future finishes exactly once: with the
// first answer it gives, or with none when every copy of the completion is gone unanswered.
class PendingChoice {
public:
    PendingChoice(bool securityScoped, MacPermissionService::Clock now)
        : securityScoped_(securityScoped)
        , now_(std::move(now))
    {
        // Started here so that the future is already running when it is handed out.
        promise_.start();
    }

    ~PendingChoice() { answer(std::nullopt); }

    QFuture<std::optional<AuthorizedScanRoot>> future() { return promise_.future(); }

    void answer(const std::optional<QUrl>& chosen)
    {
        // The exchange reads and sets the flag in one step, so of two threads answering together
        // only one gets past.
        if (finished_.exchange(true))
            return;
        // A URL that is not local, or has an empty path, ends like a cancel: a result holding
        // none, not an exception.
        if (!chosen || !chosen->isLocalFile() || chosen->toLocalFile().isEmpty()) {
            promise_.addResult(std::optional<AuthorizedScanRoot>());
            promise_.finish();
            return;
        }
        // Whatever is thrown while the root is built travels in the future instead of into the
        // presenter that called the completion.
        try {
            const QString path = chosen->toLocalFile();
            // The name is the last path component, so /home/user/Music is shown as Music.
            AuthorizedScanRoot root{
                .id = QUuid::createUuid(),
                .displayName = QDir(path).dirName(),
                .bookmarkData = createBookmarkData(path, securityScoped_),
                .requiresSecurityScopedAccess = securityScoped_,
                .addedAt = now_(),
            };
            promise_.addResult(std::optional<AuthorizedScanRoot>(std::move(root)));
        } catch (...) {
            promise_.setException(std::current_exception());
        }
        promise_.finish();
    }

    void fail(std::exception_ptr error)
    {
        if (finished_.exchange(true))
            return;
        promise_.setException(error);
        promise_.finish();
    }

private:
    QPromise<std::optional<AuthorizedScanRoot>> promise_;
    std::atomic<bool> finished_{false};
    bool securityScoped_;
    MacPermissionService::Clock now_;
};

} // namespace

FolderPickerRequest FolderPickerRequest::scanRoot()
{
    return FolderPickerRequest{
        .title = QStringLiteral("Choose a folder to inspect"),
        .message = QStringLiteral("Corvane will read metadata inside this folder. Nothing will be removed."),
        .prompt = QStringLiteral("Choose Folder"),
    };
}

MacPermissionService::MacPermissionService(bool requiresSecurityScopedAccess, FolderPickerPresenter presenter,
                                           Clock now)
    : requiresSecurityScopedAccess_(requiresSecurityScopedAccess)
    , presenter_(std::move(presenter))
    , now_(now ? std::move(now) : Clock([] { return QDateTime::currentDateTimeUtc(); }))
{
}

QFuture<std::optional<AuthorizedScanRoot>> MacPermissionService::chooseScanRoot()
{
    auto pending = std::make_shared<PendingChoice>(requiresSecurityScopedAccess_, now_);
    // Taken before pending is moved into the lambda below, which leaves this pointer empty.
    QFuture<std::optional<AuthorizedScanRoot>> future = pending->future();

    // The presenter is copied in, so a queued call does not depend on this service still existing.
    auto present = [presenter = presenter_, pending = std::move(pending)] {
        FolderPickerCompletion completion = [pending](const std::optional<QUrl>& chosen) { pending->answer(chosen); };
        try {
            // Without a presenter nothing calls the completion; the future finishes with none once
            // the last copy is destroyed.
            if (presenter)
                presenter(FolderPickerRequest::scanRoot(), std::move(completion));
        } catch (...) {
            pending->fail(std::current_exception());
        }
    };

    // The picker is a window, and windows belong to the GUI thread.
    QCoreApplication* app = QCoreApplication::instance();
    // With no application object the presenter runs on the calling thread, as there is no event
    // loop to queue to.
    if (!app || QThread::currentThread() == app->thread())
        present();
    else
        QMetaObject::invokeMethod(app, std::move(present), Qt::QueuedConnection);
    return future;
}

} // namespace corvane
