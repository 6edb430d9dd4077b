#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QtGlobal>

namespace corvane::test {

// How long a test waits for work it started before calling it hung (a guard, not a timing check).
inline constexpr int waitMs = 10000;

// The fixed "now" of tests that read a clock.
inline const QDateTime fixedNow{QDate(2025, 6, 1), QTime(8, 0), Qt::UTC};

inline constexpr qint64 GB = 1'000'000'000;
inline constexpr qint64 MiB = 1024 * 1024;

} // namespace corvane::test
