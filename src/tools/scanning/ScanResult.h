#pragma once

#include "tools/scanning/ScanFinding.h"

#include <QDateTime>
#include <QList>

namespace corvane {

// A finished scan.
struct ScanResult {
    QList<ScanFinding> findings; // in the order found
    QDateTime completedAt;

    // What the review starts with ticked: the low-risk findings that open no other tool.
    qint64 defaultTickedBytes() const;

    bool operator==(const ScanResult&) const = default;
};

} // namespace corvane
