/*
 * Copies the simulators view model into a plain value; identifiers in the list and in the deleting
 * set become text through the same call, so the two can be matched.
 */
#include "app/shell/SimulatorsValue.h"

#include "platform/foundation/UuidText.h"
#include "tools/simulators/SimulatorManagementViewModel.h"

namespace corvane {

SimulatorsToolValue simulatorsValue(const SimulatorManagementViewModel& viewModel)
{
    SimulatorsToolValue value;
    for (const DeveloperSimulator& simulator : viewModel.simulators())
        value.simulators.append(SimulatorEntry{uuidText(simulator.id), simulator.name});
    for (const QUuid& id : viewModel.deletingIdentifiers())
        value.deletingIdentifiers.insert(uuidText(id));
    // Without a receipt the field stays as the value was constructed.
    if (const std::optional<SimulatorDeletionReceipt>& receipt = viewModel.latestDeletionReceipt())
        value.latestDeletionReceipt = SimulatorDeletionReceiptValue{receipt->simulatorName, receipt->runtimeName,
                                                                    receipt->reclaimedBytes, receipt->completedAt};
    return value;
}

} // namespace corvane
