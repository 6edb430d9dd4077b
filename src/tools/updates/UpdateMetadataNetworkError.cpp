#include "tools/updates/UpdateMetadataNetworkError.h"

namespace corvane {

UpdateMetadataNetworkError::UpdateMetadataNetworkError(QUrl url, QString reason)
    : url_(std::move(url))
    , reason_(std::move(reason))
{
}

QString UpdateMetadataNetworkError::description() const
{
    // The query and any user part stay out of what is shown.
    const QString address = url_.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
    return QStringLiteral("Loading “%1” failed: %2.").arg(address, reason_);
}

} // namespace corvane
