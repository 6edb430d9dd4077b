/*
 * Turns the failure stored in a removal error into one sentence for the user, with wording fixed
 * per failure except where the attempted action or the system's error code has to show.
 */
#include "cleanup/removal/RemovalError.h"

#include <cstring>

namespace corvane {

QString RemovalError::description() const
{
    using Failure = SafeRemovalError::Failure;
    // There is no default label, so a compiler that checks enum switches can point out a newly
    // added failure; until it gets a case, it would read as a file system refusal.
    switch (error_.failure) {
    case Failure::invalidPath:
        return QStringLiteral("Its location cannot be reached safely.");
    case Failure::inexactName:
        return QStringLiteral("Its name could not be read exactly, so it was left alone.");
    case Failure::rootUnavailable:
        return QStringLiteral("Its authorized folder is not currently available.");
    case Failure::missing:
        return QStringLiteral("It is no longer where it was checked.");
    case Failure::symbolicLink:
        return QStringLiteral("A symbolic link appeared on the way to it.");
    case Failure::notAFolder:
        return QStringLiteral("Something on the way to it is no longer a folder.");
    case Failure::crossesMount:
        return QStringLiteral("It lies on another volume than its authorized folder.");
    case Failure::identityChanged:
        return QStringLiteral("It was replaced after it was checked.");
    // The one case that depends on the action: the same refusal names the Trash for a move and
    // deletion otherwise.
    case Failure::permissionDenied:
        return action_ == Action::moveToTrash
            ? QStringLiteral("Corvane doesn’t have permission to move it to the Trash.")
            : QStringLiteral("Corvane doesn’t have permission to delete it.");
    // Measured against the Trash, whereas crossesMount compares with the authorized folder.
    case Failure::otherVolume:
        return QStringLiteral("It is on another volume than the Trash.");
    case Failure::noTrash:
        return QStringLiteral("No Trash folder is available.");
    case Failure::incomplete:
        return QStringLiteral("Part of it could not be deleted, so the rest was put back.");
    // Unlike incomplete, the item now lies under a name the user doesn't know.
    case Failure::leftAside:
        return QStringLiteral("It was moved aside and could not be put back under its name.");
    case Failure::systemError:
        break;
    }
    // Only here is the error code read: ENOSPC, for example, puts "No space left on device" in the
    // brackets. strerror answers in the locale's encoding, hence the conversion.
    return QStringLiteral("The file system refused the change (%1).")
        .arg(QString::fromLocal8Bit(std::strerror(error_.code)));
}

} // namespace corvane
