/*
 * Turns scan results and ticks into the texts, bar width and rows of the desk. Nothing is kept
 * between calls: each function works from its arguments alone. folderListRows decides the order
 * and captions of the list and leaves the content of each result folder's row to FolderRow::of.
 */
#include "tools/smartscan/screens/SmartScanDeskFigures.h"

#include "platform/foundation/ByteCountFormatter.h"
#include "platform/foundation/CountPhrase.h"

#include <algorithm>

namespace corvane::smartscan_desk {

QString byteText(qint64 bytes)
{
    return formatByteCount(bytes);
}

QString subtitle(qsizetype placeCount)
{
    return QStringLiteral("Finished \u00B7 ")
        + countedNoun(placeCount, QStringLiteral("place"), QStringLiteral("places")) + QStringLiteral(" on your Mac");
}

QString quickFixPhrase(qsizetype count)
{
    if (count < 1)
        return {};
    return countedNoun(count, QStringLiteral("quick fix"), QStringLiteral("quick fixes"));
}

QString stickyNoteText(qint64 tickedBytes)
{
    return byteText(tickedBytes) + QStringLiteral(" in one click");
}

QString notInspectedText(const QStringList& locations)
{
    if (locations.isEmpty())
        return {};
    return QStringLiteral("Not inspected: ") + locations.join(QStringLiteral(", "));
}

double tickedCapsuleWidth(double barWidth, qint64 tickedBytes, qint64 totalBytes)
{
    // At least 1, so an empty scan does not divide by zero.
    const qint64 total = std::max<qint64>(totalBytes, 1);
    const qint64 ticked = std::min(tickedBytes, total);
    if (ticked < 1)
        return 0;
    // On a bar 200 wide, 50 of 100 bytes give 100, while 1 of 1000 gives 0.2 and is raised to 4 so
    // that a small tick stays visible. Ticked bytes above the total were cut to it, so they fill
    // the bar and no more.
    return std::max(barWidth * double(ticked) / double(total), 4.0);
}

FolderRow FolderRow::of(const SmartScanResultFolder& folder, const SmartScanDeskTicks& ticks, bool isFocused)
{
    FolderRow row;
    row.id = folder.id;
    row.title = folder.title;
    row.color = folder.color;
    row.summary = folder.summary();
    row.tickState = ticks.folderTickState(folder.findings);
    row.isChosenInOwnTool = folder.isChosenInOwnTool();
    row.isFocused = isFocused;
    // A folder chosen in its own tool has no tick, whatever is selected.
    row.isTicked = !row.isChosenInOwnTool && row.tickState != DeskTickState::off;
    const QString total = byteText(folder.totalBytes());
    const bool isMixed = row.isTicked && row.tickState == DeskTickState::mixed;
    // Only a partly ticked folder shows two figures: with 4 GB of 10 GB ticked, the size is the 4
    // GB and the second text is "of" the 10 GB. Fully ticked and unticked folders both show the
    // plain total.
    row.sizeText = isMixed ? byteText(ticks.folderTickedBytes(folder.findings)) : total;
    row.ofTotalText = isMixed ? QStringLiteral("of ") + total : QString();
    row.accessibleName = folder.title + QStringLiteral(", ") + total;
    // The label names what a click will do, so a mixed folder reads "Tick", like an unticked one.
    row.checkboxLabel =
        (row.tickState == DeskTickState::on ? QStringLiteral("Untick ") : QStringLiteral("Tick ")) + folder.title;
    return row;
}

QList<FolderRow> folderListRows(const SmartScanFolderSections& sections, const SmartScanDeskTicks& ticks,
                                const std::optional<QString>& focusedId, bool showsTuneUpRow)
{
    QList<FolderRow> rows;
    rows.reserve(sections.rebuilds.size() + 1 + sections.yourThings.size());
    for (const SmartScanResultFolder& folder : sections.rebuilds)
        rows.append(FolderRow::of(folder, ticks, folder.id == focusedId));
    if (showsTuneUpRow) {
        FolderRow tuneUp;
        tuneUp.kind = FolderRow::Kind::tuneUp;
        tuneUp.id = SmartScanResultFolder::tuneUpFolderID();
        rows.append(std::move(tuneUp));
    }
    // Checked before the second section is added, so the placeholder stands for an empty first
    // section even when the second has folders. It also guarantees that first() below has a row to
    // caption.
    if (rows.isEmpty()) {
        FolderRow empty;
        empty.kind = FolderRow::Kind::emptySection;
        rows.append(std::move(empty));
    }
    rows.first().caption = QStringLiteral("Rebuilds itself");
    // This section has no placeholder: without folders, its caption is left out too.
    for (qsizetype index = 0; index < sections.yourThings.size(); ++index) {
        const SmartScanResultFolder& folder = sections.yourThings[index];
        FolderRow row = FolderRow::of(folder, ticks, folder.id == focusedId);
        row.isYourThing = true;
        if (index == 0)
            row.caption = QStringLiteral("Your things");
        rows.append(std::move(row));
    }
    return rows;
}

} // namespace corvane::smartscan_desk
