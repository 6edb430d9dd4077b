/*
 * Formats lines and figures for QML from plain values passed in, keeping no state; the cleaning
 * ones build throwaway progress values and let CleaningFigures work out both the fraction and the
 * line.
 */
#include "SmartScanText.h"

#include "platform/foundation/ByteCountFormatter.h"
#include "tools/smartscan/screens/SmartCleanProgress.h"
#include "tools/smartscan/screens/SmartScanScreenFigures.h"

namespace corvane {

using namespace smartscan_screens;

SmartScanText::SmartScanText(QObject* parent)
    : QObject(parent)
{
}

double SmartScanText::cleaningFraction(double fraction, bool isFixing, int queued, int finished) const
{
    // The step and the title are left empty, as only the fraction of the result is used.
    return CleaningFigures::of(SmartCleanProgress{0, 0, {}, fraction, isFixing}, QuickFixRun{queued, finished, {}})
        .fraction;
}

QString SmartScanText::cleaningLine(const QString& step, bool isFixing, int queued, int finished,
                                    const QString& currentTitle) const
{
    return CleaningFigures::of(SmartCleanProgress{0, 0, step, 0, isFixing}, QuickFixRun{queued, finished, currentTitle})
        .line;
}

QString SmartScanText::fixesPill(bool fixesDone, int doneCount) const
{
    // No pill text becomes an empty string.
    return fixesPillText(fixesDone, doneCount).value_or(QString());
}

QString SmartScanText::folderLabel(const QString& phase, const QString& idleTag, double freedBytes) const
{
    if (phase == QLatin1String("scanning"))
        return QStringLiteral("Smart Scan is looking through your Mac");
    // Zero bytes still read as an amount freed here, unlike in folderNote.
    if (phase == QLatin1String("done"))
        return formatByteCount(qint64(freedBytes)) + QStringLiteral(" freed");
    return idleTag.isEmpty() ? QStringLiteral("Smart Scan folder") : QStringLiteral("Smart Scan folder, ") + idleTag;
}

QString SmartScanText::folderNote(double freedBytes) const
{
    // Less than one byte counts as tidy: 0.5 gives the tidy note, 1 goes to the formatter.
    return freedBytes < 1 ? QStringLiteral("all tidy") : formatByteCount(qint64(freedBytes)) + QStringLiteral(" freed");
}

} // namespace corvane
