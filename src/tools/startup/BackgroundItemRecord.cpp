#include "tools/startup/BackgroundItemRecord.h"

#include "cleanup/StandardizedPath.h"
#include "platform/foundation/PathText.h"
#include "platform/ipc/BackgroundItemLabel.h"

namespace corvane {

QString BackgroundItemRecord::id() const
{
    return standardizedPath(plistURL);
}

QString BackgroundItemRecord::removalToken() const
{
    return toString(kind) + QLatin1Char('|') + label;
}

bool BackgroundItemRecord::isTurnedOff() const
{
    return isDisabledByItsFile || status == BackgroundItemStatus::disabled;
}

bool BackgroundItemRecord::isRemovable() const
{
    return notRemovableReason.isEmpty() && isAllowedLabel(label);
}

QString BackgroundItemRecord::labelRefusal(const QString& label)
{
    if (isAllowedLabel(label))
        return {};
    if (label.trimmed() != label)
        return QStringLiteral("The maintenance helper doesn’t take a label with blanks around it.");
    // A unit's name is its file's: one that is not UTF-8 keeps its bytes as private characters;
    // the service managers do not load such a file, and the helper takes no such name.
    if (shownPathText(label) != label)
        return QStringLiteral(
            "The service manager skips a unit whose name has bytes that aren’t text, so it never starts, "
            "and it can’t be removed here.");
    if (label.toUtf8().size() > 255)
        return QStringLiteral("The maintenance helper doesn’t take a label longer than 255 bytes.");
    // The first character that the helper's rule refuses on its own.
    const QList<uint> scalars = label.toUcs4();
    for (const uint scalar : scalars) {
        const char32_t character = char32_t(scalar);
        const QString alone = QString::fromUcs4(&character, 1);
        if (isAllowedLabel(alone))
            continue;
        if (alone.trimmed().isEmpty())
            return QStringLiteral("The maintenance helper doesn’t take a label with spaces in it.");
        if (alone.at(0).isPrint())
            return QStringLiteral("The maintenance helper doesn’t take a label with “%1” in it.").arg(alone);
    }
    return QStringLiteral("The maintenance helper doesn’t take this label.");
}

} // namespace corvane
