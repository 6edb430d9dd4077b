/*
 * Moves one uninstall candidate into the Trash and returns where it landed. moveItemToTrash first
 * turns the candidate's recorded volume and file identifiers into an identity, reaches the item
 * again by that identity, and only then moves it. If the system refuses the move of an application
 * bundle, control passes to moveAsAdministrator, which builds a shell command, wraps it in
 * AppleScript and runs it behind a password prompt. Failures leave as exceptions, so a returned
 * path means that the move happened. The methods are const and share only the Trash, the script
 * tool's path and the clock set at construction.
 */
#include "tools/applications/ApplicationTrashMover.h"

#include "cleanup/ItemRemovalStep.h"
#include "cleanup/removal/HostRemoval.h"
#include "cleanup/removal/RemovalError.h"
#include "platform/foundation/DecimalInteger.h"
#include "platform/foundation/PathText.h"
#include "platform/foundation/SystemLocations.h"
#include "platform/fs/FreedesktopTrash.h"
#include "platform/process/ProcessExecution.h"
#include "platform/process/ProcessExecutionError.h"
#include "platform/process/ProcessPosixError.h"
#include "tools/applications/ApplicationFileCandidate.h"
#include "tools/applications/ApplicationUninstallExecutionError.h"
#include "tools/applications/UninstallFileOperations.h"
#include "tools/applications/UninstallLogging.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace corvane {

namespace {

using Error = ApplicationUninstallExecutionError;

constexpr double administratorTimeLimitSeconds = 10 * 60; // a person answers the prompt
// 1,048,576 bytes, the output limit handed to the script run.
constexpr qint64 largestScriptOutput = 1 << 20;
constexpr int longestDetail = 160;

bool somethingAt(const QString& path)
{
    return HostUninstallFileOperations().exists(path);
}

// Both identifiers are stored as decimal text, and each must parse. Negative values are refused
// because the cast to unsigned would turn -1 into 18446744073709551615 and so into an identity
// nobody measured.
std::optional<FileIdentity> measuredIdentity(const ApplicationFileCandidate& candidate)
{
    if (!candidate.volumeIdentifier || !candidate.fileResourceIdentifier)
        return std::nullopt;
    const std::optional<qint64> device = decimalInteger(*candidate.volumeIdentifier);
    const std::optional<qint64> inode = decimalInteger(*candidate.fileResourceIdentifier);
    if (!device || !inode || *device < 0 || *inode < 0)
        return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(*device), static_cast<std::uint64_t>(*inode)};
}

// Seconds are added when the locale's short format lacks them, so that two moves within one minute
// get different names, and colons become dots: "HH:mm" turns into "HH:mm:ss" and gives 14.05.09.
QString timeForName(const QDateTime& now)
{
    const QLocale locale;
    QString format = locale.timeFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1Char('s')))
        format.replace(QStringLiteral("mm"), QStringLiteral("mm:ss"));
    return locale.toString(now.time(), format).replace(QLatin1Char(':'), QLatin1Char('.'));
}

QString applicationName()
{
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("This app") : name;
}

QString firstNonEmptyLine(const QString& text)
{
    // The line is returned untrimmed and cut to 160 characters. Text with only blank lines gives
    // an empty string, which moveRefused then shows as a sentence without a detail.
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (!line.trimmed().isEmpty())
            return line.left(longestDetail);
    }
    return {};
}

} // namespace

std::function<QString(const ApplicationFileCandidate&)> ApplicationTrashMover::homeTrashMove()
{
    // std::function needs a copyable target, so the lambda holds the mover through a shared
    // pointer and copies of the function use the same one.
    return [mover = std::make_shared<ApplicationTrashMover>(std::static_pointer_cast<FreedesktopTrash>(makeHomeTrash()),
                                                            SystemLocations::production())](
               const ApplicationFileCandidate& candidate) { return mover->moveItemToTrash(candidate); };
}

ApplicationTrashMover::ApplicationTrashMover(std::shared_ptr<FreedesktopTrash> trash, const SystemLocations& locations,
                                             Clock now)
    : trash_(std::move(trash))
    , scriptTool_(locations.path(u"/usr/bin/osascript"))
    , now_(std::move(now))
{
}

QString ApplicationTrashMover::moveItemToTrash(const ApplicationFileCandidate& candidate) const
{
    // Without the measured identity nothing proves the item is still the one reviewed.
    const std::optional<FileIdentity> identity = measuredIdentity(candidate);
    if (!identity)
        throw Error(Error::Case::changedItem);
    const QFileInfo location(candidate.url);
    // The item is described by its folder, its name within that folder and the measured identity,
    // so a different file that has since taken the same name is noticed.
    const ItemRemovalStep step(location.path(), {location.fileName()}, *identity);
    if (const std::optional<ReachProblem> problem = step.problem()) {
        // These three problems mean that the reviewed item is no longer at its path, which is
        // reported as a change; other problems are failures of the move itself.
        if (*problem == ReachProblem::gone || *problem == ReachProblem::replaced
            || *problem == ReachProblem::linkOnTheWay)
            throw Error(Error::Case::changedItem);
        throw RemovalError(RemovalError::Action::moveToTrash, step.error());
    }
    RemovalRecording recording = installedRemovalRecording();
    recording.countedBytes = candidate.allocatedSize; // as the receipt counts it
    std::string place;
    // The qualified name is needed: inside this method the member moveItemToTrash hides the free
    // function.
    if (const std::optional<SafeRemovalError> failure =
            corvane::moveItemToTrash(step.item(), *trash_, &place, recording)) {
        const auto error = std::make_exception_ptr(RemovalError(RemovalError::Action::moveToTrash, *failure));
        // Only a permission failure on a bundle leads to the password prompt. The suffix is
        // lowercased first, so "Foo.APP" qualifies too; other files and other failures go straight
        // to the caller.
        if (location.suffix().toLower() == QLatin1String("app") && isPermissionDenied(error))
            return moveAsAdministrator(candidate.url);
        std::rethrow_exception(error);
    }
    if (place.empty())
        throw Error(Error::Case::crossVolumeMove);
    return pathText(QByteArray::fromStdString(place));
}

