#pragma once

class QIcon;

namespace corvane {

// Makes `icon` the running application's icon and the icon of every window it has open. GUI
// thread.
void setRunningAppIcon(const QIcon& icon);

} // namespace corvane
