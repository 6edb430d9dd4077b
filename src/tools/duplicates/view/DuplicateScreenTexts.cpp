/*
 * Turns extensions, paths, counts, sizes and dates into the text the duplicate screens show. Home
 * folder, locale and time zone are passed in by the caller rather than looked up here. Paths are
 * compared and shortened in their raw form, and only the part that is left goes through
 * shownPathText.
 */
#include "DuplicateScreenTexts.h"

#include "platform/foundation/ByteCountFormatter.h"
#include "platform/foundation/CountPhrase.h"
#include "platform/foundation/PathText.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

namespace corvane {

QString duplicateExtensionChipLabel(const QString& fileExtension)
{
    // Upper-cased before the cut, because that can lengthen a text ("ß" becomes "SS"); "sqlite"
    // gives "SQLI".
    return fileExtension.isEmpty() ? QStringLiteral("FILE") : fileExtension.toUpper().left(4);
}

QString duplicateDisplayPath(const QString& path, const QString& home)
{
    QString folder = home;
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    // With an empty home the prefix test below would match every absolute path and put "~" before
    // it.
    if (folder.isEmpty() || folder == QLatin1String("/"))
        return shownPathText(path);
    if (path == folder)
        return QStringLiteral("~");
    // The index is in range: the path starts with the folder and isn't equal to it, so it is
    // longer.
    if (path.startsWith(folder) && path.at(folder.size()) == QLatin1Char('/'))
        return QLatin1Char('~') + shownPathText(QStringView(path).mid(folder.size()));
    return shownPathText(path);
}

QString duplicateCopiesText(qint64 count, bool namesOfOneFile)
{
    return namesOfOneFile
        ? countedNoun(count, QStringLiteral("name"), QStringLiteral("names")) + QStringLiteral(" of one file")
        : countedNoun(count, QStringLiteral("copy"), QStringLiteral("copies"));
}

QString duplicateIdenticalCopiesText(qint64 count, bool namesOfOneFile)
{
    if (namesOfOneFile)
        return duplicateCopiesText(count, true) + QStringLiteral(" · ");
    return groupedCount(count) + QStringLiteral(" identical copies · ");
}

QString duplicateToFreeText(qint64 bytes)
{
    return formatByteCount(bytes) + QStringLiteral(" to free");
}

std::optional<QString> duplicateModifiedText(const std::optional<FileTimestamp>& modified, const QLocale& locale,
                                             const QTimeZone& zone)
{
    if (!modified)
        return std::nullopt;
    // The zone is applied before the date is taken: 23:30 UTC on May 1 is May 2 in a zone one hour
    // ahead.
    return QStringLiteral("Modified ")
        + locale.toString(modified->toDateTime().toTimeZone(zone).date(), QStringLiteral("MMM d, yyyy"));
}

QString duplicateScanningDetail(const QString& modeTitle)
{
    return modeTitle + QStringLiteral(" scan · comparing sizes, fingerprints and full contents");
}

QString twinsFolderLabel(TwinsFolderPhase phase, const std::optional<QString>& idleTag, qint64 movedCount)
{
    // Only `idle` reads the tag, and `scanning` ignores the moved count.
    switch (phase) {
    case TwinsFolderPhase::idle:
        return idleTag ? QStringLiteral("Duplicates folder, ") + *idleTag : QStringLiteral("Duplicates folder");
    case TwinsFolderPhase::scanning:
        return QStringLiteral("Comparing files");
    case TwinsFolderPhase::done:
        break;
    }
    return countedNoun(movedCount, QStringLiteral("copy"), QStringLiteral("copies"))
        + QStringLiteral(" moved to the Trash");
}

} // namespace corvane
