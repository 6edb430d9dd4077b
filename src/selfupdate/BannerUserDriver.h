#pragma once

#include "selfupdate/UpdateUserDriver.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

namespace corvane {

class UpdateNotices;
struct UpdateState;

// Turns every event of the updater into the update state of the notice centre, whose banners
// and Settings row then show it, and hands the banners their install and later actions.
class BannerUserDriver final : public QObject, public UpdateUserDriver {
    Q_OBJECT

public:
    using OpenUrl = std::function<void(const QUrl&)>;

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

    AutomaticCheckPermission automaticCheckPermission() override;
    void userInitiatedCheckBegan(CancelHandler cancel) override;
    void updateFound(const UpdateOffer& offer, UpdateStage stage, UpdateReply reply) override;
    void releaseNotesDownloaded(const QString& notes) override;
    void releaseNotesFailed(const QString& error) override;
    void updateNotFound(const QString& reason, Acknowledgement acknowledge) override;
    void updaterFailed(const QString& error, Acknowledgement acknowledge) override;
    void downloadStarted(CancelHandler cancel) override;
    void downloadExpectedLength(qint64 bytes) override;
    void downloadReceived(qint64 bytes) override;
    void extractionStarted() override;
    void extractionProgressed(double fraction) override;
    void readyToInstall(UpdateReply reply) override;
    void installing(bool applicationTerminated, std::function<void()> retryTerminating) override;
    void installedAndRelaunched(bool relaunched, Acknowledgement acknowledge) override;
    void dismissInstallation() override;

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
