/*
 * Translates two speeds in megabits per second into a headline and three graded lines. The
 * headline depends on download alone, while the lines apply their own thresholds, tested from best
 * to worst so that the first match decides. The line for sending files words its estimate through
 * durationText.
 */
#include "tools/status/SpeedVerdict.h"

#include <cmath>
#include <limits>

namespace corvane {

namespace {

SpeedVerdict::Line videoCallsLine(double download, double upload)
{
    const QString title = QStringLiteral("Video calls");
    // Both directions must reach the mark: 100 down with 2 up is only fair, and 100 down with 0.8
    // up is poor.
    if (download >= 3 && upload >= 3)
        return {title, QStringLiteral("smooth"), SpeedVerdict::Tone::good};
    if (download >= 1.5 && upload >= 1)
        return {title, QStringLiteral("may stutter"), SpeedVerdict::Tone::fair};
    return {title, QStringLiteral("will struggle"), SpeedVerdict::Tone::poor};
}

SpeedVerdict::Line streamingLine(double download)
{
    const QString title = QStringLiteral("4K streaming");
    if (download >= 25)
        return {title, QStringLiteral("smooth"), SpeedVerdict::Tone::good};
    if (download >= 15)
        return {title, QStringLiteral("may buffer"), SpeedVerdict::Tone::fair};
    return {title, QStringLiteral("too slow"), SpeedVerdict::Tone::poor};
}

SpeedVerdict::Line bigFilesLine(double upload)
{
    const QString title = QStringLiteral("Sending big files");
    // The time to send one gigabyte: 8000 megabits.
    const double seconds = upload > 0 ? 8000 / upload : std::numeric_limits<double>::infinity();
    // Reached for an upload of 0, and for one so small that the division overflows.
    if (!std::isfinite(seconds))
        return {title, QStringLiteral("not working"), SpeedVerdict::Tone::poor};
    const QString note = QStringLiteral("1 GB takes ") + durationText(seconds);
    // Under 120 seconds takes more than about 66.7 Mbps, under 900 more than about 8.9. At 10 Mbps
    // the gigabyte needs 800 seconds, so the note is "1 GB takes about 13 min" and the tone fair.
    if (seconds < 120)
        return {title, note, SpeedVerdict::Tone::good};
    if (seconds < 900)
        return {title, note, SpeedVerdict::Tone::fair};
    return {title, note, SpeedVerdict::Tone::poor};
}

} // namespace

SpeedVerdict::SpeedVerdict(double downloadMbps, double uploadMbps)
{
    const double d = downloadMbps;
    if (d >= 25) {
        lead = QStringLiteral("Fast enough for");
        accent = QStringLiteral("video calls and 4K films");
    } else if (d >= 8) {
        lead = QStringLiteral("Fast enough for");
        accent = QStringLiteral("video calls and HD films");
    } else if (d >= 3) {
        lead = QStringLiteral("Fine for");
        accent = QStringLiteral("browsing and music");
    } else {
        lead = QStringLiteral("Only enough for");
        accent = QStringLiteral("email and messages");
    }
    lines = {videoCallsLine(d, uploadMbps), streamingLine(d), bigFilesLine(uploadMbps)};
}

QString durationText(double seconds)
{
    // Written as a negation so that NaN ends here too.
    if (!(seconds >= 60))
        return QStringLiteral("under a minute");
    // Both figures are rounded from the seconds: 5370 gives 90 minutes but 1 hour and reads "about
    // 90 min", while 5400 gives 2 hours and reads "about 2 hours".
    const double minutes = std::round(seconds / 60);
    const double hours = std::round(seconds / 3600);
    // 89.5 to 90 minutes round to 90 minutes but to only one hour: minutes say it better.
    if (minutes <= 89 || hours < 2)
        return QStringLiteral("about ") + QString::number(minutes, 'f', 0) + QStringLiteral(" min");
    return QStringLiteral("about ") + QString::number(hours, 'f', 0) + QStringLiteral(" hours");
}

} // namespace corvane
