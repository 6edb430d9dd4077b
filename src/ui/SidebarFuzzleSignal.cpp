#include "ui/SidebarFuzzleSignal.h"

namespace corvane {

SidebarFuzzleSignal::SidebarFuzzleSignal(QObject* parent)
    : QObject(parent)
{
}

SidebarFuzzleSignal& SidebarFuzzleSignal::shared()
{
    // Lives as long as the process, like the notification centre it stands for.
    static SidebarFuzzleSignal* instance = new SidebarFuzzleSignal();
    return *instance;
}

} // namespace corvane
