/*
 * Turns the loosely typed values that QML passes into typed arguments for the scanning and folder
 * rules, and hands back their results in types QML can read. It keeps no state.
 */
#include "tools/largefiles/view/LargeOldViews.h"

#include "tools/largefiles/view/BurstingFolderRules.h"
#include "tools/largefiles/view/LargeOldScanningRules.h"

#include <optional>

namespace corvane {

namespace {

// Any number other than 1 and 2 counts as idle.
BurstingFolderPhase largeOldViewsPhase(int phase)
{
    return phase == 1 ? BurstingFolderPhase::scanning
        : phase == 2  ? BurstingFolderPhase::done
                      : BurstingFolderPhase::idle;
}

} // namespace

LargeOldViews::LargeOldViews(QObject* parent)
    : QObject(parent)
{
}

double LargeOldViews::nextFraction(double lastFraction, const QVariant& fraction) const
{
    // Stays false for a null or undefined value and for one that does not convert, so the rule
    // gets no fraction rather than a 0.
    bool isNumber = false;
    const double value = fraction.isNull() ? 0 : fraction.toDouble(&isNumber);
    return largeOldNextFraction(lastFraction, isNumber ? std::optional<double>(value) : std::nullopt);
}

QString LargeOldViews::folderLabel(int phase, const QVariant& idleTag, double freedBytes) const
{
    std::optional<QString> tag;
    if (idleTag.isValid() && !idleTag.isNull())
        tag = idleTag.toString();
    // The cast drops any part of a byte.
    return burstingFolderLabel(largeOldViewsPhase(phase), tag, qint64(freedBytes));
}

QVariantMap LargeOldViews::folderShape(int phase, double bulge, double settle) const
{
    const BurstingFolderShape shape = burstingFolderShape(largeOldViewsPhase(phase), bulge, settle);
    // The keys are the property names QML reads, so a renamed key reads as undefined there.
    return {
        {QStringLiteral("panelHeight"), shape.panelHeight},
        {QStringLiteral("swell"), shape.swell},
        {QStringLiteral("lift"), shape.lift},
        {QStringLiteral("frontWidth"), shape.frontWidth},
        {QStringLiteral("frontHeight"), shape.frontHeight},
        {QStringLiteral("frontTopRadius"), shape.frontTopRadius},
    };
}

} // namespace corvane
