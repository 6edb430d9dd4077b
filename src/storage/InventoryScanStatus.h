#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace corvane {

// How a scan session stands. The texts are stored in the scan history, so they never change.
enum class InventoryScanStatus { scanning, completed, limited, partial };

QString toString(InventoryScanStatus status);
// Exactly one of the four texts; no trimming, no case folding.
std::optional<InventoryScanStatus> inventoryScanStatusFromString(QStringView text);

} // namespace corvane
