#pragma once

#include "access/AuthorizedScanRoot.h"

#include <QDateTime>
#include <QFuture>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace corvane {

// What the folder picker is asked to show and allow.
struct FolderPickerRequest {
    QString title;
    QString message;
    QString prompt;
    bool canChooseFiles = false;
    bool canChooseDirectories = true;
    bool allowsMultipleSelection = false;
    bool canCreateDirectories = false;
    bool resolvesAliases = false;
    // Where the picker opens; empty leaves it to the picker.
    QUrl directory;

    bool operator==(const FolderPickerRequest&) const = default;

    // The picker for a new scan root, with its fixed texts.
    static FolderPickerRequest scanRoot();
};

// Shows a folder picker and reports the chosen folder, or none when the user cancels, by
// calling the completion once. A presenter that drops the completion uncalled counts as a cancel.
using FolderPickerCompletion = std::function<void(const std::optional<QUrl>& chosenFolder)>;
using FolderPickerPresenter =
    std::function<void(const FolderPickerRequest& request, FolderPickerCompletion completion)>;

// Lets the user add a folder to scan.
class PermissionService {
public:
    virtual ~PermissionService() = default;
    // Finishes with the chosen folder as a new root (not stored: the caller adds it to its
    // list), with none when the user cancels, or fails with the bookmark's creation error.
    virtual QFuture<std::optional<AuthorizedScanRoot>> chooseScanRoot() = 0;
};

class MacPermissionService final : public PermissionService {
public:
    using Clock = std::function<QDateTime()>;

    // The presenter runs on the GUI thread; production passes the QML picker's presenter.
    MacPermissionService(bool requiresSecurityScopedAccess, FolderPickerPresenter presenter, Clock now = {});

    bool requiresSecurityScopedAccess() const { return requiresSecurityScopedAccess_; }

    QFuture<std::optional<AuthorizedScanRoot>> chooseScanRoot() override;

private:
    bool requiresSecurityScopedAccess_;
    FolderPickerPresenter presenter_;
    Clock now_;
};

} // namespace corvane
