#include "shell/AppContext.h"

#include <QApplication>
#include <QQmlApplicationEngine>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(Corvane_AppPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_SettingsPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_UIPlugin)
Q_IMPORT_QML_PLUGIN(Corvane_UI_RemovePlugin)

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvane"));
    QApplication::setOrganizationDomain(QStringLiteral("corvane.app"));

    // Made before the engine, so it outlives every window that shows its models.
    corvane::AppContext context(corvane::AppContextSetup::forThisProcess());

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreationFailed, &app,
                     [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    engine.setInitialProperties({ { QStringLiteral("context"), QVariant::fromValue(&context) } });
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Corvane/App/qml/Main.qml")));
    return app.exec();
}
