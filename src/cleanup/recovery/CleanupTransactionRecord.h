/*
 * Plain data of one cleanup, compared field by field; the defaults, no completion time and the
 * state reviewing, are what validateCleanupTransactionDraft demands of a draft.
 */
#pragma once

#include "cleanup/recovery/RecoveryStates.h"

#include <QDateTime>
#include <QUuid>

#include <optional>

namespace corvane {

// One verified cleanup and where it stands.
struct CleanupTransactionRecord {
    QUuid id;
    QUuid scanIdentifier;
    QDateTime startedAt;
    qint64 plannedItemCount = 0;
    std::optional<QDateTime> completedAt;
    CleanupTransactionState state = CleanupTransactionState::reviewing;

    bool operator==(const CleanupTransactionRecord&) const = default;
};

} // namespace corvane
