#pragma once

namespace corvane {

class DiskWorkTurn;

// Gives a held disk-work turn back from a queued call on the GUI thread, so a tool that ends
// its disk-heavy work never hands the turn to the next waiter from inside its own last step.
// Returns at once. The turn goes back even when the call never runs (the application object
// is gone), and at once when there is no application object.
void releaseDiskWorkOnMainActor(DiskWorkTurn turn);

} // namespace corvane
