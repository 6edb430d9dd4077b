/*
 * Builds the one-line summary of a cleanup from up to four figures, in a fixed order, and gives an
 * empty string when none is above zero.
 */
#include "status/CleanupNoticeDetail.h"

#include "platform/foundation/ByteCountFormatter.h"
#include "platform/foundation/CountPhrase.h"
#include "status/CleanupResultNotice.h"

#include <QStringList>

namespace corvane {

QString cleanupNoticeDetail(const CleanupResultNotice& notice)
{
    // Figures of zero or below add no part, so the join leaves no stray separators: 3 items and
    // some free space, with nothing cleared or kept, give two parts and one dot.
    QStringList parts;
    if (notice.itemCount > 0)
        parts.append(countedNoun(notice.itemCount, QStringLiteral("item")));
    if (notice.reclaimedBytes > 0)
        parts.append(QStringLiteral("%1 cleared").arg(formatByteCount(notice.reclaimedBytes)));
    if (notice.recoveryVaultBytes > 0)
        parts.append(QStringLiteral("%1 kept in the Recovery Vault").arg(formatByteCount(notice.recoveryVaultBytes)));
    if (notice.availableBytes > 0)
        parts.append(QStringLiteral("%1 free").arg(formatByteCount(notice.availableBytes)));
    return parts.join(QStringLiteral(" · "));
}

} // namespace corvane
