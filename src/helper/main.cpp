/*
 * Starts the maintenance helper: it reads the arguments, obtains a listening socket, picks who
 * answers authorization questions and hands everything to the listener, which serves clients until
 * it fails. The socket is obtained before the runner and the authority are built, so a failure to
 * listen ends the process early. The removals and the system-wide acts share one authority object.
 */
#include "helper/HelperCommandRunner.h"
#include "helper/HelperConfiguration.h"
#include "helper/HelperLogging.h"
#include "helper/MaintenanceClientValidator.h"
#include "helper/MaintenanceHelperListener.h"
#include "helper/PolkitSharedItemAuthority.h"
#include "helper/SharedItemAuthorization.h"
#include "platform/foundation/SystemErrorText.h"
#include "platform/foundation/UniqueDescriptor.h"
#include "platform/ipc/UnixSockets.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    // The program's own name is dropped, leaving the arguments proper. Bad arguments print the
    // usage and end with 64, which tells them apart from the 1 of a socket that could not be had.
    const std::optional<corvane::HelperConfiguration> configuration = corvane::HelperConfiguration::fromArguments(
        QCoreApplication::arguments().mid(1), QCoreApplication::applicationDirPath());
    if (!configuration) {
        std::fputs(corvane::helperUsage().toLocal8Bit().constData(), stderr);
        return 64;
    }

    corvane::UniqueDescriptor listening;
    // A configured path makes the helper create its own socket; without one it takes the socket
    // the service manager already opened. Either way 0 means success and another value is a system
    // error number.
    const int error = configuration->listenPath ? corvane::listenOnUnixSocket(*configuration->listenPath, &listening)
                                                : corvane::takeServiceManagerSocket(&listening);
    if (error != 0) {
        const QString where = configuration->listenPath
            ? QStringLiteral("at ") + *configuration->listenPath
            : QStringLiteral("on the socket the service manager hands over");
        qCCritical(corvane::lcHelperXpc).noquote()
            << "Could not listen for clients" << where + QLatin1Char(':') << corvane::systemErrorText(error);
        return 1;
    }
    qCInfo(corvane::lcHelperXpc).noquote() << "Listening for clients of" << configuration->clientExecutable;

    corvane::HelperCommandRunner runner(configuration->runtimeFolder);
    // The test mode never asks the system for an approval.
    std::unique_ptr<corvane::SharedItemAuthorizing> authority;
    if (configuration->testAuthorization)
        authority = std::make_unique<corvane::FixedSharedItemAuthorization>(*configuration->testAuthorization);
    else
        authority = std::make_unique<corvane::PolkitSharedItemAuthority>();
    corvane::BackgroundItemRemovalHost removalHost;
    removalHost.systemOwner = configuration->systemOwner;
    // Both settings get a plain pointer while the unique_ptr above keeps ownership, so the
    // authority has to stay alive as long as the listener uses it.
    removalHost.authority = authority.get();
    corvane::MaintenanceListenerSettings settings;
    settings.systemActAuthority = authority.get();
    corvane::MaintenanceHelperListener listener(corvane::MaintenanceClientValidator(configuration->clientExecutable),
                                                runner, configuration->locations, std::move(removalHost),
                                                std::move(settings));
    // Blocks while clients are served. A return means that listening has failed, so the process
    // ends with a failure status on every path from here, without running the destructors of the
    // objects above.
    const int failure = listener.run(listening.get());
    qCCritical(corvane::lcHelperXpc).noquote() << "Stopped taking clients:" << corvane::systemErrorText(failure);
    // The requests in flight have ended; the connections still open end with the process.
    std::_Exit(EXIT_FAILURE);
}
