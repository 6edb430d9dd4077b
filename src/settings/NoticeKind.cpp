#include "settings/NoticeKind.h"

#include "platform/foundation/EnumText.h"

namespace corvane {

namespace {

// In declaration order, which is also the order the kinds are listed in.
constexpr auto kindRows = enumTexts<NoticeKind>({
    {NoticeKind::fullDiskAccess, u"fullDiskAccess"},
    {NoticeKind::accessGranted, u"accessGranted"},
    {NoticeKind::photosAccess, u"photosAccess"},
    {NoticeKind::updateFound, u"updateFound"},
    {NoticeKind::updateDownloading, u"updateDownloading"},
    {NoticeKind::updateReady, u"updateReady"},
});

constexpr auto orderedKinds = kindRows.values();

} // namespace

std::span<const NoticeKind> allNoticeKinds()
{
    return orderedKinds;
}

QString toString(NoticeKind kind)
{
    return kindRows.text(kind);
}

std::optional<NoticeKind> noticeKindFromString(QStringView storedValue)
{
    return kindRows.value(storedValue);
}

} // namespace corvane
