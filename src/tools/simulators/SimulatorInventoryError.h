#pragma once

#include "platform/foundation/AppError.h"

#include <QString>

namespace corvane {

// Why the simulator tools' inventory could not be read or changed.
class SimulatorInventoryError final : public AppError {
public:
    enum class Case { commandFailed, invalidResponse, unsafeDeletion };

    static SimulatorInventoryError commandFailed(QString message);
    static SimulatorInventoryError invalidResponse();
    static SimulatorInventoryError unsafeDeletion();

    Case errorCase() const { return case_; }
    QString message() const { return message_; } // commandFailed only

    QString description() const override;

private:
    SimulatorInventoryError(Case errorCase, QString message);

    Case case_;
    QString message_;
};

} // namespace corvane
