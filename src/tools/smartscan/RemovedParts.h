#pragma once

#include "tools/lifecycle/RemovedPaths.h"
#include "tools/scanning/ScanResult.h"

#include <QSet>
#include <QString>

namespace corvane {

// The result without the parts a clean removed, each named by its place below the scan root:
// a part at or below a removed place goes, its bytes and items with it, and a finding whose
// every part went goes too. Findings without parts stay as they are.
ScanResult withoutRemovedParts(const ScanResult& result, const QSet<QString>& removedPrefixes);

// The same for what was removed anywhere, the parts being places below `root`; `goneParts`, when
// given, gets the key of each part that went.
ScanResult withoutRemovedParts(const ScanResult& result, const QString& root, const RemovedPaths& removed,
                               QSet<QString>* goneParts = nullptr);

} // namespace corvane
