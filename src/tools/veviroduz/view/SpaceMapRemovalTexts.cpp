/*
 * Puts the selection and the move receipt into words for the bottom bar, the remove dialog and the
 * notice. Sizes, plural endings and application names go through the small helpers at the top, so
 * the different places write them alike. A single ticked application gets a title and picture of
 * its own; other selections are described by count. The dialog's rows take their sizes and
 * application checks from SpaceMapSelection.
 */
#include "tools/veviroduz/view/SpaceMapRemovalTexts.h"

#include "platform/foundation/ByteCountFormatter.h"
#include "platform/foundation/CountPhrase.h"
#include "platform/foundation/PathText.h"
#include "tools/veviroduz/SpaceMapAppCheck.h"
#include "tools/veviroduz/VevirOduzItemKind.h"
#include "tools/veviroduz/view/SpaceMapItemLook.h"
#include "tools/veviroduz/view/SpaceMapSelection.h"

#include <QSet>
#include <QStringList>

#include <algorithm>

namespace corvane {

namespace {

// A negative size is written as zero.
QString spaceMapRemovalSize(qint64 bytes)
{
    return formatByteCount(std::max<qint64>(bytes, 0));
}

// Only 1 is singular, so zero reads "0 items".
QString spaceMapPlural(qint64 count)
{
    return count == 1 ? QString() : QStringLiteral("s");
}

// "Viewer.app" gives "Viewer"; a name whose only dot leads it stays whole.
QString spaceMapNameWithoutExtension(const QString& name)
{
    // Only the last extension goes: "My.Viewer.app" gives "My.Viewer". No dot is -1 and a leading
    // dot is 0, and both keep the whole name.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return shownPathText(dot <= 0 ? name : name.first(dot));
}

// The size is tested first, since first() needs a list that is not empty.
bool spaceMapIsLoneApplication(const QList<VevirOduzItem>& selected)
{
    return selected.size() == 1 && SpaceMapSelection::isApplication(selected.first());
}

} // namespace

// At least one of the lists must have an item, or the text would begin with " selected".
// SpaceMapRemovalModel uses a text of its own when nothing is ticked.
QString spaceMapSelectionSummary(const QList<VevirOduzItem>& apps, const QList<VevirOduzItem>& filesAndFolders,
                                 qint64 selectedBytes, bool checkingApps)
{
    QStringList parts;
    if (!apps.isEmpty())
        parts.append(countedNoun(apps.size(), QStringLiteral("app")));
    if (!filesAndFolders.isEmpty()) {
        qsizetype folders = 0;
        // A set, so each parent counts once: files "a/x", "a/y" and "b/z" have the parents "a" and
        // "b" and read "3 files in 2 folders". With a single parent, the place is left out.
        QSet<QString> parents;
        for (const VevirOduzItem& item : filesAndFolders) {
            if (item.kind == VevirOduzItemKind::directory)
                ++folders;
            parents.insert(SpaceMapSelection::parentPath(item.relativePath));
        }
        // Whatever is not a directory counts as a file here, so the two counts add up to the
        // list's size.
        const qsizetype files = filesAndFolders.size() - folders;
        QStringList counted;
        if (files > 0)
            counted.append(countedNoun(files, QStringLiteral("file")));
        if (folders > 0)
            counted.append(countedNoun(folders, QStringLiteral("folder")));
        QString part = counted.join(QStringLiteral(" and "));
        // Where they lie: folders of files, or places once a folder is among them.
        if (parents.size() >= 2)
            part += QStringLiteral(" in ")
                + countedNoun(parents.size(), folders > 0 ? QStringLiteral("place") : QStringLiteral("folder"));
        parts.append(part);
    }
    QString summary =
        parts.join(QStringLiteral(", ")) + QStringLiteral(" selected · ") + spaceMapRemovalSize(selectedBytes);
    if (checkingApps)
        summary += QStringLiteral(" · checking apps…");
    return summary;
}

QString spaceMapRemoveButtonTitle(qsizetype itemCount, bool moving)
{
    // The count is ignored while a removal runs.
    if (moving)
        return QStringLiteral("Removing…");
    return QStringLiteral("Remove ") + countedNoun(itemCount, QStringLiteral("item"), QStringLiteral("items"));
}

QString spaceMapRemoveDialogTitle(const QList<VevirOduzItem>& selected)
{
    if (spaceMapIsLoneApplication(selected))
        return QStringLiteral("Remove ") + spaceMapNameWithoutExtension(selected.first().displayName)
            + QLatin1Char('?');
    return QStringLiteral("Remove ") + groupedCount(selected.size()) + QStringLiteral(" item")
        + spaceMapPlural(selected.size()) + QLatin1Char('?');
}

QString spaceMapRemoveDialogDetail(bool hasApps, bool hasFilesOrFolders)
{
    // The mixed case has to be tested before the one for applications alone. The last text serves
    // files and folders, and also a call with neither.
    if (hasApps && hasFilesOrFolders)
        return QStringLiteral("Apps go with their own data, folders with everything inside");
    if (hasApps)
        return QStringLiteral("Apps go with the data that is theirs alone");
    return QStringLiteral("Folders go with everything inside them");
}

QString spaceMapRemoveTrashDetail()
{
    return QStringLiteral("Put them back any time until you empty the Trash.");
}

LFRemoveIllustration spaceMapRemoveIllustration(const QList<VevirOduzItem>& selected)
{
    if (spaceMapIsLoneApplication(selected))
        return LFRemoveIllustration::app(selected.first().url);
    QStringList labels;
    // first() must not be asked for more than the list holds, so a selection of two gives two
    // labels. As the list is ordered by size, the labels stand for the largest items.
    for (const VevirOduzItem& item : selected.first(std::min<qsizetype>(selected.size(), 3))) {
        if (SpaceMapSelection::isApplication(item))
            labels.append(QStringLiteral("app"));
        else if (item.kind == VevirOduzItemKind::directory)
            labels.append(QStringLiteral("folder"));
        else
            labels.append(spaceMapPathExtension(item.url));
    }
    return LFRemoveIllustration::files(labels);
}

// Without a check the row's second text is empty; the name and size are shown all the same.
LFRemoveSummaryLine spaceMapAppSummaryLine(const VevirOduzItem& app, const SpaceMapAppCheck* check, qint64 bytes)
{
    return LFRemoveSummaryLine{spaceMapNameWithoutExtension(app.displayName), check ? check->label() : QString(), bytes,
                               std::nullopt};
}

QList<LFRemoveSummaryLine> spaceMapRemoveSummaryLines(const SpaceMapSelection& selection)
{
    const QList<VevirOduzItem> apps = selection.applications();
    // The empty list also tells dialogContent to leave out its Total.
    if (apps.isEmpty())
        return {};
    QList<LFRemoveSummaryLine> lines;
    for (const VevirOduzItem& app : apps) {
        // An application may have no review yet, so its row gets a null check rather than being
        // dropped: the rows must still cover everything ticked.
        const SpaceMapSelection::AppReview* review = selection.review(app.id);
        lines.append(spaceMapAppSummaryLine(app, review ? &review->check : nullptr, selection.bytes(app)));
    }
    const QList<VevirOduzItem> others = selection.filesAndFolders();
    if (!others.isEmpty()) {
        qint64 bytes = 0;
        for (const VevirOduzItem& item : others)
            bytes += selection.bytes(item);
        // Files and folders are counted together, so one ending serves both nouns: three of them
        // read "3 files and folders".
        const QString plural = spaceMapPlural(others.size());
        // The row's second text is the dialog's wording for a selection without applications,
        // reused so the two stay the same.
        lines.append(LFRemoveSummaryLine{groupedCount(others.size()) + QStringLiteral(" file") + plural
                                             + QStringLiteral(" and folder") + plural,
                                         spaceMapRemoveDialogDetail(false, true), bytes, std::nullopt});
    }
    return lines;
}

QString spaceMapReceiptMovedLine(const VevirOduzMoveReceipt& receipt)
{
    const QString count = groupedCount(receipt.itemCount) + QStringLiteral(" item") + spaceMapPlural(receipt.itemCount);
    const QString size = spaceMapRemovalSize(receipt.bytes);
    // Every ticked item is accounted for, also those nothing was done to.
    const QString gone = receipt.goneItemCount > 0
        ? QLatin1Char(' ') + groupedCount(receipt.goneItemCount) + QStringLiteral(" already gone.")
        : QString();
    // `gone` brings its own leading space, so the sentence ends cleanly at the full stop when it
    // is empty. Two deleted and one missing read "Deleted 2 items for good, 3 KB. 1 already gone."
    if (receipt.wasPermanent)
        return QStringLiteral("Deleted ") + count + QStringLiteral(" for good, ") + size + QLatin1Char('.') + gone;
    return QStringLiteral("Moved ") + count + QStringLiteral(", ") + size + QStringLiteral(", to the Trash.") + gone;
}

bool spaceMapReceiptHidesMovedLine(const VevirOduzMoveReceipt& receipt)
{
    // Both conditions count: with nothing moved and nothing skipped, the "0 items" line stays, as
    // the notice would otherwise have no text from the receipt.
    return receipt.itemCount == 0 && receipt.skippedSummary().has_value();
}

} // namespace corvane
