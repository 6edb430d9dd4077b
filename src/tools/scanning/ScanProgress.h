#pragma once

#include "tools/scanning/ScanFinding.h"

#include <QList>
#include <QString>

#include <optional>

namespace corvane {

// How far a running scan has got, sent with each progress event.
struct ScanProgress {
    std::optional<double> fraction; // 0 to 1; none when the scan cannot tell, which is not 0
    QString currentCategory; // what is being looked at now
    QList<ScanFinding> findings; // so far, in the order found
    qint64 scannedItemCount = 0;

    bool operator==(const ScanProgress&) const = default;
};

} // namespace corvane
