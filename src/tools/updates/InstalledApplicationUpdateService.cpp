/*
 * Tells for each installed application who keeps it up to date, with the wording for the user. The
 * answer comes only from the update mechanism already recorded in the application's description,
 * so nothing is looked up here and no state is kept between calls.
 */
#include "tools/updates/InstalledApplicationUpdateService.h"

#include "tools/applications/InstalledApplicationSummary.h"

namespace corvane {

namespace {

// Gives managedExternally or unsupported, never unableToCheck.
InstalledApplicationUpdateState updateStateOf(const ApplicationUpdateMechanism& mechanism)
{
    switch (mechanism.mechanismCase) {
    case ApplicationUpdateMechanism::Case::appStore:
        return InstalledApplicationUpdateState::managedExternally(
            QStringLiteral("Mac App Store"),
            QStringLiteral("The App Store securely checks and installs this app's updates."));
    case ApplicationUpdateMechanism::Case::appcast:
        return InstalledApplicationUpdateState::managedExternally(
            QStringLiteral("Built-in updater"),
            QStringLiteral("Open the app to use its developer-supplied Vivuvar updater."));
    // The recorded name serves as the manager and is also built into the guidance, between the
    // fixed words and the full stop.
    case ApplicationUpdateMechanism::Case::externallyManaged:
        return InstalledApplicationUpdateState::managedExternally(
            mechanism.name, QStringLiteral("Updates are installed by ") + mechanism.name + u'.');
    // Leaves the switch for the return below, which also covers a value outside the listed cases.
    case ApplicationUpdateMechanism::Case::unsupported:
        break;
    }
    return InstalledApplicationUpdateState::unsupported();
}

} // namespace

QList<InstalledApplicationUpdateAssessment>
InstalledApplicationUpdateService::assess(const QList<InstalledApplicationSummary>& applications) const
{
    // One assessment for each summary, in the same order and with duplicates kept; an empty list
    // gives an empty one.
    QList<InstalledApplicationUpdateAssessment> assessments;
    assessments.reserve(applications.size());
    for (const InstalledApplicationSummary& summary : applications)
        assessments.append({summary.application, updateStateOf(summary.application.updateMechanism)});
    return assessments;
}

} // namespace corvane
