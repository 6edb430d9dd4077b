#include "platform/apps/FileManagerReveal.h"

#include "platform/foundation/AppError.h"
#include "platform/process/DetachedProcess.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#ifdef CORVANE_HAS_QTDBUS
#include <QDBusConnection>
#include <QDBusMessage>
#endif

namespace corvane {

namespace {

bool showItemsOverDBus([[maybe_unused]] const QStringList& uris)
{
#ifdef CORVANE_HAS_QTDBUS
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << uris << QString();
    // A short wait: without a file manager the bus answers at once that no one owns the name.
    const QDBusMessage reply = bus.call(call, QDBus::Block, 2000);
    return reply.type() == QDBusMessage::ReplyMessage;
#else
    return false;
#endif
}

void openFolderWithDesktop(const QString& folder)
{
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return;
    try {
        // The folder is one argument, never read by a shell.
        startDetachedProcess(opener, {folder});
    } catch (const AppError&) {
        // Nothing to show it with; the request simply has no effect.
    }
}

} // namespace

FileManagerRoutes FileManagerRoutes::host()
{
    return {&showItemsOverDBus, &openFolderWithDesktop};
}

void revealInFileManager(const QStringList& paths, const FileManagerRoutes& routes)
{
    if (paths.isEmpty())
        return;
    QStringList uris;
    for (const QString& path : paths)
        uris.append(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded));
    if (routes.showItems && routes.showItems(uris))
        return;
    if (routes.openFolder)
        routes.openFolder(QFileInfo(paths.first()).absolutePath());
}

} // namespace corvane
