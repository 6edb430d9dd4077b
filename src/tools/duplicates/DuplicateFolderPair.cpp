/*
 * Derives a pair's id from its two paths on each call, storing nothing.
 */
#include "tools/duplicates/DuplicateFolderPair.h"

#include "platform/foundation/PathText.h"

namespace corvane {

QString DuplicateFolderPair::id() const
{
    return pathText(keepFolder) + QStringLiteral("\u2192") + pathText(removeFolder);
}

} // namespace corvane
