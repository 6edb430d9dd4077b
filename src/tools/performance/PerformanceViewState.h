/*
 * Pairs each case of the page's state with the payload it needs: a boost result for completed, a
 * sentence for failed, nothing for the rest. Values come only from the named factories or the
 * default constructor, so case and payload stay matched.
 */
#pragma once

#include "tools/performance/PerformanceBoostResult.h"

#include <QString>

#include <cstdint>
#include <variant>

namespace corvane {

// Where the Performance page stands; two states are equal when case and payload are.
class PerformanceViewState {
public:
    // PerformanceViewModel::stateCase() casts this value straight to its own State, so a case
    // added or moved here has to be added or moved there too.
    enum class Case : std::uint8_t { idle, observing, ready, boosting, completed, failed };

    PerformanceViewState() = default; // idle

    static PerformanceViewState idle() { return {}; }
    static PerformanceViewState observing() { return PerformanceViewState(Case::observing, std::monostate{}); }
    static PerformanceViewState ready() { return PerformanceViewState(Case::ready, std::monostate{}); }
    static PerformanceViewState boosting() { return PerformanceViewState(Case::boosting, std::monostate{}); }
    static PerformanceViewState completed(PerformanceBoostResult result)
    {
        return PerformanceViewState(Case::completed, std::move(result));
    }
    // `message` is the sentence shown.
    static PerformanceViewState failed(QString message)
    {
        return PerformanceViewState(Case::failed, std::move(message));
    }

    Case current() const { return case_; }

    // Each is present only in its own case.
    const PerformanceBoostResult* result() const { return std::get_if<PerformanceBoostResult>(&payload_); }
    const QString* failureMessage() const { return std::get_if<QString>(&payload_); }

    bool operator==(const PerformanceViewState&) const = default;

private:
    using Payload = std::variant<std::monostate, PerformanceBoostResult, QString>;

    PerformanceViewState(Case state, Payload payload)
        : case_(state)
        , payload_(std::move(payload))
    {
    }

    Case case_ = Case::idle;
    // Starts as std::monostate, the variant's first alternative, which is what idle carries.
    Payload payload_;
};

} // namespace corvane
