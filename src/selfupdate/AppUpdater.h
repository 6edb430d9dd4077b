#pragma once

#include "selfupdate/BannerUserDriver.h"
#include "selfupdate/UpdateConfiguration.h"
#include "selfupdate/UpdaterDelegate.h"

#include <QObject>

#include <memory>

namespace corvane {

class Clock;
class UpdateFeedClient;
class UpdateNotices;
class UpdateTransport;
class UserDefaults;

// The application's one updater: it builds the updater with the banner driver and the
// delegate, starts it (unless the process runs under the test host), and publishes whether a
// check can start now and whether checks run on their own. GUI thread.
class AppUpdater : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool canCheck READ canCheck NOTIFY canCheckChanged)
    Q_PROPERTY(bool checksAutomatically READ checksAutomatically WRITE setChecksAutomatically NOTIFY
                   checksAutomaticallyChanged)
    // False on a host where updates are announced but not installed.
    Q_PROPERTY(bool installsUpdates READ installsUpdates CONSTANT)

public:
    // Hosted by a test runner (isHostedByTestRunner()), the updater is made but never started.
    // Without a transport the feed is fetched over the network; `defaults` and `clock` must
    // outlive the updater.
    AppUpdater(UpdateNotices& center, UpdateConfiguration configuration, UserDefaults& defaults, Clock& clock,
               bool hostedByTestRunner, std::unique_ptr<UpdateTransport> transport = {},
               BannerUserDriver::OpenUrl openUrl = {}, QObject* parent = nullptr);
    ~AppUpdater() override;

    bool canCheck() const { return canCheck_; }
    bool checksAutomatically() const { return checksAutomatically_; }
    // Publishes the value, then hands it to the updater, which keeps it across launches.
    void setChecksAutomatically(bool checks);
    // Nothing installs on this host: an offered update points at its release page.
    bool installsUpdates() const { return false; }

    // Asks for a user-initiated check; returns at once.
    Q_INVOKABLE void checkForUpdates();

    BannerUserDriver& driver() { return driver_; }
    UpdaterDelegate& delegate() { return delegate_; }
    UpdateFeedClient& updater() { return *updater_; }

Q_SIGNALS:
    void canCheckChanged();
    void checksAutomaticallyChanged();

private:
    void setCanCheck(bool canCheck);
    void setPublishedChecksAutomatically(bool checks);

    bool canCheck_ = false;
    bool checksAutomatically_ = false;
    BannerUserDriver driver_;
    UpdaterDelegate delegate_;
    std::unique_ptr<UpdateTransport> transport_;
    // Last: it holds the driver and the transport and goes before them.
    std::unique_ptr<UpdateFeedClient> updater_;
};

} // namespace corvane
