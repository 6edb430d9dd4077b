/*
 * Derives a record's id from its URL at each call, so changing applicationURL changes the id.
 */
#include "tools/startup/LoginItemRecord.h"

#include "cleanup/StandardizedPath.h"

namespace corvane {

QString LoginItemRecord::id() const
{
    return standardizedPath(applicationURL);
}

} // namespace corvane
