/*
 * Defines the value that the coordinator keeps as its current state and hands to its observer. The
 * static functions build one state per kind and fill only the payload that belongs to it, so a
 * reader checks kind first and then opens the matching optional. toString turns the kind into
 * text.
 */
#pragma once

#include "cleanup/execution/CleanupExecutionFailure.h"
#include "cleanup/execution/CleanupExecutionProgress.h"
#include "cleanup/execution/CleanupExecutionReadySummary.h"
#include "cleanup/execution/CleanupExecutionResult.h"

#include <QString>

#include <optional>

namespace corvane {

// One verified cleanup as the interface sees it. Only the payload of the current kind is set,
// so two states are equal when they are the same kind with equal payloads.
struct CleanupExecutionCoordinatorState {
    // A stop request moves cleaning to stoppingAfterCurrentItem, not straight to an end state; the
    // run still has to finish its item.
    enum class Kind { idle, staging, awaitingConfirmation, cleaning, stoppingAfterCurrentItem, completed, failed };

    Kind kind = Kind::idle;
    std::optional<CleanupExecutionReadySummary> summary; // awaitingConfirmation
    std::optional<CleanupExecutionProgress> progress; // cleaning; stoppingAfterCurrentItem when known
    std::optional<CleanupExecutionResult> result; // completed
    std::optional<CleanupExecutionFailure> failure; // failed

    bool operator==(const CleanupExecutionCoordinatorState&) const = default;

    static CleanupExecutionCoordinatorState idle() { return {}; }
    // The braces fill the members by position: kind, summary, progress, result, failure.
    // Reordering the members means reordering the values in each function here.
    static CleanupExecutionCoordinatorState staging() { return {Kind::staging, {}, {}, {}, {}}; }
    static CleanupExecutionCoordinatorState awaitingConfirmation(CleanupExecutionReadySummary summary)
    {
        return {Kind::awaitingConfirmation, std::move(summary), {}, {}, {}};
    }
    static CleanupExecutionCoordinatorState cleaning(CleanupExecutionProgress progress)
    {
        return {Kind::cleaning, {}, std::move(progress), {}, {}};
    }
    // The progress may be empty, for a stop that arrives before any progress is known.
    static CleanupExecutionCoordinatorState stoppingAfterCurrentItem(std::optional<CleanupExecutionProgress> progress)
    {
        return {Kind::stoppingAfterCurrentItem, {}, std::move(progress), {}, {}};
    }
    static CleanupExecutionCoordinatorState completed(CleanupExecutionResult result)
    {
        return {Kind::completed, {}, {}, std::move(result), {}};
    }
    static CleanupExecutionCoordinatorState failed(CleanupExecutionFailure failure)
    {
        return {Kind::failed, {}, {}, {}, std::move(failure)};
    }
};

// The case name, as pages and logs show it.
inline QString toString(CleanupExecutionCoordinatorState::Kind kind)
{
    using Kind = CleanupExecutionCoordinatorState::Kind;
    // Without a default label, compilers that check switches over enums can point out a kind that
    // has no name here.
    switch (kind) {
    case Kind::idle:
        return QStringLiteral("idle");
    case Kind::staging:
        return QStringLiteral("staging");
    case Kind::awaitingConfirmation:
        return QStringLiteral("awaitingConfirmation");
    case Kind::cleaning:
        return QStringLiteral("cleaning");
    case Kind::stoppingAfterCurrentItem:
        return QStringLiteral("stoppingAfterCurrentItem");
    case Kind::completed:
        return QStringLiteral("completed");
    case Kind::failed:
        return QStringLiteral("failed");
    }
    // Only a value outside the enumerators gets here.
    return QStringLiteral("idle");
}

} // namespace corvane
