#pragma once

#include "platform/foundation/AppError.h"

#include <QString>

namespace corvane {

// Every request to the inventory when its databases could not be opened; message is why.
class InventoryStoreUnavailableError final : public AppError {
public:
    explicit InventoryStoreUnavailableError(QString message);

    QString message() const { return message_; }
    // "The local inventory could not be opened. " directly followed by the message.
    QString description() const override;

private:
    QString message_;
};

} // namespace corvane
