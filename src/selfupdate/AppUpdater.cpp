#include "selfupdate/AppUpdater.h"

#include "selfupdate/UpdateFramework.h"
#include "selfupdate/UpdateLogging.h"

#include <QPointer>

namespace corvane {

AppUpdater::AppUpdater(UpdateNotices& center, const FrameworkFactory& makeFramework, bool hostedByTestRunner,
    BannerUserDriver::OpenUrl openUrl, QObject* parent)
    : QObject(parent)
    , driver_(center, std::move(openUrl))
    , delegate_(driver_)
    , framework_(makeFramework(driver_, delegate_))
{
    checksAutomatically_ = framework_->automaticallyChecksForUpdates();
    const QPointer<AppUpdater> self(this);
    // Delivered through the event loop, as the updater may report from inside its own calls.
    framework_->observeCanCheckForUpdates([self](bool canCheck) {
        if (self)
            QMetaObject::invokeMethod(self.data(), [self, canCheck] { self->setCanCheck(canCheck); }, Qt::QueuedConnection);
    });
    if (hostedByTestRunner)
        return;
    if (const std::optional<QString> error = framework_->start()) {
        qCWarning(lcUpdates).noquote() << QStringLiteral("Corvane updates didn’t start: ") + *error;
        return;
    }
    // The first start may have asked for permission and turned automatic checks on.
    setPublishedChecksAutomatically(framework_->automaticallyChecksForUpdates());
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
    framework_->setAutomaticallyChecksForUpdates(checks);
}

bool AppUpdater::installsUpdates() const
{
    return framework_->installsUpdates();
}

void AppUpdater::checkForUpdates()
{
    framework_->checkForUpdates();
}

} // namespace corvane
