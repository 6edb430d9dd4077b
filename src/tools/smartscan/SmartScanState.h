#pragma once

#include "tools/scanning/ScanEnding.h"
#include "tools/scanning/ScanProgress.h"
#include "tools/smartscan/SmartOptimizationResult.h"
#include "tools/smartscan/SmartScanPlan.h"
#include "tools/smartscan/SmartScanProgress.h"

#include <cstdint>
#include <optional>
#include <variant>

namespace corvane {

// The one published state of Smart Scan, for the unified scan and for the single folder scan
// of Developer Files. Two states are equal only in the same case with fully equal payloads, so
// every progress event that brings something new is a change.
class SmartScanState {
public:
    enum class Case : std::uint8_t {
        idle, // nothing running, no result held
        preparing,
        scanningAll, // a unified scan is running
        scanning, // a single scan is running
        paused, // that single scan is paused
        scanComplete, // a unified scan's report is shown
        reviewing, // the user ticks the plan; the cleaning steps run here too
        verifying, // the clean has ended and its outcome is being put together
        optimizationComplete,
        completed, // a single scan has finished
        completedLimited, // a single scan has finished but met limits
        cancelled,
        failed,
    };

    SmartScanState() = default; // idle

    static SmartScanState idle() { return {}; }
    static SmartScanState preparing() { return SmartScanState(Case::preparing, std::monostate{}); }
    static SmartScanState scanningAll(SmartScanProgress progress)
    {
        return SmartScanState(Case::scanningAll, std::move(progress));
    }
    static SmartScanState scanning(ScanProgress progress)
    {
        return SmartScanState(Case::scanning, std::move(progress));
    }
    static SmartScanState paused(ScanProgress progress) { return SmartScanState(Case::paused, std::move(progress)); }
    static SmartScanState scanComplete(SmartScanReport report)
    {
        return SmartScanState(Case::scanComplete, std::move(report));
    }
    static SmartScanState reviewing(SmartScanPlan plan) { return SmartScanState(Case::reviewing, std::move(plan)); }
    static SmartScanState verifying(SmartScanPlan plan) { return SmartScanState(Case::verifying, std::move(plan)); }
    static SmartScanState optimizationComplete(SmartOptimizationResult result)
    {
        return SmartScanState(Case::optimizationComplete, std::move(result));
    }
    static SmartScanState completed(ScanResult result) { return SmartScanState(Case::completed, std::move(result)); }
    static SmartScanState completedLimited(ScanResult result, QStringList inaccessibleLocations)
    {
        return SmartScanState(Case::completedLimited,
                              LimitedScanResult{std::move(result), std::move(inaccessibleLocations)});
    }
    static SmartScanState cancelled(std::optional<ScanResult> partialResult)
    {
        return SmartScanState(Case::cancelled, std::move(partialResult));
    }
    static SmartScanState failed(ScanIssue issue, std::optional<ScanResult> partialResult)
    {
        return SmartScanState(Case::failed, FailedScan{std::move(issue), std::move(partialResult)});
    }

    Case current() const { return case_; }

    // Each is present only in the cases that carry it.
    const SmartScanProgress* smartScanProgress() const { return std::get_if<SmartScanProgress>(&payload_); }
    const ScanProgress* scanProgress() const { return std::get_if<ScanProgress>(&payload_); } // scanning, paused
    const SmartScanReport* report() const { return std::get_if<SmartScanReport>(&payload_); }
    const SmartScanPlan* plan() const { return std::get_if<SmartScanPlan>(&payload_); } // reviewing, verifying
    const SmartOptimizationResult* optimizationResult() const
    {
        return std::get_if<SmartOptimizationResult>(&payload_);
    }
    const ScanResult* completedResult() const { return std::get_if<ScanResult>(&payload_); }
    const LimitedScanResult* limitedResult() const { return std::get_if<LimitedScanResult>(&payload_); }
    const std::optional<ScanResult>* cancelledPartialResult() const
    {
        return std::get_if<std::optional<ScanResult>>(&payload_);
    }
    const FailedScan* failure() const { return std::get_if<FailedScan>(&payload_); }

    bool operator==(const SmartScanState&) const = default;

private:
    using Payload =
        std::variant<std::monostate, SmartScanProgress, ScanProgress, SmartScanReport, SmartScanPlan,
                     SmartOptimizationResult, ScanResult, LimitedScanResult, std::optional<ScanResult>, FailedScan>;

    SmartScanState(Case stateCase, Payload payload)
        : case_(stateCase)
        , payload_(std::move(payload))
    {
    }

    Case case_ = Case::idle;
    Payload payload_;
};

} // namespace corvane
