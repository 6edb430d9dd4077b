#pragma once

#include "platform/foundation/AppError.h"

#include <QString>

namespace corvane {

// A stored inventory value that could not be written or read back as JSON.
class InventoryCodingError final : public AppError {
public:
    enum class Direction { encoding, decoding };

    // typeName names the value ("FileInventoryRecord"); detail says what was wrong.
    InventoryCodingError(Direction direction, QString typeName, QString detail);

    Direction direction() const { return direction_; }
    QString typeName() const { return typeName_; }
    QString detail() const { return detail_; }
    QString description() const override;

private:
    Direction direction_;
    QString typeName_;
    QString detail_;
};

} // namespace corvane
