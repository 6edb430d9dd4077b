#pragma once

#include <QByteArray>

#include <cstdint>

namespace corvane {

// What a finished command left behind.
struct ProcessOutput {
    QByteArray standardOutput;
    QByteArray standardError;
    std::int32_t terminationStatus = 0;

    bool operator==(const ProcessOutput&) const = default;
};

} // namespace corvane
