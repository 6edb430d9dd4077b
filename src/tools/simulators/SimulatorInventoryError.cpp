/*
 * Builds the simulator errors and words them for display. The constructor is private, so errors
 * are made through the three factories, and only commandFailed carries a message of its own; the
 * others have fixed sentences.
 */
#include "tools/simulators/SimulatorInventoryError.h"

#include <utility>

namespace corvane {

SimulatorInventoryError::SimulatorInventoryError(Case errorCase, QString message)
    : case_(errorCase)
    , message_(std::move(message))
{
}

SimulatorInventoryError SimulatorInventoryError::commandFailed(QString message)
{
    return SimulatorInventoryError(Case::commandFailed, std::move(message));
}

SimulatorInventoryError SimulatorInventoryError::invalidResponse()
{
    return SimulatorInventoryError(Case::invalidResponse, {});
}

SimulatorInventoryError SimulatorInventoryError::unsafeDeletion()
{
    return SimulatorInventoryError(Case::unsafeDeletion, {});
}

QString SimulatorInventoryError::description() const
{
    switch (case_) {
    case Case::commandFailed:
        return message_;
    case Case::invalidResponse:
        return QStringLiteral("Xcode returned an unreadable simulator inventory.");
    case Case::unsafeDeletion:
        return QStringLiteral("A booted or recently used simulator cannot be removed from this list.");
    }
    // Each enumerator returns above, so only a value outside the enum would get here.
    return {};
}

} // namespace corvane
