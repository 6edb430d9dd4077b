/*
 * Builds the sentence shown when a thumbnail folder could not be cleared, turning the kind of
 * removal failure into a plain reason.
 */
#include "tools/tuneup/ThumbnailCacheError.h"

#include "platform/foundation/SystemErrorText.h"

#include <utility>

namespace corvane {

ThumbnailCacheError::ThumbnailCacheError(QString folder, SafeRemovalError error)
    : folder_(std::move(folder))
    , error_(error)
{
}

QString ThumbnailCacheError::description() const
{
    using Failure = SafeRemovalError::Failure;
    QString reason;
    switch (error_.failure) {
    case Failure::symbolicLink:
        reason = QStringLiteral("it is a symbolic link");
        break;
    case Failure::notAFolder:
        reason = QStringLiteral("it is not a folder");
        break;
    case Failure::crossesMount:
        reason = QStringLiteral("part of it is on another volume");
        break;
    case Failure::identityChanged:
        reason = QStringLiteral("a folder in it was replaced while it was cleared");
        break;
    // Kinds without wording of their own are told by the system's text for the error code.
    default:
        reason = systemErrorText(error_.code);
        break;
    }
    // Both values go in with one arg call, so a folder name that itself contains "%2" is left as
    // it is.
    return QStringLiteral("Corvane could not clear the thumbnail cache \u201C%1\u201D: %2.").arg(folder_, reason);
}

} // namespace corvane
