#pragma once

#include <QString>

namespace corvane {

struct CleanupResultNotice;

// The line under the after-cleanup banner's title: how many items, what was cleared, what went
// to the Recovery Vault and the free space now, each only when there is a figure for it.
QString cleanupNoticeDetail(const CleanupResultNotice& notice);

} // namespace corvane
