/*
 * Supplies the menu's title and its fixed command list, built anew on each call; AppModel
 * addresses a command by its position, so the order here matters.
 */
#include "navigation/NavigationCommand.h"

namespace corvane {

QString navigationMenuTitle()
{
    return QStringLiteral("Navigate");
}

QList<NavigationCommand> navigationCommands()
{
    return {
        {QStringLiteral("Smart Scan"), QStringLiteral("Ctrl+1"), AppRoute::smartScan},
        {QStringLiteral("System Junk"), QStringLiteral("Ctrl+2"), AppRoute::junkCleanup},
        {QStringLiteral("Developer Files"), QStringLiteral("Ctrl+3"), AppRoute::developerCleanup},
        {QStringLiteral("Space Map"), QStringLiteral("Ctrl+4"), AppRoute::vevirOduz},
    };
}

} // namespace corvane
