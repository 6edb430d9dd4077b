#pragma once

#include "status/MemoryPressureLevel.h"

#include <QString>

namespace corvane {

struct MemoryAnalysisResult {
    MemoryPressureLevel pressureLevel = MemoryPressureLevel::normal;
    qint64 availableBytes = 0;
    qint64 reclaimableBytes = 0;

    bool operator==(const MemoryAnalysisResult&) const = default;
};

// Where a memory analysis stands; equal when the case and its payload are.
struct MemoryAnalysisState {
    enum class Kind { completed, failed, idle, analyzing };

    Kind kind = Kind::idle;
    MemoryAnalysisResult result; // completed only
    QString message; // failed only

    static MemoryAnalysisState completed(const MemoryAnalysisResult& result) { return {Kind::completed, result, {}}; }
    static MemoryAnalysisState failed(const QString& message) { return {Kind::failed, {}, message}; }
    static MemoryAnalysisState idle() { return {}; }
    static MemoryAnalysisState analyzing() { return {Kind::analyzing, {}, {}}; }

    bool operator==(const MemoryAnalysisState&) const = default;
};

} // namespace corvane
