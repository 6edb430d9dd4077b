/*
 * Turns scan findings, Smart Scan progress and the state of a running clean into the strings and
 * numbers a view shows. These are free functions that keep nothing between calls, so a result
 * depends on the arguments and, for formatted text, on the locale. The largest, cleanRunHero, maps
 * a clean's current case to a filled CleanRunHero, while the rest build a single line, title or
 * figure. Bar values pass through clampedShare where the inputs could leave the range 0 to 1.
 */
#include "tools/developer/screens/DeveloperFilesPageTexts.h"

#include "platform/foundation/ByteCountFormatter.h"
#include "platform/foundation/CountPhrase.h"
#include "platform/foundation/SaturatingSum.h"

#include <QLocale>

#include <algorithm>

namespace corvane::DeveloperFilesPageTexts {
namespace {

// Carries its own spaces, so callers join text on both sides without adding any.
const QString middleDot = QStringLiteral(" \u00B7 ");

// Limits a share to 0 to 1, so 1.2 becomes 1. NaN passes through std::clamp unchanged because both
// comparisons are false, so a caller that may hold NaN has to test for it first.
double clampedShare(double value)
{
    return std::clamp(value, 0.0, 1.0);
}

} // namespace

qint64 foundBytes(const QList<ScanFinding>& findings)
{
    // An empty list gives 0. The addition saturates at each step, so a huge sum stays at the limit
    // instead of wrapping to a negative size.
    qint64 total = 0;
    for (const ScanFinding& finding : findings)
        total = saturatingAdd(total, finding.bytes);
    return total;
}

QString scanningDetail(qsizetype findingCount)
{
    // Zero or fewer findings leave out the count, so the line never reads as a number of nothing.
    if (findingCount < 1)
        return QStringLiteral("found so far");
    return QStringLiteral("found so far") + middleDot
        + countedNoun(findingCount, QStringLiteral("kind"), QStringLiteral("kinds")) + QStringLiteral(" of build data");
}

double unifiedNoticeBar(const SmartScanProgress& progress)
{
    switch (progress.cleanup.current()) {
    case SmartScanModuleState::Case::complete:
    case SmartScanModuleState::Case::unavailable:
        return 1;
    case SmartScanModuleState::Case::waiting:
        return 0;
    case SmartScanModuleState::Case::scanning:
        // Only a running scan goes on to the fraction below; the other cases have returned a fixed
        // end of the bar.
        break;
    }
    // The progress and the fraction inside it can each be missing; both end up as an empty
    // optional here.
    const std::optional<double> fraction =
        progress.cleanupProgress ? progress.cleanupProgress->fraction : std::optional<double>();
    // NaN is caught here since clampedShare would let it through. A missing fraction gives 0.05,
    // while a reported 0 still gives 0.
    if (!fraction || std::isnan(*fraction))
        return 0.05;
    return clampedShare(*fraction);
}

// Waiting, complete and unavailable modules all share the preparing line; the modules' own text is
// used only while they scan.
QString unifiedNoticeHeadline(const SmartScanProgress& progress)
{
    if (progress.cleanup.current() == SmartScanModuleState::Case::scanning)
        return progress.cleanup.text();
    return QStringLiteral("Preparing your report\u2026");
}

QString runtimeRemovalTitle(const QString& name)
{
    return QStringLiteral("Remove the ") + (name.isEmpty() ? QStringLiteral("simulator") : name)
        + QStringLiteral(" runtime?");
}

QString runtimeRemovalMessage(qint64 sizeBytes)
{
    return QStringLiteral("This frees ") + formatByteCount(sizeBytes)
        + QStringLiteral(
               ". No simulator on this Mac uses it. Xcode can download it again from Settings \u203A "
               "Components if you need it.");
}

CleanRunHero cleanRunHero(const DeveloperCleanRun& run, qsizetype planItemCount, qint64 checkedItemCount,
                          const std::optional<DeletionFigures>& deletion)
{
    // Starts with no count, no fraction and Stop::none. Each case sets just what it knows, so an
    // optional left empty means there is no figure to show, which differs from a figure of 0.
    CleanRunHero hero;
    switch (run.current) {
    case DeveloperCleanRun::Case::folders:
        // While folders are being checked there is neither a count nor a fraction, only words.
        if (run.folders.phase == DeveloperFolderCleanupService::Progress::Phase::checking) {
            hero.detail = QStringLiteral("checking each cache folder");
            hero.currentLocation = QStringLiteral("Making sure each folder is the real cache and its app isn't open");
            hero.statusTitle = QStringLiteral("CHECKING");
        } else {
            hero.foundCount = run.folders.completedCount;
            hero.detail =
                QStringLiteral("of ") + groupedCount(run.folders.totalCount) + QStringLiteral(" folders deleted");
            // Guards the division. With a total of 0 the fraction stays empty, while 3 of 4
            // folders gives 0.75. The casts keep it from being an integer division, which would
            // give 0 until the last folder.
            if (run.folders.totalCount >= 1)
                hero.fraction =
                    static_cast<double>(run.folders.completedCount) / static_cast<double>(run.folders.totalCount);
            hero.currentLocation = QStringLiteral("Your tools rebuild these the next time they need them");
            hero.statusTitle = QStringLiteral("DELETING");
        }
        hero.stopTitle = QStringLiteral("Stop");
        break;
    case DeveloperCleanRun::Case::checking:
        hero.foundCount = checkedItemCount;
        // The plan's item count is 0 until there is something to check against, so the text speaks
        // of reading and the fraction stays empty. The checked count is set either way.
        if (planItemCount > 0) {
            hero.detail = QStringLiteral("of ") + groupedCount(planItemCount) + QStringLiteral(" files checked");
            hero.fraction = static_cast<double>(checkedItemCount) / static_cast<double>(planItemCount);
        } else {
            hero.detail = QStringLiteral("reading what the scan found");
        }
        hero.currentLocation = QStringLiteral("Making sure nothing changed since the scan");
        hero.statusTitle = QStringLiteral("CHECKING");
        hero.stopTitle = QStringLiteral("Cancel");
        hero.stop = CleanRunHero::Stop::dismiss;
        break;
    case DeveloperCleanRun::Case::deleting:
        // Before the first figures arrive the hero counts from 0 and says "starting", without a
        // fraction.
        hero.foundCount = deletion ? deletion->completedItemCount : 0;
        if (deletion) {
            hero.detail =
                QStringLiteral("of ") + groupedCount(deletion->totalItemCount) + QStringLiteral(" files deleted");
            // A total below 1 counts as finished and fills the bar, which also avoids dividing by
            // zero. Otherwise the share is clamped, so 5 completed of 4 gives 1 rather than 1.25.
            hero.fraction = deletion->totalItemCount < 1
                ? 1.0
                : clampedShare(static_cast<double>(deletion->completedItemCount)
                               / static_cast<double>(deletion->totalItemCount));
        } else {
            hero.detail = QStringLiteral("starting");
        }
        // The name of the current item stands here once there is one; missing figures and an empty
        // name both fall back to the plain word.
        hero.currentLocation =
            deletion && !deletion->currentItemName.isEmpty() ? deletion->currentItemName : QStringLiteral("Deleting");
        hero.statusTitle = QStringLiteral("DELETING");
        hero.stopTitle = QStringLiteral("Stop after this file");
        hero.stop = CleanRunHero::Stop::stopAfterCurrentItem;
        break;
    // A clean that has ended has no progress to show, so the hero goes back with its defaults.
    // Listing both cases without a default label lets the compiler warn when a new case is added.
    case DeveloperCleanRun::Case::done:
    case DeveloperCleanRun::Case::failed:
        break;
    }
    return hero;
}

QString findingSymbol(const QString& category)
{
    // The match is exact and case-sensitive against the category's text. A category spelled
    // differently falls through to the folder symbol; partsHeader depends on the same "Xcode"
    // spelling.
    if (category == QLatin1String("Xcode"))
        return QStringLiteral("hammer");
    if (category == QLatin1String("Package Managers"))
        return QStringLiteral("shippingbox");
    return QStringLiteral("folder");
}

QString findingCountLine(const ScanFinding& finding)
{
    return countedNoun(finding.itemCount, QStringLiteral("item")) + middleDot + finding.category;
}

QString recoverabilityText(bool isRecoverable)
{
    return isRecoverable ? QStringLiteral("Designed to be recoverable")
                         : QStringLiteral("Not eligible for automatic cleanup");
}

QString partsHeader(const QString& category)
{
    return category == QLatin1String("Xcode") ? QStringLiteral("Projects") : QStringLiteral("Package tools");
}

QString partLine(const DeveloperCleanupBreakdown& part)
{
    QString line = countedNoun(part.itemCount, QStringLiteral("item"));
    // A date that is present but invalid is treated like a missing one. The day is taken after
    // converting to local time, so 23:30 UTC on June 1 reads as June 2 at two hours ahead of UTC.
    if (part.lastModifiedDate && part.lastModifiedDate->isValid())
        line += QStringLiteral(" \u00B7 Last activity ")
            + QLocale().toString(part.lastModifiedDate->toLocalTime().date(), QStringLiteral("MMM d, yyyy"));
    return line + QStringLiteral(" \u00B7 ") + part.consequence;
}

QString partsOverflowLine(qsizetype partCount)
{
    // The limit itself still fits: 12 parts give an empty string, 15 give "3 additional areas".
    if (partCount <= shownPartLimit)
        return {};
    return QString::number(partCount - shownPartLimit)
        + QStringLiteral(" additional areas are included in the detailed review.");
}

} // namespace corvane::DeveloperFilesPageTexts
