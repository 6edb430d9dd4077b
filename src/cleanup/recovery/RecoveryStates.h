#pragma once

#include <QString>

#include <optional>

namespace corvane {

// Where a verified cleanup stands. Stored as the case name.
enum class CleanupTransactionState {
    reviewing,
    preflighting,
    awaitingConfirmation,
    cleaning,
    stoppingAfterCurrentItem,
    completed,
    failed,
};

// What became of one item of a verified cleanup. Stored as the case name.
enum class RecoveryVaultItemState { planned, vaulted, deleted, restored, skipped, failed, expired };

QString toString(CleanupTransactionState state);
std::optional<CleanupTransactionState> cleanupTransactionStateFromString(const QString& text);
QString toString(RecoveryVaultItemState state);
std::optional<RecoveryVaultItemState> recoveryVaultItemStateFromString(const QString& text);

bool isFinished(CleanupTransactionState state);
// States only move forward; staying in the same state is not a transition.
bool isAllowedTransition(CleanupTransactionState from, CleanupTransactionState to);
bool isAllowedTransition(RecoveryVaultItemState from, RecoveryVaultItemState to);

} // namespace corvane
