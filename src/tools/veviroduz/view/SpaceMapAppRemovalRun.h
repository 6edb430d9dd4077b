#pragma once

#include "tools/veviroduz/VevirOduzItem.h"
#include "tools/veviroduz/VevirOduzMoveReceipt.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace corvane {

// One removal of ticked applications, taken one after another, and what it did: how many went
// and their bytes, how many were left alone, and the folders whose listings it made stale.
class SpaceMapAppRemovalRun {
public:
    // `openIdentifiers`: the running applications left alone; `folderOnScreen` is stale too.
    SpaceMapAppRemovalRun(bool permanently, QList<VevirOduzItem> apps, QSet<QString> openIdentifiers,
                          const QString& folderOnScreen);

    bool permanently() const { return permanently_; }
    // The next application; none once every one was taken.
    std::optional<VevirOduzItem> takeNext();
    bool isOpen(const QString& bundleIdentifier) const { return openIdentifiers_.contains(bundleIdentifier); }

    // The application went, with the bytes its review counted.
    void noteRemoved(const VevirOduzItem& app, qint64 bytes);
    void noteSkipped() { ++skipped_; }
    const QSet<QString>& staleFolders() const { return staleFolders_; }

    // This run's counts added to those of the file and folder step, when it gave a receipt.
    // Applications add no reasons: a skipped one shows in the count.
    VevirOduzMoveReceipt receiptWith(const std::optional<VevirOduzMoveReceipt>& files) const;

private:
    bool permanently_;
    QList<VevirOduzItem> apps_;
    qsizetype next_ = 0;
    QSet<QString> openIdentifiers_;
    QSet<QString> staleFolders_;
    qint64 removed_ = 0;
    qint64 removedBytes_ = 0;
    qint64 skipped_ = 0;
};

} // namespace corvane
