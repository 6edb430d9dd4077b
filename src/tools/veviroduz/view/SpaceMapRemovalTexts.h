#pragma once

#include "tools/veviroduz/VevirOduzItem.h"
#include "tools/veviroduz/VevirOduzMoveReceipt.h"
#include "ui/remove/LFRemoveIllustration.h"
#include "ui/remove/LFRemoveSummaryLine.h"

#include <QList>
#include <QString>

namespace corvane {

class SpaceMapAppCheck;
class SpaceMapSelection;

// The words of the Space Map's bottom bar, remove dialog and receipt. Pure functions of what is
// ticked; lists of items are in the order the selection gives them, largest first.

// "1 app, 3 files in 2 folders selected · 1.2 GB" or "1 file and 2 folders in 2 places
// selected · 1.2 GB", then " · checking apps…" while a ticked application is still under review.
QString spaceMapSelectionSummary(const QList<VevirOduzItem>& apps, const QList<VevirOduzItem>& filesAndFolders,
                                 qint64 selectedBytes, bool checkingApps);
// "Remove 3 items", or "Removing…" while a removal runs.
QString spaceMapRemoveButtonTitle(qsizetype itemCount, bool moving);

QString spaceMapRemoveDialogTitle(const QList<VevirOduzItem>& selected);
QString spaceMapRemoveDialogDetail(bool hasApps, bool hasFilesOrFolders);
QString spaceMapRemoveTrashDetail();
// An application alone shows its icon; otherwise up to three labels: "app", "folder" or the
// file's extension.
LFRemoveIllustration spaceMapRemoveIllustration(const QList<VevirOduzItem>& selected);
// One row per ticked application, then one for the files and folders; none without applications.
QList<LFRemoveSummaryLine> spaceMapRemoveSummaryLines(const SpaceMapSelection& selection);
LFRemoveSummaryLine spaceMapAppSummaryLine(const VevirOduzItem& app, const SpaceMapAppCheck* check, qint64 bytes);

// "Moved 2 items, 1.2 GB, to the Trash." or "Deleted 1 item for good, 3 KB.", then " 1 already
// gone." for ticked items found gone.
QString spaceMapReceiptMovedLine(const VevirOduzMoveReceipt& receipt);
// Nothing moved and something left alone: only the left-alone line is shown, as a warning.
bool spaceMapReceiptHidesMovedLine(const VevirOduzMoveReceipt& receipt);

} // namespace corvane
