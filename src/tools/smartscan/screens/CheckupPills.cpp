/*
 * Turns the checkups into at most two pills, health before updates, each with its symbol, text and
 * route. A checkup with nothing to report adds no pill, so the list may be empty.
 */
#include "tools/smartscan/screens/CheckupPills.h"

#include "platform/foundation/CountPhrase.h"
#include "tools/smartscan/SmartScanCheckups.h"

namespace corvane {

QList<CheckupPill> checkupPills(const SmartScanCheckups& checkups)
{
    QList<CheckupPill> pills;
    if (!checkups.healthIssues.isEmpty()) {
        QString text = checkups.healthIssues.first();
        // The first issue stands for the rest: three issues read as the first one followed by " +
        // 2 more".
        if (checkups.healthIssues.size() > 1)
            text += QStringLiteral(" + %1 more").arg(checkups.healthIssues.size() - 1);
        pills.append({CheckupPill::Kind::health, QStringLiteral("checkmark.shield"), text, AppRoute::macHealth});
    }
    // A missing list and an empty one both give no pill. One app is named; from two on, only their
    // number is shown.
    if (checkups.appsWithUpdates && !checkups.appsWithUpdates->isEmpty()) {
        const QStringList& apps = *checkups.appsWithUpdates;
        const QString text = apps.size() == 1 ? apps.first() + QStringLiteral(" has an update")
                                              : countedNoun(apps.size(), QStringLiteral("app update"));
        pills.append(
            {CheckupPill::Kind::updates, QStringLiteral("arrow.triangle.2.circlepath"), text, AppRoute::appUpdater});
    }
    return pills;
}

} // namespace corvane
