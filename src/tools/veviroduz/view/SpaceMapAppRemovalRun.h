#pragma once

#include "tools/veviroduz/VevirOduzItem.h"
#include "tools/veviroduz/VevirOduzMoveReceipt.h"

#include <QList>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

namespace corvane {

class RemovalRun;

// One removal of ticked applications, taken one after another, and what it did: how many went
// and their bytes, how many were left alone, and the folders whose listings it made stale. It
// holds the removal run every application's removal joins, so that a process ended before the
// receipt is noted has the applications removed so far counted at the next launch.
class SpaceMapAppRemovalRun {
public:
    // `openIdentifiers`: the running applications left alone; `folderOnScreen` is stale too.
    SpaceMapAppRemovalRun(bool permanently, QList<VevirOduzItem> apps, QSet<QString> openIdentifiers,
                          const QString& folderOnScreen, std::shared_ptr<const RemovalRun> removalRun = {});

    bool permanently() const { return permanently_; }
    // The next application; none once every one was taken.
    std::optional<VevirOduzItem> takeNext();
    bool isOpen(const QString& bundleIdentifier) const { return openIdentifiers_.contains(bundleIdentifier); }

    // The application went, with the bytes its review counted.
    void noteRemoved(const VevirOduzItem& app, qint64 bytes);
    void noteSkipped() { ++skipped_; }
    const QSet<QString>& staleFolders() const { return staleFolders_; }

    const std::shared_ptr<const RemovalRun>& removalRun() const { return removalRun_; }
    // Lets go of the removal run, which ends once no application's removal holds it.
    std::shared_ptr<const RemovalRun> takeRemovalRun() { return std::move(removalRun_); }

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
    std::shared_ptr<const RemovalRun> removalRun_;
};

} // namespace corvane
