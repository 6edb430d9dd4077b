#pragma once

#include "platform/foundation/AppError.h"

#include <QString>

#include <utility>

namespace corvane {

// Why a Trash move or permanent delete was refused before it began: nothing could write it
// down, so one cut short would be left half done with nothing to finish or undo it.
class RemovalsUnrecordableError final : public AppError {
public:
    // `reason`: why the recovery database could not be opened, as its error says it.
    explicit RemovalsUnrecordableError(QString reason)
        : reason_(std::move(reason))
    {
    }

    const QString& reason() const { return reason_; }
    QString description() const override;

private:
    QString reason_;
};

} // namespace corvane
