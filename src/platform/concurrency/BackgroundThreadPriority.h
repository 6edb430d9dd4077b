#pragma once

namespace corvane {

// The application's own worker threads run below the GUI thread, so that on a machine with one or
// two cores a frame of the window never waits on work the user is not watching (a scan's last
// steps, ticks worked out ahead, a removal's checks). Each kind of worker thread calls this where
// it starts; a thread it starts in turn inherits the lower priority.
//
// Lowers the calling thread to a fixed step below the GUI thread (the process's first thread),
// once: calling it again, or from a thread that inherited the step, changes nothing. The GUI
// thread itself is never lowered.
void lowerCurrentThreadBelowGuiThread();

// The scheduler's niceness of the calling thread, and of the GUI thread: a higher number runs
// later.
int currentThreadNiceness();
int guiThreadNiceness();

} // namespace corvane
