// The GUI-thread time of every action of a results page whose work grows with the result, on
// large synthetic results: 30,000 duplicate groups, 2,000 similar photos and long lists for the
// other tools, the page shown at the main window's size and each action ending with its frame
// drawn. Prints "tool=<t> action=<a> gui_ms=<ms> cpu_ms=<ms> major_faults=<n> preempted=<n>
// waits=<n> frames=<n>" for each (the wall-clock time, then what the GUI thread itself used and
// went through: a wall-clock time far above its CPU time with many waits is the GUI thread
// blocked, on a file's write for one; and the frames it drew), then "actions=<n> over=<n>
// slowest=<tool>/<action>:<ms>", and exits with 1 when an action took longer than 100 ms. With tool names as arguments,
// only those tools run.

#include "platform/concurrency/BackgroundPool.h"
#include "selections/ActionTimer.h"
#include "selections/SelectionBenches.h"

#include "platform/concurrency/BackgroundWork.h"

#include <QtQml/qqmlextensionplugin.h>

#include <QGuiApplication>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>

Q_IMPORT_QML_PLUGIN(Corvane_UIPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_UI_RemovePlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_DuplicatesPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_PhotosPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_JunkPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_ScreenshotsPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_LargeFilesPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_LeftoversPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_SmartScanPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_VevirOduzPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_DeveloperPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_InstallersPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_AIClutterPlugin)

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // As on a machine with only a software rasteriser, where the application draws this way.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication application(argc, argv);
    // The pools as the application sets them up at start.
    corvane::prepareBackgroundPool();
    corvane::narrowGlobalPoolToOneThread();
    using namespace corvane::bench;

    const std::map<QString, std::function<void(ActionTimer&)>> tools{
        {QStringLiteral("duplicates"), benchDuplicates},
        {QStringLiteral("photos"), benchPhotos},
        {QStringLiteral("junk"), benchJunk},
        {QStringLiteral("screenshots"), benchScreenshots},
        {QStringLiteral("largefiles"), benchLargeFiles},
        {QStringLiteral("leftovers"), benchLeftovers},
        {QStringLiteral("smartscan"), benchSmartScan},
        {QStringLiteral("spacemap"), benchSpaceMap},
        {QStringLiteral("developer"), benchDeveloper},
        {QStringLiteral("installers"), benchInstallers},
        {QStringLiteral("aiclutter"), benchAIClutter},
    };
    QStringList chosen = application.arguments().mid(1);
    for (const QString& name : std::as_const(chosen)) {
        if (tools.find(name) == tools.end()) {
            std::fprintf(stderr, "unknown tool %s\n", qPrintable(name));
            return 2;
        }
    }

    ActionTimer timer(100);
    for (const auto& [name, bench] : tools) {
        if (chosen.isEmpty() || chosen.contains(name))
            bench(timer);
    }

    const std::vector<ActionTimer::Timing>& timings = timer.timings();
    const auto slowest = std::max_element(timings.begin(), timings.end(), [](const auto& left, const auto& right) {
        return left.milliseconds < right.milliseconds;
    });
    const std::vector<ActionTimer::Timing> over = timer.overLimit();
    std::printf("actions=%zu over=%zu slowest=%s/%s:%.1f\n", timings.size(), over.size(),
                slowest == timings.end() ? "-" : qPrintable(slowest->tool),
                slowest == timings.end() ? "-" : qPrintable(slowest->action),
                slowest == timings.end() ? 0.0 : slowest->milliseconds);
    return over.empty() ? 0 : 1;
}
