#include "settings/NoticeKind.h"

#include <array>

namespace corvane {

namespace {

struct KindRow {
    NoticeKind kind;
    const char16_t* storedValue;
};

// In declaration order, which is also the order the kinds are listed in.
const std::array<KindRow, 6> kindRows { {
    { NoticeKind::fullDiskAccess, u"fullDiskAccess" },
    { NoticeKind::accessGranted, u"accessGranted" },
    { NoticeKind::photosAccess, u"photosAccess" },
    { NoticeKind::updateFound, u"updateFound" },
    { NoticeKind::updateDownloading, u"updateDownloading" },
    { NoticeKind::updateReady, u"updateReady" },
} };

const std::array<NoticeKind, 6> orderedKinds = [] {
    std::array<NoticeKind, 6> kinds {};
    for (std::size_t index = 0; index < kindRows.size(); ++index)
        kinds[index] = kindRows[index].kind;
    return kinds;
}();

} // namespace

std::span<const NoticeKind> allNoticeKinds()
{
    return orderedKinds;
}

QString toString(NoticeKind kind)
{
    return QString::fromUtf16(kindRows[static_cast<std::size_t>(kind)].storedValue);
}

std::optional<NoticeKind> noticeKindFromString(QStringView storedValue)
{
    for (const KindRow& row : kindRows) {
        if (storedValue == QStringView(row.storedValue))
            return row.kind;
    }
    return std::nullopt;
}

} // namespace corvane
