#include "tools/startup/BackgroundItemRecord.h"

#include "cleanup/StandardizedPath.h"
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

bool BackgroundItemRecord::isRemovable() const
{
    return isAllowedLabel(label) && !removalRefusal;
}

} // namespace corvane
