#pragma once

#include "platform/foundation/AppError.h"

#include <QString>

namespace corvane {

// The folder could not be used as the private temporary folder: it belongs to someone else,
// is a link, or others may read or write it.
class PrivateFolderError final : public AppError {
public:
    PrivateFolderError(QString path, QString reason);
    QString path() const { return path_; }
    QString reason() const { return reason_; }
    QString description() const override;

private:
    QString path_;
    QString reason_;
};

// The application's own places in the user's account.
class AppPaths {
public:
    // The places the others derive from; tests point every one into a fixture folder.
    struct Locations {
        QString home;
        QString genericData;
        QString genericCache;
        QString runtimeDirectory; // per-user, may be empty
        QString temporaryDirectory; // possibly shared by all users
    };

    explicit AppPaths(Locations locations);
    // Home from HOME; data and caches from QStandardPaths; $XDG_RUNTIME_DIR; $TMPDIR or /tmp.
    static AppPaths fromEnvironment();

    static QString bundleIdentifier();

    QString home() const;
    // "<data>/Corvane".
    QString applicationSupport() const;
    // "<caches>/app.corvane.Corvane".
    QString caches() const;

    // A folder only this user can enter, created (mode 0700) when missing: a subfolder of the
    // runtime directory when that is usable, else of the temporary directory. An existing one
    // that is a link, belongs to another user or is open to others is refused with
    // PrivateFolderError and left untouched, since its contents cannot be trusted.
    QString privateTemporaryFolder() const;

private:
    Locations locations_;
};

} // namespace corvane
