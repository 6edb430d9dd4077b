#include "app/FolderPickerPanel.h"

#include <QMetaMethod>
#include <QPointer>

namespace corvane {

FolderPickerPanel::FolderPickerPanel(QObject* parent)
    : QObject(parent)
{
}

FolderPickerPanel::~FolderPickerPanel()
{
    // A waiting caller hears "cancelled" rather than nothing.
    if (completion_)
        std::exchange(completion_, {})(std::nullopt);
}

FolderPickerPresenter FolderPickerPanel::presenter()
{
    return [picker = QPointer<FolderPickerPanel>(this)](const FolderPickerRequest& request,
                                                        FolderPickerCompletion completion) {
        if (!picker) {
            completion(std::nullopt);
            return;
        }
        picker->present(request, std::move(completion));
    };
}

void FolderPickerPanel::present(const FolderPickerRequest& request, FolderPickerCompletion completion)
{
    // One dialog at a time: an earlier request still open is answered as cancelled.
    if (completion_)
        std::exchange(completion_, {})(std::nullopt);
    if (!isSignalConnected(QMetaMethod::fromSignal(&FolderPickerPanel::presentationRequested))) {
        completion(std::nullopt);
        return;
    }
    request_ = request;
    completion_ = std::move(completion);
    Q_EMIT requestChanged();
    Q_EMIT presentingChanged();
    Q_EMIT presentationRequested();
}

void FolderPickerPanel::finish(const QUrl& folder)
{
    answer(folder.isEmpty() ? std::nullopt : std::optional<QUrl>(folder));
}

void FolderPickerPanel::cancel()
{
    answer(std::nullopt);
}

void FolderPickerPanel::answer(const std::optional<QUrl>& folder)
{
    if (!completion_)
        return;
    // Cleared before the call, so a new request made from inside the completion is kept.
    FolderPickerCompletion completion = std::exchange(completion_, {});
    Q_EMIT presentingChanged();
    completion(folder);
}

} // namespace corvane
