#pragma once

#include "tools/applications/ApplicationUninstallReceiptItem.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

namespace corvane {

// The record of one completed removal run. Its identity is the plan's.
struct ApplicationUninstallReceipt {
    QUuid id;
    QString bundleIdentifier;
    QString applicationName;
    QDateTime startedAt; // the plan's creation
    std::optional<QDateTime> completedAt; // set on every receipt a run returns
    QList<ApplicationUninstallReceiptItem> items; // in the order moved

    // The allocated bytes of the items still in the Trash: a restored item freed nothing.
    qint64 removedBytes() const;

    bool operator==(const ApplicationUninstallReceipt&) const = default;
};

} // namespace corvane
