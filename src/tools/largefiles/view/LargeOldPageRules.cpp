/*
 * Turns scan state, removal results and inventory records into the face the page shows, the
 * wording of the remove dialog and its outcome, and a record's file URL. Nothing is kept between
 * calls, so each answer rests on the arguments, plus what the passed access resolves for a URL.
 * The dialog's detail and extensions read the front of their list without sorting it, so the
 * ticked records go through largeOldLargestFirst beforehand. The done face and the removal alert
 * split one removal result between them by the bytes removed.
 */
#include "tools/largefiles/view/LargeOldPageRules.h"

#include "platform/foundation/CountPhrase.h"
#include "platform/foundation/FilePathExtension.h"
#include "platform/fs/PathComponentPrefix.h"

#include <QDir>

#include <algorithm>

namespace corvane {

namespace {

QString largeOldPageFileCount(qint64 count)
{
    return countedNoun(count, QStringLiteral("file"), QStringLiteral("files"));
}

qint64 largeOldPageShownSize(const FileInventoryRecord& record)
{
    // A record with a logical size of 100 and an allocated size of 8 ranks as 100, and so does one
    // with the two swapped.
    return std::max(record.logicalSize, record.allocatedSize);
}

// "/a/b" gives "/", "a", "b"; the root and the file are compared piece by piece.
QStringList largeOldPageURLComponents(const QUrl& url)
{
    // Empty parts are skipped, so "/a/b/" and "/a//b" give the same pieces as "/a/b".
    QStringList components{QStringLiteral("/")};
    components.append(url.path().split(QLatin1Char('/'), Qt::SkipEmptyParts));
    return components;
}

} // namespace

LargeOldPageFace largeOldPageFace(bool isScanning, qint64 lastRemovedBytes, bool hasTrashMessage,
                                  LargeOldFilesViewModel::State state)
{
    if (isScanning)
        return LargeOldPageFace::scanning;
    // Both conditions are needed: a message with 0 bytes removed falls through to the list's
    // state, and largeOldShowsRemovalAlert answers for that case instead.
    if (lastRemovedBytes >= 1 && hasTrashMessage)
        return LargeOldPageFace::done;
    switch (state) {
    case LargeOldFilesViewModel::State::loading:
        return LargeOldPageFace::loading;
    case LargeOldFilesViewModel::State::emptyInventory:
        return LargeOldPageFace::emptyInventory;
    case LargeOldFilesViewModel::State::loaded:
        return LargeOldPageFace::loaded;
    // Leaves the switch for the shared return below, which also gives any value outside the
    // enumerators a face.
    case LargeOldFilesViewModel::State::failed:
        break;
    }
    return LargeOldPageFace::failed;
}

QString largeOldPhaseText(LargeOldPageFace face)
{
    switch (face) {
    case LargeOldPageFace::scanning:
        return QStringLiteral("scanning");
    case LargeOldPageFace::done:
        return QStringLiteral("done");
    case LargeOldPageFace::loading:
        return QStringLiteral("loading");
    case LargeOldPageFace::emptyInventory:
        return QStringLiteral("emptyInventory");
    case LargeOldPageFace::loaded:
        return QStringLiteral("loaded");
    case LargeOldPageFace::failed:
        break;
    }
    return QStringLiteral("failed");
}

QList<FileInventoryRecord> largeOldLargestFirst(const QList<FileInventoryRecord>& records)
{
    QList<FileInventoryRecord> sorted = records;
    // The comparison must stay a strict "greater than", since the sort requires that equal sizes
    // compare false both ways. Sizes 7, 8, 8 become 8, 8, 7, with the two 8s in their former
    // order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const FileInventoryRecord& left, const FileInventoryRecord& right) {
                         return largeOldPageShownSize(left) > largeOldPageShownSize(right);
                     });
    return sorted;
}

QString largeOldRemoveDialogTitle(qsizetype count)
{
    return QStringLiteral("Remove ") + largeOldPageFileCount(count) + QLatin1Char('?');
}

