/*
 * Turns sizes, counts, dates and the stored style into the page's strings, and settles a few
 * choices the views act on. Byte figures pass through pageSizeText and counts through countedNoun,
 * so the status, usage and folder lines are worded alike. The time comes in as now and zone, so a
 * phrase of age moves on only when the caller asks again. The drawing functions put the raw stored
 * style through mapStyle first, so a value it does not know behaves as the rings in each of them.
 */
#include "tools/veviroduz/view/VevirOduzPageTexts.h"

#include "navigation/EditionRoutes.h"
#include "platform/foundation/ByteCountFormatter.h"
#include "platform/foundation/CountPhrase.h"
#include "tools/veviroduz/VevirOduzItem.h"
#include "tools/veviroduz/VevirOduzVolume.h"
#include "ui/RelativeDayPhrase.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

#include <algorithm>

namespace corvane::vevir_oduz_page {
namespace {

QString pageSizeText(qint64 bytes)
{
    // The clamp sits here so that callers can pass a plain difference, even one below zero.
    return formatByteCount(std::max<qint64>(bytes, 0));
}

// How long ago a map shown now was made; one from this morning says at what time.
QString mappedAgoPhrase(const QDateTime& mappedAt, const QDateTime& now, const QTimeZone& zone)
{
    const QString day = relativeDayPhrase(mappedAt, now, zone);
    // The hour is added only when the day phrase is exactly "today", so a change of that word in
    // relativeDayPhrase would silently drop it. Day and hour use the same zone, or they could
    // disagree around midnight.
    if (day == QLatin1String("today"))
        return QStringLiteral("today at ") + mappedAt.toTimeZone(zone).toString(QStringLiteral("HH:mm"));
    return day;
}

const QString kDefaultDiskName = QStringLiteral("Macintosh HD");
const QString kTilesStyle = QStringLiteral("Tiles");
const QString kBubblesStyle = QStringLiteral("Bubbles");
const QString kRingsStyle = QStringLiteral("Rings");

} // namespace

QString statusLine(qint64 mappedTotalBytes, qint64 mappedFolderCount, VevirOduzPersistenceState::Case persistence,
                   const std::optional<QDateTime>& mappedAt, const QDateTime& now, const QTimeZone& zone)
{
    QStringList parts{pageSizeText(mappedTotalBytes) + QStringLiteral(" mapped"),
                      countedNoun(mappedFolderCount, QStringLiteral("folder"))};
    // Saving wins over a date that is already known. With neither, the line ends after the folder
    // count.
    if (persistence == VevirOduzPersistenceState::Case::saving)
        parts.append(QStringLiteral("saving map…"));
    else if (mappedAt)
        parts.append(QStringLiteral("mapped ") + mappedAgoPhrase(*mappedAt, now, zone));
    return parts.join(QStringLiteral(" · "));
}

QString idleTag(const std::optional<QDateTime>& lastMappedAt, const QDateTime& now, const QTimeZone& zone)
{
    if (!lastMappedAt)
        return QStringLiteral("not mapped yet");
    return QStringLiteral("mapped ") + relativeDayPhrase(*lastMappedAt, now, zone);
}

QString usageText(const VevirOduzVolume& volume)
{
    // With a total of 500 and 520 available the difference is -20, which is shown as zero used.
    return pageSizeText(volume.totalCapacity - volume.availableCapacity) + QStringLiteral(" of ")
        + pageSizeText(volume.totalCapacity) + QStringLiteral(" used");
}

QString folderTitle(const std::optional<VevirOduzVolume>& volume)
{
    return volume ? volume->displayName : kDefaultDiskName;
}

QString introSubtitle(const std::optional<VevirOduzVolume>& volume)
{
    return volume ? usageText(*volume) : QStringLiteral("Your startup disk");
}

QString scanningDetail(qint64 scannedItemCount)
{
    return QStringLiteral("accounted for · ") + countedNoun(scannedItemCount, QStringLiteral("item"))
        + QStringLiteral(" mapped");
}

QString startOverMessage(qint64 tickedCount)
{
    return QStringLiteral("The ") + countedNoun(tickedCount, QStringLiteral("item"))
        + QStringLiteral(" you ticked will be unticked and this map cleared. Nothing is deleted.");
}

QString folderDetail(qint64 folderBytes, qint64 itemCount)
{
    return pageSizeText(folderBytes) + QStringLiteral(" · ") + countedNoun(itemCount, QStringLiteral("item"));
}

QString emptyFolderText(VevirOduzFolderReading reading)
{
    switch (reading) {
    // Only a completed reading may call the folder empty; a pending or refused one falls through
    // to the vaguer sentence below.
    case VevirOduzFolderReading::read:
        return QStringLiteral("This folder is empty.");
    case VevirOduzFolderReading::gone:
        return QStringLiteral("This folder is no longer on the disk.");
    case VevirOduzFolderReading::pending:
    case VevirOduzFolderReading::unreadable:
        break;
    }
    // Not listed, or refused: it may hold what cannot be seen.
    return QStringLiteral("This folder is empty or protected by macOS.");
}

CrumbTrail crumbTrail(const QList<VevirOduzBreadcrumb>& crumbs)
{
    if (crumbs.size() < 5)
        return {crumbs, {}, false};
    // Six crumbs A to F show A, E and F and hide mid(1, 3), which is B, C and D. The limit of five
    // means that at least two crumbs are hidden, and that the three picked are distinct.
    return {{crumbs.first(), crumbs[crumbs.size() - 2], crumbs.last()}, crumbs.mid(1, crumbs.size() - 3), true};
}

QString mapStyle(const QString& stored)
{
    // The match is case-sensitive: "tiles" gives the rings.
    if (stored == kTilesStyle)
        return kTilesStyle;
    if (stored == kBubblesStyle)
        return kBubblesStyle;
    return kRingsStyle;
}

QString drawingIdentity(const QString& style, const QString& folderPath)
{
    // Resolved before the identity is built, so an unknown stored value and "Rings" give the same
    // identity for a folder and switching between them does not change it.
    const QString shown = mapStyle(style);
    return shown == kBubblesStyle ? shown : shown + QLatin1Char('-') + folderPath;
}

QString drawingHint(const QString& style)
{
    return mapStyle(style) == kBubblesStyle ? QStringLiteral("Bigger bubble, more space · click a folder to open it")
                                            : QString();
}

bool offersHandOff(const std::optional<AppRoute>& route, DistributionEdition edition)
{
    // The route is tested first because it is dereferenced for the edition check.
    return route && !isLeftOut(*route, edition);
}

MapClick mapClick(const VevirOduzItem& item, bool canSelect)
{
    // Tested before the kind, so an item that is both a directory and an uninstaller hand-off is
    // ticked, not opened. If it may not be ticked, it falls through and opens like other
    // directories.
    if (item.handoff == AppRoute::appUninstaller && canSelect)
        return MapClick::toggle;
    if (item.kind == VevirOduzItemKind::directory)
        return MapClick::open;
    return MapClick::nothing;
}

} // namespace corvane::vevir_oduz_page
