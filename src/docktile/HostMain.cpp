// corvane-dock-tile: shows the application's chosen Dock icon as the launcher icon of this
// desktop, and follows each change while the application that started it runs.

#include "docktile/DockTilePlugIn.h"
#include "docktile/ThemeIconDockTile.h"
#include "platform/process/ProcessEndWatch.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFileInfo>
#include <QPluginLoader>

#include <cstdio>
#include <memory>

namespace {

// One host at a time: a newer one takes the name over and the older one ends.
QString dockTileHostBusName()
{
    return QStringLiteral("app.corvane.Corvane.DockTile");
}

// Installed, the plug-in lies where the build put its relative path; in the build tree, beside us.
QString dockTilePlugInPath()
{
    const QString here = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    const QString installed = here + QStringLiteral(CORVANE_DOCK_TILE_PLUGIN_FROM_HOST);
    return QFileInfo::exists(installed) ? installed : here + QStringLiteral("libcorvane-docktile.so");
}

int failDockTileHost(const QString& message)
{
    std::fprintf(stderr, "corvane-dock-tile: %s\n", qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("corvane-dock-tile"));

    QCommandLineParser parser;
    const QCommandLineOption watchOption(QStringLiteral("watch-pid"),
                                         QStringLiteral("Run until the process with this identifier ends."),
                                         QStringLiteral("pid"));
    parser.addOption(watchOption);
    parser.process(app);
    bool numeric = false;
    const qint64 watched = parser.value(watchOption).toLongLong(&numeric);
    if (!numeric || watched <= 0)
        return failDockTileHost(QStringLiteral("--watch-pid needs the identifier of a running process"));
    const std::unique_ptr<corvane::ProcessEndWatch> watch = corvane::ProcessEndWatch::open(watched);
    if (!watch)
        return 0; // the application has ended already

    QPluginLoader loader(dockTilePlugInPath());
    auto* plugIn = qobject_cast<corvane::DockTilePlugIn*>(loader.instance());
    if (!plugIn)
        return failDockTileHost(QStringLiteral("cannot load the dock tile plug-in: ") + loader.errorString());

    // Shown and listening before the name is taken, so whoever sees the name sees a host that
    // follows every change from then on.
    plugIn->setDockTile(std::make_shared<corvane::ThemeIconDockTile>(corvane::ThemeIconDockTile::forThisUser()));
    QDBusConnection bus = QDBusConnection::sessionBus();
    const bool listens = bus.isConnected()
        && bus.interface()
               ->registerService(dockTileHostBusName(), QDBusConnectionInterface::ReplaceExistingService,
                                 QDBusConnectionInterface::AllowReplacement)
               .isValid();
    // Without a bus no change can be told, so showing the icon once is all there is to do.
    if (listens) {
        QObject::connect(bus.interface(), &QDBusConnectionInterface::serviceUnregistered, &app,
                         [](const QString& name) {
                             if (name == dockTileHostBusName())
                                 QCoreApplication::quit();
                         });
        QObject::connect(watch.get(), &corvane::ProcessEndWatch::ended, &app, &QCoreApplication::quit);
        app.exec();
    }
    plugIn->setDockTile(nullptr);
    // The picture stays in the theme: docks keep showing the choice while nothing of ours runs.
    delete loader.instance();
    return 0;
}
