#pragma once

#include "tools/scanning/ScanEvent.h"
#include "tools/smartscan/SmartScanState.h"

#include <cstdint>
#include <optional>
#include <variant>

namespace corvane {

// The one place where the state of Smart Scan changes: it holds the state and replaces it when
// sent an action that applies there. An action that does not apply leaves the state exactly as
// it was. It knows nothing of scans, files or time.
class SmartScanStateMachine {
public:
    // Actions are neither compared nor stored.
    class Action {
    public:
        enum class Case : std::uint8_t {
            receiveUnifiedProgress,
            receiveProgress,
            complete,
            completeLimited,
            completeUnified,
            review,
            updatePlan,
            beginVerification,
            completeOptimization,
            cancel,
            fail,
            start,
            pause,
            resume,
            reset,
            replaceResult,
            replaceReport,
        };

        static Action receiveUnifiedProgress(SmartScanProgress progress)
        {
            return {Case::receiveUnifiedProgress, std::move(progress)};
        }
        static Action receiveProgress(ScanProgress progress) { return {Case::receiveProgress, std::move(progress)}; }
        static Action complete(ScanResult result) { return {Case::complete, std::move(result)}; }
        static Action completeLimited(ScanResult result, QStringList inaccessibleLocations)
        {
            return {Case::completeLimited, LimitedScanResult{std::move(result), std::move(inaccessibleLocations)}};
        }
        static Action completeUnified(SmartScanReport report) { return {Case::completeUnified, std::move(report)}; }
        static Action review(SmartScanPlan plan) { return {Case::review, std::move(plan)}; }
        static Action updatePlan(SmartScanPlan plan) { return {Case::updatePlan, std::move(plan)}; }
        static Action beginVerification(SmartScanPlan plan) { return {Case::beginVerification, std::move(plan)}; }
        static Action completeOptimization(SmartOptimizationResult result)
        {
            return {Case::completeOptimization, std::move(result)};
        }
        static Action cancel(std::optional<ScanResult> partialResult)
        {
            return {Case::cancel, std::move(partialResult)};
        }
        static Action fail(ScanIssue issue, std::optional<ScanResult> partialResult)
        {
            return {Case::fail, FailedScan{std::move(issue), std::move(partialResult)}};
        }
        static Action start() { return {Case::start, std::monostate{}}; }
        static Action pause() { return {Case::pause, std::monostate{}}; }
        static Action resume() { return {Case::resume, std::monostate{}}; }
        static Action reset() { return {Case::reset, std::monostate{}}; }
        // The result shown, made anew (what a clean removed taken out of it); a completed or
        // limited scan stays one, with the same places it could not read.
        static Action replaceResult(ScanResult result) { return {Case::replaceResult, std::move(result)}; }
        // The unified scan's report shown, made anew with what another tool removed taken out.
        static Action replaceReport(SmartScanReport report) { return {Case::replaceReport, std::move(report)}; }

        // What an event of a scan run by one service becomes, with the same payload: progress
        // is receiveProgress, completed complete, completedLimited completeLimited, cancelled
        // cancel and failed fail.
        static Action forEvent(ScanEvent event);

        Case current() const { return case_; }

    private:
        friend class SmartScanStateMachine;
        using Payload = std::variant<std::monostate, SmartScanProgress, ScanProgress, ScanResult, LimitedScanResult,
                                     SmartScanReport, SmartScanPlan, SmartOptimizationResult, std::optional<ScanResult>,
                                     FailedScan>;

        Action(Case actionCase, Payload payload)
            : case_(actionCase)
            , payload_(std::move(payload))
        {
        }

        Case case_;
        Payload payload_;
    };

    // A new machine holds idle.
    const SmartScanState& state() const { return state_; }

    // Moves to the state that follows the action, or keeps the state when the action does not
    // apply in it; a payload not taken into the next state is dropped.
    void send(Action action);

private:
    SmartScanState state_;
};

} // namespace corvane
