#pragma once

#include "tools/junk/JunkCleanupProgress.h"
#include "tools/junk/JunkCleanupReceipt.h"
#include "tools/junk/JunkCleanupScanProgress.h"

#include <QString>

#include <cstdint>
#include <variant>

namespace corvane {

// Where the System Junk page stands; two states are equal when case and payload are.
class JunkCleanupState {
public:
    enum class Case : std::uint8_t {
        idle, // no result on hand: the start, or after a scan that stopped without one
        ready, // a scan result is on hand
        scanning,
        cleaning,
        completed,
        failed,
    };

    JunkCleanupState() = default; // idle

    static JunkCleanupState idle() { return {}; }
    static JunkCleanupState ready() { return JunkCleanupState(Case::ready, std::monostate{}); }
    static JunkCleanupState scanning(JunkCleanupScanProgress progress)
    {
        return JunkCleanupState(Case::scanning, std::move(progress));
    }
    static JunkCleanupState cleaning(JunkCleanupProgress progress)
    {
        return JunkCleanupState(Case::cleaning, std::move(progress));
    }
    static JunkCleanupState completed(JunkCleanupReceipt receipt)
    {
        return JunkCleanupState(Case::completed, std::move(receipt));
    }
    // The failed scan's error description, as shown.
    static JunkCleanupState failed(QString message) { return JunkCleanupState(Case::failed, std::move(message)); }

    Case current() const { return case_; }

    // Each is present only in its own case.
    const JunkCleanupScanProgress* scanProgress() const { return std::get_if<JunkCleanupScanProgress>(&payload_); }
    const JunkCleanupProgress* cleanupProgress() const { return std::get_if<JunkCleanupProgress>(&payload_); }
    const JunkCleanupReceipt* receipt() const { return std::get_if<JunkCleanupReceipt>(&payload_); }
    const QString* failureMessage() const { return std::get_if<QString>(&payload_); }

    bool operator==(const JunkCleanupState&) const = default;

private:
    using Payload =
        std::variant<std::monostate, JunkCleanupScanProgress, JunkCleanupProgress, JunkCleanupReceipt, QString>;

    JunkCleanupState(Case state, Payload payload)
        : case_(state)
        , payload_(std::move(payload))
    {
    }

    Case case_ = Case::idle;
    Payload payload_;
};

} // namespace corvane
