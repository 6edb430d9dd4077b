#pragma once

#include <QDateTime>
#include <QString>

#include <exception>
#include <functional>
#include <memory>

namespace corvane {

struct ApplicationFileCandidate;
class FreedesktopTrash;
class SystemLocations;

// The default way an uninstall run moves an item to the Trash: the item is reached again from
// its folder as the measured file, never through a link, and moved there; an application
// bundle the user may not move goes through an administrator-authorised move instead.
class ApplicationTrashMover {
public:
    using Clock = std::function<QDateTime()>;

    ApplicationTrashMover(std::shared_ptr<FreedesktopTrash> trash, const SystemLocations& locations,
                          Clock now = &QDateTime::currentDateTime);

    // A mover of the current user's own Trash over the production locations, as an uninstall
    // run's move function.
    static std::function<QString(const ApplicationFileCandidate&)> homeTrashMove();

    // Returns where the item now lies in the Trash. Throws changedItem when the item is not the
    // measured file any more, RemovalError when the move failed, or an administrator move's error.
    QString moveItemToTrash(const ApplicationFileCandidate& candidate) const;

    // Moves the bundle at `path` into the Trash's item folder with the administrator's consent;
    // returns where it went once nothing is left at `path`.
    QString moveAsAdministrator(const QString& path) const;

    struct ScriptResult {
        int exitStatus = 0;
        QString errorText;
    };
    // Runs the script with the script tool; administratorPromptUnavailable when it cannot start.
    ScriptResult runAppleScript(const QString& script) const;

    // Whether the move failed because the system refused it.
    static bool isPermissionDenied(const std::exception_ptr& error);

    // "/bin/mv -n -- 'source' 'destination'", each path reaching the move unchanged.
    static QString moveCommand(const QString& source, const QString& destination);
    // The whole script: the command run with the administrator prompt.
    static QString administratorScript(const QString& command, const QString& prompt);

private:
    std::shared_ptr<FreedesktopTrash> trash_;
    QString scriptTool_;
    Clock now_;
};

} // namespace corvane