QString ApplicationTrashMover::moveAsAdministrator(const QString& path) const
{
    // The administrator's move is a script, which is text: a name that is not UTF-8 has no
    // place in it, and written as its nearest text it would name another item.
    if (shownPathText(path) != path)
        throw Error::moveRefused(
            QStringLiteral("its name is not UTF-8 text, which the administrator\u2019s move cannot "
                           "carry"));
    const QString files = QString::fromStdString(trash_->trashFolder()) + QStringLiteral("/files");
    // mkpath also succeeds when the folder is already there, so only a folder that cannot be made
    // ends the move here.
    if (!QDir().mkpath(files))
        throw RemovalError(RemovalError::Action::moveToTrash, SafeRemovalError{SafeRemovalError::Failure::noTrash, 0});
    const QFileInfo source(path);
    QString destination = files + QLatin1Char('/') + source.fileName();
    // Given an existing folder as its destination, mv would put the bundle inside it, so a taken
    // name gets the time added: "Foo 2.1.app" becomes "Foo 2.1 14.05.09.app". completeBaseName
    // cuts only at the last dot, which keeps the "2.1".
    if (somethingAt(destination)) {
        destination = files + QLatin1Char('/') + source.completeBaseName() + QLatin1Char(' ') + timeForName(now_())
            + QLatin1Char('.') + source.suffix();
    }
    const QString prompt = applicationName() + QStringLiteral(" needs an administrator’s password to remove “")
        + shownPathText(source.completeBaseName())
        + QStringLiteral("”, which is installed for every user of this Mac.");
    const ScriptResult result = runAppleScript(administratorScript(moveCommand(path, destination), prompt));
    // The disk decides, not the exit status: a tool stopped at its time limit reports -1 although
    // the move may already be done.
    if (!somethingAt(path))
        return destination;
    qCCritical(lcUninstall, "Moving %s as administrator failed: %d %s", qUtf8Printable(path), result.exitStatus,
               qUtf8Printable(result.errorText));
    // AppleScript reports a cancelled prompt as error -128, which gets its own message instead of
    // the raw error text.
    if (result.errorText.contains(QStringLiteral("-128")))
        throw Error(Error::Case::passwordNotGiven);
    throw Error::moveRefused(firstNonEmptyLine(result.errorText));
}

ApplicationTrashMover::ScriptResult ApplicationTrashMover::runAppleScript(const QString& script) const
{
    ProcessExecution execution;
    try {
        const ProcessOutput output = execution.run(scriptTool_, {QStringLiteral("-e"), script},
                                                   administratorTimeLimitSeconds, largestScriptOutput);
        return {output.terminationStatus, QString::fromUtf8(output.standardError)};
    } catch (const ProcessLaunchError& error) {
        throw Error::administratorPromptUnavailable(error.description().left(longestDetail));
    } catch (const ProcessExecutionError& error) {
        // The tool was stopped; whether the move happened is read from the disk afterwards.
        return {-1, error.description()};
    }
}

bool ApplicationTrashMover::isPermissionDenied(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const RemovalError& removal) {
        return removal.error().failure == SafeRemovalError::Failure::permissionDenied;
    } catch (...) {
        return false;
    }
}

QString ApplicationTrashMover::moveCommand(const QString& source, const QString& destination)
{
    const auto quoted = [](QString path) {
        // Within single quotes the shell leaves all characters but the quote itself alone, so a
        // quote closes the string, adds an escaped quote and opens it again: it's becomes
        // 'it'\''s'.
        return QLatin1Char('\'') + path.replace(QLatin1Char('\''), QStringLiteral("'\\''")) + QLatin1Char('\'');
    };
    // -n keeps mv from overwriting an existing item, and -- ends the options, so a path cannot be
    // read as one.
    return QStringLiteral("/bin/mv -n -- ") + quoted(source) + QLatin1Char(' ') + quoted(destination);
}

QString ApplicationTrashMover::administratorScript(const QString& command, const QString& prompt)
{
    const auto scriptString = [](QString text) {
        // Backslashes must be doubled before quotes are escaped; the other way round, the
        // backslash added for a quote would be doubled too and the quote would end the literal
        // early. The shell's '\'' thus travels as '\\''.
        text.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
        return QLatin1Char('"') + text + QLatin1Char('"');
    };
    return QStringLiteral("do shell script ") + scriptString(command) + QStringLiteral(" with prompt ")
        + scriptString(prompt) + QStringLiteral(" with administrator privileges");
}

} // namespace corvane
