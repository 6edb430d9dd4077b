/*
 * Lowers the stored last-scan figures of Developer Files and AI Clutter when their view models
 * report a change in what they hold. Each handler first drops changes that do not concern its tag,
 * then passes the present total to lowerLastScanFigure with that tool's date and figure keys. The
 * handlers keep plain pointers to the models and the settings, so the settings must outlive the
 * connections, which end with the context object.
 */
#include "app/shell/KeptResultTags.h"

#include "tools/aiclutter/AIClutterViewModel.h"
#include "tools/aiclutter/view/AIClutterIdleTag.h"
#include "tools/developer/screens/CompilingFolderTag.h"
#include "tools/developer/screens/DeveloperFilesPageTexts.h"
#include "tools/lifecycle/LastScanFigure.h"
#include "tools/smartscan/SmartScanState.h"
#include "tools/smartscan/SmartScanViewModel.h"

#include <QObject>
#include <QString>

namespace corvane {

void followKeptResultsWithTags(SmartScanViewModel* scan, AIClutterViewModel* aiClutter, UserDefaults* defaults,
                               QObject* context)
{
    if (!defaults)
        return;
    if (scan) {
        QObject::connect(scan, &SmartScanViewModel::stateChanged, context, [scan, defaults] {
            // The model also runs other kinds of scan, whose results must not touch the Developer
            // Files figure.
            if (scan->scanKind() != SmartScanViewModel::ScanKind::developerCleanup)
                return;
            const SmartScanState& state = scan->state();
            const ScanResult* result = state.completedResult();
            // A limited result counts too, but only when there is no completed one.
            if (!result && state.limitedResult())
                result = &state.limitedResult()->result;
            // With neither result present the stored figure stays as it is.
            if (result)
                lowerLastScanFigure(defaults, QString::fromLatin1(CompilingFolder::kLastScanDateKey),
                                    QString::fromLatin1(CompilingFolder::kLastScanBytesKey),
                                    DeveloperFilesPageTexts::foundBytes(result->findings));
        });
    }
    if (aiClutter) {
        QObject::connect(aiClutter, &AIClutterViewModel::resultChanged, context, [aiClutter, defaults] {
            // A scan under way publishes its own result, which its page records once it is ready.
            if (aiClutter->stateCase() == AIClutterViewModel::State::Scanning || !aiClutter->result())
                return;
            lowerLastScanFigure(defaults, QString::fromLatin1(AIClutterFolder::kLastScanDateKey),
                                QString::fromLatin1(AIClutterFolder::kLastScanBytesKey), aiClutter->totalBytes());
        });
    }
}

} // namespace corvane
