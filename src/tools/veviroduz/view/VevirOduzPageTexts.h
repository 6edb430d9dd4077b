#pragma once

#include "navigation/AppRoute.h"
#include "platform/foundation/DistributionEdition.h"
#include "tools/veviroduz/VevirOduzBreadcrumb.h"
#include "tools/veviroduz/VevirOduzPersistenceState.h"
#include "tools/veviroduz/view/VevirOduzFolderReading.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>

#include <optional>

namespace corvane {

struct VevirOduzItem;
struct VevirOduzVolume;

// The words and small rules of the Space Map page: its status line, the intro's disk line and
// planet tag, the scanning face's line, the crumb trail, the start-over question, the map
// styles and what a click on the map does. Pure functions of their arguments.
namespace vevir_oduz_page {

// "12.3 GB mapped · 1,204 folders", then "saving map…" while the map is written, else
// "mapped " and the day phrase of when it was made.
QString statusLine(qint64 mappedTotalBytes, qint64 mappedFolderCount, VevirOduzPersistenceState::Case persistence,
                   const std::optional<QDateTime>& mappedAt, const QDateTime& now, const QTimeZone& zone);

// The intro planet's tag: "mapped " and the day phrase, or "not mapped yet".
QString idleTag(const std::optional<QDateTime>& lastMappedAt, const QDateTime& now, const QTimeZone& zone);

// "<used> of <total> used"; a negative figure reads as zero.
QString usageText(const VevirOduzVolume& volume);

// The disk's name and line under it, for the intro and the scanning face.
QString folderTitle(const std::optional<VevirOduzVolume>& volume);
QString introSubtitle(const std::optional<VevirOduzVolume>& volume);

// "accounted for · 1,204 items mapped".
QString scanningDetail(qint64 scannedItemCount);

// The question before a map with ticks is cleared.
QString startOverMessage(qint64 tickedCount);

// The folder list's line: "3.4 GB · 12 items".
QString folderDetail(qint64 folderBytes, qint64 itemCount);

// What the folder list says in place of rows, after what the disk said of the folder.
QString emptyFolderText(VevirOduzFolderReading reading);

// The crumbs the header shows: all of them below five, else the first and the last two, the
// ones between offered by a menu after the first.
struct CrumbTrail {
    QList<VevirOduzBreadcrumb> shown;
    QList<VevirOduzBreadcrumb> hidden;
    bool collapsed = false;

    bool operator==(const CrumbTrail&) const = default;
};
CrumbTrail crumbTrail(const QList<VevirOduzBreadcrumb>& crumbs);

// The drawing a stored style names: "Tiles" and "Bubbles" exactly, anything else "Rings".
QString mapStyle(const QString& stored);
// Bubbles keep one drawing across folders; the rings and the tiles get one per folder.
QString drawingIdentity(const QString& style, const QString& folderPath);
// The line under the bubbles; empty for the other styles.
QString drawingHint(const QString& style);

// Whether the edition offers the tool an item would be handed to.
bool offersHandOff(const std::optional<AppRoute>& route, DistributionEdition edition);

// A click on an item of a drawing: an application that may be ticked is ticked, a folder opens,
// anything else does nothing.
enum class MapClick { toggle, open, nothing };
MapClick mapClick(const VevirOduzItem& item, bool canSelect);

} // namespace vevir_oduz_page
} // namespace corvane
