#include "tools/startup/BackgroundItemRecord.h"

#include "cleanup/StandardizedPath.h"

namespace corvane {

QString BackgroundItemRecord::id() const
{
    return standardizedPath(plistURL);
}

QString BackgroundItemRecord::removalToken() const
{
    return toString(kind) + QLatin1Char('|') + label;
}

} // namespace corvane
