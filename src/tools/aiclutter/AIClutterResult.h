#pragma once

#include "tools/aiclutter/AIClutterItem.h"

#include <QList>
#include <QSet>

namespace corvane {

// The kept items of one scan, tool by tool in scan order; every figure is derived on demand.
struct AIClutterResult {
    QList<AIClutterItem> items;

    // Tools with at least one item.
    QSet<AITool> tools() const;
    // Kinds with at least one item, in kind order.
    QList<AIClutterKind> kinds() const;
    // The items of one kind, largest first; equal sizes by ascending id.
    QList<AIClutterItem> itemsOf(AIClutterKind kind) const;
    qint64 bytesOf(AIClutterKind kind) const;

    bool operator==(const AIClutterResult&) const = default;
};

} // namespace corvane
