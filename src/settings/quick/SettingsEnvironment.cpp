/*
 * Holds the services shared by the Settings views and passes on the moment the application becomes
 * active.
 */
#include "SettingsEnvironment.h"

#include "platform/foundation/UserDefaults.h"

#include <QGuiApplication>

namespace corvane {

SettingsEnvironment::SettingsEnvironment(Services services, QObject* parent)
    : QObject(parent)
    , services_(std::move(services))
{
    // Checked in debug builds only. Storage, sound player, relaunch and the storage runner are
    // left out because they may be empty, so their users must test them.
    Q_ASSERT(services_.defaults && services_.cacheActivity && services_.optionalTools && services_.fullDiskAccess
             && services_.fullDiskAccessSettings);
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(gui, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                Q_EMIT applicationActivated();
        });
    }
}

QObject* SettingsEnvironment::defaultsObject() const
{
    return services_.defaults;
}

} // namespace corvane
