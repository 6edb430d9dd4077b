#include "app/SceneGraphBackend.h"
#include "platform/concurrency/BackgroundPool.h"
#include "shell/AppContext.h"
#include "shell/ToolModels.h"

#include "platform/concurrency/BackgroundWork.h"
#include "platform/foundation/AllocatorArenas.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/SystemErrorText.h"
#include "platform/ipc/SingleInstanceGuard.h"
#include "platform/process/NotDumpable.h"
#include "ui/AnimationPace.h"
#include "ui/PacedAnimationDriver.h"

#include <QApplication>
#include <QQmlApplicationEngine>
#include <QtQml/qqmlextensionplugin.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(Corvane_AppPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_UIPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_UI_RemovePlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_InstallersPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_SmartScanPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_AIClutterPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_JunkPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_DeveloperPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_UninstallerPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_LeftoversPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_PermissionsPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_StartupPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_TuneUpPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_UpdatesPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_PhotosPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_ScreenshotsPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_PerformancePlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_DuplicatesPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_StatusPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_VevirOduzPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_HealthPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_Tools_LargeFilesPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_MenuBarPlugin)

namespace {

// The guard of this session's one instance; none when the private folder cannot be used,
// which never stops the launch.
std::unique_ptr<corvane::SingleInstanceGuard> makeInstanceGuard()
{
    try {
        return std::make_unique<corvane::SingleInstanceGuard>(
            corvane::singleInstanceSocketPath(corvane::AppPaths::fromEnvironment()));
    } catch (const corvane::AppError& error) {
        qWarning().noquote() << "Other launches will not find this instance:" << error.description();
        return nullptr;
    }
}

} // namespace

int main(int argc, char* argv[])
{
    // Code of the same user gets no way in once this runs: no debugger attaches, no memory is read.
    if (const int error = corvane::markNotDumpable())
        qWarning().noquote() << "Other processes of this user may attach to this one:"
                             << corvane::systemErrorText(error);
    corvane::limitAllocatorArenas();
    QApplication app(argc, argv);
    corvane::prepareBackgroundPool();
    corvane::narrowGlobalPoolToOneThread();
    QApplication::setApplicationName(QStringLiteral("Corvane"));
    QApplication::setOrganizationDomain(QStringLiteral("corvane.app"));
    // Docks match the windows to "app.corvane.Corvane.desktop" and show the icon it names.
    QGuiApplication::setDesktopFileName(QStringLiteral("app.corvane.Corvane"));

    // Before any store is opened: a second launch only brings the running one forward.
    const std::unique_ptr<corvane::SingleInstanceGuard> instance = makeInstanceGuard();
    if (instance && instance->claim() == corvane::SingleInstanceGuard::Outcome::handedOver)
        return 0;

    // Made before the engine, so it outlives every window that shows its models.
    corvane::AppContext context(corvane::AppContextSetup::forThisProcess(instance != nullptr));
    if (instance)
        QObject::connect(instance.get(), &corvane::SingleInstanceGuard::showRequested, &context,
                         &corvane::AppContext::showMainWindow);

    // Before the first window: on a software-only OpenGL the software scene graph draws.
    corvane::applySceneGraphBackend();

    // Left alone, only idle loops move: they get fewer frames than a page change or a scan.
    corvane::AnimationPace pace({}, {});
    pace.watchApplicationInput();
    corvane::PacedAnimationDriver animationDriver(pace.frameIntervalMs());
    animationDriver.install();
    QObject::connect(&pace, &corvane::AnimationPace::frameIntervalChanged, &animationDriver,
                     &corvane::PacedAnimationDriver::setFrameInterval);
    corvane::ToolModels* tools = context.toolModels();
    QObject::connect(tools, &corvane::ToolModels::busyRoutesChanged, &pace,
                     [&pace, tools] { pace.setBusy(!tools->busyRoutes().isEmpty()); });

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app, [] { QCoreApplication::exit(1); },
        Qt::QueuedConnection);
    engine.setInitialProperties({{QStringLiteral("context"), QVariant::fromValue(&context)}});
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Corvane/App/qml/Main.qml")));
    return app.exec();
}
