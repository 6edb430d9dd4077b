/*
 * Builds the wording shown while a removal runs; a progress line that is not empty replaces the
 * general sentence.
 */
#include "platform/foundation/RemovingPhrase.h"

namespace corvane {

QString removingButtonTitle()
{
    return QStringLiteral("Removing\u2026");
}

QString removingTickedLine(const QString& things, const QString& progressLine)
{
    if (!progressLine.isEmpty())
        return progressLine;
    return QStringLiteral("Removing the ticked %1\u2026 The results follow once they are gone.").arg(things);
}

} // namespace corvane
