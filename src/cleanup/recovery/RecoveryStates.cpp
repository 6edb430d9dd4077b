#include "cleanup/recovery/RecoveryStates.h"

#include <array>
#include <utility>

namespace corvane {

namespace {

using T = CleanupTransactionState;
using I = RecoveryVaultItemState;

const std::array<std::pair<T, const char*>, 7> transactionNames { {
    { T::reviewing, "reviewing" },
    { T::preflighting, "preflighting" },
    { T::awaitingConfirmation, "awaitingConfirmation" },
    { T::cleaning, "cleaning" },
    { T::stoppingAfterCurrentItem, "stoppingAfterCurrentItem" },
    { T::completed, "completed" },
    { T::failed, "failed" },
} };

const std::array<std::pair<I, const char*>, 7> itemNames { {
    { I::planned, "planned" },
    { I::vaulted, "vaulted" },
    { I::deleted, "deleted" },
    { I::restored, "restored" },
    { I::skipped, "skipped" },
    { I::failed, "failed" },
    { I::expired, "expired" },
} };

template <typename Enum, std::size_t N>
QString nameOf(const std::array<std::pair<Enum, const char*>, N>& table, Enum value)
{
    for (const auto& [candidate, name] : table)
        if (candidate == value)
            return QString::fromLatin1(name);
    return {};
}

template <typename Enum, std::size_t N>
std::optional<Enum> valueOf(const std::array<std::pair<Enum, const char*>, N>& table, const QString& text)
{
    for (const auto& [value, name] : table)
        if (text == QLatin1String(name))
            return value;
    return std::nullopt;
}

} // namespace

QString toString(CleanupTransactionState state) { return nameOf(transactionNames, state); }

std::optional<CleanupTransactionState> cleanupTransactionStateFromString(const QString& text)
{
    return valueOf(transactionNames, text);
}

QString toString(RecoveryVaultItemState state) { return nameOf(itemNames, state); }

std::optional<RecoveryVaultItemState> recoveryVaultItemStateFromString(const QString& text)
{
    return valueOf(itemNames, text);
}

bool isFinished(CleanupTransactionState state) { return state == T::completed || state == T::failed; }

bool isAllowedTransition(CleanupTransactionState from, CleanupTransactionState to)
{
    switch (from) {
    case T::reviewing:
        return to == T::preflighting;
    case T::preflighting:
        return to == T::awaitingConfirmation || to == T::failed;
    case T::awaitingConfirmation:
        return to == T::cleaning || to == T::failed;
    case T::cleaning:
        return to == T::stoppingAfterCurrentItem || to == T::completed || to == T::failed;
    case T::stoppingAfterCurrentItem:
        return to == T::completed || to == T::failed;
    case T::completed:
    case T::failed:
        return false;
    }
    return false;
}

bool isAllowedTransition(RecoveryVaultItemState from, RecoveryVaultItemState to)
{
    switch (from) {
    case I::planned:
        return to == I::vaulted || to == I::deleted || to == I::skipped || to == I::failed;
    case I::vaulted:
        return to == I::restored || to == I::failed || to == I::expired;
    case I::deleted:
    case I::restored:
    case I::skipped:
    case I::failed:
    case I::expired:
        return false;
    }
    return false;
}

} // namespace corvane
