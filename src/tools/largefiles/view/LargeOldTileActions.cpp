#include "tools/largefiles/view/LargeOldTileActions.h"

#include "platform/apps/FileManagerReveal.h"
#include "platform/apps/LocalFileActions.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QJSEngine>
#include <QPointer>

namespace corvane {

namespace {

QPointer<LargeOldTileActions> installedLargeOldTileActions;

} // namespace

LargeOldTileActions::LargeOldTileActions(Open open, Reveal reveal, QObject* parent)
    : QObject(parent)
    , open_(std::move(open))
    , reveal_(std::move(reveal))
{
    if (!open_)
        open_ = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    if (!reveal_)
        reveal_ = [](const QStringList& paths) { revealInFileManager(paths); };
}

LargeOldTileActions* LargeOldTileActions::sharedInstance()
{
    // Made once for the process when nothing was installed; it lives as long as the process.
    if (installedLargeOldTileActions == nullptr)
        installedLargeOldTileActions = new LargeOldTileActions(Open(), Reveal());
    return installedLargeOldTileActions;
}

void LargeOldTileActions::setSharedInstance(LargeOldTileActions* actions)
{
    installedLargeOldTileActions = actions;
}

LargeOldTileActions* LargeOldTileActions::create(QQmlEngine*, QJSEngine*)
{
    LargeOldTileActions* actions = sharedInstance();
    // Shared with other engines and C++ code: the engine must not delete it.
    QJSEngine::setObjectOwnership(actions, QJSEngine::CppOwnership);
    return actions;
}

void LargeOldTileActions::open(const QUrl& url) const
{
    openLocalFile(url, open_);
}

void LargeOldTileActions::reveal(const QUrl& url) const
{
    revealLocalFile(url, reveal_);
}

bool LargeOldTileActions::shiftIsHeld() const
{
    return QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
}

} // namespace corvane
