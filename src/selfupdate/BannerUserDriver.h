#pragma once

#include "selfupdate/UpdateOffer.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

namespace corvane {

class UpdateNotices;
struct UpdateState;

// Everything the updater tells the user goes through here; it shows no window of its own. Turns
// each event into the update state of the notice centre, whose banners and Settings row then
// show it, and hands the banners their install and later actions. Every call comes on the GUI
// thread; replies and acknowledgements may be called later, and only their first call counts.
class BannerUserDriver final : public QObject {
    Q_OBJECT

public:
    using OpenUrl = std::function<void(const QUrl&)>;
    using Acknowledgement = std::function<void()>;
    using CancelHandler = std::function<void()>;

    struct AutomaticCheckPermission {
        bool automaticallyChecks = true;
        bool sendsSystemProfile = false;

        bool operator==(const AutomaticCheckPermission&) const = default;
    };

    // A throttled progress update waits until this many more bytes have arrived.
    static constexpr qint64 progressStep = 1'000'000;

    // `openUrl` opens an information link; by default the desktop's handler.
    explicit BannerUserDriver(UpdateNotices& center, OpenUrl openUrl = {}, QObject* parent = nullptr);

    UpdateNotices& center() const { return center_; }
    const QString& version() const { return version_; }
    void setVersion(const QString& version) { version_ = version; }
    qint64 received() const { return received_; }
    qint64 total() const { return total_; }

    void publish(const UpdateState& state);

    // Asked once, before the first scheduled check.
    AutomaticCheckPermission automaticCheckPermission();
    void userInitiatedCheckBegan(CancelHandler cancel);
    void updateFound(const UpdateOffer& offer, UpdateStage stage, UpdateReply reply);
    void releaseNotesDownloaded(const QString& notes);
    void releaseNotesFailed(const QString& error);
    void updateNotFound(const QString& reason, Acknowledgement acknowledge);
    void updaterFailed(const QString& error, Acknowledgement acknowledge);
    void downloadStarted(CancelHandler cancel);
    void downloadExpectedLength(qint64 bytes);
    void downloadReceived(qint64 bytes);
    void extractionStarted();
    void extractionProgressed(double fraction);
    void readyToInstall(UpdateReply reply);
    void installing(bool applicationTerminated, std::function<void()> retryTerminating);
    void installedAndRelaunched(bool relaunched, Acknowledgement acknowledge);
    // The update session is over without an installation.
    void dismissInstallation();

private:
    enum class Progress { forced, throttled };
    void publishProgress(Progress progress);

    UpdateNotices& center_;
    OpenUrl openUrl_;
    QString version_;
    qint64 received_ = 0;
    qint64 total_ = 0;
};

// A reply that passes on only its first answer: the banner's two buttons share one reply.
UpdateReply answeredOnce(UpdateReply reply);

} // namespace corvane
