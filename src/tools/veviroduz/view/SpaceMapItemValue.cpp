/*
 * Derives the strings QML reads from the wrapped item on each call, so nothing here needs updating
 * when the item is replaced.
 */
#include "tools/veviroduz/view/SpaceMapItemValue.h"

#include "platform/foundation/PathText.h"

#include <utility>

namespace corvane {

SpaceMapItemValue::SpaceMapItemValue(VevirOduzItem item)
    : item_(std::move(item))
{
}

QString SpaceMapItemValue::displayName() const
{
    return shownPathText(item_.displayName);
}

QString SpaceMapItemValue::kind() const
{
    // Without a default label, a compiler's switch warnings can point out a new kind; an unlisted
    // value reads as "other".
    switch (item_.kind) {
    case VevirOduzItemKind::directory:
        return QStringLiteral("directory");
    case VevirOduzItemKind::file:
        return QStringLiteral("file");
    case VevirOduzItemKind::symbolicLink:
        return QStringLiteral("symbolicLink");
    case VevirOduzItemKind::other:
        break;
    }
    return QStringLiteral("other");
}

QString SpaceMapItemValue::handoff() const
{
    return item_.handoff ? toString(*item_.handoff) : QString();
}

} // namespace corvane
