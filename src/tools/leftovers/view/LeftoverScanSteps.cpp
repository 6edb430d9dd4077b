/*
 * Turns a scan stage into the words and step states the scanning page shows. Nothing is kept
 * between calls: the answer comes from the stage passed in, and for the counts from the locale
 * too. The row order in steps, the numbers in currentStepIndex and the comparison in status belong
 * together, so a step added or moved in one has to be added or moved in the others.
 */
#include "tools/leftovers/view/LeftoverScanSteps.h"

#include "platform/foundation/CountPhrase.h"
#include "tools/leftovers/AppLeftoverScanStage.h"

#include <QLocale>

namespace corvane {

namespace {

using Case = AppLeftoverScanStage::Case;

QString countOfTotal(int completed, int total, const QLocale& locale)
{
    return groupedCount(completed, locale) + QStringLiteral(" of ") + groupedCount(total, locale);
}

} // namespace

LeftoverScanSteps::Headline LeftoverScanSteps::headline(const AppLeftoverScanStage& stage)
{
    switch (stage.stageCase) {
    case Case::discoveringSoftware:
        return {QStringLiteral("Listing the apps"), QStringLiteral("you have")};
    case Case::enumeratingLibraryRoots:
        return {QStringLiteral("Opening your"), QStringLiteral("Library")};
    case Case::classifying:
        return {QStringLiteral("Matching files to their"), QStringLiteral("apps")};
    case Case::measuring:
        return {QStringLiteral("Measuring what\u2019s"), QStringLiteral("left")};
    case Case::waitingForDiskAccess:
        return {QStringLiteral("Waiting for another"), QStringLiteral("scan")};
    case Case::finishing:
        return {QStringLiteral("Almost"), QStringLiteral("done")};
    }
    // Reached only if stageCase holds none of the values above. With no default label, the
    // compiler can warn when a new case is left out.
    return {};
}

QList<LeftoverScanSteps::Step> LeftoverScanSteps::steps(const AppLeftoverScanStage& stage, const QLocale& locale)
{
    QList<Step> rows{
        {QStringLiteral("Listing the apps you have"), QStringLiteral("Apps and the helpers inside them"), {}},
        {QStringLiteral("Opening Library folders"),
         QStringLiteral("Application Support, Caches, Containers and 9 more"),
         {}},
        {QStringLiteral("Matching files to apps"), QStringLiteral("Only files tied to a missing app go on"), {}},
        {QStringLiteral("Measuring what\u2019s left"),
         QStringLiteral("Sizes are measured only for real leftovers"),
         {}},
        {QStringLiteral("Getting results ready"), QStringLiteral("Grouped by the app they came from"), {}},
    };
    switch (stage.stageCase) {
    case Case::discoveringSoftware:
        if (stage.currentName)
            rows[0].detail = *stage.currentName;
        // Below 1 the total is not known yet, and the count stays empty rather than reading "0 of
        // 0".
        if (stage.total >= 1)
            rows[0].count = countOfTotal(stage.completed, stage.total, locale);
        break;
    case Case::enumeratingLibraryRoots:
        rows[1].count = countOfTotal(stage.completed, stage.total, locale);
        break;
    case Case::classifying:
        rows[2].count = countOfTotal(stage.completed, stage.total, locale);
        break;
    case Case::measuring:
        // Without a name the detail goes blank here, while the app listing above keeps its fixed
        // text.
        rows[3].detail = stage.currentName.value_or(QString());
        rows[3].count = countOfTotal(stage.completed, stage.total, locale);
        break;
    // Waiting belongs to no row, and the finishing row has nothing to count, so the fixed texts
    // stand.
    case Case::waitingForDiskAccess:
    case Case::finishing:
        break;
    }
    return rows;
}

std::optional<int> LeftoverScanSteps::currentStepIndex(const AppLeftoverScanStage& stage)
{
    switch (stage.stageCase) {
    case Case::discoveringSoftware:
        return 0;
    case Case::enumeratingLibraryRoots:
        return 1;
    case Case::classifying:
        return 2;
    case Case::measuring:
        return 3;
    case Case::finishing:
        return 4;
    case Case::waitingForDiskAccess:
        return std::nullopt;
    }
    return std::nullopt;
}

LeftoverScanSteps::StepStatus LeftoverScanSteps::status(int index, const AppLeftoverScanStage& stage)
{
    const std::optional<int> current = currentStepIndex(stage);
    // The empty case has to be tested first, as current is dereferenced after it. While measuring,
    // current is 3: rows 0 to 2 are done, row 3 is running and row 4 is waiting.
    if (!current || index > *current)
        return StepStatus::waiting;
    return index < *current ? StepStatus::done : StepStatus::running;
}

} // namespace corvane
