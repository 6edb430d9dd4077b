#pragma once

namespace corvane {

// Starts the dock tile host for this run of the application: it shows the chosen Dock icon as
// the desktop's launcher icon, follows each change, and ends when this process does. Call after
// the Dock icon files of this launch are written, so the host starts from them. A host that
// cannot be found or started is logged; the application runs on without it.
void startDockTileHost();

} // namespace corvane
