/*
 * Joins tool, kind and key, so the same key under two kinds gives two ids.
 */
#include "tools/aiclutter/AIClutterItem.h"

namespace corvane {

QString aiClutterItemIdentifier(AITool tool, AIClutterKind kind, const QString& key)
{
    return toString(tool) + QLatin1Char('|') + toString(kind) + QLatin1Char('|') + key;
}

} // namespace corvane
