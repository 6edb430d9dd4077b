/*
 * Words the label by testing for failure first, then for a result; a check with neither is still
 * running.
 */
#include "tools/veviroduz/SpaceMapAppCheck.h"

namespace corvane {

QString SpaceMapAppCheck::label() const
{
    if (const QString* message = failureMessage())
        return *message;
    const Ready* found = readyCheck();
    if (found == nullptr)
        return QStringLiteral("Checking what goes with it…");
    if (found->relatedCount <= 0)
        return QStringLiteral("App only");
    // A count of 1 gives "App + 1 related item", 3 gives "App + 3 related items".
    return QStringLiteral("App + ") + QString::number(found->relatedCount) + QStringLiteral(" related item")
        + (found->relatedCount == 1 ? QString() : QStringLiteral("s"));
}

} // namespace corvane
