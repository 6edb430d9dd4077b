#pragma once

#include "access/MacPermissionService.h"

#include <QObject>
#include <QString>
#include <QUrl>

namespace corvane {

// Carries the permission service's picker requests to the QML folder dialog
// (ScanRootFolderPicker.qml) and its answer back. Lives on the GUI thread.
class AuthorizedScanRootFolderPicker : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString title READ title NOTIFY requestChanged)
    Q_PROPERTY(QString message READ message NOTIFY requestChanged)
    Q_PROPERTY(QString prompt READ prompt NOTIFY requestChanged)
    Q_PROPERTY(bool presenting READ isPresenting NOTIFY presentingChanged)

public:
    explicit AuthorizedScanRootFolderPicker(QObject* parent = nullptr);
    ~AuthorizedScanRootFolderPicker() override;

    // For MacPermissionService. When no dialog listens, the request is answered as cancelled
    // at once rather than left waiting.
    FolderPickerPresenter presenter();

    QString title() const { return request_.title; }
    QString message() const { return request_.message; }
    QString prompt() const { return request_.prompt; }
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
