#pragma once

#include "tools/status/SpeedTestResult.h"

#include <QString>

namespace corvane {

// Where the Status page's speed test stands.
struct SpeedTestState {
    enum class Case { idle, running, done, failed };

    Case current = Case::idle;
    SpeedTestResult result; // done
    QString text; // failed: the sentence to show

    static SpeedTestState idle() { return {}; }
    static SpeedTestState running() { return {Case::running, {}, {}}; }
    static SpeedTestState done(SpeedTestResult result) { return {Case::done, result, {}}; }
    static SpeedTestState failed(QString text) { return {Case::failed, {}, std::move(text)}; }

    bool operator==(const SpeedTestState&) const = default;
};

} // namespace corvane
