/*
 * Builds the table of Library places from literals, anew on each call.
 */
#include "tools/leftovers/view/LeftoverPlaces.h"

#include "ui/LFFolderColor.h"

namespace corvane {

QList<LeftoverPlace> leftoverPlaces()
{
    // The order here is the row order on the page. LeftoverPlaceListModel keys its rows by title,
    // so titles must stay distinct, while colours may repeat, as blue does for Caches and Web
    // data. The title is the display text and the third field the folder's own name; they part
    // where the two differ: "Saved State" is "Saved Application State", "Launch Agents" is
    // "LaunchAgents" and "Web data" is "WebKit".
    return {
        {QStringLiteral("Application Support"), QStringLiteral("Data apps keep between launches"),
         QStringLiteral("Application Support"), LFFolderColor::orange},
        {QStringLiteral("Caches"), QStringLiteral("Files apps can rebuild"), QStringLiteral("Caches"),
         LFFolderColor::blue},
        {QStringLiteral("Containers"), QStringLiteral("Sandboxed app data"), QStringLiteral("Containers"),
         LFFolderColor::purple},
        {QStringLiteral("Group Containers"), QStringLiteral("Data shared by one maker\u2019s apps"),
         QStringLiteral("Group Containers"), LFFolderColor::teal},
        {QStringLiteral("Preferences"), QStringLiteral("Each app\u2019s settings file"), QStringLiteral("Preferences"),
         LFFolderColor::graphite},
        {QStringLiteral("Saved State"), QStringLiteral("Windows to reopen"), QStringLiteral("Saved Application State"),
         LFFolderColor::green},
        {QStringLiteral("Logs"), QStringLiteral("What apps wrote down"), QStringLiteral("Logs"), LFFolderColor::coral},
        {QStringLiteral("Web data"), QStringLiteral("Cookies, HTTP and WebKit storage"), QStringLiteral("WebKit"),
         LFFolderColor::blue},
        {QStringLiteral("Scripts"), QStringLiteral("Scripts apps were allowed to run"),
         QStringLiteral("Application Scripts"), LFFolderColor::graphite},
        {QStringLiteral("Launch Agents"), QStringLiteral("Helpers that start with your Mac"),
         QStringLiteral("LaunchAgents"), LFFolderColor::orange},
    };
}

} // namespace corvane