QString largeOldRemoveDialogDetail(const QList<FileInventoryRecord>& largestFirst)
{
    if (largestFirst.isEmpty())
        return {};
    QString detail = QStringLiteral("\u201C") + largestFirst.first().displayName + QStringLiteral("\u201D");
    if (largestFirst.size() > 1)
        detail += QStringLiteral(" and ") + groupedCount(largestFirst.size() - 1) + QStringLiteral(" more");
    return detail;
}

QStringList largeOldRemoveDialogExtensions(const QList<FileInventoryRecord>& largestFirst)
{
    QStringList extensions;
    // Takes fewer when the list is shorter, and repeats stay: three names ending in ".mov" give
    // three entries, not one.
    for (const FileInventoryRecord& record : largestFirst.mid(0, 3))
        extensions.append(filePathExtension(record.displayName));
    return extensions;
}

QString largeOldDoneDetail(int removedCount, bool permanently, int goneCount)
{
    // The parentheses around the choice matter, because + binds tighter than ?: and would
    // otherwise pull the count into the condition.
    QString detail = QStringLiteral("\u00B7 ") + largeOldPageFileCount(removedCount)
        + (permanently ? QStringLiteral(" deleted for good") : QStringLiteral(" moved to the Trash"));
    // Every ticked file is accounted for, also those nothing was done to.
    if (goneCount >= 1)
        detail += QStringLiteral(" \u00B7 ") + groupedCount(goneCount) + QStringLiteral(" already gone");
    return detail;
}

std::optional<QString> largeOldDoneNote(int failureCount)
{
    if (failureCount < 1)
        return std::nullopt;
    return groupedCount(failureCount) + QStringLiteral(" couldn\u2019t be removed");
}

bool largeOldShowsRemovalAlert(bool hasTrashMessage, qint64 lastRemovedBytes)
{
    return hasTrashMessage && lastRemovedBytes == 0;
}

std::optional<QUrl> largeOldRecordURL(const FileInventoryRecord& record, const QList<AuthorizedScanRoot>& roots,
                                      const ScanRootAccess& access)
{
    // The record carries only its root's identifier and a path relative to it, so the root has to
    // be found first.
    const auto root = std::find_if(roots.cbegin(), roots.cend(), [&record](const AuthorizedScanRoot& candidate) {
        return candidate.id == record.authorizedRootIdentifier;
    });
    if (root == roots.cend())
        return std::nullopt;
    ResolvedScanRoot resolved;
    // Whatever resolving throws becomes "no URL". Nothing has to be stopped on this way out, as
    // `resolved` was never filled.
    try {
        resolved = access.resolve(*root);
    } catch (...) {
        return std::nullopt;
    }

    // The result waits here instead of being returned from the checks, so a refused path still
    // reaches the stop at the end.
    std::optional<QUrl> url;
    const QStringList pieces = record.relativePath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Whole pieces are compared, so a file named "..notes" passes, while "a/../b" is refused even
    // though it would end up inside the root.
    const bool leaves = std::any_of(pieces.cbegin(), pieces.cend(), [](const QString& piece) {
        return piece == QLatin1String(".") || piece == QLatin1String("..");
    });
    if (!leaves) {
        // A slash is added only where one is missing: root "/" with "a" gives "/a", and "/data"
        // with "x/y" gives "/data/x/y". The path is handled decoded and fromLocalFile encodes it
        // again, so a "#" in a name stays part of the path.
        QString path = resolved.url.path();
        for (const QString& piece : pieces) {
            if (!path.endsWith(QLatin1Char('/')))
                path += QLatin1Char('/');
            path += piece;
        }
        const QUrl candidate = QUrl::fromLocalFile(QDir::cleanPath(path));
        if (pathComponentsHavePrefix(largeOldPageURLComponents(resolved.url), largeOldPageURLComponents(candidate)))
            url = candidate;
    }
    // The URL handed out is not covered by a running scope.
    if (resolved.didStartSecurityScopedAccess && access.stop)
        access.stop(resolved);
    return url;
}

} // namespace corvane
