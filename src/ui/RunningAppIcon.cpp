#include "ui/RunningAppIcon.h"

#include <QGuiApplication>
#include <QIcon>
#include <QWindow>

namespace corvane {

void setRunningAppIcon(const QIcon& icon)
{
    QGuiApplication::setWindowIcon(icon);
    // Qt hands an open window only the first new application icon and keeps that one as the
    // window's own, so every later pick would leave the windows showing the first; each is given
    // the icon itself.
    for (QWindow* window : QGuiApplication::topLevelWindows())
        window->setIcon(icon);
}

} // namespace corvane
