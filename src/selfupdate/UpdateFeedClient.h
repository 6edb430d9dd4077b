#pragma once

#include "selfupdate/UpdateConfiguration.h"
#include "selfupdate/UpdateFeed.h"
#include "selfupdate/UpdateFramework.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>

namespace corvane {

class Clock;
class UpdateInstaller;
class UpdateTransport;
class UpdateUserDriver;
class UserDefaults;

// The application's updater: reads the update feed, offers the newest release above the
// running version through the user driver, and, on a host with an installer, downloads it and
// installs it once its signature verifies. Nothing is fetched except over HTTPS, and nothing is
// downloaded without a public key to verify it against. GUI thread.
class UpdateFeedClient final : public QObject, public UpdateFramework {
    Q_OBJECT

public:
    static constexpr std::chrono::hours checkInterval { 24 };
    static constexpr qint64 largestFeedBytes = 4 * 1024 * 1024;
    static constexpr qint64 largestUpdateBytes = qint64(1024) * 1024 * 1024;

    // Settings kept across launches.
    static QString automaticChecksKey();  // Bool
    static QString lastCheckDateKey();    // Date

    // `installer` may be null: this host cannot install, so offers point at their link only.
    UpdateFeedClient(UpdateConfiguration configuration, UpdateTransport& transport, UpdateUserDriver& driver,
        UserDefaults& defaults, Clock& clock, UpdateInstaller* installer = nullptr, QObject* parent = nullptr);
    ~UpdateFeedClient() override;

    std::optional<QString> start() override;
    bool automaticallyChecksForUpdates() const override;
    void setAutomaticallyChecksForUpdates(bool checks) override;
    bool canCheckForUpdates() const override;
    void observeCanCheckForUpdates(std::function<void(bool)> observer) override;
    void checkForUpdates() override;
    bool installsUpdates() const override;

    // Checks on the schedule: when automatic checks are on, nothing is under way and the last
    // check is a day old or more (or in the future, after the clock was set back).
    void checkIfDue();

private:
    enum class Origin { user, scheduled };

    void beginCheck(Origin origin);
    void feedArrived(Origin origin, const QByteArray& body, const std::optional<QString>& error);
    void offer(const UpdateFeedItem& item);
    void download(const UpdateFeedItem& item);
    void downloaded(const UpdateFeedItem& item, const QByteArray& update);
    void fail(const QString& error);
    void endSession();
    void setBusy(bool busy);

    UpdateConfiguration configuration_;
    UpdateTransport& transport_;
    UpdateUserDriver& driver_;
    UserDefaults& defaults_;
    Clock& clock_;
    UpdateInstaller* installer_;

    bool started_ = false;
    bool busy_ = false;
    std::function<void(bool)> canCheckObserver_;
    QTimer schedule_;
};

} // namespace corvane
