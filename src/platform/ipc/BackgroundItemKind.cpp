/*
 * Turns kinds of background item into texts and back through one constexpr table, which also
 * supplies the list of kinds. A new kind needs a row here and a larger array size below.
 */
#include "platform/ipc/BackgroundItemKind.h"

#include "platform/foundation/EnumText.h"

namespace corvane {

namespace {

constexpr auto backgroundItemKindTexts = enumTexts<BackgroundItemKind>({
    {BackgroundItemKind::userAgent, u"userAgent"},
    {BackgroundItemKind::sharedAgent, u"sharedAgent"},
    {BackgroundItemKind::systemDaemon, u"systemDaemon"},
});

} // namespace

const std::array<BackgroundItemKind, 3>& allBackgroundItemKinds()
{
    // Static because the caller receives a reference that outlives the call.
    static constexpr std::array<BackgroundItemKind, 3> kinds = backgroundItemKindTexts.values();
    return kinds;
}

QString toString(BackgroundItemKind kind)
{
    return backgroundItemKindTexts.text(kind);
}

std::optional<BackgroundItemKind> backgroundItemKindFromString(QStringView text)
{
    return backgroundItemKindTexts.value(text);
}

} // namespace corvane
