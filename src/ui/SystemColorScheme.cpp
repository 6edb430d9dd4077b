/*
 * Picks the colour-scheme source once, at creation: the portal reader when Qt D-Bus is built in
 * and the session bus is connected, else a stub without a preference.
 */
#include "ui/SystemColorScheme.h"

#ifdef CORVANE_HAS_QTDBUS
#include "ui/PortalColorScheme.h"

#include <QDBusConnection>
#endif

namespace corvane {
namespace {

class NoColorScheme final : public SystemColorScheme {
public:
    using SystemColorScheme::SystemColorScheme;
    std::optional<bool> prefersDark() const override { return std::nullopt; }
};

} // namespace

std::unique_ptr<SystemColorScheme> makeDesktopColorScheme(QObject* parent)
{
#ifdef CORVANE_HAS_QTDBUS
    // Checked only here, so a bus that connects later does not replace the stub.
    if (QDBusConnection::sessionBus().isConnected())
        return std::make_unique<PortalColorScheme>(parent);
#endif
    return std::make_unique<NoColorScheme>(parent);
}

} // namespace corvane
