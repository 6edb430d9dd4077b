#pragma once

#include "tools/scanning/ScanEnding.h"
#include "tools/scanning/ScanProgress.h"

#include <cstdint>
#include <optional>
#include <variant>

namespace corvane {

// What a pausable scan reports: any number of progress events, then exactly one closing event.
// Events are not compared.
class ScanEvent {
public:
    enum class Case : std::uint8_t {
        progress,
        completed, // covered everything
        completedLimited, // ended, but some places were unreadable or something was left unfinished
        cancelled, // stopped on request, perhaps with what was found so far
        failed,
    };

    static ScanEvent progress(ScanProgress progress) { return ScanEvent(Case::progress, std::move(progress)); }
    static ScanEvent completed(ScanResult result) { return ScanEvent(Case::completed, std::move(result)); }
    static ScanEvent completedLimited(ScanResult result, QStringList inaccessibleLocations)
    {
        return ScanEvent(Case::completedLimited,
                         LimitedScanResult{std::move(result), std::move(inaccessibleLocations)});
    }
    static ScanEvent cancelled(std::optional<ScanResult> partialResult)
    {
        return ScanEvent(Case::cancelled, std::move(partialResult));
    }
    static ScanEvent failed(ScanIssue issue, std::optional<ScanResult> partialResult)
    {
        return ScanEvent(Case::failed, FailedScan{std::move(issue), std::move(partialResult)});
    }

    Case current() const { return case_; }
    bool isClosing() const { return case_ != Case::progress; }

    // Each is present only in its own case.
    const ScanProgress* progressValue() const { return std::get_if<ScanProgress>(&payload_); }
    const ScanResult* completedResult() const { return std::get_if<ScanResult>(&payload_); }
    const LimitedScanResult* limitedResult() const { return std::get_if<LimitedScanResult>(&payload_); }
    const std::optional<ScanResult>* cancelledPartialResult() const
    {
        return std::get_if<std::optional<ScanResult>>(&payload_);
    }
    const FailedScan* failure() const { return std::get_if<FailedScan>(&payload_); }

private:
    using Payload = std::variant<ScanProgress, ScanResult, LimitedScanResult, std::optional<ScanResult>, FailedScan>;

    ScanEvent(Case eventCase, Payload payload)
        : case_(eventCase)
        , payload_(std::move(payload))
    {
    }

    Case case_;
    Payload payload_;
};

} // namespace corvane
