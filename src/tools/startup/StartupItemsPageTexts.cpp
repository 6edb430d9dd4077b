/*
 * Builds the page's sentences from counts, statuses and the two halves' states, holding nothing
 * between calls. Failures take one of two ways: failureMessage() gives a single message when there
 * is nothing to list, readErrorLine() up to two lines that say what was being done. Plurals come
 * from startupPageCount() where an "s" is enough, and from countedNoun() where the verb changes
 * too.
 */
#include "tools/startup/StartupItemsPageTexts.h"

#include "platform/foundation/CountPhrase.h"

#include <QStringList>

namespace corvane::startup_page {

namespace {

// Fits only nouns that take a plain "s": 0 gives "0 items", 1 gives "1 item", 2 gives "2 items".
QString startupPageCount(int count, const QString& noun)
{
    return QString::number(count) + QLatin1Char(' ') + noun + (count == 1 ? QString() : QStringLiteral("s"));
}

// A failed removal's sentence, ended, then that nothing else changed.
QString startupPageRemovalFailure(const QString& lead, QString message)
{
    // The next sentence is put straight after the message, so one without an end mark gets a full
    // stop: "Access denied " becomes "Access denied." An empty message gets none, which would
    // otherwise stand alone after the lead.
    const QString trimmed = message.trimmed();
    if (!trimmed.isEmpty() && !trimmed.endsWith(QLatin1Char('.')) && !trimmed.endsWith(QLatin1Char('!'))
        && !trimmed.endsWith(QLatin1Char('?')))
        message = trimmed + QLatin1Char('.');
    return lead + message + QStringLiteral(" Those still listed are as they were.");
}

} // namespace

std::optional<QString> failureMessage(const LoginItemsViewState& login, const LoginItemsViewState& background,
                                      bool bothListsEmpty)
{
    using Case = LoginItemsViewState::Case;
    if (!bothListsEmpty)
        return std::nullopt;
    // A login failure is given only when the background half failed too or is idle. Beside a
    // background half that is scanning, ready, removing or completed the answer is none. When both
    // failed, the login message alone is returned.
    if (login.current() == Case::failed && (background.current() == Case::failed || background.current() == Case::idle))
        return login.message();
    if (login.current() == Case::idle && background.current() == Case::failed)
        return background.message();
    return std::nullopt;
}

QString readErrorLine(const LoginItemsViewState& login, const LoginItemsViewState& background)
{
    using Case = LoginItemsViewState::Case;
    using Failure = LoginItemsViewState::Failure;
    // Each model that holds a failure says it, the helpers first: a login item that fails after
    // the helper did is not hidden behind the older sentence.
    QStringList lines;
    // This check and the login one below are independent, so two failures give two lines, the
    // background one on top.
    if (background.current() == Case::failed) {
        switch (background.failure()) {
        case Failure::reading:
            lines << QStringLiteral("Background helpers couldn\u2019t be read: ") + background.message();
            break;
        case Failure::removing:
            lines << startupPageRemovalFailure(QStringLiteral("Background helpers weren\u2019t removed: "),
                                               background.message());
            break;
        case Failure::turningOnHelper:
            lines << QStringLiteral("Corvane\u2019s helper couldn\u2019t be turned on: ") + background.message();
            break;
        }
    }
    // For login items every failure other than a removal is worded as a read.
    if (login.current() == Case::failed) {
        if (login.failure() == Failure::removing)
            lines << startupPageRemovalFailure(QStringLiteral("Login items weren\u2019t removed: "), login.message());
        else
            lines << QStringLiteral("Login items couldn\u2019t be read: ") + login.message();
    }
    // Without a failure the list is empty and joins to an empty string.
    return lines.join(QLatin1Char('\n'));
}

QString headlineLead(int total)
{
    // The verb runs opposite to the noun, "1 thing starts " but "2 things start ". The closing
    // space is part of the text, since headlineAccent() begins without one.
    return startupPageCount(total, QStringLiteral("thing"))
        + (total == 1 ? QStringLiteral(" starts ") : QStringLiteral(" start "));
}

QString headlineAccent()
{
    return QStringLiteral("with your Mac");
}

QString summary(int loginCount, int helperCount, int turnedOffCount)
{
    // Parts with a count below 1 are left out before joining, so no separator is left between the
    // others: counts 2, 0 and 1 give the login part, then "1 turned off", then the closing words.
    QStringList parts;
    if (loginCount >= 1) {
        parts << countedNoun(loginCount, QStringLiteral("app opens"), QStringLiteral("apps open"))
                + QStringLiteral(" when you log in");
    }
    if (helperCount >= 1) {
        parts << countedNoun(helperCount, QStringLiteral("helper runs"), QStringLiteral("helpers run"))
                + QStringLiteral(" in the background");
    }
    if (turnedOffCount >= 1)
        parts << QString::number(turnedOffCount) + QStringLiteral(" turned off");
    return parts.join(QStringLiteral(" \u00B7 ")) + QStringLiteral(" \u00B7 grouped by the app they belong to");
}

QString helperStatusText(MaintenanceHelperStatus status)
{
    // Each status that keeps helpers from being removed has its sentence. `enabled` leaves the
    // switch and gives the empty string, matching the empty button from helperButton(). A new
    // status needs a case in both functions, or it reads as `enabled`.
    switch (status) {
    case MaintenanceHelperStatus::notRegistered:
        return QStringLiteral("Removing background helpers needs Corvane\u2019s helper. You approve it once.");
    case MaintenanceHelperStatus::requiresApproval:
        return QStringLiteral("Approve Corvane in Login Items & Extensions, then come back.");
    case MaintenanceHelperStatus::requiresInstallation:
        return QStringLiteral("Move Corvane to Applications to remove background helpers.");
    case MaintenanceHelperStatus::notFound:
        return QStringLiteral("This build can\u2019t remove background helpers.");
    case MaintenanceHelperStatus::unavailable:
        return QStringLiteral("macOS couldn\u2019t report the helper\u2019s status.");
    case MaintenanceHelperStatus::enabled:
        break;
    }
    return {};
}

HelperButton helperButton(MaintenanceHelperStatus status)
{
    switch (status) {
    case MaintenanceHelperStatus::notRegistered:
        return {QStringLiteral("Allow helper"), HelperAction::allow};
    case MaintenanceHelperStatus::requiresApproval:
        return {QStringLiteral("Approve in Settings"), HelperAction::approve};
    // The page can ask for nothing in these three cases, so the button keeps the plain title and
    // carries no action; helperStatusText() gives the reason for each.
    case MaintenanceHelperStatus::requiresInstallation:
    case MaintenanceHelperStatus::notFound:
    case MaintenanceHelperStatus::unavailable:
        return {QStringLiteral("Remove"), HelperAction::none};
    case MaintenanceHelperStatus::enabled:
        break;
    }
    // An empty title with the default action `none`, which stands for no button.
    return {};
}

QString removalNote()
{
    return QStringLiteral("Removing something stops it starting. The app stays installed.");
}

QString selectedText(int selectedCount)
{
    return QString::number(selectedCount) + QStringLiteral(" selected");
}

QString removeButtonTitle(int selectedCount)
{
    // With nothing ticked a number would read "Remove 0 from startup", so the title stays bare.
    if (selectedCount < 1)
        return QStringLiteral("Remove");
    return QStringLiteral("Remove ") + QString::number(selectedCount) + QStringLiteral(" from startup");
}

QString removalTitle(int selectedCount)
{
    return QStringLiteral("Remove ") + startupPageCount(selectedCount, QStringLiteral("item"))
        + QStringLiteral(" from startup?");
}

QString removalMessage(int loginSelected, int helperSelected)
{
    // Each kind of item adds its sentence only when some of it is ticked. One login item and two
    // helpers give "1 app will stop opening at login.", then "2 background helpers will be stopped
    // and their settings files put aside.", then the warning about updaters and the closing
    // sentence.
    QStringList sentences;
    if (loginSelected >= 1)
        sentences << startupPageCount(loginSelected, QStringLiteral("app"))
                + QStringLiteral(" will stop opening at login.");
    // startupPageCount() bends only the noun, so "its settings file" or "their settings files" is
    // chosen here by the same rule, exactly 1 or not.
    if (helperSelected >= 1) {
        sentences << startupPageCount(helperSelected, QStringLiteral("background helper"))
                + QStringLiteral(" will be stopped and ")
                + (helperSelected == 1 ? QStringLiteral("its settings file") : QStringLiteral("their settings files"))
                + QStringLiteral(
                         " put aside. Updaters, sync or menu-bar features of those apps may stop "
                         "until the app sets them up again.");
    }
    // Added whatever the counts are, so the message is not empty even for two zeros.
    sentences << QStringLiteral("No apps are deleted.");
    return sentences.join(QLatin1Char(' '));
}

QString resultText(int removedCount)
{
    // One removed item reads "Removed 1 item from startup.", and zero takes the plural.
    return QStringLiteral("Removed ") + startupPageCount(removedCount, QStringLiteral("item"))
        + QStringLiteral(" from startup. No apps were deleted.");
}

} // namespace corvane::startup_page
