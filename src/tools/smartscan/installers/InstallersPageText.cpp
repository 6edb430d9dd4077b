/*
 * Builds the sentences and labels of the Installers page from plain values, without keeping any
 * state. Sizes and counted nouns each go through one small helper, so a number reads the same in
 * the caption, button, dialog and closing sentence. Callers pass counts and byte totals that
 * belong together, as nothing here checks one against the other.
 */
#include "tools/smartscan/installers/InstallersPageText.h"

#include "platform/foundation/ByteCountFormatter.h"
#include "platform/foundation/CountPhrase.h"

#include <algorithm>

namespace corvane::installers_text {

namespace {

const QString dot = QStringLiteral(" \u00B7 ");

} // namespace

QString size(qint64 bytes)
{
    return formatByteCount(bytes);
}

QString countedInstallers(qint64 count)
{
    return countedNoun(count, QStringLiteral("installer"), QStringLiteral("installers"));
}

QString foundCaption(qint64 count)
{
    return QStringLiteral("in ") + countedInstallers(count);
}

std::optional<QString> foundNote(qint64 selectedBytes)
{
    // Zero and negative totals both give no note, so the page has no "in one click" beside an
    // empty selection.
    if (selectedBytes < 1)
        return std::nullopt;
    return size(selectedBytes) + QStringLiteral(" in one click");
}

QString selectionSuffix(qint64 selectedCount)
{
    return QStringLiteral(" selected") + dot + countedInstallers(selectedCount);
}

// The count decides whether a size appears, not the bytes: a ticked installer of zero bytes still
// gets a size in the title.
QString removeButtonTitle(qint64 selectedCount, qint64 selectedBytes)
{
    if (selectedCount > 0)
        return QStringLiteral("Remove ") + size(selectedBytes);
    return QStringLiteral("Remove");
}

// The file name is read just when the count is 1; for any other count it may be empty.
QString removeDialogTitle(qint64 selectedCount, const QString& onlyFileName)
{
    if (selectedCount == 1)
        return QStringLiteral("Remove ") + onlyFileName + QLatin1Char('?');
    return QStringLiteral("Remove ") + countedInstallers(selectedCount) + QLatin1Char('?');
}

QString removeDialogDetail(const QStringList& tickedIds)
{
    static const QStringList folders{QStringLiteral("Downloads"), QStringLiteral("Desktop"),
                                     QStringLiteral("Documents")};
    QStringList holding;
    for (const QString& folder : folders) {
        // The first part of an id is compared: "Desktop/a.dmg" gives "Desktop". An id that begins
        // with a slash has an empty first part and matches no folder.
        const bool holds = std::any_of(tickedIds.begin(), tickedIds.end(),
                                       [&](const QString& id) { return id.section(QLatin1Char('/'), 0, 0) == folder; });
        if (holds)
            holding.append(folder);
    }
    // Ids of another shape say nothing of their folder: the three the finder looks in.
    if (holding.isEmpty())
        holding = folders;
    // The last place is set aside for the "and", and those before it are joined by commas. Ids in
    // Documents and Downloads give "From Downloads and Documents", as the order comes from the
    // fixed list and not from the ids.
    QString places = holding.constLast();
    if (holding.size() > 1)
        places = QStringList(holding.mid(0, holding.size() - 1)).join(QStringLiteral(", ")) + QStringLiteral(" and ")
            + places;
    return QStringLiteral("From ") + places;
}

// For 2 moved to the Trash and 1 found gone it reads "2 installers moved to the Trash · 1 already
// gone. Empty the Trash to get the space back."
QString doneSentence(qint64 count, bool permanently, qint64 leftInTrash, qint64 goneCount)
{
    QString sentence = countedInstallers(count);
    sentence += permanently ? QStringLiteral(" deleted for good") : QStringLiteral(" moved to the Trash");
    // Every ticked installer is accounted for, also those nothing was done to.
    if (goneCount > 0)
        sentence += dot + groupedCount(goneCount) + QStringLiteral(" already gone");
    if (!permanently)
        sentence += QStringLiteral(". Empty the Trash to get the space back.");
    if (leftInTrash > 0)
        sentence += QLatin1Char(' ') + groupedCount(leftInTrash)
            + QStringLiteral(" couldn\u2019t be deleted and are still in the Trash.");
    return sentence;
}

QString rowTag(const std::optional<QString>& installedApp, int copies)
{
    QString tag = installedApp ? *installedApp + QStringLiteral(" is installed") : QStringLiteral("Not installed");
    // One copy goes without saying; the number is added from two on.
    if (copies > 1)
        tag += dot + countedNoun(copies, QStringLiteral("copy"), QStringLiteral("copies"));
    return tag;
}

QString rowDetail(const QString& folder, const QString& addedPhrase)
{
    return QStringLiteral("in ") + folder + dot + addedPhrase;
}

QString removedLabel(qint64 bytes)
{
    return size(bytes) + QStringLiteral(" of installers removed");
}

} // namespace corvane::installers_text
