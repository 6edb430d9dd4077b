#pragma once

#include "ui/remove/LFRemovalMethod.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvane {

// The outcome of one AI clutter clean.
struct AIClutterReceipt {
    int removedCount = 0; // items removed completely
    qint64 removedBytes = 0; // the allocated bytes their locations held as they went
    int failedCount = 0; // items with at least one location left behind
    LFRemovalMethod method = LFRemovalMethod::moveToTrash;
    // Free space of the home folder's volume; absent when it could not be read, never 0 instead.
    std::optional<qint64> freeBefore;
    std::optional<qint64> freeAfter;
    QSet<QString> removedIdentifiers;
    // Items none of whose locations were there any more, deleted by hand or by another program
    // since the scan: nothing was done to them and nothing failed.
    QSet<QString> goneIdentifiers;
    // Why locations were left behind, as their removal said it, in the order met.
    QStringList failureReasons;

    bool operator==(const AIClutterReceipt&) const = default;
};

} // namespace corvane
