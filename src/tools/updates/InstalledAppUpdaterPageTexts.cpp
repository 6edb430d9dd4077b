#include "tools/updates/InstalledAppUpdaterPageTexts.h"

#include "platform/foundation/ByteCountFormatter.h"
#include "platform/foundation/CountPhrase.h"
#include "platform/foundation/RelativeDateTimePhrase.h"
#include "ui/RelativeDayPhrase.h"

#include <QStringList>
#include <QTimeZone>

#include <algorithm>

namespace corvane::updates_page {
namespace {

// "s" unless the count is exactly 1.
QString updatesPagePlural(qint64 count)
{
    return count == 1 ? QString() : QStringLiteral("s");
}

// Every character that ends a line of release notes; "\r\n" splits twice, leaving an empty
// piece that is dropped.
bool endsReleaseNotesLine(QChar c)
{
    switch (c.unicode()) {
    case 0x000A: // line feed
    case 0x000B: // vertical tab
    case 0x000C: // form feed
    case 0x000D: // carriage return
    case 0x0085: // next line
    case 0x2028: // line separator
    case 0x2029: // paragraph separator
        return true;
    default:
        return false;
    }
}

bool isReleaseNotesDecoration(QChar c)
{
    return c == QLatin1Char(' ') || c == QChar(0x2022) || c == QLatin1Char('-') || c == QLatin1Char('*')
        || c == QLatin1Char('\t');
}

QString withoutReleaseNotesDecoration(const QString& line)
{
    qsizetype first = 0;
    qsizetype end = line.size();
    while (first < end && isReleaseNotesDecoration(line[first]))
        ++first;
    while (end > first && isReleaseNotesDecoration(line[end - 1]))
        --end;
    return line.mid(first, end - first);
}

const QString& noReleaseNotesSentence()
{
    static const QString sentence = QStringLiteral("No release notes were published for this version.");
    return sentence;
}

constexpr qint64 bigDownloadThreshold = 1'000'000'000;

} // namespace

QString checkingDetail(const std::optional<InstalledAppUpdateScanProgress>& progress)
{
    if (!progress)
        return QStringLiteral("reading installed versions and update sources");
    return QStringLiteral("of ") + groupedCount(progress->total) + QStringLiteral(" app")
        + updatesPagePlural(progress->total) + QStringLiteral(" checked for updates");
}

std::optional<double> checkingFraction(const std::optional<InstalledAppUpdateScanProgress>& progress)
{
    if (!progress)
        return std::nullopt;
    if (progress->total < 1)
        return 0.0;
    return std::min(1.0, static_cast<double>(progress->checked) / static_cast<double>(progress->total));
}

QString headerSubtitle(const std::optional<InstalledAppUpdateScanResult>& result, const QDateTime& now)
{
    if (!result)
        return QStringLiteral("Newer versions of the apps you already have");
    return QStringLiteral("Checked ") + countedNoun(result->inspectedApplicationCount, QStringLiteral("app"))
        + QStringLiteral(" \u00B7 ") + relativeDateTimePhrase(result->checkedAt, now);
}

bool sourcesTold(const std::optional<InstalledAppUpdateScanResult>& result)
{
    return result && result->checkedSourceCount - result->failedSourceCount > 0;
}

QString allClearHeadline(const std::optional<InstalledAppUpdateScanResult>& result)
{
    return sourcesTold(result) ? QStringLiteral("Every app is") : QStringLiteral("No update source");
}

QString allClearAccent(const std::optional<InstalledAppUpdateScanResult>& result)
{
    return sourcesTold(result) ? QStringLiteral("up to date.") : QStringLiteral("could tell.");
}

QString allClearMessage(const std::optional<InstalledAppUpdateScanResult>& result)
{
    if (!result)
        return QStringLiteral("No update results are available.");
    if (result->checkedSourceCount < 1) {
        if (result->inspectedApplicationCount == 1)
            return QStringLiteral("The 1 installed app names no update source to check.");
        return QStringLiteral("None of the ")
            + countedNoun(result->inspectedApplicationCount, QStringLiteral("installed app"))
            + QStringLiteral(" names an update source to check.");
    }
    const QString checked = QStringLiteral("Checked ") + groupedCount(result->checkedSourceCount)
        + QStringLiteral(" update source") + updatesPagePlural(result->checkedSourceCount) + QStringLiteral(" across ")
        + countedNoun(result->inspectedApplicationCount, QStringLiteral("installed app")) + QStringLiteral(".");
    // "Up to date" is only as good as the sources read, so a failed one is said here too.
    if (result->failedSourceCount < 1)
        return checked;
    return checked + QLatin1Char(' ')
        + unreachableSourcesLine(result->failedSourceCount, result->unreadableSourceCount);
}

QString idleTag(const std::optional<QDateTime>& lastCheckedAt, const QDateTime& now)
{
    if (!lastCheckedAt)
        return QStringLiteral("never checked");
    return QStringLiteral("checked ") + relativeDayPhrase(*lastCheckedAt, now, QTimeZone::systemTimeZone());
}

QString unreachableSourcesLine(int failedSourceCount, int unreadableSourceCount)
{
    if (failedSourceCount < 1)
        return {};
    const int unreadable = std::clamp(unreadableSourceCount, 0, failedSourceCount);
    const int unreached = failedSourceCount - unreadable;
    const QString sources =
        QStringLiteral(" update source") + updatesPagePlural(unreached > 0 ? unreached : unreadable);
    QString line;
    if (unreached > 0 && unreadable > 0) {
        line = groupedCount(unreached) + sources + QStringLiteral(" couldn\u2019t be reached and ")
            + groupedCount(unreadable) + QStringLiteral(" answered but couldn\u2019t be read");
    } else if (unreached > 0) {
        line = groupedCount(unreached) + sources + QStringLiteral(" couldn\u2019t be reached");
    } else {
        line = groupedCount(unreadable) + sources + QStringLiteral(" answered but couldn\u2019t be read");
    }
    return line + QStringLiteral(", so a few apps may be missing.");
}

QString bannerTitleLead(int candidateCount)
{
    return countedNoun(candidateCount, QStringLiteral("app has "), QStringLiteral("apps have "));
}

QString bannerTitleAccent()
{
    return QStringLiteral("something new");
}

QString bannerDetail(int appStoreCount, int ownUpdaterCount, qint64 totalDownloadSize)
{
    QStringList parts;
    if (appStoreCount != 0)
        parts << groupedCount(appStoreCount) + QStringLiteral(" through the App Store");
    if (ownUpdaterCount != 0)
        parts << groupedCount(ownUpdaterCount) + QStringLiteral(" through the app\u2019s own updater");
    QString detail = parts.join(QStringLiteral(", "));
    if (totalDownloadSize > 0)
        detail += QStringLiteral(" \u00B7 ") + formatByteCount(totalDownloadSize) + QStringLiteral(" to download");
    return detail;
}

QList<SortOption> sortOptions()
{
    return {
        {InstalledAppUpdaterSort::lastOpened, QStringLiteral("Recently used")},
        {InstalledAppUpdaterSort::name, QStringLiteral("Name")},
        {InstalledAppUpdaterSort::updateSize, QStringLiteral("Size")},
    };
}

QString updateAllButtonTitle(int candidateCount)
{
    if (candidateCount == 1)
        return QStringLiteral("Update");
    return QStringLiteral("Update all ") + groupedCount(candidateCount);
}

QString confirmationTitle(int candidateCount)
{
    if (candidateCount == 1)
        return QStringLiteral("Open this update?");
    return QStringLiteral("Update all ") + groupedCount(candidateCount) + QStringLiteral(" apps?");
}

QString confirmationMessage(int appStoreCount, int ownUpdaterCount)
{
    QStringList sentences;
    if (appStoreCount > 0) {
        sentences << QStringLiteral("The App Store opens on its Updates page for ") + groupedCount(appStoreCount)
                + QStringLiteral(" app") + updatesPagePlural(appStoreCount) + QLatin1Char('.');
    }
    if (ownUpdaterCount > 0) {
        const bool one = ownUpdaterCount == 1;
        sentences << groupedCount(ownUpdaterCount) + (one ? QStringLiteral(" app opens") : QStringLiteral(" apps open"))
                + QStringLiteral(" and show") + (one ? QStringLiteral("s") : QString())
                + QStringLiteral(" its own update window. Running apps may ask to quit first.");
    }
    sentences << QStringLiteral("Your settings and files stay as they are.");
    return sentences.join(QLatin1Char(' '));
}

QString handOffMessage(int openedCount)
{
    return QStringLiteral("Opened ") + groupedCount(openedCount) + QStringLiteral(" update")
        + updatesPagePlural(openedCount)
        + QStringLiteral(". If an app doesn\u2019t show its update window, choose Check for Updates in its menu.");
}

std::optional<QString> bigDownloadCandidateID(const QList<InstalledAppUpdateCandidate>& candidates)
{
    const InstalledAppUpdateCandidate* largest = nullptr;
    for (const InstalledAppUpdateCandidate& candidate : candidates) {
        if (!candidate.downloadSize || *candidate.downloadSize < bigDownloadThreshold)
            continue;
        if (!largest || *candidate.downloadSize > *largest->downloadSize)
            largest = &candidate;
    }
    if (!largest)
        return std::nullopt;
    return largest->id();
}

QString noMatchText(int candidateCount, int visibleCount)
{
    if (candidateCount < 1 || visibleCount > 0)
        return {};
    return QStringLiteral("No apps match your search.");
}

QString bigDownloadNote()
{
    return QStringLiteral("big one, use Wi\u2011Fi");
}

QString sourceLine(InstalledAppUpdateSource source, const std::optional<QString>& lastUsedPhrase)
{
    QString line =
        source == InstalledAppUpdateSource::vivuvar ? QStringLiteral("Own updater") : QStringLiteral("App Store");
    if (lastUsedPhrase)
        line += QStringLiteral(" \u00B7 ") + *lastUsedPhrase;
    return line;
}

QString installedVersionText(const std::optional<QString>& version)
{
    // A bundle may declare an empty version; an empty stamp would say nothing.
    if (!version || version->trimmed().isEmpty())
        return QStringLiteral("Unknown");
    return *version;
}

QString downloadSizeText(const std::optional<qint64>& downloadSize)
{
    return downloadSize ? formatByteCount(*downloadSize) : QString();
}

QString handOffTitle(InstalledAppUpdateSource source)
{
    return source == InstalledAppUpdateSource::vivuvar ? QStringLiteral("Open updater") : QStringLiteral("App Store");
}

QString handOffSymbol(InstalledAppUpdateSource source)
{
    return source == InstalledAppUpdateSource::vivuvar ? QString() : QStringLiteral("arrow.up.forward.app");
}

QString handOffHelp(InstalledAppUpdateSource source, const QString& displayName)
{
    if (source == InstalledAppUpdateSource::appStore)
        return QStringLiteral("Update in the App Store");
    return QStringLiteral("Open ") + displayName + QStringLiteral(" so its updater can install the new version");
}

QString notesSummary(const QString& releaseNotes)
{
    QStringList kept;
    qsizetype start = 0;
    for (qsizetype at = 0; at <= releaseNotes.size() && kept.size() < 2; ++at) {
        if (at < releaseNotes.size() && !endsReleaseNotesLine(releaseNotes[at]))
            continue;
        const QString line = withoutReleaseNotesDecoration(releaseNotes.mid(start, at - start));
        if (!line.isEmpty())
            kept << line;
        start = at + 1;
    }
    const QString summary = kept.join(QLatin1Char(' '));
    return summary.isEmpty() ? noReleaseNotesSentence() : summary;
}

QString notesText(const QString& releaseNotes)
{
    return releaseNotes.isEmpty() ? noReleaseNotesSentence() : releaseNotes;
}

QString notesTitle(const QString& availableVersion)
{
    return QStringLiteral("What\u2019s new in ") + availableVersion;
}

QString releasedText(const std::optional<QDateTime>& releaseDate, const QTimeZone& zone, const QLocale& locale)
{
    if (!releaseDate || !releaseDate->isValid())
        return {};
    return QStringLiteral("Released ")
        + locale.toString(releaseDate->toTimeZone(zone).date(), QStringLiteral("MMMM d, yyyy"));
}

QString spinningArrowsFolderLabel(SpinningArrowsPhase phase, const std::optional<QString>& idleTag)
{
    switch (phase) {
    case SpinningArrowsPhase::checking:
        return QStringLiteral("Checking for updates");
    case SpinningArrowsPhase::upToDate:
        return QStringLiteral("Every app is up to date");
    case SpinningArrowsPhase::idle:
        break;
    }
    QString label = QStringLiteral("Updates folder");
    if (idleTag)
        label += QStringLiteral(", ") + *idleTag;
    return label;
}

} // namespace corvane::updates_page
