#pragma once

#include "tools/applications/InstalledApplicationDescriptor.h"
#include "tools/applications/OwnedApplicationItem.h"

#include <QList>
#include <QSet>
#include <QString>

namespace corvane {

// How far the removal of an application's items has got; the items in removal order.
struct ApplicationRemovalProgress {
    InstalledApplicationDescriptor application;
    QList<OwnedApplicationItem> items;
    int completed = 0;
    bool permanently = false;
    QSet<QString> leftInPlace; // candidate ids of the items left where they were

    // The allocated bytes of the handled items that were not left in place.
    qint64 bytesSoFar() const
    {
        qint64 bytes = 0;
        for (qsizetype index = 0; index < items.size() && index < completed; ++index) {
            if (!leftInPlace.contains(items[index].candidate.id))
                bytes += items[index].candidate.allocatedSize;
        }
        return bytes;
    }

    bool operator==(const ApplicationRemovalProgress&) const = default;
};

} // namespace corvane
