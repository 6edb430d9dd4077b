#pragma once

#include "platform/foundation/AppError.h"

#include <QHashFunctions>

namespace corvane {

// A measurement that could not be taken because the system's counters could not be read.
class PerformanceMonitorError final : public AppError {
public:
    enum class Case { systemMetricsUnavailable };

    static PerformanceMonitorError systemMetricsUnavailable() { return PerformanceMonitorError(); }

    Case errorCase() const { return Case::systemMetricsUnavailable; }
    QString description() const override;

    bool operator==(const PerformanceMonitorError&) const { return true; }

private:
    PerformanceMonitorError() = default;
};

inline size_t qHash(const PerformanceMonitorError& error, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<int>(error.errorCase()), seed);
}

} // namespace corvane
