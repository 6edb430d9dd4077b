#pragma once

#include "selfupdate/UpdateOffer.h"

#include <QString>

#include <functional>

namespace corvane {

// Everything the updater tells the user goes through this; it shows no window of its own.
// Every call comes on the GUI thread; replies and acknowledgements may be called later, and
// the updater takes only the first call of each.
class UpdateUserDriver {
public:
    using Acknowledgement = std::function<void()>;
    using CancelHandler = std::function<void()>;

    struct AutomaticCheckPermission {
        bool automaticallyChecks = true;
        bool sendsSystemProfile = false;

        bool operator==(const AutomaticCheckPermission&) const = default;
    };

    virtual ~UpdateUserDriver() = default;

    // Asked once, before the first scheduled check.
    virtual AutomaticCheckPermission automaticCheckPermission() = 0;

    virtual void userInitiatedCheckBegan(CancelHandler cancel) = 0;
    virtual void updateFound(const UpdateOffer& offer, UpdateStage stage, UpdateReply reply) = 0;
    virtual void releaseNotesDownloaded(const QString& notes) = 0;
    virtual void releaseNotesFailed(const QString& error) = 0;
    virtual void updateNotFound(const QString& reason, Acknowledgement acknowledge) = 0;
    virtual void updaterFailed(const QString& error, Acknowledgement acknowledge) = 0;

    virtual void downloadStarted(CancelHandler cancel) = 0;
    virtual void downloadExpectedLength(qint64 bytes) = 0;
    virtual void downloadReceived(qint64 bytes) = 0;
    virtual void extractionStarted() = 0;
    virtual void extractionProgressed(double fraction) = 0;

    virtual void readyToInstall(UpdateReply reply) = 0;
    virtual void installing(bool applicationTerminated, std::function<void()> retryTerminating) = 0;
    virtual void installedAndRelaunched(bool relaunched, Acknowledgement acknowledge) = 0;
    // The update session is over without an installation.
    virtual void dismissInstallation() = 0;
};

} // namespace corvane
