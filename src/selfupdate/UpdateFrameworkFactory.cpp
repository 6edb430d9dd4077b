#include "selfupdate/UpdateFrameworkFactory.h"

#include "selfupdate/UpdateFeedClient.h"
#include "selfupdate/UpdateNetworkTransport.h"

namespace corvane {

AppUpdater::FrameworkFactory hostUpdateFrameworkFactory(const UpdateConfiguration& configuration, UserDefaults& defaults,
    Clock& clock)
{
    return [configuration, &defaults, &clock](UpdateUserDriver& driver, UpdateInstallDelegate&) {
        // Only the running version goes out with each request.
        auto* transport = new UpdateNetworkTransport(QStringLiteral("Corvane/") + configuration.runningVersion);
        auto client = std::make_unique<UpdateFeedClient>(configuration, *transport, driver, defaults, clock);
        // The client owns its transport, which goes after the client itself is done.
        transport->setParent(client.get());
        return std::unique_ptr<UpdateFramework>(std::move(client));
    };
}

} // namespace corvane
