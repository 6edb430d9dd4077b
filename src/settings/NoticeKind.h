#pragma once

#include <QHashFunctions>
#include <QString>
#include <QStringView>

#include <optional>
#include <span>

namespace corvane {

// The banners above the pages of the main window; each stored value is the case's name.
enum class NoticeKind { fullDiskAccess, accessGranted, photosAccess, updateFound, updateDownloading, updateReady };

std::span<const NoticeKind> allNoticeKinds();
QString toString(NoticeKind kind);
std::optional<NoticeKind> noticeKindFromString(QStringView storedValue);

inline size_t qHash(NoticeKind kind, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<int>(kind), seed);
}

} // namespace corvane
