/*
 * Lists and deletes simulators and runtime images by running simctl through xcrun. Each command
 * passes through run(), which calls a replaceable function, and the answers go to the decoding
 * functions. Loading takes two commands in a fixed order, because counting the devices of an image
 * needs the runtime identifiers from the device list. The deletions check their item first and
 * throw unsafeDeletion before any command starts.
 */
#include "tools/simulators/SimulatorInventoryService.h"

#include "platform/foundation/AppError.h"
#include "platform/foundation/UuidText.h"
#include "platform/process/RunProcess.h"
#include "tools/simulators/SimulatorInventoryDecoding.h"
#include "tools/simulators/SimulatorInventoryError.h"
#include "tools/simulators/SimulatorToolArgument.h"

#include <utility>

namespace corvane {

namespace {

const QString productionToolPath = QStringLiteral("/usr/bin/xcrun");
constexpr double listTimeLimitSeconds = 30;
constexpr double deleteImageTimeLimitSeconds = 600;
constexpr double deleteDeviceTimeLimitSeconds = 120;

ProcessOutput runWithProcessRunner(const QString& executable, const QStringList& arguments, double timeoutSeconds,
                                   std::stop_token stop)
{
    return runProcess(executable, arguments, timeoutSeconds, std::move(stop));
}

} // namespace

SimulatorInventoryService::SimulatorInventoryService()
    : SimulatorInventoryService(productionToolPath)
{
}

SimulatorInventoryService::SimulatorInventoryService(QString toolPath)
    : toolPath_(std::move(toolPath))
    , runCommand_(runWithProcessRunner)
{
}

// The given function receives the same path, arguments and time limits as the process runner
// would, so it can stand in for starting a process.
SimulatorInventoryService::SimulatorInventoryService(RunCommand runCommand)
    : toolPath_(productionToolPath)
    , runCommand_(std::move(runCommand))
{
}

QByteArray SimulatorInventoryService::run(const QStringList& arguments, double timeoutSeconds,
                                          std::stop_token stop) const
{
    // The arguments "list", "--json" become "/usr/bin/xcrun simctl list --json" with the
    // production path. Only standard output is handed on.
    return runCommand_(toolPath_, QStringList{QStringLiteral("simctl")} + arguments, timeoutSeconds, std::move(stop))
        .standardOutput;
}

SimulatorInventory SimulatorInventoryService::loadInventory(std::stop_token stop) const
{
    // The stop token is copied here because the second command needs it too. A failure of this
    // command or of its decoding is not caught, so it ends the load.
    const QByteArray answer = run({QStringLiteral("list"), QStringLiteral("--json")}, listTimeLimitSeconds, stop);
    SimulatorDeviceListing listing = decodeSimulatorDeviceListing(answer);
    SimulatorInventory inventory;
    inventory.simulators = std::move(listing.simulators);
    inventory.runtimes = std::move(listing.runtimes);
    inventory.runtimeImages = runtimeImages(listing.deviceRuntimeIdentifiers, std::move(stop));
    return inventory;
}

QList<SimulatorRuntimeImage> SimulatorInventoryService::runtimeImages(const QStringList& deviceRuntimeIdentifiers,
                                                                      std::stop_token stop) const
{
    QByteArray answer;
    try {
        answer = run({QStringLiteral("runtime"), QStringLiteral("list"), QStringLiteral("-j")}, listTimeLimitSeconds,
                     std::move(stop));
    } catch (const AppError&) {
        // Runtime images are extra: without them the devices are still worth showing.
        return {};
    }
    // An unreadable answer gives an empty list, just as a failed command does above.
    return decodeSimulatorRuntimeImages(answer, deviceRuntimeIdentifiers).value_or(QList<SimulatorRuntimeImage>());
}

void SimulatorInventoryService::deleteRuntimeImage(const SimulatorRuntimeImage& image, std::stop_token stop) const
{
    // All three conditions must hold: marked deletable, no device counted on its runtime, and an
    // id that may be passed as an argument, since that id is text taken from the tool's answer.
    if (!image.isDeletable || image.deviceCount != 0 || !isPassableToolArgument(image.id))
        throw SimulatorInventoryError::unsafeDeletion();
    run({QStringLiteral("runtime"), QStringLiteral("delete"), image.id}, deleteImageTimeLimitSeconds, std::move(stop));
}

void SimulatorInventoryService::deleteSimulator(const DeveloperSimulator& simulator, std::stop_token stop) const
{
    if (simulator.isBooted())
        throw SimulatorInventoryError::unsafeDeletion();
    // The argument is made from the parsed UUID, not from the text the tool printed.
    run({QStringLiteral("delete"), uuidText(simulator.id)}, deleteDeviceTimeLimitSeconds, std::move(stop));
}

} // namespace corvane
