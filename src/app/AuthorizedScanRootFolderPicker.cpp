#include "app/AuthorizedScanRootFolderPicker.h"

#include <QMetaMethod>
#include <QPointer>

namespace corvane {

AuthorizedScanRootFolderPicker::AuthorizedScanRootFolderPicker(QObject* parent)
    : QObject(parent)
{
}

AuthorizedScanRootFolderPicker::~AuthorizedScanRootFolderPicker()
{
    // A waiting caller hears "cancelled" rather than nothing.
    if (completion_)
        std::exchange(completion_, {})(std::nullopt);
}

FolderPickerPresenter AuthorizedScanRootFolderPicker::presenter()
{
    return [picker = QPointer<AuthorizedScanRootFolderPicker>(this)](const FolderPickerRequest& request,
                                                                     FolderPickerCompletion completion) {
        if (!picker) {
            completion(std::nullopt);
            return;
        }
        picker->present(request, std::move(completion));
    };
}

void AuthorizedScanRootFolderPicker::present(const FolderPickerRequest& request, FolderPickerCompletion completion)
{
    // One dialog at a time: an earlier request still open is answered as cancelled.
    if (completion_)
        std::exchange(completion_, {})(std::nullopt);
    if (!isSignalConnected(QMetaMethod::fromSignal(&AuthorizedScanRootFolderPicker::presentationRequested))) {
        completion(std::nullopt);
        return;
    }
    request_ = request;
    completion_ = std::move(completion);
    Q_EMIT requestChanged();
    Q_EMIT presentingChanged();
    Q_EMIT presentationRequested();
}

void AuthorizedScanRootFolderPicker::finish(const QUrl& folder)
{
    answer(folder.isEmpty() ? std::nullopt : std::optional<QUrl>(folder));
}

void AuthorizedScanRootFolderPicker::cancel()
{
    answer(std::nullopt);
}

void AuthorizedScanRootFolderPicker::answer(const std::optional<QUrl>& folder)
{
    if (!completion_)
        return;
    // Cleared before the call, so a new request made from inside the completion is kept.
    FolderPickerCompletion completion = std::exchange(completion_, {});
    Q_EMIT presentingChanged();
    completion(folder);
}

} // namespace corvane
