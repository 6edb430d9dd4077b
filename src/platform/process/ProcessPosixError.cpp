/*
 * Carries an errno together with the action that met it, and words both for the user. The code is
 * normalised once, on construction, so the later name and text lookups always find an entry.
 */
#include "platform/process/ProcessPosixError.h"

#include "platform/foundation/PathText.h"

#include <cerrno>
#include <cstring>
#include <utility>

namespace corvane {

namespace {

// strerrorname_np returns null for a number it does not know; such a code becomes EIO.
int knownCode(int code)
{
    return strerrorname_np(code) != nullptr ? code : EIO;
}

} // namespace

ProcessPosixError::ProcessPosixError(int code, QString action)
    : code_(knownCode(code))
    , action_(std::move(action))
{
}

QString ProcessPosixError::codeName() const
{
    return QString::fromLatin1(strerrorname_np(code_));
}

QString ProcessPosixError::description() const
{
    // strerrordesc_np is thread-safe and never localised, unlike strerror.
    return QStringLiteral("%1 failed: %2 (%3).").arg(action_, QString::fromLatin1(strerrordesc_np(code_)), codeName());
}

ProcessLaunchError::ProcessLaunchError(const QString& executable, int code)
    : ProcessPosixError(code, QStringLiteral("Starting \"%1\"").arg(shownPathText(executable)))
    , executable_(executable)
{
}

} // namespace corvane
