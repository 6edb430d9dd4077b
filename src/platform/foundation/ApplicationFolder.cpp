/*
 * Wraps makeOwnFolders() so that its optional failure becomes an exception with a user-facing
 * sentence.
 */
#include "platform/foundation/ApplicationFolder.h"

#include "platform/foundation/OwnFiles.h"

#include <utility>

namespace corvane {

ApplicationFolderError::ApplicationFolderError(QString path, QString reason)
    : path_(std::move(path))
    , reason_(std::move(reason))
{
}

QString ApplicationFolderError::description() const
{
    return QStringLiteral("The folder \u201c%1\u201d could not be created: %2.").arg(path_, reason_);
}

void ensureApplicationFolder(const QString& path)
{
    // The error carries the path reported in the failure, which need not be the one passed in.
    if (const std::optional<OwnFolderFailure> failure = makeOwnFolders(path))
        throw ApplicationFolderError(failure->path, failure->reason());
}

} // namespace corvane
