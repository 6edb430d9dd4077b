/*
 * Turns each pairing failure into the sentence for the user and hashes errors by their case, the
 * same value that equality compares.
 */
#include "cleanup/execution/PreparedCleanupExecutionError.h"

#include <QHashFunctions>

namespace corvane {

QString PreparedCleanupExecutionError::description() const
{
    switch (case_) {
    case Case::itemSetMismatch:
        return QStringLiteral("The selected items changed while the cleanup was being prepared.");
    case Case::authorizationUnavailable:
        return QStringLiteral("A selected item no longer has its exact folder authorization.");
    case Case::duplicateAuthorization:
        return QStringLiteral("The folder authorization set contains a duplicate identifier.");
    case Case::rootMismatch:
        return QStringLiteral("A selected item does not match its authorized folder.");
    }
    // Reached only when the value is none of the enumerators; leaving out a default label lets the
    // compiler warn about an unhandled new one.
    return QStringLiteral("The selected items changed while the cleanup was being prepared.");
}

std::size_t qHash(const PreparedCleanupExecutionError& error, std::size_t seed)
{
    return ::qHash(static_cast<int>(error.errorCase()), seed);
}

} // namespace corvane
