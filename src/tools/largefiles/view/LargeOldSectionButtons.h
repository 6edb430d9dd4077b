#pragma once

#include "storage/FileInventoryRecord.h"
#include "tools/largefiles/view/LargeOldResultsRules.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

namespace corvane {

// Each age section's "Select all" or "Deselect all" button, remembered with the files and ticks
// it was worked out from: a section whose list and ticks are still those (the same shared
// lists, as between a removal's start and end) takes its answer again without looking up
// thousands of ticks. GUI thread.
class LargeOldSectionButtons {
public:
    LargeOldSectionButton button(const QString& group, const QList<FileInventoryRecord>& records,
                                 const QSet<QString>& ticks, bool isMovingToTrash);
    // Forgets the sections not in `groups`, with the files they hold.
    void keepOnly(const QSet<QString>& groups);

private:
    struct Known {
        QList<FileInventoryRecord> records;
        QSet<QString> ticks;
        LargeOldSectionButton stillButton; // as it reads while no removal runs
    };
    QHash<QString, Known> known_; // by group
};

} // namespace corvane
