/*
 * Holds the reasons an uninstall can fail and turns each into one sentence for the user. The
 * constructor keeps extra text only for the cases whose sentence has room for it, and description
 * later builds the sentence from the case and that text.
 */
#include "tools/applications/ApplicationUninstallExecutionError.h"

#include <utility>

namespace corvane {

namespace {

// Must name the same cases whose branch in description uses payload_; a case missing here would
// lose its text at construction.
bool carriesText(ApplicationUninstallExecutionError::Case errorCase)
{
    using Case = ApplicationUninstallExecutionError::Case;
    return errorCase == Case::stillRunning || errorCase == Case::moveRefused
        || errorCase == Case::administratorPromptUnavailable;
}

// The plain sentence, or the same with the detail in parentheses before its full stop.
QString withDetail(const QString& plain, const QString& detail)
{
    // With the detail "Not permitted" the result ends in " (Not permitted)."; without one, empty
    // parentheses are avoided. The plain text must come without its full stop.
    if (detail.isEmpty())
        return plain + QLatin1Char('.');
    return plain + QStringLiteral(" (") + detail + QStringLiteral(").");
}

} // namespace

ApplicationUninstallExecutionError::ApplicationUninstallExecutionError(Case errorCase, QString payload)
    : case_(errorCase)
    , payload_(carriesText(errorCase) ? std::move(payload) : QString())
{
}

QString ApplicationUninstallExecutionError::description() const
{
    switch (case_) {
    case Case::stillRunning:
        // The payload opens the sentence, so it should be the application's name: "Foo or one of
        // its helpers is still open."
        return payload_ + QStringLiteral(" or one of its helpers is still open. Quit it and try again.");
    case Case::moveRefused:
        return withDetail(QStringLiteral("macOS wouldn\u2019t let the app be moved to the Trash"), payload_);
    case Case::administratorPromptUnavailable:
        return withDetail(
            QStringLiteral("The administrator password prompt needed to remove this app couldn\u2019t be shown"),
            payload_);
    case Case::invalidPlan:
        return QStringLiteral("The application removal plan is no longer valid.");
    case Case::changedItem:
        return QStringLiteral("An application item changed after review.");
    case Case::crossVolumeMove:
        return QStringLiteral("The item could not be moved to the Trash.");
    case Case::persistenceFailure:
        return QStringLiteral("The recovery receipt could not be persisted safely.");
    case Case::passwordNotGiven:
        return QStringLiteral(
            "This app was installed for every user of this Mac, so macOS asks for an "
            "administrator\u2019s password to remove it, and none was given.");
    }
    // Reached only by a value outside the listed cases.
    return {};
}

} // namespace corvane
