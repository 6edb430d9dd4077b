#pragma once

#include "navigation/AppRoute.h"

#include <QList>
#include <QString>

namespace corvane {

// One command of the "Navigate" menu: its title, its shortcut in Qt's portable key names
// (Ctrl is Command on a Mac) and the route it selects.
struct NavigationCommand {
    QString title;
    QString shortcut;
    AppRoute route;

    bool operator==(const NavigationCommand&) const = default;
};

QString navigationMenuTitle();
QList<NavigationCommand> navigationCommands();

} // namespace corvane
