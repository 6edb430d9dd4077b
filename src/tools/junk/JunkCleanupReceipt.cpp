/*
 * Derives the counts, messages and byte totals of a finished clean from its outcomes, walking the
 * list anew at each call and caching nothing. Items already gone are stored as skipped with a
 * flag, so the skip figures take them out and the gone figures report them. Only deleted outcomes
 * add bytes.
 */
#include "tools/junk/JunkCleanupReceipt.h"

#include "platform/foundation/SaturatingSum.h"

#include <algorithm>

namespace corvane {

namespace {

qint64 countOf(const QList<JunkCleanupOutcome>& outcomes, JunkCleanupOutcomeDisposition disposition)
{
    return std::count_if(outcomes.cbegin(), outcomes.cend(), [disposition](const JunkCleanupOutcome& outcome) {
        return outcome.disposition == disposition;
    });
}

QStringList messagesOf(const QList<JunkCleanupOutcome>& outcomes, JunkCleanupOutcomeDisposition disposition)
{
    QStringList messages;
    // Those already gone are told apart, without a reason.
    for (const JunkCleanupOutcome& outcome : outcomes) {
        if (outcome.disposition == disposition && !outcome.alreadyGone)
            messages.append(outcome.message);
    }
    return messages;
}

} // namespace

QSet<QString> JunkCleanupReceipt::deletedItemIdentifiers() const
{
    // A set, so a repeated identifier counts once here but twice in deletedCount().
    QSet<QString> identifiers;
    for (const JunkCleanupOutcome& outcome : outcomes) {
        if (outcome.disposition == JunkCleanupOutcomeDisposition::deleted)
            identifiers.insert(outcome.itemIdentifier);
    }
    return identifiers;
}

qint64 JunkCleanupReceipt::deletedCount() const
{
    return countOf(outcomes, JunkCleanupOutcomeDisposition::deleted);
}
qint64 JunkCleanupReceipt::skippedCount() const
{
    // The subtraction holds because an outcome marked already gone is also skipped: 5 skipped with
    // 2 of them gone gives 3.
    return countOf(outcomes, JunkCleanupOutcomeDisposition::skipped)
        - std::count_if(outcomes.cbegin(), outcomes.cend(),
                        [](const JunkCleanupOutcome& outcome) { return outcome.alreadyGone; });
}

QSet<QString> JunkCleanupReceipt::goneItemIdentifiers() const
{
    QSet<QString> identifiers;
    for (const JunkCleanupOutcome& outcome : outcomes) {
        if (outcome.alreadyGone)
            identifiers.insert(outcome.itemIdentifier);
    }
    return identifiers;
}

qint64 JunkCleanupReceipt::goneCount() const
{
    // In files: a folder group tells of each file that vanished from it.
    qint64 total = 0;
    // An item wholly gone counts at least one file even when its count was left at 0; other
    // outcomes add only what they report. A group cleaned with 3 files vanished and one gone file
    // with count 0 give 3 + 1 = 4.
    for (const JunkCleanupOutcome& outcome : outcomes)
        total = saturatingAdd(total,
                              outcome.alreadyGone ? std::max<qint64>(outcome.goneFileCount, 1)
                                                  : std::max<qint64>(outcome.goneFileCount, 0));
    return total;
}
qint64 JunkCleanupReceipt::failedCount() const
{
    return countOf(outcomes, JunkCleanupOutcomeDisposition::failed);
}

QStringList JunkCleanupReceipt::skipMessages() const
{
    return messagesOf(outcomes, JunkCleanupOutcomeDisposition::skipped);
}

QStringList JunkCleanupReceipt::failureMessages() const
{
    return messagesOf(outcomes, JunkCleanupOutcomeDisposition::failed);
}

qint64 JunkCleanupReceipt::deletedBytes() const
{
    qint64 total = 0;
    for (const JunkCleanupOutcome& outcome : outcomes) {
        // Bytes on a skipped or failed outcome are ignored.
        if (outcome.disposition == JunkCleanupOutcomeDisposition::deleted)
            total = saturatingAdd(total, outcome.bytes);
    }
    return total;
}

qint64 JunkCleanupReceipt::alreadyCountedBytes() const
{
    qint64 total = 0;
    for (const JunkCleanupOutcome& outcome : outcomes) {
        // Capped per outcome, so this total cannot pass deletedBytes(): 140 counted against 100
        // freed adds 100. The clamp needs `bytes` to be 0 or more.
        if (outcome.disposition == JunkCleanupOutcomeDisposition::deleted)
            total = saturatingAdd(total, std::clamp<qint64>(outcome.alreadyCountedBytes, 0, outcome.bytes));
    }
    return total;
}

} // namespace corvane
