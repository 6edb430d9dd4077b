/*
 * Answers questions about a scan result by going through its items on each call. Nothing is
 * cached, so the answers follow any change to items.
 */
#include "tools/aiclutter/AIClutterResult.h"

#include <algorithm>

namespace corvane {

QSet<AITool> AIClutterResult::tools() const
{
    QSet<AITool> found;
    for (const AIClutterItem& item : items)
        found.insert(item.tool);
    return found;
}

QList<AIClutterKind> AIClutterResult::kinds() const
{
    QList<AIClutterKind> found;
    // Going by the fixed list of kinds gives kind order and names each kind once, whatever the
    // order of the items.
    for (AIClutterKind kind : allAIClutterKinds) {
        if (std::any_of(items.cbegin(), items.cend(), [kind](const AIClutterItem& item) { return item.kind == kind; }))
            found.append(kind);
    }
    return found;
}

QList<AIClutterItem> AIClutterResult::itemsOf(AIClutterKind kind) const
{
    QList<AIClutterItem> ofKind;
    for (const AIClutterItem& item : items) {
        if (item.kind == kind)
            ofKind.append(item);
    }
    std::sort(ofKind.begin(), ofKind.end(), [](const AIClutterItem& left, const AIClutterItem& right) {
        if (left.bytes != right.bytes)
            return left.bytes > right.bytes;
        // Equal sizes are ordered by id, as std::sort may otherwise swap them from one call to the
        // next and rows would jump.
        return left.id < right.id;
    });
    return ofKind;
}

qint64 AIClutterResult::bytesOf(AIClutterKind kind) const
{
    // Held items count too, so this can be more than a clean could remove right now.
    qint64 total = 0;
    for (const AIClutterItem& item : items) {
        if (item.kind == kind)
            total += item.bytes;
    }
    return total;
}

} // namespace corvane
