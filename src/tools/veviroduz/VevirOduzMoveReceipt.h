#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>

namespace corvane {

// What a move of ticked items to the Trash (or their permanent deletion) did.
struct VevirOduzMoveReceipt {
    qint64 itemCount = 0;
    qint64 bytes = 0;
    qint64 skippedItemCount = 0;
    bool wasPermanent = false;
    QStringList skippedReasons; // one per skipped item, in the order reported
    qint64 goneItemCount = 0; // ticked items found already gone: neither moved nor skipped

    bool operator==(const VevirOduzMoveReceipt&) const = default;

    // About the items left alone, at most three reasons shown; none when nothing was skipped.
    std::optional<QString> skippedSummary() const;
};

} // namespace corvane
