/*
 * Builds the short texts and the progress fraction for scanning, cleaning, the confirmation and
 * the result. The functions work from their arguments alone, so counts and reasons must come from
 * the same run to agree.
 */
#include "tools/junk/JunkPageTexts.h"

#include "platform/foundation/ByteCountFormatter.h"
#include "platform/foundation/CountPhrase.h"
#include "platform/foundation/NotRemovedPhrase.h"

#include <QStringList>

#include <algorithm>

namespace corvane {

QString scanningDetail(qint64 inspectedItemCount)
{
    return QStringLiteral("found so far \u00B7 ") + groupedCount(inspectedItemCount) + QStringLiteral(" items checked");
}

QString cleaningDetail(qint64 cleaningTotalBytes, qint64 completedItemCount, qint64 totalItemCount)
{
    // Starts in mid-phrase, so it reads on from an amount placed before it.
    return QStringLiteral("freed of ") + formatByteCount(cleaningTotalBytes) + QStringLiteral(" \u00B7 ")
        + groupedCount(completedItemCount) + QStringLiteral(" of ") + groupedCount(totalItemCount)
        + QStringLiteral(" files");
}

double cleaningFraction(qint64 completedItemCount, qint64 totalItemCount)
{
    // Avoids a division by zero when there is nothing to clean. Below, the counts become double
    // before dividing, as 3 / 10 in integers would be 0, and the clamp keeps 12 of 10 at 1.
    if (totalItemCount < 1)
        return 0;
    return std::clamp(double(completedItemCount) / double(totalItemCount), 0.0, 1.0);
}

QString junkDoneDetail(qint64 deletedCount, qint64 skippedCount, qint64 failedCount, const QStringList& skipReasons,
                       const QStringList& failureReasons, qint64 goneCount)
{
    // A count of zero adds no phrase, and joining at the end puts separators between phrases only.
    // With all counts zero the result is empty.
    QStringList phrases;
    if (deletedCount > 0)
        phrases.append(QStringLiteral("freed and available right away"));
    // Every ticked item is accounted for, also those nothing was done to.
    if (goneCount > 0)
        phrases.append(groupedCount(goneCount) + QStringLiteral(" already gone"));
    // An item is left alone for more reasons than a change since the scan: each says its own.
    if (skippedCount > 0) {
        QString phrase = countedNoun(skippedCount, QStringLiteral("item"))
            + (skippedCount == 1 ? QStringLiteral(" was left alone") : QStringLiteral(" were left alone"));
        // Without a reason the phrase ends after "left alone", with no dangling colon.
        if (const QString why = distinctReasons(skipReasons); !why.isEmpty())
            phrase += QStringLiteral(": ") + why;
        phrases.append(phrase);
    }
    if (failedCount > 0)
        phrases.append(notRemovedPhrase(failedCount, failureReasons));
    return phrases.join(QStringLiteral(" \u00B7 "));
}

std::optional<QString> junkDoneNote(qint64 deletedBytes)
{
    // The larger limit is tested first, since such sizes pass the second test too. Division rounds
    // down: 5,900,000,000 bytes give 2 movies. The limits keep the plural right, with at least 2
    // movies or 20 songs, and songs stop at 499.
    if (deletedBytes >= 4'000'000'000)
        return QStringLiteral("about ") + QString::number(deletedBytes / 2'000'000'000)
            + QStringLiteral(" movies\u2019 worth of space");
    if (deletedBytes >= 160'000'000)
        return QStringLiteral("about ") + groupedCount(deletedBytes / 8'000'000)
            + QStringLiteral(" songs\u2019 worth of space");
    return std::nullopt;
}

QString junkCleanDialogTitle(qint64 itemCount)
{
    return QStringLiteral("Clean ") + countedNoun(itemCount, QStringLiteral("item")) + QLatin1Char('?');
}

QString junkCleanDialogDetail(qint64 sectionCount)
{
    return QStringLiteral("From ")
        + countedNoun(sectionCount, QStringLiteral("category"), QStringLiteral("categories"));
}

} // namespace corvane
