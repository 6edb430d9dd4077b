/*
 * Turns one inspection's progress into the figures and texts that a QML picture binds to. Each
 * value comes as a pair of overloads: the one taking an optional progress holds the rule, and the
 * one taking loose values packs them into such an optional and calls the first, so C++ and QML get
 * the same answers. Values a rule does not read are packed as zero or left empty. Nothing is
 * stored between calls.
 */
#include "tools/uninstaller/view/ApplicationInspectingPicture.h"

#include "platform/foundation/ByteCountFormatter.h"
#include "platform/foundation/CountPhrase.h"
#include "ui/quick/QmlByteCount.h"

#include <algorithm>
#include <cmath>

namespace corvane {

namespace {

ApplicationInspectionProgress progressOf(int checkedPlaces, int totalPlaces, qint64 bytesFound,
                                         const QString& applicationName = {})
{
    ApplicationInspectionProgress progress;
    progress.applicationName = applicationName;
    progress.checkedPlaces = checkedPlaces;
    progress.totalPlaces = totalPlaces;
    progress.bytesFound = bytesFound;
    return progress;
}

// Without progress the packed values are dropped, so whatever QML passes before the first report
// cannot reach a text or figure.
ApplicationInspectingPicture::Progress given(bool hasProgress, const ApplicationInspectionProgress& progress)
{
    return hasProgress ? ApplicationInspectingPicture::Progress(progress) : std::nullopt;
}

} // namespace

ApplicationInspectingPicture::ApplicationInspectingPicture(QObject* parent)
    : QObject(parent)
{
}

double ApplicationInspectingPicture::fraction(const Progress& progress)
{
    if (!progress || progress->totalPlaces < 1)
        return 0;
    // Both sides are converted before dividing, as an integer division would give 0 for 3 of 8
    // instead of 0.375.
    const double ratio = double(progress->checkedPlaces) / double(progress->totalPlaces);
    // Checking more places than were announced, such as 9 of 8, still gives 1.
    return std::isfinite(ratio) ? std::clamp(ratio, 0.0, 1.0) : 0;
}

QString ApplicationInspectingPicture::foundText(const Progress& progress)
{
    return formatByteCount(progress ? progress->bytesFound : 0);
}

QString ApplicationInspectingPicture::statusLine(const Progress& progress)
{
    if (!progress || progress->totalPlaces <= 0)
        return QStringLiteral("Finding places to check…");
    return groupedCount(progress->checkedPlaces) + QStringLiteral(" of ")
        + countedNoun(progress->totalPlaces, QStringLiteral("place"));
}

int ApplicationInspectingPicture::folderPapers(const Progress& progress)
{
    // A single byte is enough for the first paper; only zero or less leaves the folder empty.
    if (!progress || progress->bytesFound < 1)
        return 0;
    const qint64 bytes = progress->bytesFound;
    // Each step starts exactly on its round number: 499,999,999 bytes give 1 paper, 500,000,000
    // give 2, 2,000,000,000 give 3 and 25,000,000,000 give 5.
    if (bytes <= 499'999'999)
        return 1;
    if (bytes < 2'000'000'000)
        return 2;
    if (bytes < 8'000'000'000)
        return 3;
    if (bytes < 25'000'000'000)
        return 4;
    return 5;
}

QString ApplicationInspectingPicture::gatheringName(const Progress& progress)
{
    return progress ? progress->applicationName : QStringLiteral("this app");
}

QString ApplicationInspectingPicture::accessibilityLabel(const Progress& progress)
{
    return QStringLiteral("Reviewing ") + (progress ? progress->applicationName : QStringLiteral("app"))
        + QStringLiteral(", ") + statusLine(progress);
}

double ApplicationInspectingPicture::fraction(bool hasProgress, int checkedPlaces, int totalPlaces)
{
    return fraction(given(hasProgress, progressOf(checkedPlaces, totalPlaces, 0)));
}

QString ApplicationInspectingPicture::foundText(bool hasProgress, double bytesFound)
{
    // QML hands numbers over as doubles, so the byte count is converted before it enters the
    // progress.
    return foundText(given(hasProgress, progressOf(0, 0, byteCountFromQml(bytesFound))));
}

QString ApplicationInspectingPicture::statusLine(bool hasProgress, int checkedPlaces, int totalPlaces)
{
    return statusLine(given(hasProgress, progressOf(checkedPlaces, totalPlaces, 0)));
}

int ApplicationInspectingPicture::folderPapers(bool hasProgress, double bytesFound)
{
    return folderPapers(given(hasProgress, progressOf(0, 0, byteCountFromQml(bytesFound))));
}

QString ApplicationInspectingPicture::gatheringName(bool hasProgress, const QString& applicationName)
{
    return gatheringName(given(hasProgress, progressOf(0, 0, 0, applicationName)));
}

QString ApplicationInspectingPicture::accessibilityLabel(bool hasProgress, const QString& applicationName,
                                                         int checkedPlaces, int totalPlaces)
{
    return accessibilityLabel(given(hasProgress, progressOf(checkedPlaces, totalPlaces, 0, applicationName)));
}

} // namespace corvane
