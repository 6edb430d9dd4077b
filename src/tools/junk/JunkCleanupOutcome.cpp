/*
 * Converts clean dispositions to and from their texts through one table, so both directions agree;
 * a new disposition needs its row here.
 */
#include "tools/junk/JunkCleanupOutcome.h"

#include "platform/foundation/EnumText.h"

#include <QHash>

namespace corvane {

namespace {

constexpr auto dispositionTexts = enumTexts<JunkCleanupOutcomeDisposition>({
    {JunkCleanupOutcomeDisposition::deleted, u"deleted"},
    {JunkCleanupOutcomeDisposition::skipped, u"skipped"},
    {JunkCleanupOutcomeDisposition::failed, u"failed"},
});

} // namespace

QString toString(JunkCleanupOutcomeDisposition disposition)
{
    return dispositionTexts.text(disposition);
}

std::optional<JunkCleanupOutcomeDisposition> junkCleanupOutcomeDispositionFromString(const QString& rawValue)
{
    return dispositionTexts.value(rawValue);
}

size_t qHash(JunkCleanupOutcomeDisposition disposition, size_t seed) noexcept
{
    // Hashes the text, not the number, so reordering the enumerators leaves the hash input
    // unchanged.
    return qHash(dispositionTexts.text(disposition), seed);
}

} // namespace corvane
