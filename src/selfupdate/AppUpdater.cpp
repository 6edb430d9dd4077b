/*
 * Wires the update parts together and mirrors two of the client's values as Qt properties.
 * Construction hands the transport and driver to the feed client, subscribes to its readiness, and
 * only then starts it. Readiness comes back through the event loop into setCanCheck, while the
 * automatic-check setting is copied during construction and changed later through
 * setChecksAutomatically. The setters signal only a real change.
 */
#include "selfupdate/AppUpdater.h"

#include "selfupdate/UpdateFeedClient.h"
#include "selfupdate/UpdateLogging.h"
#include "selfupdate/UpdateNetworkTransport.h"

#include <QPointer>

namespace corvane {

AppUpdater::AppUpdater(UpdateNotices& center, UpdateConfiguration configuration, UserDefaults& defaults, Clock& clock,
                       bool hostedByTestRunner, std::unique_ptr<UpdateTransport> transport,
                       BannerUserDriver::OpenUrl openUrl, QObject* parent)
    : QObject(parent)
    , driver_(center, std::move(openUrl))
    , delegate_(driver_)
{
    // Only the running version goes out with each request.
    if (!transport)
        transport = std::make_unique<UpdateNetworkTransport>(QStringLiteral("Corvane/") + configuration.runningVersion);
    transport_ = std::move(transport);
    // The client keeps references to the transport and driver, so both must exist first. The
    // configuration is moved away here, which is why its running version is read above.
    updater_ = std::make_unique<UpdateFeedClient>(std::move(configuration), *transport_, driver_, defaults, clock);

    checksAutomatically_ = updater_->automaticallyChecksForUpdates();
    const QPointer<AppUpdater> self(this);
    // Delivered through the event loop, as the updater may report from inside its own calls.
    updater_->observeCanCheckForUpdates([self](bool canCheck) {
        if (self)
            QMetaObject::invokeMethod(
                self.data(), [self, canCheck] { self->setCanCheck(canCheck); }, Qt::QueuedConnection);
    });
    // Without start() the client reports that no check can begin, so canCheck stays false.
    if (hostedByTestRunner)
        return;
    if (const std::optional<QString> error = updater_->start()) {
        qCWarning(lcUpdates).noquote() << QStringLiteral("Corvane updates didn’t start: ") + *error;
        return;
    }
    // The first start may have asked for permission and turned automatic checks on.
    setPublishedChecksAutomatically(updater_->automaticallyChecksForUpdates());
}

AppUpdater::~AppUpdater() = default;

void AppUpdater::setCanCheck(bool canCheck)
{
    if (canCheck_ == canCheck)
        return;
    canCheck_ = canCheck;
    Q_EMIT canCheckChanged();
}

void AppUpdater::setPublishedChecksAutomatically(bool checks)
{
    if (checksAutomatically_ == checks)
        return;
    checksAutomatically_ = checks;
    Q_EMIT checksAutomaticallyChanged();
}

void AppUpdater::setChecksAutomatically(bool checks)
{
    if (checksAutomatically_ == checks)
        return;
    setPublishedChecksAutomatically(checks);
    updater_->setAutomaticallyChecksForUpdates(checks);
}

void AppUpdater::checkForUpdates()
{
    // The client ignores the call before it has started and while a check is under way.
    updater_->checkForUpdates();
}

} // namespace corvane
