#pragma once

#include "access/MacPermissionService.h"

#include <QObject>
#include <QString>
#include <QUrl>

namespace corvane {

// Carries a view model's picker requests to the QML dialog that listens (the scan-root folder
// dialog, the application dialog) and its answer back. Lives on the GUI thread.
class FolderPickerPanel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString title READ title NOTIFY requestChanged)
    Q_PROPERTY(QString message READ message NOTIFY requestChanged)
    Q_PROPERTY(QString prompt READ prompt NOTIFY requestChanged)
    // Where the dialog opens; empty leaves it to the dialog.
    Q_PROPERTY(QUrl directory READ directory NOTIFY requestChanged)
    Q_PROPERTY(bool presenting READ isPresenting NOTIFY presentingChanged)

public:
    explicit FolderPickerPanel(QObject* parent = nullptr);
    ~FolderPickerPanel() override;

    // For the view model that asks. When no dialog listens, the request is answered as
    // cancelled at once rather than left waiting.
    FolderPickerPresenter presenter();

    QString title() const { return request_.title; }
    QString message() const { return request_.message; }
    QString prompt() const { return request_.prompt; }
    QUrl directory() const { return request_.directory; }
    bool isPresenting() const { return static_cast<bool>(completion_); }

    Q_INVOKABLE void finish(const QUrl& folder);
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void requestChanged();
    void presentingChanged();
    // The dialog opens on this.
    void presentationRequested();

private:
    void present(const FolderPickerRequest& request, FolderPickerCompletion completion);
    void answer(const std::optional<QUrl>& folder);

    FolderPickerRequest request_;
    FolderPickerCompletion completion_;
};

} // namespace corvane
