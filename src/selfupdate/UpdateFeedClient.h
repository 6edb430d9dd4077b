#pragma once

#include "selfupdate/UpdateConfiguration.h"
#include "selfupdate/UpdateFeed.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>

namespace corvane {

class BannerUserDriver;
class Clock;
class UpdateTransport;
class UserDefaults;

// The application's updater: reads the update feed and offers the newest release above the
// running version through the user driver. Nothing installs on this host, so an offer points at
// the release's page and nothing is downloaded. Nothing is fetched except over HTTPS. GUI thread.
class UpdateFeedClient final : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::hours checkInterval{24};
    static constexpr qint64 largestFeedBytes = 4 * 1024 * 1024;

    // Settings kept across launches.
    static QString automaticChecksKey(); // Bool
    static QString lastCheckDateKey(); // Date

    UpdateFeedClient(UpdateConfiguration configuration, UpdateTransport& transport, BannerUserDriver& driver,
                     UserDefaults& defaults, Clock& clock, QObject* parent = nullptr);
    ~UpdateFeedClient() override;

    // None on success, else why it did not start.
    std::optional<QString> start();
    bool isStarted() const { return started_; }
    // Kept across launches.
    bool automaticallyChecksForUpdates() const;
    void setAutomaticallyChecksForUpdates(bool checks);
    // True exactly when a user-initiated check may start. The observer gets the value at once
    // and every change after.
    bool canCheckForUpdates() const;
    void observeCanCheckForUpdates(std::function<void(bool)> observer);
    // A user-initiated check; reported through the driver: a check began, then an update
    // found, no update, or an error.
    void checkForUpdates();

    // Checks on the schedule: when automatic checks are on, nothing is under way and the last
    // check is a day old or more (or in the future, after the clock was set back).
    void checkIfDue();

private:
    enum class Origin { user, scheduled };

    void beginCheck(Origin origin);
    void feedArrived(Origin origin, const QByteArray& body, const std::optional<QString>& error);
    void offer(const UpdateFeedItem& item);
    void fail(const QString& error);
    void endSession();
    void setBusy(bool busy);

    UpdateConfiguration configuration_;
    UpdateTransport& transport_;
    BannerUserDriver& driver_;
    UserDefaults& defaults_;
    Clock& clock_;

    bool started_ = false;
    bool busy_ = false;
    std::function<void(bool)> canCheckObserver_;
    QTimer schedule_;
};

} // namespace corvane
