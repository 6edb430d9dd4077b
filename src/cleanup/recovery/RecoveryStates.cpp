/*
 * Maps cleanup and item states to the text they are stored as and back, and decides which moves
 * between states are permitted.
 */
#include "cleanup/recovery/RecoveryStates.h"

#include "platform/foundation/EnumText.h"

namespace corvane {

namespace {

using T = CleanupTransactionState;
using I = RecoveryVaultItemState;

// These texts end up in the state column of stored rows, so a renamed one would leave existing
// rows undecodable: the store reports a text without a state as invalidStoredRecord.
constexpr auto transactionNames = enumTexts<T>({
    {T::reviewing, u"reviewing"},
    {T::preflighting, u"preflighting"},
    {T::awaitingConfirmation, u"awaitingConfirmation"},
    {T::cleaning, u"cleaning"},
    {T::stoppingAfterCurrentItem, u"stoppingAfterCurrentItem"},
    {T::completed, u"completed"},
    {T::failed, u"failed"},
});

constexpr auto itemNames = enumTexts<I>({
    {I::planned, u"planned"},
    {I::vaulted, u"vaulted"},
    {I::deleted, u"deleted"},
    {I::restored, u"restored"},
    {I::skipped, u"skipped"},
    {I::failed, u"failed"},
    {I::expired, u"expired"},
});

} // namespace

QString toString(CleanupTransactionState state)
{
    return transactionNames.text(state);
}

std::optional<CleanupTransactionState> cleanupTransactionStateFromString(const QString& text)
{
    return transactionNames.value(text);
}

QString toString(RecoveryVaultItemState state)
{
    return itemNames.text(state);
}

std::optional<RecoveryVaultItemState> recoveryVaultItemStateFromString(const QString& text)
{
    return itemNames.value(text);
}

// Goes together with isAllowedTransition, which lets nothing leave these two states.
bool isFinished(CleanupTransactionState state)
{
    return state == T::completed || state == T::failed;
}

// Confirmation cannot be jumped over: preflighting to cleaning gives false, while preflighting to
// awaitingConfirmation and then to cleaning passes. A review cannot fail, as its one way out is
// preflighting.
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
    // Reached only by a value outside the enumerators, which may go nowhere.
    return false;
}

// Only a vaulted item can still change after its removal. A deleted one has nothing to restore, so
// deleted to restored gives false.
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
