#pragma once

#include <QLoggingCategory>

namespace corvane {

// The shared categories that heavy work times its intervals under (with IntervalLogger), so
// one logging rule shows every scan, every fingerprinting pass or every save.
// Scans of System Junk, Smart Scan and the Space Map.
Q_DECLARE_LOGGING_CATEGORY(scanSignposter)
// Duplicate detection and photo similarity.
Q_DECLARE_LOGGING_CATEGORY(fingerprintSignposter)
// Saving junk results and map snapshots.
Q_DECLARE_LOGGING_CATEGORY(persistenceSignposter)

} // namespace corvane
